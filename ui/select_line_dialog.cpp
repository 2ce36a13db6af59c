/*
 * Lets the user pick the colour and pen style of one drawing in a modal dialog and reports how it
 * ended. EditLine puts a working copy of the drawing into a LineDialogState on its stack.
 * RunDialog hands that to LineDialogProc, which fills both lists from it and writes the choices
 * back on OK. The end code then decides whether the copy reaches the caller's drawing.
 */
#include "ui/select_line_dialog.h"

#include "graph/attachment_dialogs.h"
#include "graph/color_dialog.h"
#include "ui/line_style_list.h"
#include "platform/window.h"

namespace {

// Lives in EditLine while RunDialog runs; record points at the copy made there, not at the
// caller's drawing.
struct LineDialogState {
    Attachment* record = nullptr;
    bool withDelete = false;
};

DialogTemplate LineDialogTemplate() {
    DialogTemplate t;
    t.caption = "Select Line";
    t.width = 260;
    t.height = 150;
    t.style = DialogCentred;
    // The list's rectangle covers its dropped state: the top at 28, the closed field, and room for
    // eight items.
    const int dropped = 28 + SwatchFieldHeight + 8 * SwatchItemHeight;
    t.controls = {
        {0, ControlStatic, "Line &Color:", Rect{10, 10, 120, 26}, 0},
        {LineColorList, ControlOwnerDrawList, "", Rect{10, 28, 120, dropped}, 0},
        {0, ControlStatic, "Line &Style:", Rect{140, 10, 250, 26}, 0},
        {LineStyleList, ControlOwnerDrawList, "", Rect{140, 28, 250, 28 + LineStyleFieldHeight + LineStyleCount * LineStyleItemHeight}, 0},
        {IdOkButton, ControlDefaultButton, "OK", Rect{10, 112, 80, 136}, 0},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{95, 112, 165, 136}, 0},
        {LineDeleteButton, ControlPushButton, "&Delete", Rect{180, 112, 250, 136}, 0},
    };
    return t;
}

MsgResult LineDialogProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    auto* state = DialogData<LineDialogState>(dialog);
    switch (msg) {
    case MsgInitDialog: {
        state = InitParam<LineDialogState>(lParam);
        // Later messages find the state through this stored pointer; this first one has to take it
        // from lParam.
        SetDialogData(dialog, lParam);
        FillColorList(dialog, LineColorList, state->record->color);
        FillLineStyleList(dialog, LineStyleList, state->record->penStyle);
        ShowDlgItem(dialog, LineDeleteButton, state->withDelete);
        return 1;
    }
    case MsgMeasureItem:
        // Works without the state, so a size request that comes before MsgInitDialog can be
        // answered too.
        if (auto* info = MeasureItemOf(lParam)) {
            if (info->controlId == LineStyleList) MeasureLineStyleItem(*info);
            else MeasureColorItem(*info);
            return 1;
        }
        return 0;
    case MsgDrawItem: {
        auto* info = DrawItemOf(lParam);
        if (!info) return 0;
        if (info->controlId == LineColorList) DrawColorItem(*info);
        else if (info->controlId == LineStyleList) DrawLineStyleItem(*info);
        else return 0;
        return 1;
    }
    case MsgCommand:
        switch (ParamLowUnsigned(wParam)) {
        case IdOkButton:
            state->record->color = static_cast<std::uint8_t>(ColorListSelection(dialog, LineColorList, state->record->color));
            state->record->penStyle =
                static_cast<std::uint8_t>(LineStyleSelection(dialog, LineStyleList, state->record->penStyle));
            EndDialog(dialog, 1);
            return 1;
        case IdCancelButton: EndDialog(dialog, 0); return 1;
        case LineDeleteButton: EndDialog(dialog, 2); return 1;
        default: return 0;
        }
    default:
        return 0;
    }
}

}  // namespace

int EditLine(WindowHandle owner, Attachment& a, bool withDelete) {
    Attachment copy = a;
    LineDialogState state{&copy, withDelete};
    const MsgResult result = RunDialog(DialogOwnerOf(owner), LineDialogTemplate(), LineDialogProc, &state);
    if (result == 1) a = copy;
    // Any other end of the dialog, such as a failure code, counts as cancelled.
    return result == 1 || result == 2 ? static_cast<int>(result) : 0;
}
