// The chart settings file: the chart-level keys of a chart section (its own
// section of the group file or a "DefaultChart" template), how a chart chooses
// the section it reads, and how a chart saves itself.
#pragma once
#include <cstdint>
#include <string>

#include "chart/chart_data.h"
#include "graph/graph_settings.h"

// The section a chart reads when it is created (and each graph reads its keys from).
SettingsSection ChooseChartSection(const char* symbol, const SettingsFiles& files);
SettingsSection ChooseChartSection(const char* symbol);  // with CurrentSettingsFiles()

inline constexpr int GraphSizingCount = MaxIndicatorPanes + 1;
inline constexpr int CodeSize = 16;

// The chart-level keys as values.
struct ChartConfig {
    Rect window{0, 0, 400, 300};  // in MDI client coordinates
    bool minimized = false;
    bool hasWindow = false;       // "Window" was read from the chart's own section
    std::int32_t dataContext = PeriodDaily;
    std::int32_t graphCount = 0;
    std::int32_t zoomType = 1;
    std::int32_t graphSizing[GraphSizingCount] = {100, 70, 50, 35, 25, 25, 25, 25, 25};
    std::int32_t indicatorIds[MaxIndicatorPanes] = {-1, -1, -1, -1, -1, -1, -1, -1};
    char codes[MaxIndicatorPanes][CodeSize] = {};
};

// "DataContext": the period to load, default daily.
std::int32_t ReadDataContext(const SettingsSection& where);

// A "GraphSizing" entry as the layout may use it: 0 becomes 25, anything else is
// held to 1..100 per cent, so that no pane is sized beyond the plot area.
std::int32_t BoundedGraphSizing(std::int64_t percent);

// The height of the price pane's share of `available` pixels: the chart's
// "GraphSizing" entry for its pane count, bounded, computed in 64 bits.
int PricePaneShare(const ChartData& chart, int available);

// Every chart-level key with the read rules: "GrfCount" above 8 (or negative)
// counts as 0; every "GraphSizing" entry is bounded (BoundedGraphSizing); "Window" only
// from a chart's own section (never from "DefaultChart"); "Grf%d" for 1 to the count.
ChartConfig ReadChartConfig(const SettingsSection& where);

// Deletes the section and writes "Window", "DataContext", "GrfCount", "ZoomType",
// "GraphSizing" and "Grf%d" in this order. A minimised window is written as
// "0,0,400,300,1"; a window past the left or top edge is moved back to 0 with its
// far edge moved by the same amount; intraday is written as daily, a selected
// portion as zoom type 0. One profile batch: the section is replaced whole.
void WriteChartConfig(const ChartConfig& config, const SettingsSection& where);

// "Chart"n of section "Charts": "file name,source code,directory" (FormatChartListEntry).
void WriteChartListEntry(int chartNumber, const ChartData& chart, const std::string& groupFile);

// Save targets besides a chart number n >= 1 (a group save as "Chart"n).
inline constexpr int SaveStandardDefault = -1;
inline constexpr int SaveGroupDefault = -2;

// The configuration of a live chart: its window rectangle and state, and its
// chart-level values and indicator list (each code is the plot window's answer to 1063).
ChartConfig CollectChartConfig(WindowHandle chartWindow, const ChartData& chart);

// Saves the chart: for a group save the "Chart"n entry, then the chart-level keys
// in the section (the symbol, or "DefaultChart" for either default), then message
// 1049 with the section token (the symbol, "STDDFLT" or "GRPDFLT") to the price
// pane and each indicator pane in order, so that every graph writes its keys.
// The files are CurrentSettingsFiles(), which the graphs use as well. The whole save
// is one profile batch: each file is replaced once, with all of it or none of it.
void SaveChartConfig(WindowHandle chartWindow, const ChartData& chart, const char* section, int target);

// "Save Chart As Default" (dialog 138, command 116 of the chart window): "Standard
// Default" saves into "DefaultChart" of the settings file, "Group Default" (offered
// only with a current group file) into "DefaultChart" of the group file, "Cancel"
// does nothing. Returns the target saved to, or 0 when cancelled.
enum SaveDefaultButton : int {
    SaveDefaultGroupButton = 1072,
    SaveDefaultStandardButton = 1073,
};
int SaveChartAsDefault(WindowHandle chartWindow, const ChartData& chart);
