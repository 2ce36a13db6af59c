// Start-up and the message loop of the graphical program: the single-instance
// check, the display hooks of the lower layers, the frame, the splash, the files
// named on the command line and the start-up group.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

struct StartupOptions {
    bool splash = true;              // --no-splash clears it
    std::vector<std::string> files;  // opened as charts once the frame is shown
    int quitAfterMs = 0;             // > 0: end the loop after that long (screenshots)
};

// The graphical program's command line (after the program name): --no-splash,
// --quit-after MS (MS a whole number of milliseconds from 1 to 2147483647) and the
// files to open. False with a message in *error for an unknown option or a bad value.
bool ParseStartupOptions(int argc, const char* const* argv, StartupOptions* out, std::string* error);

// Runs the program; returns the exit status.
int RunProgram(const StartupOptions& options, int argc, char** argv);

// Installs what the lower layers need of the display: the wait cursor and message
// owner of chart loading, and the price graph's hooks. Idempotent.
void InstallDisplayHooks();

// Starts the frame without the splash and without the message loop: reads the
// settings, creates and shows the frame and marks start-up finished (tests and
// offscreen runs). The chart classes are the caller's: InstallChartIntegration for
// the real ones. The tour guide starts off, whatever "TourGuide" says. nullptr when
// the frame cannot be created.
WindowHandle StartFrameForTests();

// Reads "DefaultGroup" ("name~file"): when it names a group, makes it current with
// its file in the program directory, titles the frame and posts 1073. True when a
// group was named.
bool StartDefaultGroup();
