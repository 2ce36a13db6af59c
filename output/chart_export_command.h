// The chart's "EXPORT" command of the service:
// EXPORT(file,symbol,format,from,to,header) appends the chart's records in the
// format's layout (checked as the export dialog checks it) to the file, quietly,
// from and to as YYMMDD or YYYYMMDD (empty: the first or last record).
#pragma once
#include "platform/types.h"

// The number of lines written; 0 for a malformed command, a refused layout, a bad
// date or a file that could not be written. Matches the chart window's ddeCommand hook.
int RunChartExportCommand(WindowHandle chart, const char* command);
