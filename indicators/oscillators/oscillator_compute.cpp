#include "indicators/oscillators/oscillator_compute.h"

#include <cmath>
#include <vector>

static std::int32_t RsiValue(double au, double ad) {
    if (au == 0) return 0;
    if (ad == 0) return 100000;
    return TruncToInt32((100.0 - 100.0 / (au / ad + 1.0)) * 1000.0);
}

// Adds the change of record j (close[j] against close[j-1]) to up or down; an
// unchanged close adds 0 to down.
static void AddChange(const std::int32_t* c, int j, double sign, double& up, double& down) {
    if (c[j] > c[j - 1])
        up += sign * (static_cast<double>(c[j]) - c[j - 1]);
    else
        down += sign * (static_cast<double>(c[j - 1]) - c[j]);
}

void ComputeRsi(const std::int32_t* c, int count, int n, RsiSmoothing smoothing, std::int32_t* out) {
    for (int i = 0; i < count; ++i) out[i] = 0;
    if (n < 1 || n >= count) return;
    double up = 0, down = 0;
    for (int j = 1; j <= n; ++j) AddChange(c, j, 1.0, up, down);
    double au = up / n, ad = down / n;
    out[n] = RsiValue(au, ad);
    for (int i = n + 1; i < count; ++i) {
        if (smoothing == RsiRunningSums) {
            AddChange(c, i - n, -1.0, up, down);
            AddChange(c, i, 1.0, up, down);
            au = up / n;
            ad = down / n;
        } else {
            au *= n - 1;
            ad *= n - 1;
            AddChange(c, i, 1.0, au, ad);
            au /= n;
            ad /= n;
        }
        out[i] = RsiValue(au, ad);
    }
}

// Windows up to this length are rescanned for each record, longer ones slide.
constexpr int kRescannedWindow = 24;

// Fills out[i] for i = n-1 .. count-1 with the position of the close within the
// window's high/low span; a flat window repeats the previous record's value.
template <typename Position>
static void HighLowOscillator(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                              int count, int n, std::int32_t* out, Position position) {
    for (int i = 0; i < count; ++i) out[i] = 0;
    if (n < 1 || n > count) return;
    auto store = [&](int i, const WindowExtremes& e) {
        if (e.highest == e.lowest)
            out[i] = i > 0 ? out[i - 1] : 0;
        else
            out[i] = TruncToInt32(position(close[i], e) * 100000.0);
    };
    // A short window is rescanned faster than a queue is kept; a long one slides.
    if (n <= kRescannedWindow) {
        for (int i = n - 1; i < count; ++i) store(i, HighLowOfWindow(high, low, i - n + 1, i));
        return;
    }
    SlidingExtremes window(high, low, count);
    for (int i = 0; i < n - 1; ++i) window.Add(i);
    for (int i = n - 1; i < count; ++i) {
        window.Add(i);
        store(i, window.Window(i - n + 1));
    }
}

void ComputeStochastic(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int count,
                       int k, int s, std::int32_t* out) {
    HighLowOscillator(high, low, close, count, k, out, [](double c, const WindowExtremes& e) {
        return (c - e.lowest) / (e.highest - e.lowest);
    });
    if (k < 1 || k > count) return;
    // Truncated at each step, starting from the raw value of record k-1.
    ExpSmoother slow = ExpSmoother::From(s, out[k - 1], true);
    for (int i = k; i < count; ++i) out[i] = TruncToInt32(slow.Next(out[i]));
}

void ComputeWilliamsR(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int count,
                      int n, std::int32_t* out) {
    HighLowOscillator(high, low, close, count, n, out, [](double c, const WindowExtremes& e) {
        return (e.highest - c) / (e.highest - e.lowest);
    });
}

namespace {

// num / den (den > 0) truncated toward zero. A double's estimate stands unless it lies
// within its rounding of a whole number; there exact products put it right, so that a
// value on a whole thousandth is never lost to rounding.
std::int64_t TruncatedQuotient(__int128 num, __int128 den, double estimate) {
    const auto q = static_cast<std::int64_t>(estimate);
    const double fraction = std::fabs(estimate - static_cast<double>(q));
    const double margin = 1e-12 * std::fabs(estimate) + 1e-9;
    if (fraction > margin && fraction < 1.0 - margin) return q;
    const bool negative = num < 0;
    if (negative) num = -num;
    std::int64_t m = q < 0 ? -q : q;
    while (m > 0 && static_cast<__int128>(m) * den > num) --m;
    while (static_cast<__int128>(m + 1) * den <= num) ++m;
    return negative ? -m : m;
}

// The CCI pass with the window's deviation sum in Sum: std::int64_t holds it for every
// period up to 20,000, __int128 beyond.
template <typename Sum>
void CciPass(const std::int64_t* t, int count, int n, std::int32_t* out, NaturalRange& range) {
    std::vector<std::int64_t> dev(count, 0);
    std::int64_t sum = 0;
    Sum devSum = 0;
    const double scale = n * 1e6;
    for (int j = 0; j < n - 1 && j < count; ++j) sum += t[j];
    for (int i = n - 1; i < count; ++i) {
        sum += t[i];
        if (i >= n) sum -= t[i - n];
        dev[i] = static_cast<std::int64_t>(n) * t[i] - sum;
        devSum += dev[i] < 0 ? -dev[i] : dev[i];
        if (i > 2 * n - 2) devSum -= dev[i - n] < 0 ? -dev[i - n] : dev[i - n];
        if (i < 2 * n - 2) continue;
        if (devSum != 0) {
            const double estimate = static_cast<double>(dev[i]) * scale / (15.0 * static_cast<double>(devSum));
            const std::int64_t q = TruncatedQuotient(static_cast<__int128>(dev[i]) * n * 1000000,
                                                     static_cast<__int128>(devSum) * 15, estimate);
            out[i] = q > INT32_MAX ? INT32_MAX : q < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(q);
        }
        range.Take(out[i]);
    }
}

}  // namespace

// With T the typical price times 3 (or the close) and S the sum of the last n of them,
// tp - mean = (n T - S) / 3n (over n for the close). The deviations d = n T - S and
// their sum over the window are exact integers, so the index (tp - mean) / (0.015 mean
// deviation) x 1000 is d n 10^6 / (15 sum |d|), truncated exactly. Every step is O(1)
// in the period.
NaturalRange ComputeCci(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int count,
                      int n, std::int32_t* out) {
    for (int i = 0; i < count; ++i) out[i] = 0;
    NaturalRange range{200000, -200000};
    if (n >= 1 && count > 0) {
        const bool typical = high && low;
        std::vector<std::int64_t> t(count);
        for (int j = 0; j < count; ++j)
            t[j] = typical ? static_cast<std::int64_t>(high[j]) + low[j] + close[j] : close[j];
        // |d| <= 2n max|T| < 2n 2^33, so n sums of it stay below 2^63 while n <= 20,000.
        if (n <= 20000)
            CciPass<std::int64_t>(t.data(), count, n, out, range);
        else
            CciPass<__int128>(t.data(), count, n, out, range);
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    ApplySymmetricRule(range.top, range.bottom);
    return range;
}
