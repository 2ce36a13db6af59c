/*
 * Edits the print settings: the header, four margins and the number of charts on a page, with the
 * printer and paper shown for information. Init fills the controls from the current settings. On
 * "OK" FailingMargin checks the margins, and a field that fails is refused with a message while
 * the dialog stays open. Save runs only when all margins pass, writing the settings file and the
 * options of the running program together, so "Cancel" changes neither.
 */
#include "ui/page_setup_dialog.h"

#include <cmath>
#include <string>

#include "chart/chart_data.h"
#include "output/paper_choice.h"
#include "output/print_commands.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/text.h"
#include "vocabulary/strings.h"

namespace {

constexpr int MarginTextSize = 64;   // a margin is read as at most 63 characters
constexpr int HeaderSize = 256;      // "Header" holds at most 255

struct MarginField {
    int id;
    const char* key;
};
// The order matters: Init pairs these with its texts by index, and FailingMargin adds entries 0
// and 1 against the width and 2 and 3 against the height.
constexpr MarginField MarginFields[] = {
    {PageSetupLeftId, "LftMargin"},
    {PageSetupRightId, "RgtMargin"},
    {PageSetupTopId, "TopMargin"},
    {PageSetupBottomId, "BotMargin"},
};

DialogTemplate PageSetupTemplate() {
    DialogTemplate t;
    t.caption = "Page Setup";
    t.width = 490;
    t.height = 300;
    t.style = DialogCentred;
    // The radio buttons must have consecutive ids from PageSetupOneId to PageSetupFourId, since
    // Init checks them as a range and Save counts through them.
    t.controls = {
        {PageSetupPrinterId, ControlStatic, "", Rect{14, 12, 476, 32}, 0},
        {0, ControlStatic, "&Header:", Rect{14, 44, 80, 64}, 0},
        {PageSetupHeaderId, ControlEdit, "", Rect{84, 40, 476, 66}, 0},
        {0, ControlGroupBox, "Margins (inches):", Rect{14, 78, 186, 246}, 0},
        {0, ControlStatic, "Left:", Rect{26, 106, 90, 126}, 0},
        {PageSetupLeftId, ControlEdit, "", Rect{94, 102, 174, 128}, 0},
        {0, ControlStatic, "Right:", Rect{26, 140, 90, 160}, 0},
        {PageSetupRightId, ControlEdit, "", Rect{94, 136, 174, 162}, 0},
        {0, ControlStatic, "Top:", Rect{26, 174, 90, 194}, 0},
        {PageSetupTopId, ControlEdit, "", Rect{94, 170, 174, 196}, 0},
        {0, ControlStatic, "Bottom:", Rect{26, 208, 90, 228}, 0},
        {PageSetupBottomId, ControlEdit, "", Rect{94, 204, 174, 230}, 0},
        {0, ControlGroupBox, "Layout:", Rect{198, 78, 476, 246}, 0},
        {PageSetupOneId, ControlRadioButton, "Print 1 Chart/Page", Rect{210, 102, 470, 126}, ControlGroup},
        {PageSetupSideBySideId, ControlRadioButton, "Print 2 Charts/Page (Left/Right)", Rect{210, 136, 470, 160}, 0},
        {PageSetupTopBottomId, ControlRadioButton, "Print 2 Charts/Page (Top/Bottom)", Rect{210, 170, 470, 194}, 0},
        {PageSetupFourId, ControlRadioButton, "Print 4 Charts/Page", Rect{210, 204, 470, 228}, 0},
        {PageSetupPaperId, ControlStatic, "", Rect{14, 262, 280, 282}, 0},
        {IdOkButton, ControlDefaultButton, "OK", Rect{292, 258, 378, 286}, 0},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{390, 258, 476, 286}, 0},
    };
    return t;
}

// A layout other than the three named falls to one chart per page, so there is always a button to
// check.
int RadioOf(PageLayout layout) {
    switch (layout) {
        case PageLayout::SideBySide: return PageSetupSideBySideId;
        case PageLayout::TopBottom: return PageSetupTopBottomId;
        case PageLayout::Four: return PageSetupFourId;
        default: return PageSetupOneId;
    }
}

void Init(WindowHandle dialog) {
    const PrinterDescription printer = DescribePrinter(ProgramPrinter());
    SetDlgText(dialog, PageSetupPrinterId, printer.name + " on " + printer.port);
    SetDlgText(dialog, PageSetupPaperId, "Paper: " + PaperChoiceText(ReadPaperChoice(SettingsFile(), ProgramPrinter())));
    const PageSetup page = ProgramPageSetup();
    // Cut to the length that Save reads back, so the user does not see header text that "OK" would
    // drop.
    SetDlgText(dialog, PageSetupHeaderId, page.header.substr(0, Utf8CutLength(page.header, HeaderSize - 1)));
    const std::string* texts[] = {&page.left, &page.right, &page.top, &page.bottom};
    for (int i = 0; i < 4; ++i) SetDlgText(dialog, MarginFields[i].id, *texts[i]);
    CheckRadioButton(dialog, PageSetupOneId, PageSetupFourId, RadioOf(page.layout));
}

// Refuses the field with string 35: the message, then the focus on its text.
void Refuse(WindowHandle dialog, int id) {
    ShowMessageBox(dialog, StringText(35), "Error", MbOk | MbIconWarning);
    // The focus goes to the failing field with its text selected, so typing replaces the wrong
    // value.
    SetDlgFocus(dialog, id);
    SelectDlgText(dialog, id);
}

// The first field that fails, or 0. Each margin lies from 0.25 to 2.0 inches; the
// right and bottom ones must also leave room beside their opposite on the page.
int FailingMargin(WindowHandle dialog) {
    // All four values must pass on their own before the pairs are compared, so the sums below use
    // only margins that are allowed.
    double value[4];
    for (int i = 0; i < 4; ++i) {
        value[i] = ParseMargin(GetDlgText(dialog, MarginFields[i].id, MarginTextSize));
        if (!MarginAllowed(value[i])) return MarginFields[i].id;
    }
    // A size that stays 0 means the page is not known, and its test is skipped; otherwise any two
    // margins would reach the limit and be refused.
    double width = 0, height = 0;
    PrintableInches(ProgramPrinter(), &width, &height);
    // On a page 3.5 inches wide, left 2.0 with right 1.5 is refused because nothing remains to
    // print on, while right 1.25 passes with 0.25 to spare. The right field is the one reported,
    // even if the left was edited.
    if (width > 0 && std::fabs(value[0]) + std::fabs(value[1]) >= width) return PageSetupRightId;
    if (height > 0 && std::fabs(value[2]) + std::fabs(value[3]) >= height) return PageSetupBottomId;
    return 0;
}

void Save(WindowHandle dialog) {
    const std::string file = SettingsFile();
    // Has to stand before the first write and stay in scope for all of them.
    ProfileBatch batch;  // the settings file is replaced once, with every key
    // Margins are stored as the text typed and not as the parsed number, so "0.50" is written as
    // "0.50".
    for (const MarginField& f : MarginFields)
        ProfileWriteText("Main", f.key, GetDlgText(dialog, f.id, MarginTextSize).c_str(), file);
    ProfileWriteText("Main", "Header", GetDlgText(dialog, PageSetupHeaderId, HeaderSize).c_str(), file);
    // Layout keys count from 1, the first button being 1 and the next 2. If no button is checked,
    // the key stays at one chart per page.
    int key = 1;
    for (int id = PageSetupOneId; id <= PageSetupFourId; ++id)
        if (IsDlgButtonChecked(dialog, id)) {
            key = id - PageSetupOneId + 1;
            break;
        }
    ProfileWriteText("Main", "ChartsPerPage", std::to_string(key).c_str(), file);
    // The key is a layout number and not a count of charts, so it is turned into a PageLayout
    // first. The arrangement is 0 for top and bottom alone and 1 for the other layouts.
    MainOptions& o = GlobalOptions();
    const PageLayout layout = PageLayoutOfKey(key);
    o.chartsPerPage = ChartsOnPage(layout);
    o.pageArrangement = layout == PageLayout::TopBottom ? 0 : 1;
}

MsgResult PageSetupProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam) {
    switch (msg) {
        case MsgInitDialog: Init(dialog); return 1;
        case MsgCommand:
            switch (ParamLowUnsigned(wParam)) {
                case IdOkButton:
                    // The result is a control id, so 0 can mean "none failed" only as long as no
                    // margin field has id 0.
                    if (const int failing = FailingMargin(dialog)) {
                        Refuse(dialog, failing);
                        return 1;
                    }
                    Save(dialog);
                    EndDialog(dialog, IdOkButton);
                    return 1;
                case IdCancelButton: EndDialog(dialog, IdCancelButton); return 1;
                default: return 0;
            }
        default: return 0;
    }
}

}  // namespace

bool RunPageSetupDialog(WindowHandle owner) {
    // True means that the new settings have already been saved; the caller has nothing left to
    // store.
    return RunDialog(owner, PageSetupTemplate(), PageSetupProc) == IdOkButton;
}
