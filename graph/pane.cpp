/*
 * Implements the window that holds one graph: a plot, the value labels to its right and an
 * optional scroll bar. Creation looks up the kind of graph and attaches a data record to the
 * window; the first size message then gives the children their places. Afterwards the window
 * procedure works mostly as a switchboard, sending chart questions up to the parent chart window
 * and graph questions down to the plot. It handles the frame, the slide line, the popup menu and
 * the division of a printed area itself. The lookup must be installed before a pane is created, or
 * creation fails.
 */
#include "graph/pane.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "vocabulary/messages.h"
#include "chart/chart_data.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"
#include "graph/label_window.h"
#include "graph/paint.h"
#include "graph/plot_window.h"
#include "platform/mdi.h"
#include "platform/window.h"

namespace {

// Index of the window word that holds the PaneData pointer; the class reserves one such word when
// it is registered.
constexpr int DataWord = 0;
constexpr Color FrameYellow = MakeColor(255, 255, 0);

GraphKindLookup kindLookup = nullptr;

// Gives null before Create has stored the record and after MsgDestroy has cleared it.
PaneData* DataOf(WindowHandle pane) { return GetWindowPointer<PaneData>(pane, DataWord); }

WindowHandle ChartWindowOf(WindowHandle pane) { return GetParentWnd(pane); }

ChartData* ChartOf(WindowHandle pane) {
    WindowHandle chart = ChartWindowOf(pane);
    return messages::GetChartData(chart);
}

// ---- creation -------------------------------------------------------------------

MsgResult Create(WindowHandle pane, const CreateInfo* info) {
    // The creation parameter is a C string naming the graph; a missing or empty one means "Price".
    std::string key = (info && info->createParam) ? static_cast<const char*>(info->createParam) : "";
    if (key.empty()) key = "Price";
    const std::string suffix = "WndClass";
    // A class name is accepted as well as a plain key: "PriceWndClass" loses its last 8 characters
    // and becomes "Price". A key that is nothing but the suffix is left whole.
    if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
        key.erase(key.size() - suffix.size());

    ChartData* chart = ChartOf(pane);
    if (!chart) return -1;
    GraphKind kind;
    // Both refusals come before the record is allocated, so there is nothing to free.
    if (!kindLookup || !kindLookup(key.c_str(), chart->format, &kind)) return -1;

    auto* data = new PaneData;
    // Stored before the children are created, so that messages reaching the pane meanwhile find
    // the record.
    SetWindowPointer(pane, DataWord, data);
    // Kept as 0 or 1 because Layout adds it to the height of the label column.
    data->isPrice = key == "Price" ? 1 : 0;
    const int slide = chart->slideWindow ? messages::GetSlidePosition(chart->slideWindow) : 0;
    // Without a slide window the line starts at x 1. The same one-pixel offset is taken off again
    // when a readout position is turned into a record.
    data->slideX = static_cast<std::uint16_t>(slide + 1);

    // The children start with no size and get their places in Layout. The scroll bar is also
    // created hidden, since showing it depends on an option.
    const Rect none{};
    data->labelWindow = CreateWnd(LabelWindowClass, "", StyleChild | StyleVisible | StyleBorder, none, pane, LabelWindowId);
    data->vertScrollBar = CreateWnd("scrollbar", "", StyleChild, none, pane, PaneScrollBarId);
    // `kind` is a local variable, so the plot window must take what it needs from it during this
    // call.
    data->plotWindow = CreateWnd(PlotWindowClass, "", StyleChild | StyleVisible, none, pane, PlotWindowId,
                                 &kind);
    if (!data->labelWindow || !data->vertScrollBar || !data->plotWindow) return -1;
    return 0;
}

// ---- layout and frame ---------------------------------------------------------------

void Layout(WindowHandle pane, PaneData& data, int width, int height) {
    // Places the children from left to right. With width 400, labels 56 and a scroll bar of 16,
    // the plot is 323 wide and covers 2 to 325, the labels 325 to 381 and the bar 381 to 397,
    // which leaves 3 pixels for the frame.
    const int labelWidth = CurrentLabelFont().labelWidth;
    int scrollWidth = 0;
    if (GlobalOptions().vScrollBar) {
        scrollWidth = ScrollBarExtent();
        ShowWnd(data.vertScrollBar, ShowNoActivate);
        // The bar stays visible but disabled while the plot has no values to scroll.
        EnableWnd(data.vertScrollBar, messages::CanScrollValues(data.plotWindow));
    } else {
        ShowWnd(data.vertScrollBar, ShowHide);
    }
    // A pane too small for its children gives them no room rather than negative sizes.
    data.plotWidth = std::max(0, width - labelWidth - scrollWidth - 5);
    // MoveWnd always delivers a size change, so the plot recomputes its divisions
    // even when its size stays the same.
    MoveWnd(data.plotWindow, Rect{2, 4, 2 + data.plotWidth, 4 + std::max(0, height - 6)}, false);
    // For a price graph the column is one pixel taller than the plot.
    const int columnHeight = std::max(0, height + data.isPrice - 6);
    MoveWnd(data.labelWindow, Rect{data.plotWidth + 2, 4, data.plotWidth + 2 + labelWidth, 4 + columnHeight}, false);
    if (scrollWidth > 0) {
        const int x = data.plotWidth + labelWidth + 2;
        MoveWnd(data.vertScrollBar, Rect{x, 4, x + scrollWidth, 4 + columnHeight}, false);
        SetScrollRange(data.vertScrollBar, 0, 100);
        // The thumb rests in the middle and carries no position: the pane reacts just to the
        // direction of a scroll.
        SetScrollPos(data.vertScrollBar, 50);
    }
    InvalidateWnd(pane);
    InvalidateWnd(data.plotWindow);
    InvalidateWnd(data.labelWindow);
}

void DrawFrame(WindowHandle pane, DrawContext& dc) {
    const ChartData* chart = ChartOf(pane);
    // With no chart data the frame is drawn as inactive, in black.
    const bool active = chart && chart->activeGraph == pane;
    const Rect client = GetClientRect(pane);
    const int r = client.right, b = client.bottom;
    const Pen previous = dc.SetPen(Pen{PenSolid, 2, active ? FrameYellow : ColorBlack});
    dc.MoveTo(1, b);
    dc.LineTo(1, 1);
    dc.LineTo(r, 1);
    dc.MoveTo(2, b - 1);
    dc.LineTo(r - 2, b - 1);
    dc.LineTo(r - 2, 1);
    dc.SetPen(previous);
}

// ---- slide cursor --------------------------------------------------------------------

void DrawSlideLine(const PaneData& data, DrawContext* given) {
    // The line is drawn by inverting, so a second call at the same slideX removes it. Calls must
    // therefore come in pairs around a change of slideX. A caller's context must use the plot
    // window's coordinates; without one, a context for the plot window is obtained and released
    // here.
    std::unique_ptr<DrawContext> own;
    DrawContext* dc = given;
    if (!dc) {
        own = GetWindowDrawContext(data.plotWindow);
        dc = own.get();
    }
    if (!dc) return;
    const int height = GetClientRect(data.plotWindow).bottom;
    // Exclusive-or with white inverts a pixel: a channel of 0 becomes 255, and the second pass
    // brings back 0.
    const int mode = dc->SetDrawMode(DrawXorPen);
    const Pen previous = dc->SetPen(Pen{PenSolid, 1, ColorWhite});
    dc->MoveTo(data.slideX, 0);
    dc->LineTo(data.slideX, height);
    dc->SetPen(previous);
    dc->SetDrawMode(mode);
}

// Paints before returning instead of leaving the window to a later paint message.
void RepaintNow(WindowHandle w) {
    InvalidateWnd(w);
    UpdateWnd(w);
}

// ---- popup menu --------------------------------------------------------------------

WindowHandle TopLevelOf(WindowHandle w) {
    // Climbs the parents to the outermost window; a window without a parent is its own top level.
    WindowHandle top = w;
    for (WindowHandle p = GetParentWnd(w); p; p = GetParentWnd(p)) top = p;
    return top;
}

void ShowPopup(WindowHandle pane, const PaneData& data, Point panePoint) {
    WindowHandle chartWindow = ChartWindowOf(pane);
    // The chart window is brought forward first, but only when it sits in an MDI client.
    if (chartWindow && GetWndClassName(GetParentWnd(chartWindow)) == "mdiclient") MdiActivate(chartWindow);
    // Built anew for each popup, so the greyed items match the graph and chart of the moment, and
    // destroyed once the popup is done.
    MenuHandle popup = CreateMenuFromTable(PaneMenuItems(pane), true);
    TrackPopupMenu(popup, pane, panePoint, TopLevelOf(pane));
    DestroyMenu(popup);
}

// ---- printing --------------------------------------------------------------------------

void Print(const PaneData& data, const PrintArea* area) {
    if (!area || !area->dc) return;
    DrawContext& dc = *area->dc;
    // The white area goes down first, because the plot paints no background of its own on paper.
    const Brush brush = dc.SetBrush(Brush{true, ColorWhite});
    dc.Rectangle(area->left, area->top, area->right, area->bottom);
    dc.SetBrush(brush);
    PrintArea part = *area;
    // The label column takes the right end of the area. With 100 to 900 and labels 80 wide, the
    // plot prints in 100 to 820 and the labels in 820 to 900.
    part.right = area->right - area->labelWidth;
    messages::PrintInto(data.plotWindow, part);
    // Starts again from the full area, since the first part had its right edge moved.
    part = *area;
    part.left = area->right - area->labelWidth;
    messages::PrintInto(data.labelWindow, part);
}

// ---- the window procedure -------------------------------------------------------------

MsgResult PaneProc(WindowHandle pane, unsigned msg, MsgParam wParam, MsgParam lParam) {
    // Handled ahead of the rest because the pane has no record yet.
    if (msg == MsgCreate) return Create(pane, CreateInfoOf(lParam));

    // Requests that concern the chart go to the chart window whatever the pane's state.
    switch (msg) {
    case MsgGetChartData:
    case MsgRefreshDateAxis:
    case MsgGetPixelsPerRecord:
    case MsgUpdateScrollBar:
    case MsgDateLabelPositions:
        // These answers need no PaneData, so they also work while the pane is still being created.
        return SendMsg(ChartWindowOf(pane), msg, wParam, lParam);
    default:
        break;
    }

    PaneData* data = DataOf(pane);
    // 1043, 1071 and 1072 are plot requests no window of the program sends; the pane
    // still passes them on, as it does every other plot request.
    if (!data) return DefaultWndProc(pane, msg, wParam, lParam);

    switch (msg) {
    case MsgDestroy:
        // The word is cleared before the record is deleted, so a message arriving later gets
        // default handling instead of a dangling pointer.
        SetWindowWord(pane, DataWord, 0);
        delete data;
        return 0;
    case MsgSize:
        Layout(pane, *data, ParamLowUnsigned(lParam), ParamHighUnsigned(lParam));
        return 0;
    case MsgPaint:
        if (DrawContext* dc = PaintContextOf(wParam)) DrawFrame(pane, *dc);
        return 0;
    case MsgMouseActivate:
        messages::SelectPane(ChartWindowOf(pane), pane);
        return DefaultWndProc(pane, msg, wParam, lParam);
    case MsgParentNotify: {
        const unsigned event = static_cast<unsigned>(wParam & 0xFFFF);
        // Children being created or destroyed also notify the pane; that must not select it as a
        // mouse click does.
        if (event == MsgCreate || event == MsgDestroy) return 0;
        messages::SelectPane(ChartWindowOf(pane), pane);
        if (event == MsgRButtonDown) {
            const Point p{ParamLow(lParam), ParamHigh(lParam)};
            // The menu opens over the plot alone, not over the labels or the scroll bar.
            if (ChildFromPoint(pane, p) == data->plotWindow) ShowPopup(pane, *data, p);
        }
        return 0;
    }
    case MsgVScroll: {
        const int code = ParamLowUnsigned(wParam);
        int valueCode = 0;
        // A line and a page move the values by the same command. Other codes, such as dragging the
        // thumb, are ignored.
        if (code == ScrollLineUp || code == ScrollPageUp) valueCode = ScrollValuesUp;
        else if (code == ScrollLineDown || code == ScrollPageDown) valueCode = ScrollValuesDown;
        else return 0;
        // Sent before the repaints are requested, so plot and labels are drawn with the new range.
        SendMsg(data->plotWindow, MsgVScroll, MakeParam(valueCode, 0));
        InvalidateWnd(data->plotWindow);
        InvalidateWnd(data->labelWindow);
        return 0;
    }
    case MsgPaneScrolled:
        DrawSlideLine(*data, nullptr);
        RepaintNow(data->plotWindow);
        return 0;
    case MsgDrawSlideLine:
        DrawSlideLine(*data, messages::UnpackDrawSlideLine(lParam));
        return 0;
    case MsgMoveSlideLine:
        // The order matters: this call removes the line at the old position, and the one after the
        // change draws it at the new one. Changing slideX first would leave the old line standing.
        DrawSlideLine(*data, nullptr);
        data->slideX = static_cast<std::uint16_t>(messages::UnpackMoveSlideLine(wParam));

        DrawSlideLine(*data, nullptr);
        return 0;
    case MsgRelayRepaintLabels:
        InvalidateWnd(data->labelWindow);
        return 0;
    // Questions about the graph go to the plot window unchanged, and its reply goes back to the
    // sender. The label window gets its layout this way when it paints.
    case MsgFillLabelLayout:
    case MsgCompleteTitle:
    case MsgGraphParameters:
    case MsgHasParameters:
    case 1043:
    case MsgSaveGraphSettings:
    case MsgGetDrawStyle:
    case MsgSetDrawStyle:
    case MsgSetValueRange:
    case 1071:
    case 1072:
    case MsgAttachmentsDialog:
    case MsgSetAllowedStyles:
    case MsgGetAllowedStyles:
        return SendMsg(data->plotWindow, msg, wParam, lParam);
    // The width set by the last Layout, 0 before the first.
    case MsgGetPlotWidth:
        return data->plotWidth;
    case MsgDrawPaneFrame: {
        // Draws the frame outside a paint message, in the colour that fits the chart's active
        // graph now.
        std::unique_ptr<DrawContext> dc = GetWindowDrawContext(pane);
        if (dc) DrawFrame(pane, *dc);
        return 0;
    }
    case MsgGetPlotWindow:
        return messages::ReplyGetPlotWindow(data->plotWindow);
    case MsgPrintArea:
        Print(*data, messages::UnpackPrintArea(lParam));
        return 0;
    case MsgNewData: {
        const MsgResult changed = messages::NotifyRecordsAppended(data->plotWindow);
        const ChartData* chart = ChartOf(pane);
        // Repaints when the plot reports a change or the last record is in view: with 100 records,
        // when lastVisible is 99 or more. Otherwise the visible part is left as it is.
        if (changed || (chart && chart->lastVisible >= chart->count - 1)) {
            InvalidateWnd(data->plotWindow);
            InvalidateWnd(data->labelWindow);
        }
        return changed;
    }
    case MsgRepaintPlot:
        RepaintNow(data->plotWindow);
        return 0;
    case MsgReadoutLine: {
        const ChartData* chart = ChartOf(pane);
        if (!chart) return 0;
        const double perRecord = messages::GetPixelsPerRecord(ChartWindowOf(pane));
        const messages::ReadoutCall call = messages::UnpackReadoutLine(wParam, lParam);
        std::int32_t index = chart->firstVisible;
        // With firstVisible 200 and 4 pixels per record, x 41 gives 200 + 40 / 4 = record 210. A
        // width of zero or less leaves the first visible record.
        if (perRecord > 0) index += static_cast<std::int32_t>((call.at - 1) / perRecord);
        // Positions to the right of the last drawn record read that record.
        if (index > chart->lastVisible) index = chart->lastVisible;
        return messages::ReadoutLine(data->plotWindow, index, call.text);

    }
    default:
        return DefaultWndProc(pane, msg, wParam, lParam);
    }
}

}  // namespace

// May be called again: a pane class that is already registered is left alone.
void RegisterGraphPaneClasses() {
    RegisterPlotWindowClass();
    RegisterLabelWindowClass();
    if (IsWindowClassRegistered(PaneWindowClass)) return;
    WindowClass cls;
    cls.name = PaneWindowClass;
    // The colour is read once, at registration, so the display's colour count has to be set before
    // this.
    cls.background = ChartBackgroundColor();
    cls.proc = PaneProc;
    cls.windowWords = 1;
    cls.doubleClicks = true;
    RegisterWindowClass(cls);
}

void SetGraphKindLookup(GraphKindLookup lookup) { kindLookup = lookup; }

// The window is checked for existence but not for its class, so the handle must be a pane's. The
// record belongs to the pane and is gone once the pane is destroyed.
const PaneData* GetPaneData(WindowHandle pane) { return pane && IsWnd(pane) ? DataOf(pane) : nullptr; }

// A handle without pane data still gives the full menu, with the items that depend on the graph or
// chart greyed.
std::vector<MenuItem> PaneMenuItems(WindowHandle pane) {
    const PaneData* data = GetPaneData(pane);
    WindowHandle plot = data ? data->plotWindow : nullptr;
    const bool hasParameters = plot && messages::HasParameters(plot);
    // A set of style bits; 0 greys the four drawing styles.
    const int styles = plot ? messages::GetAllowedStyles(plot) : 0;

    const ChartData* chart = data ? ChartOf(pane) : nullptr;
    // Daily, weekly and monthly can be chosen only when the chart's source records are daily.
    const bool daily = chart && chart->sourcePeriod == PeriodDaily;
    auto item = [](int command, const char* text, bool enabled) {
        MenuItem m;
        m.command = command;
        m.text = text;
        m.flags = enabled ? 0u : static_cast<unsigned>(MenuGrayed);
        return m;
    };
    MenuItem separator;
    separator.flags = MenuSeparator;
    return {
        item(CmdAttachments, "Attachments...", true),
        item(CmdParameters, "Parameters...", hasParameters),
        item(CmdIndicators, "Indicators...", true),
        separator,
        item(CmdPrint, "Print...", true),
        item(CmdCopyToGroup, "Copy Chart to Group...", true),
        separator,
        item(CmdHighLowBar, "High/Low Bar", (styles & StyleBar) != 0),
        item(CmdLine, "Line", (styles & StyleLine) != 0),
        item(CmdHistogram, "Histogram", (styles & StyleHistogram) != 0),
        item(CmdCandlestick, "Candlestick", (styles & StyleCandlestick) != 0),
        separator,
        item(CmdDaily, "Daily", daily),
        item(CmdWeekly, "Weekly", daily),
        item(CmdMonthly, "Monthly", daily),
    };
}
