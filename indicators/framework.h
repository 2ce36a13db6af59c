// Helpers every indicator computation shares: the int32 conversion of computed
// doubles, exponential smoothing, the natural-range rules, the window extremes of
// the high/low oscillators and the "Not enough data" check.
#pragma once
#include <cstdint>

#include "graph/graph_request.h"

// Truncates toward zero. Infinite and not-a-number operands give 0; values outside
// the int32 range saturate at its ends instead of wrapping.
std::int32_t TruncToInt32(double v);

// Exponential smoothing with period n: k = 2 / (n + 1), s := s + (x - s) * k in double.
// Seeded: the first input becomes s. Truncated: s is the int32 result of the previous
// step. Start with Reset(); Next() returns the smoothed value after taking x.
struct ExpSmoother {
    double k = 0.0;
    double s = 0.0;
    bool seeded = false;
    bool truncated = false;

    static ExpSmoother Seeded(int n) { return {2.0 / (n + 1.0), 0.0, false, false}; }
    static ExpSmoother SeededTruncated(int n) { return {2.0 / (n + 1.0), 0.0, false, true}; }
    // Starts from a given value (s = start) instead of the first input.
    static ExpSmoother From(int n, double start, bool truncated) { return {2.0 / (n + 1.0), start, true, truncated}; }

    double Next(double x) {
        if (!seeded) {
            seeded = true;
            s = truncated ? TruncToInt32(x) : x;
            return s;
        }
        s = s + (x - s) * k;
        if (truncated) s = TruncToInt32(s);
        return s;
    }
};

// A natural range while it is gathered: top starts at the most negative int32 and
// bottom at the most positive; Take() widens it by one value.
struct NaturalRange {
    std::int32_t top = INT32_MIN;
    std::int32_t bottom = INT32_MAX;
    void Take(std::int32_t v) {
        if (v > top) top = v;
        if (v < bottom) bottom = v;
    }
    void TakeAll(const std::int32_t* values, int first, int last) {
        for (int i = first; i <= last; ++i) Take(values[i]);
    }
    bool Empty() const { return top < bottom; }
};

// Equal-range rule: a zero pair becomes 5 .. -5; an equal nonzero pair v .. v becomes
// v + w .. v - w with w = trunc(|v| / 100), at least 1, so the range is never empty
// and a negative value is not inverted. A range that took no value counts as the zero pair.
void ApplyEqualRangeRule(std::int32_t& top, std::int32_t& bottom);
// Zero-centred oscillators: |bottom| < |top| makes bottom -top, otherwise top |bottom|.
void ApplySymmetricRule(std::int32_t& top, std::int32_t& bottom);
// The same about a centre c (Price Momentum: 100000).
void ApplySymmetricRuleAbout(std::int32_t& top, std::int32_t& bottom, std::int32_t centre);

// Highest high and lowest low of records first..last inclusive, compared as doubles
// from -2147483648 and 2147483647 (so an empty window keeps those starts).
struct WindowExtremes {
    double highest = -2147483648.0;
    double lowest = 2147483647.0;
};
WindowExtremes HighLowOfWindow(const std::int32_t* high, const std::int32_t* low, int first, int last);

// The data check of a parameterised computation. A single period n fails when
// n >= count; a pair fails when max(a, b) >= count. On failure a warning box captioned
// "Error", owned by the graph window, shows `format` filled with the period(s), and
// false is returned; nothing else is touched.
bool CheckDataPeriod(const GraphRequest& request, int n, const char* format);
bool CheckDataPeriods(const GraphRequest& request, int a, int b, const char* format);

// The record count of the chart behind the request (0 without chart data).
std::int32_t RecordCount(const GraphRequest& request);


