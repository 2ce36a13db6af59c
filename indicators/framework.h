// Helpers every indicator computation shares: the int32 conversion of computed
// doubles, exponential smoothing, the natural-range rules, the window extremes of
// the high/low oscillators and the "Not enough data" check.
#pragma once
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graph/graph_request.h"

// Truncates toward zero. Infinite and not-a-number operands give 0; values outside
// the int32 range saturate at its ends instead of wrapping. Inline: every computation
// calls it once per record, and the in-range test is all most calls need.
inline std::int32_t TruncToInt32(double v) {
#if defined(__SSE2__)
    // The processor's truncating conversion gives INT32_MIN for every operand it cannot
    // convert, so one comparison separates the ordinary case from the rare ones.
    const std::int32_t r = _mm_cvttsd_si32(_mm_set_sd(v));
    if (__builtin_expect(r != INT32_MIN, 1)) return r;
#else
    if (v > -2147483649.0 && v < 2147483648.0) return static_cast<std::int32_t>(v);
#endif
    if (v != v || v == HUGE_VAL || v == -HUGE_VAL) return 0;
    return v > 0 ? INT32_MAX : INT32_MIN;
}

// TruncToInt32 of a value known to be finite, in a form the compiler vectorises: held
// to the int32 range, then truncated.
inline std::int32_t TruncFiniteToInt32(double v) {
    v = v < -2147483648.0 ? -2147483648.0 : v;
    v = v > 2147483647.0 ? 2147483647.0 : v;
    return static_cast<std::int32_t>(v);
}

// A single pass over the records built for the baseline x86-64 processor and for ones
// with AVX2 and AVX-512, the loader choosing by the processor it runs on; the files
// holding them are compiled so that every build vectorises (see the top CMakeLists.txt).
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VX_SINGLE_PASS __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define VX_SINGLE_PASS
#endif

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

// With the range of a block of values, in a loop of its own that vectorises.
inline void TakeRange(NaturalRange& range, const std::int32_t* __restrict values, int first, int end) {
    std::int32_t top = range.top, bottom = range.bottom;
    for (int i = first; i < end; ++i) {
        top = values[i] > top ? values[i] : top;
        bottom = values[i] < bottom ? values[i] : bottom;
    }
    range.top = top;
    range.bottom = bottom;
}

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

// The same extremes for a window that slides forward over records 0, 1, 2 ...: two
// monotonic queues of record indexes, so each record enters and leaves once whatever
// the window's length. Add() takes records in order; Window() answers for first..last,
// where last is the record added most recently.
struct SlidingExtremes {
    const std::int32_t* high;
    const std::int32_t* low;
    // Candidates as (value, record), best first: highs falling, lows rising.
    std::vector<std::pair<std::int32_t, int>> highs, lows;
    int highHead = 0, highTail = 0, lowHead = 0, lowTail = 0;

    SlidingExtremes(const std::int32_t* h, const std::int32_t* l, int count)
        : high(h), low(l), highs(count > 0 ? count : 0), lows(count > 0 ? count : 0) {}
    void Add(int i) {
        const std::int32_t hi = high[i], lo = low[i];
        while (highTail > highHead && highs[highTail - 1].first <= hi) --highTail;
        highs[highTail++] = {hi, i};
        while (lowTail > lowHead && lows[lowTail - 1].first >= lo) --lowTail;
        lows[lowTail++] = {lo, i};
    }
    WindowExtremes Window(int first) {
        while (highs[highHead].second < first) ++highHead;
        while (lows[lowHead].second < first) ++lowHead;
        return {static_cast<double>(highs[highHead].first), static_cast<double>(lows[lowHead].first)};
    }
};

// The data check of a parameterised computation. A single period n fails when
// n >= count; a pair fails when max(a, b) >= count. On failure a warning box captioned
// "Error", owned by the graph window, shows `format` filled with the period(s), and
// false is returned; nothing else is touched.
bool CheckDataPeriod(const GraphRequest& request, int n, const char* format);
bool CheckDataPeriods(const GraphRequest& request, int a, int b, const char* format);

// The record count of the chart behind the request (0 without chart data).
std::int32_t RecordCount(const GraphRequest& request);


