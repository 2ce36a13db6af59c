/*
 * Edits the box size and reversal of a Point & Figure graph, together with its colours and number
 * of divisions. RunPointFigureDialog copies the spec and its PfState into a PointFigureEdit, and
 * PointFigureProc works on that copy while the modal dialog runs. The box size is a whole number
 * of thousandths in the state and a decimal number in the field. Validate checks all three numbers
 * before it changes the copy, and only the result 2, given by OK, has the copy written back to the
 * graph.
 */
#include "ui/point_figure_dialog.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "graph/color_dialog.h"
#include "indicators/catalog.h"
#include "indicators/pointfigure/pf_handler.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "ui/graph_color_fields.h"

namespace {

// Limits the reversal as well as the divisions.
constexpr int MaxDivisions = 32767;

struct PointFigureEdit {
    GraphSpec working;  // colours and divisions
    PfState state;      // box size and reversal
};

PointFigureEdit& EditOf(WindowHandle dialog) { return *DialogData<PointFigureEdit>(dialog); }

// A decimal number filling the whole text (blanks around it allowed).
bool ParseNumber(const std::string& text, double& value) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtod skips leading blanks itself and leaves end at begin when it finds no number.
    value = std::strtod(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // Whatever is left after the trailing blanks refuses the text: "2.5 " gives 2.5, "2.5x" fails.
    // isfinite refuses words such as "inf" and numbers too large for a double.
    return *end == '\0' && std::isfinite(value);
}

bool Validate(WindowHandle dialog, PointFigureEdit& e) {
    double box = 0;
    // Stored x 1000 in 32 bits: a box must be at least one thousandth and fit.
    if (!ParseNumber(GetDlgText(dialog, PfBoxSizeField), box) || box <= 0 || box * 1000.0 < 1.0 ||
        box * 1000.0 > 2147483647.0)
        return RefuseField(dialog, 19, PfBoxSizeField);
    bool ok = false;
    const long long reversal = GetDlgInt(dialog, PfReversalField, &ok, false);
    if (!ok || reversal < 1 || reversal > MaxDivisions) return RefuseField(dialog, 19, PfReversalField);
    const long long divisions = GetDlgInt(dialog, PfDivisionsField, &ok, true);
    if (!ok || divisions < 0 || divisions > MaxDivisions) return RefuseField(dialog, 25, PfDivisionsField);
    // A box of 2.5 is stored as 2500. The range test above keeps the product within 32 bits,
    // without which the cast would be undefined.
    e.state.boxSize = static_cast<std::int32_t>(box * 1000.0);
    e.state.reversal = static_cast<std::int32_t>(reversal);
    StoreGraphColors(dialog, e.working);
    e.working.fixedDivisions = static_cast<std::int32_t>(divisions);
    return true;
}

MsgResult PointFigureProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgInitDialog) {
        // Must come first, since EditOf reads the dialog's data. lParam carries the &edit that
        // RunPointFigureDialog passed.
        SetDialogData(dialog, lParam);
        PointFigureEdit& e = EditOf(dialog);
        const IndicatorDef* row = IndicatorOfCode(e.working.indicator.code);
        SetWndText(dialog, row ? row->name : "");
        char text[64];
        std::snprintf(text, sizeof text, "%1.3lf", e.state.boxSize / 1000.0);
        SetDlgText(dialog, PfBoxSizeField, text);
        SetDlgInt(dialog, PfReversalField, e.state.reversal, false);
        FillGraphColorLists(dialog, e.working);
        SetDlgInt(dialog, PfDivisionsField, e.working.fixedDivisions, false);
        SelectDlgText(dialog, PfBoxSizeField);
        SetDlgFocus(dialog, PfBoxSizeField);
        return 1;
    }
    if (!GetDialogData(dialog)) return 0;
    if (HandleColorFieldMessage(dialog, msg, wParam, lParam)) return 1;
    if (msg != MsgCommand) return 0;
    switch (ParamLowUnsigned(wParam)) {
    case IdOkButton:
        if (Validate(dialog, EditOf(dialog))) EndDialog(dialog, 2);
        return 1;
    case IdCancelButton:
        EndDialog(dialog, 0);
        return 1;
    default:
        return 0;
    }
}

DialogTemplate PointFigureTemplate() {
    DialogTemplate t;
    t.width = 360;
    t.height = 280;
    t.style = DialogCentred;
    t.controls = {
        {0, ControlStatic, "Box Size ($):", Rect{12, 14, 170, 30}},
        {PfBoxSizeField, ControlEdit, "", Rect{176, 10, 266, 34}},
        {0, ControlStatic, "Reversal (# Boxes):", Rect{12, 46, 170, 62}},
        {PfReversalField, ControlEdit, "", Rect{176, 42, 236, 66}},
    };
    AddGraphColorControls(t.controls, 12, 80, 348, 196);
    t.controls.insert(t.controls.end(), {
        {0, ControlStatic, "Horizontal Grids (Manual):", Rect{12, 212, 220, 228}},
        {PfDivisionsField, ControlEdit, "", Rect{226, 208, 286, 232}},
        {IdOkButton, ControlDefaultButton, "OK", Rect{176, 244, 256, 270}},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{268, 244, 348, 270}},
    });
    return t;
}

}  // namespace

bool RunPointFigureDialog(WindowHandle plot, GraphSpec& spec) {
    // A graph without this state has nothing to edit, so no dialog opens and the result is the
    // same as for Cancel.
    const PfState* current = PointFigureState(spec);
    if (!current) return false;
    PointFigureEdit edit;
    edit.working = spec;
    edit.state = *current;
    if (RunDialog(plot, PointFigureTemplate(), PointFigureProc, &edit) != 2) return false;
    PfState* state = PointFigureState(spec);
    // Only these two members are written, so whatever else the state holds stays as it is.
    state->boxSize = edit.state.boxSize;
    state->reversal = edit.state.reversal;
    spec.backgroundColor = edit.working.backgroundColor;
    spec.foregroundColor = edit.working.foregroundColor;
    spec.gridColor = edit.working.gridColor;
    spec.fixedDivisions = edit.working.fixedDivisions;
    // Comes after the write-back, so that the window handles the size message with the new values.
    if (plot && IsWnd(plot)) {
        const Rect r = GetClientRect(plot);
        SendMsg(plot, MsgSize, SizeRestored, MakeParam(r.right - r.left, r.bottom - r.top));
    }
    return true;
}
