// What a plot window knows about its own geometry when it maps points between pixels
// and data: its client size, the chart's pixels per record and, for point and figure,
// the columns scaled to its width.
#pragma once
#include "chart/chart_data.h"
#include "graph/geometry.h"
#include "graph/graph_spec.h"
#include "platform/draw.h"
#include "platform/types.h"

// Where the point-and-figure columns start: right of the title line, measured in the
// label font on the screen, or in the printer context's font when one is given.
int PointFigureColumnsLeft(WindowHandle plot, DrawContext* printer);

// Point-and-figure columns of the plot's graph spread over `width` pixels right of
// its title (on paper, `printer` measures the printed title).
PointFigureGeometry PointFigureGeometryOf(WindowHandle plot, const ChartData& chart, int width,
                                          DrawContext* printer = nullptr);

PlotGeometry PlotGeometryOf(WindowHandle plot, const GraphSpec& spec, const ChartData& chart);

// The chart of a plot window (message 1029 through its pane), or nullptr.
ChartData* PlotChart(const GraphSpec& spec);
