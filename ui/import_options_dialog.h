// File Import Options (dialog 118, Options > File Import...): "MaxData", the default
// ASCII layouts "DataFormat2" to "DataFormat9", "SupportFraction" and the five data
// directories of section "Main". OK checks and writes them; Cancel changes nothing.
#pragma once
#include "platform/types.h"

enum ImportOptionsControl : int {
    ImportOptDataUnits = 81,
    ImportOptFirstFormat = 1056,  // "2 Field:"; 1063 is "9 Field:"
    ImportOptSupportFraction = 1087,
    ImportOptAsciiDir = 1069,
    ImportOptTC2000Dir = 1070,
    ImportOptMetaStockDir = 1071,
    ImportOptCSIDir = 1072,
    ImportOptTechToolDir = 1073,
};

// Runs the dialog over `owner`; true when it ended with OK.
bool RunImportOptionsDialog(WindowHandle owner);
