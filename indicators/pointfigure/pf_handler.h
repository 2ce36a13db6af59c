// The Point & Figure graph keeps its box list in the graph's `values` block (four
// int32 words per box) and its state block in `series2` (eight words).
#pragma once
#include "graph/graph_spec.h"
#include "indicators/pointfigure/pf_build.h"
#include "platform/types.h"

// The state block and box j of a built graph (null when absent).
const PfState* PointFigureState(const GraphSpec& spec);
PfState* PointFigureState(GraphSpec& spec);
const PfBox* PointFigureBox(const GraphSpec& spec, int j);

// Runs the Point & Figure dialog on the graph (box size and reversal into the state
// block); true when confirmed. Installed by the dialogs module; without it the
// parameters command changes nothing.
using PointFigureDialog = bool (*)(WindowHandle graphWindow, GraphSpec& spec);
void SetPointFigureDialog(PointFigureDialog dialog);

// Marks the open group as changed after a confirmed Point & Figure dialog.
using GroupChangedNotifier = void (*)();
void SetPointFigureGroupChanged(GroupChangedNotifier notify);
