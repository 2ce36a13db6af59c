/*
 * Computes three oscillators, each in one forward pass that carries running state from record to
 * record. The ultimate oscillator slides three sums of different length over the same pressures,
 * TRIX feeds one average into the next, and the Chande oscillator adds the newest price change and
 * takes off the oldest. No function checks its periods against the count; records before the first
 * value are set to 0.
 */
#include "indicators/swing/swing_compute.h"

#include <algorithm>
#include <vector>

namespace {

// Sums of BP and TR over the last `period` records, moved along one record at a time.
struct PressureWindow {
    int period;
    std::int64_t pressure = 0, range = 0;
    // Without movement the share is undefined, so the midpoint is used: three such windows give
    // 100000 x 3.5 / 7 = 50000.
    double Average() const { return range != 0 ? static_cast<double>(pressure) / range : 0.5; }
};

// One exponential average seeded with the mean of its first n inputs.
struct SeededAverage {
    int n;
    double k;
    int taken = 0;
    double value = 0.0;
    explicit SeededAverage(int period) : n(period), k(2.0 / (period + 1.0)) {}
    // Takes x; true once the average has a value.
    bool Take(double x) {
        // While seeding, value holds a plain sum and must not be read as an average. With n = 3,
        // inputs 10, 20, 30 give 20 on the third; k is 0.5, so a following 40 moves it to 30.
        if (taken < n) {
            value += x;
            if (++taken < n) return false;
            value /= n;
            return true;
        }
        value += (x - value) * k;
        return true;
    }
};

}  // namespace

void ComputeUltimateOscillator(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                               int count, int a, int b, int c, std::int32_t* out) {
    const int n = count > 0 ? count : 0;
    std::vector<std::int64_t> bp(static_cast<std::size_t>(n), 0), tr(static_cast<std::size_t>(n), 0);
    PressureWindow windows[3] = {{a}, {b}, {c}};
    const int first = UltimateFirstValid(a, b, c);
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            const std::int64_t prior = close[i - 1];
            const std::int64_t floor = std::min<std::int64_t>(low[i], prior);
            bp[i] = close[i] - floor;
            tr[i] = std::max<std::int64_t>(high[i], prior) - floor;
        }
        for (PressureWindow& w : windows) {
            w.pressure += bp[i];
            w.range += tr[i];
            // Takes off the record that has just left the window. At i = period that is record 0,
            // whose entries are 0 because it has no prior close.
            if (i >= w.period) {
                w.pressure -= bp[i - w.period];
                w.range -= tr[i - w.period];
            }
        }
        out[i] = i >= first ? TruncToInt32(100000.0 *
                                           (4.0 * windows[0].Average() + 2.0 * windows[1].Average() +
                                            windows[2].Average()) / 7.0)
                            : 0;
    }
}

NaturalRange ComputeTrix(const std::int32_t* close, int count, int n, std::int32_t* out) {
    NaturalRange range;
    SeededAverage first(n), second(n), third(n);
    const int firstValid = TrixFirstValid(n);
    double prior = 0.0;
    for (int i = 0; i < count; ++i) {
        out[i] = 0;
        // The short circuit matters: a later average gets no input until the one before it has a
        // value. With n = 2 they start at records 1, 2 and 3.
        if (!first.Take(close[i]) || !second.Take(first.value) || !third.Take(second.value)) continue;
        if (i >= firstValid) {
            out[i] = prior != 0.0 ? TruncToInt32(100000.0 * (third.value - prior) / prior) : 0;
            range.Take(out[i]);
        }
        // Also stored at the record before firstValid, which has a third average but no earlier
        // one to compare with.
        prior = third.value;
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    ApplySymmetricRule(range.top, range.bottom);
    return range;
}

void ComputeChandeMomentum(const std::int32_t* close, int count, int n, std::int32_t* out) {
    std::int64_t rises = 0, falls = 0;
    // Adds the change into record i with sign 1 and takes the same change off again with sign -1.
    // It reads close[i - 1], so i must be at least 1.
    auto add = [&](int i, int sign) {
        const std::int64_t d = static_cast<std::int64_t>(close[i]) - close[i - 1];
        if (d > 0) rises += sign * d;
        else falls -= sign * d;
    };
    for (int i = 0; i < count; ++i) {
        if (i > 0) add(i, 1);
        if (i > n) add(i - n, -1);
        if (i < n) {
            out[i] = 0;
            continue;
        }
        const std::int64_t total = rises + falls;
        // With n = 2, closes 10000, 10300, 10200 give rises 300 and falls 100, so 200 / 400 is
        // stored as 50000.
        out[i] = total != 0 ? TruncToInt32(100000.0 * static_cast<double>(rises - falls) / total) : 0;
    }
}
