// The chart window's class, its creation from the chart's settings, its destruction
// and the procedure that hands each message to the step that handles it.
#include "chartwin/chart_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "chart/data_reader.h"
#include "chartwin/chart_settings.h"
#include "chartwin/chart_window_parts.h"
#include "chartwin/date_axis.h"
#include "chartwin/sizer.h"
#include "chartwin/slide_bar.h"
#include "graph/paint.h"
#include "graph/pane.h"
#include "graph/status_fields.h"
#include "indicators/catalog.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "sources/reader_table.h"
#include "vocabulary/messages.h"

namespace chart_window {

namespace {

// Both slots are filled by Create and cleared by Destroy or a failed creation. ChartProc counts a
// window as a live chart only while both hold a pointer. The class must reserve a word for each
// index used here, so a third slot would also need a larger windowWords in
// RegisterChartWindowClasses.
constexpr int DataWord = 0;   // the ChartData
constexpr int StateWord = 1;  // the window's own state beside it

// One set of hooks serves every chart window of the process. Each pointer may be null, so it is
// tested before each call.
ChartWindowHooks hooks;

}  // namespace

ChartData* DataOf(WindowHandle w) { return GetWindowPointer<ChartData>(w, DataWord); }
ChartWindowState* StateOf(WindowHandle w) { return GetWindowPointer<ChartWindowState>(w, StateWord); }

void MarkModified() {
    if (hooks.markGroupModified) hooks.markGroupModified();
}

WindowHandle DataWindow() { return hooks.dataWindow ? hooks.dataWindow() : nullptr; }

// Climbs the parent chain until a window has no parent; a window without a parent is its own top
// level.
WindowHandle TopLevelOf(WindowHandle w) {
    WindowHandle top = w;
    for (WindowHandle p = GetParentWnd(w); p; p = GetParentWnd(p)) top = p;
    return top;
}

namespace {

// ---- creation and destruction -----------------------------------------------------------------------------

MsgResult Create(WindowHandle w, const CreateInfo* info) {
    (void)info;
    // The two records are attached to the window before anything is loaded, because ChartProc
    // answers MsgGetChartData only once both slots are set, and child windows may ask while they
    // are being created.
    auto* chart = new ChartData;
    auto* state = new ChartWindowState;
    SetWindowPointer(w, DataWord, chart);
    SetWindowPointer(w, StateWord, state);
    // A failed creation leaves no record behind; -1 cancels the window.
    auto fail = [&]() -> MsgResult {
        // The slots are cleared before the records are deleted, so a message that still reaches
        // the window takes the default path in ChartProc instead of using freed memory.
        SetWindowWord(w, DataWord, 0);
        SetWindowWord(w, StateWord, 0);
        ReleaseSeries(*chart);
        delete chart;
        delete state;
        return -1;
    };

    // One section serves both steps: it gives the period for the load here and the panes, zoom and
    // window placement read below.
    const SettingsSection section = ChooseChartSection(CurrentOpenRequest().symbol);
    // The record limit is never below 2: a setting of 0 or 1 loads with 2, while 500 stays 500.
    const int maxData = GlobalOptions().maxData < 2 ? 2 : GlobalOptions().maxData;
    if (!LoadChart(w, *chart, maxData, ReadDataContext(section))) return fail();
    chart->window = w;
    // History left out by Data Units is said once, when the chart opens.
    if (const std::string note = LeftOutRecordsNote(*chart); !note.empty()) SetStatusField(StatusHelpField, note);

    const ChartConfig config = ReadChartConfig(section);
    int wanted = config.graphCount;
    // The size is taken from the destination, so the array in ChartConfig must be at least as
    // large as the one in ChartData.
    std::memcpy(chart->graphSizing, config.graphSizing, sizeof chart->graphSizing);
    chart->zoomType = config.zoomType;
    if (chart->zoomType == 1) ShowAll(*chart);
    else RecalcVisible(*chart);
    // These three are only noted here. CreateChartWindow applies them once the window exists and
    // its creation has succeeded.
    state->startMinimized = config.minimized;
    state->hasWindow = config.hasWindow;
    state->window = config.window;

    // The children made with CreateWnd start with an empty rectangle; Layout places them when
    // MsgSize or MsgRelayout arrives.
    chart->slideWindow = CreateWnd(SlideWindowClass, "", StyleChild | StyleVisible, Rect{}, w, SlideBarId);
    chart->priceGraph = CreatePane(w, nullptr, 0, 0);
    chart->sizerWindow = CreateWnd(SizerWindowClass, "", StyleChild | StyleVisible, Rect{}, w, SizerId);
    chart->graphCount = 0;
    // k is the number under which the pane was saved, position its place among the panes really
    // made. If the second of three panes cannot be created, the third is made with k = 3 and
    // position = 2 and stored at index 1. The arrays therefore have no holes below graphCount, and
    // each indicator id stays beside its own pane.
    for (int k = 1; k <= wanted; ++k) {
        const char* code = config.codes[k - 1];
        if (code[0] == '\0') break;  // the first missing "Grf" key ends the list
        const int position = chart->graphCount + 1;
        WindowHandle pane = CreatePane(w, code, k, position);
        if (!pane) continue;
        chart->indicatorIds[chart->graphCount] = config.indicatorIds[k - 1];
        chart->indicatorGraphs[chart->graphCount] = pane;
        ++chart->graphCount;
    }
    chart->dateWindow = CreateWnd(DateWindowClass, "", StyleChild | StyleVisible | StyleBorder, Rect{}, w, DateAxisId);
    chart->scrollBar = CreateWnd("scrollbar", "", StyleChild | StyleVisible | StyleHorizontal, Rect{}, w, ChartScrollBarId);
    chart->zoomButton = CreateWnd("button", "Zoom", StyleChild | StyleVisible, Rect{}, w, ChartCmdZoomButton);
    chart->indButton = CreateWnd("button", "Ind", StyleChild | StyleVisible, Rect{}, w, ChartCmdIndButton);
    chart->activeGraph = chart->priceGraph;
    if (!chart->priceGraph) {
        // The price graph is the chart: without it there is nothing to show.
        return fail();
    }
    return 0;
}

// Takes the chart down in dependency order: following the data file ends while the state exists,
// the children go while the slots still lead to the data, then the slots are cleared and the
// records freed. The frame is told last, when ChartDataOf no longer finds a chart here and the
// menu state comes out as all defaults.
void Destroy(WindowHandle w, ChartData* chart, ChartWindowState* state) {
    if (state) StopFollowing(w, *state);
    // The children go first, while they can still ask for the chart's data.
    for (WindowHandle child : GetChildWindows(w)) DestroyWnd(child);
    SetWindowWord(w, DataWord, 0);
    SetWindowWord(w, StateWord, 0);
    if (chart) {
        ReleaseSeries(*chart);
        delete chart;
    }
    delete state;
    MarkModified();
    if (hooks.updateMenuState) hooks.updateMenuState();
    if (WindowHandle status = hooks.statusBar ? hooks.statusBar() : nullptr) messages::ClearStatus(status);
}

// MsgCreate is handled before the slots are read, since Create is what fills them. Cases that
// return 0 consume the message; those ending in DefaultWndProc add to the normal window behaviour
// and must still pass it on.
MsgResult ChartProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgCreate) return Create(w, CreateInfoOf(lParam));
    ChartData* chart = DataOf(w);
    ChartWindowState* state = StateOf(w);
    // Covers messages that arrive before Create has stored its records or after they were
    // released.
    if (!chart || !state) return DefaultWndProc(w, msg, wParam, lParam);

    switch (msg) {
    case MsgDestroy:
        // After this call chart and state point to freed memory, so nothing but the default
        // processing may follow.
        Destroy(w, chart, state);
        return DefaultWndProc(w, msg, wParam, lParam);
    case MsgSize:
        // A minimised chart keeps the layout it had, rather than being fitted to the size of an
        // icon.
        if (wParam != SizeMinimized) Layout(w, *chart);
        return DefaultWndProc(w, msg, wParam, lParam);
    case MsgRelayout:
        // Sent after an options change: the plots' blank space is the one now set.
        chart->options.blankSpaces = GlobalOptions().blankSpaces;
        Layout(w, *chart);
        ApplyScaleToVisible(*chart);
        // "FollowFiles" may be among the changed options, so following starts or ends here to
        // match.
        SyncFollowing(w, *chart, *state);
        return 0;
    case MsgFileChanged:
        // A notice left over from an earlier watch carries another number and is ignored.
        if (static_cast<int>(wParam) == state->follow.watch) FollowFileChange(w, *chart, *state);
        return 0;
    case MsgMdiActivate:
        // Only the window named as becoming active reacts. While ReplacePanes is exchanging the
        // panes, an activation must not select one of them.
        if (WindowOf(lParam) == w && !state->replacingPanes) {
            SendMsg(w, MsgCommand, ChartCmdSelectPrice);
            NotifyDataWindow(w, *chart, false);
        }
        return DefaultWndProc(w, msg, wParam, lParam);
    case MsgHScroll:
        HorizontalScroll(*chart, ParamLowUnsigned(wParam), ParamHighUnsigned(wParam));
        return 0;
    case MsgCommand:
        Command(w, *chart, *state, ParamLowUnsigned(wParam));
        return 0;
    case MsgMenuSelect:
        MenuHelp(static_cast<unsigned>(ParamLowUnsigned(wParam)), static_cast<unsigned>(lParam));
        return DefaultWndProc(w, msg, wParam, lParam);
    case MsgSysCommand:
        if (wParam == SysClose)
            if (WindowHandle dataWindow = DataWindow()) messages::ClearDataWindow(dataWindow);
        return DefaultWndProc(w, msg, wParam, lParam);

    case MsgRelayRepaintLabels:
        ForEachPane(*chart, [](WindowHandle pane) { messages::RepaintLabels(pane); });
        return 0;
    case MsgGetChartData:
        // The window lends its record and remains the owner; Destroy deletes it, so the pointer
        // must not outlive the window.
        return messages::ReplyGetChartData(chart);
    case MsgRefreshDateAxis:  // the visible records changed under a graph (Select zoom)
        RefreshDateAxis(*chart);
        FollowVisibleRecords(*chart);
        return 0;
    case MsgIndicatorsDialog:
        if (hooks.indicatorsDialog) hooks.indicatorsDialog(w);
        return 0;
    case MsgSelectPane: {
        const auto [pane, evenIfSelected] = messages::UnpackSelectPane(wParam, lParam);
        if (!evenIfSelected && pane == chart->activeGraph) return 0;
        if (pane == chart->priceGraph) {
            SendMsg(w, MsgCommand, ChartCmdSelectPrice);
        } else {
            // Turns the pane's handle into its selection command: index 0 sends 519, index 7 sends
            // 526. A handle that belongs to no pane of this chart sends nothing.
            for (int k = 0; k < chart->graphCount; ++k)
                if (chart->indicatorGraphs[k] == pane) SendMsg(w, MsgCommand, ChartCmdSelectPrice + 1 + k);
        }
        return 0;
    }
    case MsgPrintArea:
        PrintLayout(*chart, messages::UnpackPrintArea(lParam));
        return 0;
    case MsgExecuteCommand:
        return ExecuteCommand(w, messages::UnpackExecuteCommand(lParam));
    case MsgIsBusy:
        return chart->resizing;
    case MsgNewData:
        return AppendLine(w, *chart, *state, messages::UnpackAppendRecordLine(lParam),
                          messages::UnpackUpdatesLastRecord(wParam) ? Arrival::UpdateData : Arrival::NewData);
    case MsgGetFormat:
        // Copies FormatSize bytes whatever the text's length, so the caller's buffer must have
        // room for all of them.
        if (char* format = messages::UnpackGetFormat(lParam)) std::memcpy(format, chart->format, FormatSize);
        return 0;
    case MsgGetPixelsPerRecord: {
        // Both ends of the visible range count: records 10 to 109 are 100 records, and a plot of
        // 820 pixels with 20 blank gives 8.0 pixels each. An empty range answers 0.0 instead of
        // dividing by zero.
        const int n = chart->lastVisible - chart->firstVisible + 1;
        if (double* perRecord = messages::UnpackGetPixelsPerRecord(lParam))
            *perRecord =
                n > 0 ? static_cast<double>(PricePlotWidth(*chart) - chart->options.blankSpaces) / n : 0.0;
        return 0;
    }
    case MsgUpdateScrollBar:
        UpdateScrollBar(*chart);
        return 0;
    case MsgSaveChart:
        SaveChartConfig(w, *chart, chart->symbol, messages::UnpackSaveChart(wParam));
        return 0;
    case MsgDateLabelPositions:
        // The date axis computes the positions, so the call goes on to it unchanged; without an
        // axis the answer is 0.
        return chart->dateWindow ? SendMsg(chart->dateWindow, msg, wParam, lParam) : 0;
    case MsgGetSymbol:
        // A symbol longer than the buffer is cut to SymbolSize - 1 characters and still ends in a
        // null.
        if (char* symbol = messages::UnpackGetSymbol(lParam)) std::snprintf(symbol, SymbolSize, "%s", chart->symbol);
        return 0;
    case MsgGetDateRange:
        DateRangeText(*chart, messages::UnpackGetDateRange(lParam));
        return 0;
    case MsgReplacePanes:
        if (const PaneList* list = messages::UnpackReplacePanes(lParam)) ReplacePanes(w, *chart, *state, *list);
        return 0;
    case MsgCollectReadout: {
        const messages::ReadoutCall call = messages::UnpackCollectReadout(wParam, lParam);
        CollectReadout(*chart, call.at, call.text);
        return 0;
    }
    case MsgSlideMoved: {
        // The panes and the data window get the same x, so the line drawn and the values read out
        // belong to the same place: position 99 gives 100 for both.
        const int x = messages::UnpackSlideMoved(wParam) + 1;
        ForEachPane(*chart, [x](WindowHandle pane) { messages::MoveSlideLine(pane, x); });
        if (WindowHandle dataWindow = DataWindow()) messages::RefreshReadout(dataWindow, x, w);
        return 0;
    }

    default:
        return DefaultWndProc(w, msg, wParam, lParam);
    }
}

}  // namespace

}  // namespace chart_window

using namespace chart_window;

// The frame forwards only what this accepts, so a command added to ChartCommand must be listed
// here as well.
bool IsChartWindowCommand(int command) {
    switch (command) {
    case ChartCmdAttachments: case ChartCmdExport: case ChartCmdSaveAsDefault: case ChartCmdCandlestick:
    case ChartCmdDaily: case ChartCmdWeekly: case ChartCmdMonthly: case ChartCmdZoomButton:
    case ChartCmdIndButton: case ChartCmdParameters: case ChartCmdIndicators: case ChartCmdPrint:
    case ChartCmdSlideLeft: case ChartCmdSlideRight: case ChartCmdPageLeft: case ChartCmdPageRight:
    case ChartCmdLineLeft: case ChartCmdLineRight: case ChartCmdRightEnd: case ChartCmdLeftEnd:
    case ChartCmdNextPane: case ChartCmdPreviousPane: case ChartCmdHighLowBar: case ChartCmdLine:
    case ChartCmdHistogram: case ChartCmdPreviousChart: case ChartCmdNextChart: case ChartCmdZoomOut:
    case ChartCmdZoomIn: case ChartCmdDdePrint: case ChartCmdClose: case ChartCmdUndoDrawing:
    case ChartCmdRedoDrawing:
        return true;
    default:
        // The pane selections form a run rather than a list: the price pane's command, then one
        // for each possible indicator pane, whether or not the chart has it.
        return command >= ChartCmdSelectPrice && command <= ChartCmdSelectPrice + MaxIndicatorPanes;
    }
}

bool RegisterChartWindowClasses() {
    SetGraphKindLookup(FindGraphKind);
    RegisterGraphPaneClasses();
    RegisterDateAxisClass();
    RegisterSizerClass();
    RegisterSlideBarClass();
    if (!IsWindowClassRegistered(ChartWindowClass)) {
        WindowClass cls;
        cls.name = ChartWindowClass;
        cls.proc = ChartProc;
        cls.windowWords = 2;
        RegisterWindowClass(cls);
    }
    // The registration helpers report no result, so success is read back from the class table.
    // This also makes repeated calls harmless.
    for (const char* name : {ChartWindowClass, DateWindowClass, SizerWindowClass, SlideWindowClass, PaneWindowClass})
        if (!IsWindowClassRegistered(name)) return false;
    return true;
}

// Under an MDI client the chart becomes an MDI child, and only the minimised and maximised bits of
// style are used. Under another parent it is a plain child filling the client area, and style is
// ignored.
WindowHandle CreateChartWindow(WindowHandle parent, const std::string& title, unsigned style) {
    if (!parent || !RegisterChartWindowClasses()) return nullptr;
    const bool mdi = GetWndClassName(parent) == "mdiclient";
    WindowHandle w = nullptr;
    if (mdi) {
        const Rect any{DefaultPosition, DefaultPosition, DefaultPosition, DefaultPosition};
        w = MdiCreateChild(parent, ChartWindowClass, title.c_str(), style & (StyleMinimized | StyleMaximized), any,
                           nullptr);
    } else {
        w = CreateWnd(ChartWindowClass, title.c_str(), StyleChild | StyleVisible, GetClientRect(parent), parent, 0);
    }
    if (!w) return nullptr;
    // Create has already run inside the call above, so the state now holds the placement read from
    // the settings.
    ChartWindowState* state = StateOf(w);
    if (ChartData* chart = DataOf(w); chart && state) SyncFollowing(w, *chart, *state);
    if (mdi && state) {
        // The saved rectangle is used only for a chart that opens neither minimised by its
        // settings nor maximised by the caller.
        if (state->hasWindow && !state->startMinimized && !(style & StyleMaximized))
            MoveWnd(w, state->window);
        if (state->startMinimized) MdiMinimize(w);
    }
    return w;
}

ChartData* ChartDataOf(WindowHandle chart) {
    // The class is checked before the slot is read, because another class's window words would be
    // taken for a ChartData pointer.
    if (!chart || !IsWnd(chart) || GetWndClassName(chart) != ChartWindowClass) return nullptr;
    return DataOf(chart);
}

void ShowChartInDataWindow(WindowHandle chart) {
    // Passes true for titled, where activation in ChartProc passes false.
    if (const ChartData* data = ChartDataOf(chart)) NotifyDataWindow(chart, *data, true);
}

ChartMenuState GetChartMenuState(WindowHandle chart) {
    const ChartData* data = ChartDataOf(chart);
    return data ? MenuStateOf(*data) : ChartMenuState{};
}

// Replaces the whole set: a hook left null in h becomes absent even if it was installed before.
void SetChartWindowHooks(const ChartWindowHooks& h) { hooks = h; }
const ChartWindowHooks& GetChartWindowHooks() { return hooks; }
