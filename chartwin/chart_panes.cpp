// The chart window's panes: creating them, replacing the indicator panes and the period
// switch that reloads the chart.
#include "chartwin/chart_window_parts.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart/data_reader.h"
#include "chartwin/kept_graphs.h"
#include "graph/pane.h"
#include "graph/plot_window.h"
#include "indicators/catalog.h"
#include "indicators/price/price_graph.h"
#include "platform/mdi.h"
#include "platform/window.h"
#include "sources/reader_table.h"

namespace chart_window {

namespace {

// The indicator code of a pane, as its graph answers it.
std::string PaneIndicatorCode(WindowHandle pane) {
    char code[64] = {};
    if (WindowHandle plot = pane ? messages::GetPlotWindow(pane) : nullptr) messages::GetIndicatorCode(plot, code);
    return code;
}

// The panes whose graphs the entries of `list` keep, entry by entry (nullptr: new).
std::vector<WindowHandle> KeptPanes(WindowHandle w, const ChartData& chart, const PaneList& list) {
    std::vector<std::string> codes;
    for (int k = 0; k < chart.graphCount && k < MaxIndicatorPanes; ++k)
        codes.push_back(PaneIndicatorCode(chart.indicatorGraphs[k]));
    std::vector<WindowHandle> panes;
    for (int k : PanesKept(list, list.keptIn == w, codes)) panes.push_back(k >= 0 ? chart.indicatorGraphs[k] : nullptr);
    return panes;
}

// Replaces the indicator panes by those of `list` while `kept` stands in for the group.
void CreatePanes(WindowHandle w, ChartData& chart, ChartWindowState& state, const PaneList& list,
                 const KeptGraphs& kept, bool periodSwitch) {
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

    // After a period switch every pane comes back, computed or not: the layout is the user's.
    SetRefusedGraphsKept(periodSwitch);
    const int count = list.count < 0 ? 0 : list.count > MaxIndicatorPanes ? MaxIndicatorPanes : list.count;
    std::vector<WindowHandle> added;
    for (int i = 0; i < count; ++i) {
        char name[PaneNameSize + 1] = {};
        std::memcpy(name, list.names[i], PaneNameSize);
        const int position = chart.graphCount + 1;
        // A graph added new asks for the security it needs; a kept one has its own.
        SetStoredSecurityIgnored(!kept.Holds(i + 1));
        WindowHandle pane = CreatePane(w, name, i + 1, position);
        SetStoredSecurityIgnored(false);
        if (!pane) continue;
        kept.RestoreShownRange(i + 1, pane);
        if (!kept.Holds(i + 1)) added.push_back(pane);
        chart.indicatorIds[chart.graphCount] = list.indexes[i];
        chart.indicatorGraphs[chart.graphCount] = pane;
        ++chart.graphCount;
        // A pane not laid out yet has no plot to draw on; it draws the line with its
        // first paint.
        const Rect size = GetClientRect(pane);
        if (size.right > 0 && size.bottom > 0) messages::DrawSlideLine(pane, nullptr);
    }
    SetRefusedGraphsKept(false);

    messages::Relayout(w);
    // Graphs added new take the range of the records in view; kept ones keep theirs.
    for (WindowHandle pane : added) FollowViewInPane(pane);
    InvalidateWnd(w);
    UpdateWnd(w);
    state.replacingPanes = false;
    messages::SelectPane(w, chart.priceGraph, true);
    NotifyDataWindow(w, chart, true);
}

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
    // The window shows the active chart: another chart's new panes do not rename it.
    const WindowHandle active = MdiGetActive(GetParentWnd(w));
    if (active && active != w) return;
    if (titled) SetWndText(dataWindow, std::string(chart.description) + " Data");
    else SetWndText(dataWindow, chart.description);
    const int slide = chart.slideWindow ? messages::GetSlidePosition(chart.slideWindow) : 0;
    messages::RefreshReadout(dataWindow, slide + 1, w);
}

void ReplacePanes(WindowHandle w, ChartData& chart, ChartWindowState& state, const PaneList& given) {
    const PaneList list = given;  // a copy: the sender's list may change while panes are created
    const KeptGraphs kept(chart, KeptPanes(w, chart, list), false);
    CreatePanes(w, chart, state, list, kept, false);
}

// ---- period switch ---------------------------------------------------------------------------

bool LoadAgain(WindowHandle w, const ChartData& chart, ChartWindowState& state, int target, ChartData& loaded) {
    OpenRequest& request = CurrentOpenRequest();
    request = OpenRequest{};
    request.sourceType = static_cast<std::int16_t>(chart.sourceType);
    std::snprintf(request.directory, sizeof request.directory, "%s", chart.directory);
    // The file the chart was loaded from, whole: the symbol is cut for display.
    std::snprintf(request.fileName, sizeof request.fileName, "%s", chart.fileName[0] ? chart.fileName : chart.symbol);
    std::snprintf(request.symbol, sizeof request.symbol, "%s", chart.symbol);

    loaded = chart;
    const int maxData = GlobalOptions().maxData < 2 ? 2 : GlobalOptions().maxData;
    // Records received since the chart opened join the daily data before it is
    // compressed, so that weekly and monthly bars hold them too.
    const bool putBack = !state.received.empty();
    if (!LoadChart(w, loaded, maxData, putBack ? PeriodDaily : target)) return false;
    if (putBack) {
        RestoreReceived(loaded, state);
        CompressPeriods(w, loaded, target);
        if (loaded.count == 0) {
            ReportLoadError(w, 26);  // every period held a single record
            return false;
        }
    }
    return true;
}

void SwitchPeriod(WindowHandle w, ChartData& chart, ChartWindowState& state, int target) {
    // Only daily data can be shown in other periods (the Graph menu greys the items
    // otherwise; a command from elsewhere is ignored the same way).
    if (chart.period == target || chart.sourcePeriod != PeriodDaily) return;
    // Load into a copy: a failed load leaves the chart's data, and the panes drawing
    // it, as they were.
    ChartData loaded;
    if (!LoadAgain(w, chart, state, target, loaded)) return;
    FollowReloaded(loaded, state);
    // Every graph keeps what the user set on it: the same list, each entry its own pane.
    PaneList list;
    std::vector<WindowHandle> panes;
    for (int k = 0; k < chart.graphCount && k < MaxIndicatorPanes; ++k) {
        WindowHandle pane = chart.indicatorGraphs[k];
        const IndicatorDef* def = IndicatorAt(chart.indicatorIds[k]);
        std::string name = PaneIndicatorCode(pane);  // the graph it really is
        if (name.empty()) name = def && def->code ? def->code : "";
        if (!AddPane(list, (name + "WndClass").c_str(), chart.indicatorIds[k])) continue;
        panes.push_back(pane);
    }
    const KeptGraphs kept(chart, panes, true);
    chart = std::move(loaded);
    if (target == PeriodDaily) ShowAll(chart);

    const bool priceWasActive = chart.activeGraph == chart.priceGraph;
    if (chart.priceGraph) DestroyWnd(chart.priceGraph);
    chart.priceGraph = CreatePane(w, nullptr, 0, 0);
    kept.RestoreShownRange(0, chart.priceGraph);
    if (priceWasActive || !chart.activeGraph) chart.activeGraph = chart.priceGraph;
    if (chart.priceGraph && target != PeriodDaily && messages::GetDrawStyle(chart.priceGraph) == StyleLine)
        messages::SetDrawStyle(chart.priceGraph, StyleBar);

    if (chart.graphCount > 0) {
        // Until they are replaced the old panes draw nothing of the new data.
        for (WindowHandle pane : panes)
            if (pane) ShowWnd(pane, ShowHide);
        CreatePanes(w, chart, state, list, kept, true);
    } else {
        messages::Relayout(w);
        InvalidateWnd(w);
    }
}

}  // namespace chart_window
