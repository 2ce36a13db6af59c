// Drawing a graph's series in its style (line, high/low bar, histogram,
// candlestick, point and figure) and its overlay slots (three moving averages,
// the channel, the Bollinger bands).
//
// Both run inside the painter's logical coordinates: y grows upward from the
// bottom edge of `plot`, x from its left edge. They restore every pen, brush and
// mode they change. The values of each record come from the graph's handler, or
// the plot window's default answer, through DispatchGraphRequest with `window` as
// the requesting plot window (1054-1056, 1084/1085 and 1057).
#pragma once
#include "chart/chart_data.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"
#include "platform/draw.h"

void DrawSeries(DrawContext& dc, WindowHandle window, GraphSpec& spec, ChartData& chart, const Rect& plot,
                int printing);

// Request 1057: the series the overlays are computed over.
SeriesRef RequestOverlaySeries(WindowHandle window, GraphSpec& spec, ChartData& chart);

void DrawOverlays(DrawContext& dc, const GraphSpec& spec, const SeriesRef& series, const Rect& plot,
                  const ChartData& chart, int printing);

// Receives the status text ("Printing 10 sma  ") that overlays show while a chart is
// printed; the printing path installs it while its progress dialog is open.
using PrintStatusHook = void (*)(const char* text);
void SetPrintStatusHook(PrintStatusHook hook);
// Shows `text` through the hook while one is installed.
void ShowPrintStatus(const char* text);
