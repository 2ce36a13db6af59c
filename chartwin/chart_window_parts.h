// Internal to the chart window's files: the window's state beside ChartData and the
// steps its procedure takes (layout, scrolling and zoom, panes and the period switch,
// commands).
#pragma once
#include <deque>

#include "chart/chart_data.h"
#include "chart/received_records.h"
#include "chartwin/chart_window.h"
#include "chartwin/pane_list.h"
#include "platform/types.h"
#include "vocabulary/messages.h"

namespace chart_window {

// State of the window that is not part of ChartData.
struct ChartWindowState {
    bool replacingPanes = false;   // activation handling is suppressed
    bool startMinimized = false;   // "Window" asked for a minimised chart
    bool hasWindow = false;        // "Window" came from the chart's own section
    Rect window{};
    // The records that arrived as "NewData" (at most the chart's record limit), put
    // back after every reload until the chart closes.
    std::deque<ReceivedRecord> received;
};

ChartData* DataOf(WindowHandle w);
ChartWindowState* StateOf(WindowHandle w);

void MarkModified();
// The data window, when the frame has one.
WindowHandle DataWindow();
WindowHandle TopLevelOf(WindowHandle w);

// The panes in order: the price pane first, then the indicator panes.
template <typename F>
void ForEachPane(const ChartData& chart, F&& f) {
    if (chart.priceGraph) f(chart.priceGraph);
    for (int k = 0; k < chart.graphCount && k < MaxIndicatorPanes; ++k)
        if (chart.indicatorGraphs[k]) f(chart.indicatorGraphs[k]);
}

int DateAxisHeight();
int VerticalScrollWidth();
int PricePlotWidth(const ChartData& chart);

// Visible range, scroll bar, layout (chart_layout.cpp).
void RecalcVisible(ChartData& chart);
void ShowAll(ChartData& chart);
void UpdateScrollBar(const ChartData& chart);
void RefreshDateAxis(const ChartData& chart);
void Layout(WindowHandle w, ChartData& chart);
void PrintLayout(ChartData& chart, PrintArea* area);

// Scrolling and zoom (chart_scroll_zoom.cpp).
void HorizontalScroll(ChartData& chart, int code, int position);
void Zoom(WindowHandle w, ChartData& chart, bool showAll);

// Panes and the period switch (chart_panes.cpp).
WindowHandle CreatePane(WindowHandle w, const char* name, int savedNumber, int position);
void NotifyDataWindow(WindowHandle w, const ChartData& chart, bool titled);
void ReplacePanes(WindowHandle w, ChartData& chart, ChartWindowState& state, const PaneList& given);
void SwitchPeriod(WindowHandle w, ChartData& chart, ChartWindowState& state, int target);

// Records arriving one line at a time (chart_new_data.cpp).
// The most records the chart keeps: its MaxData, within the 16-bit capacity.
std::int32_t RecordLimit(const ChartData& chart);
// Appends one line of the working format: 1 when taken, 0 (nothing changed) for an
// empty line, a date that is no calendar date, a record older than the last one or
// dated more than a year ahead. The oldest record goes once the limit is reached.
MsgResult AppendLine(WindowHandle w, ChartData& chart, ChartWindowState& state, const char* line);
// After a reload of the file (daily, before any compression): puts back the received
// records dated after the file's last record and forgets those the file now holds.
void RestoreReceived(ChartData& chart, ChartWindowState& state);

// Pane selection, commands, readouts (chart_commands.cpp).
ChartMenuState MenuStateOf(const ChartData& chart);
void CollectReadout(const ChartData& chart, int x, char* buffer);
void DateRangeText(const ChartData& chart, char* buffer);
MsgResult ExecuteCommand(WindowHandle w, const char* text);
void MenuHelp(unsigned command, unsigned flags);
void Command(WindowHandle w, ChartData& chart, ChartWindowState& state, int id);

}  // namespace chart_window
