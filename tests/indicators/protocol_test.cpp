// The dispatch of graph requests: a declining handler gets the plot window's
// defaults, a claiming one has its reply returned and no default applied.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart_fixture.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"
#include "indicators/catalog.h"

namespace {

// A handler that declines everything but records what it saw, and one that claims
// everything with a fixed reply and writes markers into the records it gets.
int g_seen = 0;
// The request code that reached Declining last. The append test reads it to see that the dispatch
// sends a request of its own.
std::uint32_t g_lastRequest = 0;

// Returns 0 to decline, yet may write to the result first. The histogram flag is set so that a
// test can see the default overwrite it, and "Base" gives the title default a text to extend.
int Declining(GraphRequest& r) {
    ++g_seen;
    g_lastRequest = r.request;
    if (r.request == ReqHistogramPoint) static_cast<PlotPoint*>(r.result)->fromScaleBottom = 1;
    if (r.request == ReqTitle) std::strcpy(static_cast<char*>(r.result), "Base");
    return 0;
}

// Returns 1 to claim. The markers 7 and -42 differ from what the default would write, 1 and the
// stored value, so a default applied by mistake would show.
int Claiming(GraphRequest& r) {
    if (r.request == ReqLinePoint) {
        auto* p = static_cast<PlotPoint*>(r.result);
        p->valid = 7;
        p->end1 = -42;
    }
    r.reply = 1234;
    return 1;
}

// Readouts chosen by the test; everything else declined.
std::string g_readout;
// Writes the base title but declines it, so the default goes on to append the averages and the
// bracketed value. That value comes from a readout request, which is claimed here and answered
// with g_readout.
int ReadoutOnly(GraphRequest& r) {
    if (r.request == ReqTitle) {
        std::strcpy(static_cast<char*>(r.result), "RSI (14 Units)");
        return 0;
    }
    if (r.request != ReqReadout) return 0;
    std::strcpy(static_cast<char*>(r.result), g_readout.c_str());
    return 1;
}

const IndicatorDef kDeclining = {"C", "Test", "Test Indicator", "TST", 0, Declining};
const IndicatorDef kClaiming = {"C", "Test", "Test Indicator", "TST", 0, Claiming};
const IndicatorDef kReadout = {"C", "RSI", "Relative Strength Index", "RSI", 1, ReadoutOnly};

// A chart of four records and a spec with four values, in thousandths. The natural range (5000 to
// -3000) and the shown range (9000 to 1000) differ on purpose, so a test can tell which one a
// default used. Requests refer to this object's spec, so they must not outlive it.
struct Fixture {
    ChartData chart = MakeChart(BarsFromCloses({10, 11, 12, 13}), "DOHLC");
    GraphSpec spec;
    explicit Fixture(const IndicatorDef* def) {
        spec.indicator = GraphKindOf(*def);
        spec.values = {1500, -2500, 0, 4000};
        spec.naturalTop = 5000;
        spec.naturalBottom = -3000;
        spec.valueTop = 9000;
        spec.valueBottom = 1000;
        spec.divisions = 4;
    }
    GraphRequest Request(std::uint32_t code, std::int32_t index = 0, void* result = nullptr) {
        return MakeRequest(spec, chart, code, index, result);
    }
};

}  // namespace

TEST(Dispatch, DecliningHandlerGetsThePointDefaults) {
    Fixture f(&kDeclining);
    g_seen = 0;
    PlotPoint line;
    GraphRequest r = f.Request(ReqLinePoint, 1, &line);
    bool handled = false;
    DispatchGraphRequest(r, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(g_seen, 1);  // the handler saw it first
    EXPECT_EQ(line.valid, 1);
    EXPECT_EQ(line.end1, -2500);

    // Histogram: bars from 0 even though the handler had set fromScaleBottom.
    PlotPoint bar;
    r = f.Request(ReqHistogramPoint, 3, &bar);
    DispatchGraphRequest(r);
    EXPECT_EQ(bar.valid, 1);
    EXPECT_EQ(bar.fromScaleBottom, 0);
    EXPECT_EQ(bar.end1, 0);
    EXPECT_EQ(bar.end2, 4000);

    // Bars and candles: nothing drawn unless the handler supplies them.
    PlotPoint candle;
    // Set beforehand so that the 0 checked below proves that the default writes the field.
    candle.valid = 1;
    r = f.Request(ReqBarPoint, 0, &candle);
    DispatchGraphRequest(r);
    EXPECT_EQ(candle.valid, 0);

    // A record beyond the values block is not drawn.
    PlotPoint beyond;
    // Index 4 is one past the last of the four values.
    r = f.Request(ReqLinePoint, 4, &beyond);
    DispatchGraphRequest(r);
    EXPECT_EQ(beyond.valid, 0);
}

TEST(Dispatch, DecliningHandlerGetsTheOtherDefaults) {
    Fixture f(&kDeclining);

    SeriesRef ref;
    // A stale value that the default has to overwrite with 0.
    ref.firstValid = 9;
    GraphRequest r = f.Request(ReqOverlaySeries, 0, &ref);
    DispatchGraphRequest(r);
    EXPECT_EQ(ref.firstValid, 0);
    EXPECT_EQ(ref.shift, 0);
    EXPECT_EQ(ref.values, f.spec.values.data());
    EXPECT_EQ(ref.count, 4);

    char text[ValueTextSize];
    ValueText vt{12345.6, text, sizeof text};
    r = f.Request(ReqValueText, 0, &vt);
    DispatchGraphRequest(r);
    // Values are thousandths: 12345.6 is 12.3456, rounded to three decimals.
    EXPECT_STREQ(text, "12.346");

    char readout[ReadoutSize];
    r = f.Request(ReqReadout, 1, readout);
    DispatchGraphRequest(r);
    EXPECT_STREQ(readout, "Test\t-2.500");

    r = f.Request(ReqRecompute);
    EXPECT_EQ(DispatchGraphRequest(r), 1);
    r = f.Request(ReqVerticalScroll);
    EXPECT_EQ(DispatchGraphRequest(r), 1);

    LabelLayout layout;
    r = f.Request(ReqLabelLayout, 0, &layout);
    DispatchGraphRequest(r);
    // Labels follow the shown range, 9000 to 1000, and not the natural one.
    EXPECT_DOUBLE_EQ(layout.top, 9.0);
    EXPECT_DOUBLE_EQ(layout.bottom, 1.0);
    EXPECT_EQ(layout.decimals, 3);
    EXPECT_EQ(layout.divisions, 4);

    std::int32_t pair[2] = {7000, 2000};
    r = f.Request(ReqSetRange, 0, pair);
    DispatchGraphRequest(r);
    EXPECT_EQ(f.spec.valueTop, 7000);
    EXPECT_EQ(f.spec.valueBottom, 2000);
    // Without a pair the default goes back to the natural range.
    r = f.Request(ReqSetRange, 0, nullptr);
    DispatchGraphRequest(r);
    EXPECT_EQ(f.spec.valueTop, 5000);
    EXPECT_EQ(f.spec.valueBottom, -3000);
}

TEST(Dispatch, CreationAndAppendResetTheShownRange) {
    Fixture f(&kDeclining);
    GraphRequest r = f.Request(ReqCreate);
    EXPECT_EQ(DispatchGraphRequest(r), 0);
    EXPECT_EQ(f.spec.valueTop, 5000);
    EXPECT_EQ(f.spec.valueBottom, -3000);

    // Records appended: a fresh zero-filled block of `count` values, the handler is
    // asked to recompute (1062) and the range is reset.
    f.chart = MakeChart(BarsFromCloses({10, 11, 12, 13, 14, 15}), "DOHLC");
    // Moves the shown top off the natural 5000, so that the reset counts as a change and the reply
    // is 1.
    f.spec.valueTop = 100;
    g_lastRequest = 0;
    r = f.Request(ReqDataAppended);
    EXPECT_EQ(DispatchGraphRequest(r), 1);  // the shown range changed
    EXPECT_EQ(g_lastRequest, static_cast<std::uint32_t>(ReqRecompute));
    // Declining computes nothing, so the fresh block is seen still zero-filled, grown from four
    // values to six.
    EXPECT_EQ(f.spec.values, std::vector<std::int32_t>(6, 0));
    EXPECT_EQ(f.spec.valueTop, 5000);
    r = f.Request(ReqDataAppended);
    EXPECT_EQ(DispatchGraphRequest(r), 0);  // already at the natural range

    r = f.Request(ReqDestroy);
    // Destruction has to work without a chart; the values are released through the spec alone.
    r.data = nullptr;
    DispatchGraphRequest(r);
    EXPECT_TRUE(f.spec.values.empty());
}

TEST(Dispatch, ClaimingHandlersReplyIsReturnedWithoutDefault) {
    Fixture f(&kClaiming);
    PlotPoint p;
    GraphRequest r = f.Request(ReqLinePoint, 1, &p);
    bool handled = false;
    EXPECT_EQ(DispatchGraphRequest(r, &handled), 1234);
    EXPECT_TRUE(handled);
    EXPECT_EQ(p.valid, 7);
    EXPECT_EQ(p.end1, -42);

    std::int32_t pair[2] = {7000, 2000};
    r = f.Request(ReqSetRange, 0, pair);
    EXPECT_EQ(DispatchGraphRequest(r), 1234);
    EXPECT_EQ(f.spec.valueTop, 9000);  // no default applied

    // Creation refused by a handler: -1 goes back and the window is not made.
    r = f.Request(ReqCreate);
    r.reply = 0;
    EXPECT_EQ(DispatchGraphRequest(r), 1234);
}

TEST(Dispatch, MessagesWithoutDefaultAreLeftToThePlotWindow) {
    Fixture f(&kDeclining);
    // The casts give the braced list a single element type, which a range-for over it needs; 1052u
    // and 1063u are unsigned already.
    for (std::uint32_t code : {static_cast<std::uint32_t>(ReqPaint), static_cast<std::uint32_t>(ReqParameters),
                               static_cast<std::uint32_t>(ReqSaveSettings), 1052u, 1063u}) {
        GraphRequest r = f.Request(code);
        bool handled = true;
        EXPECT_EQ(DispatchGraphRequest(r, &handled), 0);
        EXPECT_FALSE(handled) << code;
    }
}

TEST(Title, OverlaysAndTheLastVisibleValueAreAppended) {
    Fixture f(&kReadout);
    f.spec.averages[0] = {10, AverageSimple, 12, 0, 0.0};
    f.spec.averages[1] = {20, AverageExponential, 12, 0, 0.0};
    // Slot 3 prints as a channel and slot 4, used further down, as Bollinger, although both hold
    // AverageSimple and 2.0: the slot picks the word. Slot 2 is left unset and adds nothing.
    f.spec.averages[3] = {5, AverageSimple, 12, 0, 2.0};
    f.chart.lastVisible = 2;
    // The blanks on both sides of the number must be trimmed before it goes into the brackets.
    g_readout = "RSI\t  55.123 ";
    char title[TitleSize];
    GraphRequest r = f.Request(ReqTitle, 0, title);
    DispatchGraphRequest(r);
    EXPECT_STREQ(title, "RSI (14 Units): 10 sma  20 ema  5 Channel [55.123]");

    f.spec.averages[0].kind = AverageWeighted;
    // Zero days switches a slot off, so slots 1 and 3 drop out of the second title.
    f.spec.averages[1].days = 0;
    f.spec.averages[3].days = 0;
    f.spec.averages[4] = {20, AverageSimple, 12, 0, 2.0};
    // The same request can be sent again: it sees the changed spec, and the handler first
    // overwrites the buffer with the base title, so nothing accumulates.
    DispatchGraphRequest(r);
    EXPECT_STREQ(title, "RSI (14 Units): 10 wma  20 Bollinger [55.123]");
}

TEST(Title, ValueTextIsThePartAfterTheLastTab) {
    Fixture f(&kReadout);
    struct Case {
        const char* readout;
        const char* title;
    };
    // Blanks around the value go but those inside it stay, as in "13.00 (1.000)". With no tab, or
    // only blanks after it, the brackets remain and are empty.
    const Case cases[] = {
        {"Date\t01/05/1998\nClose\t13.00 (1.000)", "RSI (14 Units) [13.00 (1.000)]"},
        {"RSI\t42", "RSI (14 Units) [42]"},
        {"", "RSI (14 Units) []"},
        {"                    ", "RSI (14 Units) []"},
        {"no tab at all", "RSI (14 Units) []"},
        {"RSI\t   ", "RSI (14 Units) []"},
    };
    for (const Case& c : cases) {
        g_readout = c.readout;
        char title[TitleSize];
        GraphRequest r = f.Request(ReqTitle, 0, title);
        DispatchGraphRequest(r);
        EXPECT_STREQ(title, c.title) << c.readout;
    }
}
