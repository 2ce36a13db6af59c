/*
 * Edits a text drawing in a modal dialog, and uses the same dialog to set up the text tool.
 * EditText runs TextDialogProc on a copy of the drawing; the procedure fills the controls from the
 * copy, and on OK Accept reads them back into it. RunTextToolSetup builds a drawing from the
 * shared drawing defaults, passes it through EditText and, if it was changed, stores the result in
 * those defaults and in the settings file. The chosen font and the line count are written outside
 * the copy while the dialog is still open.
 */
#include "ui/select_text_dialog.h"

#include "graph/attachment_dialogs.h"
#include "graph/color_dialog.h"
#include "graph/tools/tool_state.h"
#include "platform/common_dialogs.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

struct TextDialogState {
    Attachment* record = nullptr;
    bool withDelete = false;
};

DialogTemplate TextDialogTemplate() {
    DialogTemplate t;
    t.caption = "Select Text";
    t.width = 420;
    t.height = 330;
    t.style = DialogCentred;
    // Bottom of the foreground list when dropped: its top at 172, the closed field and six items.
    // The background list starts 54 pixels lower, at 226, so adding 54 to this bottom gives it the
    // same height.
    const int dropped = 172 + SwatchFieldHeight + 6 * SwatchItemHeight;
    t.controls = {
        {0, ControlStatic, "&Text:", Rect{10, 10, 300, 26}, 0},
        {TextEdit, ControlMultiLineEdit, "", Rect{10, 28, 410, 128}, 0},
        {0, ControlStatic, "&Foreground:", Rect{10, 152, 120, 168}, 0},
        {TextForegroundList, ControlOwnerDrawList, "", Rect{10, 172, 120, dropped}, 0},
        {0, ControlStatic, "&Background:", Rect{10, 206, 120, 222}, 0},
        {TextBackgroundList, ControlOwnerDrawList, "", Rect{10, 226, 120, dropped + 54}, 0},
        {0, ControlGroupBox, "&Alignment", Rect{135, 140, 265, 232}, 0},
        {TextAlignLeft, ControlRadioButton, "Left", Rect{145, 160, 255, 180}, ControlGroup},
        {TextAlignCenter, ControlRadioButton, "Center", Rect{145, 182, 255, 202}, 0},
        {TextAlignRight, ControlRadioButton, "Right", Rect{145, 204, 255, 224}, 0},
        {0, ControlGroupBox, "Background &Mode:", Rect{280, 140, 410, 210}, 0},
        {TextModeOpaque, ControlRadioButton, "Opaque", Rect{290, 160, 400, 180}, ControlGroup},
        {TextModeTransparent, ControlRadioButton, "Transparent", Rect{290, 182, 400, 202}, 0},
        {0, ControlGroupBox, "Atta&chment:", Rect{135, 236, 410, 280}, 0},
        {TextPlaceAnchor, ControlRadioButton, "Anchor", Rect{145, 254, 255, 274}, ControlGroup},
        {TextPlaceFloating, ControlRadioButton, "Floating", Rect{290, 254, 400, 274}, 0},
        {TextFontButton, ControlPushButton, "&Font...", Rect{10, 294, 90, 318}, 0},
        {IdOkButton, ControlDefaultButton, "OK", Rect{150, 294, 230, 318}, 0},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{240, 294, 320, 318}, 0},
        {TextDeleteButton, ControlPushButton, "&Delete", Rect{330, 294, 410, 318}, 0},
    };
    return t;
}

bool IsColorList(int id) { return id == TextForegroundList || id == TextBackgroundList; }

// The text box's text, at most 255 characters; an empty text becomes "X".
std::string BoxText(WindowHandle dialog) {
    std::string text = GetDlgText(dialog, TextEdit);
    // A cut never leaves half a character or half a line break.
    text.resize(Utf8CutLength(text, AttachmentTextLimit));
    // The cut can fall between the two characters of a line break. With 254 one-byte characters
    // followed by "\r\n", the first 255 end in "\r", which is dropped here and leaves 254. A text
    // that was nothing but "\r" becomes empty and so turns into "X" below.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text.empty() ? "X" : text;
}

// Moves the controls' values into the record, so it has to run before EndDialog, while the
// controls still exist. The line count goes to the shared drawing defaults rather than to the
// record, also when an existing drawing is being edited.
void Accept(WindowHandle dialog, Attachment& a) {
    CurrentDrawingDefaults().textLines = GetDlgLineCount(dialog, TextEdit);
    a.text = BoxText(dialog);
    a.color = static_cast<std::uint8_t>(ColorListSelection(dialog, TextForegroundList, a.color));
    a.backColor = static_cast<std::uint8_t>(ColorListSelection(dialog, TextBackgroundList, a.backColor));
    // The last button of each group is not asked: when neither Left nor Center is checked the text
    // is right-aligned, and likewise Transparent and Floating are what remains in the two groups
    // below.
    a.align = IsDlgButtonChecked(dialog, TextAlignLeft) ? AlignLeft : IsDlgButtonChecked(dialog, TextAlignCenter) ? AlignCenter
                                                                                                        : AlignRight;
    a.backMode = IsDlgButtonChecked(dialog, TextModeOpaque) ? BackgroundOpaque : BackgroundTransparent;
    a.placement = IsDlgButtonChecked(dialog, TextPlaceAnchor) ? PlacementAnchored : PlacementFloating;
}

MsgResult TextDialogProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    auto* state = DialogData<TextDialogState>(dialog);
    switch (msg) {
    case MsgInitDialog: {
        state = InitParam<TextDialogState>(lParam);
        SetDialogData(dialog, lParam);
        const Attachment& a = *state->record;
        SetDlgText(dialog, TextEdit, a.text);
        SetDlgFont(dialog, TextEdit, a.font);
        FillColorList(dialog, TextForegroundList, a.color);
        FillColorList(dialog, TextBackgroundList, a.backColor);
        // The group is named by its first and last control id, so the ids of its buttons must stay
        // consecutive: 1009 to 1011 here, 1012 and 1013 for the mode, 1014 and 1015 for the
        // placement.
        CheckRadioButton(dialog, TextAlignLeft, TextAlignRight,
                         a.align == AlignLeft ? TextAlignLeft : a.align == AlignCenter ? TextAlignCenter : TextAlignRight);
        CheckRadioButton(dialog, TextModeOpaque, TextModeTransparent, a.backMode == BackgroundOpaque ? TextModeOpaque : TextModeTransparent);
        CheckRadioButton(dialog, TextPlaceAnchor, TextPlaceFloating, a.placement == PlacementFloating ? TextPlaceFloating : TextPlaceAnchor);
        ShowDlgItem(dialog, TextDeleteButton, state->withDelete);
        SetDlgFocus(dialog, TextEdit);
        return 1;
    }
    case MsgMeasureItem:
        // Both colour lists share one measuring and one drawing routine; a request for another
        // control is answered with 0, as not handled.
        if (auto* info = MeasureItemOf(lParam); info && IsColorList(info->controlId)) {
            MeasureColorItem(*info);
            return 1;
        }
        return 0;
    case MsgDrawItem:
        if (auto* info = DrawItemOf(lParam); info && IsColorList(info->controlId)) {
            DrawColorItem(*info);
            return 1;
        }
        return 0;
    case MsgCommand:
        switch (ParamLowUnsigned(wParam)) {
        case TextFontButton: {
            // The font dialog works on its own copy, so cancelling it leaves the record's font as
            // it was.
            FontSpec font = state->record->font;
            if (ChooseFont(dialog, &font)) {
                // The record takes the font here and not in Accept, because no control is read for
                // it at the end. A later Cancel drops it together with EditText's copy, but the
                // font saved below stays saved.
                state->record->font = font;
                SetDlgFont(dialog, TextEdit, font);
                SaveTextFont(font);
            }
            return 1;
        }
        case IdOkButton:
            Accept(dialog, *state->record);
            EndDialog(dialog, 1);
            return 1;
        case IdCancelButton: EndDialog(dialog, 0); return 1;
        case TextDeleteButton: EndDialog(dialog, 2); return 1;
        default: return 0;
        }
    default:
        return 0;
    }
}

}  // namespace

int EditText(WindowHandle owner, Attachment& a, bool withDelete) {
    Attachment copy = a;
    TextDialogState state{&copy, withDelete};
    const MsgResult result = RunDialog(DialogOwnerOf(owner), TextDialogTemplate(), TextDialogProc, &state);
    // The caller's drawing is untouched unless OK was pressed; a delete request is only reported,
    // and acting on it is left to the caller.
    if (result == 1) a = copy;
    return result == 1 || result == 2 ? static_cast<int>(result) : 0;
}

bool RunTextToolSetup(WindowHandle owner) {
    DrawingDefaults& d = CurrentDrawingDefaults();
    Attachment a = TextFromDefaults();
    // Any result but a change returns before the defaults, the settings file or the current tool
    // are touched.
    if (EditText(owner, a, false) != EditChanged) return false;
    d.textBackColor = a.backColor;
    d.textColor = a.color;
    d.textBackMode = a.backMode;
    d.textAlign = a.align;
    d.textPlacement = a.placement;
    d.textFont = a.font;
    d.text = a.text;
    // Formats the text from d, so it must follow the assignments above; otherwise the previous
    // attributes would be written.
    ProfileWriteText("Main", "TextAttrib", FormatTextAttrib(d).c_str(), SettingsFile());
    Tools().tool = ToolText;
    return true;
}
