// Series styles and overlays drawn into offscreen images and checked at pixels.
#include "graph/draw_styles.h"

#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "graph/palette.h"
#include "indicators/catalog.h"

namespace {

// What the test handler answers: one PlotPoint per record (or box) index.
struct Script {
    std::map<int, PlotPoint> points;
    MsgResult pfLayout = 0;
    std::vector<std::int32_t> overlay;
    std::int32_t firstValid = 0;
};
Script script;

int ScriptHandler(GraphRequest& r) {
    switch (r.request) {
    case ReqLinePoint:
    case ReqHistogramPoint:
    case ReqBarPoint:
    case ReqPfColumn: {
        auto it = script.points.find(r.index);
        if (it != script.points.end()) *static_cast<PlotPoint*>(r.result) = it->second;
        return 1;
    }
    case ReqPfLayout:
        r.reply = static_cast<std::int32_t>(script.pfLayout);
        return 1;
    case ReqOverlaySeries: {
        auto* ref = static_cast<SeriesRef*>(r.result);
        ref->firstValid = script.firstValid;
        ref->values = script.overlay.data();
        ref->count = static_cast<std::int32_t>(script.overlay.size());
        return 1;
    }
    default:
        return 0;
    }
}

const GraphKind kScripted{"TEST", "Test", ScriptHandler};

constexpr int kYellow = 14, kBlack = 0, kWhite = 15, kRed = 12, kGrey = 7, kBlue = 9;

PlotPoint Bar(std::int32_t high, std::int32_t low, std::int32_t close, std::int32_t open) {
    PlotPoint p;
    p.valid = 1;
    p.end1 = high;
    p.end2 = low;
    p.closeTick = close;
    p.openTick = open;
    return p;
}

PlotPoint LinePoint(std::int32_t v) {
    PlotPoint p;
    p.valid = 1;
    p.end1 = v;
    return p;
}

// A plot `width` x `height` inside an image that may be wider, painted in the
// painter's y-up logical coordinates; At() reads the pixel at a logical point.
class Plot {
public:
    Plot(int width, int height, int imageWidth = 0, Color fill = PaletteColor(kGrey))
        : width_(width), height_(height), image_(imageWidth ? imageWidth : width, height, fill) {
        spec.valueTop = height;
        spec.valueBottom = 0;
        spec.foregroundColor = kBlue;
        spec.backgroundColor = kWhite;
        spec.indicator = kScripted;
    }

    std::unique_ptr<DrawContext> Begin() {
        auto dc = image_.Draw();
        dc->SetAnisotropic(true);
        dc->SetWindowExtent(width_, height_);
        dc->SetViewportExtent(width_, -height_);
        dc->SetViewportOrigin(0, height_);
        return dc;
    }

    void Series(int printing = 0) {
        auto dc = Begin();
        DrawSeries(*dc, nullptr, spec, chart, PlotRect(), printing);
        const Pen after = dc->GetPen();
        penRestored = after.color == Pen{}.color && after.style == Pen{}.style;
    }

    void Overlays(int printing = 0) {
        auto dc = Begin();
        DrawOverlays(*dc, spec, RequestOverlaySeries(nullptr, spec, chart), PlotRect(), chart, printing);
    }

    Rect PlotRect() const { return Rect{0, 0, width_, height_}; }
    Color At(int x, int y) const { return image_.Pixel(x, height_ - y); }
    bool Is(int x, int y, int index) const { return At(x, y) == PaletteColor(index); }
    // Leftmost and rightmost x of the row at logical height y in the palette colour.
    int FirstX(int y, int index) const {
        for (int x = 0; x < image_.Width(); ++x)
            if (Is(x, y, index)) return x;
        return -1;
    }
    int LastX(int y, int index) const {
        for (int x = image_.Width() - 1; x >= 0; --x)
            if (Is(x, y, index)) return x;
        return -1;
    }
    bool RowHas(int y, int index) const { return FirstX(y, index) >= 0; }
    const Image& image() const { return image_; }

    GraphSpec spec;
    ChartData chart;
    bool penRestored = false;

private:
    int width_, height_;
    Image image_;
};

void Visible(ChartData& c, int count, int first, int last) {
    c.count = count;
    c.firstVisible = first;
    c.lastVisible = last;
}

class DrawStyles : public ::testing::Test {
protected:
    void SetUp() override {
        script = Script{};
        GlobalOptions().colorPrinting = 0;
        SetDisplayColorCount(16);
    }
};

}  // namespace

TEST(Palette, HoldsTheSixteenColoursAndSubstitutesWhenPrintingInBlackAndWhite) {
    EXPECT_EQ(PaletteColor(0), 0u);
    EXPECT_EQ(PaletteColor(1), 128u * 65536u);
    EXPECT_EQ(PaletteColor(7), MakeColor(192, 192, 192));
    EXPECT_EQ(PaletteColor(8), MakeColor(128, 128, 128));
    EXPECT_EQ(PaletteColor(12), 255u);
    EXPECT_EQ(PaletteColor(14), 255u + 256u * 255u);
    EXPECT_EQ(PaletteColor(15), 0xFFFFFFu);
    EXPECT_EQ(PaletteColor(16), 0u);
    EXPECT_EQ(PaletteColor(-1), 0u);

    GlobalOptions().colorPrinting = 0;
    EXPECT_EQ(DrawColor(kYellow, 0, kBlack), PaletteColor(kYellow));  // screen: as chosen
    EXPECT_EQ(DrawColor(kYellow, 1, kBlack), PaletteColor(kBlack));
    EXPECT_EQ(DrawColor(kBlack, 1, kWhite), PaletteColor(kWhite));
}

TEST(Palette, ColourPrintingDarkensOnlyTheColoursTooLightForWhitePaper) {
    GlobalOptions().colorPrinting = 1;
    // Lines, text and foreground fills: index -> printed index.
    const int printed[16][2] = {
        {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
        {7, 8},    // light grey -> grey
        {8, 8}, {9, 9},
        {10, 2},   // bright green -> green
        {11, 3},   // cyan -> teal
        {12, 12}, {13, 13},
        {14, 6},   // yellow -> olive
        {15, 8},   // white -> grey
    };
    for (const auto& [index, want] : printed) {
        EXPECT_EQ(DrawIndex(index, 1, kBlack), want) << index;
        EXPECT_EQ(DrawIndex(index, 0, kBlack), index) << "the screen keeps " << index;
        EXPECT_EQ(DrawIndex(index, 1, kWhite), index) << "backgrounds keep " << index;
    }
    GlobalOptions().colorPrinting = 0;
    EXPECT_EQ(DrawIndex(kYellow, 1, kBlack), kBlack) << "without colour printing, black and white";
}

TEST_F(DrawStyles, BarDrawsItsRangeAndTicksAndLeavesOutAZeroOpenTick) {
    Plot plot(80, 100);  // 2 records: u = 10, bars at x 20 and 60
    Visible(plot.chart, 2, 0, 1);
    plot.spec.style = StyleBar;
    script.points[0] = Bar(90, 10, 70, 30);
    script.points[1] = Bar(90, 10, 60, 0);
    plot.Series();

    EXPECT_TRUE(plot.Is(20, 50, kBlue));   // the range
    EXPECT_TRUE(plot.Is(20, 89, kBlue));
    EXPECT_FALSE(plot.Is(20, 92, kBlue));
    EXPECT_TRUE(plot.Is(12, 30, kBlue));   // open tick, left
    EXPECT_FALSE(plot.Is(28, 30, kBlue));
    EXPECT_TRUE(plot.Is(28, 70, kBlue));   // close tick, right
    EXPECT_FALSE(plot.Is(12, 70, kBlue));
    EXPECT_EQ(plot.FirstX(30, kBlue), 10);
    EXPECT_TRUE(plot.Is(30, 70, kBlue));
    EXPECT_FALSE(plot.Is(31, 70, kBlue));

    EXPECT_TRUE(plot.Is(68, 60, kBlue));   // second bar: close tick only
    EXPECT_FALSE(plot.Is(52, 60, kBlue));
    EXPECT_TRUE(plot.penRestored);
}

TEST_F(DrawStyles, CandlesAreHollowWhenRisingFilledWhenFallingAndFlatWhenUnchanged) {
    Plot plot(120, 100);  // 3 records, u = 10: bodies 10-40, 50-80, 90-120
    Visible(plot.chart, 3, 0, 2);
    plot.spec.style = StyleCandlestick;
    script.points[0] = Bar(90, 10, 70, 30);  // rising
    script.points[1] = Bar(90, 10, 30, 70);  // falling
    script.points[2] = Bar(90, 10, 50, 50);  // unchanged
    plot.Series();

    EXPECT_TRUE(plot.Is(15, 50, kWhite));  // hollow: background colour inside
    EXPECT_TRUE(plot.Is(10, 50, kBlue));   // outlined with the series pen
    EXPECT_TRUE(plot.Is(20, 80, kBlue));   // wick above the body
    EXPECT_TRUE(plot.Is(55, 50, kBlue));   // falling: filled with the series colour
    EXPECT_TRUE(plot.Is(75, 40, kBlue));
    EXPECT_TRUE(plot.Is(95, 50, kBlue));   // unchanged: one horizontal line
    EXPECT_TRUE(plot.Is(115, 50, kBlue));
    EXPECT_TRUE(plot.Is(95, 45, kGrey));   // and no body
    EXPECT_TRUE(plot.Is(100, 80, kBlue));  // but its wick
}

TEST_F(DrawStyles, LineBridgesRecordsThatAreNotValid) {
    Plot plot(400, 100);  // 10 records, u = 10: line points at 20, 60, ...
    Visible(plot.chart, 10, 0, 9);
    plot.spec.style = StyleLine;
    for (int k = 0; k < 10; ++k)
        if (k < 5 || k > 7) script.points[k] = LinePoint(k * 10);
    plot.Series();

    // One straight segment from record 4 (x 180, height 40) to record 8 (x 340, height 80).
    EXPECT_TRUE(plot.Is(260, 60, kBlue));
    EXPECT_TRUE(plot.Is(220, 50, kBlue));
    for (int y = 0; y < 100; ++y) {
        if (y == 60) continue;
        EXPECT_FALSE(plot.Is(260, y, kBlue)) << y;
    }
    EXPECT_TRUE(plot.Is(60, 10, kBlue));  // the valid part before the gap
}

TEST_F(DrawStyles, HistogramStartsAtTheBottomOfTheShownRangeWhenAsked) {
    Plot plot(80, 100);
    Visible(plot.chart, 2, 0, 1);
    plot.spec.style = StyleHistogram;
    plot.spec.valueTop = 120;
    plot.spec.valueBottom = 20;  // height = value - 20
    PlotPoint fromBottom;
    fromBottom.valid = 1;
    fromBottom.fromScaleBottom = 1;
    fromBottom.end1 = 60;  // replaced by the bottom of the range
    fromBottom.end2 = 70;
    script.points[0] = fromBottom;
    PlotPoint fromLevel = fromBottom;
    fromLevel.fromScaleBottom = 0;
    script.points[1] = fromLevel;
    plot.Series();
    EXPECT_TRUE(plot.Is(20, 5, kBlue));
    EXPECT_TRUE(plot.Is(20, 45, kBlue));
    EXPECT_FALSE(plot.Is(60, 30, kBlue));
    EXPECT_TRUE(plot.Is(60, 45, kBlue));
}

TEST_F(DrawStyles, PointAndFigureDrawsXsOsAndFilledColumns) {
    Plot plot(100, 100);
    Visible(plot.chart, 1, 0, 0);
    plot.chart.options.pfMarkerWidth = 20;
    plot.spec.style = StylePointFigure;
    script.pfLayout = (2 << 16) | 5;  // 5 columns of 20 pixels fit: s = 1; boxes 0 to 2
    PlotPoint x;
    x.valid = 1;
    x.end1 = 20;      // box from 20
    x.openTick = 20;  // to 40
    x.end2 = 1;       // column 1: 0-20
    x.closeTick = 1;
    PlotPoint o = x;
    o.end2 = 2;  // column 2: 20-40
    o.closeTick = 0;
    PlotPoint filled = o;
    filled.end2 = 3;
    filled.marker = 1;
    script.points[0] = x;
    script.points[1] = o;
    script.points[2] = filled;
    plot.Series();

    EXPECT_TRUE(plot.Is(10, 30, kBlue));   // the X's diagonals cross in the middle
    EXPECT_TRUE(plot.Is(5, 25, kBlue));
    EXPECT_TRUE(plot.Is(5, 35, kBlue));
    EXPECT_TRUE(plot.Is(10, 38, kGrey));   // not a box
    EXPECT_TRUE(plot.Is(20, 30, kBlue));   // O: outlined box
    EXPECT_TRUE(plot.Is(30, 30, kWhite));  // filled with the background
    EXPECT_TRUE(plot.Is(50, 30, kBlue));   // marker: filled with the foreground
    EXPECT_TRUE(plot.Is(70, 30, kGrey));   // no fourth box
}

TEST_F(DrawStyles, OverlaysStartAtTheRecordsOfTheirKind) {
    struct Case {
        int kind, shift, firstX;
    };
    // Constant series: every average is 50, drawn at height 50; average points at
    // 4k + 1 units, u = 10.
    const Case cases[] = {
        {AverageSimple, 0, 90},        // first point at record 2
        {AverageWeighted, 0, 130},     // record 3
        {AverageExponential, 0, 10},   // record 0
        {AverageExponential, 2, 90},   // moved two records right
        {AverageSimple, 2, 170},
    };
    for (const Case& c : cases) {
        Plot plot(400, 100, 480);  // room to the right of the plot shows overdrawing
        Visible(plot.chart, 10, 0, 9);
        script.overlay.assign(10, 50);
        plot.spec.averages[1] = AverageSpec{3, c.kind, kRed, c.shift, 0.0};
        plot.Overlays();
        EXPECT_EQ(plot.FirstX(50, kRed), c.firstX) << c.kind << " shift " << c.shift;
        // The last drawn point is the last visible record (x 370), never beyond.
        EXPECT_EQ(plot.LastX(50, kRed), 369) << c.kind << " shift " << c.shift;
    }
}

TEST_F(DrawStyles, OverlaysFollowTheValuesAndSkipShortCharts) {
    Plot plot(400, 100);
    Visible(plot.chart, 10, 0, 9);
    script.overlay = {0, 0, 0, 30, 30, 30, 30, 30, 30, 30};
    plot.spec.averages[0] = AverageSpec{3, AverageSimple, kRed, 0, 0.0};
    plot.Overlays();
    EXPECT_TRUE(plot.Is(130, 10, kRed));  // record 3: (0 + 0 + 30) / 3
    EXPECT_TRUE(plot.Is(170, 20, kRed));  // record 4: (0 + 30 + 30) / 3
    EXPECT_TRUE(plot.Is(210, 30, kRed));  // record 5 onward: 30
    EXPECT_TRUE(plot.Is(300, 30, kRed));

    // 5 visible records, a 10-record average and a chart of 9 records: nothing.
    Plot shortChart(400, 100);
    Visible(shortChart.chart, 9, 4, 8);
    script.overlay.assign(9, 50);
    shortChart.spec.averages[0] = AverageSpec{10, AverageSimple, kRed, 0, 0.0};
    shortChart.Overlays();
    for (int y = 0; y < 100; ++y) EXPECT_FALSE(shortChart.RowHas(y, kRed)) << y;
}

// Shifts no chart can show: nothing is drawn, no index arithmetic overflows, and an
// offset that is no finite number draws no line across the plot.
TEST_F(DrawStyles, OverlaysShiftedBeyondTheChartDrawNothing) {
    struct Case {
        int slot;
        std::int32_t horizontal;
        double vertical;
    };
    const Case cases[] = {
        {1, INT32_MIN, 0.0}, {1, INT32_MAX, 0.0}, {1, -10, 0.0}, {1, 10, 0.0},
        {3, 0, HUGE_VAL},    {0, 0, -HUGE_VAL},
    };
    for (const Case& c : cases) {
        Plot plot(400, 100, 480);
        Visible(plot.chart, 10, 0, 9);
        script.overlay.assign(10, 50);
        plot.spec.averages[c.slot] = AverageSpec{3, AverageSimple, kRed, c.horizontal, c.vertical};
        plot.Overlays();
        for (int y = 0; y < 100; ++y) EXPECT_FALSE(plot.RowHas(y, kRed)) << c.horizontal << " " << c.vertical << " y " << y;
    }
}

TEST_F(DrawStyles, ChannelAndBollingerBandsLieAtTheirOffsets) {
    // Channel of 5 percent around 100.000: lines at 105.000 and 95.000.
    Plot channel(400, 200);
    channel.spec.valueTop = 200000;
    Visible(channel.chart, 10, 0, 9);
    script.overlay.assign(10, 100000);
    channel.spec.averages[ChannelSlot] = AverageSpec{3, AverageSimple, kRed, 0, 5.0};
    channel.Overlays();
    EXPECT_TRUE(channel.Is(200, 105, kRed));
    EXPECT_TRUE(channel.Is(200, 95, kRed));
    EXPECT_FALSE(channel.RowHas(100, kRed));

    // Bollinger bands of 2 deviations over a constant series: the deviation is 0
    // and the 0.0005 term keeps the bands one value unit from the middle line.
    Plot bands(400, 200);
    bands.spec.valueTop = 1100;
    bands.spec.valueBottom = 900;  // one value unit per pixel
    Visible(bands.chart, 10, 0, 9);
    script.overlay.assign(10, 1000);
    bands.spec.averages[BollingerSlot] = AverageSpec{3, AverageSimple, kRed, 0, 2.0};
    bands.Overlays();
    EXPECT_TRUE(bands.Is(200, 101, kRed));
    EXPECT_TRUE(bands.Is(200, 99, kRed));
    EXPECT_TRUE(bands.RowHas(100, kRed));  // the middle line, dotted
    int gaps = 0;
    for (int x = 90; x < 369; ++x) gaps += !bands.Is(x, 100, kRed);
    EXPECT_GT(gaps, 0);
    EXPECT_FALSE(bands.RowHas(98, kRed));
    EXPECT_FALSE(bands.RowHas(102, kRed));
    EXPECT_EQ(bands.spec.averages[BollingerSlot].verticalShift, 2.0);

    // With the exponential kind the bands are a percentage envelope: 2 percent of 1000.
    Plot envelope(400, 200);
    envelope.spec = bands.spec;
    envelope.spec.averages[BollingerSlot].kind = AverageExponential;
    Visible(envelope.chart, 10, 0, 9);
    envelope.Overlays();
    EXPECT_TRUE(envelope.Is(200, 120, kRed));
    EXPECT_TRUE(envelope.Is(200, 80, kRed));
    EXPECT_TRUE(envelope.Is(200, 100, kRed));
}

TEST_F(DrawStyles, PrintingWithoutColourDrawsBlackOnWhite) {
    // A yellow-on-black candlestick graph with a red overlay, printed on a white page.
    Plot plot(120, 100, 0, ColorWhite);
    Visible(plot.chart, 3, 0, 2);
    plot.spec.style = StyleCandlestick;
    plot.spec.foregroundColor = kYellow;
    plot.spec.backgroundColor = kBlack;
    script.points[0] = Bar(90, 10, 70, 30);  // rising
    script.points[1] = Bar(90, 10, 30, 70);  // falling
    script.overlay = {50, 50, 50};
    plot.spec.averages[0] = AverageSpec{2, AverageSimple, kRed, 0, 0.0};
    plot.Series(1);
    plot.Overlays(1);

    EXPECT_TRUE(plot.Is(20, 85, kBlack));  // wick
    EXPECT_TRUE(plot.Is(10, 50, kBlack));  // outline
    EXPECT_TRUE(plot.Is(15, 60, kWhite));  // rising body prints white
    EXPECT_TRUE(plot.Is(55, 60, kBlack));  // falling body prints black
    for (int x = 0; x < 120; ++x)
        for (int y = 1; y < 100; ++y) {
            const Color c = plot.At(x, y);
            ASSERT_TRUE(c == ColorBlack || c == ColorWhite) << x << "," << y;
        }
    EXPECT_TRUE(plot.RowHas(50, kBlack));  // the overlay, in black

    // With "ColorPrinting" on the chosen colours print, yellow in its darker shade.
    GlobalOptions().colorPrinting = 1;
    Plot colour(120, 100, 0, ColorWhite);
    Visible(colour.chart, 3, 0, 2);
    colour.spec = plot.spec;
    colour.Series(1);
    constexpr int kOlive = 6;
    EXPECT_TRUE(colour.Is(20, 85, kOlive));
    EXPECT_TRUE(colour.Is(55, 60, kOlive)) << "the falling body too";
    EXPECT_TRUE(colour.Is(15, 60, kBlack));
}

TEST_F(DrawStyles, PrintedOverlaysAreDottedAndReportTheirStatus) {
    static std::vector<std::string> shown;
    shown.clear();
    SetPrintStatusHook([](const char* text) { shown.push_back(text); });
    GlobalOptions().colorPrinting = 1;  // keep the colour so the line can be told apart
    Plot plot(400, 100);
    Visible(plot.chart, 10, 0, 9);
    script.overlay.assign(10, 50);
    plot.spec.averages[0] = AverageSpec{10, AverageSimple, kRed, 0, 0.0};
    plot.spec.averages[2] = AverageSpec{3, AverageExponential, kRed, 0, 0.0};
    plot.Overlays(1);
    SetPrintStatusHook(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Printing 10 sma  ");
    EXPECT_EQ(shown[1], "Printing 3 ema  ");
    int gaps = 0;
    for (int x = 10; x < 369; ++x) gaps += !plot.Is(x, 50, kRed);
    EXPECT_GT(gaps, 0);
    EXPECT_LT(gaps, 369 - 10);
}
