// The "Export Chart Data" dialog (114): writes the active chart's records to a text
// file in the Quicken or an ASCII layout, new or appended, all or a date range.
#pragma once
#include "platform/types.h"

// Control ids.
enum ExportDialogId : int {
    ExportAppendButton = 3,
    ExportFileName = 1008,
    ExportLayoutEdit = 1041,
    ExportHeaderCheck = 1042,
    ExportSymbolEdit = 1043,
    ExportBrowseButton = 1044,
    ExportLayoutLabel = 1045,
    ExportQuickenRadio = 1046,
    ExportAsciiRadio = 1047,
    ExportChartSymbol = 1048,
    ExportRecordLine = 1049,
    ExportRangeEnd = 1056,
    ExportAllRadio = 1064,
    ExportRangeRadio = 1065,
    ExportNewButton = 1067,
    ExportRangeStart = 400,
};

// Runs the dialog over the chart window's frame (matches the chart's exportChart
// hook). Every message it shows has the caption "Export"; it stays open after an
// export until "Close".
void RunExportDialog(WindowHandle chart);
