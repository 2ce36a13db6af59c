/*
 * Shows the active chart's values as tabbed text in a floating window that grows to fit them.
 * CreateDataWindow allocates the state and passes it through the creation parameter; MsgCreate
 * attaches it to the window and the later messages read it from there. A refresh message has the
 * active chart fill a buffer, and SetText stores the result, enlarges the window if needed and
 * marks the text area for repainting, so that MsgPaint draws only from the stored string. The font
 * is borrowed and must outlive the window. The parsing, measuring and placing functions at the end
 * need no window.
 */
#include "ui/data_window.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "chartwin/chart_window.h"
#include "platform/mdi.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {

// Margins of the readout in the client area, as painted.
constexpr int MarginLeft = 10, MarginTop = 8, MarginRight = 20, MarginBottom = 16;
// Set when the text is emptied: once the closing chart has gone, the window shows
// whether any chart is left.
constexpr int EmptyCheckTimer = 1;
// The title at creation, and again whenever no chart is found active.
constexpr const char* EmptyTitle = "Data";

struct DataWindowState {
    WindowHandle frame = nullptr;
    const FontSpec* font = nullptr;
    std::string text;
};

// The class is checked before the pointer is read because DataWindowText accepts any handle, and
// slot 0 of another class's window would hold something else. Callers must expect null.
DataWindowState* StateOf(WindowHandle w) {
    return IsWnd(w) && GetWndClassName(w) == DataWindowClass
               ? GetWindowPointer<DataWindowState>(w, 0)
               : nullptr;
}

// Each edge moves inward by its own amount. Nothing keeps the edges from crossing, so a rectangle
// smaller than its insets comes out inverted.
Rect Inset(const Rect& r, int left, int top, int right, int bottom) {
    return Rect{r.left + left, r.top + top, r.right - right, r.bottom - bottom};
}

// The static frame around the client area less 4 pixels, then the readout in the
// data font with tabs every nine characters.
void Paint(WindowHandle w, DrawContext& dc, const DataWindowState& s) {
    const Rect c = GetClientRect(w);
    const Rect frame = Inset(c, 4, 4, 4, 4);
    dc.FillRect(frame, ColorWhite);
    dc.FrameRect(frame, MakeColor(128, 128, 128));
    dc.FrameRect(Inset(frame, 1, 1, 1, 1), MakeColor(64, 64, 64));
    // An empty readout still gets its background and frame.
    if (s.text.empty()) return;
    dc.SetFont(*s.font);
    dc.SetTextColor(ColorBlack);
    dc.SetBackgroundMode(BackgroundTransparent);
    dc.DrawTextInRect(Inset(c, MarginLeft, MarginTop, MarginRight, MarginBottom), s.text, TextLeft | TextExpandTabs);
}

// The insets start inside the border, which takes 4 pixels of gap and two nested frame lines, so a
// change of text does not invalidate the frame.
void RepaintText(WindowHandle w) {
    const Rect r = Inset(GetClientRect(w), 6, 6, 12, 12);
    InvalidateWnd(w, &r);
}

// Grows the window so that the readout fits inside the margins of the paint; it
// never shrinks what the user has made of it.
void FitText(WindowHandle w, const DataWindowState& s) {
    if (s.text.empty() || !s.font) return;
    // The one-pixel image exists only to supply a drawing context, so that text can be measured
    // outside a paint.
    Image probe(1, 1);
    auto dc = probe.Draw();
    dc->SetFont(*s.font);
    const Size need = ReadoutExtent(s.text, [&dc](std::string_view piece) { return dc->TextExtent(piece).cx; },
                                    dc->GetTextMetrics());
    const Rect client = GetClientRect(w);
    // Only a shortfall counts. A readout 250 wide in a client area 200 wide needs 250 + 10 + 20 -
    // 200 = 80 more pixels; in one 300 wide the result is negative and becomes 0.
    const int wider = std::max(0, need.cx + MarginLeft + MarginRight - client.right);
    const int taller = std::max(0, need.cy + MarginTop + MarginBottom - client.bottom);
    if (wider == 0 && taller == 0) return;
    // The shortfall is added to the outer rectangle, which leaves the space taken by caption and
    // borders as it is. The top left corner stays put and the window extends right and down.
    const Rect r = GetWindowRect(w);
    MoveWnd(w, Rect{r.left, r.top, r.right + wider, r.bottom + taller});
}

// Sets the readout, repainting only when it changed (the slide cursor sends one
// refresh per move, mostly within the same record).
void SetText(WindowHandle w, DataWindowState& s, std::string text) {
    if (text == s.text) return;
    // Stored first because FitText measures s.text; fitted before the repaint so that the
    // invalidated area comes from the enlarged client rectangle.
    s.text = std::move(text);
    FitText(w, s);
    RepaintText(w);
}

// Asked of the MDI client on each call and not kept, so no handle of a closed chart lingers in the
// state.
WindowHandle ActiveChart(const DataWindowState& s) { return MdiGetActive(MdiClientOf(s.frame)); }

void Refresh(WindowHandle w, DataWindowState& s, int x, WindowHandle chart) {
    WindowHandle active = ActiveChart(s);
    // A null chart means whichever is active. A named chart that is not the active one is ignored,
    // so a background chart cannot replace the readout.
    if (chart && chart != active) return;
    std::string text;
    if (active) {
        // Zero-filled, so the text comes out empty if the chart writes nothing. The chart must
        // stay within ChartReadoutSize, terminator included.
        std::vector<char> buffer(ChartReadoutSize, '\0');
        messages::CollectReadout(active, x, buffer.data());
        text = buffer.data();
    } else {
        SetWndText(w, EmptyTitle);
    }
    SetText(w, s, std::move(text));
}

MsgResult DataWindowProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    // Handled before the state lookup because this message is what attaches the state. Messages
    // that arrive earlier find none and go to the default procedure.
    if (msg == MsgCreate) {
        auto* s = static_cast<DataWindowState*>(CreateInfoOf(lp)->createParam);
        SetWindowPointer(w, 0, s);
        return 0;
    }
    DataWindowState* s = StateOf(w);
    if (!s) return DefaultWndProc(w, msg, wp, lp);
    switch (msg) {
    case MsgDestroy:
        ProfileWriteText("Main", "DataWindowSize", FormatDataWindowSize(GetWindowRect(w)).c_str(), SettingsFile());
        SetWindowWord(w, 0, 0);
        delete s;
        return 0;
    case MsgPaint: Paint(w, *PaintContextOf(wp), *s); return 0;
    case MsgSize: InvalidateWnd(w); return 0;
    // Closing is only a request to the frame: the message is posted and the default handling is
    // not run, so the window is still there when this returns.
    case MsgClose: PostMsg(s->frame, MsgCommand, DataWindowCommand, 0); return 0;
    case MsgRefreshReadout: {
        const messages::RefreshReadoutCall call = messages::UnpackRefreshReadout(wp, lp);
        Refresh(w, *s, call.x, call.chart);
        return 0;
    }
    case MsgClearDataWindow:
        SetText(w, *s, std::string());
        SetTimer(w, EmptyCheckTimer, 1);
        return 0;
    case MsgTimer:
        // The chart that cleared the text has gone by now: without another one the
        // window no longer names it.
        KillTimer(w, EmptyCheckTimer);
        if (!ActiveChart(*s)) SetWndText(w, EmptyTitle);
        return 0;
    default: return DefaultWndProc(w, msg, wp, lp);
    }
}

bool RegisterDataWindowClass() {
    if (IsWindowClassRegistered(DataWindowClass)) return true;
    WindowClass cls;
    cls.name = DataWindowClass;
    cls.proc = DataWindowProc;
    cls.windowWords = 1;
    return RegisterWindowClass(cls);
}

}  // namespace

Rect ParseDataWindowSize(const std::string& text) {
    int l, t, r, b;
    // Fewer than four numbers discards those already read, so a damaged entry never mixes with the
    // defaults. The stored right and bottom are inclusive, hence the + 1: the default
    // "0,0,200,300" gives a window 201 by 301.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &l, &t, &r, &b) != 4) l = 0, t = 0, r = 200, b = 300;
    return Rect{l, t, r + 1, b + 1};
}

// The inverse of ParseDataWindowSize: the - 1 here undoes its + 1, so a place saved and read back
// does not drift. Four integers of up to 11 characters with three commas fit the buffer.
std::string FormatDataWindowSize(const Rect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.top, r.right - 1, r.bottom - 1);
    return text;
}

Size ReadoutExtent(std::string_view text, const std::function<int(std::string_view)>& width,
                   const TextMetrics& metrics) {
    // At least 1, because the tab step below divides by it.
    const int tab = std::max(1, 9 * metrics.averageCharWidth);
    int widest = 0, lines = 0;
    std::size_t start = 0;
    // The <= lets the text after a final line break count as a line: "a\n" has two lines and an
    // empty text one. The loop ends once start passes the size.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        int x = 0;
        std::size_t piece = 0;
        while (true) {
            const std::size_t next = std::min(line.find('\t', piece), line.size());
            x += width(line.substr(piece, next - piece));
            if (next == line.size()) break;
            // With a tab width of 63, text ending at 40 moves on to 63, and text ending exactly at
            // 63 moves to 126, so a tab always advances.
            x = (x / tab + 1) * tab;  // on to the next tab stop
            piece = next + 1;
        }
        widest = std::max(widest, x);
        ++lines;
        start = end + 1;
    }
    return Size{widest, lines * (metrics.height + metrics.externalLeading)};
}

Rect FirstDataWindowPlace(const Rect& workspace, int width, int height) {
    constexpr int margin = 8;
    // A workspace from 0 to 1000 and a width of 201 give 1000 - 8 - 201 = 791. In one only 150
    // wide the result would be -59, so the left edge wins and the window overhangs on the right.
    const int left = std::max(workspace.left, workspace.right - margin - width);
    return Rect{left, workspace.top + margin, left + width, workspace.top + margin + height};
}

WindowHandle CreateDataWindow(WindowHandle frame, const FontSpec* font) {
    if (!font || !RegisterDataWindowClass()) return nullptr;
    const std::string stored = ProfileReadText("Main", "DataWindowSize", "", SettingsFile());
    // Parsed even when nothing is stored, because the default rectangle then supplies the width
    // and height for the first place.
    Rect r = ParseDataWindowSize(stored);
    if (stored.empty()) {
        // Never placed before: inside the frame's workspace, not over its menu bar.
        WindowHandle client = MdiClientOf(frame);
        WindowHandle area = client ? client : frame;
        // Client coordinates are mapped to the screen, since the stored place and the created
        // window use screen positions.
        const Point corner = MapPoint(area, nullptr, Point{0, 0});
        const Rect size = GetClientRect(area);
        r = FirstDataWindowPlace(Rect{corner.x, corner.y, corner.x + size.right, corner.y + size.bottom},
                                 r.right - r.left, r.bottom - r.top);
    }
    auto* state = new DataWindowState{frame, font, ""};
    WindowHandle w = CreateWnd(DataWindowClass, EmptyTitle, StyleVisible, r, frame, 150, state);
    if (!w) delete state;
    return w;
}

// Returns a copy, empty for a handle that is not a data window.
std::string DataWindowText(WindowHandle dataWindow) {
    DataWindowState* s = StateOf(dataWindow);
    return s ? s->text : std::string();
}
