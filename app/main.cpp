// The program's entry: headless modes by their option, else the graphical program.
#include <cstdio>
#include <cstring>

#include "app/dump.h"

namespace {

void PrintHelp() {
    std::printf("Usage: vexlar [FILE...]\n"
                "  Start the charting program and open each data file as a chart.\n\n"
                "Headless modes:\n%s"
                "  vexlar --help\n"
                "      this text.\n",
                DumpUsage());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--dump") == 0) return RunDump(argc - 2, argv + 2);
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintHelp();
        return 0;
    }
    std::fprintf(stderr, "vexlar: the graphical program is not in this build; see vexlar --help\n");
    return 2;
}
