// The graph parameter dialog (127): the indicator's periods or reference chart (on the
// price graph: the parabolic SAR overlay's step and maximum, step 0 = off), the
// five overlay slots (three moving averages, the channel, the Bollinger bands), the
// graph's colours, its manual number of horizontal divisions and its log scale.
#pragma once
#include "graph/graph_spec.h"
#include "platform/types.h"

enum ParametersControl : int {
    ParamFirstLabel = 136,
    ParamSecondLabel = 137,
    ParamFirstPeriod = 416,
    ParamSecondPeriod = 417,
    ParamThirdLabel = 138,
    ParamThirdPeriod = 418,
    ParamReferenceList = 127,
    ParamFirstSlot = 96,  // 96 to 100: "Moving Average 1" ... "Bollinger Bands"
    ParamClearSlot = 101,
    ParamUnits = 104,
    ParamType = 129,
    ParamHorizontalShift = 130,
    ParamVerticalShift = 131,
    ParamSlotColor = 132,
    ParamDivisions = 133,
    ParamLogScale = 134,  // "Logarithmic scale"
};

// Runs the dialog on the graph of `plot` (matches GraphParametersDialog): works on a
// copy of `spec` and, when confirmed, writes it back and resizes the graph so that its
// divisions follow a new manual count. 0 cancelled; 1 confirmed, no recomputation; 2
// confirmed with new periods or a new reference.
int RunParametersDialog(WindowHandle plot, GraphSpec& spec);
