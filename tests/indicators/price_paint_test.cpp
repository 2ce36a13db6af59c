// Painting the price graph refreshes the data window: the slide bar is asked for its
// cursor record (1157) and 1154 is posted to the data window with record + 1.
#include <gtest/gtest.h>

#include <vector>

#include "vocabulary/messages.h"
#include "chart_fixture.h"
#include "graph/graph_spec.h"
#include "indicators/catalog.h"
#include "indicators/price/price_graph.h"
#include "platform/window.h"

namespace {

struct Posted {
    MsgParam wParam, lParam;
};
// Window procedures are plain functions with no access to the test's locals, so what DataProc
// receives is kept at file scope.
std::vector<Posted> g_posted;
WindowHandle g_dataWindow = nullptr;

MsgResult SlideProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    // A fixed cursor record; the test expects this plus one, 42, in the posted wParam.
    if (msg == MsgGetSlidePosition) return 41;
    return DefaultWndProc(w, msg, wp, lp);
}

MsgResult DataProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgSlideMoved) {
        g_posted.push_back({wp, lp});
        return 0;
    }
    return DefaultWndProc(w, msg, wp, lp);
}

}  // namespace

TEST(PricePaint, RefreshesTheDataWindowWhenItIsShown) {
    StartPlatform();
    WindowClass slide;
    slide.name = "TestSlideBar";
    slide.proc = SlideProc;
    WindowClass data;
    data.name = "TestDataWindow";
    data.proc = DataProc;
    ASSERT_TRUE(RegisterWindowClass(slide));
    ASSERT_TRUE(RegisterWindowClass(data));
    // The chart window borrows the slide bar's class because it only has to exist; its handle is
    // what lParam must carry later.
    WindowHandle chartWindow = CreateWnd("TestSlideBar", "chart", 0, Rect{0, 0, 100, 100}, nullptr, 0);
    WindowHandle slideWindow = CreateWnd("TestSlideBar", "slide", StyleChild, Rect{0, 0, 100, 10}, chartWindow, 1);
    g_dataWindow = CreateWnd("TestDataWindow", "data", 0, Rect{0, 0, 100, 100}, nullptr, 0);
    ASSERT_TRUE(chartWindow && slideWindow && g_dataWindow);

    ChartData chart = MakeChart(BarsFromCloses({10, 11, 12}), "DOHLC");
    chart.window = chartWindow;
    chart.slideWindow = slideWindow;
    GraphSpec spec;
    spec.indicator = GraphKindOf(IndicatorCatalog[RowPrice]);
    GraphRequest paint;
    paint.request = ReqPaint;
    paint.spec = &spec;
    paint.data = &chart;

    // Data window hidden: nothing is posted, and painting is left to the plot window.
    SetDataWindowLocator([]() -> WindowHandle { return nullptr; });
    // Starts as true so that the false checked below can only have been written by the dispatch.
    bool handled = true;
    DispatchGraphRequest(paint, &handled);
    EXPECT_FALSE(handled);
    ProcessPendingMessages();
    EXPECT_TRUE(g_posted.empty());

    SetDataWindowLocator([] { return g_dataWindow; });
    DispatchGraphRequest(paint, &handled);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(g_posted.empty());  // posted, not sent
    // Delivery happens here: DataProc runs while the queue is drained, and exactly one message
    // must have been waiting from the second paint.
    ProcessPendingMessages();
    ASSERT_EQ(g_posted.size(), 1u);
    EXPECT_EQ(g_posted[0].wParam, 42);
    EXPECT_EQ(g_posted[0].lParam, reinterpret_cast<MsgParam>(chartWindow));

    // The locator outlives the test, so it is cleared before the window it returns is destroyed;
    // otherwise a later paint could be given a dead handle.
    SetDataWindowLocator(nullptr);
    DestroyWnd(g_dataWindow);
    DestroyWnd(chartWindow);
}
