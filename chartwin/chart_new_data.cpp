// Records that arrive one line at a time ("NewData"): taken in date order up to the
// chart's record limit, and kept by the window so that a reload puts them back.
#include "chartwin/chart_window_parts.h"

#include <algorithm>

#include "chart/data_reader.h"
#include "chart/received_records.h"
#include "platform/window.h"
#include "sources/ascii_reader.h"
#include "sources/reader_table.h"

namespace chart_window {

std::int32_t RecordLimit(const ChartData& chart) { return std::clamp(chart.options.maxData, 2, 0xFFF0); }

namespace {

void Keep(ChartWindowState& state, const ReceivedRecord& record, std::int32_t limit) {
    state.received.push_back(record);
    while (static_cast<std::int32_t>(state.received.size()) > limit) state.received.pop_front();
}

void HoldToLimit(ChartData& chart) {
    const std::int32_t limit = RecordLimit(chart);
    if (chart.count > limit) DropOldestRecords(chart, chart.count - limit);
}

}  // namespace

MsgResult AppendLine(WindowHandle w, ChartData& chart, ChartWindowState& state, const char* line) {
    if (!line) return 0;
    const char* p = line;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (*p == '\0') return 0;
    SeriesRange ranges[RangeCount];
    std::copy(std::begin(chart.ranges), std::end(chart.ranges), ranges);
    const int appended = AsciiAppendLine(chart, line, AsciiSupportFraction());
    if (appended < 0) return 0;  // no calendar date: the line is left out
    if (appended == 0) {
        ReportLoadError(w, 30);
        return 0;
    }
    if (CheckArrival(chart, LocalToday()) != ArrivalRefusal::Accepted) {
        // Out of order or implausibly far ahead: taken back whole.
        --chart.count;
        std::copy(std::begin(ranges), std::end(ranges), chart.ranges);
        return 0;
    }
    Keep(state, RecordAt(chart, chart.count - 1), RecordLimit(chart));
    HoldToLimit(chart);
    RecalcVisible(chart);
    ForEachPane(chart, [](WindowHandle pane) { messages::NotifyRecordsAppended(pane); });
    if (chart.zoomType != 0) Zoom(w, chart, true);
    else HorizontalScroll(chart, ScrollBottom, 0);
    return 1;
}

void RestoreReceived(ChartData& chart, ChartWindowState& state) {
    if (chart.count < 1 || state.received.empty()) return;
    const std::int64_t fileLast = DateOrder(static_cast<PackedDate>(chart.series[SerDate][chart.count - 1]));
    while (!state.received.empty() && DateOrder(static_cast<PackedDate>(state.received.front().values[SerDate])) <= fileLast)
        state.received.pop_front();
    for (const ReceivedRecord& record : state.received)
        if (!AppendReceived(chart, record)) break;
    HoldToLimit(chart);
}

}  // namespace chart_window
