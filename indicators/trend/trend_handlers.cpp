// Handlers of the trend family: Average True Range, the Average Directional Index
// with its +DI and -DI lines, Aroon Up and Down, and the Parabolic SAR pane, which
// draws the chart's prices with the stop dots over them.
#include "indicators/family_common.h"
#include "indicators/handlers.h"
#include "indicators/lined_indicator.h"
#include "indicators/price/price_graph.h"
#include "indicators/trend/parabolic_sar.h"
#include "indicators/trend/trend_compute.h"

namespace {

// Writes straight into spec.values, which must already hold chart.count values. Without high, low
// and close it returns false and leaves spec and range untouched.
bool ComputeAtr(const ChartData& chart, const int* p, GraphSpec& spec, NaturalRange& range) {
    const PriceSeries x = PriceSeriesOf(chart);
    if (!x.HighLowClose()) return false;
    range = ComputeAverageTrueRange(x.high, x.low, x.close, chart.count, p[0], spec.values.data());
    return true;
}

bool ComputeAdx(const ChartData& chart, const int* p, GraphSpec& spec, NaturalRange& range) {
    const PriceSeries x = PriceSeriesOf(chart);
    if (!x.HighLowClose()) return false;
    const auto count = static_cast<std::size_t>(chart.count);
    // The two DI lines get their storage here, one value per record, before their pointers are
    // passed on; spec.values is used at the size it has.
    spec.series2.assign(count, 0);
    spec.series3.assign(count, 0);
    ComputeDirectionalMovement(x.high, x.low, x.close, chart.count, p[0], spec.values.data(), spec.series2.data(),
                               spec.series3.data());
    // The scale is fixed at 0 to 100.000 instead of following the data, because all three lines
    // are percentages.
    range = {100000, 0};
    return true;
}

bool ComputeAroonLines(const ChartData& chart, const int* p, GraphSpec& spec, NaturalRange& range) {
    const PriceSeries x = PriceSeriesOf(chart);
    // Aroon never reads the close, so a chart with only high and low is enough.
    if (!x.high || !x.low) return false;
    spec.series2.assign(static_cast<std::size_t>(chart.count), 0);
    ComputeAroon(x.high, x.low, chart.count, p[0], spec.values.data(), spec.series2.data());
    range = {100000, 0};
    return true;
}

// Index of the first real value; the zeros stored before it are fillers, so this must stay in step
// with ComputeAverageTrueRange. A period of 14 gives record 13.
int AtrFirst(const int* p, int) { return p[0] - 1; }
int AdxFirst(const int* p, int line) { return line == 0 ? DirectionalFirstAdx(p[0]) : DirectionalFirstDi(p[0]); }
// The window spans n + 1 records, so it is first full at record n.
int AroonFirst(const int* p, int) { return p[0]; }

constexpr std::int32_t RisingColor = 10;   // bright green
constexpr std::int32_t FallingColor = 12;  // red

const LinedIndicator AverageTrueRange{
    "ATR (%d Units)", 1, {14}, "Not enough data for %d unit ATR.", AtrFirst, ComputeAtr, ScaleDivisions,
    1, {}, {}, 0, {}, false, false};
const LinedIndicator DirectionalIndex{
    "ADX (%d Units)", 1, {14}, "Not enough data for %d unit ADX.", AdxFirst, ComputeAdx, ScaleDivisions,
    3, {nullptr, "+DI", "-DI"}, {RisingColor, FallingColor}, 0, {}, false, true};
const LinedIndicator Aroon{
    "Aroon (%d Units)", 1, {25}, "Not enough data for %d unit Aroon.", AroonFirst, ComputeAroonLines,
    ScaleDivisions, 2, {"AroonUp", "AroonDn"}, {FallingColor}, 0, {}, false, true};

}  // namespace

int AverageTrueRangeHandler(GraphRequest& r) { return LinedIndicatorHandler(r, AverageTrueRange); }
int DirectionalIndexHandler(GraphRequest& r) { return LinedIndicatorHandler(r, DirectionalIndex); }
int AroonHandler(GraphRequest& r) { return LinedIndicatorHandler(r, Aroon); }
