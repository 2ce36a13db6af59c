// Scrolling the chart window's visible range and zooming between all records and a fixed width.
#include "chartwin/chart_window_parts.h"

#include <algorithm>

#include "graph/plot_window.h"
#include "graph/visible_range.h"
#include "platform/window.h"

namespace chart_window {

namespace {

// Moves both ends of the visible range by the same d, so the number of records shown stays the
// same. The two clamps cut d at the data's edges: with 100 records, 80 to 95 in view and d = 10, d
// becomes 99 - 95 = 4 and the view ends at 84 to 99.
void ScrollBy(ChartData& chart, int d) {
    if (d < 0 && chart.firstVisible + d < 0) d = -chart.firstVisible;
    if (d > 0 && chart.lastVisible + d > chart.count - 1) d = chart.count - 1 - chart.lastVisible;
    if (d == 0) return;
    chart.firstVisible += d;
    chart.lastVisible += d;
    if (chart.scrollBar) SetScrollPos(chart.scrollBar, chart.firstVisible);
    // The panes are told the clamped distance, not the requested one, so they stay in step with
    // firstVisible.
    ForEachPane(chart, [d](WindowHandle pane) { messages::NotifyPaneScrolled(pane, d); });
    RefreshDateAxis(chart);
    FollowVisibleRecords(chart);
}

void ResetPaneRange(WindowHandle pane) {
    messages::SetValueRange(pane, nullptr);
    messages::RepaintPlot(pane);
    messages::RepaintLabels(pane);
}

}  // namespace

// At either edge the line and page codes pass 0, which ScrollBy drops before it touches a pane.
void HorizontalScroll(ChartData& chart, int code, int position) {
    const int shortScroll = chart.options.shortScroll, longScroll = chart.options.longScroll;
    const bool atLeft = chart.firstVisible <= 0;
    const bool atRight = chart.lastVisible + 1 == chart.count;
    switch (code) {
    case ScrollLineUp: ScrollBy(chart, atLeft ? 0 : -shortScroll); return;
    case ScrollLineDown: ScrollBy(chart, atRight ? 0 : shortScroll); return;
    case ScrollPageUp: ScrollBy(chart, atLeft ? 0 : -longScroll); return;
    case ScrollPageDown: ScrollBy(chart, atRight ? 0 : longScroll); return;
    case ScrollTop: ScrollBy(chart, -5000); return;
    case ScrollBottom: ScrollBy(chart, 5000); return;
    case ScrollThumbPosition:
    case ScrollThumbTrack:
        chart.firstVisible = position;
        RecalcVisible(chart);
        if (chart.scrollBar) SetScrollPos(chart.scrollBar, chart.firstVisible);
        RefreshDateAxis(chart);
        // While the thumb is dragged only the scroll bar and the date axis follow; the plots
        // repaint and rescale once, when it is released.
        if (code == ScrollThumbPosition) {
            ForEachPane(chart, [](WindowHandle pane) { messages::RepaintPlot(pane); });
            FollowVisibleRecords(chart);
        }
        return;
    default:
        return;
    }
}

void Zoom(WindowHandle w, ChartData& chart, bool showAll) {
    if (showAll) {
        ShowAll(chart);
        chart.zoomType = 1;
    } else {
        chart.zoomType = 0;
        // This start is one past the last index, count - 1; RecalcVisible then works out the range
        // from it.
        chart.firstVisible = chart.count;
        RecalcVisible(chart);
    }
    messages::UpdateScrollBar(w);

    if (chart.priceGraph) ResetPaneRange(chart.priceGraph);
    RefreshDateAxis(chart);
    for (int k = 0; k < chart.graphCount; ++k)
        if (chart.indicatorGraphs[k]) ResetPaneRange(chart.indicatorGraphs[k]);
    // Must come after the resets above, which would otherwise discard the ranges fitted here.
    FollowVisibleRecords(chart);
}

// The divisions that suit the range now shown, as after a size change; the pane repaints
// when they or the range (`moved`) changed.
void Redivide(WindowHandle pane, WindowHandle plot, bool moved) {
    const GraphSpec* spec = PlotSpec(plot);
    if (!spec) return;
    // Copied before the size message, because spec points at the plot's own data and is compared
    // with this value afterwards.
    const std::int32_t divisions = spec->divisions;
    const Rect r = GetClientRect(plot);
    SendMsg(plot, MsgSize, SizeRestored, MakeParam(r.right - r.left, r.bottom - r.top));
    if (!moved && spec->divisions == divisions) return;
    messages::RepaintPlot(pane);
    messages::RepaintLabels(pane);
}

void FollowViewInPane(WindowHandle pane) {
    // Callers need not test the option themselves: with it off, their call ends here.
    if (!GlobalOptions().scaleToVisible || !pane) return;
    WindowHandle plot = messages::GetPlotWindow(pane);
    // A zoom's reset counts too: its range takes its own divisions.
    Redivide(pane, plot, ::FollowVisibleRecords(plot));
}

void FollowVisibleRecords(const ChartData& chart) {
    ForEachPane(chart, [](WindowHandle pane) { FollowViewInPane(pane); });
}

void ApplyScaleToVisible(ChartData& chart) {
    // Reduced to 1 or 0 to compare with the chart's own copy, which remembers what was last
    // applied; a repeated call changes nothing.
    const std::int32_t now = GlobalOptions().scaleToVisible ? 1 : 0;
    if (chart.options.scaleToVisible == now) return;
    chart.options.scaleToVisible = now;
    if (now) {
        FollowVisibleRecords(chart);
        return;
    }
    // Off: the graphs show all records' range again, except ranges the user chose.
    ForEachPane(chart, [](WindowHandle pane) {
        const GraphSpec* spec = PlotSpec(messages::GetPlotWindow(pane));
        if (!spec || spec->userRange) return;
        ResetPaneRange(pane);
        // ResetPaneRange has already repainted, so moved is false and a second repaint follows
        // only if the divisions changed.
        Redivide(pane, messages::GetPlotWindow(pane), false);
    });
}

// With 250 records and n = 60 the view is 190 to 249. When n exceeds the count, the start is held
// at 0 and visibleCount becomes the whole count.
void ShowLastRecords(WindowHandle w, ChartData& chart, int n) {
    if (chart.count <= 0 || n <= 0) return;
    chart.zoomType = 2;
    chart.lastVisible = chart.count - 1;
    chart.firstVisible = std::max(0, chart.count - n);
    chart.visibleCount = chart.lastVisible - chart.firstVisible + 1;
    messages::UpdateScrollBar(w);
    ForEachPane(chart, [](WindowHandle pane) { ResetPaneRange(pane); });
    RefreshDateAxis(chart);
    FollowVisibleRecords(chart);
}

}  // namespace chart_window
