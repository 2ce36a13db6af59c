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

NaturalRange ComputeCci(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int count,
                      int n, std::int32_t* out) {
    for (int i = 0; i < count; ++i) out[i] = 0;
    NaturalRange range{200000, -200000};
    if (n >= 1 && count > 0) {
        std::vector<double> tp(count), dev(count, 0.0);
        for (int j = 0; j < count; ++j)
            tp[j] = (high && low) ? (static_cast<double>(high[j]) + low[j] + close[j]) / 3.0 : close[j];
        double devSum = 0;
        for (int i = n - 1; i < count; ++i) {
            double sum = 0;
            for (int j = i - n + 1; j <= i; ++j) sum += tp[j];
            const double mean = sum / n;
            dev[i] = std::fabs(tp[i] - mean);
            if (i <= 2 * n - 2)
                devSum += dev[i];
            else
                devSum += dev[i] - dev[i - n];
            if (i >= 2 * n - 2) {
                out[i] = devSum == 0 ? 0 : TruncToInt32((tp[i] - mean) / ((devSum / n) * 0.015) * 1000.0);
                range.Take(out[i]);
            }
        }
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    ApplySymmetricRule(range.top, range.bottom);
    return range;
}
