// The frame's command interpreter: the commands of the service's topic "System"
// (OPEN, CLOSE, SHOW, MINIMIZE, MAXIMIZE, CASCADE, TILEVERTICAL, TILEHORIZONTAL).
// The frame answers message 1058 with it; opening a chart group runs its "OPEN"
// commands through it as well.
#pragma once
#include <string>

#include "chart/data_reader.h"
#include "platform/types.h"

// What the interpreter needs of the frame, installed when the frame is created.
struct FrameCommandHooks {
    // Opens a chart of the request titled `title` (maximised when "OpenChartMax" is
    // 1) and marks the group changed; nullptr when it failed.
    WindowHandle (*openChart)(const OpenRequest& request, const std::string& title) = nullptr;
    int exitCommand = 0;  // the frame's Exit command, run by "CLOSE" after the service's reply
    void (*markGroupChanged)() = nullptr;  // CASCADE and the TILE commands
};
void SetFrameCommandHooks(const FrameCommandHooks& hooks);

// Runs one command on the frame, e.g. "[OPEN(CSV,/home/ann/data,ibm.csv)]" or
// "[TILEHORIZONTAL]". OPEN is nonzero when the chart window was created (the file
// keeps its case; the symbol and title are the name in upper case); the other
// commands are 1; an unknown command is 0.
int RunFrameCommand(WindowHandle frame, const std::string& command);

// The request and title of an OPEN command; false when the command is malformed or
// a path does not fit the request (a symbol is cut to fit, as every open path cuts it).
bool OpenRequestOfCommand(const std::string& command, OpenRequest* request, std::string* title);

// OPEN with its arguments given whole (a group's entries, whose names may hold any
// character): the same request, title and result as the command's. `unfit` is set
// when a path does not fit the request, so that nothing was tried.
int RunOpenCommand(int sourceType, const std::string& directory, const std::string& name, bool* unfit = nullptr);
