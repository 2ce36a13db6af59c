#include "platform/program_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/files.h"

namespace {

std::string WithoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string ExecutableDirectory() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p for the configuration directory.
void MakeDirectories(const std::string& dir) {
    for (size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos == dir.size() || dir[pos] == '/') {
            std::string part = dir.substr(0, pos);
            if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return;
        }
    }
}

}  // namespace

std::string ProgramDirectory() {
    if (const char* home = std::getenv("VEXLAR_HOME"); home && *home) return WithoutTrailingSlash(home);
    std::string exeDir = ExecutableDirectory();
    if (!exeDir.empty() && access(exeDir.c_str(), W_OK) == 0) return exeDir;
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && xdg[0] == '/') {
        config = xdg;
    } else if (const char* user = std::getenv("HOME"); user && *user) {
        config = std::string(user) + "/.config";
    } else {
        config = "/tmp";
    }
    std::string dir = WithoutTrailingSlash(config) + "/vexlar";
    MakeDirectories(dir);
    return dir;
}

std::string ProgramFile(const std::string& name) {
    std::string dir = ProgramDirectory();
    std::string found = FindFile(dir, name);
    return found.empty() ? JoinPath(dir, name) : found;
}

std::string SettingsFile() { return ProgramFile(SettingsFileName); }
