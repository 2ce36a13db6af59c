// The price graph (row 17) answering the request protocol over an in-memory chart.
#include <gtest/gtest.h>

#include <string>

#include "chart/dates.h"
#include "chart_fixture.h"
#include "graph/graph_request.h"
#include "graph/graph_settings.h"
#include "graph/graph_spec.h"
#include "indicators/catalog.h"
#include "support/temp_dir.h"

namespace {

// Reads the price graph's settings from a settings file that holds the given style
// key (or none), as the plot window does before creation.
GraphSpec PriceSpecWithStoredStyle(int storedStyle) {
    TempDir dir;
    std::string ini = "[DefaultChart]\nGrfCount=0\n";
    if (storedStyle) ini += "0_PriceStyle=" + std::to_string(storedStyle) + "\n";
    dir.Write("VEXLAR.INI", ini);
    SettingsFiles files{dir.File("VEXLAR.INI"), ""};
    GraphSpec spec;
    spec.indicator = GraphKindOf(IndicatorCatalog[RowPrice]);
    ReadGraphSettings(spec, "TEST.CSV", "Price", AverageSlots, true, files);
    return spec;
}

MsgResult Send(GraphSpec& spec, ChartData& chart, std::uint32_t code, std::int32_t index = 0, void* result = nullptr) {
    GraphRequest r = MakeRequest(spec, chart, code, index, result);
    return DispatchGraphRequest(r);
}

std::vector<Bar> Closes(std::initializer_list<double> closes) { return BarsFromCloses(closes); }

class PriceGraph : public ::testing::Test {
protected:
    void SetUp() override { SetDisplayDateForm('0'); }
};

}  // namespace

TEST_F(PriceGraph, CreationChoosesRangeAndStyleFromTheFormat) {
    struct Case {
        const char* name;
        const char* format;
        std::vector<Bar> bars;
        int storedStyle;  // 0: no style key
        int style, allowed, top, bottom;
    };
    const Case cases[] = {
        // high max 14000, low min 9000: span 5000, step 1000
        {"ohlc new", "DOHLC", Closes({10, 11, 12, 13}), 0, StyleBar, 23, 15000, 9000},
        {"ohlc candles kept", "DOHLC", Closes({10, 11, 12, 13}), StyleCandlestick, StyleCandlestick, 23, 15000, 9000},
        {"ohlc line kept", "DOHLC", Closes({10, 11, 12, 13}), StyleLine, StyleLine, 23, 15000, 9000},
        {"hlc candles", "DHLC", Closes({10, 11, 12, 13}), StyleCandlestick, StyleBar, 7, 15000, 9000},
        {"hlc new", "DHLC", Closes({10, 11, 12, 13}), 0, StyleBar, 7, 15000, 9000},
        {"hlc histogram kept", "DHLC", Closes({10, 11, 12, 13}), StyleHistogram, StyleHistogram, 7, 15000, 9000},
        // close max 13000, min 10000: span 3000, step 500
        {"close bar", "DC", Closes({10, 11, 12, 13}), StyleBar, StyleLine, 5, 13500, 10000},
        {"close candles", "DC", Closes({10, 11, 12, 13}), StyleCandlestick, StyleLine, 5, 13500, 10000},
        {"close histogram kept", "DC", Closes({10, 11, 12, 13}), StyleHistogram, StyleHistogram, 5, 13500, 10000},
        {"close new", "DC", Closes({10, 11, 12, 13}), 0, StyleLine, 5, 13500, 10000},
        // constant close 10000: widened to 10100 .. 9900, span 200, step 50
        {"constant", "DC", Closes({10, 10, 10}), 0, StyleLine, 5, 10150, 9900},
        // 12340 .. 11010: span 1330, step 500
        {"rounding",
         "DOHLC",
         {{PackDate(1998, 1, 2), 12, 12.34, 11.5, 12}, {PackDate(1998, 1, 5), 11.5, 12, 11.01, 11.2}},
         0,
         StyleBar,
         23,
         12500,
         11000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartData chart = MakeChart(c.bars, c.format);
        GraphSpec spec = PriceSpecWithStoredStyle(c.storedStyle);
        EXPECT_EQ(Send(spec, chart, ReqCreate), 0);
        EXPECT_EQ(spec.style, c.style);
        EXPECT_EQ(spec.allowedStyles, c.allowed);
        EXPECT_EQ(spec.scaleMode, 0);
        EXPECT_EQ(spec.naturalTop, c.top);
        EXPECT_EQ(spec.naturalBottom, c.bottom);
        // Declined, so the plot window's default copied the natural range.
        EXPECT_EQ(spec.valueTop, c.top);
        EXPECT_EQ(spec.valueBottom, c.bottom);
    }
}

TEST_F(PriceGraph, PlotPoints) {
    std::vector<Bar> bars = Closes({10, 0, 12});
    bars[0] = {PackDate(1998, 1, 2), 9.75, 11, 9, 10.5};
    ChartData chart = MakeChart(bars, "DOHLC");
    GraphSpec spec = PriceSpecWithStoredStyle(0);
    Send(spec, chart, ReqCreate);

    PlotPoint line;
    Send(spec, chart, ReqLinePoint, 0, &line);
    EXPECT_EQ(line.valid, 1);
    EXPECT_EQ(line.end1, 10500);
    PlotPoint zero;
    Send(spec, chart, ReqLinePoint, 1, &zero);
    EXPECT_EQ(zero.valid, 0);  // a zero close is skipped by the line

    PlotPoint hist;
    Send(spec, chart, ReqHistogramPoint, 1, &hist);
    EXPECT_EQ(hist.valid, 1);  // histogram replies are always valid
    EXPECT_EQ(hist.fromScaleBottom, 1);
    EXPECT_EQ(hist.end1, 0);
    EXPECT_EQ(hist.end2, 0);
    Send(spec, chart, ReqHistogramPoint, 0, &hist);
    EXPECT_EQ(hist.end2, 10500);

    PlotPoint bar;
    Send(spec, chart, ReqBarPoint, 0, &bar);
    EXPECT_EQ(bar.valid, 1);
    EXPECT_EQ(bar.end1, 11000);
    EXPECT_EQ(bar.end2, 9000);
    EXPECT_EQ(bar.closeTick, 10500);
    EXPECT_EQ(bar.openTick, 9750);

    // Without an open the bar has no open tick.
    ChartData noOpen = MakeChart(bars, "DHLC");
    PlotPoint hlc;
    Send(spec, noOpen, ReqBarPoint, 0, &hlc);
    EXPECT_EQ(hlc.valid, 1);
    EXPECT_EQ(hlc.openTick, 0);
    EXPECT_EQ(hlc.closeTick, 10500);

    // Records outside the chart are not drawn.
    PlotPoint outside;
    Send(spec, chart, ReqBarPoint, 3, &outside);
    EXPECT_EQ(outside.valid, 0);

    SeriesRef ref;
    Send(spec, chart, ReqOverlaySeries, 0, &ref);
    EXPECT_EQ(ref.firstValid, 0);
    EXPECT_EQ(ref.shift, 0);
    EXPECT_EQ(ref.values, chart.series[SerClose].data());
    EXPECT_EQ(ref.count, 3);
}

TEST_F(PriceGraph, TitleHasThePeriodWordAndTheVisibleDates) {
    ChartData chart = MakeChart(Closes({10, 11, 12, 13}), "DOHLC", "ACME Corp");
    GraphSpec spec = PriceSpecWithStoredStyle(0);
    Send(spec, chart, ReqCreate);
    chart.firstVisible = 1;
    chart.lastVisible = 2;
    struct Case {
        int period;
        const char* title;
    };
    const Case cases[] = {
        // Daily: an empty period word leaves two blanks after the dash. The plot
        // window then appends the last visible record's value.
        {PeriodDaily, "ACME Corp -  01/03/1998 to 01/04/1998 [12.00 (1.000)]"},
        {PeriodWeekly, "ACME Corp - Weekly 01/03/1998 to 01/04/1998 [12.00 (1.000)]"},
        {PeriodMonthly, "ACME Corp - Monthly 01/03/1998 to 01/04/1998 [12.00 (1.000)]"},
    };
    for (const Case& c : cases) {
        chart.period = c.period;
        char title[TitleSize];
        Send(spec, chart, ReqTitle, 0, title);
        EXPECT_STREQ(title, c.title);
    }
    // Day-first display form.
    SetDisplayDateForm('4');
    chart.period = PeriodDaily;
    spec.averages[0] = {10, AverageSimple, 12, 0, 0.0};
    char title[TitleSize];
    Send(spec, chart, ReqTitle, 0, title);
    EXPECT_STREQ(title, "ACME Corp -  03/01/1998 to 04/01/1998: 10 sma   [12.00 (1.000)]");
}

// Records with times of day: the title gives the time after each date, with seconds
// only where they are not 0.
TEST_F(PriceGraph, AnIntradayTitleShowsTheTimesOfTheVisibleRecords) {
    std::vector<Bar> bars = Closes({10, 11, 12});
    bars[0].time = 93000;
    bars[1].time = 93000;
    bars[2].time = 160005;
    ChartData chart = MakeChart(bars, "DTC", "TICKS");
    GraphSpec spec = PriceSpecWithStoredStyle(0);
    Send(spec, chart, ReqCreate);
    chart.firstVisible = 1;
    chart.lastVisible = 2;
    chart.period = PeriodIntraday;
    char title[TitleSize];
    Send(spec, chart, ReqTitle, 0, title);
    EXPECT_STREQ(title, "TICKS -  01/03/1998 09:30 to 01/04/1998 16:00:05 [12.00 (1.000)]");
}

TEST_F(PriceGraph, Readouts) {
    std::vector<Bar> bars = Closes({10, 11, 10.5});
    bars[0].time = 93005;
    bars[1].time = 100000;
    ChartData ohlc = MakeChart(bars, "DOHLC");
    ChartData hlc = MakeChart(bars, "DHLC");
    ChartData timed = MakeChart(bars, "DTOHLC");
    ChartData timedClose = MakeChart(bars, "DTC");
    // Closes at the ends of the stored range: their difference leaves 32 bits.
    ChartData far = MakeChart({{PackDate(1998, 1, 2), -2147483, -2147483, -2147483, -2147483},
                               {PackDate(1998, 1, 5), 2147483, 2147483, 2147483, 2147483}},
                              "DC");
    struct Case {
        const char* name;
        ChartData* chart;
        int style;
        int record;
        const char* text;
    };
    const Case cases[] = {
        {"record 0 has no change", &ohlc, StyleBar, 0,
         "Date\t01/02/1998\nOpen\t9.50\nHigh\t11.00\nLow\t9.00\nClose\t10.00 (0.000)"},
        {"candles", &ohlc, StyleCandlestick, 2,
         "Date\t01/04/1998\nOpen\t10.00\nHigh\t11.50\nLow\t9.50\nClose\t10.50 (-0.500)"},
        {"line", &ohlc, StyleLine, 1, "Date\t01/03/1998\nClose\t11.00 (1.000)"},
        {"histogram", &ohlc, StyleHistogram, 1, "Date\t01/03/1998\nClose\t11.00 (1.000)"},
        {"no open", &hlc, StyleBar, 1, "Date\t01/03/1998\nHigh\t12.00\nLow\t10.00\nClose\t11.00 (1.000)"},
        {"time, bars", &timed, StyleBar, 0,
         "Date\t01/02/1998\nTime\t09:30:05\nOpen\t9.50\nHigh\t11.00\nLow\t9.00\nClose\t10.00 (0.000)"},
        {"time, line", &timedClose, StyleLine, 1, "Date\t01/03/1998\nTime\t10:00:00\nClose\t11.00 (1.000)"},
        {"beyond the data", &ohlc, StyleLine, 3, ""},
        {"change across the whole range", &far, StyleLine, 1, "Date\t01/05/1998\nClose\t2147483.00 (4294966.000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphSpec spec;
        spec.indicator = GraphKindOf(IndicatorCatalog[RowPrice]);
        spec.style = c.style;
        char text[ReadoutSize] = "x";
        EXPECT_EQ(Send(spec, *c.chart, ReqReadout, c.record, text), 0);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(PriceGraph, AppendedRecordsExtendTheRanges) {
    ChartData chart = MakeChart(Closes({10, 11, 12, 13}), "DOHLC");
    GraphSpec spec = PriceSpecWithStoredStyle(0);
    Send(spec, chart, ReqCreate);
    ASSERT_EQ(spec.naturalTop, 15000);

    // A new high within the rounded range changes nothing.
    chart = MakeChart(Closes({10, 11, 12, 13, 13.9}), "DOHLC");  // high 14900
    EXPECT_EQ(Send(spec, chart, ReqDataAppended), 0);
    EXPECT_EQ(spec.naturalTop, 15000);
    EXPECT_EQ(spec.valueTop, 15000);

    // Above it: the natural bounds widen, rounded as when the graph was made, and the
    // shown top that sat on the natural one follows (16200 .. 9000, span 7200, step 1000),
    // so that a later reset to the natural range (every record in view) stays round.
    chart = MakeChart(Closes({10, 11, 12, 13, 15.2}), "DOHLC");
    EXPECT_EQ(Send(spec, chart, ReqDataAppended), 1);
    EXPECT_EQ(spec.naturalTop, 17000);
    EXPECT_EQ(spec.naturalBottom, 9000);
    EXPECT_EQ(spec.valueTop, 17000);
    EXPECT_EQ(spec.valueBottom, 9000);

    // A zoomed range stays; only the natural bounds move (19000 .. 6000, step 2000).
    spec.valueTop = 12000;
    spec.valueBottom = 10000;
    chart = MakeChart(Closes({7, 11, 12, 13, 18}), "DOHLC");
    EXPECT_EQ(Send(spec, chart, ReqDataAppended), 0);
    EXPECT_EQ(spec.naturalTop, 20000);
    EXPECT_EQ(spec.naturalBottom, 6000);
    EXPECT_EQ(spec.valueTop, 12000);
    EXPECT_EQ(spec.valueBottom, 10000);

    // Close-only charts follow the close extremes; a new low on a shown bottom
    // (13000 .. 8500: span 4500, step 500; the top stays where it was made).
    ChartData closes = MakeChart(Closes({10, 11, 12, 13}), "DC");
    GraphSpec line = PriceSpecWithStoredStyle(0);
    Send(line, closes, ReqCreate);
    ASSERT_EQ(line.valueBottom, 10000);
    ASSERT_EQ(line.valueTop, 13500);
    closes = MakeChart(Closes({10, 11, 12, 13, 8.5}), "DC");
    EXPECT_EQ(Send(line, closes, ReqDataAppended), 1);
    EXPECT_EQ(line.naturalBottom, 8500);
    EXPECT_EQ(line.valueBottom, 8500);
    EXPECT_EQ(line.valueTop, 13500);
}

TEST_F(PriceGraph, ValueTextAndLabelLayout) {
    ChartData chart = MakeChart(Closes({10, 11, 12, 13}), "DOHLC");
    GraphSpec spec = PriceSpecWithStoredStyle(0);
    Send(spec, chart, ReqCreate);  // 15000 .. 9000

    char text[ValueTextSize];
    ValueText vt{12345.6, text, sizeof text};
    EXPECT_EQ(Send(spec, chart, ReqValueText, 0, &vt), 0);
    EXPECT_STREQ(text, " 12.35");

    // AutoLabel off: the graph's divisions, two decimals.
    spec.divisions = 3;
    LabelLayout layout;
    layout.size = 100 << 16;
    Send(spec, chart, ReqLabelLayout, 0, &layout);
    EXPECT_EQ(layout.divisions, 3);
    EXPECT_EQ(layout.decimals, 2);
    EXPECT_DOUBLE_EQ(layout.top, 15.0);
    EXPECT_DOUBLE_EQ(layout.bottom, 9.0);

    // AutoLabel on: 100 pixels with 12-pixel lines allow 6 labels; the span 6000
    // divides by 1000 into 6.
    CurrentLabelLineHeights() = {12, 30};
    GlobalOptions().autoLabel = 1;
    Send(spec, chart, ReqLabelLayout, 0, &layout);
    EXPECT_EQ(layout.divisions, 6);
    EXPECT_EQ(spec.divisions, 6);

    // Printing: the printer's line height (100 / 40 = 2 labels; no step fits, so 2),
    // and the screen divisions come back afterwards.
    chart.resizing = 1;
    Send(spec, chart, ReqLabelLayout, 1, &layout);
    EXPECT_EQ(layout.divisions, 2);
    EXPECT_EQ(spec.divisions, 6);
    CurrentLabelLineHeights() = {};
    GlobalOptions().autoLabel = 0;
}
