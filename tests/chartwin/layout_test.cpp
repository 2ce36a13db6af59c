// The chart window's layout, visible range, scrolling and zoom, driven through its
// messages and commands on real windows offscreen.
#include "chart_fixture.h"

namespace {

using ChartLayoutTest = ChartTest;

// Both saved panes and ZoomType=1, which shows all records whatever the width. The text ends in a
// newline inside its section, so a test can append another key to it.
constexpr const char* TwoPanes =
    "[DefaultChart]\nGrfCount=2\nGrf1=13,RSI\nGrf2=15,MACD\nZoomType=1\n";

// Walks the chart from top to bottom: slide bar, price pane, sizer, indicator panes, date axis,
// scroll bar. Expected edges are derived from the plot rectangle and the system metrics, so they
// hold for any label font or scroll bar size.
TEST_F(ChartLayoutTest, GraphSizingSharesThePlotAreaAmongThePanes) {
    Settings(TwoPanes);
    ASSERT_NE(OpenDaily(200, 600, 500), nullptr);
    ChartData& c = C();
    ASSERT_EQ(c.graphCount, 2);
    const int dateHeight = 2 * LabelLineHeight();
    const Rect plot = c.plotRect;
    EXPECT_EQ(plot.top, SlideBarHeight);
    EXPECT_EQ(plot.bottom, 500 - ScrollBarExtent() - dateHeight);
    const int height = plot.bottom - plot.top;
    // The integer percentage is taken before the 4 pixels are subtracted, so h marks the split
    // between the price side and the indicator side, and the price pane ends 4 pixels above it.
    const int h = height * 50 / 100;  // GraphSizing entry 2 of the default: 50

    EXPECT_EQ(Height(RectOf(c.slideWindow)), SlideBarHeight);
    EXPECT_EQ(Width(RectOf(c.slideWindow)), 600);
    const Rect price = RectOf(c.priceGraph);
    EXPECT_EQ(price.top, plot.top);
    EXPECT_EQ(Height(price), h - 4);
    // The pane is one pixel wider than the 600-pixel chart; the plot widths worked out further
    // down start from this same extra pixel.
    EXPECT_EQ(Width(price), 601);
    const Rect sizer = RectOf(c.sizerWindow);
    EXPECT_EQ(sizer.top, plot.top + h - 4);
    EXPECT_EQ(Height(sizer), SizerHeight);
    // Division drops an odd pixel, so the panes stay equal in height. They start one pixel below
    // the split, which lets the last one end at most one pixel past the plot's bottom.
    const int share = (plot.bottom - (plot.top + h)) / 2;
    for (int i = 0; i < 2; ++i) {
        const Rect pane = RectOf(c.indicatorGraphs[i]);
        EXPECT_EQ(pane.top, plot.top + h + 1 + i * share) << i;
        EXPECT_EQ(Height(pane), share) << i;
        EXPECT_TRUE(IsWndVisible(c.indicatorGraphs[i]));
    }
    // Date axis and scroll bar under the panes, the buttons in the corner beside them.
    const Rect axis = RectOf(c.dateWindow);
    // The axis and the scroll bar stop 62 pixels short of the right edge: 60 for the button column
    // and a gap of 2.
    EXPECT_EQ(axis.top, plot.bottom);
    EXPECT_EQ(Height(axis), dateHeight);
    EXPECT_EQ(Width(axis), 600 - 60 - 2);
    const Rect bar = RectOf(c.scrollBar);
    EXPECT_EQ(bar.top, plot.bottom + dateHeight);
    EXPECT_EQ(Width(bar), Width(axis));
    const Rect zoom = RectOf(c.zoomButton), ind = RectOf(c.indButton);
    EXPECT_EQ(zoom.left, 600 - 60);
    EXPECT_EQ(Width(zoom), 58);
    EXPECT_EQ(zoom.top, plot.bottom + 1);
    EXPECT_EQ(ind.top, zoom.bottom);
    // The two stacked buttons split the combined height of the date axis and the scroll bar.
    EXPECT_EQ(Height(zoom), (dateHeight + ScrollBarExtent()) / 2);
}

TEST_F(ChartLayoutTest, SavedSizingAndVerticalScrollColumnMoveTheEdges) {
    // Entries are indexed by the number of indicator panes, counting from 0, so a chart with two
    // panes uses the third value, 40, and not 100 or 70.
    Settings(std::string(TwoPanes) + "GraphSizing=100,70,40,35,25,25,25,25,25\n");
    GlobalOptions().vScrollBar = 1;
    ASSERT_NE(OpenDaily(200, 600, 500), nullptr);
    ChartData& c = C();
    const int height = c.plotRect.bottom - c.plotRect.top;
    EXPECT_EQ(Height(RectOf(c.priceGraph)), height * 40 / 100 - 4);
    // The vertical scroll column takes its width from the right, moving the axis end and the
    // buttons left by the same amount.
    EXPECT_EQ(Width(RectOf(c.dateWindow)), 600 - 60 - ScrollBarExtent() - 2);
    EXPECT_EQ(RectOf(c.zoomButton).left, 600 - 60 - ScrollBarExtent());
}

// An absurd share in the chart's record (a hand-edited group file, a sizer drag on a
// tiny window) never sizes the price pane beyond the plot area, nor overflows.
TEST_F(ChartLayoutTest, PricePaneStaysInsideThePlotWhateverTheShare) {
    Settings(std::string(TwoPanes));
    ASSERT_NE(OpenDaily(200, 600, 500), nullptr);
    ChartData& c = C();
    const int height = c.plotRect.bottom - c.plotRect.top;
    for (std::int32_t share : {65536, INT32_MAX, -7, INT32_MIN}) {
        // Written straight into the live record, so the relayout itself has to cope with the
        // value. INT32_MAX times the height would overflow 32 bits if it were multiplied before
        // being limited.
        c.graphSizing[2] = share;
        SendMsg(chart, MsgRelayout);
        const Rect price = RectOf(c.priceGraph);
        EXPECT_GE(price.top, c.plotRect.top) << share;
        EXPECT_LE(price.bottom, c.plotRect.bottom) << share;
        // Shares are limited to 1 through 100: 65536 and INT32_MAX lay out as 100, -7 and
        // INT32_MIN as 1.
        EXPECT_EQ(Height(price), height * (share > 0 ? 100 : 1) / 100 - 4) << share;
        for (int i = 0; i < 2; ++i) EXPECT_LE(RectOf(c.indicatorGraphs[i]).bottom, c.plotRect.bottom + 1) << share;
    }
}

TEST_F(ChartLayoutTest, NoSavedLayoutOpensPriceOnlyWithAllDataDaily) {
    ASSERT_NE(OpenDaily(150), nullptr);
    ChartData& c = C();
    EXPECT_EQ(c.graphCount, 0);
    EXPECT_EQ(c.zoomType, 1);
    EXPECT_EQ(c.period, PeriodDaily);
    EXPECT_EQ(c.firstVisible, 0);
    EXPECT_EQ(c.lastVisible, 149);
    EXPECT_EQ(c.visibleCount, 150);
    // With no indicator panes the price pane gets the whole plot height, less the same 4 pixels as
    // in a divided chart.
    EXPECT_EQ(Height(RectOf(c.priceGraph)), c.plotRect.bottom - c.plotRect.top - 4);
    // Every record is already visible, so there is nothing to scroll to.
    EXPECT_FALSE(IsWndEnabled(c.scrollBar));
    EXPECT_EQ(c.activeGraph, c.priceGraph);
}

// A file that cannot be loaded must give exactly one message and leave no child behind in the host
// window.
TEST_F(ChartLayoutTest, FailedLoadCreatesNoWindow) {
    Settings("");
    EXPECT_EQ(Open("ABSENT.CSV"), nullptr);
    ASSERT_EQ(ChartMessages().size(), 1u);
    EXPECT_EQ(ChartMessages()[0], StringText(37));
    EXPECT_TRUE(GetChildWindows(host).empty());
}

TEST_F(ChartLayoutTest, SavedPanesThatCannotBeCreatedAreSkipped) {
    // Open interest is absent from the data, "XYZ" is not in the catalogue; GrfCount
    // above 8 would count as none.
    Settings("[DefaultChart]\nGrfCount=4\nGrf1=12,OI\nGrf2=13,RSI\nGrf3=99,XYZ\nGrf4=16,CCI\n");
    ASSERT_NE(OpenDaily(120), nullptr);
    ChartData& c = C();
    ASSERT_EQ(c.graphCount, 2);
    // Survivors close up: RSI and CCI move into slots 0 and 1 although they were saved as the
    // second and fourth panes, and -1 marks a free slot. Skipping a pane raises no message.
    EXPECT_EQ(c.indicatorIds[0], 13);
    EXPECT_EQ(c.indicatorIds[1], 16);
    EXPECT_EQ(c.indicatorIds[2], -1);
    EXPECT_TRUE(ChartMessages().empty());

    Settings("[DefaultChart]\nGrfCount=9\nGrf1=13,RSI\n");
    ASSERT_NE(OpenDaily(120), nullptr);
    EXPECT_EQ(C().graphCount, 0);
}

TEST_F(ChartLayoutTest, MaxDataKeepsTheMostRecentRecords) {
    data.Write("TEST.CSV", DailyText(700));
    GlobalOptions().maxData = 512;
    ASSERT_NE(Open("TEST.CSV"), nullptr);
    EXPECT_EQ(C().count, 512);
    EXPECT_EQ(C().requested, 512);
    // The last record of the file is the last of the chart.
    const PackedDate last = static_cast<PackedDate>(C().series[SerDate][511]);
    // Loading the same file under a smaller limit must end on the same date. Had the oldest
    // records been kept, the two charts would end on the file's 512th and 100th records instead.
    GlobalOptions().maxData = 100;
    ASSERT_NE(Open("TEST.CSV"), nullptr);
    EXPECT_EQ(C().count, 100);
    EXPECT_EQ(static_cast<PackedDate>(C().series[SerDate][99]), last);
}

// ---- RecalcVisible ---------------------------------------------------------------------

TEST_F(ChartLayoutTest, FixedZoomFitsFourPixelsPerRecordAtTheNewestEnd) {
    // 469 wide: the price pane is 470, its plot 470 - 60 - 5 = 405; less 5 blank pixels, 400.
    Settings("[DefaultChart]\nGrfCount=0\nZoomType=0\n");
    GlobalOptions().blankSpaces = 5;
    ASSERT_NE(OpenDaily(300), nullptr);
    ChartData& c = C();
    ASSERT_EQ(SendMsg(c.priceGraph, MsgGetPlotWidth), 405);
    EXPECT_EQ(c.visibleCount, 100);
    // The range is inclusive and ends at the newest record: 300 - 100 = 200 through 299.
    EXPECT_EQ(c.firstVisible, 200);
    EXPECT_EQ(c.lastVisible, 299);
    double perRecord = 0;
    // The answer is a double, so it comes back through the pointer in the last parameter and not
    // as the message result.
    SendMsg(chart, MsgGetPixelsPerRecord, 0, reinterpret_cast<MsgParam>(&perRecord));
    EXPECT_DOUBLE_EQ(perRecord, 4.0);
    int lo = -1, hi = -1;
    GetScrollRange(c.scrollBar, &lo, &hi);
    // The bar's position is the index of the first visible record, so its maximum is 300 - 100 =
    // 200 and not the last record.
    EXPECT_EQ(hi, 200);
    EXPECT_EQ(GetScrollPos(c.scrollBar), 200);
    EXPECT_TRUE(IsWndEnabled(c.scrollBar));

    // Fewer records than fit: all of them from the first.
    ASSERT_NE(OpenDaily(60), nullptr);
    EXPECT_EQ(C().firstVisible, 0);
    EXPECT_EQ(C().lastVisible, 59);
}

TEST_F(ChartLayoutTest, ResizingKeepsEachZoomTypesRule) {
    Settings("[DefaultChart]\nGrfCount=0\nZoomType=0\n");
    ASSERT_NE(OpenDaily(300), nullptr);
    ChartData& c = C();
    ASSERT_EQ(c.visibleCount, 101);  // (405 - 0) / 4
    // Narrower: the count follows the width; a range scrolled back keeps its left edge.
    c.firstVisible = 10;
    c.lastVisible = 110;
    // The pane becomes 270 wide and its plot 270 - 65 = 205, which holds 205 / 4 = 51 records.
    // Starting from 10, the last is 10 + 51 - 1 = 60.
    MoveWnd(chart, Rect{0, 0, 269, 421});
    EXPECT_EQ(c.visibleCount, 51);  // plot 205
    EXPECT_EQ(c.firstVisible, 10);
    EXPECT_EQ(c.lastVisible, 60);

    // A selected portion keeps its count and is pulled back inside the data.
    c.zoomType = 2;
    c.visibleCount = 40;
    // Records 290 through 329 would run past the 300 there are, so the start must fall back to 300
    // - 40 = 260. The last index is left stale here because the relayout recomputes it.
    c.firstVisible = 290;
    SendMsg(chart, MsgRelayout);
    EXPECT_EQ(c.visibleCount, 40);
    EXPECT_EQ(c.firstVisible, 260);
    EXPECT_EQ(c.lastVisible, 299);

    // All data ignores the width.
    SendMsg(chart, MsgCommand, ChartCmdZoomOut);
    MoveWnd(chart, Rect{0, 0, 469, 421});
    EXPECT_EQ(c.visibleCount, 300);
    EXPECT_EQ(c.firstVisible, 0);
    EXPECT_EQ(c.lastVisible, 299);
}

TEST_F(ChartLayoutTest, TinyPlotStillShowsOneRecord) {
    Settings("[DefaultChart]\nGrfCount=0\nZoomType=0\n");
    // At 60 pixels wide the usual sum gives a plot of 61 - 65 = -4 pixels, so the record count
    // needs a floor of one.
    ASSERT_NE(OpenDaily(50, 60, 200), nullptr);
    EXPECT_GE(C().visibleCount, 1);
    EXPECT_EQ(C().lastVisible, 49);
    EXPECT_EQ(C().lastVisible - C().firstVisible + 1, C().visibleCount);
}

// ---- scrolling -------------------------------------------------------------------------

struct ScrollCase {
    const char* what;
    int command;      // a chart command, or 0 to use the scroll bar code below
    int code;
    // Matters only to the two thumb codes; it is the record index to put at the left edge.
    int thumb;
    int first;        // the view before
    int expectFirst;  // and after
};

TEST_F(ChartLayoutTest, ScrollCodesMoveTheViewWithinTheData) {
    Settings("[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\nZoomType=0\n");
    GlobalOptions().blankSpaces = 5;
    GlobalOptions().shortScroll = 5;
    GlobalOptions().longScroll = 20;
    ASSERT_NE(OpenDaily(300), nullptr);
    ChartData& c = C();
    ASSERT_EQ(c.visibleCount, 100);
    // With 100 of 300 records visible the first index runs from 0 to 200. A line moves 5 and a
    // page 20, so a page right from 190 stops at 200 and not 210, and a line left from 3 stops at
    // 0 and not -2.
    const ScrollCase cases[] = {
        {"line right at the right end", ChartCmdLineRight, 0, 0, 200, 200},
        {"page right at the right end", ChartCmdPageRight, 0, 0, 200, 200},
        {"page left", ChartCmdPageLeft, 0, 0, 200, 180},
        {"line left", ChartCmdLineLeft, 0, 0, 200, 195},
        {"line left near the start", ChartCmdLineLeft, 0, 0, 3, 0},
        {"line left at the start", ChartCmdLineLeft, 0, 0, 0, 0},
        {"page right near the end", ChartCmdPageRight, 0, 0, 190, 200},
        {"line right", ChartCmdLineRight, 0, 0, 100, 105},
        {"home", ChartCmdLeftEnd, 0, 0, 150, 0},
        {"end", ChartCmdRightEnd, 0, 0, 17, 200},
        {"bar line left", 0, ScrollLineUp, 0, 50, 45},
        {"bar page right", 0, ScrollPageDown, 0, 50, 70},
        {"bar left end", 0, ScrollTop, 0, 50, 0},
        {"bar right end", 0, ScrollBottom, 0, 50, 200},
        {"thumb track", 0, ScrollThumbTrack, 123, 50, 123},
        {"thumb position", 0, ScrollThumbPosition, 77, 50, 77},
        {"thumb past the end", 0, ScrollThumbPosition, 250, 50, 200},
    };
    for (const ScrollCase& s : cases) {
        // Setting the fields directly moves the view but not the scroll bar, which still stands
        // where the previous row left it.
        c.firstVisible = s.first;
        c.lastVisible = s.first + 99;
        if (s.command) Command(s.command);
        else SendMsg(chart, MsgHScroll, MakeParam(s.code, s.thumb), reinterpret_cast<MsgParam>(c.scrollBar));
        EXPECT_EQ(c.firstVisible, s.expectFirst) << s.what;
        EXPECT_EQ(c.lastVisible, s.expectFirst + 99) << s.what;
        EXPECT_EQ(c.visibleCount, 100) << s.what;
        // A row that leaves the view where it was may leave the bar untouched as well, so its
        // position is compared only after a real move.
        if (s.expectFirst != s.first) EXPECT_EQ(GetScrollPos(c.scrollBar), s.expectFirst) << s.what;
    }
}

TEST_F(ChartLayoutTest, ScrollingRepaintsThePanesAtTheNewRange) {
    Settings("[DefaultChart]\nGrfCount=0\nZoomType=0\n");
    ASSERT_NE(OpenDaily(300), nullptr);
    ChartData& c = C();
    const Image before = RenderWindow(chart);
    Command(ChartCmdLeftEnd);
    ProcessPendingMessages();
    const Image after = RenderWindow(chart);
    // The price plot shows other records: some pixel of the pane changed.
    const Rect pane = RectOf(c.priceGraph);
    int changed = 0;
    // Samples every second pixel, 10 in from the pane's top and bottom, and stays left of x = 400
    // so that the value labels beside the 405-pixel plot do not count.
    for (int y = pane.top + 10; y < pane.bottom - 10; y += 2)
        for (int x = 10; x < 400; x += 2) changed += before.Pixel(x, y) != after.Pixel(x, y);
    EXPECT_GT(changed, 50);
}

// ---- zoom ------------------------------------------------------------------------------

TEST_F(ChartLayoutTest, ZoomButtonTogglesBetweenAllDataAndTheNewestFixedRecords) {
    Settings("[DefaultChart]\nGrfCount=0\nZoomType=0\n");
    ASSERT_NE(OpenDaily(300), nullptr);
    ChartData& c = C();
    // Starts from a view scrolled back to the oldest records, so the second click shows that
    // zooming in goes to the newest end and does not restore the earlier position.
    c.firstVisible = 0;
    c.lastVisible = 100;
    SimulateClick(c.zoomButton);
    EXPECT_EQ(c.zoomType, 1);
    EXPECT_EQ(c.firstVisible, 0);
    EXPECT_EQ(c.lastVisible, 299);
    EXPECT_EQ(c.visibleCount, 300);
    EXPECT_FALSE(IsWndEnabled(c.scrollBar));
    SimulateClick(c.zoomButton);
    EXPECT_EQ(c.zoomType, 0);
    // 405 / 4 gives 101 records, so the view starts at 300 - 101 = 199.
    EXPECT_EQ(c.visibleCount, 101);
    EXPECT_EQ(c.lastVisible, 299);
    EXPECT_EQ(c.firstVisible, 199);
    EXPECT_TRUE(IsWndEnabled(c.scrollBar));
    EXPECT_EQ(GetScrollPos(c.scrollBar), 199);
}

}  // namespace
