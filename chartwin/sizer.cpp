/*
 * Runs the sizer window: paints the bar and turns a mouse drag into a new height share for the
 * price pane. SizerProc passes presses, moves and releases to Begin, Move and End, which share the
 * one SizerDrag record; Move and End do nothing until Begin has filled it for the same sizer.
 * During the drag just an inverted line travels over the chart. The new share is stored, and the
 * chart laid out again, in End.
 */
#include "chartwin/sizer.h"

#include "vocabulary/messages.h"
#include "chart/chart_data.h"
#include "chartwin/chart_settings.h"
#include "chartwin/chart_window.h"
#include "platform/window.h"

namespace {

// One drag at a time in the whole program.
struct SizerDrag {
    bool active = false;
    WindowHandle sizer = nullptr;
    int startY = 0;
    // The plot rectangle and pane count are copied at the press, so the whole drag is measured
    // against one layout.
    Rect plotRect{};
    int graphCount = 0;
    Rect startLine{};  // the sizer's top two rows in chart coordinates at the start
    Rect line{};       // the line inverted now
};
SizerDrag drag;

ChartData* ChartOf(WindowHandle sizer) {
    WindowHandle chart = GetParentWnd(sizer);
    return messages::GetChartData(chart);
}

// Mouse positions arrive relative to the sizer; in chart coordinates they can be compared with
// plotRect.
Point ToChart(WindowHandle sizer, MsgParam lParam) {
    return MapPoint(sizer, GetParentWnd(sizer), Point{ParamLow(lParam), ParamHigh(lParam)});
}

void Paint(WindowHandle sizer, DrawContext& dc) {
    const Rect r = GetClientRect(sizer);
    const Pen previous = dc.SetPen(Pen{PenSolid, 1, ColorWhite});
    dc.MoveTo(0, r.bottom - 1);
    dc.LineTo(0, 0);
    dc.LineTo(r.right, 0);
    dc.SetPen(Pen{PenSolid, 1, MakeColor(128, 128, 128)});
    dc.MoveTo(1, r.bottom - 1);
    dc.LineTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.right - 1, 0);
    dc.SetPen(Pen{PenSolid, 1, ColorBlack});
    dc.MoveTo(2, 2);
    dc.LineTo(r.right - 2, 2);
    dc.SetPen(previous);
}

void Begin(WindowHandle sizer, MsgParam lParam) {
    const ChartData* chart = ChartOf(sizer);
    // A press is ignored without chart data, without a graph, or while another drag is on record.
    if (!chart || chart->graphCount < 1 || drag.active) return;
    WindowHandle chartWindow = GetParentWnd(sizer);
    drag.active = true;
    drag.sizer = sizer;
    drag.plotRect = chart->plotRect;
    drag.graphCount = chart->graphCount;
    drag.startY = ToChart(sizer, lParam).y;
    const Rect own = GetWindowRect(sizer);
    drag.startLine = Rect{own.left, own.top, own.right, own.top + 2};
    drag.line = drag.startLine;
    // Inverting the same rectangle a second time removes the line, so drag.line must stay exactly
    // what is on the screen; Move and End rely on it.
    InvertOverChildren(chartWindow, drag.line);
    SetCapture(sizer);
}

void Move(WindowHandle sizer, MsgParam lParam) {
    if (!drag.active || drag.sizer != sizer) return;
    int y = ToChart(sizer, lParam).y;
    // The limits bind the pointer, not the line: with a plot from 20 to 420, y stays within 32 to
    // 412.
    const int low = drag.plotRect.top + 12, high = drag.plotRect.bottom - 8;
    if (y > high) y = high;
    if (y < low) y = low;
    WindowHandle chartWindow = GetParentWnd(sizer);
    InvertOverChildren(chartWindow, drag.line);
    // Shifting the start line by the pointer's travel keeps the grab distance: pressed at 203 with
    // the line's top at 200, a pointer at 253 puts the top at 250.
    const int dy = y - drag.startY;
    drag.line = Rect{drag.startLine.left, drag.startLine.top + dy, drag.startLine.right, drag.startLine.bottom + dy};
    InvertOverChildren(chartWindow, drag.line);
}

void End(WindowHandle sizer) {
    if (!drag.active || drag.sizer != sizer) return;
    WindowHandle chartWindow = GetParentWnd(sizer);
    InvertOverChildren(chartWindow, drag.line);
    drag.active = false;
    ReleaseCapture();
    ChartData* chart = ChartOf(sizer);
    const int height = drag.plotRect.bottom - drag.plotRect.top;
    // The pane count selects the graphSizing entry, so each count has a share of its own and the
    // index must be in range; a plot without height would divide by zero.
    if (chart && height > 0 && drag.graphCount >= 1 && drag.graphCount <= MaxIndicatorPanes) {
        // A line top of 214 over a plot 400 high gives (214 - 14) / 400 * 100 = 50; the cast drops
        // any fraction.
        const double share = static_cast<double>(drag.line.top - 14) / height * 100.0;
        chart->graphSizing[drag.graphCount] = BoundedGraphSizing(static_cast<std::int64_t>(share));
        messages::Relayout(chartWindow);
    }
    drag = SizerDrag{};
}

MsgResult SizerProc(WindowHandle sizer, unsigned msg, MsgParam wParam, MsgParam lParam) {
    switch (msg) {
    case MsgPaint:
        if (DrawContext* dc = PaintContextOf(wParam)) Paint(sizer, *dc);

        return 0;
    case MsgLButtonDown:
        Begin(sizer, lParam);
        return 0;
    case MsgMouseMove:
        Move(sizer, lParam);
        return 0;
    case MsgLButtonUp:
        End(sizer);
        return 0;
    case MsgDestroy:
        // A sizer destroyed in mid-drag must clear the record, or Begin would refuse every later
        // drag. No share is stored.
        if (drag.active && drag.sizer == sizer) {
            ReleaseCapture();
            drag = SizerDrag{};
        }
        return 0;
    default:
        return DefaultWndProc(sizer, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterSizerClass() {
    if (IsWindowClassRegistered(SizerWindowClass)) return;
    WindowClass cls;
    cls.name = SizerWindowClass;
    cls.proc = SizerProc;
    cls.cursor = CursorSizeNS;
    RegisterWindowClass(cls);
}

Rect SizerDragLine() { return drag.active ? drag.line : Rect{}; }
