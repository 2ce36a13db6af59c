// The chart window's visible range, scroll bar and layout, on the screen and on the page.
#include "chartwin/chart_window_parts.h"

#include <algorithm>

#include "chartwin/chart_settings.h"
#include "chartwin/date_axis.h"
#include "graph/graph_request.h"
#include "graph/paint.h"
#include "platform/window.h"

namespace chart_window {

int DateAxisHeight() { return 2 * LabelLineHeight(); }
int VerticalScrollWidth() { return GlobalOptions().vScrollBar == 1 ? ScrollBarExtent() : 0; }

int PricePlotWidth(const ChartData& chart) {
    return chart.priceGraph ? messages::GetPlotWidth(chart.priceGraph) : 0;

}

// ---- visible range, scroll bar --------------------------------------------------------

void RecalcVisible(ChartData& chart) {
    // Zoom type 1 shows every record, but only the count is set here: firstVisible and lastVisible
    // are left as they are, and ShowAll sets all three.
    if (chart.zoomType == 1) {
        chart.visibleCount = chart.count;
        return;
    }
    // At zoom type 0 the records have a fixed width, so the plot's width gives their number. Other
    // types keep the visibleCount already set.
    if (chart.zoomType == 0) {
        chart.visibleCount = (PricePlotWidth(chart) - chart.options.blankSpaces) / FixedPixelsPerRecord;
    }
    // A plot too narrow for one record still shows one: an empty range has no scale.
    if (chart.visibleCount < 1) chart.visibleCount = 1;
    chart.lastVisible = chart.firstVisible + chart.visibleCount - 1;
    // A range running past the newest record slides back to end on it: with 100 records, first 90
    // and 20 visible, last would be 109, so the range becomes 80 to 99. With 15 records and room
    // for 20 it is 0 to 14, and visibleCount stays 20.
    if (chart.lastVisible >= chart.count) {
        chart.lastVisible = chart.count - 1;
        chart.firstVisible = chart.count - chart.visibleCount > 0 ? chart.count - chart.visibleCount : 0;
    }
}

void ShowAll(ChartData& chart) {
    chart.firstVisible = 0;
    chart.lastVisible = chart.count - 1;
    chart.visibleCount = chart.count;
}

void UpdateScrollBar(const ChartData& chart) {
    if (!chart.scrollBar) return;
    // The scroll position is the first visible record: 100 records with 20 visible give the range
    // 0 to 80, and 80 shows the newest. When everything fits, the range is 0 to 0 and the bar is
    // disabled.
    const bool partial = chart.visibleCount < chart.count;
    SetScrollRange(chart.scrollBar, 0, partial ? chart.count - chart.visibleCount : 0);
    SetScrollPos(chart.scrollBar, chart.firstVisible);
    EnableWnd(chart.scrollBar, partial);
}

void RefreshDateAxis(const ChartData& chart) {
    if (!chart.dateWindow) return;
    InvalidateWnd(chart.dateWindow, nullptr, false);
    UpdateWnd(chart.dateWindow);
}

// ---- layout ---------------------------------------------------------------------------

void Layout(WindowHandle w, ChartData& chart) {
    // From top to bottom stand the slide bar, the price pane, the sizer, the indicator panes, the
    // date axis and the scroll bar, with the two buttons in the lower right corner. plotRect is
    // what the slide bar, axis and scroll bar leave for the panes.
    const Rect client = GetClientRect(w);
    const int dateHeight = DateAxisHeight();
    const int scrollHeight = ScrollBarExtent();
    const int labelWidth = CurrentLabelFont().labelWidth;
    const int vScroll = VerticalScrollWidth();

    Rect& plot = chart.plotRect;
    plot = Rect{client.left, client.top + SlideBarHeight, client.right, client.bottom - scrollHeight - dateHeight};
    const int plotWidth = plot.right - plot.left;
    const int plotHeight = plot.bottom - plot.top;

    if (chart.slideWindow) MoveWnd(chart.slideWindow, Rect{0, 0, client.right, SlideBarHeight});

    // The price pane stops 4 pixels short of its share h, and the sizer starts there.
    const int h = PricePaneShare(chart, plotHeight);
    if (chart.priceGraph)
        MoveWnd(chart.priceGraph, Rect{plot.left, plot.top, plot.left + plotWidth + 1, plot.top + h - 4});
    if (chart.sizerWindow)
        MoveWnd(chart.sizerWindow, Rect{plot.left, plot.top + h - 4, plot.left + plotWidth, plot.top + h - 4 + SizerHeight});

    if (chart.graphCount > 0) {
        const int share = (plot.bottom - (plot.top + h)) / chart.graphCount;
        for (int i = 0; i < chart.graphCount; ++i) {
            WindowHandle pane = chart.indicatorGraphs[i];
            if (!pane) continue;
            const int top = plot.top + h + 1 + i * share;
            MoveWnd(pane, Rect{plot.left, top, plot.left + plotWidth + 1, top + share});
            ShowWnd(pane, ShowNoActivate);
        }
    }

    // A narrower plot (window size, label font, BlankSpaces) keeps the newest record in view
    // when it was; a range scrolled back keeps its first record.
    const bool newestShown = chart.count > 0 && chart.lastVisible >= chart.count - 1;
    const std::int32_t firstBefore = chart.firstVisible, lastBefore = chart.lastVisible;
    // The price pane must have its new size by now, since at zoom type 0 RecalcVisible asks it for
    // its plot width.
    RecalcVisible(chart);
    // With 100 records, 60 to 99 in view and a plot that now holds 30, RecalcVisible gives 60 to
    // 89; the range is then moved to 70 to 99.
    if (newestShown && chart.lastVisible < chart.count - 1) {
        chart.lastVisible = chart.count - 1;
        chart.firstVisible = chart.count - chart.visibleCount > 0 ? chart.count - chart.visibleCount : 0;
    }

    const int axisWidth = client.right - labelWidth - vScroll - 2;
    if (chart.dateWindow)
        MoveWnd(chart.dateWindow, Rect{plot.left, plot.bottom, plot.left + axisWidth, plot.bottom + dateHeight});
    if (chart.scrollBar)
        MoveWnd(chart.scrollBar, Rect{plot.left, plot.bottom + dateHeight, plot.left + axisWidth,
                                      plot.bottom + dateHeight + scrollHeight});
    UpdateScrollBar(chart);
    if (chart.firstVisible != firstBefore || chart.lastVisible != lastBefore) FollowVisibleRecords(chart);

    const int buttonX = client.right - labelWidth - vScroll;
    const int buttonWidth = labelWidth + vScroll - 2;
    const int buttonHeight = (dateHeight + scrollHeight) / 2;
    if (chart.zoomButton)
        MoveWnd(chart.zoomButton, Rect{buttonX, plot.bottom + 1, buttonX + buttonWidth, plot.bottom + 1 + buttonHeight});
    if (chart.indButton)
        MoveWnd(chart.indButton, Rect{buttonX, plot.bottom + 1 + buttonHeight, buttonX + buttonWidth,
                                      plot.bottom + 1 + 2 * buttonHeight});

    InvalidateWnd(w, &plot);
    MarkModified();
}

// ---- printing ----------------------------------------------------------------------------------

void PrintLayout(ChartData& chart, PrintArea* area) {
    if (!area) return;
    // resizing stays 1 while the panes and the axis are printed; a way out added in between must
    // set it back to 0.
    chart.resizing = 1;
    // area is used again for each piece, so this copy keeps the page's limits and is put back at
    // the end. A top of 100, a bottom of 3100 and a line height of 50 leave 2900 for the panes; if
    // the price graph takes 1900, two indicator panes get 500 each and the axis runs from 3000 to
    // 3100.
    const PrintArea caller = *area;
    SetDateAxisPrintMetrics(area->charWidth, area->lineHeight);
    // The price graph's divisions on the page follow the printer's line height.
    if (area->lineHeight > 0) CurrentLabelLineHeights().printer = area->lineHeight;
    const int dateHeight = 2 * area->lineHeight;
    const int available = (caller.bottom - dateHeight) - caller.top;
    const int h = PricePaneShare(chart, available);
    int top = caller.top;
    if (chart.priceGraph) {
        area->top = top;
        area->bottom = top + h;
        messages::PrintInto(chart.priceGraph, *area);
    }
    top += h;
    if (chart.graphCount > 0) {
        const int share = (available - h) / chart.graphCount;
        for (int k = 0; k < chart.graphCount; ++k) {
            // A missing pane does not move top, so the next one closes the gap; on the screen its
            // place stays empty, since Layout counts places by index.
            if (!chart.indicatorGraphs[k]) continue;
            area->top = top;
            area->bottom = top + share;
            messages::PrintInto(chart.indicatorGraphs[k], *area);
            top += share;
        }
    }
    if (chart.dateWindow) {
        // The axis is as wide as the panes' plots, as on the screen, so that each date
        // stands under its records and on its grid line; the value labels' column
        // beneath it stays empty.
        area->top = top;
        // The bottom is the page's own, so height lost in the whole-number division among the
        // panes goes to the axis.
        area->bottom = caller.bottom;
        area->right = std::max(caller.left, caller.right - caller.labelWidth);
        messages::PrintInto(chart.dateWindow, *area);
    }
    *area = caller;
    chart.resizing = 0;
}

}  // namespace chart_window
