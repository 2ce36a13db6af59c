/*
 * Builds a chart's list of indicator panes in a dialog with an available and a selected list.
 * RunIndicatorsDialog hands the chart and its data to the procedure, Initialise fills both lists,
 * and the commands then edit the Selected list alone. The chart is not touched until Apply turns
 * that list into the one static PaneList, ends the dialog and posts the list. What Apply needs
 * travels in the item data of each entry: a catalogue row and the number of the pane it came from.
 */
#include "ui/indicators_dialog.h"

#include <cstdio>
#include <string>

#include "chartwin/chart_window.h"
#include "graph/attachment_dialogs.h"
#include "graph/plot_window.h"
#include "indicators/catalog.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {

// Null until SetIndicatorsHelp is called; while it is null the Help button does nothing.
HelpKeywordOpener g_help = nullptr;

// The one selection: it is posted by address and read after the dialog has gone.
PaneList& Selection() {
    // One object serves all charts: the next Apply clears and refills it in place, so a reader
    // that needs the earlier selection afterwards must have its own copy.
    static PaneList list;
    return list;
}

// Lives on the stack of RunIndicatorsDialog while the dialog keeps only its address, so it is
// valid just as long as the dialog runs.
struct IndicatorsRun {
    WindowHandle chart = nullptr;
    const ChartData* data = nullptr;
};

// The catalogue row of an indicator pane: its graph's own row, else the one recorded.
int PaneRow(const ChartData& chart, int k) {
    // Three things can be absent here: the pane window, its plot spec, or a catalogue row for its
    // code. Each case falls through to the recorded id.
    if (WindowHandle pane = chart.indicatorGraphs[k]) {
        const WindowHandle plot = messages::GetPlotWindow(pane);
        if (const GraphSpec* spec = PlotSpec(plot))
            if (const IndicatorDef* def = IndicatorOfCode(spec->indicator.code)) return IndicatorRowOf(def);
    }
    return chart.indicatorIds[k];
}

// An entry's item data: the catalogue row, and above it the chart's pane (1 to 8)
// that the entry keeps; 0 there for an entry added in the dialog.
constexpr int KeptPaneShift = 16;
// Row 5 kept from pane 2 is stored as 2 * 65536 + 5 = 131077; the low 16 bits give back 5 and the
// shift gives 2. A row must therefore lie between 0 and 65535, or it would spill into the pane
// number.
int RowOf(MsgParam data) { return static_cast<int>(data & ((1 << KeptPaneShift) - 1)); }
int KeptPaneOf(MsgParam data) { return static_cast<int>(data >> KeptPaneShift); }

void AddRow(WindowHandle dialog, int list, int row, int keptPane = 0) {
    const IndicatorDef* def = IndicatorAt(row);
    // A row the catalogue does not have is skipped, so the Selected list can start with fewer
    // entries than the chart has panes.
    if (!def) return;
    const int item = ListAddString(dialog, list, def->name);
    ListSetItemData(dialog, list, item, row | (static_cast<MsgParam>(keptPane) << KeptPaneShift));
}

// The count is read from the list itself, so this has to run after a change to the list, not
// before it.
void WriteCountLabel(WindowHandle dialog) {
    char text[64];
    std::snprintf(text, sizeof text, "%s (%d of %d):", "Selected Indicators", ListCount(dialog, IndSelectedList),
                  MaxIndicatorPanes);
    SetDlgText(dialog, IndSelectedLabel, text);
}

void OfferAvailable(WindowHandle dialog) {
    // A list that was never disabled keeps the user's selection; only one that is enabled again
    // starts at its first row.
    if (IsDlgItemEnabled(dialog, IndAvailableList)) return;
    EnableDlgItem(dialog, IndAvailableList, true);
    ListSetCurSel(dialog, IndAvailableList, 0);
}

void Initialise(WindowHandle dialog, const IndicatorsRun& run) {
    const ChartData& chart = *run.data;
    SetWndText(dialog, std::string(chart.symbol) + " - Technical Indicators");
    for (int row : AvailableIndicators(chart.format)) AddRow(dialog, IndAvailableList, row);
    // Panes are recorded from 1 (k + 1), since 0 means that there is no pane to keep.
    for (int k = 0; k < chart.graphCount && k < MaxIndicatorPanes; ++k)
        AddRow(dialog, IndSelectedList, PaneRow(chart, k), k + 1);
    if (ListCount(dialog, IndSelectedList) >= MaxIndicatorPanes) EnableDlgItem(dialog, IndAvailableList, false);
    else ListSetCurSel(dialog, IndAvailableList, 0);
    WriteCountLabel(dialog);
}

// The row stays in the Available list, so the same indicator can be selected twice. The new entry
// gets pane number 0 and so counts as a fresh pane.
void Add(WindowHandle dialog) {
    const int sel = ListGetCurSel(dialog, IndAvailableList);
    if (sel < 0 || !IsDlgItemEnabled(dialog, IndAvailableList) || ListCount(dialog, IndSelectedList) >= MaxIndicatorPanes)
        return;
    AddRow(dialog, IndSelectedList, RowOf(ListGetItemData(dialog, IndAvailableList, sel)));
    if (ListCount(dialog, IndSelectedList) >= MaxIndicatorPanes) EnableDlgItem(dialog, IndAvailableList, false);
}

// The kept pane number goes with the entry: deleting an indicator and adding it again gives a new
// pane, not the old one.
void Delete(WindowHandle dialog) {
    const int sel = ListGetCurSel(dialog, IndSelectedList);
    if (sel < 0) return;
    ListDeleteString(dialog, IndSelectedList, sel);
    OfferAvailable(dialog);
}

// The Selected list as the pane list, then 1086 to `target` once the dialog has gone.
// Each entry names the pane of `chart` it keeps, so that the pane comes back as it was.
void Apply(WindowHandle dialog, WindowHandle chart, WindowHandle target) {
    PaneList& list = Selection();
    list = PaneList{};
    // The numbers in `keeps` count the panes of this chart, so it is recorded even when the list
    // goes to the frame.
    list.keptIn = chart;
    for (int i = 0; i < ListCount(dialog, IndSelectedList); ++i) {
        const MsgParam data = ListGetItemData(dialog, IndSelectedList, i);
        const IndicatorDef* def = IndicatorAt(RowOf(data));
        // The kept pane is written only after AddPane succeeds, because only then is count - 1 the
        // new entry. After a refusal it would overwrite the entry before, or index -1 in an empty
        // list.
        if (def && AddPane(list, (std::string(def->code) + "WndClass").c_str(), RowOf(data)))
            list.keeps[list.count - 1] = KeptPaneOf(data);
    }
    EndDialog(dialog, 1);
    messages::PostReplacePanes(target, list);

}

MsgResult IndicatorsProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgInitDialog) {
        SetDialogData(dialog, lParam);
        Initialise(dialog, *InitParam<const IndicatorsRun>(lParam));
        return 1;
    }
    // A command that arrives before MsgInitDialog has stored the run finds no dialog data and is
    // left unhandled.
    if (msg != MsgCommand || !GetDialogData(dialog)) return 0;
    const IndicatorsRun& run = *DialogData<const IndicatorsRun>(dialog);
    const int id = ParamLowUnsigned(wParam);
    const int code = ParamHighUnsigned(wParam);
    // Cases that may change the Selected list break out to refresh the count label; the others
    // return at once.
    switch (id) {
    case IndAvailableList:
        if (code != NotifyDoubleClick) return 1;
        Add(dialog);
        break;
    case IndSelectedList:
        if (code != NotifyDoubleClick) return 1;
        Delete(dialog);
        break;
    case IndAdd: Add(dialog); break;
    case IndDelete: Delete(dialog); break;
    case IndDeleteAll:
        ListReset(dialog, IndSelectedList);
        OfferAvailable(dialog);
        break;
    case IdOkButton: Apply(dialog, run.chart, run.chart); return 1;
    case IndApplyToAll: Apply(dialog, run.chart, DialogOwnerOf(run.chart)); return 1;  // the frame
    case IdCancelButton: EndDialog(dialog, 0); return 1;
    case IndHelp:
        if (g_help) g_help(dialog, "Technical Indicators");
        return 1;
    default: return 0;
    }
    WriteCountLabel(dialog);
    return 1;
}

DialogTemplate IndicatorsTemplate() {
    DialogTemplate t;
    t.caption = "Technical Indicators";
    t.width = 540;
    t.height = 322;
    t.style = DialogCentred;
    t.controls = {
        {0, ControlStatic, "Available &Indicators:", Rect{12, 12, 220, 28}},
        {IndAvailableList, ControlListBox, "", Rect{12, 30, 220, 270}},
        {IndAdd, ControlPushButton, "&Add  >>", Rect{230, 60, 310, 86}},
        {IndDelete, ControlPushButton, "Delete", Rect{230, 94, 310, 120}},
        {IndDeleteAll, ControlPushButton, "Delete All", Rect{230, 128, 310, 154}},
        {IndSelectedLabel, ControlStatic, "&Selected Indicators:", Rect{320, 12, 528, 28}},
        {IndSelectedList, ControlListBox, "", Rect{320, 30, 528, 270}},
        {IdOkButton, ControlDefaultButton, "Ok", Rect{12, 284, 92, 310}},
        {IndApplyToAll, ControlPushButton, "Apply To All Charts", Rect{100, 284, 250, 310}},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{258, 284, 338, 310}},
        {IndHelp, ControlPushButton, "Help", Rect{448, 284, 528, 310}},
    };
    return t;
}

}  // namespace

void RunIndicatorsDialog(WindowHandle chart) {
    IndicatorsRun run;
    run.chart = chart;
    run.data = ChartDataOf(chart);
    // A window without chart data gets no dialog, which is why Initialise can use run.data
    // untested.
    if (!run.data) return;
    RunDialog(chart, IndicatorsTemplate(), IndicatorsProc, &run);
}

const PaneList& IndicatorSelection() { return Selection(); }

void SetIndicatorsHelp(HelpKeywordOpener open) { g_help = open; }
