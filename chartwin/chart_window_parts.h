// Internal to the chart window's files: the window's state beside ChartData and the
// steps its procedure takes (layout, scrolling and zoom, panes and the period switch,
// commands).
#pragma once
#include <deque>
#include <string>

#include "chart/chart_data.h"
#include "chart/followed_file.h"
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
    // The data file the chart follows (chart_follow.cpp): watch 0 while it follows none.
    struct {
        int watch = 0;
        std::string path;
        FollowedFile file;
    } follow;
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
// With "ScaleToVisible" on, every graph's shown range follows the visible records
// (graph/visible_range.h); the graphs whose range changed repaint with their labels.
void FollowVisibleRecords(const ChartData& chart);
void FollowViewInPane(WindowHandle pane);  // the same for one pane
// After an options change: "ScaleToVisible" turned on fits the graphs to the records in
// view; turned off gives them their natural range again (a Select zoom range stays).
void ApplyScaleToVisible(ChartData& chart);
// Shows the last `n` records (all when there are fewer), as a zoom to them does.
void ShowLastRecords(WindowHandle w, ChartData& chart, int n);

// Panes and the period switch (chart_panes.cpp).
WindowHandle CreatePane(WindowHandle w, const char* name, int savedNumber, int position);
void NotifyDataWindow(WindowHandle w, const ChartData& chart, bool titled);
void ReplacePanes(WindowHandle w, ChartData& chart, ChartWindowState& state, const PaneList& given);
void SwitchPeriod(WindowHandle w, ChartData& chart, ChartWindowState& state, int target);

// Loads the chart's file again for `period` into `loaded` (a copy of the chart), with
// the records received since it opened put back; false when the load failed (its
// message was shown, or kept under QuietLoadErrors).
bool LoadAgain(WindowHandle w, const ChartData& chart, ChartWindowState& state, int period, ChartData& loaded);

// Records arriving one line at a time (chart_new_data.cpp).
// The most records the chart keeps: its MaxData, within the 16-bit capacity.
std::int32_t RecordLimit(const ChartData& chart);
// How a line arrives: "NewData" appends whatever its date (not before the last record);
// "UpdateData" and a line of the followed file replace a last record of the same date
// (and time). Received records are kept for reloads; the file's own lines are not.
enum class Arrival { NewData, UpdateData, FileLine };
// Takes one line of the working format into the data: true when taken; false (nothing
// changed) for an empty line, a date that is no calendar date, a record older than the
// last one or dated more than a year ahead. The oldest record goes once the limit is
// reached. The panes are not told: ShowArrivals does that.
bool TakeLine(WindowHandle w, ChartData& chart, ChartWindowState& state, const char* line, Arrival how);
// After records were taken: the visible range, every pane recomputed, the view at the
// newest record, and the status bar saying when it arrived.
void ShowArrivals(WindowHandle w, ChartData& chart);
// 1060: one line taken and shown; 1 when taken.
MsgResult AppendLine(WindowHandle w, ChartData& chart, ChartWindowState& state, const char* line, Arrival how);
// After a reload of the file (daily, before any compression): puts back the received
// records dated after the file's last record and forgets those the file now holds.
void RestoreReceived(ChartData& chart, ChartWindowState& state);

// Following the data file (chart_follow.cpp). Starts or ends following as "FollowFiles"
// says, for the charts whose source is a file (ASCII and Technical Tools).
void SyncFollowing(WindowHandle w, ChartData& chart, ChartWindowState& state);
void StopFollowing(WindowHandle w, ChartWindowState& state);
// MsgFileChanged: takes what was appended, or reloads a rewritten file.
void FollowFileChange(WindowHandle w, ChartData& chart, ChartWindowState& state);
// Loads the file again in the chart's period (with the received records) and shows it in
// the view the chart had.
void Reload(WindowHandle w, ChartData& chart, ChartWindowState& state);
// After any reload into `loaded`: what follows is read from where that load ended.
void FollowReloaded(const ChartData& loaded, ChartWindowState& state);

// Pane selection, commands, readouts (chart_commands.cpp).
ChartMenuState MenuStateOf(const ChartData& chart);
void CollectReadout(const ChartData& chart, int x, char* buffer);
void DateRangeText(const ChartData& chart, char* buffer);
MsgResult ExecuteCommand(WindowHandle w, const char* text);
void MenuHelp(unsigned command, unsigned flags);
void Command(WindowHandle w, ChartData& chart, ChartWindowState& state, int id);

}  // namespace chart_window
