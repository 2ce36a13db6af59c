// The undo history of drawings alone: the order of undo and redo, a new step after
// an undo, the depth kept and the steps of a graph that goes away.
#include <gtest/gtest.h>

#include "graph/drawing_history.h"

namespace {

// Makes distinct handles, such as 0x2000 for graph 2, with no window behind them; the tests just
// compare them.
WindowHandle Graph(int n) { return reinterpret_cast<WindowHandle>(static_cast<std::uintptr_t>(0x1000 * n)); }

// A list of n drawings coloured 1 to n. The checks tell the lists apart by their size.
std::vector<Attachment> Lines(int n) {
    std::vector<Attachment> list(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) list[static_cast<std::size_t>(i)].color = static_cast<std::uint8_t>(i + 1);
    return list;
}

// Step(1, 1, 2) is a change on graph 1 from one drawing to two.
DrawingStep Step(int graph, int from, int to) { return DrawingStep{Graph(graph), Lines(from), Lines(to)}; }

// Three steps are recorded, two undone and one redone, which leaves two to undo and one to redo.
// The new step drops that one and makes three to undo.
TEST(DrawingHistory, UndoAndRedoWalkTheStepsInOrderAndANewStepEndsTheRedoList) {
    DrawingHistory h;
    EXPECT_EQ(TakeUndoStep(h), nullptr);
    EXPECT_EQ(TakeRedoStep(h), nullptr);
    RecordDrawingStep(h, Step(1, 0, 1));
    RecordDrawingStep(h, Step(2, 0, 1));
    RecordDrawingStep(h, Step(1, 1, 2));

    const DrawingStep* s = TakeUndoStep(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->graph, Graph(1));
    EXPECT_EQ(s->before.size(), 1u);
    s = TakeUndoStep(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->graph, Graph(2));
    s = TakeRedoStep(h);  // the step undone last comes back first
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->graph, Graph(2));
    EXPECT_EQ(s->after.size(), 1u);
    ASSERT_EQ(h.redo.size(), 1u);

    RecordDrawingStep(h, Step(2, 1, 0));
    EXPECT_TRUE(h.redo.empty()) << "a new change cannot be followed by an older redo";
    EXPECT_EQ(TakeRedoStep(h), nullptr);
    EXPECT_EQ(h.undo.size(), 3u);
}

TEST(DrawingHistory, KeepsTheNewestStepsUpToItsDepth) {
    DrawingHistory h;
    // Step i goes from i to i + 1 drawings. With 20 steps too many, steps 0 to 19 are dropped, so
    // the last one undone starts from 20 drawings.
    const int steps = static_cast<int>(DrawingHistoryDepth) + 20;
    for (int i = 0; i < steps; ++i) RecordDrawingStep(h, Step(1, i, i + 1));
    int undone = 0;
    const DrawingStep* last = nullptr;
    while (const DrawingStep* s = TakeUndoStep(h)) {
        last = s;
        ++undone;
    }
    EXPECT_EQ(undone, static_cast<int>(DrawingHistoryDepth));
    // A lower limit of its own, so that a smaller constant fails here.
    EXPECT_GE(undone, 50);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->before.size(), 20u) << "the oldest steps went first";
}

TEST(DrawingHistory, AGraphThatGoesAwayTakesItsStepsWithIt) {
    DrawingHistory h;
    RecordDrawingStep(h, Step(1, 0, 1));
    RecordDrawingStep(h, Step(2, 0, 1));
    RecordDrawingStep(h, Step(1, 1, 2));
    RecordDrawingStep(h, Step(2, 1, 2));
    // Now each of the two lists holds a step of graph 2, and forgetting the graph must clear both.
    TakeUndoStep(h);  // graph 2's second step waits on the redo list
    ForgetDrawingGraph(h, Graph(2));
    EXPECT_TRUE(h.redo.empty());
    ASSERT_EQ(h.undo.size(), 2u);
    for (const DrawingStep& s : h.undo) EXPECT_EQ(s.graph, Graph(1));
}

}  // namespace
