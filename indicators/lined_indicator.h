// The request glue of computing indicators described by one row each: up to three
// periods with defaults, a data check on the first record with a value, further
// lines (series2, series3) and guide levels for the painter, and a readout of every
// line. The trend, money-flow and swing families are tables of these rows.
#pragma once
#include <cstdint>

#include "chart/chart_data.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"
#include "indicators/framework.h"

inline constexpr int MaxLinedPeriods = 3;

struct LinedIndicator {
    const char* titleFormat;  // printf format taking the periods in order
    int periodCount;          // Days slots used as periods, 0 to 3
    int defaults[MaxLinedPeriods];
    const char* shortage;  // the "Not enough data" format, taking the periods
    // First record with a value of line `line` (0 the graph's own series).
    int (*firstValid)(const int* periods, int line);
    // Fills spec.values (and series2, series3 for further lines, sized to `count`)
    // and `range`; false when a needed series is missing.
    bool (*compute)(const ChartData& chart, const int* periods, GraphSpec& spec, NaturalRange& range);
    std::int32_t scaleMode;
    int lineCount;                   // 1 to 3
    const char* labels[3];           // readout label of each line (0: the row's own label)
    std::int32_t colors[2];          // palette colours of the further lines
    int guideCount;
    std::int32_t guides[MaxGuides];  // guide levels, series units
    bool unscaled;                   // values in shares: integer labels and texts
    bool bounded;                    // a fixed range: no vertical scrolling
    std::int32_t histogramBase = 0;  // the level histogram bars stand on
};

int LinedIndicatorHandler(GraphRequest& request, const LinedIndicator& row);

// The chart's price and volume series the computations read (null where absent).
struct PriceSeries {
    const std::int32_t *high, *low, *close, *volume;
    bool HighLowClose() const { return high && low && close; }
    bool WithVolume() const { return HighLowClose() && volume; }
};
PriceSeries PriceSeriesOf(const ChartData& chart);
