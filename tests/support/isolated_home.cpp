// Linked into every test executable: each test process gets a program directory of
// its own, so tests run side by side never share one VEXLAR.INI. Tests that need a
// particular directory still set VEXLAR_HOME themselves.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct IsolatedHome {
    std::string path;
    IsolatedHome() {
        char tmpl[] = "/tmp/vexlar-home-XXXXXX";
        if (const char* made = mkdtemp(tmpl)) {
            path = made;
            setenv("VEXLAR_HOME", made, 1);
        }
    }
    ~IsolatedHome() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

IsolatedHome g_home;

}  // namespace
