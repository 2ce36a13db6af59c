// Indicator columns of the headless dump: `--indicator CODE[:D1[,D2[,D3[,D4]]]][/LINE]`
// computes the indicator over the loaded chart exactly as its graph would (Days1..
// as given, absent or 0 taking the default) and gives, per record, the integer of
// its values block, or "-" where its line point (request 1054) is not valid. LINE 2
// or 3 picks a further line the graph draws instead: the lines its handler names
// (ADX's +DI and -DI, Aroon Down), then the moving-average overlays it sets itself
// (MACD's signal line, the stochastic's %D), truncated to integers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_data.h"

struct IndicatorColumnSpec {
    std::string code;
    std::int32_t days[4] = {};
    int line = 1;  // 1 the graph's own series, 2 and 3 its further lines
};

// Parses the argument of --indicator. False with `error` set when it is malformed
// (an empty code, more than four parameters, a parameter that is not a number >= 0,
// a line other than 1, 2 or 3).
bool ParseIndicatorColumn(const char* text, IndicatorColumnSpec& out, std::string& error);

// One computed column: one cell per record, "-" where the point is not drawn.
struct IndicatorColumn {
    std::vector<std::string> cells;
};

// Computes every column in order. Returns 0 on success; 2 when a code names no
// catalogue row or its graph draws no such line (`error` says which); 1 when an indicator cannot be computed on this
// chart: its own message (the data check's) has gone to the message box, which prints
// on stderr when headless, or `error` holds the reason.
int ComputeIndicatorColumns(ChartData& chart, const std::vector<IndicatorColumnSpec>& specs,
                            std::vector<IndicatorColumn>& columns, std::string& error);

// "\t" + cell of every column for one record.
std::string IndicatorCells(const std::vector<IndicatorColumn>& columns, int record);
