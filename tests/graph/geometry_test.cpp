#include "graph/geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

GraphSpec Range(std::int32_t top, std::int32_t bottom) {
    GraphSpec g;
    g.valueTop = top;
    g.valueBottom = bottom;
    return g;
}

std::int32_t SizeWord(int width, int height) { return (height << 16) | (width & 0xFFFF); }

// A daily chart of consecutive January/February 1998 dates, all records visible.
ChartData DailyChart(int n) {
    ChartData c;
    c.count = n;
    c.period = PeriodDaily;
    c.sourcePeriod = PeriodDaily;
    c.present[SerDate] = true;
    for (int i = 0; i < n; ++i) c.series[SerDate].push_back(PackDate(1998, 1 + i / 28, 1 + i % 28));
    c.firstVisible = 0;
    c.lastVisible = n - 1;
    return c;
}

ChartData IntradayChart() {
    ChartData c;
    c.count = 4;
    c.period = PeriodIntraday;
    c.sourcePeriod = PeriodIntraday;
    c.present[SerDate] = c.present[SerTime] = true;
    c.series[SerDate] = {static_cast<std::int32_t>(PackDate(1998, 1, 5)), static_cast<std::int32_t>(PackDate(1998, 1, 5)),
                         static_cast<std::int32_t>(PackDate(1998, 1, 6)), static_cast<std::int32_t>(PackDate(1998, 1, 6))};
    c.series[SerTime] = {100000, 143000, 100000, 143000};
    c.lastVisible = 3;
    return c;
}

}  // namespace

TEST(ComputeDivisions, PicksTheFirstStepThatDividesTheSpanWithinTheLabelCount) {
    struct Case {
        int height, lineHeight;
        std::int32_t top, bottom, expected;
    };
    const Case cases[] = {
        {100, 12, 3000, 0, 6},      // maxLabels 6, step 500
        {100, 12, 3100, 0, 2},      // 10, 50, 100 give 310, 62, 31: none fits
        {100, 12, 0, 0, 1},         // empty span
        {100, 12, 7000, 1000, 6},   // span 6000 by 1000
        {10, 12, 3000, 0, 1},       // no room for a single label
        {400, 12, 250000, -250000, 25},  // span 500000 by 20000, maxLabels 25
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeDivisions(Range(c.top, c.bottom), SizeWord(300, c.height), c.lineHeight), c.expected)
            << c.height << " " << c.top << ".." << c.bottom;
    }
}

TEST(BoundedFixedDivisions, KeepsTheUsersCountWhileEachDivisionHasALabelLine) {
    struct Case {
        std::int32_t fixed;
        int height, lineHeight;
        std::int32_t expected;
    };
    const Case cases[] = {
        {4, 200, 12, 4},              // fits: the user's count
        {2000000000, 200, 12, 16},    // one division per label line at most
        {INT32_MAX, 65535, 1, 65535},
        {-3, 200, 12, 1},             // never below one
        {5, 6, 12, 1},                // not a single line fits: one division
        {9, 50, 0, 9},                // no line height known: one pixel per division
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundedFixedDivisions(c.fixed, SizeWord(300, c.height), c.lineHeight), c.expected)
            << c.fixed << " in " << c.height;
}

TEST(RoundValueRange, RoundsTopUpAndBottomDownByTheStepOfTheSpan) {
    struct Case {
        std::int32_t top, bottom, roundedTop, roundedBottom;
    };
    const Case cases[] = {
        {12340, 11010, 12500, 11000},  // span 1330, step 500
        {10000, 9000, 10500, 9000},    // a top on the step still gains one
        {5000, -1500, 6000, -2000},    // a negative bottom moves down, keeping -1500 in range
        {5000, -2000, 6000, -2000},    // an exact negative bottom stays
        {55, 0, 60, 0},                // below 100: step 10
        {2500000, 100000, 3000000, 0}, // step 500000
    };
    for (const Case& c : cases) {
        GraphSpec g = Range(c.top, c.bottom);
        RoundValueRange(g);
        EXPECT_EQ(g.valueTop, c.roundedTop) << c.top << ".." << c.bottom;
        EXPECT_EQ(g.valueBottom, c.roundedBottom) << c.top << ".." << c.bottom;
    }
}

TEST(RoundValueRange, SaturatesInsteadOfWrappingNearTheLimits) {
    GraphSpec g = Range(INT32_MAX - 10, INT32_MIN + 10);
    RoundValueRange(g);
    EXPECT_EQ(g.valueTop, INT32_MAX);
    EXPECT_EQ(g.valueBottom, INT32_MIN);
}

TEST(ValueRange, ScrollMovesByATwentiethAndKeepsTheSpan) {
    GraphSpec g = Range(1019, 0);
    ScrollValueRange(g, ScrollUpCode);
    EXPECT_EQ(g.valueTop, 1069);
    EXPECT_EQ(g.valueBottom, 50);
    ScrollValueRange(g, 0);
    ScrollValueRange(g, 0);
    EXPECT_EQ(g.valueTop, 969);
    EXPECT_EQ(g.valueBottom, -50);
}

TEST(ValueRange, SetShownRangeTakesThePairOrResetsToTheNaturalRange) {
    GraphSpec g = Range(10, 0);
    g.naturalTop = 900;
    g.naturalBottom = 100;
    const std::int32_t pair[2] = {500, 200};
    SetShownRange(g, pair);
    EXPECT_EQ(g.valueTop, 500);
    EXPECT_EQ(g.valueBottom, 200);
    SetShownRange(g, nullptr);
    EXPECT_EQ(g.valueTop, 900);
    EXPECT_EQ(g.valueBottom, 100);
}

TEST(ValueRange, ReplaceValuesBlockGivesAZeroFilledBlockOfTheNewCount) {
    GraphSpec g;
    g.values = {7, 8, 9};
    ReplaceValuesBlock(g, 5);
    EXPECT_EQ(g.values, (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
}

TEST(FillLabelLayout, FollowsTheScaleMode) {
    GraphSpec g = Range(3000, -1000);
    g.divisions = 4;
    LabelLayout l;
    FillLabelLayout(g, l, 2, 1000, 0, 12);
    EXPECT_DOUBLE_EQ(l.top, 3.0);
    EXPECT_DOUBLE_EQ(l.bottom, -1.0);
    EXPECT_EQ(l.divisions, 4);
    EXPECT_EQ(l.decimals, 2);
    EXPECT_EQ(l.scaleMode, 0);

    // Printing recounts the divisions for the layout's size and the printer line height.
    l = LabelLayout{};
    l.size = SizeWord(50, 100);
    FillLabelLayout(g, l, 3, 1000, 1, 12);
    EXPECT_EQ(l.divisions, 4);  // span 4000: 10..500 too many, 1000 gives 4 <= 6
    l.size = SizeWord(50, 30);  // maxLabels 1
    FillLabelLayout(g, l, 3, 1000, 1, 12);
    EXPECT_EQ(l.divisions, 2);

    g.scaleMode = ScaleRsi;
    l = LabelLayout{};
    FillLabelLayout(g, l, 3, 1000, 0, 12);
    EXPECT_DOUBLE_EQ(l.top, 100.0);
    EXPECT_DOUBLE_EQ(l.bottom, 0.0);
    EXPECT_EQ(l.divisions, 3);
    EXPECT_EQ(l.decimals, 0);
    EXPECT_EQ(l.scaleMode, ScaleRsi);

    g = Range(250000, -250000);
    g.scaleMode = ScaleCci;
    FillLabelLayout(g, l, 1, 1000, 0, 12);
    EXPECT_DOUBLE_EQ(l.top, 250.0);
    EXPECT_EQ(l.divisions, 4);
    EXPECT_EQ(l.decimals, 1);
    EXPECT_EQ(l.scaleMode, ScaleCci);

    // Another divisor (ten-thousandths).
    g = Range(25000, 0);
    FillLabelLayout(g, l, 4, 10000, 0, 12);
    EXPECT_DOUBLE_EQ(l.top, 2.5);
}

TEST(DatedGeometry, SpreadsTheVisibleRecordsInFourUnitsEach) {
    // 10 visible records over 400 pixels: u = 10, P = 40.
    const DatedGeometry g = MakeDatedGeometry(400, 0, 20, 29);
    EXPECT_DOUBLE_EQ(g.unitWidth, 10.0);
    EXPECT_DOUBLE_EQ(g.recordWidth, 40.0);
    const std::int32_t third = 22;
    EXPECT_EQ(UnitX(LinePointUnit(third, 20), g.unitWidth), 100);
    EXPECT_EQ(UnitX(RecordUnit(third, 20) + 1, g.unitWidth), 90);  // candlestick body left
    EXPECT_EQ(UnitX(RecordUnit(third, 20) + 4, g.unitWidth), 120);  // and right
    EXPECT_EQ(UnitX(AveragePointUnit(third, 20), g.unitWidth), 90);
    EXPECT_EQ(RecordAnchorX(third, 20, g.recordWidth), 80);

    // BlankSpaces leave pixels free at the right end; x truncates toward zero.
    const DatedGeometry b = MakeDatedGeometry(407, 107, 0, 9);
    EXPECT_DOUBLE_EQ(b.unitWidth, 7.5);
    EXPECT_EQ(UnitX(LinePointUnit(0, 0), b.unitWidth), 15);
    EXPECT_EQ(UnitX(LinePointUnit(1, 0), b.unitWidth), 45);
    EXPECT_EQ(UnitX(AveragePointUnit(1, 0), b.unitWidth), 37);
    EXPECT_EQ(RecordAnchorX(3, 0, 30.0 - 0.05), 90);  // 89.85 + 0.9 -> 90
}

TEST(PointFigureGeometry, ScalesColumnsDownOnlyWhenTheyDoNotFit) {
    const PointFigureGeometry wide = MakePointFigureGeometry(400, 10, 10);
    EXPECT_DOUBLE_EQ(wide.scale, 1.0);
    EXPECT_EQ(ColumnLeftX(wide, 3), 20);
    EXPECT_EQ(ColumnRightX(wide, 3), 30);
    EXPECT_EQ(ColumnAnchorX(wide, 3), 25);

    const PointFigureGeometry narrow = MakePointFigureGeometry(150, 20, 10);  // s = 0.75
    EXPECT_DOUBLE_EQ(narrow.scale, 0.75);
    EXPECT_EQ(ColumnLeftX(narrow, 3), 15);
    EXPECT_EQ(ColumnRightX(narrow, 3), 22);
    EXPECT_EQ(ColumnAnchorX(narrow, 3), 18);  // (30 - 5) * 0.75 = 18.75

    // Odd marker width: the half width is taken by integer division.
    EXPECT_EQ(ColumnAnchorX(MakePointFigureGeometry(400, 5, 9), 2), 14);  // 18 - 4

    // Right of a title 100 pixels wide: 300 pixels left for 20 columns, s = 1.5 -> 1.
    const PointFigureGeometry titled = MakePointFigureGeometry(400, 20, 10, 100);
    EXPECT_DOUBLE_EQ(titled.scale, 1.0);
    EXPECT_EQ(ColumnLeftX(titled, 3), 120);
    EXPECT_EQ(ColumnAnchorX(titled, 3), 125);
    EXPECT_EQ(ColumnAtX(titled, 129), 3);
    EXPECT_EQ(ColumnAtX(titled, 40), 1) << "under the title: the first column";
    // A title wider than half the plot leaves the columns the other half.
    const PointFigureGeometry crowded = MakePointFigureGeometry(200, 20, 10, 150);
    EXPECT_EQ(crowded.left, 100);
    EXPECT_DOUBLE_EQ(crowded.scale, 0.5);
    EXPECT_EQ(ColumnRightX(crowded, 20), 200);
}

TEST(VerticalGeometry, MapsValuesToHeightsFromTheBottom) {
    const GraphSpec g = Range(12000, 10000);
    EXPECT_EQ(ValueHeight(g, 10000, 200), 0);
    EXPECT_EQ(ValueHeight(g, 12000, 200), 200);
    EXPECT_EQ(ValueHeight(g, 10999, 200), 99);  // truncated
    EXPECT_EQ(ValueHeight(g, 10999.9, 200), 99);
    EXPECT_EQ(ValueHeight(g, 9000, 200), -100);  // below the range: below the plot
    // Large values do not overflow the product.
    EXPECT_EQ(ValueHeight(Range(2000000000, 0), 1500000000, 1000), 750);
    EXPECT_EQ(ValueHeight(Range(5, 5), 5, 100), 0);
}

TEST(PointToData, MapsAClickToTheRecordWhoseSlotHoldsIt) {
    ChartData c = DailyChart(40);
    c.firstVisible = 20;
    c.lastVisible = 29;
    GraphSpec g = Range(2000, 1000);
    PlotGeometry plot{400, 100, 40.0, {}};

    DataPoint d = PointToData(g, c, plot, 95, 100);
    EXPECT_EQ(d.date, static_cast<PackedDate>(c.series[SerDate][22]));
    EXPECT_EQ(d.time, 0);
    EXPECT_DOUBLE_EQ(d.value, 1000.0);
    EXPECT_DOUBLE_EQ(PointToData(g, c, plot, 0, 25).value, 1750.0);
    EXPECT_DOUBLE_EQ(PointToData(g, c, plot, 0, 0).value, 2000.0);

    // Right of the last visible record (the blank spaces): the last visible record.
    EXPECT_EQ(PointToData(g, c, plot, 399, 0).date, static_cast<PackedDate>(c.series[SerDate][29]));
    EXPECT_EQ(PointToData(g, c, plot, 399 + 200, 0).date, static_cast<PackedDate>(c.series[SerDate][29]));
}

TEST(PointToData, IntradayChartsGiveTheTimeAndPointAndFigureTheColumn) {
    ChartData c = IntradayChart();
    GraphSpec g = Range(100, 0);
    PlotGeometry plot{400, 100, 100.0, {}};
    DataPoint d = PointToData(g, c, plot, 150, 50);
    EXPECT_EQ(d.date, PackDate(1998, 1, 5));
    EXPECT_EQ(d.time, 143000);

    g.style = StylePointFigure;
    plot.pointFigure = MakePointFigureGeometry(150, 20, 10);  // 7.5 pixels a column
    d = PointToData(g, c, plot, 16, 50);
    EXPECT_EQ(d.date, PackDate(96, 1, 1));
    EXPECT_EQ(d.time, 3);
    EXPECT_DOUBLE_EQ(d.value, 50.0);
}

TEST(DataToPoint, PlacesADateOnTheFirstRecordOnOrAfterIt) {
    ChartData c = DailyChart(10);
    c.firstVisible = 2;
    c.lastVisible = 9;
    GraphSpec g = Range(2000, 1000);
    const PlotGeometry plot{320, 100, 40.0, {}};
    Point p;

    // The first record of the chart cannot be drawn on screen.
    EXPECT_FALSE(DataToPoint(g, c, plot, {PackDate(1998, 1, 1), 0, 1500}, p));
    // A date before every record finds record 0 as well.
    EXPECT_FALSE(DataToPoint(g, c, plot, {PackDate(1997, 12, 31), 0, 1500}, p));

    ASSERT_TRUE(DataToPoint(g, c, plot, {PackDate(1998, 1, 5), 0, 1500}, p));
    EXPECT_EQ(p.x, 80);  // record 4: (4 - 2) * 40 + 0.9
    EXPECT_EQ(p.y, 50);  // device y grows downward
    // Before the visible range: left of the plot.
    ASSERT_TRUE(DataToPoint(g, c, plot, {PackDate(1998, 1, 2), 0, 1000}, p));
    EXPECT_EQ(p.x, -39);
    EXPECT_EQ(p.y, 100);
    // Two-digit years compare as day numbers with full years.
    ASSERT_TRUE(DataToPoint(g, c, plot, {PackDate(98, 1, 5), 0, 2000}, p));
    EXPECT_EQ(p.x, 80);
    EXPECT_EQ(p.y, 0);
    // After the last record: one slot beyond it.
    ASSERT_TRUE(DataToPoint(g, c, plot, {PackDate(1998, 3, 1), 0, 1000}, p));
    EXPECT_EQ(p.x, 320);

    // An empty chart places nothing.
    ChartData empty;
    EXPECT_FALSE(DataToPoint(g, empty, plot, {PackDate(1998, 1, 5), 0, 1000}, p));
}

TEST(DataToPoint, ComparesTimesOnTheSameDayOfIntradayData) {
    ChartData c = IntradayChart();
    GraphSpec g = Range(100, 0);
    const PlotGeometry plot{400, 100, 100.0, {}};
    Point p;
    EXPECT_FALSE(DataToPoint(g, c, plot, {PackDate(1998, 1, 5), 90000, 0}, p));
    ASSERT_TRUE(DataToPoint(g, c, plot, {PackDate(1998, 1, 5), 120000, 0}, p));
    EXPECT_EQ(p.x, 100);
    ASSERT_TRUE(DataToPoint(g, c, plot, {PackDate(1998, 1, 5), 150000, 0}, p));
    EXPECT_EQ(p.x, 200);  // the first record of the next day
    ASSERT_TRUE(DataToPoint(g, c, plot, {PackDate(1998, 1, 6), 143000, 0}, p));
    EXPECT_EQ(p.x, 300);

    g.style = StylePointFigure;
    PlotGeometry pf = plot;
    pf.pointFigure = MakePointFigureGeometry(400, 10, 10);
    ASSERT_TRUE(DataToPoint(g, c, pf, {PointFigureDate, 4, 25}, p));
    EXPECT_EQ(p.x, 35);
    EXPECT_EQ(p.y, 75);
}

TEST(DataToPrintPoint, TakesTheLastRecordOnOrBeforeTheDateAndAcceptsTheFirst) {
    ChartData c = DailyChart(10);
    for (int k = 3; k < 10; ++k) c.series[SerDate][k] = static_cast<std::int32_t>(PackDate(1998, 1, 7 + k));  // a gap after record 2
    GraphSpec g = Range(2000, 1000);
    PrintGeometry pr;
    pr.rect = {100, 50, 500, 250};  // 200 high
    pr.unitWidth = 10.0;
    pr.verticalScale = 0.1;
    Point p;

    ASSERT_TRUE(DataToPrintPoint(g, c, pr, {PackDate(1998, 1, 1), 0, 1000}, p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 200);
    ASSERT_TRUE(DataToPrintPoint(g, c, pr, {PackDate(1998, 1, 7), 0, 1500}, p));
    EXPECT_EQ(p.x, 80);  // record 2, the last on or before the 7th
    EXPECT_EQ(p.y, 150);
    ASSERT_TRUE(DataToPrintPoint(g, c, pr, {PackDate(1999, 1, 1), 0, 1500}, p));
    EXPECT_EQ(p.x, 360);  // the last record
    EXPECT_FALSE(DataToPrintPoint(g, c, pr, {PackDate(1997, 12, 31), 0, 1500}, p));

    // Intraday: the first on or after, never failing.
    ChartData i = IntradayChart();
    ASSERT_TRUE(DataToPrintPoint(g, i, pr, {PackDate(1997, 1, 1), 0, 1000}, p));
    EXPECT_EQ(p.x, 0);
    ASSERT_TRUE(DataToPrintPoint(g, i, pr, {PackDate(1998, 1, 6), 150000, 1000}, p));
    EXPECT_EQ(p.x, 160);  // beyond the last record
}
