// Chart windows without a display, for the headless modes (--render, --print):
// a host window the charts fill, and charts laid out from a group file.
//
// Laying a chart out from a group file: GROUPFILE becomes the current group file
// for the rest of the run, so every chart created afterwards chooses its section
// as on screen (its symbol's section, else the group's "DefaultChart", else the
// standard default of VEXLAR.INI) and takes from it its period ("DataContext"),
// panes ("GrfCount", "Grf%d"), sizing, zoom, every graph's settings and its
// attachments. `--render --group` and `--print --group` both go through
// UseGroupFile, so the two lay a chart out alike.
#pragma once
#include <string>

#include "chart/data_reader.h"
#include "platform/types.h"

// A hidden top-level window whose client area (width x height) each chart created
// in it fills. Registers the chart window classes first; nullptr with a message
// in *error when that or the window fails.
WindowHandle CreateHeadlessHost(int width, int height, std::string* error);

// Makes `path` the current group file; false with a message in *error, changing
// nothing, when the file is missing, cannot be read or is too large to be read as
// one (over ProfileMaxFileSize).
bool UseGroupFile(const std::string& path, std::string* error);

// Opens `source` as a chart window filling `host`, titled with its symbol and laid
// out by the section it chooses; nullptr when the data did not load.
WindowHandle OpenHeadlessChart(WindowHandle host, const OpenRequest& source);
