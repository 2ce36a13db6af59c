#include "indicators/family_common.h"

#include <cmath>
#include <cstdlib>

std::int32_t TruncToValue(double v) {
    if (!std::isfinite(v)) return 0;
    double t = std::trunc(v);
    if (t >= 2147483647.0) return INT32_MAX;
    if (t <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(t);
}

static std::int32_t Widening(std::int32_t v) {
    std::int64_t w = std::llabs(static_cast<std::int64_t>(v)) / 100;
    return w == 0 ? 1 : static_cast<std::int32_t>(w);
}

void ApplyEqualRangeRule(ValueRange& range) {
    if (range.Empty()) range.top = range.bottom = 0;
    if (range.top != range.bottom) return;
    if (range.top == 0) {
        range.top = 5;
        range.bottom = -5;
        return;
    }
    std::int32_t w = Widening(range.top);
    std::int64_t top = static_cast<std::int64_t>(range.top) + w;
    std::int64_t bottom = static_cast<std::int64_t>(range.bottom) - w;
    range.top = top > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(top);
    range.bottom = bottom < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(bottom);
}

void ApplySymmetricAboutZero(ValueRange& range) {
    std::int64_t top = range.top, bottom = range.bottom;
    if (std::llabs(bottom) < std::llabs(top))
        bottom = -top;
    else
        top = std::llabs(bottom);
    range.top = top > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(top);
    range.bottom = bottom < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(bottom);
}

void ApplySymmetricAbout(ValueRange& range, std::int32_t centre) {
    std::int64_t c = centre, top = range.top, bottom = range.bottom;
    if (std::llabs(bottom - c) < std::llabs(top - c))
        bottom = 2 * c - top;
    else
        top = 2 * c - bottom;
    range.top = top > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(top);
    range.bottom = bottom < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(bottom);
}

WindowExtremes ScanWindow(const std::int32_t* high, const std::int32_t* low, int first, int last) {
    WindowExtremes e{-2147483648.0, 2147483647.0};
    for (int j = first; j <= last; ++j) {
        if (high[j] > e.highest) e.highest = high[j];
        if (low[j] < e.lowest) e.lowest = low[j];
    }
    return e;
}
