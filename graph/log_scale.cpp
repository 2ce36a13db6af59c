/*
 * Converts between values and heights on a logarithmic scale and chooses round values to label it.
 * LogHeight and LogValueAt are inverses within a usable range, which needs a positive bottom below
 * a finite top. LogLabelValues builds candidate series from dense to sparse and measures their
 * gaps with LogHeight.
 */
#include "graph/log_scale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FarBelow = -1e9;

// Values of one candidate series inside [bottom, top], ascending.
using Series = std::vector<double>;

// Multiples of `fraction` x 10^n within each decade [10^n, 10^(n+1)), for the
// decades the range touches.
Series DecadeMultiples(double bottom, double top, double fraction) {
    Series out;
    const int first = static_cast<int>(std::floor(std::log10(bottom)));
    const int last = static_cast<int>(std::floor(std::log10(top)));
    for (int n = first; n <= last; ++n) {
        const double decade = std::pow(10.0, n);
        const int steps = static_cast<int>(std::lround(10.0 / fraction));
        // For fraction 0.5, k runs from 2 to 19 and gives 1.0, 1.5 up to 9.5 times the decade. Ten
        // times is left to the next decade, so no value appears twice.
        for (int k = static_cast<int>(std::lround(1.0 / fraction)); k < steps; ++k) {
            const double v = k * fraction * decade;
            if (v >= bottom * (1 - 1e-12) && v <= top * (1 + 1e-12)) out.push_back(v);
        }
    }
    // Catches a top that rounding puts a hair below a power of ten, where `last` is one decade
    // short.
    if (std::pow(10.0, last + 1) <= top * (1 + 1e-12)) out.push_back(std::pow(10.0, last + 1));
    return out;
}

// Mantissas `m` x 10^n, for every `every`-th power n.
Series Mantissas(double bottom, double top, const std::vector<double>& mantissas, int every) {
    Series out;
    const int first = static_cast<int>(std::floor(std::log10(bottom)));
    const int last = static_cast<int>(std::floor(std::log10(top)));
    for (int n = first; n <= last; ++n) {
        if (every > 1 && n % every != 0) continue;
        for (double m : mantissas) {
            const double v = m * std::pow(10.0, n);
            if (v >= bottom * (1 - 1e-12) && v <= top * (1 + 1e-12)) out.push_back(v);
        }
    }
    return out;
}

bool ApartEnough(const Series& s, double bottom, double top, int height, int minGap) {
    for (std::size_t i = 1; i < s.size(); ++i)
        if (LogHeight(s[i], bottom, top, height) - LogHeight(s[i - 1], bottom, top, height) < minGap) return false;
    return true;
}

}  // namespace

bool LogScaleUsable(double top, double bottom) { return bottom > 0 && top > bottom && std::isfinite(top); }

// With a range of 1 to 100 and height 200, the value 10 lies at 100.
double LogHeight(double value, double bottom, double top, double height) {
    if (!LogScaleUsable(top, bottom)) return 0.0;
    if (!(value > 0)) return FarBelow;
    const double h = height * std::log(value / bottom) / std::log(top / bottom);
    return std::clamp(h, FarBelow, -FarBelow);
}

double LogValueAt(double h, double bottom, double top, double height) {
    if (!LogScaleUsable(top, bottom) || height == 0) return bottom;
    return bottom * std::exp(h / height * std::log(top / bottom));
}

double LogRoundDown(double value) {
    if (!(value > 0) || !std::isfinite(value)) return value;
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    const double m = std::floor(value / decade * (1 + 1e-12));
    // 370 gives mantissa 3 and so 300. The 1.0 guards against a quotient that rounding leaves just
    // under 1.
    return std::max(1.0, m) * decade;
}

std::vector<double> LogLabelValues(double bottom, double top, int height, int minGap) {
    if (!LogScaleUsable(top, bottom) || height <= 0) return {};
    minGap = std::max(minGap, 1);
    // Finest first: steps within a decade, the nine mantissas, 1-2-5, powers of ten.
    std::vector<Series> candidates;
    for (double fraction : {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1.0})
        candidates.push_back(DecadeMultiples(bottom, top, fraction));
    candidates.push_back(Mantissas(bottom, top, {1, 2, 5}, 1));
    candidates.push_back(Mantissas(bottom, top, {1}, 1));
    for (int every : {2, 5, 10, 20, 50, 100}) candidates.push_back(Mantissas(bottom, top, {1}, every));
    // The first series that fits wins. For 1 to 100, height 200 and gap 10, whole steps fail (9 to
    // 10 is about 4.6), so 1, 2, 5, 10, 20, 50, 100 is returned.
    for (const Series& s : candidates)
        if (ApartEnough(s, bottom, top, height, minGap)) return s;
    return candidates.back();
}
