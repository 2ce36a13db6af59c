// The frame's chart-group commands: New, Open, Save, Save As, Copy Chart to Group,
// the opening of the current group's charts (message 1073), the save prompt, and a
// group file named on the command line or dropped on the window.
#pragma once
#include <string>

#include "platform/types.h"

// Installs the commands into the frame (SetGroupHooks).
void InstallGroupCommands();

// Makes the group file at `path` (any directory) the current group and posts 1073,
// as Group > Open does after its save prompt. The name is the group list's name for
// the file when it is listed, otherwise the file's name. False when the prompt was
// cancelled.
bool OpenGroupFile(WindowHandle frame, const std::string& path);
