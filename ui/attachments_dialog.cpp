/*
 * Lists a graph's drawings in a list box and edits or deletes them directly in the caller's
 * GraphSpec. RunAttachmentsDialog keeps a ListState on its stack, and ListProc passes it to the
 * helpers. There is no working copy, so leaving by Close or by Cancel keeps what was done. A row
 * number doubles as the index into spec.attachments, so the list and the vector have to change
 * together. The old vector is copied before a change, and RecordDrawingChange receives that copy
 * as the undo step.
 */
#include "ui/attachments_dialog.h"

#include <algorithm>
#include <cstdio>

#include "graph/attachment_dialogs.h"
#include "graph/drawing_history.h"
#include "platform/text.h"
#include "platform/window.h"
#include "ui/select_line_dialog.h"
#include "ui/select_text_dialog.h"

namespace {

constexpr std::size_t TextShown = 15;  // characters of a long text listed before "..."

// Each text carries the tab that leads to the Style column. An unknown kind still yields a row, so
// that row numbers keep matching vector indexes.
const char* TypeText(int kind) {
    switch (kind) {
    case AttachLine: return "LINE\t";
    case AttachText: return "TEXT\t";
    case AttachVLine: return "VLINE\t";
    case AttachHLine: return "HLINE\t";
    case AttachSpeed: return "SPEED\t";
    default: return "?\t";
    }
}

// The year as stored: four digits for loaded data.
std::string DateValue(const AttachmentPoint& p, bool withValue) {
    // Values are held in thousandths, so 42500 prints as 42.50. The 02 in the format is a least
    // width: a year of 2024 prints in full, giving "03/05/2024, 42.50".
    char text[64];
    if (withValue)
        std::snprintf(text, sizeof text, "%02d/%02d/%02d,%6.2lf", DateMonth(p.date), DateDay(p.date), DateYear(p.date),
                      p.value / 1000);
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", DateMonth(p.date), DateDay(p.date), DateYear(p.date));
    return text;
}

// Placement is tested before kind, because a floating drawing is located by x and y whatever it
// is. Every branch ends in a tab, so that the text AttachmentRow appends next falls under
// "Parameter 2".
std::string FirstParameter(const Attachment& a) {
    char text[64];
    if (a.placement == PlacementFloating) {
        std::snprintf(text, sizeof text, "X=%d  Y=%d\t", a.points[0].x, a.points[0].y);
        return text;
    }
    switch (a.kind) {
    case AttachText:
    case AttachLine:
    case AttachSpeed: return DateValue(a.points[0], true) + "\t";
    case AttachVLine: return DateValue(a.points[0], false) + "\t";
    case AttachHLine: std::snprintf(text, sizeof text, "%6.2lf\t", a.points[0].value / 1000); return text;
    default: return "\t";
    }
}

// A text in quotes up to its first line break; a text over 16 characters shows its first 15 and "...".
std::string QuotedText(const std::string& text) {
    // size() counts bytes, not characters: nine two-byte characters make 18 bytes and count as
    // long.
    const bool cut = text.size() > TextShown + 1;
    std::string shown = cut ? text.substr(0, Utf8CutLength(text, TextShown)) : text;  // never half a character
    // The break is looked for after the cut, and `cut` keeps its value: a long text that breaks
    // after "Buy" shows as "Buy...", a short one as "Buy".
    if (const std::size_t cr = shown.find('\r'); cr != std::string::npos) shown.resize(cr);
    return "\"" + shown + (cut ? "..." : "") + "\"";
}

// The headings stand over the list's columns: the first at the list's text, the
// others at its tab stops (dialog units follow the font, so they are placed once shown).
void PlaceHeadings(WindowHandle dialog) {
    const Rect list = GetDlgItemRect(dialog, AttachmentsList);
    const std::vector<int> stops = ListTabStopPixels(dialog, AttachmentsList);
    // The first column needs no tab stop, so stops[0] belongs to heading 1. Heading 0 stays where
    // the template put it and is the origin for the others. If fewer stops come back, the
    // remaining headings keep their template places.
    for (int i = 1; i <= 3 && i <= static_cast<int>(stops.size()); ++i) {
        Rect r = GetDlgItemRect(dialog, AttachmentsHeadings + i);
        const int width = r.right - r.left;
        r.left = GetDlgItemRect(dialog, AttachmentsHeadings).left + stops[static_cast<std::size_t>(i - 1)];
        // The heading keeps its width unless that would carry it past the list's right edge.
        r.right = std::min(r.left + width, list.right);
        MoveDlgItem(dialog, AttachmentsHeadings + i, r);
    }
}

// Reaches ListProc as the init parameter. Neither pointer is owned; `spec` is the caller's graph.
// `changed` goes from false to true and never back, and it decides the dialog's result.
struct ListState {
    WindowHandle plot = nullptr;
    GraphSpec* spec = nullptr;
    bool changed = false;
};

// Turned off when the list starts empty or loses its last row. Nothing here adds drawings, so they
// need no turning on again.
void EnableButtons(WindowHandle dialog, bool any) {
    for (int id : {AttachmentsEdit, AttachmentsDelete, AttachmentsDeleteAll}) EnableDlgItem(dialog, id, any);
}

// Rows go in by vector order, which EditSelected and DeleteSelected rely on when they index the
// vector with the selected row.
void FillList(WindowHandle dialog, const GraphSpec& spec) {
    ListReset(dialog, AttachmentsList);
    for (const Attachment& a : spec.attachments) ListAddString(dialog, AttachmentsList, AttachmentRow(a));
}

void EditSelected(WindowHandle dialog, ListState& state) {
    const int row = ListGetCurSel(dialog, AttachmentsList);
    if (row < 0 || row >= static_cast<int>(state.spec->attachments.size())) return;
    // The copy must come first, since the editor works on `a` inside the vector. It is dropped
    // when the editor reports no change.
    std::vector<Attachment> before = state.spec->attachments;
    Attachment& a = state.spec->attachments[static_cast<std::size_t>(row)];
    const int result = a.kind == AttachText ? EditText(dialog, a, false) : EditLine(dialog, a, false);
    if (result != EditChanged) return;
    state.changed = true;
    RecordDrawingChange(state.plot, std::move(before));
    MarkCurrentGroupChanged();
    FillList(dialog, *state.spec);
}

// Deletes the selected row; the row at its place, or the new last one, is selected next.
// With `record` the deletion is a step of its own to undo; Delete All records one step
// for all its rows.
bool DeleteSelected(WindowHandle dialog, ListState& state, bool record = true) {
    // The false returned when no valid row is selected is also what ends the Delete All loop.
    const int row = ListGetCurSel(dialog, AttachmentsList);
    if (row < 0 || row >= static_cast<int>(state.spec->attachments.size())) return false;
    std::vector<Attachment> before;
    if (record) before = state.spec->attachments;
    // This call and ListDeleteString below take the same row; doing one without the other would
    // shift every later row against its drawing.
    DeleteAttachment(*state.spec, row);
    if (record) RecordDrawingChange(state.plot, std::move(before));
    state.changed = true;
    ListDeleteString(dialog, AttachmentsList, row);
    const int count = ListCount(dialog, AttachmentsList);
    // With five rows, deleting row 2 leaves four and selects min(2, 3) = 2, the drawing that
    // followed; deleting row 4 selects row 3.
    if (count > 0) ListSetCurSel(dialog, AttachmentsList, std::min(row, count - 1));
    else EnableButtons(dialog, false);
    return true;
}

DialogTemplate ListTemplate() {
    DialogTemplate t;
    t.caption = "Attachments";
    t.width = 470;
    t.height = 250;
    t.style = DialogCentred;
    // PlaceHeadings addresses the headings as AttachmentsHeadings + i, so their ids must stay
    // consecutive. The left edges of the last three are provisional, as it moves them.
    t.controls = {
        {AttachmentsHeadings, ControlStatic, "Type", Rect{12, 10, 60, 26}, 0},
        {AttachmentsHeadings + 1, ControlStatic, "Style", Rect{70, 10, 140, 26}, 0},
        {AttachmentsHeadings + 2, ControlStatic, "Parameter 1", Rect{150, 10, 260, 26}, 0},
        {AttachmentsHeadings + 3, ControlStatic, "Parameter 2", Rect{270, 10, 380, 26}, 0},
        {AttachmentsList, ControlListBox, "", Rect{10, 28, 460, 200}, 0},
        {AttachmentsEdit, ControlPushButton, "&Edit...", Rect{10, 214, 100, 238}, 0},
        {AttachmentsDelete, ControlPushButton, "&Delete", Rect{110, 214, 200, 238}, 0},
        {AttachmentsDeleteAll, ControlPushButton, "Delete &All", Rect{210, 214, 300, 238}, 0},
        {IdOkButton, ControlDefaultButton, "&Close", Rect{370, 214, 460, 238}, 0},
    };
    return t;
}

MsgResult ListProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    // Not usable during MsgInitDialog, which takes the state from lParam and stores it for the
    // later messages.
    auto* state = DialogData<ListState>(dialog);
    switch (msg) {
    case MsgInitDialog:
        state = InitParam<ListState>(lParam);
        SetDialogData(dialog, lParam);
        // The stops must be set before PlaceHeadings, which reads them back in pixels.
        ListSetTabStops(dialog, AttachmentsList, {30, 65, 140});
        PlaceHeadings(dialog);
        FillList(dialog, *state->spec);
        if (state->spec->attachments.empty()) EnableButtons(dialog, false);
        else ListSetCurSel(dialog, AttachmentsList, 0);
        return 1;
    case MsgCommand: {
        const int id = ParamLowUnsigned(wParam);
        const int code = ParamHighUnsigned(wParam);
        switch (id) {
        case AttachmentsList:
            if (code == NotifyDoubleClick) EditSelected(dialog, *state);
            return 1;
        case AttachmentsEdit: EditSelected(dialog, *state); return 1;
        case AttachmentsDelete: DeleteSelected(dialog, *state); return 1;
        case AttachmentsDeleteAll: {
            // One step undoes them all.
            std::vector<Attachment> before = state->spec->attachments;
            // DeleteSelected works on the selection, so row 0 is selected before each call.
            ListSetCurSel(dialog, AttachmentsList, 0);
            while (DeleteSelected(dialog, *state, false)) ListSetCurSel(dialog, AttachmentsList, 0);
            // With nothing to delete, no empty undo step is recorded.
            if (!before.empty()) RecordDrawingChange(state->plot, std::move(before));
            return 1;
        }
        case IdOkButton:
        // Cancel returns the same result as Close, because the edits are already in the graph.
        case IdCancelButton: EndDialog(dialog, state->changed ? 1 : 0); return 1;
        default: return 0;
        }
    }
    default:
        return 0;
    }
}

}  // namespace

// An anchored line gives "LINE", "Anchor" and its two points, such as "03/05/2024, 42.50", with
// tabs between. Kinds other than text and line leave the last column empty.
std::string AttachmentRow(const Attachment& a) {
    std::string row = TypeText(a.kind);
    row += a.placement == PlacementAnchored ? "Anchor\t" : a.placement == PlacementFloating ? "Float\t" : "\t";
    row += FirstParameter(a);
    if (a.kind == AttachText) row += QuotedText(a.text);
    else if (a.kind == AttachLine) row += DateValue(a.points[1], true);
    return row;
}

// Any result other than 1 becomes 0, so callers see just changed or unchanged.
int RunAttachmentsDialog(WindowHandle plot, GraphSpec& spec) {
    ListState state{plot, &spec, false};
    return RunDialog(DialogOwnerOf(plot), ListTemplate(), ListProc, &state) == 1 ? 1 : 0;
}

void InstallAttachmentDialogs() {
    AttachmentDialogs dialogs;
    dialogs.editLine = EditLine;
    dialogs.editText = EditText;
    dialogs.list = RunAttachmentsDialog;
    SetAttachmentDialogs(dialogs);
}
