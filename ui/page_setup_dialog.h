// The Page Setup dialog (dialog 136, command 537): the heading printed on every
// page, the four margins in inches and the charts per page. OK checks each margin
// (0.25 to 2.0 inches by absolute value, and room left between opposite margins
// on the printer's page) before it writes "LftMargin", "RgtMargin", "TopMargin",
// "BotMargin", "Header" and "ChartsPerPage" to section "Main" and updates the
// frame's charts-per-page count; Cancel writes nothing.
#pragma once
#include "platform/types.h"

// Control ids.
enum PageSetupControl : int {
    PageSetupPrinterId = 426,  // "%s on %s": printer name and port
    PageSetupPaperId = 427,    // "Paper: A4, Landscape" (set in Printer Setup)
    PageSetupHeaderId = 1056,
    PageSetupLeftId = 432,
    PageSetupRightId = 433,
    PageSetupTopId = 434,
    PageSetupBottomId = 435,
    PageSetupOneId = 1079,       // "Print 1 Chart/Page"
    PageSetupSideBySideId = 1080,
    PageSetupTopBottomId = 1081,
    PageSetupFourId = 1082,
};

// True when OK wrote the settings.
bool RunPageSetupDialog(WindowHandle owner);
