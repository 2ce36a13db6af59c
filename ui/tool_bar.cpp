/*
 * Builds the tool bar as a modeless dialog whose controls, tips, positions and pictures all derive
 * from the one table in ToolBarLayout. CreateToolBar first renders the button pictures side by
 * side into one image, then creates the dialog, which draws each button by copying its strip.
 * Button clicks and hovering are passed on to the frame as messages, while the two lists change
 * the defaults for new lines directly. Because strips and rectangles are matched to controls by
 * counting through the table, each walk over it must skip the same kinds of items.
 */
#include "ui/tool_bar.h"

#include <algorithm>
#include <string>

#include "graph/color_dialog.h"
#include "graph/line_defaults.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "ui/line_style_list.h"

namespace {

constexpr Color Face = MakeColor(192, 192, 192);
constexpr Color Shadow = MakeColor(128, 128, 128);

ToolBarItem Button(int command, const char* text, const char* tip, const char* icon) {
    return {ToolButton, command, text, tip, 0, icon};
}
ToolBarItem Space() { return {ToolSpace}; }

// Allocated by CreateToolBar and deleted by the dialog on MsgDestroy. The images stay here because
// buttons are redrawn from them for as long as the bar lives.
struct ToolBarState {
    WindowHandle frame = nullptr;
    Image images;
};

// The strip of button `id` in bitmap 122.
int ButtonIndex(int id) {
    // Counts buttons alone, just as ToolButtonImages does when it fills the strips; gaps and lists
    // do not advance it. Command 515 gives 0, 554 gives 1 despite the gap between them, and 1027
    // gives 5. Lists and unknown ids give -1, which the callers also use to test whether an id is
    // a button.
    int k = 0;
    for (const ToolBarItem& item : ToolBarLayout()) {
        if (item.kind != ToolButton) continue;
        if (item.id == id) return k;
        ++k;
    }
    return -1;
}

void Line(DrawContext& dc, int x0, int y0, int x1, int y1, Color c) {
    dc.SetPen(Pen{PenSolid, 1, c});
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
}

// Raised: a black edge, white lines 1 and 2 pixels inside the left and top edges,
// grey lines 2 and 3 pixels inside the right and bottom ones, the image at (3, 3).
// Pressed: a grey line 1 pixel inside the left and top edges, light grey lines 2
// and 3 pixels in, the image at (4, 4).
void DrawButton(const DrawItemInfo& info, const Image& images) {
    DrawContext& dc = *info.dc;
    const Rect& r = info.rect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    const bool pressed = (info.state & ItemSelected) != 0;
    dc.Save();
    dc.FillRect(r, Face);
    dc.FrameRect(r, ColorBlack);
    const int k = ButtonIndex(info.controlId);
    const int at = pressed ? 4 : 3;
    // The picture is 6 pixels smaller than the button each way, which leaves 3 on every side when
    // raised. Pressed, it moves by one pixel and still ends 2 pixels inside the right and bottom
    // edges.
    if (k >= 0) dc.DrawImage(r.left + at, r.top + at, images, k * ToolImageWidth, 0, w - 6, h - 6);
    const int l = r.left, t = r.top, rt = r.right, b = r.bottom;
    if (pressed) {
        Line(dc, l + 1, t + 1, l + 1, b - 1, Shadow);
        Line(dc, l + 1, t + 1, rt - 1, t + 1, Shadow);
        // These lines lie at 2 and 3 pixels, just outside the picture that starts at 4, so drawing
        // them after it does not damage it.
        for (int d : {2, 3}) {
            Line(dc, l + d, t + d, l + d, b - 1, Face);
            Line(dc, l + d, t + d, rt - 1, t + d, Face);
        }
    } else {
        for (int d : {1, 2}) {
            Line(dc, l + d, t + d, l + d, b - d, ColorWhite);
            Line(dc, l + d, t + d, rt - d, t + d, ColorWhite);
        }
        for (int d : {2, 3}) {
            Line(dc, rt - d, t + d - 1, rt - d, b - 1, Shadow);
            Line(dc, l + d - 1, b - d, rt - 1, b - d, Shadow);
        }
    }
    dc.Restore();
}

MsgResult ToolBarProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    auto* state = DialogData<ToolBarState>(dialog);
    switch (msg) {
    case MsgInitDialog: {
        SetDialogData(dialog, lParam);
        for (const ToolBarItem& item : ToolBarLayout())
            if (item.kind != ToolSpace) SetDlgItemTip(dialog, item.id, item.tip);
        const LineDefaults d = NewLineDefaults();
        // No swatch while no colour was ever chosen: new lines then take one that stands
        // out from each plot's background.
        FillColorList(dialog, ToolLineColorList, d.colorChosen ? d.color : -1);
        FillLineStyleList(dialog, ToolLineStyleList, d.style);
        return 1;
    }
    case MsgMeasureItem: {
        auto* info = MeasureItemOf(lParam);
        if (!info) return 0;
        if (info->controlId == ToolLineColorList) MeasureColorItem(*info);
        else if (info->controlId == ToolLineStyleList) MeasureLineStyleItem(*info);
        else return 0;
        return 1;
    }
    case MsgDrawItem: {
        auto* info = DrawItemOf(lParam);
        // The buttons need the images in the state, so nothing is drawn until MsgInitDialog has
        // stored it.
        if (!info || !info->dc || !state) return 0;
        if (info->controlId == ToolLineColorList) DrawColorItem(*info);
        else if (info->controlId == ToolLineStyleList) DrawLineStyleItem(*info);
        else if (ButtonIndex(info->controlId) >= 0) DrawButton(*info, state->images);
        else return 0;
        return 1;
    }
    case MsgCommand: {
        const int id = ParamLowUnsigned(wParam), code = ParamHighUnsigned(wParam);
        if (!state) return 0;
        // A choice takes effect at once, without a confirming step. Other notifications of the
        // lists fall through to the button test below, which turns them away.
        if (id == ToolLineColorList && code == NotifySelChange) {
            SetNewLineColor(ColorListSelection(dialog, id, NewLineDefaults().color));
            return 1;
        }
        if (id == ToolLineStyleList && code == NotifySelChange) {
            SetNewLineStyle(LineStyleSelection(dialog, id, NewLineDefaults().style));
            return 1;
        }
        if (ButtonIndex(id) < 0) return 0;
        // Pushing or hovering over a button is reported as if its menu item were highlighted, so
        // one handler in the frame can serve both menu and tool bar. Leaving or releasing it is
        // reported as a closed menu.
        if (code == NotifyPushed || code == NotifyHovered) SendMsg(state->frame, MsgMenuSelect, id, 0);
        else if (code == NotifyUnpushed || code == NotifyUnhovered) SendMsg(state->frame, MsgMenuSelect, 0, MenuSelectClosed);
        else if (code == NotifyClicked) PostMsg(state->frame, MsgCommand, id, 0);
        return 1;
    }
    case MsgDestroy: delete state; return 0;
    default: return 0;
    }
}

DialogTemplate ToolBarTemplate() {
    DialogTemplate t;
    t.width = 640;
    t.height = ToolBarHeight;
    t.style = DialogChild | DialogHidden;
    // Holds one rectangle for each item that is not a gap, in table order. The index i may
    // therefore advance only after the gap test in the loop; otherwise later controls would get
    // their neighbours' places.
    const std::vector<Rect> rects = ToolBarControlRects();
    std::size_t i = 0;
    for (const ToolBarItem& item : ToolBarLayout()) {
        if (item.kind == ToolSpace) continue;
        Rect r = rects[i++];
        if (item.kind == ToolList) {
            // A list's rectangle must include its dropped part, so the button-high one is
            // extended: with a drop height of 240 it runs from 2 to 242.
            r.bottom = r.top + item.dropHeight;
            t.controls.push_back({item.id, ControlOwnerDrawList, "", r, 0});
        } else {
            t.controls.push_back({item.id, ControlOwnerDrawButton, item.shortText, r, 0});
        }
    }
    return t;
}

// The largest font up to 11 pixels in which every short text fits its strip.
FontSpec ImageFont() {
    FontSpec f;
    f.face = "DejaVu Sans Condensed";
    f.weight = 700;
    // One pixel is enough, as the image only supplies a drawing context for measuring text.
    Image probe(1, 1);
    auto dc = probe.Draw();
    // Tries -11, -10, -9 and -8 in turn and stops at the first that fits. If none does, the loop
    // ends with -7, which is used without being measured.
    for (f.height = -11; f.height < -7; ++f.height) {
        dc->SetFont(f);
        bool fits = true;
        // The widest short text decides, because all buttons share one font; the 2 pixels taken
        // off leave a margin of 1 on each side.
        for (const ToolBarItem& item : ToolBarLayout())
            if (item.kind == ToolButton && dc->TextExtent(item.shortText).cx > ToolImageWidth - 2) fits = false;
        if (fits) break;
    }
    return f;
}

}  // namespace

// The order here sets both the places on the bar and the strip numbers. The table is built on the
// first call and lives until the program ends, so references to it stay valid.
const std::vector<ToolBarItem>& ToolBarLayout() {
    static const std::vector<ToolBarItem> layout = {
        Button(515, "Oc", "Open Chart", "document-open"),
        Space(),
        Button(554, "Ng", "New Group", "document-new"),
        Button(555, "Og", "Open Group", "folder-open"),
        Button(556, "Sg", "Save Group", "document-save"),
        Space(),
        Button(511, "Pr", "Print Active Chart", "document-print"),
        Space(),
        Button(1027, "Nrm", "Normal Pointer", "edit-select"),
        Button(1029, "Txt", "Text", "draw-text"),
        Button(1031, "Sel", "Zoom Into a Selected Portion", "zoom-select"),
        Button(1024, "Line", "Trend Line", "draw-line"),
        Button(1025, "Vert", "Vertical Line", "vexlar-line-vertical"),
        Button(1026, "Horz", "Horizontal Line", "vexlar-line-horizontal"),
        Space(),
        {ToolList, ToolLineColorList, "", "Line Color of New Drawings", 240},
        {ToolList, ToolLineStyleList, "", "Line Style of New Drawings", 180},
        Space(),
        Button(548, "Cas", "Cascade Charts", "window-cascade"),
        Button(550, "Vt", "Tile Charts Vertically", "view-split-left-right"),
        Button(549, "Hz", "Tile Charts Horizontally", "view-split-top-bottom"),
        Space(),
        Button(552, "Prv", "Previous Chart", "go-previous"),
        Button(553, "Nxt", "Next Chart", "go-next"),
    };
    return layout;
}

// Places the items from left to right, starting at x = 2. Neighbours touch, and space appears only
// where the table has a gap item, which moves x on but adds no rectangle. Lists get their closed
// height here.
std::vector<Rect> ToolBarControlRects() {
    std::vector<Rect> rects;
    int x = 2;
    for (const ToolBarItem& item : ToolBarLayout()) {
        if (item.kind == ToolSpace) {
            x += ToolGap;
            continue;
        }
        const int w = item.kind == ToolList ? ToolListWidth : ToolButtonWidth;
        rects.push_back(Rect{x, 2, x + w, 2 + ToolButtonHeight});
        x += w;
    }
    return rects;
}

Image ToolButtonImages() {
    int buttons = 0;
    for (const ToolBarItem& item : ToolBarLayout()) buttons += item.kind == ToolButton;
    const int h = ToolButtonHeight - 6;
    // Starts out in the button face colour, so the area around an icon blends with the face that
    // DrawButton fills in behind it.
    Image images = Image::ForScreens(buttons * ToolImageWidth, h, Face);
    auto dc = images.Draw();
    dc->SetFont(ImageFont());
    dc->SetTextColor(ColorBlack);
    dc->SetBackgroundMode(BackgroundTransparent);
    int k = 0;
    for (const ToolBarItem& item : ToolBarLayout()) {
        if (item.kind != ToolButton) continue;
        const Rect strip{k * ToolImageWidth, 0, (k + 1) * ToolImageWidth, h};
        // A square icon centred in the strip; the short text where there is no icon.
        const int side = std::min(ToolImageWidth, h) - 2;
        const int x = strip.left + (ToolImageWidth - side) / 2, y = (h - side) / 2;
        if (!dc->DrawNamedIcon(Rect{x, y, x + side, y + side}, item.icon))
            dc->DrawTextInRect(strip, item.shortText, TextCenter | TextVCenter | TextSingleLine);
        // Advances even when text replaced the icon, which keeps the strips in step with
        // ButtonIndex.
        ++k;
    }
    return images;
}

WindowHandle CreateToolBar(WindowHandle frame) {
    // The pictures are finished before the dialog exists, so its first draw request can already
    // use them.
    auto* state = new ToolBarState{frame, ToolButtonImages()};
    WindowHandle bar = CreateModelessDialog(frame, ToolBarTemplate(), ToolBarProc, state);
    // Without a window there is no dialog left to own the state, so it is freed here.
    if (!bar) delete state;
    return bar;
}
