// Pictures of a chart window: saved as PNG or SVG (the extension chooses), and copied
// to the clipboard with the visible records beside the picture as CSV text.
#pragma once
#include <string>

#include "chart/chart_data.h"
#include "platform/types.h"

// The records from firstVisible to lastVisible as CSV: the title line (Date, Time for
// intraday data, Open, High, Low, Close, Volume, OpenInt: the series the chart has),
// then one line per record, prices with three decimals, lines ending in CR LF.
std::string VisibleRecordsCsv(const ChartData& chart);

// Writes the picture of the chart window at its size (width or height 0) or at
// width x height; false when the file could not be written.
bool SaveChartPicture(WindowHandle chart, const std::string& path, int width = 0, int height = 0);

// Puts the chart's picture and its visible records on the clipboard.
void CopyChartPicture(WindowHandle chart);
