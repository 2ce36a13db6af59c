// The Point & Figure dialog (137): box size and reversal, the graph's colours and its
// manual number of horizontal grid lines.
#pragma once
#include "graph/graph_spec.h"
#include "platform/types.h"

enum PointFigureControl : int {
    PfBoxSizeField = 416,
    PfReversalField = 417,
    PfDivisionsField = 133,
};

// Runs the dialog on the graph (matches PointFigureDialog): on "OK" the box size (in
// price units, stored x 1000) and the reversal go into the graph's Point & Figure state,
// the colours and divisions into the graph, and true is returned.
bool RunPointFigureDialog(WindowHandle plot, GraphSpec& spec);
