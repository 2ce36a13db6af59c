#include "chartwin/chart_window.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "vocabulary/messages.h"
#include "vocabulary/strings.h"
#include "chart/data_reader.h"
#include "chart/dates.h"
#include "chartwin/chart_settings.h"
#include "chartwin/date_axis.h"
#include "chartwin/sizer.h"
#include "chartwin/slide_bar.h"
#include "graph/graph_spec.h"
#include "graph/paint.h"
#include "graph/pane.h"
#include "graph/plot_window.h"
#include "indicators/catalog.h"
#include "indicators/request.h"
#include "indicators/price/price_graph.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "sources/ascii_reader.h"

namespace {

constexpr int DataWord = 0;   // the ChartData
constexpr int StateWord = 1;  // the window's own state beside it

ChartWindowHooks hooks;

// State of the window that is not part of ChartData.
struct ChartWindowState {
    bool replacingPanes = false;   // activation handling is suppressed
    bool startMinimized = false;   // "Window" asked for a minimised chart
    bool hasWindow = false;        // "Window" came from the chart's own section
    Rect window{};
    PaneList periodPanes;          // the list the period switch posts to itself
};

ChartData* DataOf(WindowHandle w) { return reinterpret_cast<ChartData*>(GetWindowWord(w, DataWord)); }
ChartWindowState* StateOf(WindowHandle w) { return reinterpret_cast<ChartWindowState*>(GetWindowWord(w, StateWord)); }

void NotAvailable(WindowHandle w, const char* what) {
    std::string text = std::string(what) + " is not available in this build.";
    ShowMessageBox(GetParentWnd(w), text.c_str(), "Vexlar Charts", MbOk | MbIconInformation);
}

void MarkModified() {
    if (hooks.markGroupModified) hooks.markGroupModified();
}

WindowHandle DataWindow() { return hooks.dataWindow ? hooks.dataWindow() : nullptr; }

WindowHandle TopLevelOf(WindowHandle w) {
    WindowHandle top = w;
    for (WindowHandle p = GetParentWnd(w); p; p = GetParentWnd(p)) top = p;
    return top;
}

// The panes in order: the price pane first, then the indicator panes.
template <typename F>
void ForEachPane(const ChartData& chart, F&& f) {
    if (chart.priceGraph) f(chart.priceGraph);
    for (int k = 0; k < chart.graphCount && k < MaxIndicatorPanes; ++k)
        if (chart.indicatorGraphs[k]) f(chart.indicatorGraphs[k]);
}

int DateAxisHeight() { return 2 * LabelLineHeight(); }
int VerticalScrollWidth() { return GlobalOptions().vScrollBar == 1 ? ScrollBarExtent() : 0; }

int PricePlotWidth(const ChartData& chart) {
    return chart.priceGraph ? static_cast<int>(SendMsg(chart.priceGraph, MsgGetPlotWidth)) : 0;
}

// ---- visible range, scroll bar --------------------------------------------------------

void RecalcVisible(ChartData& chart) {
    if (chart.zoomType == 1) {
        chart.visibleCount = chart.count;
        return;
    }
    if (chart.zoomType == 0) {
        chart.visibleCount = (PricePlotWidth(chart) - chart.options.blankSpaces) / FixedPixelsPerRecord;
    }
    // A plot too narrow for one record still shows one: an empty range has no scale.
    if (chart.visibleCount < 1) chart.visibleCount = 1;
    chart.lastVisible = chart.firstVisible + chart.visibleCount - 1;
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

    RecalcVisible(chart);

    const int axisWidth = client.right - labelWidth - vScroll - 2;
    if (chart.dateWindow)
        MoveWnd(chart.dateWindow, Rect{plot.left, plot.bottom, plot.left + axisWidth, plot.bottom + dateHeight});
    if (chart.scrollBar)
        MoveWnd(chart.scrollBar, Rect{plot.left, plot.bottom + dateHeight, plot.left + axisWidth,
                                      plot.bottom + dateHeight + scrollHeight});
    UpdateScrollBar(chart);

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

// ---- scrolling and zoom -------------------------------------------------------------------

void ScrollBy(ChartData& chart, int d) {
    if (d < 0 && chart.firstVisible + d < 0) d = -chart.firstVisible;
    if (d > 0 && chart.lastVisible + d > chart.count - 1) d = chart.count - 1 - chart.lastVisible;
    if (d == 0) return;
    chart.firstVisible += d;
    chart.lastVisible += d;
    if (chart.scrollBar) SetScrollPos(chart.scrollBar, chart.firstVisible);
    ForEachPane(chart, [d](WindowHandle pane) { SendMsg(pane, MsgPaneScrolled, -4 * d); });
    RefreshDateAxis(chart);
}

void HorizontalScroll(ChartData& chart, int code, int position) {
    const int shortScroll = chart.options.shortScroll, longScroll = chart.options.longScroll;
    const bool atLeft = chart.firstVisible <= 0;
    const bool atRight = chart.lastVisible + 1 == chart.count;
    switch (code) {
    case ScrollLineUp: ScrollBy(chart, atLeft ? 0 : -shortScroll); return;
    case ScrollLineDown: ScrollBy(chart, atRight ? 0 : shortScroll); return;
    case ScrollPageUp: ScrollBy(chart, atLeft ? 0 : -longScroll); return;
    case ScrollPageDown: ScrollBy(chart, atRight ? 0 : longScroll); return;
    case ScrollTop: ScrollBy(chart, -5000); return;
    case ScrollBottom: ScrollBy(chart, 5000); return;
    case ScrollThumbPosition:
    case ScrollThumbTrack:
        chart.firstVisible = position;
        RecalcVisible(chart);
        if (chart.scrollBar) SetScrollPos(chart.scrollBar, chart.firstVisible);
        RefreshDateAxis(chart);
        if (code == ScrollThumbPosition)
            ForEachPane(chart, [](WindowHandle pane) { SendMsg(pane, MsgRepaintPlot); });
        return;
    default:
        return;
    }
}

void ResetPaneRange(WindowHandle pane) {
    SendMsg(pane, MsgSetValueRange, 0, 0);
    SendMsg(pane, MsgRepaintPlot);
    SendMsg(pane, MsgRelayRepaintLabels);
}

void Zoom(WindowHandle w, ChartData& chart, bool showAll) {
    if (showAll) {
        ShowAll(chart);
        chart.zoomType = 1;
    } else {
        chart.zoomType = 0;
        chart.firstVisible = chart.count;
        RecalcVisible(chart);
    }
    SendMsg(w, MsgUpdateScrollBar);
    if (chart.priceGraph) ResetPaneRange(chart.priceGraph);
    RefreshDateAxis(chart);
    for (int k = 0; k < chart.graphCount; ++k)
        if (chart.indicatorGraphs[k]) ResetPaneRange(chart.indicatorGraphs[k]);
}

// ---- pane selection -----------------------------------------------------------------------

// 0 for the price pane, k for indicator pane k (1-based), -1 when none is active.
int ActiveIndex(const ChartData& chart) {
    if (chart.activeGraph && chart.activeGraph == chart.priceGraph) return 0;
    for (int k = 0; k < chart.graphCount; ++k)
        if (chart.indicatorGraphs[k] && chart.indicatorGraphs[k] == chart.activeGraph) return k + 1;
    return -1;
}

ChartMenuState MenuStateOf(const ChartData& chart) {
    ChartMenuState s;
    s.periods = chart.sourcePeriod == PeriodDaily;
    s.period = chart.period;
    s.zoomType = chart.zoomType;
    if (WindowHandle g = chart.activeGraph; g && IsWnd(g)) {
        s.parameters = SendMsg(g, MsgHasParameters) != 0;
        const int styles = static_cast<int>(SendMsg(g, MsgGetAllowedStyles));
        s.highLowBar = (styles & StyleBar) != 0;
        s.line = (styles & StyleLine) != 0;
        s.histogram = (styles & StyleHistogram) != 0;
        s.candlestick = (styles & StyleCandlestick) != 0;
    }
    return s;
}

void SelectPane(ChartData& chart, int index) {
    if (index < 0 || index > chart.graphCount) return;
    WindowHandle target = index == 0 ? chart.priceGraph : chart.indicatorGraphs[index - 1];
    if (!target) return;
    chart.activeGraph = target;
    ForEachPane(chart, [](WindowHandle pane) { SendMsg(pane, MsgDrawPaneFrame); });
    if (hooks.setGraphMenuState) hooks.setGraphMenuState(MenuStateOf(chart));
}

void SendToActive(const ChartData& chart, unsigned msg, MsgParam wParam = 0) {
    if (chart.activeGraph && IsWnd(chart.activeGraph)) SendMsg(chart.activeGraph, msg, wParam);
}

// ---- panes ------------------------------------------------------------------------------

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
    const int slide = chart.slideWindow ? static_cast<std::int16_t>(SendMsg(chart.slideWindow, MsgGetSlidePosition)) : 0;
    SendMsg(dataWindow, MsgRefreshReadout, slide + 1, reinterpret_cast<MsgParam>(w));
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
        if (size.right > 0 && size.bottom > 0) SendMsg(pane, MsgDrawSlideLine);
    }
    if (!fromPeriodSwitch) SetStoredSecurityIgnored(false);

    SendMsg(w, MsgRelayout);
    InvalidateWnd(w);
    UpdateWnd(w);
    state.replacingPanes = false;
    SendMsg(w, MsgSelectPane, 1, reinterpret_cast<MsgParam>(chart.priceGraph));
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
    std::snprintf(request.fileName, sizeof request.fileName, "%s", chart.symbol);
    std::snprintf(request.symbol, sizeof request.symbol, "%s", chart.symbol);

    // Load into a copy: a failed load leaves the chart's data, and the panes drawing
    // it, as they were.
    ChartData loaded = chart;
    const int maxData = GlobalOptions().maxData < 2 ? 2 : GlobalOptions().maxData;
    if (!LoadChart(w, loaded, maxData, target)) return;
    chart = std::move(loaded);
    if (target == PeriodDaily) ShowAll(chart);

    const bool priceWasActive = chart.activeGraph == chart.priceGraph;
    if (chart.priceGraph) DestroyWnd(chart.priceGraph);
    chart.priceGraph = CreatePane(w, nullptr, 0, 0);
    if (priceWasActive || !chart.activeGraph) chart.activeGraph = chart.priceGraph;
    if (chart.priceGraph && target != PeriodDaily && SendMsg(chart.priceGraph, MsgGetDrawStyle) == StyleLine)
        SendMsg(chart.priceGraph, MsgSetDrawStyle, StyleBar);

    if (chart.graphCount > 0) {
        PaneList& list = state.periodPanes;
        list = PaneList{};
        for (int k = 0; k < chart.graphCount; ++k) {
            const IndicatorDef* def = IndicatorAt(chart.indicatorIds[k]);
            std::string name = def && def->code ? def->code : "";
            // The pane's own answer names the graph it really is.
            if (WindowHandle pane = chart.indicatorGraphs[k]) {
                if (WindowHandle plot = reinterpret_cast<WindowHandle>(SendMsg(pane, MsgGetPlotWindow))) {
                    char code[64] = {};
                    SendMsg(plot, MsgGetIndicatorCode, 0, reinterpret_cast<MsgParam>(code));
                    if (code[0]) name = code;
                }
                // Until the replacement runs the old panes draw nothing of the new data.
                ShowWnd(pane, ShowHide);
            }
            AddPane(list, (name + "WndClass").c_str(), chart.indicatorIds[k]);
        }
        PostMsg(w, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));
    } else {
        SendMsg(w, MsgRelayout);
        InvalidateWnd(w);
    }
}

// ---- appending a record ------------------------------------------------------------------------

MsgResult AppendLine(WindowHandle w, ChartData& chart, const char* line) {
    if (!line) return 0;
    const char* p = line;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (*p == '\0') return 0;
    if (!AsciiAppendLine(chart, line, AsciiSupportFraction())) {
        ReportLoadError(w, 30);
        return 0;
    }
    RecalcVisible(chart);
    ForEachPane(chart, [](WindowHandle pane) { SendMsg(pane, MsgNewData); });
    if (chart.zoomType != 0) Zoom(w, chart, true);
    else HorizontalScroll(chart, ScrollBottom, 0);
    return 1;
}

// ---- printing ----------------------------------------------------------------------------------

void PrintLayout(ChartData& chart, PrintArea* area) {
    if (!area) return;
    chart.resizing = 1;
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
        SendMsg(chart.priceGraph, MsgPrintArea, 0, reinterpret_cast<MsgParam>(area));
    }
    top += h;
    if (chart.graphCount > 0) {
        const int share = (available - h) / chart.graphCount;
        for (int k = 0; k < chart.graphCount; ++k) {
            if (!chart.indicatorGraphs[k]) continue;
            area->top = top;
            area->bottom = top + share;
            SendMsg(chart.indicatorGraphs[k], MsgPrintArea, 0, reinterpret_cast<MsgParam>(area));
            top += share;
        }
    }
    if (chart.dateWindow) {
        area->top = top;
        area->bottom = caller.bottom;
        SendMsg(chart.dateWindow, MsgPrintArea, 0, reinterpret_cast<MsgParam>(area));
    }
    *area = caller;
    chart.resizing = 0;
}

// ---- readouts, texts ---------------------------------------------------------------------------

void CollectReadout(const ChartData& chart, int x, char* buffer) {
    if (!buffer) return;
    buffer[0] = '\0';
    std::string text;
    bool previousEmpty = true;
    ForEachPane(chart, [&](WindowHandle pane) {
        char line[ReadoutSize] = {};
        SendMsg(pane, MsgReadoutLine, x, reinterpret_cast<MsgParam>(line));
        if (!previousEmpty) text += '\n';
        text += line;
        previousEmpty = line[0] == '\0';
    });
    if (text.size() > static_cast<std::size_t>(ChartReadoutSize - 1)) text.resize(ChartReadoutSize - 1);
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void DateRangeText(const ChartData& chart, char* buffer) {
    if (!buffer) return;
    buffer[0] = '\0';
    if (chart.count <= 0 || chart.series[SerDate].empty()) return;
    char first[24] = {}, last[24] = {};
    FormatDate(first, '3', static_cast<PackedDate>(chart.series[SerDate][0]));
    FormatDate(last, '3', static_cast<PackedDate>(chart.series[SerDate][chart.count - 1]));
    std::sprintf(buffer, "%s,%s", first, last);
}

// ---- the chart's command interpreter (1058) -------------------------------------------------------

MsgResult ExecuteCommand(WindowHandle w, const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p && !std::isalpha(static_cast<unsigned char>(*p))) ++p;
    if (*p == '\0') return 0;
    std::string word;
    while (std::isalpha(static_cast<unsigned char>(*p))) word += static_cast<char>(std::toupper(static_cast<unsigned char>(*p++)));
    if (word == "CLOSE") return PostMsg(w, MsgCommand, ChartCmdClose) ? 1 : 0;
    if (word == "PRINT") return PostMsg(w, MsgCommand, ChartCmdDdePrint) ? 1 : 0;
    if (word == "UPDATE") {
        InvalidateWnd(w);
        for (WindowHandle child : GetChildWindows(w)) InvalidateWnd(child);
        return 1;
    }
    const bool mdi = GetWndClassName(GetParentWnd(w)) == "mdiclient";
    if (word == "SHOW") {
        if (mdi && IsWndMinimized(w)) MdiRestore(w);
        ShowWnd(w, IsWndMinimized(w) ? ShowRestore : ShowNormal);
        return 1;
    }
    if (word == "MINIMIZE") {
        if (mdi) MdiMinimize(w);
        else ShowWnd(w, ShowMinimized);
        return 1;
    }
    if (word == "MAXIMIZE") {
        if (mdi) MdiMaximize(w);
        else ShowWnd(w, ShowMaximized);
        return 1;
    }
    if (word == "EXPORT") return hooks.ddeCommand ? hooks.ddeCommand(w, text) : 0;
    return 1;
}

// ---- menu help ---------------------------------------------------------------------------------------

void MenuHelp(unsigned command, unsigned flags) {
    WindowHandle status = hooks.statusBar ? hooks.statusBar() : nullptr;
    if (!status || command == 0 || (flags & MenuSelectPopup)) return;
    // System commands are numbered from SysSize up; the chart list of the Window
    // menu from 6000.
    int number = static_cast<int>(command);
    switch (command) {
    case SysSize: case SysMove: case SysMinimize: case SysMaximize:
    case SysNextWindow: case SysClose: case SysRestore:
        break;
    default:
        if ((flags & MenuSelectSystem) && command >= static_cast<unsigned>(SysSize)) number = 9;
        else if (command >= 6000) number = 6000;
    }
    char text[256];
    std::snprintf(text, sizeof text, "%s", StringText(number));
    SendMsg(status, MsgSetStatusText, 144, reinterpret_cast<MsgParam>(text));
}

// ---- commands ------------------------------------------------------------------------------------------

void Command(WindowHandle w, ChartData& chart, ChartWindowState& state, int id) {
    switch (id) {
    case ChartCmdAttachments: SendToActive(chart, MsgAttachmentsDialog); return;
    case ChartCmdExport:
        if (hooks.exportChart) hooks.exportChart(w);
        else NotAvailable(w, "Exporting chart data");
        return;
    case ChartCmdSaveAsDefault:
        if (hooks.saveAsDefault) hooks.saveAsDefault(w);
        else if (ChartData* data = ChartDataOf(w)) SaveChartAsDefault(w, *data);
        return;
    case ChartCmdCandlestick: SendToActive(chart, MsgSetDrawStyle, StyleCandlestick); return;
    case ChartCmdHighLowBar: SendToActive(chart, MsgSetDrawStyle, StyleBar); return;
    case ChartCmdLine: SendToActive(chart, MsgSetDrawStyle, StyleLine); return;
    case ChartCmdHistogram: SendToActive(chart, MsgSetDrawStyle, StyleHistogram); return;
    case ChartCmdDaily: SwitchPeriod(w, chart, state, PeriodDaily); return;
    case ChartCmdWeekly: SwitchPeriod(w, chart, state, PeriodWeekly); return;
    case ChartCmdMonthly: SwitchPeriod(w, chart, state, PeriodMonthly); return;
    case ChartCmdZoomButton: Zoom(w, chart, chart.zoomType == 0); return;
    case ChartCmdZoomOut: Zoom(w, chart, true); return;
    case ChartCmdZoomIn: Zoom(w, chart, false); return;
    case ChartCmdIndButton: PostMsg(TopLevelOf(w), MsgCommand, ChartCmdIndicators); return;
    case ChartCmdParameters: SendToActive(chart, MsgGraphParameters); return;
    case ChartCmdIndicators: SendMsg(w, MsgIndicatorsDialog); return;
    case ChartCmdPrint:
    case ChartCmdDdePrint:
        if (hooks.printChart) hooks.printChart(w, GetWndText(w));
        else NotAvailable(w, "Printing");
        return;
    case ChartCmdSlideLeft: if (chart.slideWindow) SendMsg(chart.slideWindow, MsgSlideLeft); return;
    case ChartCmdSlideRight: if (chart.slideWindow) SendMsg(chart.slideWindow, MsgSlideRight); return;
    case ChartCmdPageLeft: HorizontalScroll(chart, ScrollPageUp, 0); return;
    case ChartCmdPageRight: HorizontalScroll(chart, ScrollPageDown, 0); return;
    case ChartCmdLineLeft: HorizontalScroll(chart, ScrollLineUp, 0); return;
    case ChartCmdLineRight: HorizontalScroll(chart, ScrollLineDown, 0); return;
    case ChartCmdRightEnd: HorizontalScroll(chart, ScrollBottom, 0); return;
    case ChartCmdLeftEnd: HorizontalScroll(chart, ScrollTop, 0); return;
    case ChartCmdNextPane: {
        int next = ActiveIndex(chart) + 1;
        if (next > chart.graphCount) next = 0;
        SelectPane(chart, next);
        return;
    }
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
        if (WindowHandle dataWindow = DataWindow()) SendMsg(dataWindow, MsgClearDataWindow);
        if (WindowHandle client = GetParentWnd(w); client && GetWndClassName(client) == "mdiclient")
            MdiDestroyChild(w);
        else
            DestroyWnd(w);
        return;
    default:
        if (id >= ChartCmdSelectPrice && id <= ChartCmdSelectPrice + MaxIndicatorPanes)
            SelectPane(chart, id - ChartCmdSelectPrice);
        return;
    }
}

// ---- creation and destruction -----------------------------------------------------------------------------

MsgResult Create(WindowHandle w, const CreateInfo* info) {
    (void)info;
    auto* chart = new ChartData;
    auto* state = new ChartWindowState;
    SetWindowWord(w, DataWord, reinterpret_cast<MsgParam>(chart));
    SetWindowWord(w, StateWord, reinterpret_cast<MsgParam>(state));
    // A failed creation leaves no record behind; -1 cancels the window.
    auto fail = [&]() -> MsgResult {
        SetWindowWord(w, DataWord, 0);
        SetWindowWord(w, StateWord, 0);
        ReleaseSeries(*chart);
        delete chart;
        delete state;
        return -1;
    };

    const SettingsSection section = ChooseChartSection(CurrentOpenRequest().symbol);
    const int maxData = GlobalOptions().maxData < 2 ? 2 : GlobalOptions().maxData;
    if (!LoadChart(w, *chart, maxData, ReadDataContext(section))) return fail();
    chart->window = w;

    const ChartConfig config = ReadChartConfig(section);
    int wanted = config.graphCount;
    std::memcpy(chart->graphSizing, config.graphSizing, sizeof chart->graphSizing);
    chart->zoomType = config.zoomType;
    if (chart->zoomType == 1) ShowAll(*chart);
    else RecalcVisible(*chart);
    state->startMinimized = config.minimized;
    state->hasWindow = config.hasWindow;
    state->window = config.window;

    chart->slideWindow = CreateWnd(SlideWindowClass, "", StyleChild | StyleVisible, Rect{}, w, SlideBarId);
    chart->priceGraph = CreatePane(w, nullptr, 0, 0);
    chart->sizerWindow = CreateWnd(SizerWindowClass, "", StyleChild | StyleVisible, Rect{}, w, SizerId);
    chart->graphCount = 0;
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

void Destroy(WindowHandle w, ChartData* chart, ChartWindowState* state) {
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
    if (WindowHandle status = hooks.statusBar ? hooks.statusBar() : nullptr) SendMsg(status, MsgClearStatus);
}

MsgResult ChartProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgCreate) return Create(w, reinterpret_cast<const CreateInfo*>(lParam));
    ChartData* chart = DataOf(w);
    ChartWindowState* state = StateOf(w);
    if (!chart || !state) return DefaultWndProc(w, msg, wParam, lParam);

    switch (msg) {
    case MsgDestroy:
        Destroy(w, chart, state);
        return DefaultWndProc(w, msg, wParam, lParam);
    case MsgSize:
        if (wParam != SizeMinimized) Layout(w, *chart);
        return DefaultWndProc(w, msg, wParam, lParam);
    case MsgRelayout:
        Layout(w, *chart);
        return 0;
    case MsgMdiActivate:
        if (reinterpret_cast<WindowHandle>(lParam) == w && !state->replacingPanes) {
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
            if (WindowHandle dataWindow = DataWindow()) SendMsg(dataWindow, MsgClearDataWindow);
        return DefaultWndProc(w, msg, wParam, lParam);

    case MsgRelayRepaintLabels:
        ForEachPane(*chart, [](WindowHandle pane) { SendMsg(pane, MsgRelayRepaintLabels); });
        return 0;
    case MsgGetChartData:
        return reinterpret_cast<MsgResult>(chart);
    case MsgRefreshDateAxis:
        RefreshDateAxis(*chart);
        return 0;
    case MsgIndicatorsDialog:
        if (hooks.indicatorsDialog) hooks.indicatorsDialog(w);
        else NotAvailable(w, "The Indicators dialog");
        return 0;
    case MsgSelectPane: {
        const auto pane = reinterpret_cast<WindowHandle>(lParam);
        if (wParam != 1 && pane == chart->activeGraph) return 0;
        if (pane == chart->priceGraph) {
            SendMsg(w, MsgCommand, ChartCmdSelectPrice);
        } else {
            for (int k = 0; k < chart->graphCount; ++k)
                if (chart->indicatorGraphs[k] == pane) SendMsg(w, MsgCommand, ChartCmdSelectPrice + 1 + k);
        }
        return 0;
    }
    case MsgPrintArea:
        PrintLayout(*chart, reinterpret_cast<PrintArea*>(lParam));
        return 0;
    case MsgExecuteCommand:
        return ExecuteCommand(w, reinterpret_cast<const char*>(lParam));
    case MsgIsBusy:
        return chart->resizing;
    case MsgNewData:
        return AppendLine(w, *chart, reinterpret_cast<const char*>(lParam));
    case MsgGetFormat:
        if (lParam) std::memcpy(reinterpret_cast<char*>(lParam), chart->format, FormatSize);
        return 0;
    case MsgGetPixelsPerRecord: {
        const int n = chart->lastVisible - chart->firstVisible + 1;
        if (lParam)
            *reinterpret_cast<double*>(lParam) =
                n > 0 ? static_cast<double>(PricePlotWidth(*chart) - chart->options.blankSpaces) / n : 0.0;
        return 0;
    }
    case MsgUpdateScrollBar:
        UpdateScrollBar(*chart);
        return 0;
    case MsgSaveChart:
        SaveChartConfig(w, *chart, chart->symbol, static_cast<int>(wParam));
        return 0;
    case MsgDateLabelPositions:
        return chart->dateWindow ? SendMsg(chart->dateWindow, msg, wParam, lParam) : 0;
    case MsgGetSymbol:
        if (lParam) std::snprintf(reinterpret_cast<char*>(lParam), SymbolSize, "%s", chart->symbol);
        return 0;
    case MsgGetDateRange:
        DateRangeText(*chart, reinterpret_cast<char*>(lParam));
        return 0;
    case MsgReplacePanes:
        if (lParam) ReplacePanes(w, *chart, *state, *reinterpret_cast<const PaneList*>(lParam));
        return 0;
    case MsgCollectReadout:
        CollectReadout(*chart, static_cast<int>(wParam), reinterpret_cast<char*>(lParam));
        return 0;
    case MsgSlideMoved: {
        const int x = static_cast<int>(wParam) + 1;
        ForEachPane(*chart, [x](WindowHandle pane) { SendMsg(pane, MsgMoveSlideLine, x); });
        if (WindowHandle dataWindow = DataWindow())
            SendMsg(dataWindow, MsgRefreshReadout, x, reinterpret_cast<MsgParam>(w));
        return 0;
    }
    default:
        return DefaultWndProc(w, msg, wParam, lParam);
    }
}

}  // namespace

bool IsChartWindowCommand(int command) {
    switch (command) {
    case ChartCmdAttachments: case ChartCmdExport: case ChartCmdSaveAsDefault: case ChartCmdCandlestick:
    case ChartCmdDaily: case ChartCmdWeekly: case ChartCmdMonthly: case ChartCmdZoomButton:
    case ChartCmdIndButton: case ChartCmdParameters: case ChartCmdIndicators: case ChartCmdPrint:
    case ChartCmdSlideLeft: case ChartCmdSlideRight: case ChartCmdPageLeft: case ChartCmdPageRight:
    case ChartCmdLineLeft: case ChartCmdLineRight: case ChartCmdRightEnd: case ChartCmdLeftEnd:
    case ChartCmdNextPane: case ChartCmdPreviousPane: case ChartCmdHighLowBar: case ChartCmdLine:
    case ChartCmdHistogram: case ChartCmdPreviousChart: case ChartCmdNextChart: case ChartCmdZoomOut:
    case ChartCmdZoomIn: case ChartCmdDdePrint: case ChartCmdClose:
        return true;
    default:
        return command >= ChartCmdSelectPrice && command <= ChartCmdSelectPrice + MaxIndicatorPanes;
    }
}

bool RegisterChartWindowClasses() {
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
    for (const char* name : {ChartWindowClass, DateWindowClass, SizerWindowClass, SlideWindowClass, PaneWindowClass})
        if (!IsWindowClassRegistered(name)) return false;
    return true;
}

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
    ChartWindowState* state = StateOf(w);
    if (mdi && state) {
        if (state->hasWindow && !state->startMinimized && !(style & StyleMaximized))
            MoveWnd(w, state->window);
        if (state->startMinimized) MdiMinimize(w);
    }
    return w;
}

ChartData* ChartDataOf(WindowHandle chart) {
    if (!chart || !IsWnd(chart) || GetWndClassName(chart) != ChartWindowClass) return nullptr;
    return DataOf(chart);
}

ChartMenuState GetChartMenuState(WindowHandle chart) {
    const ChartData* data = ChartDataOf(chart);
    return data ? MenuStateOf(*data) : ChartMenuState{};
}

void SetChartWindowHooks(const ChartWindowHooks& h) { hooks = h; }
const ChartWindowHooks& GetChartWindowHooks() { return hooks; }
