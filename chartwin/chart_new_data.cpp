// Records that arrive one line at a time ("NewData"): taken in date order up to the
// chart's record limit, and kept by the window so that a reload puts them back.
#include "chartwin/chart_window_parts.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>

#include "chart/data_reader.h"
#include "chart/dates.h"
#include "chart/followed_file.h"
#include "chart/received_records.h"
#include "graph/status_fields.h"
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

// "ACME.CSV: last record 03/08/2024 arrived at 14:05:09".
std::string ArrivalNote(const ChartData& chart) {
    char date[32] = {};
    if (chart.count > 0) FormatDate(date, DisplayDateForm(), static_cast<PackedDate>(chart.series[SerDate][chart.count - 1]));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[SymbolSize + 96];
    std::snprintf(text, sizeof text, "%s: last record %s arrived at %02d:%02d:%02d", chart.symbol, date,
                  local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

}  // namespace

bool TakeLine(WindowHandle w, ChartData& chart, ChartWindowState& state, const char* line, Arrival how) {
    if (!line) return false;
    const char* p = line;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (*p == '\0') return false;
    SeriesRange ranges[RangeCount];
    std::copy(std::begin(chart.ranges), std::end(chart.ranges), ranges);
    const int appended = AsciiAppendLine(chart, line, AsciiSupportFraction());
    if (appended < 0) return false;  // no calendar date: the line is left out
    if (appended == 0) {
        // No room for one more record: said to the one who sent it, not for a file's line.
        if (how != Arrival::FileLine) ReportLoadError(w, 30);
        return false;
    }
    const ArrivalRefusal refusal = CheckArrival(chart, LocalToday());
    const Placement placement = how == Arrival::NewData ? Placement::Append : PlaceArrival(chart);
    if (refusal == ArrivalRefusal::TooFarAhead || placement == Placement::Refuse ||
        (how == Arrival::NewData && refusal != ArrivalRefusal::Accepted)) {
        // Out of order or implausibly far ahead: taken back whole.
        --chart.count;
        std::copy(std::begin(ranges), std::end(ranges), chart.ranges);
        return false;
    }
    const ReceivedRecord record = RecordAt(chart, chart.count - 1);
    if (placement == Placement::Replace) {
        ReplaceLastRecord(chart);
        // A received record updated again is kept once, as it is now.
        if (how != Arrival::FileLine && !state.received.empty() &&
            state.received.back().values[SerDate] == record.values[SerDate] &&
            state.received.back().values[SerTime] == record.values[SerTime])
            state.received.pop_back();
    }
    if (how != Arrival::FileLine) Keep(state, record, RecordLimit(chart));
    HoldToLimit(chart);
    return true;
}

void ShowArrivals(WindowHandle w, ChartData& chart) {
    RecalcVisible(chart);
    ForEachPane(chart, [](WindowHandle pane) { messages::NotifyRecordsAppended(pane); });
    if (chart.zoomType != 0) Zoom(w, chart, true);
    else HorizontalScroll(chart, ScrollBottom, 0);
    SetStatusField(StatusHelpField, ArrivalNote(chart));
}

namespace {

// "UpdateData" on a weekly or monthly chart: the line is a day of the current (or a
// later) period, so it joins the received daily records and the chart is compressed
// again from them, its bar growing as a followed file's does, instead of one day's
// record taking the place of the whole period's bar.
MsgResult UpdateCompressed(WindowHandle w, ChartData& chart, ChartWindowState& state, const char* line) {
    ChartData scratch = chart;  // parses and checks the line without touching the chart
    if (!TakeLine(w, scratch, state, line, Arrival::NewData)) return 0;
    const ReceivedRecord record = state.received.back();
    state.received.pop_back();
    while (!state.received.empty() && state.received.back().values[SerDate] == record.values[SerDate] &&
           state.received.back().values[SerTime] == record.values[SerTime])
        state.received.pop_back();  // the day updated again is kept once, as it is now
    Keep(state, record, RecordLimit(chart));
    Reload(w, chart, state);
    SetStatusField(StatusHelpField, ArrivalNote(chart));
    return 1;
}

}  // namespace

MsgResult AppendLine(WindowHandle w, ChartData& chart, ChartWindowState& state, const char* line, Arrival how) {
    if (how == Arrival::UpdateData && chart.period != chart.sourcePeriod) return UpdateCompressed(w, chart, state, line);
    if (!TakeLine(w, chart, state, line, how)) return 0;
    ShowArrivals(w, chart);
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
