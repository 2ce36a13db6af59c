/*
 * Shows a short explanatory note in a modal dialog when a command is run while the guide is
 * switched on. RunTourGuide checks the caller's flag, has TourGuideNote look the command up in a
 * static table, and opens the dialog with a TourState that carries the note, the flag and a
 * callback. TourGuideProc puts the note on screen and writes the check box straight back through
 * the flag pointer, so the caller's setting changes while the dialog is still open.
 */
#include "ui/tour_guide.h"

#include "platform/dialog.h"
#include "platform/window.h"

namespace {

struct TourEntry {
    int command;
    const char* text;  // nullptr: the next text of the table
};

// The note texts are static arrays, so the pointers handed out by TourGuideNote stay valid and
// nobody frees them. Each text must fit the 440 x 154 area the template gives TourGuideText.
const char kGroupCopy[] =
    "This feature allows you to manage your financial groups more effectively by allowing you to copy any chart "
    "into another existing group.\n\nFor example, you could have two groups named 'Owned Stocks' and 'Stocks to "
    "Watch'. If you purchase a stock from the 'Stocks to Watch' group, simply copy its chart into the 'Owned "
    "Stocks' group.";
const char kDefaults[] =
    "This option allows you to establish default chart templates at both the program and individual group level.";
const char kImport[] =
    "Vexlar can import a number widely supported data formats - including ASCII data files.\n\nSample ASCII files "
    "have been provided for your use in evaluating Vexlar.  To use the sample files, choose the CSV (ASCII) File "
    "Import data type, then navigate to the directory in which you installed this product.";
const char kExport[] =
    "You can export a chart's financial price data to ASCII files for use with other third-party products such as "
    "spreadsheets and Quicken(TM).";
const char kPeriods[] =
    "Vexlar gives you the ability to create daily, weekly, and monthly charts from your daily financial data.  "
    "Creating a weekly or monthly chart helps to remove the daily trading 'noise' from the displayed output.";
const char kIndicators[] =
    "You can have as many as eight technical indicators for each financial chart.\n\nThe list of available "
    "indicators is based on the chart's underlying financial data. For example, a mutual fund containing only a "
    "date and NAV will not present volume-based indicators for selection.";
const char kStyles[] =
    "Graphs can be displayed using various line styles depending on the type of underlying data.\n\nLine and "
    "Histogram styles are available for all graphs. The High/Low Bar style is available for price graphs "
    "containing high, low, and close data.  Candlesticks are available for price graphs containing open values.";
const char kPrinting[] =
    "You can print individual charts by choosing 'File/Print Active Chart', or by clicking the right mouse button "
    "within a graph and choosing the 'Print' selection.\n\nAll charts within a group can be printed by choosing "
    "'Group/Print All Charts'.  You can specify one, two, or four charts per page from the 'File/Page Setup' menu "
    "selection.";
const char kGroups[] =
    "Groups are used to organize your financial charts into 'collections' of securities.\n\nFor example, you might "
    "create one group consisting of only market indexes.  Another might contain all bond funds, while yet another "
    "could include sector mutual funds.\n\n";
const char kUndo[] =
    "Tools/Undo Drawing (Alt+Backspace) takes back the last change of a chart's drawings: a line or text added, "
    "moved, edited or deleted. A deleted drawing comes back where it was, with its colours.\n\nTools/Redo "
    "Drawing (Alt+Shift+Backspace) makes the change again. Each chart keeps its own list of changes.";

const char kPaper[] =
    "'File/Printer Setup' chooses the printer, its paper (A4, Letter, Legal or A3) and the orientation.\n\n"
    "Landscape pages turn the sheet a quarter: two charts printed side by side then each get a wide half "
    "of the page. 'File/Page Setup' shows the paper and orientation chosen.";

const char kPictures[] =
    "'File/Save Chart Picture' writes the active chart as a PNG picture or as an SVG drawing whose lines and "
    "texts stay sharp at any size, at the window's size or a size you type.\n\n'File/Copy Chart Picture' "
    "(Ctrl+C) copies the chart's picture, and beside it the records in view as comma-separated text, so that "
    "a report takes the picture and a spreadsheet the numbers.";

// Order matters here: an entry with nullptr borrows the text of the nearest later entry that has
// one, so a row inserted or moved between them can change its note. The last row needs a text of
// its own, as nothing follows it to borrow from.
constexpr TourEntry kTour[] = {
    {134, kGroupCopy}, {116, kDefaults},   {515, kImport},   {109, kExport},  {126, nullptr},
    {127, nullptr},    {128, kPeriods},    {507, kIndicators}, {542, nullptr}, {541, nullptr},
    {123, nullptr},    {543, kStyles},     {119, nullptr},   {511, kPrinting}, {554, nullptr},
    {555, kGroups},    {570, nullptr},   {571, kUndo},     {512, kPaper},
    {572, nullptr},    {573, kPictures},
};

// Lives on RunTourGuide's stack for the length of the dialog and owns nothing; `switched` may be
// null.
struct TourState {
    bool* on;
    void (*switched)(bool on);
    const char* text;
};

MsgResult TourGuideProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    // Still unset when MsgInitDialog arrives, which is why that case reads the state from lParam
    // and the check box case tests the pointer.
    auto* state = DialogData<TourState>(dialog);
    switch (msg) {
    case MsgInitDialog:
        SetDialogData(dialog, lParam);
        SetDlgText(dialog, TourGuideText, InitParam<TourState>(lParam)->text);
        return 1;
    case MsgCommand: {
        const int id = ParamLowUnsigned(wParam);
        // The box says "off" while the flag means "on", hence the negation. The flag is stored
        // before the callback runs, so code reading it from there sees the new value.
        if (id == TourGuideTurnOff && state) {
            *state->on = !IsDlgButtonChecked(dialog, TourGuideTurnOff);
            if (state->switched) state->switched(*state->on);
            return 1;
        }
        // Cancel ends the dialog just as OK does; a change made with the check box is kept either
        // way.
        if (id == IdOkButton || id == IdCancelButton) {
            EndDialog(dialog, IdOkButton);
            return 1;
        }
        return 0;
    }
    default: return 0;
    }
}

DialogTemplate TourGuideTemplate() {
    DialogTemplate t;
    t.caption = "Tour Guide";
    t.width = 480;
    t.height = 226;
    t.style = DialogCentred;
    // The text control starts empty and is filled on MsgInitDialog, so one template serves every
    // note.
    t.controls = {
        {TourGuideText, ControlStatic, "", Rect{20, 16, 460, 170}, 0},
        {TourGuideTurnOff, ControlCheckBox, "Turn off Tour Guide", Rect{20, 188, 240, 212}, 0},
        {IdOkButton, ControlDefaultButton, "OK", Rect{376, 186, 460, 212}, 0},
    };
    return t;
}

}  // namespace

const char* TourGuideNote(int command) {
    constexpr int n = sizeof kTour / sizeof kTour[0];
    for (int i = 0; i < n; ++i) {
        if (kTour[i].command != command) continue;
        // Starts at the matching row itself, so a row's own text wins. For 542 (row 8) the scan
        // passes 541 and 123, both without text, and returns kStyles from 543 (row 11).
        for (int j = i; j < n; ++j)
            if (kTour[j].text) return kTour[j].text;
        return nullptr;
    }
    return nullptr;
}

void RunTourGuide(WindowHandle owner, int command, bool* on, void (*switched)(bool on)) {
    // A null flag counts as off. Commands without a note return below without opening a dialog.
    if (!on || !*on) return;
    const char* text = TourGuideNote(command);
    if (!text) return;
    TourState state{on, switched, text};
    // `state` is a local passed by address, so this call must not return before the dialog has
    // closed.
    RunDialog(owner, TourGuideTemplate(), TourGuideProc, &state);
}
