/*
 * Gives the indicator computations their shared range rules, window scan and data check. A typical
 * computation passes the check first, gathers a range over its values, then widens a flat or empty
 * range before mirroring it about a centre. Range arithmetic runs in 64 bits and is clamped on the
 * way back to int32.
 */
#include "indicators/framework.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "chart/chart_data.h"
#include "platform/message_box.h"

namespace {

std::int32_t Clamp64(std::int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

}  // namespace

void ApplyEqualRangeRule(std::int32_t& top, std::int32_t& bottom) {
    if (top < bottom) top = bottom = 0;  // nothing was gathered
    if (top != bottom) return;
    if (top == 0) {
        top = 5;
        bottom = -5;
        return;
    }
    // For 250 w is 2, giving 252 .. 248; for -50 the division gives 0, so w becomes 1 and the
    // range -49 .. -51.
    std::int64_t w = std::llabs(static_cast<std::int64_t>(top)) / 100;
    if (w == 0) w = 1;
    std::int64_t v = top;
    top = Clamp64(v + w);
    bottom = Clamp64(v - w);
}

void ApplySymmetricRule(std::int32_t& top, std::int32_t& bottom) { ApplySymmetricRuleAbout(top, bottom, 0); }

void ApplySymmetricRuleAbout(std::int32_t& top, std::int32_t& bottom, std::int32_t centre) {
    std::int64_t c = centre, t = top, b = bottom;
    // The bound farther from the centre stays and the other is mirrored: about 100000, 103000 ..
    // 101000 becomes 103000 .. 97000.
    if (std::llabs(b - c) < std::llabs(t - c))
        b = 2 * c - t;
    else
        t = 2 * c - b;
    top = Clamp64(t);
    bottom = Clamp64(b);
}

WindowExtremes HighLowOfWindow(const std::int32_t* high, const std::int32_t* low, int first, int last) {
    WindowExtremes e;
    for (int j = first; j <= last; ++j) {
        if (high[j] > e.highest) e.highest = high[j];
        if (low[j] < e.lowest) e.lowest = low[j];
    }
    return e;
}

std::int32_t RecordCount(const GraphRequest& request) { return request.data ? request.data->count : 0; }

bool CheckDataPeriod(const GraphRequest& request, int n, const char* format) {
    // Without chart data the count is 0, so a positive period fails here and callers may use
    // request.data after a true result.
    if (n < RecordCount(request)) return true;
    char text[160];
    std::snprintf(text, sizeof text, format, n);
    ShowMessageBox(request.window, text, "Error", MbOk | MbIconWarning);
    return false;
}

bool CheckDataPeriods(const GraphRequest& request, int a, int b, const char* format) {
    if ((a > b ? a : b) < RecordCount(request)) return true;
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    ShowMessageBox(request.window, text, "Error", MbOk | MbIconWarning);
    return false;
}
