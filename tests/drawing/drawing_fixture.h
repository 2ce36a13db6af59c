// Plot windows of a stand-in chart for the drawing tests: a quiet graph (no series,
// no grids) over values 100.000 to 200.000, the drawing module installed, and helpers
// that turn records and values into the plot's pixels the way a user sees them.
#pragma once
#include "graph/attachment.h"
#include "graph/drawing_install.h"
#include "graph/tools/tool_state.h"
#include "graph_panes/pane_fixture.h"

inline constexpr int kBackground = 0;  // black
inline constexpr int kRedIndex = 12;
inline constexpr int kYellowIndex = 14;

class DrawingTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        InstallDrawing();
        SetGroupChangedHook([] { ++GroupChanges(); });
        GroupChanges() = 0;
        Tools() = ToolState{};
        GlobalOptions().horzGrid = 0;
        GlobalOptions().vertGrid = 0;
    }
    void TearDown() override {
        SetGroupChangedHook(nullptr);
        Tools() = ToolState{};
        PaneTest::TearDown();
    }
    static int& GroupChanges() {
        static int n = 0;
        return n;
    }
    // A plot 300 pixels wide (at 10 pixels a record: 20 records fill 200) and `height` high.
    WindowHandle QuietPlot(int height = 200) {
        pane = MakePane("Vol", Rect{0, 0, 300 + CurrentLabelFont().labelWidth + 5, height + 6});
        plot = PlotOf(pane);
        spec = PlotSpec(plot);
        spec->indicator = kQuiet;
        spec->backgroundColor = kBackground;
        spec->valueTop = 200000;
        spec->valueBottom = 100000;
        h = GetClientRect(plot).bottom;
        EXPECT_EQ(GetClientRect(plot).right, 300);
        return plot;
    }
    // Pixel of record k (its slot's left edge) and of a value, y downward.
    int X(int k) const { return static_cast<int>((k - tc.chart.firstVisible) * tc.pixelsPerRecord + 0.9); }
    int Y(double value) const { return h - static_cast<int>((value - 100000.0) * h / 100000.0); }
    PackedDate DateOf(int k) const { return static_cast<PackedDate>(tc.chart.series[SerDate][k]); }

    Attachment Line(int k1, double v1, int k2, double v2, int kind = AttachLine) {
        Attachment a;
        a.kind = static_cast<std::uint8_t>(kind);
        a.points[0] = {DateOf(k1), v1, X(k1), Y(v1), 0};
        a.points[1] = {DateOf(k2), v2, X(k2), Y(v2), 0};
        a.color = kRedIndex;
        return a;
    }
    Attachment Text(int k, double v, const std::string& text, int align = AlignLeft) {
        Attachment a;
        a.kind = AttachText;
        a.points[0] = {DateOf(k), v, X(k), Y(v), 0};
        a.text = text;
        a.color = kRedIndex;
        a.backColor = kYellowIndex;
        a.backMode = BackgroundOpaque;
        a.align = static_cast<std::uint8_t>(align);
        a.font = CurrentDrawingDefaults().textFont;
        return a;
    }
    Image Plot() { return Fresh(plot); }

    WindowHandle pane = nullptr;
    WindowHandle plot = nullptr;
    GraphSpec* spec = nullptr;
    int h = 0;
};
