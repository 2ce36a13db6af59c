#include "platform/files.h"

#include "platform/text.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace {

// Matches the whole name by recursion, byte by byte, so '?' takes one byte of a multi-byte
// character. A '*' tries every remaining tail of the name, the empty one included: "*.CSV" on
// "a.csv" fails at "a.csv", then succeeds at ".csv".
bool WildcardMatch(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '*') {
        for (const char* n = name;; ++n) {
            if (WildcardMatch(pattern + 1, n)) return true;
            if (*n == '\0') return false;
        }
    }
    if (*name == '\0') return false;
    // The casts matter because tolower is undefined for negative char values, which bytes above
    // 127 can be.
    if (*pattern == '?' ||
        std::tolower(static_cast<unsigned char>(*pattern)) == std::tolower(static_cast<unsigned char>(*name)))
        return WildcardMatch(pattern + 1, name + 1);
    return false;
}

// Calls `keep` for each entry in the order the system delivers them; only the returned names are
// sorted, by byte value. A directory that cannot be opened gives the same empty result as an empty
// one.
template <typename Keep>
std::vector<std::string> ListEntries(const std::string& directory, Keep keep) {
    std::vector<std::string> names;
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (!dir) return names;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (keep(name)) names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) return name;
    if (directory.back() == '/') return directory + name;
    return directory + "/" + name;
}

// stat follows symbolic links, so a link to a regular file counts and a dangling link does not.
bool FileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0 || !FileExists(path); }

bool DirectoryExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FindFile(const std::string& directory, const std::string& name) {
    std::string exact = JoinPath(directory, name);
    if (FileExists(exact)) return exact;
    // Without regard to case, beyond ASCII too ("börse.csv" finds "BÖRSE.CSV").
    const std::string wanted = UpperCaseText(name);
    std::string found;
    ListEntries(directory, [&](const std::string& entry) {
        // The first match in directory order wins when several names differ only in case. The file
        // check comes last, so only matching names cost a stat.
        if (found.empty() && UpperCaseText(entry) == wanted && FileExists(JoinPath(directory, entry)))
            found = JoinPath(directory, entry);
        return false;
    });
    return found;
}

std::vector<std::string> ListFiles(const std::string& directory, const std::string& pattern) {
    return ListEntries(directory, [&](const std::string& name) {
        return WildcardMatch(pattern.c_str(), name.c_str()) && FileExists(JoinPath(directory, name));
    });
}

std::vector<std::string> ListSubdirectories(const std::string& directory) {
    return ListEntries(directory, [&](const std::string& name) { return DirectoryExists(JoinPath(directory, name)); });
}

FileStatus StatFile(const std::string& path) {
    FileStatus status;
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return status;
    status.exists = true;
    status.device = static_cast<std::uint64_t>(st.st_dev);
    status.inode = static_cast<std::uint64_t>(st.st_ino);
    status.size = static_cast<std::int64_t>(st.st_size);
    status.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return status;
}

bool ReadFileAt(const std::string& path, std::int64_t offset, std::int64_t length, std::string& out) {
    out.clear();
    if (offset < 0 || length < 0) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.resize(static_cast<std::size_t>(length));
    std::size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return true;
}

// Leaves `out` untouched when the open fails; a later read error returns false with the part read
// so far in `out`. Reading until fread gives nothing needs no size beforehand, which suits /proc
// files that report size 0.
bool ReadWholeFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

std::string ResolveLinks(const std::string& path) {
    std::string current = path;
    // The limit ends a cycle of links; the path reached by then is returned even if it is still a
    // link.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        // The spare byte reveals truncation: a result that fills the buffer may be cut off, so the
        // link is then left unresolved.
        std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = readlink(current.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<size_t>(n) >= target.size()) return current;
        std::string next(target.data(), static_cast<size_t>(n));
        // A relative target starts from the link's directory: "/a/b/link" pointing to "../c"
        // becomes "/a/b/../c".
        if (next[0] != '/') {
            const size_t slash = current.rfind('/');
            next = slash == std::string::npos ? next : current.substr(0, slash + 1) + next;
        }
        current = next;
    }
    return current;
}

bool WriteFileAtomically(const std::string& path, const std::string& content) {
    // Through a symbolic link the target is replaced, in its own directory, and the
    // link stays a link.
    const std::string target = ResolveLinks(path);
    std::string tmp = target + ".tmpXXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) return false;
    const char* p = content.data();
    size_t left = content.size();
    int error = 0;
    while (left > 0 && error == 0) {
        const ssize_t w = write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            error = w < 0 ? errno : ENOSPC;
            break;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    // Every byte must be on the disk before the old file goes: synced, and the size
    // the file system reports the size written.
    struct stat st;
    if (error == 0 && fsync(fd) != 0) error = errno;
    if (error == 0 && (fstat(fd, &st) != 0 || st.st_size != static_cast<off_t>(content.size()))) error = EIO;
    // Keep the permissions of the file being replaced, or the usual ones of a new file.
    fchmod(fd, stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644);
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(name.data(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        unlink(name.data());
        errno = error;  // the caller may name the reason
        return false;
    }
    // The new name is durable only once the directory holding it is.
    const size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    errno = 0;
    return true;
}

bool AppendToFile(const std::string& path, const std::string& content) {
    bool created = false;
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        created = fd >= 0;
    }
    if (fd < 0) return false;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return false;
    }
    const off_t oldSize = st.st_size;
    const char* p = content.data();
    size_t left = content.size();
    bool ok = true;
    while (ok && left > 0) {
        const ssize_t w = write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) ok = false;
        else {
            p += w;
            left -= static_cast<size_t>(w);
        }
    }
    if (ok && fsync(fd) != 0) ok = false;
    if (!ok) {
        // A part of the lines may be there: cut them off again.
        if (ftruncate(fd, oldSize) == 0) fsync(fd);
        close(fd);
        if (created) unlink(path.c_str());
        return false;
    }
    return close(fd) == 0;
}

namespace {

// Removes the regular file `path` when it was last changed `minAgeSeconds` ago or earlier.
bool RemoveIfStale(const std::string& path, time_t now, int minAgeSeconds) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (now - st.st_mtime < minAgeSeconds) return false;  // perhaps a save going on now
    return unlink(path.c_str()) == 0;
}

// "NAME.tmpXXXXXX": the owner's name, or empty for any other entry.
std::string TemporaryOwner(const std::string& entry) {
    const size_t mark = entry.rfind(".tmp");
    if (mark == std::string::npos || entry.size() != mark + 4 + 6) return "";
    return entry.substr(0, mark);
}

}  // namespace

int RemoveStaleTemporaries(const std::string& directory, const std::vector<std::string>& patterns,
                           int minAgeSeconds) {
    const time_t now = time(nullptr);
    int removed = 0;
    ListEntries(directory, [&](const std::string& entry) {
        const std::string owner = TemporaryOwner(entry);
        bool ours = false;
        for (const std::string& pattern : patterns)
            ours = ours || (!owner.empty() && WildcardMatch(pattern.c_str(), owner.c_str()));
        if (ours && RemoveIfStale(JoinPath(directory, entry), now, minAgeSeconds)) ++removed;
        return false;
    });
    return removed;
}

int RemoveStaleTemporariesOf(const std::vector<std::string>& paths, int minAgeSeconds) {
    // The names of the known files by the directory they lie in, so that each directory is listed once.
    std::map<std::string, std::set<std::string>> namesByDirectory;
    for (const std::string& path : paths) {
        const std::string target = ResolveLinks(path);
        const size_t slash = target.rfind('/');
        const std::string directory = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        if (!name.empty()) namesByDirectory[directory].insert(name);
    }
    const time_t now = time(nullptr);
    int removed = 0;
    for (const auto& [directory, names] : namesByDirectory)
        ListEntries(directory, [&](const std::string& entry) {
            const bool part = entry.size() > 5 && entry.compare(entry.size() - 5, 5, ".part") == 0 &&
                              names.count(entry.substr(0, entry.size() - 5));
            if ((names.count(TemporaryOwner(entry)) || part) && RemoveIfStale(JoinPath(directory, entry), now, minAgeSeconds))
                ++removed;
            return false;
        });
    return removed;
}

std::string HomeDirectory() {
    std::string home;
    // A relative or empty HOME is ignored in favour of the account's entry.
    if (const char* env = std::getenv("HOME"); env && *env == '/') home = env;
    else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir == '/') home = pw->pw_dir;
    while (home.size() > 1 && home.back() == '/') home.pop_back();
    return home.empty() ? "/" : home;
}

std::vector<std::string> ParseMountTable(const std::string& text) {
    std::vector<std::string> points;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, point;
        if (!(fields >> device >> point)) continue;
        std::string decoded;
        for (std::size_t i = 0; i < point.size(); ++i) {
            const auto octal = [&](std::size_t k) { return k < point.size() && point[k] >= '0' && point[k] <= '7'; };
            // Decoding follows the split into fields, so a decoded blank cannot divide a path.
            // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank; a backslash without three octal
            // digits after it is copied as it stands.
            if (point[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
                decoded += static_cast<char>((point[i + 1] - '0') * 64 + (point[i + 2] - '0') * 8 + (point[i + 3] - '0'));
                i += 3;
            } else {
                decoded += point[i];
            }
        }
        points.push_back(decoded);
    }
    return points;
}

std::vector<std::string> MountPoints() {
    std::string table;
    if (!ReadWholeFile("/proc/self/mounts", table)) return {};
    return ParseMountTable(table);
}
