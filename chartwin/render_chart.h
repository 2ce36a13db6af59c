// Paints one chart window (price pane, indicator panes, date axis) offscreen into a
// PNG or an SVG, through the same windows and painting code as on screen.
#pragma once
#include <string>
#include <vector>

#include "chart/data_reader.h"

struct RenderRequest {
    OpenRequest source;               // the data to load
    std::string outputPath;           // the PNG to write (an SVG when it ends in ".svg")
    int width = 1000, height = 700;   // size of the chart window's client area
    int scale = 1;                    // device pixels per pixel of the PNG (the layout stays)
    int period = PeriodDaily;         // PeriodDaily, PeriodWeekly or PeriodMonthly
    std::vector<std::string> indicators;  // catalogue codes, e.g. "RSI", "MACD"
    // Off: the chart keeps the period and the panes its settings section gave it
    // (a chart laid out from a group file without --period or --indicators).
    bool setPeriod = true;
    bool setPanes = true;
    bool logScale = false;            // the price graph on a log scale
    int lastRecords = 0;              // > 0: show only the last N records, as a zoom to them
};

// True for a path ending in ".svg" (any case): the picture is written as SVG.
bool IsSvgPath(const std::string& path);

// 0 on success; otherwise an exit code (1) after a message on stderr: the data did
// not load, an indicator code is unknown or needs fields the data lack, or the PNG
// could not be written.
int RenderChartToPng(const RenderRequest& request, std::string* error = nullptr);
