// The list of indicator panes that message 1086 carries: a chart window replaces
// its indicator panes by the panes of the list, in order.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "platform/types.h"

inline constexpr int PaneNameSize = 32;

struct PaneList {
    std::int32_t count = 0;                              // 0 to 8
    char names[MaxIndicatorPanes][PaneNameSize] = {};    // indicator code, optionally + "WndClass"
    std::int32_t indexes[MaxIndicatorPanes] = {-1, -1, -1, -1, -1, -1, -1, -1};  // catalogue rows
    // Which pane of chart `keptIn` each entry keeps, with everything the user set on
    // it: 1 to 8 from the top, 0 for a pane added new. For a list without `keptIn` or
    // for another chart, an entry keeps that chart's pane of the same indicator (the
    // n-th of a kind for the n-th entry of it).
    std::int32_t keeps[MaxIndicatorPanes] = {};
    WindowHandle keptIn = nullptr;
};

// Appends an entry; false (and the list unchanged) when the list is full or the
// name does not fit.
bool AddPane(PaneList& list, const char* name, int catalogueIndex);

// The indicator code of an entry's name (a trailing "WndClass" cut).
std::string PaneCode(const PaneList& list, int entry);

// For each entry, the index (from 0) of the current pane it keeps, or -1 for a new
// pane: `codes` are the chart's current panes, top to bottom, and `own` tells whether
// the list was made for this chart. No pane is kept twice, and an entry only keeps a
// pane of its own indicator.
std::vector<int> PanesKept(const PaneList& list, bool own, const std::vector<std::string>& codes);
