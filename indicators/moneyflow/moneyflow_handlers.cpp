// Handlers of the money-flow family: the Money Flow Index, the
// Accumulation/Distribution line and the Chaikin Oscillator.
#include "indicators/family_common.h"
#include "indicators/handlers.h"
#include "indicators/lined_indicator.h"
#include "indicators/moneyflow/moneyflow_compute.h"

namespace {

bool ComputeMfi(const ChartData& chart, const int* p, GraphSpec& spec, NaturalRange& range) {
    const PriceSeries x = PriceSeriesOf(chart);
    // The computation reads all four series unchecked, so a missing one has to stop here; false
    // also keeps Compute from storing periods or a range.
    if (!x.WithVolume()) return false;
    ComputeMoneyFlowIndex(x.high, x.low, x.close, x.volume, chart.count, p[0], spec.values.data());
    // Top and bottom are fixed at 100.000 and 0, not taken from the values, which fits the row's
    // bounded flag.
    range = {100000, 0};
    return true;
}

bool ComputeAd(const ChartData& chart, const int*, GraphSpec& spec, NaturalRange& range) {
    const PriceSeries x = PriceSeriesOf(chart);
    if (!x.WithVolume()) return false;
    range = ComputeAccumulationDistribution(x.high, x.low, x.close, x.volume, chart.count, spec.values.data());
    return true;
}

bool ComputeChaikin(const ChartData& chart, const int* p, GraphSpec& spec, NaturalRange& range) {
    const PriceSeries x = PriceSeriesOf(chart);
    if (!x.WithVolume()) return false;
    range = ComputeChaikinOscillator(x.high, x.low, x.close, x.volume, chart.count, p[0], p[1], spec.values.data());
    return true;
}

// Each flow needs the record before it, so 14 flows end at record 14, not 13. The line argument is
// unused, as these rows have one line.
int FromPeriod(const int* p, int) { return p[0]; }
int FromStart(const int*, int) { return 0; }
// Shares the computation's own formula, so the readout stays blank exactly where zeros are stored:
// periods 3 and 10 give record 9.
int FromSlower(const int* p, int) { return ChaikinFirstValid(p[0], p[1]); }

const LinedIndicator MoneyFlowIndex{
    "MFI (%d Units)", 1, {14}, "Not enough data for %d unit MFI.", FromPeriod, ComputeMfi, ScaleStochastic,
    1, {}, {}, 0, {}, false, true, 50000};
// With no periods, Compute makes no data check and the line has a value from record 0.
const LinedIndicator AccumulationDistribution{
    "Accumulation/Distribution", 0, {}, "", FromStart, ComputeAd, ScaleDivisions, 1, {}, {}, 0, {}, true, false};
// Values are whole shares, hence unscaled; the one guide marks 0, where the two averages meet.
const LinedIndicator ChaikinOscillator{
    "Chaikin Oscillator (%d-%d ema)", 2, {3, 10}, "Not enough data for %d-%d Chaikin Oscillator.", FromSlower,
    ComputeChaikin, ScaleDivisions, 1, {}, {}, 1, {0}, true, false};

}  // namespace

int MoneyFlowIndexHandler(GraphRequest& r) { return LinedIndicatorHandler(r, MoneyFlowIndex); }
int AccumulationDistributionHandler(GraphRequest& r) { return LinedIndicatorHandler(r, AccumulationDistribution); }
int ChaikinOscillatorHandler(GraphRequest& r) { return LinedIndicatorHandler(r, ChaikinOscillator); }
