/*
 * Turns closes into scaled integer series: a ratio to a second chart, the gain to the last record
 * and a rolling deviation. No state is kept between calls; each function fills the caller's out
 * array and returns the range of the values it took.
 */
#include "indicators/relative/relative_compute.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "indicators/date_match.h"

NaturalRange ComputeRelativeStrength(const PackedDate* dates, const std::int32_t* close, int count,
                                   const PackedDate* refDates, const std::int32_t* refClose, int refCount,
                                   std::int32_t* out) {
    NaturalRange range;
    ForEachDateMatch(dates, count, refDates, refCount, [&](int i, int r) {
        out[i] = 0;
        if (r < 0) return;
        // Dividing as double keeps the fraction: 50000 / 40000 is stored as 12500. The 0 for a
        // zero reference close enters the range, unlike a date without a match.
        out[i] = refClose[r] != 0 ? TruncToInt32(static_cast<double>(close[i]) / refClose[r] * 10000.0) : 0;
        range.Take(out[i]);
    });
    ApplyEqualRangeRule(range.top, range.bottom);
    return range;
}

NaturalRange ComputePerformance(const std::int32_t* c, int count, std::int32_t* out) {
    NaturalRange range;
    if (count > 0) {
        const double last = c[count - 1];
        for (int i = 0; i < count; ++i) {
            out[i] = c[i] != 0 ? TruncToInt32((last - c[i]) / c[i] * 100000.0) : 0;
            range.Take(out[i]);
        }
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    return range;
}

NaturalRange ComputeStandardDeviation(const std::int32_t* c, int count, int n, std::int32_t* out) {
    NaturalRange range;
    for (int i = 0; i < count; ++i) out[i] = 0;
    if (n >= 1 && n <= count) {
        double sum = 0, sumsq = 0;
        for (int j = 0; j < n - 1; ++j) {
            double x = c[j] / 1000.0;
            sum += x;
            sumsq += x * x;
        }
        for (int i = n - 1; i < count; ++i) {
            double x = c[i] / 1000.0;
            sum += x;
            sumsq += x * x;
            double var = (n * sumsq - sum * sum) / n;
            // var is n times the variance, hence the second division: closes 1000 and 3000 with n
            // = 2 give sum 4, sumsq 10, var 2, sd 1 and out 1000. Rounding in the running sums can
            // push var below 0, where sqrt would give NaN.
            double sd = var > 0 ? std::sqrt(var / n) : 0.0;
            out[i] = TruncToInt32((sd + 0.0005) * 1000.0);
            range.Take(out[i]);
            double old = c[i - n + 1] / 1000.0;
            sum -= old;
            sumsq -= old * old;
        }
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    range.bottom = 0;
    return range;
}
