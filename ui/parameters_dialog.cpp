/*
 * Lets the user edit one graph's periods, overlays, colours, divisions and log scale in a modal
 * dialog. RunParametersDialog looks up the graph's catalogue row, derives from it the kind of
 * fields to show and gives ParametersProc a working copy of the GraphSpec. The overlay slots share
 * one set of fields, so ChooseSlot has Validate store the current slot before ShowSlot shows
 * another. OK ends the dialog only when Validate returns true; the copy is then compared with the
 * old spec, written back and followed by a size message. Cancel leaves the spec as it was.
 */
#include "ui/parameters_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/text.h"
#include "chartwin/chart_window.h"
#include "graph/color_dialog.h"
#include "graph/geometry.h"
#include "indicators/catalog.h"
#include "indicators/price/price_graph.h"
#include "indicators/trend/parabolic_sar.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "vocabulary/messages.h"
#include "ui/graph_color_fields.h"

namespace {

// Limits an overlay's units, its horizontal shift in either direction and the number of divisions;
// the indicator's own periods go by MaxPeriod.
constexpr int MaxUnits = 32767;
constexpr long long MaxPeriod = 0x7FFFFFFF;  // a longer period is the indicator's "Not enough data"
constexpr const char* NoReference = "-none-";

// The working copy takes each edit, so Cancel has nothing to undo. slot is the index into
// working.averages of the overlay whose values the shared fields hold; change it only after those
// fields have been stored. row stays null for an indicator code without a catalogue row.
struct ParametersState {
    GraphSpec working;
    const IndicatorDef* row = nullptr;  // the graph's catalogue row
    int kind = ParamNone;
    int slot = 0;
    std::vector<std::string> titles;  // kind 3: the open charts
};

ParametersState& StateOf(WindowHandle dialog) { return *DialogData<ParametersState>(dialog); }

// The price graph's SAR overlay uses the step and maximum fields, a step of 0 switching it off.
constexpr int SarOverlayKind = -1;

// The three tests nest: a kind with a third period also has a second, and one with a second also
// has a first. The visibility, Validate and KindRows follow from them, but ConfirmedResult lists
// its kinds separately and needs each new one too.
bool HasSecondPeriod(int kind) {
    return kind == ParamTwoPeriods || kind == ParamStochastic || kind == ParamThreePeriods ||
           kind == ParamStepMaximum || kind == SarOverlayKind;
}
bool HasFirstPeriod(int kind) { return kind == ParamOnePeriod || HasSecondPeriod(kind); }
bool HasThirdPeriod(int kind) { return kind == ParamThreePeriods; }

// ParamReference labels the drop-down that takes the place of the first edit field. The default
// serves ParamOnePeriod, and also ParamNone, where Initialise hides the label.
const char* FirstLabel(int kind) {
    switch (kind) {
    case ParamTwoPeriods: return "Avg Units 1:";
    case ParamStochastic: return "%K Units:";
    case ParamReference: return "Relative To:";
    case ParamThreePeriods: return "Units 1:";
    case ParamStepMaximum: return "Step (0.001):";
    case SarOverlayKind: return "SAR Step (0 = Off):";
    default: return "Indicator Units:";
    }
}

const char* SecondLabel(int kind) {
    switch (kind) {
    case ParamStochastic: return "%K Slowdown Units:";
    case ParamThreePeriods: return "Units 2:";
    case ParamStepMaximum: return "Maximum (0.001):";
    case SarOverlayKind: return "SAR Maximum:";
    default: return "Avg Units 2:";
    }
}

// The kind of fields the dialog shows for a graph.
int FieldKind(const IndicatorDef* row) {
    if (!row) return ParamNone;
    // The price row is recognised by its address in the catalogue, ahead of paramKind, which would
    // otherwise decide its fields.
    if (row == IndicatorAt(RowPrice)) return SarOverlayKind;
    return row->paramKind;
}

// The lowest value the graph shows: the prices' lowest for the price graphs, 0 for a
// graph of volume or open interest (a record may have none), else the bottom of its
// natural range.
std::int32_t LowestShown(const IndicatorDef* row, const GraphSpec& spec) {
    if (row && row->fields && (std::strchr(row->fields, 'V') || std::strchr(row->fields, 'I'))) return 0;
    if (row == IndicatorAt(RowPrice)) {
        // Without a pane or chart data the result is 0, which keeps the log scale from being
        // offered.
        const ChartData* chart = spec.pane ? messages::GetChartData(spec.pane) : nullptr;
        return chart ? LowestPrice(*chart) : 0;
    }
    if (row == IndicatorAt(RowSecondaryPrice)) return spec.secondaryData ? LowestPrice(*spec.secondaryData) : 0;
    return spec.naturalBottom;
}

// The titles of the open charts: the chart windows beside the graph's own.
std::vector<std::string> OpenChartTitles(WindowHandle plot) {
    // Climbs from the plot to the enclosing chart window, then collects the chart windows under
    // that window's parent, its own among them. A plot outside a chart window gives an empty list.
    WindowHandle chart = plot;
    while (chart && GetWndClassName(chart) != ChartWindowClass) chart = GetParentWnd(chart);
    std::vector<std::string> titles;
    if (!chart) return titles;
    for (WindowHandle w : GetChildWindows(GetParentWnd(chart)))
        if (GetWndClassName(w) == ChartWindowClass) titles.push_back(GetWndText(w));
    return titles;
}

void ShowSlot(WindowHandle dialog, const ParametersState& s) {
    // A copy, so the Bollinger defaults below (a simple average, and 2.00 where the shift is 0)
    // appear in the fields without touching the working spec. They enter it when Validate next
    // reads the fields.
    AverageSpec a = s.working.averages[s.slot];
    if (s.slot == BollingerSlot) {
        a.kind = AverageSimple;
        if (a.verticalShift == 0.0) a.verticalShift = 2.0;
    }
    SetDlgInt(dialog, ParamUnits, a.days, false);
    // A kind is also its index in the type list, which Initialise fills in the order Simple,
    // Weighted, Exponential; a value outside that range selects Simple.
    ListSetCurSel(dialog, ParamType, a.kind >= 0 && a.kind <= AverageExponential ? a.kind : AverageSimple);
    EnableDlgItem(dialog, ParamType, s.slot != BollingerSlot);
    SetDlgInt(dialog, ParamHorizontalShift, a.horizontalShift, true);
    char text[64];
    std::snprintf(text, sizeof text, "%1.2lf", a.verticalShift);
    SetDlgText(dialog, ParamVerticalShift, text);
    ListSetCurSel(dialog, ParamSlotColor, a.color >= 0 && a.color < ListCount(dialog, ParamSlotColor) ? a.color : -1);
}

// Refuses text that is not a number as well as values outside least to MaxPeriod, and then leaves
// out unchanged. The comparison comes before the narrowing cast, so 2147483647 passes and still
// fits 32 bits.
bool ReadPeriod(WindowHandle dialog, int field, std::int32_t& out, int least = 1) {
    bool ok = false;
    const long long value = GetDlgInt(dialog, field, &ok, false);
    if (!ok || value < least || value > MaxPeriod) return RefuseField(dialog, 19, field);
    out = static_cast<std::int32_t>(value);
    return true;
}

// Reads every field into the working copy, in the dialog's order; the first failure
// shows its message, focuses its field and stops.
bool Validate(WindowHandle dialog, ParametersState& s) {
    // Fields read before a refusal stay stored in w; the graph itself is untouched, since
    // write-back happens only after OK.
    GraphSpec& w = s.working;
    if (s.kind == SarOverlayKind) {
        if (!ReadPeriod(dialog, ParamFirstPeriod, w.sarStep, 0)) return false;
        // Needs the step just read, because that sets the least maximum: with a step of 20 the
        // maximum must be at least 1, with a step of 0 it may be 0.
        if (!ReadPeriod(dialog, ParamSecondPeriod, w.sarMaximum, w.sarStep > 0 ? 1 : 0)) return false;
    } else {
        if (HasFirstPeriod(s.kind) && !ReadPeriod(dialog, ParamFirstPeriod, w.days[0])) return false;
        if (HasSecondPeriod(s.kind) && !ReadPeriod(dialog, ParamSecondPeriod, w.days[1])) return false;
        if (HasThirdPeriod(s.kind) && !ReadPeriod(dialog, ParamThirdPeriod, w.days[2])) return false;
    }
    if (s.kind == ParamReference) {
        // The reference is kept as a chart title, not as a list index; with nothing selected it
        // becomes "-none-".
        const int sel = ListGetCurSel(dialog, ParamReferenceList);
        CopyText(w.text, sizeof w.text, sel >= 0 ? ListGetText(dialog, ParamReferenceList, sel) : NoReference);
    }
    AverageSpec& a = w.averages[s.slot];
    bool ok = false;
    const long long units = GetDlgInt(dialog, ParamUnits, &ok, false);
    if (!ok || units > MaxUnits) return RefuseField(dialog, 19, ParamUnits);
    a.days = static_cast<std::int32_t>(units);
    // The Bollinger slot is stored as a simple average whatever the disabled list shows. For the
    // others, max turns the negative index of a missing selection into the first type.
    a.kind = s.slot == BollingerSlot ? AverageSimple : std::max(0, ListGetCurSel(dialog, ParamType));
    const long long shift = GetDlgInt(dialog, ParamHorizontalShift, &ok, true);
    if (!ok || shift < -MaxUnits || shift > MaxUnits) return RefuseField(dialog, 20, ParamHorizontalShift);
    a.horizontalShift = static_cast<std::int32_t>(shift);
    a.verticalShift = std::atof(GetDlgText(dialog, ParamVerticalShift).c_str());
    a.color = ColorListSelection(dialog, ParamSlotColor, a.color);
    StoreGraphColors(dialog, w);
    const long long divisions = GetDlgInt(dialog, ParamDivisions, &ok, true);
    if (!ok || divisions < 0 || divisions > MaxUnits) return RefuseField(dialog, 25, ParamDivisions);
    w.fixedDivisions = static_cast<std::int32_t>(divisions);
    w.logScale = IsDlgButtonChecked(dialog, ParamLogScale) ? 1 : 0;
    return true;
}

void Initialise(WindowHandle dialog, ParametersState& s, WindowHandle plot) {
    const GraphSpec& w = s.working;
    SetWndText(dialog, s.row ? s.row->name : "");
    // The type and slot colour lists must be filled before ShowSlot runs, as it selects their
    // entries by index and checks the colour against the list's count.
    for (const char* type : {"Simple", "Weighted", "Exponential"}) ListAddString(dialog, ParamType, type);
    FillColorList(dialog, ParamSlotColor, -1);
    FillGraphColorLists(dialog, w);
    SetDlgText(dialog, ParamFirstLabel, FirstLabel(s.kind));
    SetDlgText(dialog, ParamSecondLabel, SecondLabel(s.kind));
    // The template creates these controls hidden, and the kind decides which appear. A reference
    // chart shows the first label with the list instead of the edit field.
    ShowDlgItem(dialog, ParamFirstLabel, HasFirstPeriod(s.kind) || s.kind == ParamReference);
    ShowDlgItem(dialog, ParamFirstPeriod, HasFirstPeriod(s.kind));
    ShowDlgItem(dialog, ParamSecondLabel, HasSecondPeriod(s.kind));
    ShowDlgItem(dialog, ParamSecondPeriod, HasSecondPeriod(s.kind));
    ShowDlgItem(dialog, ParamThirdLabel, HasThirdPeriod(s.kind));
    ShowDlgItem(dialog, ParamThirdPeriod, HasThirdPeriod(s.kind));
    ShowDlgItem(dialog, ParamReferenceList, s.kind == ParamReference);
    const bool sar = s.kind == SarOverlayKind;
    SetDlgInt(dialog, ParamFirstPeriod, sar ? w.sarStep : w.days[0], false);
    // While the SAR is off the default maximum is offered, so a user who enters a step finds a
    // maximum already in place.
    SetDlgInt(dialog, ParamSecondPeriod, sar ? (w.sarStep > 0 ? w.sarMaximum : DefaultSarMaximum) : w.days[1], false);
    SetDlgInt(dialog, ParamThirdPeriod, w.days[2], false);
    if (s.kind == ParamReference) {
        s.titles = OpenChartTitles(plot);
        for (const std::string& title : s.titles) ListAddString(dialog, ParamReferenceList, title);
        // Looks the stored reference up by its title. When no open chart has that title the first
        // one is selected, and OK stores it.
        int sel = ListFindExact(dialog, ParamReferenceList, w.text);
        ListSetCurSel(dialog, ParamReferenceList, sel >= 0 ? sel : 0);
    }
    SetDlgInt(dialog, ParamDivisions, w.fixedDivisions, false);
    // Offered where every value is positive; a graph that can show zero or less keeps its linear scale.
    const bool logAllowed = LogScaleAllowed(w, LowestShown(s.row, w));
    // Where the scale is not allowed the box is cleared as well as disabled, so Validate stores a
    // logScale of 0.
    CheckDlgButton(dialog, ParamLogScale, logAllowed && w.logScale != 0);
    EnableDlgItem(dialog, ParamLogScale, logAllowed);
    CheckRadioButton(dialog, ParamFirstSlot, ParamFirstSlot + AverageSlots - 1, ParamFirstSlot);
    ShowSlot(dialog, s);
    const int first = HasFirstPeriod(s.kind) ? ParamFirstPeriod : s.kind == ParamReference ? ParamReferenceList : ParamUnits;
    SelectDlgText(dialog, first);
    SetDlgFocus(dialog, first);
}

void ChooseSlot(WindowHandle dialog, ParametersState& s, int slot) {
    if (slot == s.slot) return;
    // Validate reads the whole dialog, so a bad period also keeps the user on the current slot.
    // The click has already moved the radio mark by then, and a refusal has to set it back to
    // s.slot.
    if (!Validate(dialog, s)) {
        CheckRadioButton(dialog, ParamFirstSlot, ParamFirstSlot + AverageSlots - 1, ParamFirstSlot + s.slot);
        return;
    }
    s.slot = slot;
    ShowSlot(dialog, s);
}

MsgResult ParametersProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgInitDialog) {
        auto* init = InitParam<std::pair<ParametersState*, WindowHandle>>(lParam);
        // Set before the fields are filled, so that messages arriving meanwhile get past the test
        // for dialog data below.
        SetDialogData(dialog, init->first);

        Initialise(dialog, *init->first, init->second);
        return 1;
    }
    // Messages may come before MsgInitDialog has stored the state; without this test StateOf would
    // dereference null.
    if (!GetDialogData(dialog)) return 0;
    if (HandleColorFieldMessage(dialog, msg, wParam, lParam)) return 1;
    if (msg != MsgCommand) return 0;
    ParametersState& s = StateOf(dialog);
    const int id = ParamLowUnsigned(wParam);
    // The slot buttons have consecutive ids, so the offset from ParamFirstSlot is the slot: 99 -
    // 96 = 3 is the channel.
    if (id >= ParamFirstSlot && id < ParamFirstSlot + AverageSlots) {
        if (ParamHighUnsigned(wParam) == NotifyClicked) ChooseSlot(dialog, s, id - ParamFirstSlot);
        return 1;
    }
    switch (id) {
    case ParamClearSlot:
        // Resets the chosen slot in the working copy alone, so Cancel still discards it.
        s.working.averages[s.slot] = AverageSpec{};
        ShowSlot(dialog, s);
        return 1;
    case IdOkButton:
        if (Validate(dialog, s)) EndDialog(dialog, 1);
        return 1;
    case IdCancelButton:
        EndDialog(dialog, 0);
        return 1;
    default:
        return 0;
    }
}

// The rows of the indicator's own fields above the overlays: none to three (the
// template's hidden fields are shown by kind); the rest moves up into unused rows.
int KindRows(int kind) {
    if (HasThirdPeriod(kind)) return 3;
    if (HasSecondPeriod(kind)) return 2;
    return HasFirstPeriod(kind) || kind == ParamReference ? 1 : 0;
}

DialogTemplate ParametersTemplate(int kind) {
    DialogTemplate t;
    t.width = 460;
    t.height = 484;
    t.style = DialogCentred;
    const int swatchDrop = 28 + SwatchFieldHeight + 8 * SwatchItemHeight;
    t.controls = {
        {ParamFirstLabel, ControlStatic, "Indicator Units:", Rect{12, 14, 150, 30}, ControlHidden},
        {ParamFirstPeriod, ControlEdit, "", Rect{156, 10, 226, 34}, ControlHidden},
        {ParamReferenceList, ControlDropDownList, "", Rect{156, 10, 448, 230}, ControlHidden},
        {ParamSecondLabel, ControlStatic, "Avg Units 2:", Rect{12, 46, 150, 62}, ControlHidden},
        {ParamSecondPeriod, ControlEdit, "", Rect{156, 42, 226, 66}, ControlHidden},
        {ParamThirdLabel, ControlStatic, "Units 3:", Rect{12, 78, 150, 94}, ControlHidden},
        {ParamThirdPeriod, ControlEdit, "", Rect{156, 74, 226, 98}, ControlHidden},
        {0, ControlGroupBox, "Overlays", Rect{12, 108, 448, 304}},
        {ParamFirstSlot, ControlRadioButton, "Moving Average 1", Rect{24, 128, 180, 150}, ControlGroup},
        {ParamFirstSlot + 1, ControlRadioButton, "Moving Average 2", Rect{24, 152, 180, 174}},
        {ParamFirstSlot + 2, ControlRadioButton, "Moving Average 3", Rect{24, 176, 180, 198}},
        {ParamFirstSlot + 3, ControlRadioButton, "Channel/Envelope", Rect{24, 200, 180, 222}},
        {ParamFirstSlot + 4, ControlRadioButton, "Bollinger Bands", Rect{24, 224, 180, 246}},
        {ParamClearSlot, ControlPushButton, "C&lear", Rect{24, 262, 110, 288}},
        {0, ControlStatic, "&Units:", Rect{196, 130, 316, 146}},
        {ParamUnits, ControlEdit, "", Rect{322, 126, 392, 150}},
        {0, ControlStatic, "&Type:", Rect{196, 158, 316, 174}},
        {ParamType, ControlDropDownList, "", Rect{322, 154, 436, 254}},
        {0, ControlStatic, "&Horizontal Shift:", Rect{196, 188, 316, 204}},
        {ParamHorizontalShift, ControlEdit, "", Rect{322, 184, 392, 208}},
        {0, ControlStatic, "&Vertical Shift:", Rect{196, 218, 316, 234}},
        {ParamVerticalShift, ControlEdit, "", Rect{322, 214, 392, 238}},
        {0, ControlStatic, "&Color:", Rect{196, 250, 316, 266}},
        {ParamSlotColor, ControlOwnerDrawList, "", Rect{322, 244, 436, 244 + swatchDrop}},
    };
    AddGraphColorControls(t.controls, 12, 316, 448, 432);
    t.controls.insert(t.controls.end(), {
        {0, ControlStatic, "Horizontal Divisions (0 = Automatic):", Rect{12, 448, 300, 464}},
        {ParamDivisions, ControlEdit, "", Rect{306, 444, 376, 468}},
        {ParamLogScale, ControlCheckBox, "Logarithmic scale", Rect{12, 482, 260, 504}},
        {IdOkButton, ControlDefaultButton, "OK", Rect{276, 480, 356, 506}},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{368, 480, 448, 506}},
    });
    t.height += 32;
    // FieldRows must equal the number of controls at the head of the list that belong to the
    // indicator's own rows: these seven stay in place and the rest move up. A kind with one row
    // gives a shift of (3 - 1) * 32 = 64, which takes the top of the OK button from 480 to 416 and
    // the dialog's height from 516 to 452.
    constexpr int FieldRows = 7, RowHeight = 32;
    const int shift = (3 - KindRows(kind)) * RowHeight;
    for (std::size_t i = FieldRows; i < t.controls.size(); ++i) {
        t.controls[i].rect.top -= shift;
        t.controls[i].rect.bottom -= shift;
    }
    t.height -= shift;
    return t;
}

// Result 1, or 2 when what the indicator computes from changed.
int ConfirmedResult(int kind, const GraphSpec& before, const GraphSpec& after) {
    if (before.logScale != after.logScale) return 2;  // the natural range is rounded for the scale
    // Compares only the values this kind uses: a single period changed from 14 to 21 gives 2,
    // while a change of overlay, colour or divisions alone gives 1.
    switch (kind) {
    case ParamOnePeriod: return before.days[0] == after.days[0] ? 1 : 2;
    case ParamTwoPeriods:
    case ParamStochastic:
    case ParamStepMaximum: return before.days[0] == after.days[0] && before.days[1] == after.days[1] ? 1 : 2;
    case ParamThreePeriods: return std::memcmp(before.days, after.days, 3 * sizeof before.days[0]) == 0 ? 1 : 2;
    case ParamReference: return std::strcmp(before.text, after.text) == 0 ? 1 : 2;
    case SarOverlayKind: return before.sarStep == after.sarStep && before.sarMaximum == after.sarMaximum ? 1 : 2;
    default: return 1;
    }
}

// The dialog's fields written back over the graph's record.
void WriteBack(GraphSpec& spec, const GraphSpec& w) {
    // Copies only what the dialog edits, so the spec's other members keep their values. A field
    // added to the dialog must be added here too, or OK would lose it.
    std::memcpy(spec.days, w.days, sizeof spec.days);
    std::memcpy(spec.text, w.text, sizeof spec.text);
    spec.sarStep = w.sarStep;
    spec.sarMaximum = w.sarMaximum;
    for (int k = 0; k < AverageSlots; ++k) spec.averages[k] = w.averages[k];
    spec.backgroundColor = w.backgroundColor;
    spec.foregroundColor = w.foregroundColor;
    spec.gridColor = w.gridColor;
    spec.fixedDivisions = w.fixedDivisions;
    spec.logScale = w.logScale;
}

}  // namespace

int RunParametersDialog(WindowHandle plot, GraphSpec& spec) {
    ParametersState state;
    state.working = spec;
    state.row = IndicatorOfCode(spec.indicator.code);
    state.kind = FieldKind(state.row);
    // state and init live in this frame while the dialog holds a pointer to state; that works
    // because RunDialog returns only after the dialog has ended.
    std::pair<ParametersState*, WindowHandle> init{&state, plot};
    if (RunDialog(plot, ParametersTemplate(state.kind), ParametersProc, &init) != 1) return 0;
    // Must come before WriteBack, after which the old and new values are the same.
    const int result = ConfirmedResult(state.kind, spec, state.working);
    WriteBack(spec, state.working);
    // The window may be gone by the time the dialog closes. Sending it its unchanged client size
    // makes it lay itself out again with the values just written.
    if (plot && IsWnd(plot)) {
        const Rect r = GetClientRect(plot);
        SendMsg(plot, MsgSize, SizeRestored, MakeParam(r.right - r.left, r.bottom - r.top));
    }
    return result;
}
