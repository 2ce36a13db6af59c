// The parabolic SAR drawn over prices: as the "SAR" pane, which shows the chart's
// prices with the stop dots, and as an overlay of the price graph (its step and
// maximum kept in GraphSpec::sarStep and sarMaximum, its stops in series2, saved as
// the graph's key "%d_%sSAR" = "step,maximum").
#pragma once
#include <cstdint>
#include <vector>

#include "chart/chart_data.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"

inline constexpr int DefaultSarStep = 20;      // 0.02
inline constexpr int DefaultSarMaximum = 200;  // 0.2

// The stops of the chart's high and low series into `stops` (count values, record 0
// without a stop); false, leaving it empty, without high and low or with fewer than
// two records.
bool ComputeSarStops(const ChartData& chart, int step, int maximum, std::vector<std::int32_t>& stops);

// ---- the price graph's overlay ----

// Reads the overlay's key from the chart's settings (absent: no overlay).
void ReadSarOverlay(GraphSpec& spec, const ChartData& chart);
// Writes the key for the save target when the overlay is on.
void WriteSarOverlay(const GraphSpec& spec, const char* target);
// Recomputes the overlay's stops (clears them when it is off).
void UpdateSarOverlay(GraphSpec& spec, const ChartData& chart);
// Reply to ReqFurtherLines: the overlay's dots when it is on.
int AnswerSarOverlay(GraphRequest& request);
