// What the handlers of the indicator families share beyond the framework's numeric
// helpers: reaching the chart's series, the computed block and natural range, and
// the per-record and text replies that several families give alike.
#pragma once
#include <cstdint>

#include "chart/chart_data.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"
#include "indicators/framework.h"

// The chart's series `index` when it holds at least `count` values, else null.
const std::int32_t* ChartSeries(const ChartData& chart, int index);

// A period parameter: the slot's value, or `fallback` when it is 0 (or negative,
// which no period can be).
inline int PeriodOrDefault(std::int32_t slot, int fallback) { return slot > 0 ? slot : fallback; }

// The values block sized to the chart's record count (zero-filled when it grows).
std::int32_t* PrepareValues(GraphSpec& spec, std::int32_t count);

// Stores a computed natural range and the scale mode.
void SetNaturalRange(GraphSpec& spec, const NaturalRange& range, std::int32_t scaleMode);

// Creation (request 1) of a computing indicator, given whether its computation
// succeeded: on failure the block is freed and the creation refused (reply -1,
// claimed); on success the request is declined so the shown range becomes the
// natural range.
int AnswerCreate(GraphRequest& request, bool computed);
// Recompute (request 1062): reply 1 on success, 0 on failure; claimed.
int AnswerRecompute(GraphRequest& request, bool computed);

// Line point (1054): valid from record `firstValid`, end1 = values[i].
int AnswerLinePoint(GraphRequest& request, std::int32_t firstValid);
// Histogram point (1055): valid from `firstValid`, bar from `base` (or from the bottom
// of the shown range with fromScaleBottom) to values[i].
int AnswerHistogramPoint(GraphRequest& request, std::int32_t firstValid, std::int32_t base, bool fromScaleBottom);
// Line (1054) or histogram (1055) point of a given value and validity; the histogram
// bar stands on the bottom of the shown range. For graphs whose validity is not a
// first record (Volume, Open Interest, Relative Strength).
int AnswerPointFromBottom(GraphRequest& request, std::int32_t value, bool valid);
// Overlay series (1057): the values block from record `firstValid`.
int AnswerOverlaySeries(GraphRequest& request, std::int32_t firstValid);

// The replies of graphs whose values are plain integers (shares, contracts):
// labels with 0 decimals and divisor 1 (1028), "%1.0lf" (1070), "%s\t%ld" (1089).
int AnswerUnscaledLabels(GraphRequest& request);
int AnswerUnscaledValueText(GraphRequest& request);
// "%s\t%ld" with the row's label and `value`; the value blank where the graph draws
// no point.
int AnswerIntegerReadout(GraphRequest& request, std::int32_t value);
// The same with values[i].
int AnswerIntegerReadout(GraphRequest& request);

// Writes the base title and declines (the plot window appends overlays and value).
int AnswerTitle(GraphRequest& request, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The value of record i of the values block, 0 outside it.
std::int32_t ValueAt(const GraphSpec& spec, std::int32_t i);
