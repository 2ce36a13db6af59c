/*
 * Runs the slide bar: draws a ruler with a thumb and reports the thumb's position to the parent
 * chart. Each bar owns a SlideData, created on MsgCreate, reached through a window word and
 * deleted on MsgDestroy. Drags, the one-pixel step messages and a shrinking bar all go through
 * MoveThumb, which clamps, stores, repaints and then notifies, so the position and the thumb's
 * left edge change together.
 */
#include "chartwin/slide_bar.h"

#include <cstdint>

#include "vocabulary/messages.h"
#include "chartwin/chart_window.h"
#include "platform/window.h"

namespace {

// Index of the window word holding the SlideData pointer; RegisterSlideBarClass must reserve it
// through windowWords.
constexpr int DataWord = 0;
constexpr Color Gray = MakeColor(128, 128, 128);

// position is thumb.left - 1 throughout: the thumb starts at left edge 1, which is position 0.
struct SlideData {
    std::int16_t position = 0;
    bool dragging = false;
    // Distance from the thumb's left edge to the pointer at the press, kept so that the thumb does
    // not jump under the pointer.
    int grabOffset = 0;
    Rect thumb{1, 0, 24, SlideThumbHeight};
};

SlideData* DataOf(WindowHandle slide) { return GetWindowPointer<SlideData>(slide, DataWord); }

// The width tested is SlideThumbWidth, not thumb.right: with the left edge at 1, x from 1 to 15
// hits.
bool OnThumb(const SlideData& data, Point p) {
    return p.x >= data.thumb.left && p.x < data.thumb.left + SlideThumbWidth && p.y >= data.thumb.top &&
           p.y < data.thumb.bottom;
}

// The thumb: a raised grey block with a pointer notch down its middle.
void DrawThumb(DrawContext& dc, int left) {
    const int right = left + SlideThumbWidth, bottom = SlideThumbHeight;
    dc.FillRect(Rect{left, 0, right, bottom}, MakeColor(192, 192, 192));
    const Pen previous = dc.SetPen(Pen{PenSolid, 1, ColorWhite});
    dc.MoveTo(left, bottom - 1);
    dc.LineTo(left, 0);
    dc.LineTo(right - 1, 0);
    dc.SetPen(Pen{PenSolid, 1, ColorBlack});
    dc.MoveTo(right - 1, 0);
    dc.LineTo(right - 1, bottom - 1);
    dc.LineTo(left - 1, bottom - 1);
    dc.SetPen(Pen{PenSolid, 1, Gray});
    dc.MoveTo(right - 2, 1);
    dc.LineTo(right - 2, bottom - 2);
    dc.LineTo(left, bottom - 2);
    dc.SetPen(Pen{PenSolid, 1, ColorBlack});
    const int mid = left + SlideThumbWidth / 2;
    dc.MoveTo(mid, 4);
    dc.LineTo(mid, bottom - 4);
    dc.SetPen(previous);
}

void Paint(WindowHandle slide, const SlideData& data, DrawContext& dc) {
    const Rect r = GetClientRect(slide);
    const int w = r.right, h = r.bottom;
    const Pen previous = dc.SetPen(Pen{PenSolid, 1, ColorBlack});
    // A tick every 3 pixels from x = 1, each fifth one longer: the long ones fall at 1, 16, 31 and
    // so on.
    for (int i = 0; 1 + 3 * i < w; ++i) {
        const int x = 1 + 3 * i;
        const bool major = i % 5 == 0;
        dc.MoveTo(x, major ? 4 : 6);
        dc.LineTo(x, major ? h - 3 : h - 5);
    }
    dc.SetPen(Pen{PenSolid, 1, ColorWhite});
    // White highlights one pixel right of the long ticks, at 2, 17, 32; the step of 15 must match
    // five ticks of 3 pixels.
    for (int x = 2; x < w; x += 15) {
        dc.MoveTo(x, 4);
        dc.LineTo(x, h - 3);
    }
    dc.MoveTo(0, 0);
    dc.LineTo(w, 0);
    dc.MoveTo(0, 13);
    dc.LineTo(w, 13);
    dc.SetPen(Pen{PenSolid, 1, Gray});
    dc.MoveTo(0, h - 2);
    dc.LineTo(w, h - 2);
    dc.SetPen(Pen{PenSolid, 1, ColorBlack});
    dc.MoveTo(0, h - 1);
    dc.LineTo(w, h - 1);
    const Brush brush = dc.SetBrush(Brush{true, ColorWhite});
    // The box is drawn after the ticks so that its outline lies over them, and the thumb comes
    // last to cover both.
    dc.Rectangle(1, 8, w - 1, h - 8);
    dc.SetBrush(brush);
    dc.SetPen(previous);
    DrawThumb(dc, data.thumb.left);
}

// Moves the thumb's left edge to x (clamped to the bar); the chart hears of the new
// position with 1154.
void MoveThumb(WindowHandle slide, SlideData& data, int x) {
    const int width = GetClientRect(slide).right;
    // The right limit is applied before the left one, so on a bar too narrow for both the thumb
    // ends at 1. A bar 200 wide allows left edges 1 to 184, positions 0 to 183.
    if (x > width - 16) x = width - 16;
    if (x < 1) x = 1;
    // An unchanged place, such as a step against either end, causes no repaint and no
    // notification.
    if (x == data.thumb.left) return;
    const Rect old{data.thumb.left, 0, data.thumb.left + SlideThumbWidth, SlideThumbHeight};
    // The right edge moves first because the shift is computed from the old left edge.
    data.thumb.right += x - data.thumb.left;
    data.thumb.left = x;
    data.position = static_cast<std::int16_t>(x - 1);
    const Rect now{x, 0, x + SlideThumbWidth, SlideThumbHeight};
    InvalidateWnd(slide, &old, true);
    InvalidateWnd(slide, &now, true);
    UpdateWnd(slide);
    // Sent last: a chart that asks for MsgGetSlidePosition while handling this gets the new
    // position.
    if (WindowHandle chart = GetParentWnd(slide)) messages::NotifySlideMoved(chart, data.position);
}

MsgResult SlideProc(WindowHandle slide, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgCreate) {
        SetWindowPointer(slide, DataWord, new SlideData);
        return 0;
    }
    SlideData* data = DataOf(slide);
    // Before MsgCreate and after MsgDestroy there is no SlideData, and messages get the default
    // handling.
    if (!data) return DefaultWndProc(slide, msg, wParam, lParam);
    const Point p{ParamLow(lParam), ParamHigh(lParam)};
    switch (msg) {
    case MsgDestroy:
        if (data->dragging && GetCapture() == slide) ReleaseCapture();
        // The word is cleared before the delete, so a later message finds null rather than a freed
        // pointer.
        SetWindowWord(slide, DataWord, 0);
        delete data;
        return 0;
    case MsgPaint:
        if (DrawContext* dc = PaintContextOf(wParam)) Paint(slide, *data, *dc);

        return 0;
    case MsgSetCursor:
        return 1;  // the shape follows the pointer in MsgMouseMove
    case MsgMouseMove:
        // During a drag the sizing shape stays even when the pointer leaves the thumb.
        SetCursorShape(data->dragging || OnThumb(*data, p) ? CursorSizeWE : CursorArrow);
        // Pressed at x = 20 with the left edge at 15, the offset is 5; a pointer at 60 then asks
        // for a left edge of 55.
        if (data->dragging) MoveThumb(slide, *data, p.x - data->grabOffset);
        return 0;
    case MsgLButtonDown:
        if (OnThumb(*data, p)) {
            data->dragging = true;
            data->grabOffset = p.x - data->thumb.left;
            SetCapture(slide);
        }
        return 0;
    case MsgLButtonUp:
        if (data->dragging) {
            data->dragging = false;
            ReleaseCapture();
        }
        return 0;
    case MsgSlideRight:
        MoveThumb(slide, *data, data->thumb.left + 1);
        return 0;
    case MsgSlideLeft:
        MoveThumb(slide, *data, data->thumb.left - 1);
        return 0;
    case MsgGetSlidePosition:
        return data->position;
    case MsgSize:
        // A narrower bar brings the thumb back onto it, where it can be grabbed again.
        // A bar too narrow for the thumb (a minimised chart) keeps the position.
        if (GetClientRect(slide).right - 16 >= 1 && data->thumb.left > GetClientRect(slide).right - 16)
            MoveThumb(slide, *data, data->thumb.left);
        return DefaultWndProc(slide, msg, wParam, lParam);
    default:
        return DefaultWndProc(slide, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterSlideBarClass() {
    if (IsWindowClassRegistered(SlideWindowClass)) return;
    WindowClass cls;
    cls.name = SlideWindowClass;
    cls.proc = SlideProc;
    cls.windowWords = 1;
    RegisterWindowClass(cls);
}

Rect SlideThumbRect(WindowHandle slide) {
    // The class is checked first because another class may keep something else in this window
    // word, which must not be read as a SlideData.
    if (!IsWnd(slide) || GetWndClassName(slide) != SlideWindowClass) return Rect{};
    const SlideData* data = DataOf(slide);
    return data ? data->thumb : Rect{};
}
