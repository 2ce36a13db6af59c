/*
 * Derives the trend lines from plain price arrays in one forward pass per call, keeping nothing
 * between calls. The averages and the stop are carried on in double and only the stored copies are
 * truncated, so truncation never feeds into the next record. Average true range and directional
 * movement share the same true range, Aroon follows the positions of the extremes, and the
 * parabolic stop carries a trend state from record to record. Output arrays must hold count values
 * and n must be at least 1.
 */
#include "indicators/trend/trend_compute.h"

#include <algorithm>
#include <vector>

namespace {

// The prior close widens the range over a gap: high 10500, low 10200 and prior close 10000 give
// 500, not 300. The subtraction is done in double because the difference of two int32 prices can
// overflow.
double TrueRange(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int i) {
    if (i == 0) return static_cast<double>(high[0]) - low[0];
    const double prior = close[i - 1];
    return std::max<double>(high[i], prior) - std::min<double>(low[i], prior);
}

double Ratio(double part, double whole) { return whole != 0.0 ? part / whole : 0.0; }

}  // namespace

NaturalRange ComputeAverageTrueRange(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                                     int count, int n, std::int32_t* out) {
    NaturalRange range;
    double sum = 0.0, atr = 0.0;
    for (int i = 0; i < count; ++i) {
        const double tr = TrueRange(high, low, close, i);
        if (i < n - 1) {
            sum += tr;
            out[i] = 0;
            continue;
        }
        // With n = 3, records 0 and 1 store 0, record 2 gets the mean of the three true ranges and
        // record 3 gets (2 x atr + tr) / 3.
        atr = i == n - 1 ? (sum + tr) / n : (atr * (n - 1) + tr) / n;
        out[i] = TruncToInt32(atr);
        range.Take(out[i]);
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    return range;
}

void ComputeDirectionalMovement(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                                int count, int n, std::int32_t* adx, std::int32_t* plusDi, std::int32_t* minusDi) {
    double plusSum = 0.0, minusSum = 0.0, trSum = 0.0, dxSum = 0.0, average = 0.0;
    const int firstDi = DirectionalFirstDi(n), firstAdx = DirectionalFirstAdx(n);
    for (int i = 0; i < count; ++i) {
        adx[i] = plusDi[i] = minusDi[i] = 0;
        double plusDm = 0.0, minusDm = 0.0, tr = 0.0;
        if (i > 0) {
            const double up = static_cast<double>(high[i]) - high[i - 1];
            const double down = static_cast<double>(low[i - 1]) - low[i];
            // At most one of the two is nonzero: 300 up against 100 down gives plusDm 300 and
            // minusDm 0, while equal moves give neither.
            plusDm = up > down && up > 0 ? up : 0.0;
            minusDm = down > up && down > 0 ? down : 0.0;
            tr = TrueRange(high, low, close, i);
        }
        if (i <= firstDi) {
            plusSum += plusDm;
            minusSum += minusDm;
            trSum += tr;
        } else {
            // A sum of 1400 with n = 14 gives up 100 before the record's own value is added. It
            // stays a sum, not a mean, which cancels out in the ratio to trSum.
            plusSum += plusDm - plusSum / n;
            minusSum += minusDm - minusSum / n;
            trSum += tr - trSum / n;
        }
        if (i < firstDi) continue;
        const double pdi = 100.0 * Ratio(plusSum, trSum), mdi = 100.0 * Ratio(minusSum, trSum);
        plusDi[i] = TruncToInt32(pdi * 1000.0);
        minusDi[i] = TruncToInt32(mdi * 1000.0);
        // With pdi 25 and mdi 15 this is 100 x 10 / 40 = 25.
        const double dx = 100.0 * Ratio(pdi > mdi ? pdi - mdi : mdi - pdi, pdi + mdi);
        if (i < firstAdx) {
            dxSum += dx;
            continue;
        }
        average = i == firstAdx ? (dxSum + dx) / n : (average * (n - 1) + dx) / n;
        adx[i] = TruncToInt32(average * 1000.0);
    }
}

void ComputeAroon(const std::int32_t* high, const std::int32_t* low, int count, int n, std::int32_t* up,
                  std::int32_t* down) {
    // Two monotonic queues of record indexes: the front is the latest extreme of the window.
    std::vector<int> highs(static_cast<std::size_t>(count > 0 ? count : 0));
    std::vector<int> lows(highs.size());
    int hHead = 0, hTail = 0, lHead = 0, lTail = 0;
    for (int i = 0; i < count; ++i) {
        while (hTail > hHead && high[highs[hTail - 1]] <= high[i]) --hTail;
        // With the earlier highs at or below this one dropped, the queue's highs fall from front
        // to back. Each index enters once, so count slots are enough.
        highs[hTail++] = i;
        while (lTail > lHead && low[lows[lTail - 1]] >= low[i]) --lTail;
        lows[lTail++] = i;
        if (i < n) {
            up[i] = down[i] = 0;
            continue;
        }
        while (highs[hHead] < i - n) ++hHead;
        while (lows[lHead] < i - n) ++lHead;
        // With n = 25 and the highest high five records back this is 100000 x 20 / 25 = 80000.
        up[i] = TruncToInt32(100000.0 * (n - (i - highs[hHead])) / n);
        down[i] = TruncToInt32(100000.0 * (n - (i - lows[lHead])) / n);
    }
}

void ComputeParabolicSar(const std::int32_t* high, const std::int32_t* low, int count, int step, int maximum,
                         std::int32_t* out) {
    if (count <= 0) return;
    out[0] = 0;
    if (count < 2) return;
    const double accel = step / 1000.0, limit = maximum / 1000.0;
    const double rise = static_cast<double>(high[1]) - high[0];
    const double fall = static_cast<double>(low[0]) - low[1];
    bool rising = !(fall > 0 && fall > rise);
    double factor = accel;
    double extreme = rising ? high[0] : low[0];
    double sar = rising ? low[0] : high[0];
    for (int i = 1; i < count; ++i) {
        const double h = high[i], l = low[i], priorHigh = high[i - 1], priorLow = low[i - 1];
        if (rising) {
            if (l <= sar) {
                rising = false;
                // The record's own high counts too, since it may pass the old extreme before the
                // reversal is seen. With extreme 10500, low 9900 and step 20, out gets 10500 and
                // the next stop is 10500 - 0.02 x 600 = 10488, unless a high lies above that.
                sar = std::max({extreme, priorHigh, h});
                out[i] = TruncToInt32(sar);
                factor = accel;
                extreme = l;
                sar = std::max({sar + factor * (extreme - sar), priorHigh, h});
                continue;
            }
            // Stored before this record moves the stop, so the value shown rests on earlier
            // records only.
            out[i] = TruncToInt32(sar);
            if (h > extreme) {
                extreme = h;
                factor = std::min(factor + accel, limit);
            }
            sar = std::min({sar + factor * (extreme - sar), priorLow, l});
        } else {
            if (h >= sar) {
                rising = true;
                sar = std::min({extreme, priorLow, l});
                out[i] = TruncToInt32(sar);
                factor = accel;
                extreme = h;
                sar = std::min({sar + factor * (extreme - sar), priorLow, l});
                continue;
            }
            out[i] = TruncToInt32(sar);
            if (l < extreme) {
                extreme = l;
                factor = std::min(factor + accel, limit);
            }
            sar = std::max({sar + factor * (extreme - sar), priorHigh, h});
        }
    }
}
