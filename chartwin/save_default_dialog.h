// "Save Chart As Default" (dialog 138, command 116): saves the active chart's
// configuration as the standard default (section "DefaultChart" of the settings
// file) or as the group default (section "DefaultChart" of the group file).
#pragma once
#include "platform/types.h"

enum SaveDefaultButton : int {
    SaveDefaultGroupButton = 1072,
    SaveDefaultStandardButton = 1073,
};

// Runs the dialog over the chart's frame and saves as chosen. Returns the button
// pressed (1073, 1072, or 2 for Cancel); "Group Default" is disabled while there is
// no group file.
int RunSaveDefaultDialog(WindowHandle chartWindow);
