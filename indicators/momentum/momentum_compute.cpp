/*
 * Turns a series into scaled integer momentum values and gathers their natural range in the same
 * pass. The lag computations zero the first n records and leave them out of the range; the average
 * oscillator uses every record. The equal-range rule runs before the symmetric one, so a flat or
 * empty range has some width before it is mirrored.
 */
#include "indicators/momentum/momentum_compute.h"

NaturalRange ComputeRateOfChange(const std::int32_t* x, int count, int n, std::int32_t* out) {
    NaturalRange range;
    for (int i = 0; i < count && i < n; ++i) out[i] = 0;
    for (int i = n; i < count; ++i) {
        double p = x[i - n];
        // p is a double, so the difference cannot overflow int32; 40 rising to 50 gives 0.25,
        // stored as 25000.
        double r = p != 0 ? (x[i] - p) / p : 0.0;
        out[i] = TruncToInt32(r * 100000.0);
        range.Take(out[i]);
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    ApplySymmetricRule(range.top, range.bottom);
    return range;
}

NaturalRange ComputePriceMomentum(const std::int32_t* c, int count, int n, std::int32_t* out) {
    NaturalRange range;
    for (int i = 0; i < count && i < n; ++i) out[i] = 0;
    for (int i = n; i < count; ++i) {
        double p = c[i - n];
        double m = p != 0 ? c[i] / p * 100.0 : 0.0;
        out[i] = TruncToInt32(m * 1000.0);
        range.Take(out[i]);
    }
    // An unchanged price gives 100000 throughout, which widens to 101000 .. 99000, already
    // symmetric about 100000.
    ApplyEqualRangeRule(range.top, range.bottom);
    ApplySymmetricRuleAbout(range.top, range.bottom, 100000);
    return range;
}

NaturalRange ComputeAverageOscillator(const std::int32_t* x, int count, int a, int b, std::int32_t* out) {
    NaturalRange range;
    if (count <= 0) {
        ApplyEqualRangeRule(range.top, range.bottom);
        return range;
    }
    // Both averages start at x[0], so record 0 is 0.
    ExpSmoother e1 = ExpSmoother::From(a, x[0], false), e2 = ExpSmoother::From(b, x[0], false);
    for (int i = 0; i < count; ++i) {
        out[i] = TruncToInt32(e1.Next(x[i]) - e2.Next(x[i]));
        range.Take(out[i]);
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    ApplySymmetricRule(range.top, range.bottom);
    return range;
}
