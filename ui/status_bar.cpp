/*
 * Draws a bar of text panels with a clock at the right, and keeps all its data in a StatusBarState
 * held by the window itself. StatusBarProc creates that state on MsgCreate, lays the panels out on
 * MsgSize, and stores texts sent by message, which Paint later draws. Changes do not draw
 * directly: they alter the state and invalidate the window. The timer, a paint and a refresh
 * message all go through UpdateClock, which rewrites the clock text when the minute has changed or
 * when forced.
 */
#include "ui/status_bar.h"

#include <algorithm>
#include <cstdio>

#include "chart/dates.h"
#include "graph/palette.h"
#include "platform/text.h"
#include "platform/window.h"
#include "ui/program_fonts.h"
#include "vocabulary/messages.h"

namespace {

constexpr int ClockTimer = 1;
constexpr int ClockPeriodMs = 5000;
constexpr int StatusClockPanel = 149;

struct StatusBarState {
    // Not owned: it points at the creator's font and is read again at each layout and paint.
    const FontSpec* font = nullptr;
    std::string texts[StatusPanelCount];
    StatusLayout layout{};
    // -1 equals no real minute (0 to 59), so the first update fills in the clock even when it is
    // not forced.
    int shownMinute = -1;  // the minute of the clock last shown
};

// Gives null for a window that is gone or of another class, and once MsgDestroy has cleared the
// slot. The class test matters because slot 0 of a foreign window could hold anything.
StatusBarState* StateOf(WindowHandle bar) {
    return IsWnd(bar) && GetWndClassName(bar) == StatusBarClass
               ? GetWindowPointer<StatusBarState>(bar, 0)
               : nullptr;
}

bool IsPanel(int panel) { return panel >= FirstStatusPanel && panel <= LastStatusPanel; }

// At most `limit` bytes, never ending inside a UTF-8 sequence.
std::string CutText(const char* text, int limit) {
    std::string s = text ? text : "";
    s.resize(Utf8CutLength(s, limit));
    return s;
}

Color FaceColor() { return DisplayColorCount() < 3 ? MakeColor(130, 130, 130) : MakeColor(192, 192, 192); }

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The panel widths come from sample texts measured in the current font, and this runs on MsgSize
// alone. Until the first one the panels are empty rectangles, and a changed font affects the
// widths only at the next size message.
void LayOut(WindowHandle bar, StatusBarState& s) {
    const FontSpec& f = *s.font;
    const Rect c = GetClientRect(bar);
    s.layout = LayOutStatusPanels(c.right, c.bottom, FontTextWidth(f, "99/99/9999W"), FontTextWidth(f, "9999999.999"),
                                  FontTextWidth(f, "99/99/9999  99:99AMW"));
    InvalidateWnd(bar);
}

// A panel: a sunken edge, the face inset 2 pixels at the left and 1 elsewhere, and
// the text in the status font from 1 pixel further right, clipped to the face.
void DrawPanel(DrawContext& dc, const Rect& r, const std::string& text, const FontSpec& font) {
    dc.FillRect(Rect{r.left, r.top, r.right, r.top + 1}, MakeColor(128, 128, 128));
    dc.FillRect(Rect{r.left, r.top, r.left + 1, r.bottom}, MakeColor(128, 128, 128));
    // Drawn after the grey edges, so the white ones own the bottom left and top right corners.
    dc.FillRect(Rect{r.left, r.bottom - 1, r.right, r.bottom}, ColorWhite);
    dc.FillRect(Rect{r.right - 1, r.top, r.right, r.bottom}, ColorWhite);
    const Rect face{r.left + 2, r.top + 1, r.right - 1, r.bottom - 1};
    dc.FillRect(face, FaceColor());
    if (text.empty()) return;
    dc.Save();
    dc.SetClipRect(face);
    dc.SetFont(font);
    dc.SetTextColor(ColorBlack);
    dc.SetBackgroundMode(BackgroundTransparent);
    dc.SetTextAlign(AlignLeft | AlignTop);
    const int height = dc.GetTextMetrics().height;
    const int y = face.top + (face.bottom - face.top - height) / 2;
    // Centred in height, but never above the face: with a face 20 high and text 14 high it starts
    // 3 pixels down, while text higher than the face starts at its top and loses its lower part to
    // the clip.
    dc.TextOut(face.left + 1, y > face.top ? y : face.top, text);
    dc.Restore();
}

// The clock's text when its minute changed (or always, when forced); the whole bar
// is then redrawn with the kept texts.
void UpdateClock(WindowHandle bar, StatusBarState& s, bool force) {
    const std::tm now = LocalNow();
    if (!force && now.tm_min == s.shownMinute) return;
    s.texts[LastStatusPanel - FirstStatusPanel] = ClockText(now, DisplayDateForm());
    s.shownMinute = now.tm_min;
    InvalidateWnd(bar, nullptr, false);
}

void Paint(DrawContext& dc, const StatusBarState& s) {
    // A help text wider than its panel takes the room of 145 to 148 while they are empty.
    bool valuesEmpty = true;
    for (int panel = 145; panel <= 148; ++panel) valuesEmpty = valuesEmpty && s.texts[panel - FirstStatusPanel].empty();
    Rect help = s.layout.panels[0];
    if (valuesEmpty) {
        // The extent is measured in the context's current font, so the status font has to be
        // selected first.
        dc.SetFont(*s.font);
        // The 4 extra pixels are what DrawPanel takes from the width: 2 for the left inset, 1
        // before the text and 1 for the right edge.
        if (dc.TextExtent(s.texts[0]).cx + 4 > help.right - help.left) help.right = s.layout.panels[4].right;
    }
    // The gaps between the panels, which a help text running on covered before.
    const Rect& first = s.layout.panels[0];
    dc.FillRect(Rect{first.left, first.top, s.layout.panels[4].right, first.bottom}, MakeColor(192, 192, 192));
    DrawPanel(dc, help, s.texts[0], *s.font);
    for (int i = 1; i < StatusPanelCount; ++i)
        if (i > 4 || help.right <= s.layout.panels[i].left) DrawPanel(dc, s.layout.panels[i], s.texts[i], *s.font);
}

MsgResult StatusBarProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgCreate) {
        auto* s = new StatusBarState;
        s->font = static_cast<const FontSpec*>(CreateInfoOf(lp)->createParam);
        s->texts[0] = StatusHint;
        SetWindowPointer(w, 0, s);
        SetTimer(w, ClockTimer, ClockPeriodMs);
        return 0;
    }
    StatusBarState* s = StateOf(w);
    if (!s) return DefaultWndProc(w, msg, wp, lp);
    switch (msg) {
    case MsgDestroy:
        KillTimer(w, ClockTimer);
        // Cleared before the delete, so that StateOf returns null for any message that still
        // arrives and it goes to the default handling.
        SetWindowWord(w, 0, 0);
        delete s;
        return 0;
    case MsgSize:
        LayOut(w, *s);
        UpdateClock(w, *s, true);
        return 0;
    case MsgPaint:
        // Brings the clock text up to date first, so a paint between two timer ticks does not show
        // a past minute.
        UpdateClock(w, *s, false);
        Paint(*PaintContextOf(wp), *s);
        return 0;
    case MsgTimer: UpdateClock(w, *s, false); return 0;
    case MsgRefreshClock: UpdateClock(w, *s, true); return 0;
    case MsgSetStatusText: {
        const auto [panel, given] = messages::UnpackSetStatusText(wp, lp);
        if (!IsPanel(panel)) return 0;
        std::string text = CutText(given, panel == FirstStatusPanel ? StatusHelpTextLimit : StatusTextLimit);

        if (panel == FirstStatusPanel && text.empty()) text = StatusHint;
        std::string& kept = s->texts[panel - FirstStatusPanel];
        // Compared after cutting and after the hint is filled in, so a repeated message with the
        // same visible result causes no redraw.
        if (kept != text) {
            kept = text;
            // The help text may cover the value panels, and they may uncover it.
            const Rect r = s->layout.panels[panel - FirstStatusPanel];
            InvalidateWnd(w, panel == StatusClockPanel ? &r : nullptr, false);
        }
        return 0;
    }
    case MsgClearStatus:
        for (int panel = 145; panel <= 148; ++panel) s->texts[panel - FirstStatusPanel].clear();
        InvalidateWnd(w, nullptr, false);
        return 0;
    default: return DefaultWndProc(w, msg, wp, lp);
    }
}

bool RegisterStatusBarClass() {
    if (IsWindowClassRegistered(StatusBarClass)) return true;
    WindowClass cls;
    cls.name = StatusBarClass;
    cls.proc = StatusBarProc;
    cls.background = MakeColor(192, 192, 192);
    // Reserves the slot in which the procedure keeps its StatusBarState pointer.
    cls.windowWords = 1;
    return RegisterWindowClass(cls);
}

}  // namespace

WindowHandle CreateStatusBar(WindowHandle frame, const FontSpec* font) {
    // A missing font is refused here because layout and painting dereference it without a test.
    if (!font || !RegisterStatusBarClass()) return nullptr;
    // The cast only fits the creation parameter's type; the procedure turns it back into a const
    // pointer. The empty rectangle means that nothing is visible until the frame sizes the bar.
    return CreateWnd(StatusBarClass, "", StyleChild, Rect{0, 0, 0, 0}, frame, 115, const_cast<FontSpec*>(font));
}

// The panels lose 3 pixels at the top and bottom and their edges 1 more each, which leaves a face
// 4 pixels higher than the line.
int StatusBarHeight(const FontSpec& font) { return FontLineHeight(font) + 12; }

StatusLayout LayOutStatusPanels(int width, int height, int w1, int w2, int w3) {
    StatusLayout l;
    const int top = 3, bottom = height - 3;
    // A bar too narrow for every panel narrows the help panel first (down to w1), so
    // that the clock stays inside the bar.
    const int others = 4 + 4 + w1 + 4 + w2 + 4 + w1 + 4 + w2 + 4 + w3 + 6;
    const int help = std::max(w1, std::min(5 * w1, width - others));
    const int widths[5] = {help, w1, w2, w1, w2};
    int x = 4;
    for (int i = 0; i < 5; ++i) {
        l.panels[i] = Rect{x, top, x + widths[i], bottom};
        x += widths[i] + 4;
    }
    int clockLeft = width - 6 - w3;
    // Keeps the clock from covering panel 148. In the example with width 500, x is 404 while the
    // right-aligned place would be 354; the clock then starts at 404 and runs past the bar's right
    // edge.
    if (clockLeft < x) clockLeft = x;
    l.panels[5] = Rect{clockLeft, top, clockLeft + w3, bottom};
    return l;
}

std::string ClockText(const std::tm& t, char dateForm) {
    const int month = t.tm_mon + 1, day = t.tm_mday, year = t.tm_year + 1900;
    char date[32], time[16], text[64];
    if (dateForm == '4') std::snprintf(date, sizeof date, "%02d/%02d/%04d", day, month, year);
    else std::snprintf(date, sizeof date, "%02d/%02d/%04d", month, day, year);
    // Midnight and noon both show as 12: hour 0 gives 12 AM, 12 gives 12 PM and 13 gives 01 PM.
    const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
    std::snprintf(time, sizeof time, "%02d:%02d%s", hour12, t.tm_min, t.tm_hour < 12 ? "AM" : "PM");
    std::snprintf(text, sizeof text, "%s  %s", date, time);
    return text;
}

std::string StatusPanelText(WindowHandle bar, int panel) {
    StatusBarState* s = StateOf(bar);
    return s && IsPanel(panel) ? s->texts[panel - FirstStatusPanel] : std::string();
}

// An unknown panel or a window that is not a live status bar gives an empty rectangle, and so does
// a bar that was never sized.
Rect StatusPanelRect(WindowHandle bar, int panel) {
    StatusBarState* s = StateOf(bar);
    return s && IsPanel(panel) ? s->layout.panels[panel - FirstStatusPanel] : Rect{};
}
