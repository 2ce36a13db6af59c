/*
 * Lays out, fills and serves the colour fields of a dialog. The controls go into the dialog's
 * template first, then the lists are filled from a GraphSpec, and their selections are stored back
 * into one at the end. In between the lists themselves hold the colours: HandleColorFieldMessage
 * paints the preview from their selections, and the GraphSpec stays as it was until
 * StoreGraphColors runs.
 */
#include "ui/graph_color_fields.h"

#include "graph/color_dialog.h"
#include "platform/message_box.h"
#include "vocabulary/strings.h"

namespace {

bool IsGraphColorList(int id) { return id == ColorBackgroundList || id == ColorForegroundList || id == ColorGridList; }

// The overlay colour list of the parameter dialog is a swatch list as well.
constexpr int SlotColorList = 132;

bool IsSwatchList(int id) { return IsGraphColorList(id) || id == SlotColorList; }

}  // namespace

void AddGraphColorControls(std::vector<ControlTemplate>& controls, int left, int top, int right, int previewBottom) {
    constexpr int gap = 12;
    // Two gaps separate three equal columns: from 10 to 334 each is (324 - 24) / 3 = 100 wide, and
    // they start at 10, 122 and 234. Integer division can leave up to two pixels free at the
    // right.
    const int width = (right - left - 2 * gap) / 3;
    const int dropped = top + 18 + 28 + SwatchFieldHeight + 8 * SwatchItemHeight;
    const struct {
        const char* label;
        int id;
    } lists[] = {{"&Background:", ColorBackgroundList}, {"&Foreground:", ColorForegroundList}, {"&Grid:", ColorGridList}};
    for (int k = 0; k < 3; ++k) {
        const int x = left + k * (width + gap);
        controls.push_back({0, ControlStatic, lists[k].label, Rect{x, top, x + width, top + 16}});
        controls.push_back({lists[k].id, ControlOwnerDrawList, "", Rect{x, top + 18, x + width, dropped}});
    }
    controls.push_back({ColorSample, ControlOwnerDrawStatic, "", Rect{left, top + 56, right, previewBottom}});
}

void FillGraphColorLists(WindowHandle dialog, const GraphSpec& spec) {
    FillColorList(dialog, ColorBackgroundList, spec.backgroundColor);
    FillColorList(dialog, ColorForegroundList, spec.foregroundColor);
    FillColorList(dialog, ColorGridList, spec.gridColor);
}

void StoreGraphColors(WindowHandle dialog, GraphSpec& spec) {
    spec.backgroundColor = ColorListSelection(dialog, ColorBackgroundList, spec.backgroundColor);
    spec.foregroundColor = ColorListSelection(dialog, ColorForegroundList, spec.foregroundColor);
    spec.gridColor = ColorListSelection(dialog, ColorGridList, spec.gridColor);
}

bool HandleColorFieldMessage(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    switch (msg) {
    case MsgMeasureItem: {
        auto* info = MeasureItemOf(lParam);
        // False hands the message back to the calling dialog procedure, which may have owner-drawn
        // controls of its own.
        if (!info || !IsSwatchList(info->controlId)) return false;
        MeasureColorItem(*info);
        return true;
    }
    case MsgDrawItem: {
        auto* info = DrawItemOf(lParam);
        if (!info || !info->dc) return false;
        if (IsSwatchList(info->controlId)) {
            DrawColorItem(*info);
            return true;
        }
        if (info->controlId != ColorSample) return false;
        // The selections are read afresh at each paint, so the preview shows colours that are not
        // stored yet.
        DefaultColors colors;
        colors.background = ColorListSelection(dialog, ColorBackgroundList, 0);
        colors.foreground = ColorListSelection(dialog, ColorForegroundList, 0);
        colors.grid = ColorListSelection(dialog, ColorGridList, 0);
        DrawColorSample(*info->dc, info->rect, colors);
        return true;
    }
    case MsgCommand:
        // The low half of wParam is the control, the high half the notification. The overlay list
        // is left out here although it is measured and drawn above, because the preview does not
        // use its colour.
        if (!IsGraphColorList(ParamLowUnsigned(wParam)) || ParamHighUnsigned(wParam) != NotifySelChange) return false;
        InvalidateDlgItem(dialog, ColorSample);
        return true;
    default:
        return false;
    }
}

bool RefuseField(WindowHandle dialog, int stringNumber, int field) {
    SetDlgFocus(dialog, field);
    ShowMessageBox(dialog, StringText(stringNumber), "Error", MbOk | MbIconWarning);
    // Focus is set again because the message box takes it while it is open.
    SetDlgFocus(dialog, field);
    return false;
}
