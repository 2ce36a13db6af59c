/*
 * Moves drawing steps between two stacks and copies a step's attachment list into its graph. A
 * change is recorded after it has been made, with the earlier list passed in; undo and redo then
 * take the last step from one stack, push it on the other and apply its `before` or `after`. The
 * history hangs on the chart, so the steps of its graphs share one order.
 */
#include "graph/drawing_history.h"

#include <algorithm>
#include <memory>

#include "graph/graph_spec.h"
#include "graph/plot_geometry.h"
#include "graph/plot_window.h"
#include "platform/window.h"

void RecordDrawingStep(DrawingHistory& history, DrawingStep step) {
    history.redo.clear();
    history.undo.push_back(std::move(step));
    // With 101 steps one is erased from the front, where the oldest lies.
    if (history.undo.size() > DrawingHistoryDepth)
        history.undo.erase(history.undo.begin(), history.undo.end() - DrawingHistoryDepth);
}

const DrawingStep* TakeUndoStep(DrawingHistory& history) {
    if (history.undo.empty()) return nullptr;
    history.redo.push_back(std::move(history.undo.back()));
    history.undo.pop_back();
    // Points into the vector, so it holds only until the redo list next changes.
    return &history.redo.back();
}

const DrawingStep* TakeRedoStep(DrawingHistory& history) {
    if (history.redo.empty()) return nullptr;
    history.undo.push_back(std::move(history.redo.back()));
    history.redo.pop_back();
    return &history.undo.back();
}

void ForgetDrawingGraph(DrawingHistory& history, WindowHandle graph) {
    auto of = [graph](const DrawingStep& s) { return s.graph == graph; };
    std::erase_if(history.undo, of);
    std::erase_if(history.redo, of);
}

// ---- glue -----------------------------------------------------------------------------------

DrawingHistory* DrawingHistoryOf(WindowHandle plot) {
    GraphSpec* spec = PlotSpec(plot);
    ChartData* chart = spec ? PlotChart(*spec) : nullptr;
    if (!chart) return nullptr;
    if (!chart->drawingHistory) chart->drawingHistory = std::make_shared<DrawingHistory>();
    return chart->drawingHistory.get();
}

void RecordDrawingChange(WindowHandle plot, std::vector<Attachment> before) {
    // Copies the graph's present attachments as `after`, so the call must follow the change.
    if (DrawingHistory* history = DrawingHistoryOf(plot))
        RecordDrawingStep(*history, DrawingStep{plot, std::move(before), PlotSpec(plot)->attachments});
}

namespace {

bool Apply(const DrawingStep* step, bool undo) {
    if (!step) return false;
    GraphSpec* spec = PlotSpec(step->graph);
    if (!spec) return false;
    // Copied, not moved: the step still needs both lists when it is applied the other way.
    spec->attachments = undo ? step->before : step->after;
    MarkCurrentGroupChanged();
    InvalidateWnd(step->graph);
    return true;
}

}  // namespace

bool UndoDrawing(ChartData& chart) {
    return chart.drawingHistory && Apply(TakeUndoStep(*chart.drawingHistory), true);
}

bool RedoDrawing(ChartData& chart) {
    return chart.drawingHistory && Apply(TakeRedoStep(*chart.drawingHistory), false);
}
