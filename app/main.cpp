// The program's entry: headless modes by their option, else the graphical program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/dump.h"
#include "app/export_mode.h"
#include "app/print_mode.h"
#include "app/render_mode.h"
#include "app/startup.h"

namespace {

// The four %s slots take the usage texts in the order dump, render, export, print. The format adds
// nothing between them, so each text must bring its own final newline.
void PrintHelp() {
    std::printf("Usage: vexlar [--no-splash] [FILE...]\n"
                "  Start the charting program and open each data file as a chart, as if it had\n"
                "  been dropped on the window (.CSV, .ASC, .TXT: ASCII data; .TT: Technical Tools);\n"
                "  a group file (12171025.54S, or first line [Charts]) opens as the current group.\n"
                "  --no-splash         start without the splash screen\n"
                "  --quit-after MS     end the program after MS milliseconds (screenshots)\n\n"
                "Headless modes:\n%s%s%s%s"
                "  vexlar --help\n"
                "      this text.\n",
                DumpUsage(), RenderUsage(), ExportUsage(), PrintUsage());
}

}  // namespace

// Only argv[1] selects a mode: in "vexlar a.csv --print" the option reaches the startup parser
// instead. The headless modes get argc - 2 and argv + 2, which drops the program name and the mode
// word.
int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--dump") == 0) return RunDump(argc - 2, argv + 2);
    if (argc > 1 && std::strcmp(argv[1], "--export") == 0) return RunExport(argc - 2, argv + 2);
    if (argc > 1 && std::strcmp(argv[1], "--render") == 0) {
        // Rendering never needs a display: paint through the offscreen platform.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return RunRender(argc - 2, argv + 2);
    }
    // The platform variable has to be set before the mode creates its Qt application, because Qt
    // chooses its platform plugin then. The last argument 1 replaces a value already in the
    // environment.
    if (argc > 1 && std::strcmp(argv[1], "--print") == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return RunPrint(argc - 2, argv + 2);
    }
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintHelp();
        return 0;
    }
    StartupOptions options;
    std::string error;
    // No mode word was matched here, so just the program name is skipped. A bad option ends with
    // exit code 2.
    if (!ParseStartupOptions(argc - 1, argv + 1, &options, &error)) {
        std::fprintf(stderr, "vexlar: %s\n", error.c_str());
        return 2;
    }
    return RunProgram(options, argc, argv);
}
