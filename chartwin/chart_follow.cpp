// A chart following its data file as another program writes it: lines appended are
// taken as they arrive; a rewritten, cut or replaced file, and a weekly or monthly chart
// whose daily file grew, are loaded again with the panes, drawings and view kept.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/data_reader.h"
#include "chartwin/chart_window_parts.h"
#include "graph/status_fields.h"
#include "platform/file_watch.h"
#include "platform/files.h"
#include "platform/window.h"

namespace chart_window {

namespace {

constexpr const char* LiveMark = " (live)";
constexpr const char* StoppedMark = " (stopped)";
// The most pieces one change takes before it lets other events in (the rest follows).
constexpr int PiecesPerChange = 16;

bool Followable(const ChartData& chart) {
    return (chart.sourceType == SourceAscii || chart.sourceType == SourceTechTools) &&
           (chart.fileName[0] || chart.symbol[0]);
}

std::string DataPath(const ChartData& chart) {
    const std::string name = chart.fileName[0] ? chart.fileName : chart.symbol;
    const std::string found = FindFile(chart.directory, name);
    return found.empty() ? JoinPath(chart.directory, name) : found;
}

void Say(const ChartData& chart, const char* text) {
    SetStatusField(StatusHelpField, std::string(chart.symbol) + ": " + text);
}

}  // namespace

// Loads the file again in the chart's period and shows it in the view the chart had.
void Reload(WindowHandle w, ChartData& chart, ChartWindowState& state) {
    ChartData loaded;
    {
        QuietLoadErrors quiet;
        if (!LoadAgain(w, chart, state, chart.period, loaded)) {
            // Half written, as like as not: the next change tries again.
            state.follow.file.reloadDue = true;
            Say(chart, ("not read again: " + quiet.Message()).c_str());
            return;
        }
    }
    FollowReloaded(loaded, state);
    const int zoomType = chart.zoomType;
    chart = std::move(loaded);
    chart.zoomType = zoomType;
    RecalcVisible(chart);
    ForEachPane(chart, [](WindowHandle pane) { messages::NotifyRecordsAppended(pane); });
    // Every value may be new: each pane takes the natural range of what it shows.
    Zoom(w, chart, zoomType != 0);
    SetWndTitleMark(w, LiveMark);
    SetStatusField(StatusHelpField, std::string(chart.symbol) + ": read again");
}

void FollowReloaded(const ChartData& loaded, ChartWindowState& state) {
    auto& follow = state.follow;
    if (!follow.watch) return;
    follow.path = DataPath(loaded);
    const FileStatus now = StatFile(follow.path);
    // The text reader tells where the bytes it counted end; others are whole records.
    std::int64_t extent = now.size;
    if (loaded.sourceType == SourceAscii && loaded.dataExtent < INT32_MAX) extent = std::min<std::int64_t>(loaded.dataExtent, now.size);
    const std::int64_t from = std::max<std::int64_t>(0, extent - static_cast<std::int64_t>(FollowLineLimit));
    std::string before;
    ReadFileAt(follow.path, from, extent - from, before);
    StartFollowing(follow.file, now, extent, before);
}

void StopFollowing(WindowHandle w, ChartWindowState& state) {
    if (!state.follow.watch) return;
    UnwatchFile(state.follow.watch);
    state.follow.watch = 0;
    SetWndTitleMark(w, "");
}

void SyncFollowing(WindowHandle w, ChartData& chart, ChartWindowState& state) {
    const bool wanted = GlobalOptions().followFiles != 0 && Followable(chart);
    if (!wanted) {
        StopFollowing(w, state);
        return;
    }
    if (state.follow.watch) return;
    const std::string path = DataPath(chart);
    state.follow.watch = WatchFile(w, path);
    if (!state.follow.watch) return;
    FollowReloaded(chart, state);
    SetWndTitleMark(w, LiveMark);
    // What was written since the load (or while following was off) is taken now.
    FollowFileChange(w, chart, state);
}

void FollowFileChange(WindowHandle w, ChartData& chart, ChartWindowState& state) {
    auto& follow = state.follow;
    if (!follow.watch) return;
    bool taken = false, more = false;
    for (int piece = 0; piece < PiecesPerChange; ++piece) {
        const FileStatus now = StatFile(follow.path);
        const FollowPlan plan = NextFollowStep(follow.file, now);
        more = piece + 1 == PiecesPerChange && plan.step == FollowStep::Read;
        if (plan.step == FollowStep::Gone) {
            SetWndTitleMark(w, StoppedMark);
            Say(chart, "the data file is gone; the chart follows it again when it is back");
            break;
        }
        if (plan.step == FollowStep::Reload ||
            (plan.step == FollowStep::Read && (chart.sourceType != SourceAscii || chart.period != chart.sourcePeriod))) {
            // Records of the file may be anywhere (binary records, compressed periods): the file is read again.
            Reload(w, chart, state);
            taken = false;
            break;
        }
        if (plan.step != FollowStep::Read) break;
        std::string bytes;
        std::vector<std::string> lines;
        if (!ReadFileAt(follow.path, plan.from, plan.length, bytes)) break;
        if (!TakeAppended(follow.file, now, bytes, lines)) continue;  // rewritten: the next step reloads
        for (const std::string& line : lines)
            if (TakeLine(w, chart, state, line.c_str(), Arrival::FileLine)) taken = true;
    }
    if (taken) ShowArrivals(w, chart);
    // A long append goes on after the events waiting now, even when the writer is done.
    if (more) PostMsg(w, MsgFileChanged, follow.watch);
}

}  // namespace chart_window
