// A shown range that follows the records in view ("ScaleToVisible" of section
// "Main"): the lowest and highest values a graph draws for the visible records,
// rounded as its scale rounds, and the shown range set to them.
#pragma once
#include <cstdint>

#include "graph/graph_request.h"
#include "graph/graph_spec.h"
#include "platform/types.h"

// Widens [bottom, top] by the values one drawn record reaches in the graph's style:
// a line point its value, a bar its high and low, a histogram bar its value and its
// base (unless it starts at the bottom of the scale). `seen` tells whether any
// record was taken yet. Records not drawn change nothing.
void WidenByPoint(const PlotPoint& point, std::int32_t style, bool& seen, std::int64_t& top, std::int64_t& bottom);

// True when the graph's range may follow the view: not an oscillator with a fixed
// layout (RSI, stochastic), not point and figure, not a range set with Select zoom.
bool FollowsView(const GraphSpec& spec);

// Makes the shown range of the plot's graph follow the chart's visible records: the
// natural range when every record is visible, else the extremes of the visible ones
// rounded (and widened by the handler, as any range of 1064 is). Nothing when the
// graph keeps its range (FollowsView) or draws none of the records. Returns whether
// the shown range changed.
bool FollowVisibleRecords(WindowHandle plot);
