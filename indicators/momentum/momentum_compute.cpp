#include "indicators/momentum/momentum_compute.h"

namespace {

// The ratio of each record to the one n before, (x - p) / p (the change) or x / p, 0
// where p is 0, times `first` and then `second` (two roundings, as the values were
// always made); the division always has a non-zero divisor so that the loop needs no
// branch. Inlined into the two cloned passes below (clang clones no templates).
template <bool Change>
[[gnu::always_inline]] inline void RatioLoop(const std::int32_t* __restrict x, int count, int n, double first,
                                             double second, std::int32_t* __restrict out, NaturalRange& range) {
    for (int i = n; i < count; ++i) {
        const std::int32_t base = x[i - n];
        const double p = base;
        const double q = (Change ? x[i] - p : static_cast<double>(x[i])) / (base != 0 ? p : 1.0);
        out[i] = TruncFiniteToInt32(q * (base != 0 ? 1.0 : 0.0) * first * second);
    }
    TakeRange(range, out, n, count);
}

VX_SINGLE_PASS void ChangePass(const std::int32_t* __restrict x, int count, int n, double first, double second,
                               std::int32_t* __restrict out, NaturalRange& range) {
    RatioLoop<true>(x, count, n, first, second, out, range);
}

VX_SINGLE_PASS void RatioPass(const std::int32_t* __restrict x, int count, int n, double first, double second,
                              std::int32_t* __restrict out, NaturalRange& range) {
    RatioLoop<false>(x, count, n, first, second, out, range);
}

}  // namespace

NaturalRange ComputeRateOfChange(const std::int32_t* x, int count, int n, std::int32_t* out) {
    NaturalRange range;
    for (int i = 0; i < count && i < n; ++i) out[i] = 0;
    ChangePass(x, count, n, 1.0, 100000.0, out, range);
    ApplyEqualRangeRule(range.top, range.bottom);
    ApplySymmetricRule(range.top, range.bottom);
    return range;
}

NaturalRange ComputePriceMomentum(const std::int32_t* c, int count, int n, std::int32_t* out) {
    NaturalRange range;
    for (int i = 0; i < count && i < n; ++i) out[i] = 0;
    RatioPass(c, count, n, 100.0, 1000.0, out, range);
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
