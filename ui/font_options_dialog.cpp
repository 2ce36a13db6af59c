/*
 * Lets the user replace the label, data and status fonts and shows a sample of each. One table
 * ties a button, its sample, the settings key, the change bit and the font together, so the same
 * code serves each row. A chosen font takes effect in the caller's FontSpec and the settings at
 * once, while its bit is collected in the dialog state. Closing uses the collected bits to decide
 * which windows to refresh, and the caller gets them back.
 */
#include "ui/font_options_dialog.h"

#include <algorithm>

#include "graph/paint.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/mdi.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "ui/chart_refresh.h"
#include "ui/program_fonts.h"
#include "vocabulary/strings.h"

namespace {

// The font is a pointer to a member of ProgramFontRefs, so the constant table can name the field
// while the real FontSpec comes from the state of the running dialog.
struct FontRow {
    int button, sample;
    const char* key;
    FontChange change;
    FontSpec* ProgramFontRefs::*font;
};
// The order counts: FontOptionsTemplate pairs row i with label i.
constexpr FontRow kRows[] = {
    {FontOptLabelButton, FontOptLabelSample, "LabelFont", FontChangeLabel, &ProgramFontRefs::label},
    {FontOptDataButton, FontOptDataSample, "DataFont", FontChangeData, &ProgramFontRefs::data},
    {FontOptStatusButton, FontOptStatusSample, "StatusFont", FontChangeStatus, &ProgramFontRefs::status},
};

struct FontDialogState {
    ProgramFontRefs fonts;
    WindowHandle frame = nullptr;
    int changes = 0;
};

// Matches either id of a row, because drawing arrives with the sample's id and a click with the
// button's.
const FontRow* RowOf(int id) {
    for (const FontRow& r : kRows)
        if (r.button == id || r.sample == id) return &r;
    return nullptr;
}

// String 514 in the font, inset 3 pixels at the left and 2 elsewhere, starting 2
// further right, centred vertically but never above the top, clipped, opaque.
void DrawSample(DrawContext& dc, const Rect& rect, const FontSpec& font) {
    const Rect r{rect.left + 3, rect.top + 2, rect.right - 2, rect.bottom - 2};
    dc.Save();
    dc.FillRect(r, ColorWhite);
    dc.SetClipRect(r);
    dc.SetFont(font);
    dc.SetTextColor(ColorBlack);
    dc.SetBackgroundColor(ColorWhite);
    dc.SetBackgroundMode(BackgroundOpaque);
    dc.SetTextAlign(AlignLeft | AlignTop);
    // Measured after SetFont, as the height belongs to the selected font. A 44-pixel sample leaves
    // 40 inside: a font 16 high starts 12 down, while one 50 high would start at -5 and is held at
    // 0.
    const int height = dc.GetTextMetrics().height;
    dc.TextOut(r.left + 2, r.top + std::max(0, (r.bottom - r.top - height) / 2), StringText(514));
    dc.Restore();
}

void ChooseRowFont(WindowHandle dialog, FontDialogState& state, const FontRow& row) {
    FontSpec* font = state.fonts.*row.font;
    if (!font) return;
    // The chooser edits a copy, so cancelling it leaves the program's font untouched.
    FontSpec chosen = *font;
    if (!ChooseFont(dialog, &chosen)) return;
    *font = chosen;
    ProfileWriteText("Main", row.key, FormatFontKey(chosen).c_str(), SettingsFile());
    // The graphs draw labels from a separate copy of the font, so that copy and its metrics must
    // follow the change or the refreshed charts would keep the old ones.
    if (row.change == FontChangeLabel) {
        CurrentLabelFont().font = chosen;
        UpdateLabelFontMetrics();
    }
    InvalidateDlgItem(dialog, row.sample);
    // Bits are only ever added: choosing a font twice, or going back to the first one, still
    // counts as a change.
    state.changes |= row.change;
}

void Close(WindowHandle dialog, const FontDialogState& state) {
    if (state.changes & (FontChangeLabel | FontChangeData)) RefreshChartWindows(MdiClientOf(state.frame));
    if ((state.changes & FontChangeStatus) && IsWnd(state.frame)) {
        InvalidateWnd(state.frame);
        const Rect c = GetClientRect(state.frame);
        // The frame is sent its own unchanged client size, so that its size handling runs again
        // with the new status font.
        SendMsg(state.frame, MsgSize, SizeRestored, MakeParam(c.right, c.bottom));
    }
    // OK and Cancel both end here with the same result, because each font was already applied and
    // saved when chosen; there is nothing to undo.
    EndDialog(dialog, IdOkButton);
}

MsgResult FontOptionsProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    auto* state = DialogData<FontDialogState>(dialog);
    switch (msg) {
    case MsgInitDialog: SetDialogData(dialog, lParam); return 1;
    case MsgDrawItem: {
        auto* info = DrawItemOf(lParam);
        const FontRow* row = info ? RowOf(info->controlId) : nullptr;
        // An unknown control, a missing context or state, or a font the caller left null is
        // reported as not handled.
        if (!row || !info->dc || !state || !(state->fonts.*row->font)) return 0;
        DrawSample(*info->dc, info->rect, *(state->fonts.*row->font));
        return 1;
    }
    case MsgCommand: {
        const int id = ParamLowUnsigned(wParam);
        if (!state) return 0;
        if (id == IdOkButton || id == IdCancelButton) {
            Close(dialog, *state);
            return 1;
        }
        if (const FontRow* row = RowOf(id); row && row->button == id) {
            ChooseRowFont(dialog, *state, *row);
            return 1;
        }
        return 0;
    }
    default: return 0;
    }
}

DialogTemplate FontOptionsTemplate() {
    DialogTemplate t;
    t.caption = "Font Options";
    t.width = 500;
    t.height = 230;
    t.style = DialogCentred;
    const char* labels[] = {"&Chart Labels...", "&Data Display...", "&Status Bar..."};
    int y = 12;
    // The bound must match both kRows and labels. Rows start at 12, 68 and 124, so the last sample
    // ends at 168, clear of the OK button at 192.
    for (int i = 0; i < 3; ++i) {
        t.controls.push_back({kRows[i].button, ControlPushButton, labels[i], Rect{10, y + 8, 150, y + 36}, 0});
        t.controls.push_back({kRows[i].sample, ControlOwnerDrawStatic, "", Rect{162, y, 490, y + 44}, 0});
        y += 56;
    }
    t.controls.push_back({IdOkButton, ControlDefaultButton, "OK", Rect{406, 192, 490, 218}, 0});
    return t;
}

}  // namespace

int RunFontOptionsDialog(WindowHandle frame, const ProgramFontRefs& fonts) {
    // The state lives on this stack frame and the dialog holds only its address, which is sound
    // because RunDialog returns after the dialog has ended.
    FontDialogState state;
    state.fonts = fonts;
    state.frame = frame;
    RunDialog(frame, FontOptionsTemplate(), FontOptionsProc, &state);
    return state.changes;
}
