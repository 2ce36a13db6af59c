// The date axis levels and labels, the sizer drag and the slide bar thumb.
#include <algorithm>
#include <climits>

#include "chart_fixture.h"
#include "chartwin/date_axis.h"
#include "chartwin/sizer.h"
#include "chartwin/slide_bar.h"

namespace {

// A chart record holding only dates: `n` records from `start`, stepping by `step` days
// (weekdays only when `weekdays`).
ChartData DatedChart(int period, int n, PackedDate start, int step, bool weekdays) {
    ChartData c;
    c.period = period;
    c.count = n;
    c.present[SerDate] = true;
    int day = DayNumber(DateYear(start), DateMonth(start), DateDay(start));
    for (int i = 0; i < n; ++i) {
        while (weekdays && (Weekday(day) == 0 || Weekday(day) == 1)) ++day;
        const CalendarDate d = DateFromDayNumber(day);
        c.series[SerDate].push_back(static_cast<std::int32_t>(PackDate(d.year + 1900, d.month, d.day)));
        day += step;
    }
    c.firstVisible = 0;
    c.lastVisible = n - 1;
    c.visibleCount = n;
    return c;
}

std::vector<std::string> TextsAt(const DateAxisLayout& layout, int y) {
    std::vector<std::string> out;
    for (const DateAxisText& t : layout.texts)
        if (t.y == y) out.push_back(t.text);
    return out;
}

TEST(DateAxisLevel, FollowsTheRoomOfOneStepFourStepsAndAMajorStep) {
    const struct {
        int period;
        double unit;
        int charWidth;
        int level;
    } cases[] = {
        {PeriodDaily, 1.0, 1, 0},   {PeriodDaily, 1.0, 7, 1},   {PeriodDaily, 1.0, 20, 2},
        {PeriodDaily, 1.0, 30, 3},  {PeriodDaily, 1.0, 50, 4},  {PeriodDaily, 1.0, 80, 5},
        {PeriodIntraday, 1.0, 7, 1}, {PeriodWeekly, 1.0, 1, 0}, {PeriodWeekly, 1.0, 3, 2},
        {PeriodWeekly, 1.0, 7, 3}, {PeriodWeekly, 1.0, 10, 4},  {PeriodMonthly, 1.0, 1, 2}, {PeriodMonthly, 1.0, 2, 4},
        {PeriodMonthly, 1.0, 4, 5}, {PeriodMonthly, 100.0, 1, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateAxisLevel(c.period, c.unit, c.charWidth), c.level)
            << "period " << c.period << " u " << c.unit << " c " << c.charWidth;
}

TEST(DateAxisLabels, DailyLevelOneMarksWeeksAndMonths) {
    // 100 weekdays from Monday 1 December 1997 in a 405-pixel plot less 5 blank: u = 1.
    ChartData c = DatedChart(PeriodDaily, 100, PackDate(1997, 12, 1), 1, true);
    c.options.blankSpaces = 5;
    const int L = 15;
    const DateAxisLayout layout = ComputeDateAxis(c, 405, 7, L);
    EXPECT_DOUBLE_EQ(layout.unit, 1.0);
    ASSERT_EQ(layout.level, 1);

    std::vector<std::string> days, months;
    std::vector<std::uint16_t> monthX;
    for (int k = 1; k < 100; ++k) {
        const PackedDate d = static_cast<PackedDate>(c.series[SerDate][k]);
        const PackedDate p = static_cast<PackedDate>(c.series[SerDate][k - 1]);
        if (Weekday(DayNumber(DateYear(d), DateMonth(d), DateDay(d))) == 2) days.push_back(std::to_string(DateDay(d)));
        if (DateMonth(d) != DateMonth(p)) monthX.push_back(static_cast<std::uint16_t>(4 * k + 2 - 2));
    }
    EXPECT_EQ(TextsAt(layout, 0), days);  // the Mondays after the first record
    EXPECT_EQ(TextsAt(layout, L), (std::vector<std::string>{"Jan 1998", "Feb", "Mar", "Apr"}));
    EXPECT_EQ(layout.positions, monthX);
    // Each month change has a line from the middle row to the bottom.
    ASSERT_EQ(layout.lines.size(), 4u);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_EQ(layout.lines[i].x, monthX[i] + 2);
        EXPECT_EQ(layout.lines[i].y1, L);
    }

    const DateAxisLayout dense = ComputeDateAxis(c, 405, 1, L);
    EXPECT_EQ(dense.level, 0);
    EXPECT_EQ(TextsAt(dense, 0).size(), 100u);
    EXPECT_EQ(TextsAt(dense, 0).front(), "1");
}

TEST(DateAxisLabels, MonthlyDataWithLittleRoomShowsOnlyYears) {
    // Ten years of months in 400 pixels: u = 400 / 480.
    ChartData c = DatedChart(PeriodMonthly, 120, PackDate(1989, 7, 1), 31, false);
    const DateAxisLayout tight = ComputeDateAxis(c, 400, 7, 15);
    EXPECT_EQ(tight.level, 5);
    const std::vector<std::string> years = TextsAt(tight, 0);
    ASSERT_FALSE(years.empty());
    EXPECT_EQ(years.front(), "'1989");  // the first month change is the first year label
    for (const std::string& t : years) EXPECT_EQ(t[0], '\'') << t;
    EXPECT_TRUE(TextsAt(tight, 15).empty());

    // With room for month names a monthly chart is at level 2 and gives no month positions.
    const DateAxisLayout roomy = ComputeDateAxis(c, 4000, 7, 15);
    EXPECT_EQ(roomy.level, 2);
    for (const DateAxisText& t : roomy.texts)
        if (t.y == 15) EXPECT_EQ(t.text.size(), 4u) << t.text;  // years only in the bottom row
    EXPECT_EQ(roomy.positions.size(), TextsAt(roomy, 15).size());
}

TEST(DateAxisLabels, IntradayLabelsNewDaysThatDoNotCrowdThePreviousLabel) {
    // Three days of ten records each from Monday 5 January 1998, u = 1.
    ChartData c;
    c.period = PeriodIntraday;
    for (int day = 5; day <= 7; ++day)
        for (int i = 0; i < 10; ++i) c.series[SerDate].push_back(static_cast<std::int32_t>(PackDate(1998, 1, day)));
    c.count = 30;
    c.firstVisible = 0;
    c.lastVisible = 29;
    // c = 7, u = 2: 80 pixels to the second day leave room after "1/5/1998".
    const DateAxisLayout roomy = ComputeDateAxis(c, 240, 7, 15);
    EXPECT_EQ(TextsAt(roomy, 0), (std::vector<std::string>{"Mon", "Tue", "Wed"}));
    EXPECT_EQ(TextsAt(roomy, 15), (std::vector<std::string>{"1/5/1998", "1/6", "1/7"}));
    // u = 1: the second day's date would run into the first date's 56 pixels.
    const DateAxisLayout first = ComputeDateAxis(c, 120, 7, 15);
    EXPECT_EQ(TextsAt(first, 15), (std::vector<std::string>{"1/5/1998", "1/7"}));
    // c = 9: the second day would crowd the first label and is skipped.
    const DateAxisLayout crowded = ComputeDateAxis(c, 120, 9, 15);
    EXPECT_EQ(TextsAt(crowded, 0), (std::vector<std::string>{"Mon", "Wed"}));
    EXPECT_EQ(crowded.positions, (std::vector<std::uint16_t>{0, 80}));
}

// Tick data of one day (no times kept): the day's weekday and date, not its day number.
TEST(DateAxisLabels, TickDataLabelsItsDayNotADayNumber) {
    ChartData c = DatedChart(PeriodTicks, 200, PackDate(2027, 1, 3), 0, false);
    for (int width : {300, 800, 3000}) {
        const DateAxisLayout layout = ComputeDateAxis(c, width, 7, 15);
        EXPECT_EQ(TextsAt(layout, 0), (std::vector<std::string>{"Sun"})) << width;
        EXPECT_EQ(TextsAt(layout, 15), (std::vector<std::string>{"1/3/2027"})) << width;
    }
}

// Minute records of `days` weekdays from Monday 5 January 1998, 9:30 to 15:59.
ChartData MinuteChart(int days) {
    ChartData c;
    c.period = PeriodIntraday;
    c.present[SerDate] = c.present[SerTime] = true;
    for (int day = 0; day < days; ++day)
        for (int minute = 9 * 60 + 30; minute < 16 * 60; ++minute) {
            c.series[SerDate].push_back(static_cast<std::int32_t>(PackDate(1998, 1, 5 + day)));
            c.series[SerTime].push_back((minute / 60) * 10000 + (minute % 60) * 100);
        }
    c.count = static_cast<int>(c.series[SerDate].size());
    c.firstVisible = 0;
    c.lastVisible = c.count - 1;
    return c;
}

// A font whose digits are wider than the estimate the level rules use (the real label
// font is): 8 pixels a character.
int WideText(const std::string& text) { return 8 * static_cast<int>(text.size()); }

TEST(DateAxisLabels, NoLabelRunsIntoItsNeighbourAndTheGridFollowsTheLabels) {
    ChartData daily = DatedChart(PeriodDaily, 16384, PackDate(1960, 1, 4), 1, true);
    ChartData zoomed = daily;  // fixed zoom: the last 300 records
    zoomed.firstVisible = 16384 - 300;
    ChartData minutes = MinuteChart(43);
    minutes.firstVisible = minutes.count - 16384;
    const struct {
        const char* what;
        const ChartData* chart;
        int charWidth;  // the estimate that picks the level
        std::size_t fewestTexts;
    } cases[] = {{"16,384 days", &daily, 8, 20}, {"300 days, fixed zoom", &zoomed, 4, 60}, {"16,384 minutes", &minutes, 8, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DateAxisLayout layout = ComputeDateAxis(*c.chart, 1280, c.charWidth, 15, WideText);
        for (int row : {0, 15}) {
            int rightEnd = INT_MIN;
            for (const DateAxisText& t : layout.texts) {
                if (t.y != row) continue;
                EXPECT_GT(t.x, rightEnd) << "\"" << t.text << "\" runs into the label before it";
                rightEnd = t.x + WideText(t.text);
            }
        }
        EXPECT_GE(layout.texts.size(), c.fewestTexts) << "the axis still says where the records are";
        for (std::size_t i = 1; i < layout.positions.size(); ++i)
            EXPECT_GE(layout.positions[i] - layout.positions[i - 1], 8) << "grid lines at " << layout.positions[i];
        EXPECT_LE(layout.positions.size(), layout.texts.size());
    }
}

TEST(DateAxisLabels, IntradayChartsShowTheTimesOfDay) {
    ChartData c = MinuteChart(2);
    c.firstVisible = 390 - 5;  // the last five minutes of Monday, then Tuesday morning
    c.lastVisible = c.firstVisible + 124;
    const DateAxisLayout layout = ComputeDateAxis(c, 1280, 7, 15, WideText);
    const std::vector<std::string> times = TextsAt(layout, 0);
    ASSERT_GE(times.size(), 8u);
    EXPECT_EQ(times[0], "15:55");
    EXPECT_NE(std::find(times.begin(), times.end(), "10:00"), times.end());
    for (const std::string& t : times) EXPECT_TRUE(t.size() == 5 && t[2] == ':') << t;
    // Monday's five minutes leave no room for its date: Tuesday has the bottom row.
    EXPECT_EQ(TextsAt(layout, 15), std::vector<std::string>{"Tue 1/6/1998"});
    EXPECT_EQ(layout.positions.size(), times.size() + 0u) << "a grid line at each time, Tuesday's first with its date";

    // Without times of day the axis keeps its weekdays and dates.
    c.present[SerTime] = false;
    c.firstVisible = 390 - 30;
    EXPECT_EQ(TextsAt(ComputeDateAxis(c, 1280, 7, 15, WideText), 0), (std::vector<std::string>{"Mon", "Tue"}));
}

TEST(DateAxisLabels, PositionsStopAtTheRoomOfTheBlock) {
    ChartData c = DatedChart(PeriodIntraday, 1500, PackDate(1990, 1, 1), 1, false);
    const DateAxisLayout layout = ComputeDateAxis(c, 60000, 0, 15);
    EXPECT_EQ(layout.positions.size(), static_cast<std::size_t>(MaxDatePositions));
}

// ---- through the windows -------------------------------------------------------------------

using LayoutWindowsTest = ChartTest;

TEST_F(LayoutWindowsTest, DateAxisAnswersThePlotsGridPositions) {
    ASSERT_NE(OpenDaily(100), nullptr);
    ChartData& c = C();
    const auto* block = reinterpret_cast<DateTickBlock*>(SendMsg(c.priceGraph, MsgDateLabelPositions));
    ASSERT_NE(block, nullptr);
    const int plot = static_cast<int>(SendMsg(c.priceGraph, MsgGetPlotWidth));
    Image probe(1, 1);
    auto dc = probe.Draw();
    dc->SetFont(CurrentLabelFont().font);
    const TextMetrics m = dc->GetTextMetrics();
    const DateAxisLayout expected =
        ComputeDateAxis(c, plot, (m.averageCharWidth + m.maxCharWidth) / 2, LabelLineHeight());
    EXPECT_EQ(block->x, expected.positions);
    EXPECT_FALSE(block->x.empty());
    delete block;
}

// After a zoom or a scroll the axis shows only the labels of the new range: what it
// paints without an erase is what a full repaint of the same range paints.
TEST_F(LayoutWindowsTest, DateAxisRepaintLeavesNoLabelsOfThePreviousRange) {
    ASSERT_NE(OpenDaily(300), nullptr);
    ChartData& c = C();
    const Image allData = RenderWindow(c.dateWindow);
    for (int command : {561, 536}) {  // zoom in to fixed spacing, then scroll to the left end
        SCOPED_TRACE(command);
        const int firstBefore = c.firstVisible;
        Command(command);
        ASSERT_NE(c.firstVisible, firstBefore);
        const Image repainted = RenderWindow(c.dateWindow);
        InvalidateWnd(c.dateWindow, nullptr, true);
        const Image fresh = RenderWindow(c.dateWindow);
        ASSERT_EQ(repainted.Width(), fresh.Width());
        int stale = 0;
        for (int y = 0; y < fresh.Height(); ++y)
            for (int x = 0; x < fresh.Width(); ++x) stale += repainted.Pixel(x, y) != fresh.Pixel(x, y);
        EXPECT_EQ(stale, 0);
        int differs = 0;
        for (int y = 0; y < fresh.Height(); ++y)
            for (int x = 0; x < fresh.Width(); ++x) differs += allData.Pixel(x, y) != fresh.Pixel(x, y);
        EXPECT_GT(differs, 0);  // the labels did change with the range
    }
}

TEST_F(LayoutWindowsTest, SizerDragIsClampedAndSetsThePricePaneShare) {
    Settings("[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\n");
    ASSERT_NE(OpenDaily(100, 469, 500), nullptr);
    ChartData& c = C();
    const Rect plot = c.plotRect;
    const Rect sizer = RectOf(c.sizerWindow);

    SimulateMouse(c.sizerWindow, MsgLButtonDown, Point{20, 0}, MouseLeft);
    ASSERT_EQ(GetCapture(), c.sizerWindow);
    SimulateMouse(c.sizerWindow, MsgMouseMove, Point{20, -2000}, MouseLeft);
    EXPECT_EQ(SizerDragLine().top, plot.top + 12);  // dragged to the very top
    EXPECT_EQ(SizerDragLine().bottom - SizerDragLine().top, 2);
    SimulateMouse(c.sizerWindow, MsgMouseMove, Point{20, 2000}, MouseLeft);
    EXPECT_EQ(SizerDragLine().top, plot.bottom - 8);
    const int target = sizer.top - 100;
    SimulateMouse(c.sizerWindow, MsgMouseMove, Point{20, -100}, MouseLeft);
    EXPECT_EQ(SizerDragLine().top, target);
    SimulateMouse(c.sizerWindow, MsgLButtonUp, Point{20, -100}, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    const int height = plot.bottom - plot.top;
    const int share = static_cast<int>(static_cast<double>(target - 14) / height * 100.0);
    EXPECT_EQ(c.graphSizing[1], share);
    EXPECT_EQ(Height(RectOf(c.priceGraph)), height * share / 100 - 4);
    EXPECT_EQ(c.graphSizing[0], 100);  // other pane counts keep theirs
}

TEST_F(LayoutWindowsTest, SizerDoesNothingWithoutIndicatorPanes) {
    ASSERT_NE(OpenDaily(100), nullptr);
    SimulateMouse(C().sizerWindow, MsgLButtonDown, Point{20, 1}, MouseLeft);
    EXPECT_EQ(GetCapture(), nullptr);
    SimulateMouse(C().sizerWindow, MsgLButtonUp, Point{20, -50}, 0);
    EXPECT_EQ(C().graphSizing[0], 100);
}

int slideMessages = 0;
int lastSlideX = -1;
MsgResult CountingDataWindow(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgRefreshReadout) {
        ++slideMessages;
        lastSlideX = static_cast<int>(wParam);
        return 0;
    }
    return DefaultWndProc(w, msg, wParam, lParam);
}
WindowHandle countingDataWindow = nullptr;

TEST_F(LayoutWindowsTest, SlideThumbStaysOnTheBarAndMovesTheCursorLines) {
    countingDataWindow = CreatePanelWindow("VxCountingData", CountingDataWindow);
    ChartWindowHooks h;
    h.dataWindow = [] { return countingDataWindow; };
    SetChartWindowHooks(h);
    Settings("[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\n");
    ASSERT_NE(OpenDaily(100), nullptr);
    ChartData& c = C();
    WindowHandle slide = c.slideWindow;
    const int width = GetClientRect(slide).right;
    slideMessages = 0;

    Command(ChartCmdSlideLeft);  // already at the left end
    EXPECT_EQ(SendMsg(slide, MsgGetSlidePosition), 0);
    EXPECT_EQ(slideMessages, 0);
    Command(ChartCmdSlideRight);
    EXPECT_EQ(SendMsg(slide, MsgGetSlidePosition), 1);
    EXPECT_EQ(slideMessages, 1);
    EXPECT_EQ(lastSlideX, 2);
    EXPECT_EQ(GetPaneData(c.priceGraph)->slideX, 2);
    EXPECT_EQ(GetPaneData(c.indicatorGraphs[0])->slideX, 2);

    // Dragging the thumb far right stops at width - 16; Ctrl+Right there sends nothing.
    const Rect thumb = SlideThumbRect(slide);
    SimulateMouse(slide, MsgLButtonDown, Point{thumb.left + 5, 10}, MouseLeft);
    SimulateMouse(slide, MsgMouseMove, Point{width + 500, 10}, MouseLeft);
    SimulateMouse(slide, MsgLButtonUp, Point{width + 500, 10}, 0);
    EXPECT_EQ(SlideThumbRect(slide).left, width - 16);
    EXPECT_EQ(SendMsg(slide, MsgGetSlidePosition), width - 17);
    EXPECT_EQ(GetPaneData(c.priceGraph)->slideX, width - 16);
    const int sent = slideMessages;
    Command(ChartCmdSlideRight);
    EXPECT_EQ(slideMessages, sent);
    EXPECT_EQ(SendMsg(slide, MsgGetSlidePosition), width - 17);

    // A narrower chart brings the thumb back onto its bar, cursor lines included.
    const Rect before = GetWindowRect(chart);
    MoveWnd(chart, Rect{before.left, before.top, before.left + 300, before.bottom});
    ProcessPendingMessages();
    const int narrow = GetClientRect(slide).right;
    ASSERT_LT(narrow, width);
    EXPECT_EQ(SlideThumbRect(slide).left, narrow - 16);
    EXPECT_EQ(SendMsg(slide, MsgGetSlidePosition), narrow - 17);
    EXPECT_EQ(GetPaneData(c.priceGraph)->slideX, narrow - 16);
    EXPECT_EQ(lastSlideX, narrow - 16);

    // And far left stops at 1.
    SimulateMouse(slide, MsgLButtonDown, Point{narrow - 10, 10}, MouseLeft);
    SimulateMouse(slide, MsgMouseMove, Point{-300, 10}, MouseLeft);
    SimulateMouse(slide, MsgLButtonUp, Point{-300, 10}, 0);
    EXPECT_EQ(SlideThumbRect(slide).left, 1);
    EXPECT_EQ(SendMsg(slide, MsgGetSlidePosition), 0);
    SetChartWindowHooks(ChartWindowHooks{});
    DestroyWnd(countingDataWindow);
}

// ---- in the MDI client -------------------------------------------------------------------

TEST_F(LayoutWindowsTest, SavedWindowPlacesTheChartAndMinimisesIt) {
    home.Write("GROUP.VXG", "[TEST.CSV]\nGrfCount=0\nWindow=10,20,410,320,0\n[MIN.CSV]\nGrfCount=0\nWindow=0,0,400,300,1\n");
    SetCurrentGroupFile(home.File("GROUP.VXG"));
    ProfileFlushCache();
    host = CreateWnd("VxChartHost", "host", StyleVisible, Rect{0, 0, 900, 700}, nullptr, 0);
    MdiClientInfo info;
    WindowHandle client = CreateWnd("mdiclient", "", StyleChild | StyleVisible, Rect{0, 0, 900, 700}, host, 1, &info);
    ASSERT_NE(client, nullptr);
    data.Write("TEST.CSV", DailyText(80));
    data.Write("MIN.CSV", DailyText(80));
    Request("TEST.CSV");
    WindowHandle placed = CreateChartWindow(client, "TEST.CSV", 0);
    ASSERT_NE(placed, nullptr);
    const Rect r = GetWindowRect(placed);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 410);
    EXPECT_EQ(r.bottom, 320);
    EXPECT_FALSE(IsWndMinimized(placed));

    Request("MIN.CSV");
    WindowHandle minimised = CreateChartWindow(client, "MIN.CSV", 0);
    ASSERT_NE(minimised, nullptr);
    EXPECT_TRUE(IsWndMinimized(minimised));
    EXPECT_EQ(MdiChildren(client).size(), 2u);

    // Activating a chart selects its price pane.
    ChartData& c = *ChartDataOf(placed);
    Settings("");
    c.activeGraph = nullptr;
    countingDataWindow = CreateWnd("VxChartHost", "", 0, Rect{0, 0, 40, 40}, nullptr, 0);
    ChartWindowHooks h;
    h.dataWindow = [] { return countingDataWindow; };
    SetChartWindowHooks(h);
    MdiActivate(placed);
    EXPECT_EQ(c.activeGraph, c.priceGraph);
    EXPECT_EQ(GetWndText(countingDataWindow), "TEST.CSV");  // the chart's description
    SetChartWindowHooks(ChartWindowHooks{});
    DestroyWnd(countingDataWindow);
    SetCurrentGroupFile("");
}

}  // namespace
