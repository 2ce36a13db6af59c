/*
 * Checks the arithmetic the indicators share: truncation to int32, the widening and mirroring of a
 * scale range, exponential smoothing, window extremes, and the check that a chart holds enough
 * records for a period. The range rules edit top and bottom in place, the smoother carries its
 * last average from one Next call to the next, and the data check reports through a message box
 * that MessageCapture collects. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "chart_fixture.h"
#include "indicators/framework.h"

TEST(Framework, TruncationTowardZeroWithNonFiniteAsZero) {
    struct Case {
        double in;
        std::int32_t out;
    };
    // A finite value beyond either end is clamped to that end, but an infinity gives 0, so it must
    // not be handled as just a very large number.
    const Case cases[] = {
        {2.999, 2},
        {-2.999, -2},
        {-0.5, 0},
        {12345.9999, 12345},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {1e12, INT32_MAX},
        {-1e12, INT32_MIN},
        {2147483647.9, INT32_MAX},   // the ends of the range, just inside and outside
        {2147483648.0, INT32_MAX},
        {-2147483648.9, INT32_MIN},
        {-2147483649.0, INT32_MIN},
        {-2147483647.5, -2147483647},
    };
    for (const Case& c : cases) EXPECT_EQ(TruncToInt32(c.in), c.out) << c.in;
    // A division by zero that an indicator does not guard stores 0.
    volatile double zero = 0.0;
    // The volatile divisor keeps both divisions at run time: this one yields infinity, the next
    // NaN.
    EXPECT_EQ(TruncToInt32(5.0 / zero), 0);
    EXPECT_EQ(TruncToInt32(zero / zero), 0);
}

TEST(Framework, EqualRangeRule) {
    struct Case {
        std::int32_t top, bottom, wantTop, wantBottom;
    };
    // For -25000 the hundredth is -250, and adding it to top would put top below bottom, so the
    // widening has to use the magnitude.
    const Case cases[] = {
        {25000, 25000, 25250, 24750},  // v + trunc(v/100) .. v - trunc(v/100)
        {0, 0, 5, -5},
        {INT32_MIN, INT32_MAX, 5, -5},  // nothing gathered
        {-25000, -25000, -24750, -25250},  // a negative value stays ordered
        {50, 50, 51, 49},               // below 100 the widening is at least 1
        {300, 100, 300, 100},           // unequal pairs are left alone
    };
    for (const Case& c : cases) {
        std::int32_t top = c.top, bottom = c.bottom;
        ApplyEqualRangeRule(top, bottom);
        EXPECT_EQ(top, c.wantTop) << c.top;
        EXPECT_EQ(bottom, c.wantBottom) << c.bottom;
        EXPECT_GT(top, bottom);
    }
}

TEST(Framework, SymmetricRules) {
    std::int32_t top = 3000, bottom = -1000;
    // The side with the larger magnitude stays and the other mirrors it: 3000 beats 1000, so only
    // bottom moves.
    ApplySymmetricRule(top, bottom);
    EXPECT_EQ(top, 3000);
    EXPECT_EQ(bottom, -3000);
    top = 1000, bottom = -4000;
    ApplySymmetricRule(top, bottom);
    EXPECT_EQ(top, 4000);
    EXPECT_EQ(bottom, -4000);
    top = 2000, bottom = -2000;  // equal magnitudes: top takes |bottom|
    ApplySymmetricRule(top, bottom);
    EXPECT_EQ(top, 2000);
    EXPECT_EQ(bottom, -2000);
    // About 100000 (Price Momentum).
    top = 130000, bottom = 90000;
    // Distances are measured from the centre: 30000 above against 10000 below, so bottom becomes
    // 100000 - 30000.
    ApplySymmetricRuleAbout(top, bottom, 100000);
    EXPECT_EQ(top, 130000);
    EXPECT_EQ(bottom, 70000);
    top = 105000, bottom = 80000;
    // Now the lower side is farther out, 20000 against 5000, so top moves instead.
    ApplySymmetricRuleAbout(top, bottom, 100000);
    EXPECT_EQ(top, 120000);
    EXPECT_EQ(bottom, 80000);
}

TEST(Framework, ExponentialSmoothing) {
    // Period 3: k = 0.5. Seeded: 10, 10 + (20 - 10) * 0.5 = 15, 15 + (11 - 15) * 0.5 = 13.
    ExpSmoother s = ExpSmoother::Seeded(3);
    EXPECT_DOUBLE_EQ(s.Next(10), 10.0);
    EXPECT_DOUBLE_EQ(s.Next(20), 15.0);
    EXPECT_DOUBLE_EQ(s.Next(11), 13.0);
    // Truncated at each step: 10, trunc(11.5) = 11, 11 + 2 * 0.5 = 12, where the
    // untruncated form gives 11.5 and 12.25.
    ExpSmoother t = ExpSmoother::SeededTruncated(3);
    EXPECT_DOUBLE_EQ(t.Next(10), 10.0);
    EXPECT_DOUBLE_EQ(t.Next(13), 11.0);
    EXPECT_DOUBLE_EQ(t.Next(13), 12.0);
    ExpSmoother u = ExpSmoother::Seeded(3);
    u.Next(10);
    EXPECT_DOUBLE_EQ(u.Next(13), 11.5);
    EXPECT_DOUBLE_EQ(u.Next(13), 12.25);
    // Negative values truncate toward zero.
    ExpSmoother n = ExpSmoother::From(3, -10, true);
    // From supplies the previous average, so the first call already smooths: -10 + (-13 + 10) *
    // 0.5 = -11.5, cut to -11.
    EXPECT_DOUBLE_EQ(n.Next(-13), -11.0);
}

TEST(Framework, WindowExtremes) {
    const std::int32_t high[] = {5, 9, 7, 3};
    const std::int32_t low[] = {4, 2, 6, 1};
    WindowExtremes e = HighLowOfWindow(high, low, 1, 2);
    EXPECT_EQ(e.highest, 9);
    EXPECT_EQ(e.lowest, 2);
    // The low of 1 sits at index 3, which shows that the last argument is an inclusive index and
    // not a count.
    e = HighLowOfWindow(high, low, 0, 3);
    EXPECT_EQ(e.highest, 9);
    EXPECT_EQ(e.lowest, 1);
}

TEST(Framework, DataCheckFailsWhenThePeriodReachesTheRecordCount) {
    ChartData chart = MakeChart(BarsFromCloses({10, 11, 12, 13, 14}), "DOHLC");
    GraphRequest request;
    request.data = &chart;
    MessageCapture capture;
    EXPECT_TRUE(CheckDataPeriod(request, 4, "Not enough data for %d unit RSI."));
    EXPECT_TRUE(capture.boxes().empty());
    EXPECT_FALSE(CheckDataPeriod(request, 5, "Not enough data for %d unit RSI."));  // >=, not >
    ASSERT_EQ(capture.boxes().size(), 1u);
    EXPECT_EQ(capture.boxes()[0].text, "Not enough data for 5 unit RSI.");
    EXPECT_EQ(capture.boxes()[0].caption, "Error");
    EXPECT_EQ(capture.boxes()[0].flags & MbIconWarning, static_cast<unsigned>(MbIconWarning));

    // Either period can fail the pair: below, 2-5 fails on the second and 7-3 on the first, and
    // the text keeps the argument order.
    EXPECT_TRUE(CheckDataPeriods(request, 2, 4, "Not enough data for %d-%d MACD."));
    EXPECT_FALSE(CheckDataPeriods(request, 2, 5, "Not enough data for %d-%d MACD."));
    EXPECT_FALSE(CheckDataPeriods(request, 7, 3, "Not enough data for %d-%d MACD."));
    // The capture accumulates: one box from the single-period check plus two here, none for the
    // call that passed.
    ASSERT_EQ(capture.boxes().size(), 3u);
    EXPECT_EQ(capture.boxes()[1].text, "Not enough data for 2-5 MACD.");
    EXPECT_EQ(capture.boxes()[2].text, "Not enough data for 7-3 MACD.");
    // The doubled percent sign of the Williams %R text prints one.
    EXPECT_FALSE(CheckDataPeriod(request, 9, "Not enough data for %d unit Williams %%R."));
    EXPECT_EQ(capture.boxes().back().text, "Not enough data for 9 unit Williams %R.");
}
