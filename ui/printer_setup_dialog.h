// The Printer Setup dialog (command 512): the printer (an installed queue or a PDF
// file), its paper (A4, Letter, Legal, A3) and the orientation (portrait, landscape).
// OK puts the choice on the program's printer for later jobs and writes "Paper" and
// "Orientation" to section "Main"; Cancel changes nothing. It prints nothing.
#pragma once
#include "platform/types.h"

// Control ids.
enum PrinterSetupControl : int {
    PrinterSetupPrinterList = 1201,
    PrinterSetupPaperList = 1202,
    PrinterSetupPortrait = 1203,
    PrinterSetupLandscape = 1204,
};

// The printer list's last entry: printing into a PDF file.
inline constexpr const char* PdfFileEntry = "PDF file";

// True when OK took the choice.
bool RunPrinterSetupDialog(WindowHandle owner);
