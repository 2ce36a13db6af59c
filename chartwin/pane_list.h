// The list of indicator panes that message 1086 carries: a chart window replaces
// its indicator panes by the panes of the list, in order.
#pragma once
#include <cstdint>

#include "chart/chart_data.h"

inline constexpr int PaneNameSize = 32;

struct PaneList {
    std::int32_t count = 0;                              // 0 to 8
    char names[MaxIndicatorPanes][PaneNameSize] = {};    // indicator code, optionally + "WndClass"
    std::int32_t indexes[MaxIndicatorPanes] = {-1, -1, -1, -1, -1, -1, -1, -1};  // catalogue rows
};

// Appends an entry; false (and the list unchanged) when the list is full or the
// name does not fit.
bool AddPane(PaneList& list, const char* name, int catalogueIndex);
