/*
 * Turns mouse messages on a plot into new drawings, moves, edits and zooms. Each message builds a
 * fresh Plot, clamps the pointer to the client area and goes to the down, move or up step, while
 * the shared ToolState carries the gesture from one to the next. A press that starts a band or a
 * move captures the mouse and draws an inverted band; moves redraw it, and the release erases it
 * and applies the result. Changes to the drawings are recorded for undo with a copy of the earlier
 * list.
 */
#include "graph/tools/plot_mouse.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "chart/dates.h"
#include "graph/attachment.h"
#include "graph/attachment_dialogs.h"
#include "graph/attachment_paint.h"
#include "graph/drawing_history.h"
#include "graph/geometry.h"
#include "graph/line_defaults.h"
#include "graph/plot_geometry.h"
#include "graph/plot_window.h"
#include "graph/status_fields.h"
#include "graph/tools/line_geometry.h"
#include "graph/tools/tool_state.h"
#include "graph/graph_request.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {

// Counted to either side of the target, so a vertical line can be hit across 7 pixels.
constexpr int HitSlack = 3;

// What one mouse message works with.
struct Plot {
    WindowHandle window = nullptr;
    GraphSpec* spec = nullptr;
    ChartData* chart = nullptr;
    PlotGeometry geometry{};
    Rect client{};

    DataPoint ToData(Point p) const { return PointToData(*spec, *chart, geometry, p.x, p.y); }
    bool ToPixels(const DataPoint& d, Point& out) const { return DataToPoint(*spec, *chart, geometry, d, out); }
    // The pointer on the data grid: to its record's anchor and back.
    Point Snap(Point p) const {
        // A position that cannot be mapped back to pixels stays where the pointer is.
        Point snapped = p;
        return ToPixels(ToData(p), snapped) ? snapped : p;
    }
};

// False when the window has no graph record or no chart. The geometry and client area are filled
// in only on success, and the methods of Plot dereference both pointers, so the result must be
// checked first.
bool MakePlot(WindowHandle window, Plot& plot) {
    plot.window = window;
    plot.spec = PlotSpec(window);
    plot.chart = plot.spec ? PlotChart(*plot.spec) : nullptr;
    if (!plot.chart) return false;
    plot.geometry = PlotGeometryOf(window, *plot.spec, *plot.chart);
    plot.client = GetClientRect(window);
    return true;
}

Point PointOf(MsgParam lParam) { return Point{ParamLow(lParam), ParamHigh(lParam)}; }

// Keeps the data and the pixel of a point together, since anchored drawings are placed by the
// former and floating ones by the latter. Mind the order of the fields: the time comes last here
// but second in DataPoint.
AttachmentPoint AtPixel(const DataPoint& d, Point p) { return AttachmentPoint{d.date, d.value, p.x, p.y, d.time}; }
DataPoint DataOf(const AttachmentPoint& p) { return DataPoint{p.date, p.time, p.value}; }

bool StickyTools() { return GlobalOptions().stickyTools != 0; }

// ---- the rubber band ----------------------------------------------------------------

// Drawn with the inverting pen: drawing the same band twice removes it.
void DrawBand(WindowHandle window, const RubberBand& b) {
    std::unique_ptr<DrawContext> dc = GetWindowDrawContext(window);
    if (!dc) return;
    // Erasing works only with exactly the coordinates that were drawn, so callers erase before
    // they change the stored band.
    dc->SetDrawMode(DrawNotXorPen);
    dc->SetPen(Pen{});
    if (b.kind == BandRectangle) {
        // The first corner is repeated to close the outline.
        const Point corners[5] = {{b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}, {b.x1, b.y1}};
        dc->Polyline(corners, 5);
    } else {
        dc->MoveTo(b.x1, b.y1);
        dc->LineTo(b.x2, b.y2);
    }
}

RubberBand Shifted(const RubberBand& b, int dx, int dy) {
    return RubberBand{b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy, b.kind};
}

// The pointer's movement since the last accepted position, with the axis the state moves along.
Point Movement(Point p, Point last, DragState state) {
    // From (10, 20) to (15, 26) the movement is (5, 6); for a vertical line it becomes (5, 0), for
    // a horizontal one (0, 6).
    Point d{p.x - last.x, p.y - last.y};
    if (state == DragVLine) d.y = 0;
    if (state == DragHLine) d.x = 0;
    return d;
}

// Texts and lines may not leave the plot; vertical and horizontal lines always fit.
bool MoveAllowed(const RubberBand& moved, DragState state, const Rect& client) {
    if (state != DragText && state != DragLine) return true;
    // Two points are enough: the client area is a rectangle, so whatever lies between two points
    // inside it is inside too.
    return InsideClient(Point{moved.x1, moved.y1}, client) && InsideClient(Point{moved.x2, moved.y2}, client);
}

// ---- read-out --------------------------------------------------------------------------

void ShowReadout(const Plot& plot, Point p, bool secondPoint) {
    // Nothing shows the texts while there is no status bar: they are not made.
    if (!StatusBarWindow()) return;
    const DataPoint d = plot.ToData(p);
    char date[32];
    // Point and figure has columns, not dates: the column under the pointer.
    if (plot.spec->style == StylePointFigure) std::snprintf(date, sizeof date, "Col %d", static_cast<int>(d.time));
    else if (d.time != 0 || HasIntradayTimes(*plot.chart))
        std::snprintf(date, sizeof date, "%s", CompactDateTimeText(DisplayDateForm(), d.date, d.time).c_str());
    else FormatDate(date, DisplayDateForm(), d.date);
    char value[ValueTextSize] = {};
    // The window answers the format message by writing into `value`, through the pointer and size
    // handed over here.
    ValueText text{d.value, value, ValueTextSize};
    messages::FormatValue(plot.window, text);
    SetStatusField(secondPoint ? StatusSecondDateField : StatusDateField, date);
    SetStatusField(secondPoint ? StatusSecondValueField : StatusValueField, value);
}

// ---- pointer move -----------------------------------------------------------------------

void PointerMove(const Plot& plot, Point p) {
    ToolState& t = Tools();
    const bool mine = GetCapture() == plot.window;
    // Relies on the order of DragState: the moves of existing drawings start at DragText, and
    // DragNewItem must stay below it.
    if (mine && t.drag >= DragText) {
        const Point d = Movement(p, t.last, t.drag);
        const RubberBand moved = Shifted(t.band, d.x, d.y);
        // A refused step leaves both the band and `t.last` alone. The next accepted position is
        // then measured from the last good one, so the band catches up with the pointer.
        if (!MoveAllowed(moved, t.drag, plot.client)) return;
        DrawBand(plot.window, t.band);
        t.band = moved;
        DrawBand(plot.window, t.band);
        t.last = p;
    } else if (mine && t.drag == DragNewItem) {
        // The start of the band stays where the button went down; only the far end follows the
        // pointer.
        DrawBand(plot.window, t.band);
        t.band.x2 = p.x;
        t.band.y2 = p.y;
        DrawBand(plot.window, t.band);
    }
    // While a new item is being drawn the read-out goes to the second pair of fields and the first
    // pair keeps its texts.
    ShowReadout(plot, p, mine && t.drag == DragNewItem);
}

// ---- button down ------------------------------------------------------------------------

Attachment NewLine(const Plot& plot, int kind) {
    const LineDefaults line = NewLineDefaults();
    Attachment a;
    a.kind = static_cast<std::uint8_t>(kind);
    // The colour is picked with the plot's background in view, so the same defaults can give
    // different colours on different graphs.
    a.color = static_cast<std::uint8_t>(NewLineColorOn(line, plot.spec->backgroundColor));
    a.penStyle = static_cast<std::uint8_t>(line.style);
    a.penWidth = 0;
    // Anchored means that Placed finds the points from their dates and values, not from the stored
    // pixels.
    a.placement = PlacementAnchored;
    return a;
}


// Places a text, a vertical or a horizontal line at the snapped pointer and draws it.
void PlaceAt(const Plot& plot, Point p, Attachment a) {
    const Point at = plot.Snap(p);
    // The data are read at the snapped pixel and not at the pointer, so both halves of the point
    // describe the same place.
    a.points[0] = AtPixel(plot.ToData(at), at);
    // Copied before the drawing is added: this is the list an undo returns to.
    std::vector<Attachment> before = plot.spec->attachments;
    plot.spec->attachments.push_back(a);
    DrawAttachmentNow(plot.window, *plot.spec, plot.spec->attachments.back());
    RecordDrawingChange(plot.window, std::move(before));
    MarkCurrentGroupChanged();
}

void StartBand(const Plot& plot, Point p, int kind) {
    ToolState& t = Tools();
    // The band starts without any extent, so a selection released on the spot is recognised as
    // empty and does not zoom.
    t.band = RubberBand{p.x, p.y, p.x, p.y, kind};
    SetCapture(plot.window);
    t.drag = DragNewItem;
    DrawBand(plot.window, t.band);
}

void StartMove(const Plot& plot, int index, DragState state, Point at, const RubberBand& band) {
    ToolState& t = Tools();
    t.moving = index;
    t.drag = state;
    t.band = band;
    // `dragStart` stays put during the drag while `last` advances with each accepted step.
    // FinishMove applies their difference to the drawing's points.
    t.dragStart = t.last = at;
    SetCapture(plot.window);
    DrawBand(plot.window, t.band);
}

// The placement painting uses: anchored points from their data, floating at their pixels.
bool Placed(const Plot& plot, const Attachment& a, int i, Point& out) {
    if (IsAnchored(a)) return plot.ToPixels(DataOf(a.points[i]), out);
    out = Point{a.points[i].x, a.points[i].y};
    return true;
}

// Runs the edit dialog of a double-clicked drawing; "delete" removes it.
void EditFromGraph(const Plot& plot, int index) {
    const AttachmentDialogs& dialogs = CurrentAttachmentDialogs();
    // This refers into the list, so it must not be used once DeleteAttachment has run.
    Attachment& a = plot.spec->attachments[static_cast<std::size_t>(index)];
    auto* edit = a.kind == AttachText ? dialogs.editText : dialogs.editLine;
    if (!edit) return;
    // The dialog edits the drawing in place, so the earlier state has to be copied before it
    // opens.
    std::vector<Attachment> before = plot.spec->attachments;
    const int result = edit(plot.window, a, true);
    if (result == EditDelete) DeleteAttachment(*plot.spec, index);
    else if (result == EditChanged) MarkCurrentGroupChanged();
    if (result == EditDelete || result == EditChanged) RecordDrawingChange(plot.window, std::move(before));
    if (result != EditCancelled) InvalidateWnd(plot.window);
}

// The normal tool: texts first, then the other drawings; the first hit is taken.
void HitTest(const Plot& plot, Point p, bool doubleClick) {
    std::vector<Attachment>& list = plot.spec->attachments;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Attachment& a = list[i];
        const Rect& r = a.textRect;
        // The right and bottom edges do not belong to the text: a rectangle from 10 to 20 is hit
        // at x 10 to 19.
        if (a.kind != AttachText || p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
        if (doubleClick) EditFromGraph(plot, static_cast<int>(i));
        else StartMove(plot, static_cast<int>(i), DragText, p, RubberBand{r.left, r.top, r.right, r.bottom, BandRectangle});
        return;
    }
    // Trend, speed and vertical lines are compared with the snapped pointer; horizontal ones use
    // the pointer's own y.
    const Point snapped = plot.Snap(p);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Attachment& a = list[i];
        Point at = snapped;
        RubberBand band;
        DragState state = DragNone;
        Point p1, p2;
        if (a.kind == AttachLine || a.kind == AttachSpeed) {
            if (!Placed(plot, a, 0, p1) || !Placed(plot, a, 1, p2)) continue;
            band = RubberBand{p1.x, p1.y, p2.x, p2.y, BandLine};
            // On a hit `at` becomes the point found on the segment, and the drag is then measured
            // from there instead of from the pointer.
            bool hit = HitSegment(p1, p2, snapped, &at, HitSlack);
            // A speed drawing has two lines leaving point 0, one to point 1 and one to point 2.
            // The second is tried only when the first was missed, and the band then shows that
            // one.
            if (!hit && a.kind == AttachSpeed && Placed(plot, a, 2, p2)) {
                band = RubberBand{p1.x, p1.y, p2.x, p2.y, BandLine};
                hit = HitSegment(p1, p2, snapped, &at, HitSlack);
            }
            if (hit) state = DragLine;
        } else if (a.kind == AttachVLine) {
            if (!Placed(plot, a, 0, p1) || std::abs(snapped.x - p1.x) > HitSlack) continue;
            band = RubberBand{snapped.x, 1, snapped.x, plot.client.bottom - 1, BandLine};
            // The pointer jumps to the snapped x, the same x from which StartMove measures the
            // drag. Its y is kept, as vertical movement does not count for this kind.
            MovePointer(plot.window, Point{snapped.x, p.y});
            state = DragVLine;
        } else if (a.kind == AttachHLine) {
            if (!Placed(plot, a, 0, p1) || std::abs(p.y - p1.y) > HitSlack) continue;
            band = RubberBand{1, p.y, plot.client.right - 1, p.y, BandLine};
            state = DragHLine;
        }
        // Texts end up here as well: the first loop has dealt with them, and no branch above sets
        // a state for them.
        if (state == DragNone) continue;
        if (doubleClick) EditFromGraph(plot, static_cast<int>(i));
        else StartMove(plot, static_cast<int>(i), state, at, band);
        return;
    }
}

void ButtonDown(const Plot& plot, Point p, unsigned flags, bool doubleClick) {
    ToolState& t = Tools();
    // FinishMove compares the release with this point to decide whether the plot needs repainting.
    t.press = p;
    const bool shift = (flags & MouseShift) != 0;
    switch (t.tool) {
    case ToolText:
        PlaceAt(plot, p, TextFromDefaults());
        // The text tool serves for one placement even when tools are sticky; the line tools below
        // return to normal only when they are not.
        t.tool = ToolNormal;
        return;
    case ToolVerticalLine:
    case ToolHorizontalLine:
        PlaceAt(plot, p, NewLine(plot, t.tool == ToolVerticalLine ? AttachVLine : AttachHLine));
        if (!StickyTools()) t.tool = ToolNormal;
        return;
    default:
        break;
    }
    // Shift turns a press into a selection whatever the tool, except for the text, vertical and
    // horizontal tools, which have already returned.
    if (t.tool == ToolSelect || t.tool == ToolShiftSelect || shift) {
        t.tool = shift ? ToolShiftSelect : ToolSelect;
        SetCursorShape(ToolCursor(t.tool));
        StartBand(plot, p, BandRectangle);
        return;
    }
    if (t.tool == ToolTrendLine || t.tool == ToolParallelLines || t.tool == ToolSpeedResistance) {
        SetCursorShape(ToolCursor(t.tool));
        StartBand(plot, p, BandLine);
        Attachment a = NewLine(plot, t.tool == ToolSpeedResistance ? AttachSpeed : AttachLine);
        const Point at = plot.Snap(p);
        a.points[0] = AtPixel(plot.ToData(at), at);
        // The drawing joins the list at the press with only its first point set. `t.moving`
        // remembers its index so that FinishNewLine can complete it on release.
        plot.spec->attachments.push_back(a);
        t.moving = static_cast<int>(plot.spec->attachments.size()) - 1;
        return;
    }
    // The normal tool picks drawings up only while the chart shows all its records.
    if (plot.chart->firstVisible != 0 || plot.chart->lastVisible != plot.chart->count - 1) {
        SetStatusField(StatusHelpField, "Selection Mode Unavailable");
        return;
    }
    HitTest(plot, p, doubleClick);
}

// ---- button up ----------------------------------------------------------------------------

void FinishMove(const Plot& plot, Point p) {
    ToolState& t = Tools();
    // Erased first, while `t.band` still holds the coordinates that were drawn.
    DrawBand(plot.window, t.band);
    const Point d = Movement(p, t.last, t.drag);
    const RubberBand moved = Shifted(t.band, d.x, d.y);
    // The release counts as one more step under the same limit. If it would take the drawing out
    // of the plot, the last accepted position stands.
    if (MoveAllowed(moved, t.drag, plot.client)) {
        t.band = moved;
        t.last = p;
    }
    ReleaseCapture();
    // The index dates from the press, so it is checked against the list as it is now before it is
    // used.
    if (t.moving < 0 || t.moving >= static_cast<int>(plot.spec->attachments.size())) return;
    std::vector<Attachment> before = plot.spec->attachments;
    Attachment& a = plot.spec->attachments[static_cast<std::size_t>(t.moving)];
    // HitTest reads this rectangle for texts, so a moved text can be picked up at its new place.
    a.textRect = Rect{t.band.x1, t.band.y1, t.band.x2, t.band.y2};
    const Point total = Movement(t.last, t.dragStart, t.drag);
    // A speed drawing has three points and a trend line two; texts, vertical and horizontal lines
    // have one.
    const int points = t.drag == DragLine ? (a.kind == AttachSpeed ? 3 : 2) : 1;
    for (int i = 0; i < points; ++i) {
        AttachmentPoint& q = a.points[i];
        Point at{q.x, q.y};
        if (IsAnchored(a)) plot.ToPixels(DataOf(q), at);  // start from where it is drawn
        at.x += total.x;
        at.y += total.y;
        // Pixel and data are both rewritten: a point at (100, 80) moved by (5, 0) is stored at
        // (105, 80) with the date and value found there.
        q = AtPixel(plot.ToData(at), at);
    }
    // A click that moved nothing is no step to undo.
    if (total.x != 0 || total.y != 0) RecordDrawingChange(plot.window, std::move(before));
    MarkCurrentGroupChanged();
    if (p.x != t.press.x || p.y != t.press.y) InvalidateWnd(plot.window);
}

void FinishSelection(const Plot& plot) {
    ToolState& t = Tools();
    RubberBand b = t.band;
    // Must come before the corners are sorted, with the band as it was last drawn.
    DrawBand(plot.window, b);
    ReleaseCapture();
    // A drag up or to the left arrives reversed: (50, 40) to (20, 10) becomes (20, 10) to (50,
    // 40).
    if (b.x1 > b.x2) std::swap(b.x1, b.x2);
    if (b.y1 > b.y2) std::swap(b.y1, b.y2);
    // A band without width or height selects nothing, so a plain click leaves the view alone.
    if (b.x1 == b.x2 || b.y1 == b.y2) return;
    ChartData& chart = *plot.chart;
    const double u = MakeDatedGeometry(chart, plot.client.right).unitWidth;
    ZoomSelection z = SelectionZoom(b.x1, b.y1, b.x2, b.y2, chart.firstVisible, u, plot.client.bottom,
                                    plot.spec->valueTop, plot.spec->valueBottom);
    // With 100 records a band reaching record 104 ends at 99. The inner max keeps the upper limit
    // at 0 for an empty chart, since std::clamp needs its limits in order.
    chart.firstVisible = std::clamp(z.firstVisible, 0, std::max(0, chart.count - 1));
    // The lower limit is the new first record, so the last one cannot come before it.
    chart.lastVisible = std::clamp(z.lastVisible, chart.firstVisible, std::max(0, chart.count - 1));
    // Both ends are included: records 20 to 29 make 10.
    chart.visibleCount = chart.lastVisible - chart.firstVisible + 1;
    chart.zoomType = 2;
    if (ShowsLogScale(*plot.spec)) {  // the band's edges read on the log scale
        // y grows downward, so the smaller y1 gives the top value.
        z.top = static_cast<std::int32_t>(plot.ToData(Point{b.x1, b.y1}).value);
        z.bottom = static_cast<std::int32_t>(plot.ToData(Point{b.x1, b.y2}).value);
    }
    // Rounding follows the log scale step so that it works on the values finally chosen.
    RoundRangeFor(*plot.spec, z.top, z.bottom);
    std::int32_t range[2] = {z.top, z.bottom};
    messages::SetValueRange(plot.window, range);
    plot.spec->userRange = 1;  // stays while the view moves, until the next reset
    // The visible records belong to the chart and are shared by its graphs, so the other plots are
    // repainted too. The value range changed in this graph alone, so only its labels are.
    if (chart.priceGraph) messages::RepaintPlot(chart.priceGraph);
    for (int i = 0; i < chart.graphCount && i < MaxIndicatorPanes; ++i)
        if (chart.indicatorGraphs[i]) messages::RepaintPlot(chart.indicatorGraphs[i]);
    messages::RepaintLabels(plot.spec->pane);
    if (chart.window) {
        messages::RefreshDateAxis(chart.window);
        messages::UpdateScrollBar(chart.window);

    }
}

void FinishNewLine(const Plot& plot, Point p, unsigned flags) {
    ToolState& t = Tools();
    DrawBand(plot.window, t.band);
    ReleaseCapture();
    // Checked before use, because the index was stored at the press.
    if (t.moving < 0 || t.moving >= static_cast<int>(plot.spec->attachments.size())) return;
    Attachment& a = plot.spec->attachments[static_cast<std::size_t>(t.moving)];
    AttachmentPoint e = AtPixel(plot.ToData(p), p);
    // ExtendLine expects its second point at or to the right of the first, so a line drawn
    // leftwards is turned round here.
    if (e.x < a.points[0].x) std::swap(e, a.points[0]);  // point 1 is the left end
    const bool extend = t.autoExtend || (flags & MouseControl) != 0;
    // Read after the swap, so lines are extended from the left end whichever way the user drew
    // them.
    const Point p1{a.points[0].x, a.points[0].y};
    auto extended = [&](AttachmentPoint q) {
        const Point end = ExtendLine(p1, Point{q.x, q.y}, plot.client);
        return AtPixel(plot.ToData(end), end);
    };
    if (a.kind == AttachSpeed) {
        // From 30 to 60 the difference is 30, which gives the values 40 and 50.
        const SpeedValues v = SpeedResistanceValues(a.points[0].value, e.value);
        for (int i = 1; i <= 2; ++i) {
            AttachmentPoint& q = a.points[i];
            // Both points take the date of the end point and differ from it only in value. The
            // pixel copied from `e` belongs to the end value, so it is worked out anew before the
            // line is extended.
            q = e;
            q.value = i == 1 ? v.second : v.third;
            Point at{q.x, q.y};
            if (plot.ToPixels(DataOf(q), at)) q.x = at.x, q.y = at.y;
            if (extend) q = extended(q);
        }
    } else {
        if (extend) e = extended(e);
        a.points[1] = e;
    }
    DrawAttachmentNow(plot.window, *plot.spec, a);
    // ButtonUp may already have put `t.tool` back to normal, so the tool is taken from
    // `pressTool`. The push_back below can move the list's storage, so `a` must not be used after
    // it.
    if (t.pressTool == ToolParallelLines) {
        // The copy lies on the first line until the user moves it away.
        plot.spec->attachments.push_back(Attachment(a));
        // Done even with sticky tools, so the next press can pick up the copy.
        t.tool = ToolNormal;
    }
    // Before the new line (and its copy) the list ended where the line now stands.
    const auto& list = plot.spec->attachments;
    // The line has been in the list since the press, so the earlier state is what precedes it:
    // with `t.moving` at 3, drawings 0 to 2.
    RecordDrawingChange(plot.window, std::vector<Attachment>(list.begin(), list.begin() + t.moving));
    MarkCurrentGroupChanged();
}

void ButtonUp(const Plot& plot, Point p, unsigned flags) {
    ToolState& t = Tools();
    SetStatusField(StatusHelpField, "");
    SetStatusField(StatusSecondDateField, "");
    SetStatusField(StatusSecondValueField, "");
    // Saved before the next line can reset the tool, because FinishNewLine still has to know which
    // one was used.
    t.pressTool = t.tool;
    // Selecting is good for one use, even with sticky tools.
    if (t.tool == ToolSelect || t.tool == ToolShiftSelect || !StickyTools()) t.tool = ToolNormal;
    // A press that only placed a text or a line took no capture, so there is nothing to finish.
    if (GetCapture() == plot.window) {
        if (t.drag >= DragText) FinishMove(plot, p);
        else if (t.drag == DragNewItem && t.band.kind == BandRectangle) FinishSelection(plot);
        else if (t.drag == DragNewItem) FinishNewLine(plot, p, flags);
    }
    // Cleared last, since the finishing steps read both, and cleared even when none of them ran,
    // so no gesture is carried over to the next press.
    t.drag = DragNone;
    t.moving = -1;
}

}  // namespace

MsgResult PlotToolsProc(WindowHandle window, unsigned msg, MsgParam wParam, MsgParam lParam, bool* handled) {
    switch (msg) {
    case MsgSetCursor:
        SetCursorShape(ToolCursor(Tools().tool));
        *handled = true;
        return 1;
    case MsgMouseMove:
    case MsgLButtonDown:
    case MsgLButtonDblClk:
    case MsgLButtonUp: {
        *handled = true;
        Plot plot;
        // The message already counts as handled, so without a chart it is swallowed and does not
        // reach the next extension.
        if (!MakePlot(window, plot)) return 0;
        // With the mouse captured the pointer can leave the window; the steps below work with
        // points inside it.
        const Point p = ClampToClient(PointOf(lParam), plot.client);
        const unsigned flags = static_cast<unsigned>(wParam);
        if (msg == MsgMouseMove) PointerMove(plot, p);
        else if (msg == MsgLButtonUp) ButtonUp(plot, p, flags);
        else ButtonDown(plot, p, flags, msg == MsgLButtonDblClk);
        return 0;
    }
    case MsgAttachmentsDialog: {
        const AttachmentDialogs& dialogs = CurrentAttachmentDialogs();
        GraphSpec* spec = PlotSpec(window);
        // `handled` has not been set yet, so without a dialog or a record the message passes on to
        // the next extension or the default.
        if (!dialogs.list || !spec) return 0;
        *handled = true;
        if (dialogs.list(window, *spec)) InvalidateWnd(window);
        return 0;
    }
    default:
        return 0;
    }
}
