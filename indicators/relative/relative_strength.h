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
using OpenChartLister = std::vector<OpenChart> (*)(WindowHandle chartWindow);
// nullptr restores the lookup through the MDI client.
void SetOpenChartLister(OpenChartLister lister);

// The title of the graph's own chart, used when no open chart carries the reference
// title. The default reads the chart window's text.
using ChartTitleReader = std::string (*)(const ChartData& chart);
void SetChartTitleReader(ChartTitleReader reader);
