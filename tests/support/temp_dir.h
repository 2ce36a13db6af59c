// A temporary directory removed with its contents when the test ends, and small file helpers.
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Makes a uniquely named directory under /tmp and deletes the whole tree when the object goes out
// of scope. The helpers take names relative to it and open, transfer and close within one call, so
// no handle stays open between calls. When mkdtemp fails the path is empty, and the destructor
// then removes nothing.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/vexlar-test-XXXXXX";
        const char* made = mkdtemp(tmpl);
        path_ = made ? made : "";
    }
    ~TempDir() { RemoveTree(path_); }
    // A copy would delete the same directory a second time, while the first owner still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

    void Write(const std::string& name, const std::string& content) const {
        FILE* f = std::fopen(File(name).c_str(), "wb");
        if (!f) return;
        std::fwrite(content.data(), 1, content.size(), f);
        std::fclose(f);
    }
    // A file that cannot be opened reads as "", just like an empty one.
    std::string Read(const std::string& name) const {
        std::string out;
        FILE* f = std::fopen(File(name).c_str(), "rb");
        if (!f) return out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        std::fclose(f);
        return out;
    }
    // Names come in readdir order, which is not sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        if (DIR* d = opendir(path_.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n != "." && n != "..") names.push_back(n);
            }
            closedir(d);
        }
        return names;
    }

private:
    static void RemoveTree(const std::string& p) {
        if (p.empty()) return;
        if (DIR* d = opendir(p.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string n = e->d_name;
                if (n == "." || n == "..") continue;
                std::string child = p + "/" + n;
                struct stat st;
                // lstat does not follow links, so a link to a directory is unlinked and its target
                // keeps its contents.
                if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
                    // Lets a directory whose permissions a test took away be listed and emptied;
                    // rmdir needs it empty.
                    chmod(child.c_str(), 0755);
                    RemoveTree(child);
                } else {
                    unlink(child.c_str());
                }
            }
            closedir(d);
        }
        rmdir(p.c_str());
    }
    std::string path_;
};
