// The log value scale alone: heights and their inverse, the round values its labels
// stand at, and how a graph's range, heights, read-out and scrolling follow it.
#include "graph/log_scale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "graph/geometry.h"
#include "graph/value_labels.h"

namespace {

// True when v is m x 10^n with m one of 1..9 plus at most two further digits.
bool IsRound(double v) {
    const double decade = std::pow(10.0, std::floor(std::log10(v)) - 2);
    return std::fabs(v / decade - std::round(v / decade)) < 1e-6;
}

TEST(LogScale, ASeriesGrowingByAConstantFactorIsAStraightLine) {
    // 10 to 1000 in 20 steps of the same factor: equal steps in height.
    const double factor = std::pow(100.0, 1.0 / 20);
    double previous = LogHeight(10, 10, 1000, 400);
    EXPECT_DOUBLE_EQ(previous, 0.0);
    for (int k = 1; k <= 20; ++k) {
        const double h = LogHeight(10 * std::pow(factor, k), 10, 1000, 400);
        EXPECT_NEAR(h - previous, 20.0, 1e-9) << k;
        previous = h;
    }
    EXPECT_NEAR(previous, 400.0, 1e-9);
    EXPECT_NEAR(LogHeight(100, 10, 1000, 400), 200.0, 1e-9);  // the middle of two decades
    for (double h : {0.0, 37.5, 200.0, 399.0}) EXPECT_NEAR(LogHeight(LogValueAt(h, 10, 1000, 400), 10, 1000, 400), h, 1e-9);
}

TEST(LogScale, UnusableRangesAndValues) {
    EXPECT_FALSE(LogScaleUsable(100, 0));
    EXPECT_FALSE(LogScaleUsable(100, -5));
    EXPECT_FALSE(LogScaleUsable(5, 5));
    EXPECT_TRUE(LogScaleUsable(100, 0.5));
    EXPECT_EQ(LogHeight(50, 0, 100, 300), 0.0);
    EXPECT_LT(LogHeight(0, 10, 100, 300), -1e6);  // zero lies far below the plot, never NaN
    EXPECT_LT(LogHeight(-3, 10, 100, 300), -1e6);
    EXPECT_TRUE(LogLabelValues(0, 100, 300, 16).empty());
}

TEST(LogScale, LabelsStandAtRoundValuesAndKeepTheirGap) {
    struct Case {
        double bottom, top;
        int height;
        std::vector<double> want;  // empty: only the general checks
    } cases[] = {
        {10, 1000, 60, {10, 100, 1000}},                       // little room: powers of ten
        {10, 1000, 300, {10, 20, 50, 100, 200, 500, 1000}},   // 1, 2, 5 x 10^n
        {150, 450, 300, {150, 200, 250, 300, 350, 400, 450}}, // within a decade: finer round steps
        {1, 1e8, 100, {}},                                    // many decades, few lines: every few
        {0.02, 3, 400, {}},
        {1000, 1005, 300, {1000}},
    };
    for (const Case& c : cases) {
        const std::vector<double> got = LogLabelValues(c.bottom, c.top, c.height, 16);
        if (!c.want.empty()) {
            ASSERT_EQ(got.size(), c.want.size()) << c.bottom << "-" << c.top << " in " << c.height;
            for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9 * c.want[i]);
        }
        EXPECT_FALSE(got.empty()) << c.bottom << "-" << c.top;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(IsRound(got[i])) << got[i];
            EXPECT_GE(got[i], c.bottom * (1 - 1e-9));
            EXPECT_LE(got[i], c.top * (1 + 1e-9));
            if (i > 0)
                EXPECT_GE(LogHeight(got[i], c.bottom, c.top, c.height) - LogHeight(got[i - 1], c.bottom, c.top, c.height),
                          16.0)
                    << got[i - 1] << " and " << got[i];
        }
    }
    // More room gives at least as many labels.
    EXPECT_GT(LogLabelValues(10, 1000, 800, 16).size(), LogLabelValues(10, 1000, 300, 16).size());
}

TEST(LogScale, RoundDownKeepsAPositiveBottom) {
    struct Case {
        double value, want;
    } cases[] = {{10000, 10000}, {16500, 10000}, {29999, 20000}, {0.034, 0.03}, {7, 7}, {0, 0}, {-40, -40}};
    for (const Case& c : cases) EXPECT_NEAR(LogRoundDown(c.value), c.want, 1e-12) << c.value;
}

GraphSpec LogSpec(std::int32_t top, std::int32_t bottom) {
    GraphSpec g;
    g.valueTop = top;
    g.valueBottom = bottom;
    g.logScale = 1;
    return g;
}

TEST(LogScaleGraph, HeightsReadOutAndPrintedPointsFollowTheScale) {
    GraphSpec g = LogSpec(1000000, 10000);  // 10 to 1000 in thousandths
    ASSERT_TRUE(ShowsLogScale(g));
    EXPECT_EQ(ValueHeight(g, std::int32_t{100000}, 400), 200);
    EXPECT_EQ(ValueHeight(g, std::int64_t{1000000}, 400), 400);
    EXPECT_EQ(ValueHeight(g, 31623.0, 400), 100);

    ChartData chart;
    chart.count = 0;
    PlotGeometry plot;
    plot.height = 400;
    EXPECT_NEAR(PointToData(g, chart, plot, 0, 200).value, 100000, 1e-6);  // the pointer reads the log scale
    EXPECT_NEAR(PointToData(g, chart, plot, 0, 300).value, 31622.7766, 1e-3);

    // Not shown on a log scale: the flag off, an oscillator's fixed layout, a range reaching zero.
    GraphSpec linear = g;
    linear.logScale = 0;
    EXPECT_EQ(ValueHeight(linear, std::int32_t{100000}, 400), 36);
    GraphSpec rsi = g;
    rsi.scaleMode = ScaleRsi;
    EXPECT_FALSE(ShowsLogScale(rsi));
    EXPECT_FALSE(ShowsLogScale(LogSpec(1000000, 0)));
    EXPECT_EQ(ValueHeight(LogSpec(1000000, 0), std::int32_t{500000}, 400), 200);  // linear again
}

// Ten daily records, all visible.
ChartData TenDays() {
    ChartData chart;
    chart.count = 10;
    chart.present[SerDate] = true;
    for (int k = 0; k < 10; ++k) chart.series[SerDate].push_back(static_cast<std::int32_t>(PackDate(124, 3, 1 + k)));
    chart.firstVisible = 0;
    chart.lastVisible = 9;
    return chart;
}

TEST(LogScaleGraph, ATrendLineIsStraightInLogSpaceAndKeepsItsDatesAndValues) {
    GraphSpec g = LogSpec(1000000, 10000);
    const ChartData chart = TenDays();
    PlotGeometry plot;
    plot.width = 400;
    plot.height = 400;
    plot.recordWidth = 40;
    // From 20 on the 2nd record to 500 on the 8th: the middle of the line on the screen
    // reads the geometric mean, 100, where a linear scale would read 260.
    const DataPoint a{PackDate(124, 3, 2), 0, 20000}, b{PackDate(124, 3, 8), 0, 500000};
    Point pa, pb;
    ASSERT_TRUE(DataToPoint(g, chart, plot, a, pa));
    ASSERT_TRUE(DataToPoint(g, chart, plot, b, pb));
    EXPECT_EQ(pa.x, 40);
    EXPECT_EQ(pb.x, 280);
    const DataPoint middle = PointToData(g, chart, plot, (pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
    EXPECT_NEAR(middle.value, 100000, 1500);
    EXPECT_EQ(middle.date, PackDate(124, 3, 5));
    // Each end reads back its value.
    EXPECT_NEAR(PointToData(g, chart, plot, pa.x, pa.y).value, 20000, 400);
    EXPECT_NEAR(PointToData(g, chart, plot, pb.x, pb.y).value, 500000, 8000);

    // Another shown range moves the ends with their values, on the same log mapping.
    g.valueTop = 600000;
    g.valueBottom = 15000;
    Point moved;
    ASSERT_TRUE(DataToPoint(g, chart, plot, a, moved));
    EXPECT_EQ(moved.y, 400 - static_cast<int>(LogHeight(20000, 15000, 600000, 400)));

    // Printed: the same mapping in the printed rectangle's own height.
    PrintGeometry printed;
    printed.rect = Rect{0, 0, 800, 200};
    printed.unitWidth = 20;
    printed.verticalScale = 200.0 / (600000 - 15000);  // the linear scale, not used on a log scale
    Point onPaper;
    ASSERT_TRUE(DataToPrintPoint(g, chart, printed, b, onPaper));
    EXPECT_EQ(onPaper.y, 200 - static_cast<int>(LogHeight(500000, 15000, 600000, 200)));
    EXPECT_EQ(onPaper.x, static_cast<int>(4 * 7 * 20 + 0.9));
}

TEST(LogScaleGraph, RoundingKeepsTheBottomAboveZeroAndScrollingKeepsTheRatio) {
    GraphSpec g = LogSpec(1000000, 10000);
    std::int32_t top = 1000000, bottom = 10000;
    RoundRangeFor(g, top, bottom);  // linear steps would give 0 to 1,100,000
    EXPECT_EQ(top, 1100000);
    EXPECT_EQ(bottom, 10000);
    top = 1000000, bottom = 10000;
    GraphSpec linear = g;
    linear.logScale = 0;
    RoundRangeFor(linear, top, bottom);
    EXPECT_EQ(bottom, 0);
    top = 450000, bottom = 165000;  // the step keeps a positive bottom: as linear
    RoundRangeFor(g, top, bottom);
    EXPECT_EQ(top, 500000);
    EXPECT_EQ(bottom, 150000);

    const double ratio = 100.0;
    ScrollValueRange(g, ScrollUpCode);
    EXPECT_GT(g.valueBottom, 10000);
    EXPECT_NEAR(static_cast<double>(g.valueTop) / g.valueBottom, ratio, 0.01);
    ScrollValueRange(g, 0);
    EXPECT_NEAR(g.valueBottom, 10000, 2);
    EXPECT_NEAR(g.valueTop, 1000000, 2);
}

TEST(LogScaleGraph, LabelLayoutPlacesRoundValuesAtTheirHeights) {
    GraphSpec g = LogSpec(1000000, 10000);
    g.divisions = 4;
    LabelLayout layout;
    FillLabelLayout(g, layout, 2, 1000, 0, 12);
    EXPECT_EQ(layout.logScale, 1);
    const Rect rect{0, 0, 60, 301};
    const std::vector<ValueLabel> labels = LayoutValueLabels(layout, rect, 12, 0);
    ASSERT_GE(labels.size(), 4u);
    EXPECT_EQ(labels.front().value, 1000.0);
    EXPECT_EQ(labels.back().value, 10.0);
    bool sawHundred = false;
    for (const ValueLabel& l : labels) {
        if (l.value == 100.0) {
            sawHundred = true;
            EXPECT_NEAR(l.y + 6, 301 - 150, 1) << "the text's middle at the height of 100";
        }
    }
    EXPECT_TRUE(sawHundred);
    // A linear layout of the same range has its own labels at the divisions.
    g.logScale = 0;
    FillLabelLayout(g, layout, 2, 1000, 0, 12);
    EXPECT_EQ(layout.logScale, 0);
    EXPECT_EQ(LayoutValueLabels(layout, rect, 12, 0).size(), 5u);
}

}  // namespace
