// Undo and redo of drawing changes. A chart keeps one history for all its graphs:
// each step holds the graph's drawings before and after one addition, move, edit or
// deletion, so undoing a deletion puts the drawing back at its place with its colours.
#pragma once
#include <cstddef>
#include <vector>

#include "graph/attachment.h"
#include "platform/types.h"

inline constexpr std::size_t DrawingHistoryDepth = 100;  // steps kept; older ones are dropped

struct DrawingStep {
    WindowHandle graph = nullptr;  // the plot window whose drawings changed
    std::vector<Attachment> before;
    std::vector<Attachment> after;
};

struct DrawingHistory {
    std::vector<DrawingStep> undo;  // oldest first
    std::vector<DrawingStep> redo;  // the step undone last at the back
};

// Records a step; a new step empties the redo list. Beyond the depth the oldest goes.
void RecordDrawingStep(DrawingHistory& history, DrawingStep step);

// The step to undo (moved to the redo list) or redo (moved back); nullptr when none.
// The caller gives the graph the step's `before` (undo) or `after` (redo) drawings.
const DrawingStep* TakeUndoStep(DrawingHistory& history);
const DrawingStep* TakeRedoStep(DrawingHistory& history);

// Drops every step of a graph that goes away.
void ForgetDrawingGraph(DrawingHistory& history, WindowHandle graph);

// ---- glue for the plot windows and dialogs ----------------------------------------------

// The history of the chart a plot window belongs to (created on first use); nullptr
// for a plot without a chart.
DrawingHistory* DrawingHistoryOf(WindowHandle plot);

// Records that the drawings of `plot` went from `before` to what its graph holds now.
// The caller marks the group changed, as for any drawing change.
void RecordDrawingChange(WindowHandle plot, std::vector<Attachment> before);

// Undoes or redoes the chart's last step: the graph gets its drawings back, is painted
// again and the group is marked changed. False when there was nothing to undo or redo.
bool UndoDrawing(ChartData& chart);
bool RedoDrawing(ChartData& chart);
