// The chart window's panes: creating them, replacing the indicator panes and the period
// switch that reloads the chart.
#include "chartwin/chart_window_parts.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "chart/data_reader.h"
#include "chartwin/chart_settings.h"
#include "graph/graph_settings.h"
#include "graph/pane.h"
#include "graph/plot_window.h"
#include "indicators/catalog.h"
#include "indicators/price/price_graph.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "sources/ascii_reader.h"
#include "sources/reader_table.h"

namespace chart_window {

namespace {

// The graphs of a chart as the user left them (drawings, overlays, parameters,
// colours), held while the period switch recreates its panes: the chart is saved
// into a scratch group file that stands in for the current group until the new
// panes have read their keys, and is removed afterwards.
class KeptGraphs {
public:
    KeptGraphs(WindowHandle w, const ChartData& chart) : group_(CurrentGroupFile()) {
        static int serial = 0;
        std::error_code error;
        const std::filesystem::path dir = std::filesystem::temp_directory_path(error);
        if (error) return;
        scratch_ = (dir / ("vexlar-period-" + std::to_string(getpid()) + "-" + std::to_string(++serial) + ".S")).string();
        SetCurrentGroupFile(scratch_);
        SaveChartConfig(w, chart, chart.symbol, 1);
    }
    ~KeptGraphs() {
        if (scratch_.empty()) return;
        SetCurrentGroupFile(group_);
        RemoveFile(scratch_);
        ProfileFlushCache();
    }
    KeptGraphs(const KeptGraphs&) = delete;
    KeptGraphs& operator=(const KeptGraphs&) = delete;

private:
    std::string group_, scratch_;
};

}  // namespace

WindowHandle CreatePane(WindowHandle w, const char* name, int savedNumber, int position) {
    SetNextGraphNumbers(savedNumber, position);
    WindowHandle pane = CreateWnd(PaneWindowClass, "", StyleChild | StyleVisible, Rect{}, w, FirstPaneId + position,
                                  const_cast<char*>(name));
    SetNextGraphNumbers(0, 0);
    return pane;
}

void NotifyDataWindow(WindowHandle w, const ChartData& chart, bool titled) {
    WindowHandle dataWindow = DataWindow();
    if (!dataWindow) return;
    if (titled) SetWndText(dataWindow, std::string(chart.description) + " Data");
    else SetWndText(dataWindow, chart.description);
    const int slide = chart.slideWindow ? messages::GetSlidePosition(chart.slideWindow) : 0;
    messages::RefreshReadout(dataWindow, slide + 1, w);
}

void ReplacePanes(WindowHandle w, ChartData& chart, ChartWindowState& state, const PaneList& given) {
    const PaneList list = given;  // the list may be this window's own pending list
    const bool fromPeriodSwitch = &given == &state.periodPanes;
    state.replacingPanes = true;
    for (int k = 0; k < MaxIndicatorPanes; ++k) {
        if (chart.indicatorGraphs[k]) {
            if (chart.activeGraph == chart.indicatorGraphs[k]) chart.activeGraph = chart.priceGraph;
            DestroyWnd(chart.indicatorGraphs[k]);
        }
        chart.indicatorGraphs[k] = nullptr;
        chart.indicatorIds[k] = -1;
    }
    chart.graphCount = 0;

    // Panes chosen in the Indicators dialog ask for their security again; a period
    // switch keeps the stored one.
    if (!fromPeriodSwitch) SetStoredSecurityIgnored(true);
    // After a period switch every pane comes back, computed or not: the layout is the user's.
    SetRefusedGraphsKept(fromPeriodSwitch);
    const int count = list.count < 0 ? 0 : list.count > MaxIndicatorPanes ? MaxIndicatorPanes : list.count;
    for (int i = 0; i < count; ++i) {
        char name[PaneNameSize + 1] = {};
        std::memcpy(name, list.names[i], PaneNameSize);
        const int position = chart.graphCount + 1;
        WindowHandle pane = CreatePane(w, name, i + 1, position);
        if (!pane) continue;
        chart.indicatorIds[chart.graphCount] = list.indexes[i];
        chart.indicatorGraphs[chart.graphCount] = pane;
        ++chart.graphCount;
        // A pane not laid out yet has no plot to draw on; it draws the line with its
        // first paint.
        const Rect size = GetClientRect(pane);
        if (size.right > 0 && size.bottom > 0) messages::DrawSlideLine(pane, nullptr);
    }
    if (!fromPeriodSwitch) SetStoredSecurityIgnored(false);
    SetRefusedGraphsKept(false);

    messages::Relayout(w);
    InvalidateWnd(w);
    UpdateWnd(w);
    state.replacingPanes = false;
    messages::SelectPane(w, chart.priceGraph, true);
    NotifyDataWindow(w, chart, true);
}

// ---- period switch ---------------------------------------------------------------------------

void SwitchPeriod(WindowHandle w, ChartData& chart, ChartWindowState& state, int target) {
    // Only daily data can be shown in other periods (the Graph menu greys the items
    // otherwise; a command from elsewhere is ignored the same way).
    if (chart.period == target || chart.sourcePeriod != PeriodDaily) return;
    OpenRequest& request = CurrentOpenRequest();
    request = OpenRequest{};
    request.sourceType = static_cast<std::int16_t>(chart.sourceType);
    std::snprintf(request.directory, sizeof request.directory, "%s", chart.directory);
    // The file the chart was loaded from, whole: the symbol is cut for display.
    std::snprintf(request.fileName, sizeof request.fileName, "%s", chart.fileName[0] ? chart.fileName : chart.symbol);
    std::snprintf(request.symbol, sizeof request.symbol, "%s", chart.symbol);

    // Load into a copy: a failed load leaves the chart's data, and the panes drawing
    // it, as they were.
    ChartData loaded = chart;
    const int maxData = GlobalOptions().maxData < 2 ? 2 : GlobalOptions().maxData;
    // Records received since the chart opened join the daily data before it is
    // compressed, so that weekly and monthly bars hold them too.
    const bool putBack = !state.received.empty();
    if (!LoadChart(w, loaded, maxData, putBack ? PeriodDaily : target)) return;
    if (putBack) {
        RestoreReceived(loaded, state);
        CompressPeriods(w, loaded, target);
        if (loaded.count == 0) {
            ReportLoadError(w, 26);  // every period held a single record
            return;
        }
    }
    const KeptGraphs kept(w, chart);
    chart = std::move(loaded);
    if (target == PeriodDaily) ShowAll(chart);

    const bool priceWasActive = chart.activeGraph == chart.priceGraph;
    if (chart.priceGraph) DestroyWnd(chart.priceGraph);
    chart.priceGraph = CreatePane(w, nullptr, 0, 0);
    if (priceWasActive || !chart.activeGraph) chart.activeGraph = chart.priceGraph;
    if (chart.priceGraph && target != PeriodDaily && messages::GetDrawStyle(chart.priceGraph) == StyleLine)
        messages::SetDrawStyle(chart.priceGraph, StyleBar);

    if (chart.graphCount > 0) {
        PaneList& list = state.periodPanes;
        list = PaneList{};
        for (int k = 0; k < chart.graphCount; ++k) {
            const IndicatorDef* def = IndicatorAt(chart.indicatorIds[k]);
            std::string name = def && def->code ? def->code : "";
            // The pane's own answer names the graph it really is.
            if (WindowHandle pane = chart.indicatorGraphs[k]) {
                if (WindowHandle plot = messages::GetPlotWindow(pane)) {
                    char code[64] = {};
                    messages::GetIndicatorCode(plot, code);
                    if (code[0]) name = code;
                }
                // Until the replacement runs the old panes draw nothing of the new data.
                ShowWnd(pane, ShowHide);
            }
            AddPane(list, (name + "WndClass").c_str(), chart.indicatorIds[k]);
        }
        // At once, while the kept graphs stand in for the group.
        ReplacePanes(w, chart, state, list);
    } else {
        messages::Relayout(w);

        InvalidateWnd(w);
    }
}

}  // namespace chart_window
