// What the chart window does on command: pane selection, the Graph and View commands,
// the command interpreter, menu help and the readouts.
#include "chartwin/chart_window_parts.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "chart/dates.h"
#include "chart/text.h"
#include "chartwin/chart_settings.h"
#include "graph/drawing_history.h"
#include "graph/graph_request.h"
#include "graph/paint.h"
#include "platform/mdi.h"
#include "platform/window.h"
#include "vocabulary/strings.h"

// The text is searched in upper case, so a word may be written in any case. Table order, not
// position in the text, decides: "close after export" gives Export, since EXPORT is tried before
// CLOSE. Text with none of the words, empty text too, gives Other.
ChartTopicCommand FindChartTopicCommand(const std::string& command) {
    struct Word {
        const char* word;
        ChartTopicCommand command;
    };
    // Looked for in this order: the first one found anywhere decides.
    static constexpr Word Words[] = {
        {"EXPORT", ChartTopicCommand::Export},     {"CLOSE", ChartTopicCommand::Close},
        {"PRINT", ChartTopicCommand::Print},       {"UPDATE", ChartTopicCommand::Update},
        {"SHOW", ChartTopicCommand::Show},         {"MINIMIZE", ChartTopicCommand::Minimize},
        {"MAXIMIZE", ChartTopicCommand::Maximize},
    };
    const std::string upper = UpperCase(command);
    for (const Word& w : Words)
        if (upper.find(w.word) != std::string::npos) return w.command;
    return ChartTopicCommand::Other;
}

namespace chart_window {

namespace {

// Numbers the panes as SelectPane takes them: 0 is the price graph, 1 to graphCount the indicator
// panes. -1 means that activeGraph is null or matches none of them; the null checks keep a missing
// pane from matching a null activeGraph.
int ActiveIndex(const ChartData& chart) {
    if (chart.activeGraph && chart.activeGraph == chart.priceGraph) return 0;
    for (int k = 0; k < chart.graphCount; ++k)
        if (chart.indicatorGraphs[k] && chart.indicatorGraphs[k] == chart.activeGraph) return k + 1;
    return -1;
}

// graphCount itself is a valid index because the price graph takes 0, so indicator pane k sits at
// k - 1 in the array. An index out of range or a pane without a window leaves the selection as it
// was.
void SelectPane(ChartData& chart, int index) {
    if (index < 0 || index > chart.graphCount) return;
    WindowHandle target = index == 0 ? chart.priceGraph : chart.indicatorGraphs[index - 1];
    if (!target) return;
    chart.activeGraph = target;
    ForEachPane(chart, [](WindowHandle pane) { messages::DrawPaneFrame(pane); });
    if (GetChartWindowHooks().setGraphMenuState) GetChartWindowHooks().setGraphMenuState(MenuStateOf(chart));
}

// The selected pane, while it is a window.
WindowHandle ActiveGraph(const ChartData& chart) {
    // A handle kept after its window was destroyed counts as no selection, so callers need test
    // only for null.
    return chart.activeGraph && IsWnd(chart.activeGraph) ? chart.activeGraph : nullptr;
}

void SetActiveStyle(const ChartData& chart, int style) {
    if (WindowHandle graph = ActiveGraph(chart)) messages::SetDrawStyle(graph, style);
}

}  // namespace

ChartMenuState MenuStateOf(const ChartData& chart) {
    ChartMenuState s;
    s.periods = chart.sourcePeriod == PeriodDaily;
    s.period = chart.period;
    s.zoomType = chart.zoomType;
    if (WindowHandle g = ActiveGraph(chart)) {

        s.parameters = messages::HasParameters(g);
        const int styles = messages::GetAllowedStyles(g);
        s.highLowBar = (styles & StyleBar) != 0;
        s.line = (styles & StyleLine) != 0;
        s.histogram = (styles & StyleHistogram) != 0;
        s.candlestick = (styles & StyleCandlestick) != 0;
    }
    return s;
}

// ---- readouts, texts ---------------------------------------------------------------------------

void CollectReadout(const ChartData& chart, int x, char* buffer) {
    if (!buffer) return;
    buffer[0] = '\0';
    std::string text;
    // A line break goes in only after a pane that gave text, so an empty line leaves no gap: panes
    // giving "A", "" and "B" make "A", one break and "B".
    bool previousEmpty = true;
    ForEachPane(chart, [&](WindowHandle pane) {
        char line[ReadoutSize] = {};
        messages::ReadoutLine(pane, x, line);
        if (!previousEmpty) text += '\n';
        text += line;
        previousEmpty = line[0] == '\0';
    });
    // buffer must hold ChartReadoutSize bytes: longer text is cut to one less, which leaves room
    // for the terminator copied below.
    if (text.size() > static_cast<std::size_t>(ChartReadoutSize - 1)) text.resize(ChartReadoutSize - 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void DateRangeText(const ChartData& chart, char* buffer) {
    if (!buffer) return;
    buffer[0] = '\0';
    if (chart.count <= 0 || chart.series[SerDate].empty()) return;
    // Each date fills at most 23 characters of its array, so the caller's buffer needs up to 48
    // bytes: both dates, the comma and the terminator.
    char first[24] = {}, last[24] = {};
    FormatDate(first, '3', static_cast<PackedDate>(chart.series[SerDate][0]));
    FormatDate(last, '3', static_cast<PackedDate>(chart.series[SerDate][chart.count - 1]));
    std::sprintf(buffer, "%s,%s", first, last);
}

// ---- the chart's command interpreter (1058) -------------------------------------------------------

namespace {

// CLOSE and PRINT may ask the user (a prompt, the Print dialog): never inside a service call.
MsgResult RunAfterReply(WindowHandle w, int command) {
    // The answer 1 tells only that the command was handed on, not that it has been carried out.
    // The hook, when set, takes the place of the posted message.
    const ChartWindowHooks& hooks = GetChartWindowHooks();
    if (hooks.runAfterReply) return hooks.runAfterReply(w, command) ? 1 : 0;
    return PostMsg(w, MsgCommand, command) ? 1 : 0;
}

}  // namespace

// The result is 0 for null or empty text, for a CLOSE or PRINT that could not be handed on, and
// for EXPORT without a hook. Text with none of the known words does nothing and still gives 1.
MsgResult ExecuteCommand(WindowHandle w, const char* text) {
    if (!text || *text == '\0') return 0;
    const ChartTopicCommand command = FindChartTopicCommand(text);
    if (command == ChartTopicCommand::Close) return RunAfterReply(w, ChartCmdClose);
    if (command == ChartTopicCommand::Print) return RunAfterReply(w, ChartCmdDdePrint);
    if (command == ChartTopicCommand::Update) {
        InvalidateWnd(w);
        for (WindowHandle child : GetChildWindows(w)) InvalidateWnd(child);
        return 1;
    }
    const bool mdi = GetWndClassName(GetParentWnd(w)) == "mdiclient";
    if (command == ChartTopicCommand::Show) {
        if (mdi && IsWndMinimized(w)) MdiRestore(w);
        // The state is asked again after MdiRestore: an MDI child that is restored by then gets
        // ShowNormal, while a minimized window outside MDI gets ShowRestore.
        ShowWnd(w, IsWndMinimized(w) ? ShowRestore : ShowNormal);
        return 1;
    }
    if (command == ChartTopicCommand::Minimize) {
        if (mdi) MdiMinimize(w);
        else ShowWnd(w, ShowMinimized);
        return 1;
    }
    if (command == ChartTopicCommand::Maximize) {
        if (mdi) MdiMaximize(w);
        else ShowWnd(w, ShowMaximized);
        return 1;
    }
    // The hook gets the text as it was sent, not the upper-case copy used for the search, so names
    // in it keep their case.
    if (command == ChartTopicCommand::Export) return GetChartWindowHooks().ddeCommand ? GetChartWindowHooks().ddeCommand(w, text) : 0;
    return 1;
}

// ---- menu help ---------------------------------------------------------------------------------------

void MenuHelp(unsigned command, unsigned flags) {
    WindowHandle status = GetChartWindowHooks().statusBar ? GetChartWindowHooks().statusBar() : nullptr;
    if (!status || command == 0 || (flags & MenuSelectPopup)) return;
    // System commands are numbered from SysSize up; the chart list of the Window
    // menu from 6000.
    int number = static_cast<int>(command);
    switch (command) {
    case SysSize: case SysMove: case SysMinimize: case SysMaximize:
    case SysNextWindow: case SysClose: case SysRestore:
        break;
    default:
        // Only the system commands listed above keep their own text; others that carry the system
        // flag and number at least SysSize share text 9. Otherwise the numbers from 6000 share one
        // text, so 6003 shows text 6000.
        if ((flags & MenuSelectSystem) && command >= static_cast<unsigned>(SysSize)) number = 9;
        else if (command >= 6000) number = 6000;
    }
    char text[256];
    std::snprintf(text, sizeof text, "%s", StringText(number));
    messages::SetStatusText(status, 144, text);
}

// ---- commands ------------------------------------------------------------------------------------------

void Command(WindowHandle w, ChartData& chart, ChartWindowState& state, int id) {
    switch (id) {
    case ChartCmdAttachments:
        if (WindowHandle graph = ActiveGraph(chart)) messages::OpenAttachmentsDialog(graph);
        return;
    case ChartCmdExport:
        if (GetChartWindowHooks().exportChart) GetChartWindowHooks().exportChart(w);
        return;
    case ChartCmdSaveAsDefault:
        if (GetChartWindowHooks().saveAsDefault) GetChartWindowHooks().saveAsDefault(w);
        else if (ChartData* data = ChartDataOf(w)) SaveChartAsDefault(w, *data);
        return;
    case ChartCmdCandlestick: SetActiveStyle(chart, StyleCandlestick); return;
    case ChartCmdHighLowBar: SetActiveStyle(chart, StyleBar); return;
    case ChartCmdLine: SetActiveStyle(chart, StyleLine); return;
    case ChartCmdHistogram: SetActiveStyle(chart, StyleHistogram); return;
    case ChartCmdDaily: SwitchPeriod(w, chart, state, PeriodDaily); return;
    case ChartCmdWeekly: SwitchPeriod(w, chart, state, PeriodWeekly); return;
    case ChartCmdMonthly: SwitchPeriod(w, chart, state, PeriodMonthly); return;
    // Zoom's last argument is true for zooming out, as the next two commands show, so the button
    // switches: out at zoom type 0, in at any other.
    case ChartCmdZoomButton: Zoom(w, chart, chart.zoomType == 0); return;
    case ChartCmdZoomOut: Zoom(w, chart, true); return;
    case ChartCmdZoomIn: Zoom(w, chart, false); return;
    case ChartCmdUndoDrawing: UndoDrawing(chart); return;
    case ChartCmdRedoDrawing: RedoDrawing(chart); return;
    case ChartCmdIndButton: PostMsg(TopLevelOf(w), MsgCommand, ChartCmdIndicators); return;
    case ChartCmdParameters:
        if (WindowHandle graph = ActiveGraph(chart)) messages::OpenGraphParameters(graph);
        return;

    case ChartCmdIndicators: messages::OpenIndicatorsDialog(w); return;
    case ChartCmdPrint:
    case ChartCmdDdePrint:
        if (GetChartWindowHooks().printChart) GetChartWindowHooks().printChart(w, GetWndText(w));
        return;
    case ChartCmdSlideLeft: if (chart.slideWindow) messages::SlideLeft(chart.slideWindow); return;
    case ChartCmdSlideRight: if (chart.slideWindow) messages::SlideRight(chart.slideWindow); return;
    case ChartCmdPageLeft: HorizontalScroll(chart, ScrollPageUp, 0); return;
    case ChartCmdPageRight: HorizontalScroll(chart, ScrollPageDown, 0); return;
    case ChartCmdLineLeft: HorizontalScroll(chart, ScrollLineUp, 0); return;
    case ChartCmdLineRight: HorizontalScroll(chart, ScrollLineDown, 0); return;
    case ChartCmdRightEnd: HorizontalScroll(chart, ScrollBottom, 0); return;
    case ChartCmdLeftEnd: HorizontalScroll(chart, ScrollTop, 0); return;
    // With nothing selected ActiveIndex gives -1, so the next pane is the price graph. Past the
    // last indicator pane the numbers start again: with graphCount 2 the order is 0, 1, 2, 0.
    case ChartCmdNextPane: {
        int next = ActiveIndex(chart) + 1;
        if (next > chart.graphCount) next = 0;
        SelectPane(chart, next);
        return;
    }
    // A number below 0 wraps to the last pane, both from the price graph (-1) and from no
    // selection (-2).
    case ChartCmdPreviousPane: {
        int previous = ActiveIndex(chart) - 1;
        if (previous < 0 || previous > chart.graphCount) previous = chart.graphCount;
        SelectPane(chart, previous);
        return;
    }
    case ChartCmdPreviousChart:
    case ChartCmdNextChart:
        if (WindowHandle client = GetParentWnd(w); client && GetWndClassName(client) == "mdiclient")
            MdiNext(client, id == ChartCmdPreviousChart);
        return;
    case ChartCmdClose:
        // The data window is cleared while the chart's window still exists. After the window is
        // destroyed nothing here uses chart or state again, as they may be gone with it.
        if (WindowHandle dataWindow = DataWindow()) messages::ClearDataWindow(dataWindow);

        if (WindowHandle client = GetParentWnd(w); client && GetWndClassName(client) == "mdiclient")
            MdiDestroyChild(w);
        else
            DestroyWnd(w);
        return;
    default:
        // The commands from ChartCmdSelectPrice up follow SelectPane's numbers: plus 0 is the
        // price graph, plus 2 the second indicator pane. The range allows for MaxIndicatorPanes;
        // SelectPane refuses those the chart does not have.
        if (id >= ChartCmdSelectPrice && id <= ChartCmdSelectPrice + MaxIndicatorPanes)
            SelectPane(chart, id - ChartCmdSelectPrice);
        return;
    }
}

}  // namespace chart_window
