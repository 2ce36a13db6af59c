#include "ui/data_window.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "chartwin/chart_window.h"
#include "platform/mdi.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {

struct DataWindowState {
    WindowHandle frame = nullptr;
    const FontSpec* font = nullptr;
    std::string text;
};

DataWindowState* StateOf(WindowHandle w) {
    return IsWnd(w) && GetWndClassName(w) == DataWindowClass
               ? GetWindowPointer<DataWindowState>(w, 0)
               : nullptr;
}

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
    if (s.text.empty()) return;
    dc.SetFont(*s.font);
    dc.SetTextColor(ColorBlack);
    dc.SetBackgroundMode(BackgroundTransparent);
    dc.DrawTextInRect(Inset(c, 10, 8, 20, 16), s.text, TextLeft | TextExpandTabs);
}

void RepaintText(WindowHandle w) {
    const Rect r = Inset(GetClientRect(w), 6, 6, 12, 12);
    InvalidateWnd(w, &r);
}

// Sets the readout, repainting only when it changed (the slide cursor sends one
// refresh per move, mostly within the same record).
void SetText(WindowHandle w, DataWindowState& s, std::string text) {
    if (text == s.text) return;
    s.text = std::move(text);
    RepaintText(w);
}

void Refresh(WindowHandle w, DataWindowState& s, int x, WindowHandle chart) {
    WindowHandle active = MdiGetActive(MdiClientOf(s.frame));
    if (chart && chart != active) return;
    std::string text;
    if (active) {
        std::vector<char> buffer(ChartReadoutSize, '\0');
        messages::CollectReadout(active, x, buffer.data());
        text = buffer.data();
    }
    SetText(w, s, std::move(text));
}

MsgResult DataWindowProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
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
    case MsgClose: PostMsg(s->frame, MsgCommand, DataWindowCommand, 0); return 0;
    case MsgRefreshReadout: {
        const messages::RefreshReadoutCall call = messages::UnpackRefreshReadout(wp, lp);
        Refresh(w, *s, call.x, call.chart);
        return 0;
    }

    case MsgClearDataWindow: SetText(w, *s, std::string()); return 0;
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
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d", &l, &t, &r, &b) != 4) l = 0, t = 0, r = 200, b = 300;
    return Rect{l, t, r + 1, b + 1};
}

std::string FormatDataWindowSize(const Rect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.top, r.right - 1, r.bottom - 1);
    return text;
}

WindowHandle CreateDataWindow(WindowHandle frame, const FontSpec* font) {
    if (!font || !RegisterDataWindowClass()) return nullptr;
    const Rect r = ParseDataWindowSize(ProfileReadText("Main", "DataWindowSize", "0,0,200,300", SettingsFile()));
    auto* state = new DataWindowState{frame, font, ""};
    WindowHandle w = CreateWnd(DataWindowClass, "Data", StyleVisible, r, frame, 150, state);
    if (!w) delete state;
    return w;
}

std::string DataWindowText(WindowHandle dataWindow) {
    DataWindowState* s = StateOf(dataWindow);
    return s ? s->text : std::string();
}
