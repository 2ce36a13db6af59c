// Relative Strength finds its reference among the open charts by window title.
// The default lookup walks the chart windows of the frame's MDI client; tests and
// headless runs install their own list.
#pragma once
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "platform/types.h"

struct OpenChart {
    std::string title;           // the chart window's title
    const ChartData* data;       // its records
};

// The open charts in window order, for the chart that owns `chartWindow`.
// (The elaborated name keeps the type apart from the frame's OpenChart function.)
using OpenChartLister = std::vector<struct OpenChart> (*)(WindowHandle chartWindow);
// nullptr restores the lookup through the MDI client.
void SetOpenChartLister(OpenChartLister lister);

// The title of the graph's own chart, used as the reference when none was named (a
// named reference that is not open keeps its name and draws nothing). The default
// reads the chart window's text.
using ChartTitleReader = std::string (*)(const ChartData& chart);
void SetChartTitleReader(ChartTitleReader reader);

// Asks the user for the reference security of a Relative Strength pane being added
// (the Open Chart dialog captioned `caption`, over `owner`), makes sure it is open as
// a chart and gives that chart's window title; false when the user cancels or the
// chart cannot be opened. Without a chooser a new pane compares the chart with itself.
using ReferenceChooser = bool (*)(WindowHandle owner, WindowHandle chartWindow, const char* caption,
                                  std::string* title);
void SetReferenceChooser(ReferenceChooser chooser);
