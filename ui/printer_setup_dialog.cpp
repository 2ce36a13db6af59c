/*
 * Lets the user choose printer, paper and orientation and puts them on the program's printer
 * settings. Init fills the lists from the installed printers, the known papers and the stored
 * choice. Nothing changes until OK calls Take, which sets the printer first, then applies the
 * paper choice to it and saves that choice in the settings file. RunPrinterSetupDialog reports
 * whether the dialog ended with OK.
 */
#include "ui/printer_setup_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "output/page_layout.h"
#include "output/paper_choice.h"
#include "output/print_job.h"
#include "platform/dialog.h"
#include "platform/print.h"
#include "platform/program_dir.h"

namespace {

DialogTemplate PrinterSetupTemplate() {
    DialogTemplate t;
    t.caption = "Printer Setup";
    t.width = 420;
    t.height = 236;
    t.style = DialogCentred;
    t.controls = {
        {0, ControlStatic, "&Printer:", Rect{14, 18, 84, 38}, 0},
        {PrinterSetupPrinterList, ControlDropDownList, "", Rect{88, 14, 406, 180}, 0},
        {0, ControlStatic, "P&aper:", Rect{14, 56, 84, 76}, 0},
        {PrinterSetupPaperList, ControlDropDownList, "", Rect{88, 52, 240, 180}, 0},
        {0, ControlGroupBox, "Orientation:", Rect{14, 92, 406, 176}, 0},
        {PrinterSetupPortrait, ControlRadioButton, "P&ortrait", Rect{28, 116, 200, 140}, ControlGroup},
        {PrinterSetupLandscape, ControlRadioButton, "&Landscape", Rect{28, 144, 200, 168}, 0},
        {IdOkButton, ControlDefaultButton, "OK", Rect{222, 192, 308, 220}, 0},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{320, 192, 406, 220}, 0},
    };
    return t;
}

void Init(WindowHandle dialog) {
    PrinterSettings* printer = ProgramPrinter();
    // While printing goes to a file, the PDF entry's text serves as the current name, so the
    // search below finds its row.
    const std::string current = IsPrintingToPdf(printer) ? PdfFileEntry : DescribePrinter(printer).name;
    for (const std::string& name : PrinterNames()) ListAddString(dialog, PrinterSetupPrinterList, name);
    ListAddString(dialog, PrinterSetupPrinterList, PdfFileEntry);
    const int row = ListFindExact(dialog, PrinterSetupPrinterList, current);
    // A current printer that is missing from the list falls back to the first entry.
    ListSetCurSel(dialog, PrinterSetupPrinterList, row >= 0 ? row : 0);

    const PaperChoice choice = ReadPaperChoice(SettingsFile(), printer);
    for (const Paper& p : Papers()) ListAddString(dialog, PrinterSetupPaperList, p.name);
    // A stored paper name that the list does not hold gives a negative index, which max turns into
    // the first paper.
    ListSetCurSel(dialog, PrinterSetupPaperList, std::max(0, ListFindExact(dialog, PrinterSetupPaperList, choice.paper)));
    CheckRadioButton(dialog, PrinterSetupPortrait, PrinterSetupLandscape,
                     choice.landscape ? PrinterSetupLandscape : PrinterSetupPortrait);
}

void Take(WindowHandle dialog) {
    PrinterSettings* printer = ProgramPrinter();
    const int row = ListGetCurSel(dialog, PrinterSetupPrinterList);
    const std::string name = row >= 0 ? ListGetText(dialog, PrinterSetupPrinterList, row) : PdfFileEntry;
    // The entry's text decides, not its row. If printing to PDF is already on, the path in use is
    // kept; DefaultPdfPath applies only on a change from a real printer.
    if (name != PdfFileEntry) SelectPrinter(printer, name);
    else if (!IsPrintingToPdf(printer)) SetPrintToPdf(printer, DefaultPdfPath());
    PaperChoice choice;
    const int paper = ListGetCurSel(dialog, PrinterSetupPaperList);
    choice.paper = paper >= 0 ? ListGetText(dialog, PrinterSetupPaperList, paper) : Papers().front().name;
    choice.landscape = IsDlgButtonChecked(dialog, PrinterSetupLandscape);
    // Has to follow the choice of printer, so that paper and orientation land on the newly
    // selected one.
    ApplyPaperChoice(printer, choice);
    WritePaperChoice(SettingsFile(), choice);
}

MsgResult PrinterSetupProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam) {
    switch (msg) {
        case MsgInitDialog: Init(dialog); return 1;
        case MsgCommand:
            switch (ParamLowUnsigned(wParam)) {
                case IdOkButton:
                    Take(dialog);
                    EndDialog(dialog, IdOkButton);
                    return 1;
                case IdCancelButton: EndDialog(dialog, IdCancelButton); return 1;
                default: return 0;
            }
        default: return 0;
    }
}

}  // namespace

bool RunPrinterSetupDialog(WindowHandle owner) {
    return RunDialog(owner, PrinterSetupTemplate(), PrinterSetupProc) == IdOkButton;
}
