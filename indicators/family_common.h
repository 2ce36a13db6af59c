// Numeric helpers shared by the indicator families: the int32 conversion of a
// computed double, the natural-range rules and the window extremes of the
// high/low oscillators.
#pragma once
#include <cstdint>

// Truncates toward zero. Infinite and not-a-number operands give 0; values outside
// the int32 range saturate at its ends instead of wrapping.
std::int32_t TruncToValue(double v);

// The natural range of a computed series while it is being gathered: top and
// bottom start at the most negative and most positive int32.
struct ValueRange {
    std::int32_t top = INT32_MIN;
    std::int32_t bottom = INT32_MAX;
    void Take(std::int32_t v) {
        if (v > top) top = v;
        if (v < bottom) bottom = v;
    }
    bool Empty() const { return top < bottom; }
};

// Equal-range rule: a zero pair becomes 5 .. -5; a nonzero equal pair v .. v is
// widened by trunc(|v| x 0.01) on either side (at least 1, so the pair never stays
// equal and a negative value never inverts it). A range that took no value is
// treated as the zero pair.
void ApplyEqualRangeRule(ValueRange& range);
// Symmetric about 0: |bottom| < |top| makes bottom -top, otherwise top becomes |bottom|.
void ApplySymmetricAboutZero(ValueRange& range);
// Symmetric about a centre c: the side farther from c is mirrored onto the other.
void ApplySymmetricAbout(ValueRange& range, std::int32_t centre);

// Highest high and lowest low of records first..last (inclusive), compared as
// doubles from -2147483648 / 2147483647, rescanned for every call.
struct WindowExtremes {
    double highest;
    double lowest;
};
WindowExtremes ScanWindow(const std::int32_t* high, const std::int32_t* low, int first, int last);

// Exponential smoothing factor of a period: 2 / (n + 1).
inline double SmoothingFactor(int n) { return 2.0 / (n + 1.0); }
