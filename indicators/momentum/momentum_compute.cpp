#include "indicators/momentum/momentum_compute.h"

ValueRange ComputeRateOfChange(const std::int32_t* x, int count, int n, std::int32_t* out) {
    ValueRange range;
    for (int i = 0; i < count && i < n; ++i) out[i] = 0;
    for (int i = n; i < count; ++i) {
        double p = x[i - n];
        double r = p != 0 ? (x[i] - p) / p : 0.0;
        out[i] = TruncToValue(r * 100000.0);
        range.Take(out[i]);
    }
    ApplyEqualRangeRule(range);
    ApplySymmetricAboutZero(range);
    return range;
}

ValueRange ComputePriceMomentum(const std::int32_t* c, int count, int n, std::int32_t* out) {
    ValueRange range;
    for (int i = 0; i < count && i < n; ++i) out[i] = 0;
    for (int i = n; i < count; ++i) {
        double p = c[i - n];
        double m = p != 0 ? c[i] / p * 100.0 : 0.0;
        out[i] = TruncToValue(m * 1000.0);
        range.Take(out[i]);
    }
    ApplyEqualRangeRule(range);
    ApplySymmetricAbout(range, 100000);
    return range;
}

ValueRange ComputeAverageOscillator(const std::int32_t* x, int count, int a, int b, std::int32_t* out) {
    ValueRange range;
    if (count <= 0) {
        ApplyEqualRangeRule(range);
        return range;
    }
    double e1 = x[0], e2 = x[0];
    const double k1 = SmoothingFactor(a), k2 = SmoothingFactor(b);
    for (int i = 0; i < count; ++i) {
        e1 += (x[i] - e1) * k1;
        e2 += (x[i] - e2) * k2;
        out[i] = TruncToValue(e1 - e2);
        range.Take(out[i]);
    }
    ApplyEqualRangeRule(range);
    ApplySymmetricAboutZero(range);
    return range;
}
