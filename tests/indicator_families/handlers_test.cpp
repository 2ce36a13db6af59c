// The family handlers driven through the request protocol on small charts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chart_fixture.h"
#include "indicators/oscillators/rsi_setting.h"
#include "indicators/pointfigure/pf_handler.h"
#include "indicators/price/price_graph.h"
#include "indicators/relative/relative_strength.h"
#include "platform/profile.h"

namespace {

// Settings files of these tests live in a folder of their own.
const std::string TestHome = std::string(VEXLAR_BINARY_DIR) + "/tests/indicator_handler_home";
// Runs during static initialization, after TestHome because that is declared above it, so the
// variable is set before the first test starts. The flag keeps the result of setenv, and
// CleanHome::SetUp refuses to go on when it is false.
const bool HomeSet = setenv("VEXLAR_HOME", TestHome.c_str(), 1) == 0;

// An arithmetic series: Ramp(4, 1000, 10) gives 1000, 1010, 1020, 1030. With n of 0 or less the
// result is empty.
std::vector<std::int32_t> Ramp(int n, std::int32_t start, std::int32_t step) {
    std::vector<std::int32_t> v;
    for (int i = 0; i < n; ++i) v.push_back(start + step * i);
    return v;
}

// Closes that move both ways, with highs and lows around them and volumes.
ChartFixture MixedChart(int n) {
    // The data is a fixed function of the index, so each run sees the same chart and a longer
    // chart starts with the records of a shorter one.
    std::vector<std::int32_t> c, h, l, v;
    for (int i = 0; i < n; ++i) {
        // The two remainders have periods 11 and 4, so closes repeat only after 44 records and
        // stay between 18650 and 23000. Records 0 to 3 are 20000, 20750, 21500 and 18950, which
        // gives both rises and falls early on. No close is zero, so a ratio to an earlier close is
        // always defined.
        std::int32_t x = 20000 + ((i * 37) % 11) * 300 - ((i * 5) % 4) * 450;
        c.push_back(x);
        h.push_back(x + 400);
        l.push_back(x - 350);
        // Volumes run from 1000 to 5999 and are never zero, which matters to the graphs that treat
        // a zero volume as nothing to draw.
        v.push_back(1000 + (i * 211) % 5000);
    }
    // The series go in as close, high, low, volume, an order that does not follow the letters of
    // the first argument.
    return ChartFixture("DVHLC", c, h, l, v);
}

// In each case at least one of d1 and d2 is 10, the number of records in the chart the test
// builds. That makes the period exactly one too long.
struct ShortageCase {
    int row;
    std::int32_t d1, d2;
    const char* message;  // "" when the computation has no data check
};

// Pins the edge of the data check from both sides: a period equal to the record count is refused,
// and the same period less one is accepted.
TEST(FamilyHandlers, PeriodEqualToCountFailsWithItsMessageOneLessLeavesOneRecord) {
    const ShortageCase cases[] = {
        {RowPriceRoc, 10, 0, "Error: Not enough data for 10 unit Price ROC."},
        {RowVolumeRoc, 10, 0, "Error: Not enough data for 10 unit Volume ROC."},
        {RowPriceMomentum, 10, 0, "Error: Not enough data for 10 unit Price Momentum."},
        {RowPriceOscillator, 3, 10, "Error: Not enough data for 3-10 Price Oscillator."},
        {RowVolumeOscillator, 10, 3, "Error: Not enough data for 10-3 Volume Oscillator."},
        {RowMacd, 10, 3, "Error: Not enough data for 10-3 MACD."},
        {RowRsi, 10, 0, "Error: Not enough data for 10 unit RSI."},
        {RowCci, 10, 0, "Error: Not enough data for 10 unit CCI."},
        {RowStochastic, 10, 50, "Error: Not enough data for 10 unit Stochastic."},
        {RowWilliamsR, 10, 0, "Error: Not enough data for 10 unit Williams %R."},
        {RowStdDev, 10, 0, "Error: Not enough data for 10 unit Standard Deviation."},
    };
    for (const ShortageCase& c : cases) {
        // Chart and capture are made anew for each case, so a message from one row cannot be
        // counted for the next.
        ChartFixture f = MixedChart(10);
        MessageCapture messages;
        Graph g(c.row, f.chart, c.d1, c.d2);
        EXPECT_FALSE(g.Create()) << c.message;
        EXPECT_TRUE(g.spec.values.empty()) << c.message;
        // The whole list is compared, so a message sent twice fails here just as a wrong or absent
        // one does.
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});

        // One record fewer succeeds; the lag-style indicators then show exactly the last record.
        Graph ok(c.row, f.chart, c.d1 == 10 ? 9 : c.d1, c.d2 == 10 ? 9 : c.d2);
        EXPECT_TRUE(ok.Create()) << c.message;
        // The array has one entry per record, undefined ones included. The number of drawable
        // values has to be read from the validity of the points, not from the size.
        EXPECT_EQ(ok.spec.values.size(), 10u);
        // With a period of 9 over records 0 to 9, record 9 is the first with a full period behind
        // it. Record 8 must therefore be invalid although its entry in the array exists.
        if (c.row == RowPriceRoc || c.row == RowRsi || c.row == RowWilliamsR || c.row == RowStdDev) {
            EXPECT_FALSE(ok.Line(8).valid) << c.message;
            EXPECT_TRUE(ok.Line(9).valid) << c.message;
        }
    }
    // Force Index has no data check: a period beyond the data still computes.
    ChartFixture f = MixedChart(10);
    // A second capture, so the empty list below speaks for Force Index alone: period 50 on 10
    // records, and no message.
    MessageCapture messages;
    Graph force(RowForceIndex, f.chart, 50);
    EXPECT_TRUE(force.Create());
    EXPECT_TRUE(messages.Texts().empty());
}

TEST(FamilyHandlers, ZeroParametersTakeTheirDefaultsAndAreStoredBack) {
    struct Case {
        int row;
        std::int32_t d1, d2;
    } cases[] = {{RowPriceRoc, 12, 0},      {RowVolumeRoc, 12, 0}, {RowPriceMomentum, 12, 0},
                 {RowPriceOscillator, 12, 25}, {RowVolumeOscillator, 12, 25}, {RowMacd, 12, 25},
                 {RowRsi, 14, 0},           {RowStochastic, 14, 3}, {RowWilliamsR, 10, 0},
                 {RowCci, 12, 0},           {RowStdDev, 14, 0},  {RowForceIndex, 13, 0}};
    for (const Case& c : cases) {
        // 40 records leave room for the longest default, 25. A shorter chart could fail the data
        // check before the defaults are seen.
        ChartFixture f = MixedChart(40);
        // No periods are passed, so the numbers found in spec.days after Create can only come from
        // the handler.
        Graph g(c.row, f.chart);
        ASSERT_TRUE(g.Create()) << c.row;
        EXPECT_EQ(g.spec.days[0], c.d1) << c.row;
        // For the indicators with a single period the second slot has to stay 0.
        EXPECT_EQ(g.spec.days[1], c.d2) << c.row;
    }
}

// Changes the period behind the graph's back, first to one that cannot be computed and then to one
// that can. A failed recompute has to leave the pane showing its previous curve.
TEST(FamilyHandlers, FailedRecomputeKeepsValuesAndRange) {
    ChartFixture f = MixedChart(20);
    Graph g(RowPriceRoc, f.chart, 3);
    ASSERT_TRUE(g.Create());
    // A copy, not a reference: the comparisons after the recompute would otherwise set the array
    // against itself and pass whatever happened.
    const auto values = g.spec.values;
    const std::int32_t top = g.spec.naturalTop, bottom = g.spec.naturalBottom;
    MessageCapture messages;
    // 20 equals the record count, the same edge at which Create fails. Here the answer is 0 and
    // one message, with values and natural range as before.
    g.spec.days[0] = 20;
    EXPECT_EQ(g.Send(ReqRecompute), 0);
    EXPECT_EQ(g.spec.values, values);
    EXPECT_EQ(g.spec.naturalTop, top);
    EXPECT_EQ(g.spec.naturalBottom, bottom);
    EXPECT_EQ(messages.Texts().size(), 1u);
    // The graph is still usable after the failure: period 5 fits, the answer is 1 and the values
    // change.
    g.spec.days[0] = 5;
    EXPECT_EQ(g.Send(ReqRecompute), 1);
    EXPECT_NE(g.spec.values, values);
}

TEST(FamilyHandlers, MacdAndStochasticSetTheirOverlayOnlyOnAFreshGraph) {
    ChartFixture f = MixedChart(40);
    Graph macd(RowMacd, f.chart);
    ASSERT_TRUE(macd.Create());
    // An untouched graph gets a 9-unit exponential average as its overlay.
    EXPECT_EQ(macd.spec.averages[0].days, 9);
    EXPECT_EQ(macd.spec.averages[0].kind, AverageExponential);
    EXPECT_EQ(macd.spec.averages[0].color, 12);

    Graph stored(RowMacd, f.chart);
    // Filled in before Create, as settings read from a file would be. Days other than 0 mark the
    // slot as taken, and the handler must leave it alone.
    stored.spec.averages[0] = {5, AverageSimple, 3, 0, 0.0};
    ASSERT_TRUE(stored.Create());
    EXPECT_EQ(stored.spec.averages[0].days, 5);
    EXPECT_EQ(stored.spec.averages[0].kind, AverageSimple);

    // The second parameter of Stochastic becomes the length of its overlay, so 4 has to turn up in
    // averages[0].days, where MACD has its 9.
    Graph stoch(RowStochastic, f.chart, 5, 4);
    ASSERT_TRUE(stoch.Create());
    EXPECT_EQ(stoch.spec.averages[0].days, 4);
    EXPECT_EQ(stoch.spec.averages[0].color, 12);
    EXPECT_EQ(stoch.spec.scaleMode, ScaleStochastic);
}

// The periods differ from the defaults, and from each other where there are two. A title built
// from a default or with the two swapped therefore fails.
TEST(FamilyHandlers, BaseTitles) {
    struct Case {
        int row;
        std::int32_t d1, d2;
        const char* title;
    } cases[] = {
        {RowPriceRoc, 5, 0, "Price Rate of Change (5 Units)"},
        {RowVolumeRoc, 6, 0, "Volume Rate of Change (6 Units)"},
        {RowPriceMomentum, 7, 0, "Price Momentum (7 Units)"},
        {RowPriceOscillator, 4, 9, "Price Oscillator (4-9 ema)"},
        {RowVolumeOscillator, 4, 9, "Volume Oscillator (4-9 ema)"},
        {RowMacd, 4, 9, "MACD (4-9 ema)"},
        {RowRsi, 8, 0, "RSI (8 Units)"},
        {RowCci, 8, 0, "CCI (8 Units)"},
        {RowWilliamsR, 8, 0, "Williams %R (8 Units)"},
        {RowStochastic, 8, 2, "Stochastic (8,2 Units)"},
        {RowStdDev, 8, 0, "Standard Deviation (8 Units)"},
        {RowForceIndex, 8, 0, "Force Index (8 Unit Smooth)"},
        {RowVolume, 0, 0, "Volume"},
        {RowObv, 0, 0, "On-Balance Volume"},
        {RowNegativeVolumeTrend, 0, 0, "Negative Volume Trend"},
        {RowPositiveVolumeTrend, 0, 0, "Positive Volume Trend"},
        {RowWeightedClose, 0, 0, "Weighted Close"},
        {RowNegativeVolumeIndex, 0, 0, "Negative Volume Index"},
        {RowPositiveVolumeIndex, 0, 0, "Positive Volume Index"},
        {RowVolumeAccumulation, 0, 0, "Volume Accumulation"},
        {RowPerformance, 0, 0, "Price Performance"},
    };
    // 30 records exceed the longest period in the table, 9, so Create cannot stop at the data
    // check.
    for (const auto& c : cases) {
        ChartFixture f = MixedChart(30);
        Graph g(c.row, f.chart, c.d1, c.d2);
        ASSERT_TRUE(g.Create()) << c.title;
        EXPECT_EQ(g.Title(), c.title);
    }
    // Open interest needs a chart that carries that series, which MixedChart does not. High, low
    // and volume are left empty here.
    ChartFixture oi("DCI", Ramp(5, 1000, 10), {}, {}, {}, Ramp(5, 50, 1));
    Graph g(RowOpenInterest, oi.chart);
    ASSERT_TRUE(g.Create());
    EXPECT_EQ(g.Title(), "Open Interest");
}

// A bounded graph keeps its fixed band in view. The requested range is joined with that band: RSI
// asked for 60000 to 40000 shows 100000 to 0, while Williams %R asked for 150000 to 20000 keeps
// the wider top and has only its bottom moved to 0.
TEST(FamilyHandlers, BoundedOscillatorsWidenAZoomAndRefuseVerticalScrolling) {
    ChartFixture f = MixedChart(30);
    struct Case {
        int row;
        std::int32_t askTop, askBottom, top, bottom;
    } cases[] = {{RowRsi, 60000, 40000, 100000, 0},
                 {RowStochastic, 90000, 10000, 100000, 0},
                 {RowWilliamsR, 150000, 20000, 150000, 0},
                 {RowCci, 50000, -50000, 200000, -200000},
                 {RowCci, 300000, -100000, 300000, -200000}};
    for (const auto& c : cases) {
        Graph g(c.row, f.chart, 5);
        ASSERT_TRUE(g.Create());
        // The request reads the pair as top first, then bottom.
        std::int32_t pair[2] = {c.askTop, c.askBottom};
        g.Send(ReqSetRange, 0, pair);
        EXPECT_EQ(g.spec.valueTop, c.top) << c.row;
        EXPECT_EQ(g.spec.valueBottom, c.bottom) << c.row;
        // An answer of 0 means the graph refuses to scroll; the unbounded graph at the end of the
        // test answers 1.
        EXPECT_EQ(g.Send(ReqVerticalScroll), 0);
        // A null pair resets to the natural range.
        g.Send(ReqSetRange, 0, nullptr);
        EXPECT_EQ(g.spec.valueTop, g.spec.naturalTop);
    }
    // An unbounded graph scrolls.
    Graph roc(RowPriceRoc, f.chart, 5);
    ASSERT_TRUE(roc.Create());
    EXPECT_EQ(roc.Send(ReqVerticalScroll), 1);
}

// Checks three answers that have to agree for each graph: the first record with a bar, the level
// its bar stands on, and the first valid record handed to an overlay. CCI is the odd one, since
// period 4 gives its first value at record 6 and not at record 4.
TEST(FamilyHandlers, HistogramBasesAndFirstValidRecords) {
    ChartFixture f = MixedChart(30);
    struct Case {
        int row;
        std::int32_t d1;
        std::int32_t firstValid, base, fromScaleBottom;
    } cases[] = {
        {RowPriceMomentum, 4, 4, 100000, 0}, {RowPriceRoc, 4, 4, 0, 0},       {RowRsi, 4, 4, 50000, 0},
        {RowStochastic, 4, 4, 50000, 0},     {RowWilliamsR, 4, 4, 50000, 0},  {RowCci, 4, 6, 0, 0},
        {RowStdDev, 4, 4, 0, 0},             {RowNegativeVolumeIndex, 0, 0, 0, 1},
        {RowNegativeVolumeTrend, 0, 0, 0, 1}, {RowWeightedClose, 0, 0, 0, 1},
        // OBV declines: the default bar from 0.
        {RowObv, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Graph g(c.row, f.chart, c.d1);
        ASSERT_TRUE(g.Create()) << c.row;
        // Graphs that start at record 0 have no record before the first, so the look back is
        // skipped to keep the index from becoming -1.
        if (c.firstValid > 0) {
            EXPECT_FALSE(g.Bar(c.firstValid - 1).valid) << c.row;
        }
        PlotPoint p = g.Bar(c.firstValid);
        EXPECT_TRUE(p.valid) << c.row;
        // end1 is the foot of the bar and end2 its value. Momentum stands on 100000, its level for
        // an unchanged price, and RSI on 50000, the middle of its band.
        EXPECT_EQ(p.end1, c.base) << c.row;
        // When the flag is 1 the bar starts at the bottom of the visible scale, which is why those
        // rows list a base of 0.
        EXPECT_EQ(p.fromScaleBottom, c.fromScaleBottom) << c.row;
        EXPECT_EQ(p.end2, g.spec.values[c.firstValid]) << c.row;
        SeriesRef ref;
        g.Send(ReqOverlaySeries, 0, &ref);
        // An average laid over the graph starts from this index. If it were lower than the first
        // bar, the undefined leading entries would be averaged in.
        EXPECT_EQ(ref.firstValid, c.firstValid) << c.row;
    }
}

TEST(FamilyHandlers, IntegerAndScaledTexts) {
    ChartFixture f = MixedChart(30);
    Graph vosc(RowVolumeOscillator, f.chart, 3, 7);
    ASSERT_TRUE(vosc.Create());
    EXPECT_EQ(vosc.Readout(10), "VolOSC\t" + std::to_string(vosc.spec.values[10]));
    // The argument is a double and is rounded to the nearest integer, not cut: 1234.6 reads 1235.
    EXPECT_EQ(vosc.ValueString(1234.6), "1235");
    LabelLayout layout;
    vosc.Send(ReqLabelLayout, 0, &layout);
    EXPECT_EQ(layout.decimals, 0);
    // Volume values are plain counts, so the label scale takes valueTop undivided.
    EXPECT_DOUBLE_EQ(layout.top, vosc.spec.valueTop);

    Graph posc(RowPriceOscillator, f.chart, 3, 7);
    ASSERT_TRUE(posc.Create());
    char expected[64];
    // Price values are stored in thousandths, so the expected text divides by 1000 and shows three
    // decimals.
    std::snprintf(expected, sizeof expected, "OSC\t%1.3lf", posc.spec.values[10] / 1000.0);
    EXPECT_EQ(posc.Readout(10), expected);

    Graph force(RowForceIndex, f.chart, 3);
    ASSERT_TRUE(force.Create());
    EXPECT_EQ(force.Readout(5), "Force\t" + std::to_string(force.spec.values[5]));
    Graph wgt(RowWeightedClose, f.chart);
    ASSERT_TRUE(wgt.Create());
    std::snprintf(expected, sizeof expected, "WtClose\t%1.3lf", wgt.spec.values[5] / 1000.0);
    EXPECT_EQ(wgt.Readout(5), expected);
}

// A record the graph draws no point for reads as its label and a blank value, not as
// 0.000; from the first drawn record on the value is there.
TEST(FamilyHandlers, ReadoutsLeaveUndefinedValuesBlank) {
    ChartFixture f = MixedChart(30);
    const struct {
        int row;
        std::int32_t d1;
        int firstDrawn;
    } cases[] = {
        {RowPriceRoc, 12, 12}, {RowRsi, 14, 14}, {RowStdDev, 5, 5}, {RowVolumeRoc, 6, 6}, {RowPriceMomentum, 4, 4}, {RowVolume, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Graph g(c.row, f.chart, c.d1);
        ASSERT_TRUE(g.Create());
        // Guards the table itself: if firstDrawn were wrong, the comparisons below would test the
        // wrong records.
        ASSERT_EQ(g.Line(c.firstDrawn).valid, 1);
        const std::string drawn = g.Readout(c.firstDrawn);
        // The tab separates label and value. The label is taken from the drawn readout, so the
        // test need not spell out each one.
        const std::size_t tab = drawn.find('\t');
        ASSERT_NE(tab, std::string::npos) << drawn;
        EXPECT_GT(drawn.size(), tab + 1) << drawn;
        // Volume draws from record 0 and has no blank record to look at.
        if (c.firstDrawn > 0) {
            ASSERT_EQ(g.Line(c.firstDrawn - 1).valid, 0);
            // Both ends of the undrawn stretch are checked. The tab has to stay, so that code
            // looking for a value after it finds an empty one.
            EXPECT_EQ(g.Readout(0), drawn.substr(0, tab + 1));
            EXPECT_EQ(g.Readout(c.firstDrawn - 1), drawn.substr(0, tab + 1));
        }
    }
    // A graph of several lines: every line without a value yet reads blank.
    Graph adx(RowDirectionalIndex, f.chart);
    ASSERT_TRUE(adx.Create());
    const std::string first = adx.Readout(0);
    // The labels contain no digits, so a single digit in the text would mean that some line
    // printed a value.
    EXPECT_EQ(first.find_first_of("0123456789"), std::string::npos) << first;
    EXPECT_NE(adx.Readout(29).find_first_of("0123456789"), std::string::npos);
}

TEST(FamilyHandlers, VolumeAndOpenInterestDrawTheChartSeries) {
    // The zero volume at record 1 and the zero open interest at record 0 are there to show that
    // the two graphs treat zero differently.
    ChartFixture f("DCVI", Ramp(4, 1000, 10), {}, {}, {300, 0, 500, 300}, {0, 20, 30, 40});
    Graph vol(RowVolume, f.chart);
    ASSERT_TRUE(vol.Create());
    EXPECT_EQ(vol.spec.naturalTop, 500);
    // The bottom is 300 although the series holds a 0: records that are not drawn do not count in
    // the range.
    EXPECT_EQ(vol.spec.naturalBottom, 300);
    EXPECT_FALSE(vol.Line(1).valid);  // zero volume is not drawn
    EXPECT_TRUE(vol.Line(2).valid);
    EXPECT_EQ(vol.Line(2).end1, 500);
    PlotPoint bar = vol.Bar(0);
    EXPECT_EQ(bar.fromScaleBottom, 1);
    EXPECT_EQ(bar.end2, 300);
    EXPECT_EQ(vol.Readout(2), "Volume\t500");
    SeriesRef ref;
    vol.Send(ReqOverlaySeries, 0, &ref);
    // Equal pointers show that the overlay gets the chart's own buffer and no copy. Such a
    // reference is good only as long as that vector keeps its storage.
    EXPECT_EQ(ref.values, f.chart.series[SerVolume].data());

    Graph oi(RowOpenInterest, f.chart);
    ASSERT_TRUE(oi.Create());
    EXPECT_TRUE(oi.Line(0).valid);  // open interest draws zero records
    EXPECT_EQ(oi.Readout(3), "OpenInt\t40");

    // Appended records: the shown range becomes the stored extremes, without widening.
    f.chart.ranges[RngVolume] = {900, 300};
    // Answers 1 because the range changed from 500 to 900. The repeat below finds the same
    // extremes and answers 0.
    EXPECT_EQ(vol.Send(ReqDataAppended), 1);
    EXPECT_EQ(vol.spec.valueTop, 900);
    EXPECT_EQ(vol.Send(ReqDataAppended), 0);

    ChartFixture flat("DCV", Ramp(3, 1000, 10), {}, {}, {700, 700, 700});
    Graph fv(RowVolume, flat.chart);
    ASSERT_TRUE(fv.Create());
    // With equal volumes top and bottom would coincide and the scale would have no height, so each
    // is moved out by 1.
    EXPECT_EQ(fv.spec.naturalTop, 701);
    EXPECT_EQ(fv.spec.naturalBottom, 699);
}

TEST(FamilyHandlers, RsiRunningSumsOnlyWithTheActivationValue) {
    // The changes are +1000, -1000, +2000, -1000. At record 3 with period 2, sums over the last
    // two changes give 2000 / 3000, cut to 66666. Wilder's smoothing starts from averages of 500
    // and 500, moves to 1250 and 250, and gives 1250 / 1500, or 83333.
    ChartFixture f("DC", {10000, 11000, 10000, 12000, 11000});
    for (int setting : {0, 1, RsiTarvishActivation}) {
        SetRsiTarvishSetting(setting);
        Graph g(RowRsi, f.chart, 2);
        ASSERT_TRUE(g.Create());
        EXPECT_EQ(g.spec.values[3], setting == RsiTarvishActivation ? 66666 : 83333) << setting;
        EXPECT_EQ(g.spec.scaleMode, ScaleRsi);
        // The natural range is the full band of the oscillator, not the extremes of these five
        // records.
        EXPECT_EQ(g.spec.naturalTop, 100000);
        EXPECT_EQ(g.spec.naturalBottom, 0);
    }
    // The setting is shared by the whole process, so it is put back for the tests that follow.
    SetRsiTarvishSetting(0);
}

// ---- Relative Strength ----

std::vector<OpenChart>& FakeCharts() {
    // Shared with ListFake, which is a plain function and cannot reach a test's locals. The
    // entries point at charts owned by a test's fixtures, so each test that installs ListFake
    // fills the list anew.
    static std::vector<OpenChart> charts;
    return charts;
}
std::vector<OpenChart> ListFake(WindowHandle) { return FakeCharts(); }
// The suffix makes the title differ from the bare symbol, so a test can tell that it came through
// the reader.
std::string OwnTitle(const ChartData& chart) { return std::string(chart.symbol) + " own"; }

TEST(RelativeStrengthHandler, FallsBackToItselfAndMatchesTitlesWithoutCase) {
    SetOpenChartLister(ListFake);
    SetChartTitleReader(OwnTitle);
    ChartFixture main("DC", {10000, 20000, 30000});
    ChartFixture other("DC", {5000, 0, 60000});
    FakeCharts() = {{"IBM DAILY", &other.chart}};

    Graph self(RowRelativeStrength, main.chart);
    ASSERT_TRUE(self.Create());
    // Without a reference the chart is divided by itself. Ratios are stored times 10000, so 1 is
    // 10000.
    EXPECT_EQ(self.spec.values, (std::vector<std::int32_t>{10000, 10000, 10000}));
    EXPECT_EQ(self.Title(), "Relative Strength [TEST.CSV own]");

    Graph rs(RowRelativeStrength, main.chart);
    ASSERT_TRUE(rs.Create());
    // Set after Create, as a change of reference on a living pane would be; the recompute then has
    // to look the title up.
    std::strcpy(rs.spec.text, "ibm daily");
    EXPECT_EQ(rs.Send(ReqRecompute), 1);
    // 10000 / 5000 is 2 and 30000 / 60000 is 0.5, stored as 20000 and 5000. The zero close in the
    // middle cannot be divided by and yields 0.
    EXPECT_EQ(rs.spec.values, (std::vector<std::int32_t>{20000, 0, 5000}));
    // The lookup ignores case but does not rewrite the stored text to the spelling of the chart it
    // found.
    EXPECT_STREQ(rs.spec.text, "ibm daily");
    EXPECT_FALSE(rs.Line(1).valid);  // a zero ratio is not drawn
    EXPECT_TRUE(rs.Bar(2).valid);
    EXPECT_EQ(rs.Bar(2).fromScaleBottom, 1);
    EXPECT_EQ(rs.Readout(0), "RelStr\t2.000     ");
    EXPECT_EQ(rs.ValueString(12345.0), "1.2345");
    LabelLayout layout;
    rs.Send(ReqLabelLayout, 0, &layout);
    EXPECT_EQ(layout.decimals, 4);
    // The label scale uses the same factor of 10000 as the values and not the 1000 of the price
    // graphs.
    EXPECT_DOUBLE_EQ(layout.top, rs.spec.valueTop / 10000.0);

    // The reference closes and records arrive: the pane keeps its reference, so a save
    // or the reference's return finds it, and draws nothing instead of a ratio of 1.
    FakeCharts().clear();
    EXPECT_EQ(rs.Send(ReqRecompute), 1);
    EXPECT_STREQ(rs.spec.text, "ibm daily");
    EXPECT_EQ(rs.Title(), "Relative Strength [ibm daily]");
    EXPECT_EQ(rs.spec.values, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_FALSE(rs.Line(2).valid);
    FakeCharts() = {{"IBM DAILY", &other.chart}};
    EXPECT_EQ(rs.Send(ReqRecompute), 1);
    EXPECT_EQ(rs.spec.values, (std::vector<std::int32_t>{20000, 0, 5000}));

    // Both hooks are process-wide, so they are taken out before other tests create graphs.
    SetOpenChartLister(nullptr);
    SetChartTitleReader(nullptr);
}

// ---- Point & Figure ----

// A fresh, empty program directory for the settings files, one per test so that
// tests running side by side do not share it.
class CleanHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HomeSet);
        // The folder carries the test's name without its suite. Tests in different suites built on
        // CleanHome therefore need different names to keep their settings apart.
        home = TestHome + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Removes what an earlier run left behind; a stale settings file would be read as stored
        // defaults.
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        setenv("VEXLAR_HOME", home.c_str(), 1);
    }
    // Points back to the common folder but leaves the test's own one on disk.
    void TearDown() override { setenv("VEXLAR_HOME", TestHome.c_str(), 1); }
    std::string home;
};
using PointFigureHandlerTest = CleanHome;
using RelativeStrengthSettings = CleanHome;

using TarvishKey = CleanHome;

TEST_F(TarvishKey, IsReadFromSectionMainOfTheSettingsFile) {
    ChartFixture f("DC", {10000, 11000, 10000, 12000, 11000});
    ASSERT_TRUE(ProfileWriteText("Main", "Tarvish", std::to_string(RsiTarvishActivation).c_str(),
                                 home + "/VEXLAR.INI"));
    // -1 stands for a setting not read yet, so the next Create takes it from the file instead of a
    // value set earlier.
    SetRsiTarvishSetting(-1);
    Graph g(RowRsi, f.chart, 2);
    ASSERT_TRUE(g.Create());
    EXPECT_EQ(g.spec.values[3], 66666);  // running sums
    ASSERT_TRUE(ProfileWriteText("Main", "Tarvish", "3", home + "/VEXLAR.INI"));
    // Needed again after the file changed, because the first Create has already taken in the old
    // value.
    SetRsiTarvishSetting(-1);
    ASSERT_TRUE(g.Create());
    EXPECT_EQ(g.spec.values[3], 83333);  // any other value: Wilder
    SetRsiTarvishSetting(0);
}

TEST_F(RelativeStrengthSettings, ReferenceIsSavedWithItsMarkerAndReadBack) {
    SetOpenChartLister(ListFake);
    ChartFixture main("DC", {10000, 20000, 30000});
    ChartFixture other("DC", {5000, 10000, 10000});
    FakeCharts() = {{"OTHER", &other.chart}};
    Graph rs(RowRelativeStrength, main.chart);
    ASSERT_TRUE(rs.Create());
    std::strcpy(rs.spec.text, "OTHER");
    // Declined after writing, so that the plot window writes the common keys.
    rs.Send(ReqSaveSettings, 0, const_cast<char*>("STDDFLT"));
    // Settings saved under STDDFLT are looked for in the section DefaultChart.
    const std::string ini = home + "/VEXLAR.INI";
    EXPECT_EQ(ProfileReadText("DefaultChart", "1_RSSymbol", "", ini), "OTHER");
    EXPECT_EQ(ProfileReadText("DefaultChart", "HasReferenceRS", "", ini), "1");
    // A new graph of a chart without its own key takes the default chart's reference.
    Graph again(RowRelativeStrength, main.chart);
    // Nothing is put into spec.text beforehand, so the reference can only come from the saved key.
    ASSERT_TRUE(again.Create());
    EXPECT_STREQ(again.spec.text, "OTHER");
    // The values show that the name was also resolved to the chart: 10/5, 20/10 and 30/10.
    EXPECT_EQ(again.spec.values, (std::vector<std::int32_t>{20000, 20000, 30000}));
    SetOpenChartLister(nullptr);
}

// A pane added in the Indicators dialog without a reference asks for one at once;
// Cancel leaves the pane out. A stored reference, or a pane made on any other path,
// does not ask.
TEST_F(RelativeStrengthSettings, ANewPaneFromTheIndicatorsDialogAsksForItsReference) {
    SetOpenChartLister(ListFake);
    SetChartTitleReader(OwnTitle);
    ChartFixture main("DC", {10000, 20000, 30000});
    ChartFixture other("DC", {5000, 10000, 10000});
    FakeCharts() = {{"OTHER.CSV", &other.chart}};
    // Static, because the chooser below is a lambda without captures, and such a lambda can still
    // use locals of static duration.
    static std::vector<std::string> asked;
    static bool answer;
    // Statics survive the end of the test, so a repeat in the same process would otherwise start
    // with the old captions.
    asked.clear();
    SetReferenceChooser([](WindowHandle, WindowHandle, const char* caption, std::string* title) {
        asked.push_back(caption);
        *title = "OTHER.CSV";
        // The title is filled in on Cancel as well. The cancelled case thus shows that the handler
        // goes by the returned flag and not by whether a title came back.
        return answer;
    });

    SetStoredSecurityIgnored(true);  // as the chart window sets it after the Indicators dialog
    answer = true;
    Graph chosen(RowRelativeStrength, main.chart);
    // The number is only there to be found again in the caption of the question.
    chosen.spec.graphNumber = 3;
    ASSERT_TRUE(chosen.Create());
    EXPECT_EQ(asked, std::vector<std::string>{"Relative Strength [Graph #3]"});
    EXPECT_STREQ(chosen.spec.text, "OTHER.CSV");
    EXPECT_EQ(chosen.spec.values, (std::vector<std::int32_t>{20000, 20000, 30000}));

    answer = false;
    Graph cancelled(RowRelativeStrength, main.chart);
    EXPECT_FALSE(cancelled.Create());
    EXPECT_EQ(asked.size(), 2u);

    // A stored reference is taken without asking.
    ASSERT_TRUE(ProfileWriteText("DefaultChart", "1_RSSymbol", "OTHER.CSV", home + "/VEXLAR.INI"));
    // The chooser still answers Cancel at this point, so a question asked here would not merely be
    // counted but would make Create fail.
    Graph stored(RowRelativeStrength, main.chart);
    ASSERT_TRUE(stored.Create());
    EXPECT_STREQ(stored.spec.text, "OTHER.CSV");
    EXPECT_EQ(asked.size(), 2u);
    SetStoredSecurityIgnored(false);

    // Reopened or switched: no question, the chart compares with itself.
    ASSERT_TRUE(ProfileWriteText("DefaultChart", "1_RSSymbol", "", home + "/VEXLAR.INI"));
    Graph reopened(RowRelativeStrength, main.chart);
    ASSERT_TRUE(reopened.Create());
    EXPECT_EQ(asked.size(), 2u);
    // The own title is written into spec.text, so the fallback can be read there and not only from
    // the values.
    EXPECT_STREQ(reopened.spec.text, "TEST.CSV own");

    SetReferenceChooser(nullptr);
    SetOpenChartLister(nullptr);
    SetChartTitleReader(nullptr);
}

TEST_F(PointFigureHandlerTest, BuildsBoxesAndAnswersTheBoxRequests) {
    // Closes 10 .. 20: default box 0.100 (a hundredth of the range keeps the one
    // column readable), reversal 3.
    ChartFixture f("DC", Ramp(11, 10000, 1000));
    Graph g(RowPointFigure, f.chart);
    ASSERT_TRUE(g.Create());
    EXPECT_EQ(g.Title(), "Point & Figure (0.100 x 3)");
    EXPECT_EQ(g.spec.style, StylePointFigure);
    // No other style may be chosen for this graph, since the mask equals the one style.
    EXPECT_EQ(g.spec.allowedStyles, StylePointFigure);
    const PfState* state = PointFigureState(g.spec);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->boxCount, 101);  // boxes 10.000 .. 20.000 in one X column
    // The answer packs two counts: boxes in the upper 16 bits, columns in the lower 16.
    const MsgResult layout = g.Send(ReqPfLayout);
    EXPECT_EQ(layout >> 16, 101);
    EXPECT_EQ(layout & 0xFFFF, 1);
    PlotPoint p;
    // The second argument is the index of a box, not of a chart record. Box 30 starts at 10000 +
    // 30 x 100 = 13000, and openTick carries the box size of 100.
    g.Send(ReqPfColumn, 30, &p);
    EXPECT_TRUE(p.valid);
    EXPECT_EQ(p.end1, 13000);
    EXPECT_EQ(p.end2, 1);
    EXPECT_EQ(p.closeTick, 1);
    EXPECT_EQ(p.openTick, 100);
    PlotPoint past;
    // The boxes are numbered 0 to 100, so 101 is the first index past the end.
    g.Send(ReqPfColumn, 101, &past);
    EXPECT_FALSE(past.valid);
    SeriesRef ref;
    // Starts as a pointer that is not null, so the null found afterwards shows that the handler
    // cleared it.
    ref.values = reinterpret_cast<const std::int32_t*>(&ref);
    bool handled = false;
    EXPECT_EQ(g.Send(ReqOverlaySeries, 0, &ref, &handled), 0);
    // The request counts as handled although the answer is 0: the graph says itself that it has no
    // series to average, and no default reply takes over.
    EXPECT_TRUE(handled);
    EXPECT_EQ(ref.values, nullptr);
    EXPECT_EQ(g.Readout(3), "");
    EXPECT_EQ(g.ValueString(12345.0), " 12.30") << "the bottom of the box 12.300 to 12.400";
    EXPECT_EQ(g.Send(ReqVerticalScroll), 0);
    // Natural range: close extremes 20 .. 10 rounded outward (span 10.000: step 2.000).
    EXPECT_EQ(g.spec.naturalTop, 22000);
    EXPECT_EQ(g.spec.naturalBottom, 10000);
}

TEST_F(PointFigureHandlerTest, KeysRoundTripThroughTheStandardDefaults) {
    ChartFixture f("DC", Ramp(11, 10000, 1000));
    Graph g(RowPointFigure, f.chart);
    ASSERT_TRUE(g.Create());
    // The accessor returns a const pointer into the graph's live state. The test writes through it
    // to stand in for a settings dialog.
    auto* state = const_cast<PfState*>(PointFigureState(g.spec));
    state->boxSize = 2500;
    state->reversal = 2;
    state->type = 7;
    // The state is saved without a recompute, so what is written are the fields as just set. The
    // new graph then has to read them in its Create.
    g.Send(ReqSaveSettings, 0, const_cast<char*>("STDDFLT"));
    Graph again(RowPointFigure, f.chart);
    ASSERT_TRUE(again.Create());
    EXPECT_EQ(again.Title(), "Point & Figure (2.500 x 2)");
    // The type does not show in the title, so it is checked on its own.
    EXPECT_EQ(PointFigureState(again.spec)->type, 7);
}

TEST_F(PointFigureHandlerTest, IntradayMarksTheLastBoxOfEachDay) {
    ChartFixture f("DC", {10000, 11000, 12000, 13000, 14000});
    // Days are marked on a chart with intraday records; the dates below put three records on the
    // 5th and two on the 6th.
    f.chart.sourcePeriod = PeriodIntraday;
    f.chart.series[SerDate] = {int(PackDate(1998, 1, 5)), int(PackDate(1998, 1, 5)), int(PackDate(1998, 1, 5)),
                               int(PackDate(1998, 1, 6)), int(PackDate(1998, 1, 6))};
    Graph g(RowPointFigure, f.chart);
    ASSERT_TRUE(g.Create());
    // Default box 0.400: boxes 10.0 .. 14.0 step 0.4; the 5th day's boxes come from records 1 and 2.
    std::vector<int> markers;
    const int count = PointFigureState(g.spec)->boxCount;
    for (int j = 0; j < count; ++j) {
        PlotPoint p;
        g.Send(ReqPfColumn, j, &p);
        markers.push_back(p.marker);
    }
    int lastOfFifth = -1;
    for (int j = 0; j < count; ++j)
        if (DateDay(PointFigureBox(g.spec, j)->date) == 5) lastOfFifth = j;
    // Without this check a search that found no box of the 5th would leave -1, and the loop below
    // would then accept a graph with no markers.
    ASSERT_GT(lastOfFifth, 0);
    // Exactly one box is marked. The last box of the 6th is not, as no later day follows it.
    for (int j = 0; j < count; ++j) EXPECT_EQ(markers[j], j == lastOfFifth ? 1 : 0) << j;
}

}  // namespace

namespace {

// Graphs of more than one line read every line out, their own value last (the title
// and the status bar show the text after the last tab); the SAR pane reads the
// prices out with its stop, and draws only price bars with the dots over them.
TEST(FamilyHandlers, ReadoutsOfEveryLineOwnValueLast) {
    ChartFixture f = MixedChart(60);
    Graph adx(RowDirectionalIndex, f.chart, 5);
    ASSERT_TRUE(adx.Create());
    char expected[ReadoutSize];
    // series2 and series3 come first and spec.values last, because the title and status bar take
    // the text after the last tab.
    std::snprintf(expected, sizeof expected, "+DI\t%1.3lf\n-DI\t%1.3lf\nADX\t%1.3lf", adx.spec.series2[30] / 1000.0,
                  adx.spec.series3[30] / 1000.0, adx.spec.values[30] / 1000.0);
    EXPECT_EQ(adx.Readout(30), expected);
    char last[ValueTextSize];
    // The request is filled in by hand, as LastValueText is called directly here and not through
    // Graph::Send.
    GraphRequest r;
    r.spec = &adx.spec;
    r.data = &f.chart;
    LastValueText(r, 30, last, sizeof last);
    std::snprintf(expected, sizeof expected, "%1.3lf", adx.spec.values[30] / 1000.0);
    EXPECT_STREQ(last, expected);

    Graph aroon(RowAroon, f.chart, 5);
    ASSERT_TRUE(aroon.Create());
    // Both lines keep their label and tab with nothing after it, the same form as a blank readout
    // of one line.
    EXPECT_EQ(aroon.Readout(3), "AroonDn\t\nAroonUp\t");  // not defined before record 5

    // The A/D line is in shares.
    Graph ad(RowAccumulationDistribution, f.chart);
    ASSERT_TRUE(ad.Create());
    EXPECT_EQ(ad.Readout(10), "A/D\t" + std::to_string(ad.spec.values[10]));
    EXPECT_EQ(ad.ValueString(1234.0), "1234");

    Graph sar(RowParabolicSar, f.chart);
    ASSERT_TRUE(sar.Create());
    EXPECT_EQ(sar.spec.days[0], 20);
    EXPECT_EQ(sar.spec.days[1], 200);
    EXPECT_EQ(sar.spec.style, StyleBar);
    // Neither a line nor a histogram may be chosen, so the prices stay visible as bars under the
    // dots.
    EXPECT_EQ(sar.spec.allowedStyles & (StyleLine | StyleHistogram), 0);
    const std::string readout = sar.Readout(10);
    // Searched for and not compared whole, since other prices precede it and the text after the
    // opening bracket is not under test.
    std::snprintf(expected, sizeof expected, "\nClose\t%1.2lf (", f.chart.series[SerClose][10] / 1000.0);
    EXPECT_NE(readout.find(expected), std::string::npos) << readout;
    std::snprintf(expected, sizeof expected, "\nSAR\t%1.2lf", sar.spec.values[10] / 1000.0);
    EXPECT_EQ(readout.substr(readout.rfind('\n')), expected);
    const std::string first = sar.Readout(0);  // no stop on the first record: blank, not 0.00
    EXPECT_EQ(first.substr(first.rfind('\n')), "\nSAR\t");
    EXPECT_FALSE(sar.Line(0).valid);
    EXPECT_TRUE(sar.Line(1).valid);
    FurtherLines dots;
    sar.Send(ReqFurtherLines, 0, &dots);
    ASSERT_EQ(dots.lineCount, 1);
    EXPECT_NE(dots.lines[0].dots, 0);
    // The dots are drawn straight from the graph's own values. The pointer is good only while
    // spec.values keeps its storage.
    EXPECT_EQ(dots.lines[0].values, sar.spec.values.data());
}

// The guides each graph asks for, the further lines' first records, the scale and
// the level histogram bars stand on (the middle of the bounded 0-100 oscillators).
TEST(FamilyHandlers, GuidesAndFirstRecordsOfTheFurtherLines) {
    ChartFixture f = MixedChart(60);
    struct Case {
        int row;
        std::int32_t d1;
        std::vector<std::int32_t> guides;
        std::vector<std::int32_t> lineStarts;
        std::int32_t scaleMode;
        std::int32_t barBase;
    };
    const Case cases[] = {
        {RowDirectionalIndex, 5, {}, {4, 4}, ScaleDivisions, 0},
        {RowAroon, 5, {}, {5}, ScaleDivisions, 0},
        {RowMoneyFlowIndex, 5, {}, {}, ScaleStochastic, 50000},
        {RowChaikinOscillator, 0, {0}, {}, ScaleDivisions, 0},
        {RowUltimateOscillator, 0, {}, {}, ScaleRsi, 50000},
        {RowTrix, 4, {0}, {}, ScaleDivisions, 0},
        {RowChandeMomentum, 5, {50000, -50000}, {}, ScaleDivisions, 0},
        {RowAverageTrueRange, 5, {}, {}, ScaleDivisions, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Graph g(c.row, f.chart, c.d1);
        ASSERT_TRUE(g.Create());
        EXPECT_EQ(g.spec.scaleMode, c.scaleMode);
        // Record 59 lies past the start of each graph in the table, so its bar is valid whatever
        // the period.
        const PlotPoint bar = g.Bar(f.chart.count - 1);
        EXPECT_TRUE(bar.valid);
        EXPECT_EQ(bar.end1, c.barBase);
        EXPECT_EQ(bar.end2, g.spec.values[f.chart.count - 1]);
        FurtherLines further;
        g.Send(ReqFurtherLines, 0, &further);
        // Only the first guideCount entries carry meaning, so the vector is built from that part
        // of the array.
        EXPECT_EQ(std::vector<std::int32_t>(further.guides, further.guides + further.guideCount), c.guides);
        std::vector<std::int32_t> starts;
        for (int n = 0; n < further.lineCount; ++n) {
            // With period 5 the two directional lines start at record 4, but the further Aroon
            // line starts at record 5.
            starts.push_back(further.lines[n].firstValid);
            EXPECT_EQ(further.lines[n].count, f.chart.count);
            // Nothing before the first record, a value from it on.
            for (int i = 0; i < further.lines[n].firstValid; ++i) EXPECT_EQ(further.lines[n].values[i], 0);
        }
        EXPECT_EQ(starts, c.lineStarts);
    }
    // Without the request the painter draws nothing further.
    Graph rsi(RowRsi, f.chart);
    ASSERT_TRUE(rsi.Create());
    FurtherLines none;
    rsi.Send(ReqFurtherLines, 0, &none);
    // RSI leaves the request unanswered, so the counts keep the zeros they were built with.
    EXPECT_EQ(none.lineCount + none.guideCount, 0);
}

}  // namespace
