/*
 * Fits a graph's shown range to the records in view. Each visible record is requested as a drawn
 * point through the graph's own request dispatch, so the extremes come from what is plotted and
 * not from raw chart data. They are gathered in 64 bits, rounded for the scale and sent to the
 * plot as a new range. The result is judged by comparing the spec before and after.
 */
#include "graph/visible_range.h"

#include <algorithm>

#include "chart/chart_data.h"
#include "graph/geometry.h"
#include "graph/plot_window.h"
#include "vocabulary/messages.h"

namespace {

std::uint32_t PointRequestOf(std::int32_t style) {
    switch (style) {
    case StyleBar:
    case StyleCandlestick: return ReqBarPoint;
    case StyleHistogram: return ReqHistogramPoint;
    default: return ReqLinePoint;
    }
}

}  // namespace

void WidenByPoint(const PlotPoint& point, std::int32_t style, bool& seen, std::int64_t& top, std::int64_t& bottom) {
    if (!point.valid) return;
    auto take = [&](std::int64_t v) {
        // The first value sets both ends, so the caller's starting zeros never count as data.
        if (!seen) top = bottom = v;
        seen = true;
        top = std::max(top, v);
        bottom = std::min(bottom, v);
    };
    switch (style) {
    case StyleBar:
    case StyleCandlestick:
        take(point.end1);
        take(point.end2);
        break;
    case StyleHistogram:
        take(point.end2);
        // A base resting on the scale's bottom reflects the range being replaced, so it must not
        // feed into the new one.
        if (!point.fromScaleBottom) take(point.end1);
        break;
    default:
        take(point.end1);
        break;
    }
}

bool FollowsView(const GraphSpec& spec) {
    return !spec.userRange && spec.scaleMode != ScaleRsi && spec.scaleMode != ScaleStochastic &&
           spec.style != StylePointFigure;
}

bool FollowVisibleRecords(WindowHandle plot) {
    GraphSpec* spec = PlotSpec(plot);
    if (!spec || !FollowsView(*spec) || IsRefusedGraph(plot)) return false;
    ChartData* chart = messages::GetChartData(spec->pane);
    if (!chart || chart->count <= 0) return false;
    const std::int32_t oldTop = spec->valueTop, oldBottom = spec->valueBottom;
    // Limits the view to records that exist; if none remain, the loop below does not run and the
    // range stays as it was.
    const std::int32_t first = std::max(chart->firstVisible, 0);
    const std::int32_t last = std::min(chart->lastVisible, chart->count - 1);
    if (first == 0 && last == chart->count - 1) {
        messages::SetValueRange(plot, nullptr);
    } else {
        bool seen = false;
        std::int64_t top = 0, bottom = 0;
        for (std::int32_t k = first; k <= last; ++k) {
            PlotPoint point{};
            GraphRequest request;
            request.window = plot;
            request.request = PointRequestOf(spec->style);
            request.index = k;
            request.result = &point;
            request.spec = spec;
            request.data = chart;
            DispatchGraphRequest(request);
            WidenByPoint(point, spec->style, seen, top, bottom);
        }
        if (!seen) return false;
        // The order is top, then bottom. Clamping comes before the cast so that an oversized value
        // stops at the limit and does not wrap.
        std::int32_t range[2] = {static_cast<std::int32_t>(std::clamp<std::int64_t>(top, INT32_MIN, INT32_MAX)),
                                 static_cast<std::int32_t>(std::clamp<std::int64_t>(bottom, INT32_MIN, INT32_MAX))};
        RoundRangeFor(*spec, range[0], range[1]);
        messages::SetValueRange(plot, range);
    }
    // Read back from the spec because the range set may differ from the one sent.
    return spec->valueTop != oldTop || spec->valueBottom != oldBottom;
}
