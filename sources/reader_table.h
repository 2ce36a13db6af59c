// The readers of every source type, and the load that goes through them.
#pragma once
#include "chart/data_reader.h"

// The reader installed for a source type, or nullptr when none exists (one table per reader).
const DataReader* ReaderForSource(int sourceType);

// Description lookup of the sources that have one (Technical Tools, TC2000); writes at
// most size-1 characters and returns nonzero when a description was found.
int LookupDescription(int sourceType, const char* directory, const char* symbol, char* out, int size);

// Loads the chart's series from the source the current open request names; 1 on
// success, 0 after a message box has been shown.
int LoadChart(WindowHandle chartWindow, ChartData& chart, int maxRecords, int period);
