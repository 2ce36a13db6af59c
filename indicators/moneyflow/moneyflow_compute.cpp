/*
 * Computes the money-flow values in one forward pass per indicator. The index keeps two sums over
 * a sliding window of signed flows, while the accumulation line and its oscillator both add up
 * AccumulationStep, so they follow the same running total. Totals stay in double and are truncated
 * only when stored.
 */
#include "indicators/moneyflow/moneyflow_compute.h"

#include <vector>

namespace {

// The step of record i's close location value x volume.
double AccumulationStep(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                        const std::int32_t* volume, int i) {
    const double h = high[i], l = low[i], c = close[i];
    // With high 12000, low 10000, close 11500 and volume 1000 the step is (1500 - 500) / 2000 x
    // 1000 = 500. The test keeps a flat record from dividing by zero.
    return h != l ? ((c - l) - (h - c)) / (h - l) * volume[i] : 0.0;
}

}  // namespace

void ComputeMoneyFlowIndex(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                           const std::int32_t* volume, int count, int n, std::int32_t* out) {
    // Signed flow per record: > 0 positive, < 0 negative; the window sums both sides.
    std::vector<double> flow(static_cast<std::size_t>(count > 0 ? count : 0), 0.0);
    double positive = 0.0, negative = 0.0, prior = 0.0;
    for (int i = 0; i < count; ++i) {
        const double typical = (static_cast<double>(high[i]) + low[i] + close[i]) / 3.0;
        if (i > 0) {
            const double f = typical * volume[i];
            flow[i] = typical > prior ? f : typical < prior ? -f : 0.0;
            if (flow[i] > 0) positive += flow[i];
            else negative -= flow[i];
        }
        prior = typical;
        // At record n the window is records 1 to n and nothing leaves. With n = 14, record 15
        // drops flow[1], whose stored sign tells which sum to reduce.
        if (i > n) {
            const double old = flow[i - n];
            if (old > 0) positive -= old;
            else negative += old;
        }
        // Tested after the sums are updated, so the early records still fill the window.
        if (i < n) {
            out[i] = 0;
            continue;
        }
        const double total = positive + negative;
        // Positive flow 300 against negative 100 gives 75000.
        out[i] = total > 0 ? TruncToInt32(100000.0 * positive / total) : 50000;
    }
}

NaturalRange ComputeAccumulationDistribution(const std::int32_t* high, const std::int32_t* low,
                                             const std::int32_t* close, const std::int32_t* volume, int count,
                                             std::int32_t* out) {
    NaturalRange range;
    double line = 0.0;
    for (int i = 0; i < count; ++i) {
        line += AccumulationStep(high, low, close, volume, i);
        // Truncating a copy keeps fractions in the total: two steps of 0.6 store 0, then 1.
        out[i] = TruncToInt32(line);
        range.Take(out[i]);
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    return range;
}

NaturalRange ComputeChaikinOscillator(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                                      const std::int32_t* volume, int count, int fast, int slow, std::int32_t* out) {
    NaturalRange range;
    ExpSmoother f = ExpSmoother::Seeded(fast), s = ExpSmoother::Seeded(slow);
    const int first = ChaikinFirstValid(fast, slow);
    double line = 0.0;
    for (int i = 0; i < count; ++i) {
        line += AccumulationStep(high, low, close, volume, i);
        // Both averages must take every record, including those before first, because each value
        // builds on the earlier ones.
        const double v = f.Next(line) - s.Next(line);
        out[i] = i >= first ? TruncToInt32(v) : 0;
        // The placeholder zeros before first are not taken into the range.
        if (i >= first) range.Take(out[i]);
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    ApplySymmetricRule(range.top, range.bottom);
    return range;
}
