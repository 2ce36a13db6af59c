/*
 * Paints and reads colour lists whose items carry a palette index as item data, and runs a dialog
 * with three of them above a sample. RunGraphColorDialog hands ColorDialogProc a pointer to state
 * on its own stack; MsgInitDialog stores it with the dialog and later messages read it back. A new
 * selection only invalidates the sample, which is then painted from the lists. The colours travel
 * back in two steps: Ok writes the working copy, and the caller's colours are replaced once the
 * dialog has returned 1.
 */
#include "graph/color_dialog.h"

#include "vocabulary/strings.h"
#include "graph/palette.h"
#include "platform/window.h"

namespace {

constexpr Color WindowColor = ColorWhite;  // the system's window colour
constexpr int FocusGrey = 8;

Rect Inset(const Rect& r, int d) { return Rect{r.left + d, r.top + d, r.right - d, r.bottom - d}; }

bool IsColorList(int id) { return id == ColorBackgroundList || id == ColorForegroundList || id == ColorGridList; }

// Each list falls back on its own, so a colour without a selection keeps its current value while
// the others take the new choice.
DefaultColors Chosen(WindowHandle dialog, const DefaultColors& current) {
    DefaultColors c;
    c.background = ColorListSelection(dialog, ColorBackgroundList, current.background);
    c.foreground = ColorListSelection(dialog, ColorForegroundList, current.foreground);
    c.grid = ColorListSelection(dialog, ColorGridList, current.grid);
    return c;
}

// `colors` points at RunGraphColorDialog's working copy, so writing through it does not touch the
// caller's colours.
struct ColorDialogState {
    DefaultColors* colors = nullptr;
    int captionString = 0;
};

MsgResult ColorDialogProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    auto* state = DialogData<ColorDialogState>(dialog);
    switch (msg) {
    case MsgInitDialog: {
        state = InitParam<ColorDialogState>(lParam);
        SetDialogData(dialog, state);
        SetWndText(dialog, StringText(state->captionString));
        FillColorList(dialog, ColorBackgroundList, state->colors->background);
        FillColorList(dialog, ColorForegroundList, state->colors->foreground);
        FillColorList(dialog, ColorGridList, state->colors->grid);
        return 1;
    }
    case MsgMeasureItem:
        // Works without `state`, so heights can be answered even before MsgInitDialog has stored
        // it.
        if (MeasureItemInfo* info = MeasureItemOf(lParam); info && IsColorList(info->controlId)) {
            MeasureColorItem(*info);
            return 1;
        }
        return 0;
    case MsgDrawItem: {
        const DrawItemInfo* info = DrawItemOf(lParam);
        if (!info || !info->dc || !state) return 0;
        if (IsColorList(info->controlId)) {
            DrawColorItem(*info);
            return 1;
        }
        if (info->controlId == ColorSample) {
            // Reads the lists rather than the stored colours, so the sample shows a choice before
            // Ok confirms it.
            DrawColorSample(*info->dc, info->rect, Chosen(dialog, *state->colors));
            return 1;
        }
        return 0;
    }
    case MsgCommand: {
        const int id = ParamLowUnsigned(wParam);
        const int code = ParamHighUnsigned(wParam);
        if (IsColorList(id) && code == NotifySelChange) {
            InvalidateDlgItem(dialog, ColorSample);
            return 1;
        }
        if (id == IdOkButton && state) {
            *state->colors = Chosen(dialog, *state->colors);
            EndDialog(dialog, 1);
            return 1;
        }
        if (id == IdCancelButton) {
            EndDialog(dialog, 0);
            return 1;
        }
        return 0;
    }
    default:
        return 0;
    }
}

DialogTemplate ColorDialogTemplate() {
    DialogTemplate t;
    t.caption = "Graph Color Options";
    t.width = 340;
    t.height = 226;
    t.style = DialogCentred;
    // 28 + 20 + 8 * 25 = 248: the lists' rectangles include the dropped part, with room for eight
    // items, and so reach below the sample's top at 60.
    const int dropped = 28 + SwatchFieldHeight + 8 * SwatchItemHeight;
    t.controls = {
        {0, ControlStatic, "&Background:", Rect{10, 10, 110, 26}, 0},
        {ColorBackgroundList, ControlOwnerDrawList, "", Rect{10, 28, 110, dropped}, 0},
        {0, ControlStatic, "&Foreground:", Rect{120, 10, 220, 26}, 0},
        {ColorForegroundList, ControlOwnerDrawList, "", Rect{120, 28, 220, dropped}, 0},
        {0, ControlStatic, "&Grid:", Rect{230, 10, 330, 26}, 0},
        {ColorGridList, ControlOwnerDrawList, "", Rect{230, 28, 330, dropped}, 0},
        {ColorSample, ControlOwnerDrawStatic, "", Rect{10, 60, 330, 184}, 0},
        {IdOkButton, ControlDefaultButton, "Ok", Rect{150, 194, 234, 218}, 0},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{246, 194, 330, 218}, 0},
    };
    return t;
}

}  // namespace

// ---- swatch lists ------------------------------------------------------------------

void FillColorList(WindowHandle dialog, int id, int selected) {
    ListReset(dialog, id);
    const int n = DisplayColorCount();
    for (int i = 0; i < n; ++i) {
        const int item = ListAddString(dialog, id, "");
        ListSetItemData(dialog, id, item, i);
        // With an index outside the loop's range no item gets selected; ColorListSelection then
        // returns its fallback, so Ok keeps a colour this display does not offer.
        if (i == selected) ListSetCurSel(dialog, id, item);
    }
}

int ColorListSelection(WindowHandle dialog, int id, int fallback) {
    const int sel = ListGetCurSel(dialog, id);
    return sel < 0 ? fallback : static_cast<int>(ListGetItemData(dialog, id, sel));
}

void MeasureColorItem(MeasureItemInfo& info) {
    // Item -1 stands for the selection field and gets 20; a dropped item gets 25.
    info.height = info.item == -1 ? SwatchFieldHeight : SwatchItemHeight;
}

void DrawColorItem(const DrawItemInfo& info) {
    if (!info.dc || info.item < 0) return;
    DrawContext& dc = *info.dc;
    // The swatch is filled only for a full draw; a change of selection or focus alters just the
    // two frames outside it.
    if (info.action & DrawEntire) dc.FillRect(Inset(info.rect, 4), PaletteColor(static_cast<int>(info.itemData)));
    // Both frames are drawn every time, since the window colour is what wipes out a frame left
    // from the earlier state.
    dc.FrameRect(info.rect, (info.state & ItemSelected) ? ColorBlack : WindowColor);
    dc.FrameRect(Inset(info.rect, 2), (info.state & ItemFocus) ? PaletteColor(FocusGrey) : WindowColor);
}

// ---- the dialog ----------------------------------------------------------------------

void DrawColorSample(DrawContext& dc, const Rect& rect, const DefaultColors& colors) {
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const int x0 = rect.left, y0 = rect.top;
    dc.FillRect(rect, PaletteColor(colors.background));
    const Pen previous = dc.SetPen(Pen{PenSolid, 1, PaletteColor(colors.foreground)});
    // For a rect of {0, 0, 320, 124} the line runs (1, 120), (106, 41), (212, 82), (319, 4).
    const Point line[] = {{x0 + 1, y0 + h - 4},
                          {x0 + w / 3, y0 + h / 3},
                          {x0 + 2 * (w / 3), y0 + 2 * (h / 3)},
                          {x0 + w - 1, y0 + 4}};
    dc.Polyline(line, 4);
    dc.SetPen(Pen{PenSolid, 1, PaletteColor(colors.grid)});
    // With h = 124 the lines lie 31, 62 and 93 below the top, over the foreground line already
    // drawn.
    for (int k = 1; k <= 3; ++k) {
        dc.MoveTo(x0 + 1, y0 + (h / 4) * k);
        dc.LineTo(x0 + w - 1, y0 + (h / 4) * k);
    }
    dc.SetPen(previous);
}

bool RunGraphColorDialog(WindowHandle owner, int captionString, DefaultColors& colors) {
    DefaultColors working = colors;
    ColorDialogState state{&working, captionString};
    const MsgResult result =
        RunDialog(owner, ColorDialogTemplate(), ColorDialogProc, &state);

    if (result != 1) return false;
    colors = working;
    return true;
}

void EditDefaultColors(WindowHandle owner, bool priceGraph) {
    const char* section = priceGraph ? PriceDefaultsSection : IndicatorDefaultsSection;
    DefaultColors colors = ReadDefaultColors(section);
    if (RunGraphColorDialog(owner, priceGraph ? 16 : 17, colors)) WriteDefaultColors(section, colors);
}
