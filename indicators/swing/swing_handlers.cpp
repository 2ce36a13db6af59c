// Handlers of the swing oscillators: the Ultimate Oscillator, TRIX and the Chande
// Momentum Oscillator.
#include "indicators/family_common.h"
#include "indicators/handlers.h"
#include "indicators/lined_indicator.h"
#include "indicators/swing/swing_compute.h"

namespace {

// Writes straight into spec.values, as the two functions below do, so the vector must already hold
// chart.count entries.
bool ComputeUltimate(const ChartData& chart, const int* p, GraphSpec& spec, NaturalRange& range) {
    const PriceSeries x = PriceSeriesOf(chart);
    if (!x.HighLowClose()) return false;
    ComputeUltimateOscillator(x.high, x.low, x.close, chart.count, p[0], p[1], p[2], spec.values.data());
    // With the close between low and high each average lies between 0 and 1, and the weights add
    // up to 7, so the result cannot leave 0 to 100000. The range is therefore fixed instead of
    // taken from the data.
    range = {100000, 0};
    return true;
}

bool ComputeTrixLine(const ChartData& chart, const int* p, GraphSpec& spec, NaturalRange& range) {
    const std::int32_t* c = ChartSeries(chart, SerClose);
    if (!c) return false;
    range = ComputeTrix(c, chart.count, p[0], spec.values.data());
    return true;
}

bool ComputeCmo(const ChartData& chart, const int* p, GraphSpec& spec, NaturalRange& range) {
    const std::int32_t* c = ChartSeries(chart, SerClose);
    if (!c) return false;
    ComputeChandeMomentum(c, chart.count, p[0], spec.values.data());
    // The difference of rises and falls is never larger than their sum, which bounds the result on
    // both sides.
    range = {100000, -100000};
    return true;
}

// The first valid record follows from the periods: the defaults 7, 14, 28 give record 28 here, and
// the TRIX default of 15 gives 3 x 14 + 1 = 43 below.
int FromLongest(const int* p, int) { return UltimateFirstValid(p[0], p[1], p[2]); }
int FromTrixStart(const int* p, int) { return TrixFirstValid(p[0]); }
int FromPeriod(const int* p, int) { return p[0]; }

// The title and the shortage text each take three numbers, so their formats must stay in step with
// the count of 3 and with p[0] to p[2] in ComputeUltimate.
const LinedIndicator UltimateOscillator{
    "Ultimate Oscillator (%d,%d,%d Units)", 3, {7, 14, 28}, "Not enough data for %d-%d-%d Ultimate Oscillator.",
    FromLongest, ComputeUltimate, ScaleRsi, 1, {}, {}, 0, {}, false, true, 50000};
const LinedIndicator Trix{
    "TRIX (%d Units)", 1, {15}, "Not enough data for %d unit TRIX.", FromTrixStart, ComputeTrixLine, ScaleDivisions,
    1, {}, {}, 1, {0}, false, false};
const LinedIndicator ChandeMomentum{
    "CMO (%d Units)", 1, {14}, "Not enough data for %d unit CMO.", FromPeriod, ComputeCmo, ScaleDivisions,
    1, {}, {}, 2, {50000, -50000}, false, true};

}  // namespace

int UltimateOscillatorHandler(GraphRequest& r) { return LinedIndicatorHandler(r, UltimateOscillator); }
int TrixHandler(GraphRequest& r) { return LinedIndicatorHandler(r, Trix); }
int ChandeMomentumHandler(GraphRequest& r) { return LinedIndicatorHandler(r, ChandeMomentum); }
