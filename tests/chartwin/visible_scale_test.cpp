// "ScaleToVisible" through real chart windows offscreen: zoomed or scrolled, each
// graph's shown range follows the visible records, oscillators with a fixed layout keep
// theirs, all records in view give the natural range, and 0 keeps the natural range.
#include <gtest/gtest.h>

#include <algorithm>

#include "chartwin/chart_fixture.h"
#include "graph/geometry.h"
#include "graph/plot_window.h"
#include "graph/visible_range.h"
#include "indicators/catalog.h"
#include "vocabulary/messages.h"

namespace {

class VisibleScaleTest : public ChartTest {
protected:
    void TearDown() override {
        GlobalOptions().scaleToVisible = 1;
        ChartTest::TearDown();
    }
    GraphSpec& Price() { return *PlotSpec(messages::GetPlotWindow(C().priceGraph)); }
    GraphSpec& Indicator(int k) { return *PlotSpec(messages::GetPlotWindow(C().indicatorGraphs[k])); }
    // The visible highs and lows, rounded as the price graph rounds its range.
    std::pair<std::int32_t, std::int32_t> VisibleRounded() {
        std::int32_t top = INT32_MIN, bottom = INT32_MAX;
        for (int k = C().firstVisible; k <= C().lastVisible; ++k) {
            top = std::max(top, C().series[SerHigh][k]);
            bottom = std::min(bottom, C().series[SerLow][k]);
        }
        RoundRange(top, bottom);
        return {top, bottom};
    }
    // The divisions a size change would give the price graph's range now shown.
    std::int32_t DivisionsForShownRange() {
        WindowHandle plot = messages::GetPlotWindow(C().priceGraph);
        const std::int32_t shown = Price().divisions;
        const Rect r = GetClientRect(plot);
        SendMsg(plot, MsgSize, SizeRestored, MakeParam(r.right - r.left, r.bottom - r.top));
        const std::int32_t sized = Price().divisions;
        Price().divisions = shown;
        return sized;
    }
    void AddRsi() {
        PaneList list;
        AddPane(list, "RSI", FindIndicator("RSI", C().format));
        messages::ReplacePanes(chart, list);
        ProcessPendingMessages();
        ASSERT_EQ(C().graphCount, 1);
    }
};

TEST_F(VisibleScaleTest, ZoomedAndScrolledTheRangeFollowsTheVisibleRecords) {
    ASSERT_NE(OpenDaily(400), nullptr);
    AddRsi();
    const std::int32_t naturalTop = Price().naturalTop, naturalBottom = Price().naturalBottom;
    EXPECT_EQ(Price().valueTop, naturalTop) << "all records in view: the natural range";
    const GraphSpec rsiBefore = Indicator(0);

    Command(ChartCmdZoomIn);
    ProcessPendingMessages();
    ASSERT_GT(C().firstVisible, 0);
    auto want = VisibleRounded();
    EXPECT_EQ(Price().valueTop, want.first);
    EXPECT_EQ(Price().valueBottom, want.second);
    EXPECT_LT(Price().valueTop - Price().valueBottom, naturalTop - naturalBottom);
    EXPECT_EQ(Indicator(0).valueTop, rsiBefore.valueTop) << "RSI keeps its fixed range";
    EXPECT_EQ(Indicator(0).valueBottom, rsiBefore.valueBottom);

    for (int page = 0; page < 6; ++page) Command(ChartCmdPageLeft);
    ProcessPendingMessages();
    want = VisibleRounded();
    EXPECT_EQ(Price().valueTop, want.first) << "scrolled to " << C().firstVisible;
    EXPECT_EQ(Price().valueBottom, want.second);

    // A narrower window shows fewer records at the fixed spacing: the range follows them.
    const std::int32_t shownBefore = C().visibleCount;
    Command(ChartCmdLeftEnd);  // the oldest records, whose prices differ most from the newest
    ProcessPendingMessages();
    const std::int32_t topBefore = Price().valueTop;
    MoveWnd(chart, Rect{0, 0, 200, 421});
    ProcessPendingMessages();
    ASSERT_LT(C().visibleCount, shownBefore);
    want = VisibleRounded();
    EXPECT_EQ(Price().valueTop, want.first) << "resized to " << C().visibleCount << " records";
    EXPECT_NE(Price().valueTop, topBefore) << "fewer records, another range";
    EXPECT_EQ(Price().valueBottom, want.second);

    Command(ChartCmdZoomOut);
    ProcessPendingMessages();
    EXPECT_EQ(Price().valueTop, naturalTop);
    EXPECT_EQ(Price().valueBottom, naturalBottom);
}

// A confirmed Parameters dialog on a zoomed chart recomputes the graph and shows the
// range of the records in view, not that of every record.
TEST_F(VisibleScaleTest, ParametersConfirmedWhileZoomedKeepTheRangeOfTheRecordsInView) {
    ASSERT_NE(OpenDaily(400), nullptr);
    Command(ChartCmdZoomIn);
    Command(ChartCmdLeftEnd);  // the oldest records, whose prices differ most from the newest
    ProcessPendingMessages();
    ASSERT_LT(C().lastVisible, C().count - 1);
    const auto want = VisibleRounded();
    ASSERT_NE(want.first, Price().naturalTop);
    SetGraphParametersDialog([](WindowHandle, GraphSpec&) { return 2; });  // OK with a change
    messages::OpenGraphParameters(messages::GetPlotWindow(C().priceGraph));
    SetGraphParametersDialog(nullptr);
    EXPECT_EQ(Price().valueTop, want.first);
    EXPECT_EQ(Price().valueBottom, want.second);
    SetGraphLogScale(messages::GetPlotWindow(C().priceGraph), true);
    EXPECT_LT(Price().valueTop - Price().valueBottom, Price().naturalTop - Price().naturalBottom)
        << "the log scale turned on while zoomed also shows the records in view";
}

TEST_F(VisibleScaleTest, GraphsAddedWhileZoomedTakeTheRangeOfTheRecordsInView) {
    ASSERT_NE(OpenDaily(400), nullptr);
    Command(ChartCmdZoomIn);
    ProcessPendingMessages();
    PaneList list;
    AddPane(list, "PMOM", FindIndicator("PMOM", C().format));
    messages::ReplacePanes(chart, list);
    ProcessPendingMessages();
    ASSERT_EQ(C().graphCount, 1);
    const GraphSpec& g = Indicator(0);
    std::int32_t top = INT32_MIN, bottom = INT32_MAX;
    for (int k = C().firstVisible; k <= C().lastVisible; ++k) {
        top = std::max(top, g.values[k]);
        bottom = std::min(bottom, g.values[k]);
    }
    RoundRange(top, bottom);
    EXPECT_EQ(g.valueTop, top);
    EXPECT_EQ(g.valueBottom, bottom);
    EXPECT_NE(g.valueTop - g.valueBottom, g.naturalTop - g.naturalBottom);
}

TEST_F(VisibleScaleTest, TheLabelDivisionsSuitTheRangeShown) {
    ASSERT_NE(OpenDaily(400), nullptr);
    const std::int32_t all = Price().divisions;
    Command(ChartCmdZoomIn);
    ProcessPendingMessages();
    const std::int32_t zoomed = Price().divisions;
    EXPECT_NE(zoomed, all) << "a narrower range in the same height";
    EXPECT_EQ(zoomed, DivisionsForShownRange());
    Command(ChartCmdZoomOut);
    ProcessPendingMessages();
    EXPECT_EQ(Price().divisions, all);
    Command(ChartCmdZoomIn);
    ProcessPendingMessages();
    GlobalOptions().scaleToVisible = 0;
    messages::Relayout(chart);
    EXPECT_EQ(Price().divisions, all) << "off: the range and labels of all records";
}

TEST_F(VisibleScaleTest, OffTheRangeStaysThatOfAllRecords) {
    GlobalOptions().scaleToVisible = 0;
    ASSERT_NE(OpenDaily(400), nullptr);
    const std::int32_t naturalTop = Price().naturalTop, naturalBottom = Price().naturalBottom;
    Command(ChartCmdZoomIn);
    for (int page = 0; page < 3; ++page) Command(ChartCmdPageLeft);
    ProcessPendingMessages();
    ASSERT_GT(C().firstVisible, 0);
    EXPECT_EQ(Price().valueTop, naturalTop);
    EXPECT_EQ(Price().valueBottom, naturalBottom);
}

TEST_F(VisibleScaleTest, TurningTheOptionOffAndOnTakesEffectAtOnce) {
    ASSERT_NE(OpenDaily(400), nullptr);
    Command(ChartCmdZoomIn);
    ProcessPendingMessages();
    const auto visible = VisibleRounded();
    ASSERT_EQ(Price().valueTop, visible.first);
    // As Chart Options leaves each chart: the options changed, the chart lays out again.
    GlobalOptions().scaleToVisible = 0;
    messages::Relayout(chart);
    EXPECT_EQ(Price().valueTop, Price().naturalTop);
    EXPECT_EQ(Price().valueBottom, Price().naturalBottom);
    GlobalOptions().scaleToVisible = 1;
    messages::Relayout(chart);
    EXPECT_EQ(Price().valueTop, visible.first);
    EXPECT_EQ(Price().valueBottom, visible.second);
}

TEST_F(VisibleScaleTest, ARangeTheUserSetStaysUntilTheNextReset) {
    ASSERT_NE(OpenDaily(400), nullptr);
    Command(ChartCmdZoomIn);
    ProcessPendingMessages();
    // As Select zoom leaves it: a range of the user's on the graph.
    const std::int32_t chosen[2] = {150000, 50000};
    messages::SetValueRange(C().priceGraph, chosen);
    Price().userRange = 1;
    EXPECT_FALSE(FollowsView(Price()));
    Command(ChartCmdPageLeft);
    ProcessPendingMessages();
    EXPECT_EQ(Price().valueTop, 150000);
    EXPECT_EQ(Price().valueBottom, 50000);
    // A period switch creates the price graph again: the range stays the user's.
    Command(ChartCmdWeekly);
    ProcessPendingMessages();
    ASSERT_EQ(C().period, PeriodWeekly);
    Command(ChartCmdPageLeft);
    ProcessPendingMessages();
    EXPECT_EQ(Price().valueTop, 150000);
    EXPECT_EQ(Price().valueBottom, 50000);
    EXPECT_EQ(Price().userRange, 1);
    Command(ChartCmdZoomIn);  // a reset, then the view's range again
    ProcessPendingMessages();
    EXPECT_EQ(Price().userRange, 0);
    EXPECT_EQ(Price().valueTop, VisibleRounded().first);
}

TEST(WidenByPoint, EachStyleTakesTheValuesItDraws) {
    struct Case {
        std::int32_t style;
        PlotPoint point;
        std::int64_t top, bottom;
    } cases[] = {
        {StyleLine, {1, 0, 50, 7, 0, 0, 0}, 50, 50},
        {StyleBar, {1, 0, 60, 40, 55, 45, 0}, 60, 40},
        {StyleCandlestick, {1, 0, 61, 39, 55, 45, 0}, 61, 39},
        {StyleHistogram, {1, 0, 0, -30, 0, 0, 0}, 0, -30},  // a bar from the base 0
        {StyleHistogram, {1, 1, 0, 900, 0, 0, 0}, 900, 900},  // from the scale bottom: its value only
    };
    for (const Case& c : cases) {
        bool seen = false;
        std::int64_t top = 0, bottom = 0;
        WidenByPoint(PlotPoint{}, c.style, seen, top, bottom);
        EXPECT_FALSE(seen) << "a record not drawn counts for nothing";
        WidenByPoint(c.point, c.style, seen, top, bottom);
        EXPECT_TRUE(seen);
        EXPECT_EQ(top, c.top) << c.style;
        EXPECT_EQ(bottom, c.bottom) << c.style;
    }
}

}  // namespace
