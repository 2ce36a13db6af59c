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

// The executable's directory: it cannot change while the program runs, so it is read
// once.
std::string ReadExecutableDirectory() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

const std::string& ExecutableDirectory() {
    static const std::string dir = ReadExecutableDirectory();
    return dir;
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

// Installed or not is settled when the program starts: looked up once, not on every
// ProgramFile call.
std::string InstalledDataDirectory() {
    static const std::string installed = [] {
        const std::string& exeDir = ExecutableDirectory();
        const size_t slash = exeDir.rfind('/');
        if (slash == std::string::npos || exeDir.compare(slash, std::string::npos, "/bin") != 0) return std::string();
        const std::string data = exeDir.substr(0, slash) + "/share/vexlar";
        return DirectoryExists(data) ? data : std::string();
    }();
    return installed;
}

std::string ProgramDirectory() {
    if (const char* home = std::getenv("VEXLAR_HOME"); home && *home) return WithoutTrailingSlash(home);
    // An installed program never keeps settings beside its executable, even where the
    // user could write there (root, or a prefix in the home directory).
    const std::string& exeDir = ExecutableDirectory();
    if (!exeDir.empty() && InstalledDataDirectory().empty() && access(exeDir.c_str(), W_OK) == 0) return exeDir;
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

std::string ProgramDataFile(const std::string& name) {
    // The settings directory ($VEXLAR_HOME) is the user's: the program's own files
    // are looked for where the program is first.
    for (const std::string& dir : {InstalledDataDirectory(), ExecutableDirectory()}) {
        if (dir.empty()) continue;
        const std::string found = FindFile(dir, name);
        if (!found.empty()) return found;
    }
    return ProgramFile(name);
}

std::string ProgramFile(const std::string& name) {
    std::string dir = ProgramDirectory();
    std::string found = FindFile(dir, name);
    return found.empty() ? JoinPath(dir, name) : found;
}

std::string SettingsFile() { return ProgramFile(SettingsFileName); }
