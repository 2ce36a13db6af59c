// The date axis ("DateWndClass") under a chart's panes: it labels the visible records
// with days, weekdays, months and years at a density that fits the space, in two
// rows (the top row from 0 to the line height L, the bottom row below it), and tells
// the plot windows where to draw their vertical grid lines (1080).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_data.h"

// Registers "DateWndClass" (idempotent).
void RegisterDateAxisClass();

// What one walk of the visible records produces.
struct DateAxisText {
    int x = 0, y = 0;  // top-left of the text
    std::string text;
};
struct DateAxisLine {
    int x = 0, y1 = 0, y2 = 0;  // vertical, from y1 to y2 (y2 < 0: to the bottom)
};
struct DateAxisLayout {
    double unit = 0.0;  // u: a quarter of the pixels per record
    int level = 0;      // density level 0 (every day) to 5 (years only)
    std::vector<DateAxisText> texts;
    std::vector<DateAxisLine> lines;
    std::vector<std::uint16_t> positions;  // the reply to 1080 (at most MaxDatePositions)
};
inline constexpr int MaxDatePositions = 1023;

// The density level for the period, the unit u and the character width c.
int DateAxisLevel(int period, double unit, int charWidth);

// The width in pixels of a label's text as the axis draws it.
using DateAxisTextWidth = std::function<int(const std::string&)>;
// Widths measured with the label font on the screen.
DateAxisTextWidth ScreenLabelWidths();

// Walks the records firstVisible to lastVisible of `chart` over a plot `plotWidth`
// pixels wide (before "BlankSpaces" is taken off), for a font with character width
// `charWidth` and line height `lineHeight`. The level sets which labels there are;
// a label that would run into the one before it in its row is left out, with its
// lines and grid position, by the widths `textWidth` gives (without it: charWidth
// per character). Intraday data with times of day label the times in the top row.
DateAxisLayout ComputeDateAxis(const ChartData& chart, int plotWidth, int charWidth, int lineHeight,
                               const DateAxisTextWidth& textWidth = {});

// The character width and line height the next printed axis and grid use (set by
// the chart window while it lays itself out on a page).
void SetDateAxisPrintMetrics(int charWidth, int lineHeight);
