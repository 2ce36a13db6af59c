/*
 * Fills, measures and draws lists whose items are line samples instead of text. The style number
 * travels as item data: FillLineStyleList stores it, LineStyleSelection returns it, and
 * DrawLineStyleItem uses it directly as the pen style.
 */
#include "ui/line_style_list.h"

#include "graph/palette.h"

namespace {

constexpr Color WindowColor = ColorWhite;  // the system's window colour
constexpr int FocusGrey = 8;

Rect Inset(const Rect& r, int d) { return Rect{r.left + d, r.top + d, r.right - d, r.bottom - d}; }

}  // namespace

void FillLineStyleList(WindowHandle dialog, int id, int selected) {
    ListReset(dialog, id);
    for (int style = 0; style < LineStyleCount; ++style) {
        const int item = ListAddString(dialog, id, "");
        ListSetItemData(dialog, id, item, style);
        // A `selected` outside 0 to 4 matches no item and leaves the list without a selection made
        // here.
        if (style == selected) ListSetCurSel(dialog, id, item);
    }
}

int LineStyleSelection(WindowHandle dialog, int id, int fallback) {
    const int sel = ListGetCurSel(dialog, id);
    return sel < 0 ? fallback : static_cast<int>(ListGetItemData(dialog, id, sel));
}

void MeasureLineStyleItem(MeasureItemInfo& info) {
    // Item -1 stands for the selection field rather than a list item.
    info.height = info.item == -1 ? LineStyleFieldHeight : LineStyleItemHeight;
}

void DrawLineStyleItem(const DrawItemInfo& info) {
    if (!info.dc || info.item < 0) return;
    DrawContext& dc = *info.dc;
    const Rect& r = info.rect;
    if (info.action & DrawEntire) {
        dc.FillRect(Inset(r, 1), WindowColor);
        const Pen previous = dc.SetPen(Pen{static_cast<int>(info.itemData), 1, ColorBlack});
        const int centre = (r.top + r.bottom) / 2;
        // For a rectangle from 0 to 25 the centre is 12, so the lines run at 11, 12 and 13.
        for (int y = centre - 1; y <= centre + 1; ++y) {
            dc.MoveTo(r.left + 4, y);
            dc.LineTo(r.right - 2, y);
        }
        dc.SetPen(previous);
    }
    // Drawing in the window colour erases a frame left from an earlier state, so no full redraw is
    // needed.
    if (info.action & (DrawEntire | DrawSelect))
        dc.FrameRect(r, (info.state & ItemSelected) ? ColorBlack : WindowColor);
    if (info.action & (DrawEntire | DrawFocus))
        dc.FrameRect(Inset(r, 2), (info.state & ItemFocus) ? PaletteColor(FocusGrey) : WindowColor);
}
