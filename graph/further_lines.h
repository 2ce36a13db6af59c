// Drawing what a graph shows beside its own series: the further lines its handler
// names in reply to ReqFurtherLines (the directional lines, Aroon Down, the stop
// dots of the parabolic SAR) and its dotted guide levels.
#pragma once
#include "chart/chart_data.h"
#include "graph/graph_spec.h"
#include "platform/draw.h"

// Asks the graph's handler (or the default, nothing) for its further lines.
FurtherLines RequestFurtherLines(WindowHandle window, GraphSpec& spec, ChartData& chart);

// Draws them inside the painter's logical coordinates (y up from the bottom edge of
// `plot`), records placed as the line style places them; restores pen and brush.
void DrawFurtherLines(DrawContext& dc, WindowHandle window, GraphSpec& spec, ChartData& chart, const Rect& plot,
                      int printing);
