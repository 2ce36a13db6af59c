// Graph panes painted offscreen and read back at pixels: grids, title, value
// labels, the active frame, the slide-cursor line, layout, relaying and printing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "graph/palette.h"
#include "indicators/catalog.h"
#include "pane_fixture.h"

namespace {

constexpr int kBlack = 0, kYellow = 14, kRed = 12;

// Text is drawn smoothed, so its pixels are judged by brightness rather than by colour.
bool IsInk(Color c) { return ColorRed(c) < 100 && ColorGreen(c) < 100 && ColorBlue(c) < 100; }
bool IsBright(Color c) { return ColorRed(c) > 225 && ColorGreen(c) > 225 && ColorBlue(c) > 225; }
bool IsYellowish(Color c) { return ColorRed(c) > 100 && ColorGreen(c) > 100 && ColorBlue(c) < 60; }


class PanePaintTest : public PaneTest {
protected:
    // A pane whose plot is `plotHeight` pixels high and draws no series.
    GraphSpec& QuietPane(int plotHeight, int paneWidth = 300) {
        pane = MakePane("Vol", Rect{0, 0, paneWidth, plotHeight + 6});
        EXPECT_NE(pane, nullptr);
        GraphSpec& spec = *PlotSpec(PlotOf(pane));
        spec.indicator = kQuiet;
        spec.backgroundColor = kBlack;
        spec.foregroundColor = kYellow;
        spec.gridColor = kRed;
        spec.averages[0].days = 0;
        return spec;
    }
    // Rows of the plot image in which at least a quarter of the pixels have colour c.
    static std::set<int> RowsOf(const Image& img, Color c) {
        std::set<int> rows;
        for (int y = 0; y < img.Height(); ++y) {
            int n = 0;
            for (int x = 0; x < img.Width(); ++x) n += img.Pixel(x, y) == c;
            if (n * 4 >= img.Width()) rows.insert(y);
        }
        return rows;
    }
    static std::set<int> ColumnsOf(const Image& img, Color c) {
        std::set<int> cols;
        for (int x = 0; x < img.Width(); ++x) {
            int n = 0;
            for (int y = 0; y < img.Height(); ++y) n += img.Pixel(x, y) == c;
            if (n * 4 >= img.Height()) cols.insert(x);
        }
        return cols;
    }
    WindowHandle pane = nullptr;
};

TEST_F(PanePaintTest, HorizontalGridHeightsForEachScaleMode) {
    struct Case {
        const char* what;
        int scaleMode;
        int divisions;
        int height;
        std::int32_t top, bottom;
        std::set<int> heights;  // upward from the bottom edge
    } cases[] = {
        {"one division", ScaleDivisions, 1, 199, 4000, 0, {}},
        {"four divisions", ScaleDivisions, 4, 199, 4000, 0, {50, 100, 150}},
        {"RSI", ScaleRsi, 3, 99, 100000, 0, {30, 70}},
        {"stochastic", ScaleStochastic, 3, 99, 100000, 0, {20, 80}},
        {"CCI", ScaleCci, 4, 499, 250000, -250000, {349, 149}},
    };
    for (const Case& c : cases) {
        GraphSpec& spec = QuietPane(c.height);
        spec.scaleMode = c.scaleMode;
        spec.divisions = c.divisions;
        spec.valueTop = c.top;
        spec.valueBottom = c.bottom;
        const Image img = Fresh(PlotOf(pane));
        ASSERT_EQ(img.Height(), c.height) << c.what;
        std::set<int> expected;
        for (int h : c.heights) expected.insert(c.height - h);
        EXPECT_EQ(RowsOf(img, PaletteColor(kRed)), expected) << c.what;
        DestroyWnd(pane);
    }
}

TEST_F(PanePaintTest, GridsFollowSettingsAndDateTicks) {
    tc.ticks = {10, 57, 120};
    GraphSpec& spec = QuietPane(99);
    spec.divisions = 2;
    spec.valueTop = 2000;
    const Color red = PaletteColor(kRed);

    Image img = Fresh(PlotOf(pane));
    EXPECT_EQ(ColumnsOf(img, red), (std::set<int>{10, 57, 120}));
    EXPECT_EQ(RowsOf(img, red), (std::set<int>{99 - 50}));

    // Point and figure never shows vertical lines.
    spec.style = StylePointFigure;
    img = Fresh(PlotOf(pane));
    EXPECT_TRUE(ColumnsOf(img, red).empty());
    spec.style = StyleLine;

    GlobalOptions().horzGrid = 0;
    GlobalOptions().vertGrid = 0;
    img = Fresh(PlotOf(pane));
    EXPECT_TRUE(ColumnsOf(img, red).empty());
    EXPECT_TRUE(RowsOf(img, red).empty());
}

TEST_F(PanePaintTest, TitleIsCutToThePlotWidth) {
    // A large font, so that a character left uncut would show in the last pixels.
    const FontSpec font = CurrentLabelFont().font;
    CurrentLabelFont().font.height = -26;
    Image probe(1, 1);
    auto measure = probe.Draw();
    measure->SetFont(CurrentLabelFont().font);
    const int ten = measure->TextExtent(std::string(10, 'M')).cx;
    const int eleven = measure->TextExtent(std::string(11, 'M')).cx;
    ASSERT_GT(eleven - ten, 10);
    const int plotWidth = eleven - 1;  // ten characters fit, eleven do not
    quiet.title = std::string(40, 'M');
    QuietPane(60, plotWidth + 65);
    ASSERT_EQ(GetPaneData(pane)->plotWidth, plotWidth);

    const Image img = Fresh(PlotOf(pane));
    int last = -1;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (IsYellowish(img.Pixel(x, y))) last = std::max(last, x);
    // Ten characters are drawn from x = 4; the eleventh is removed rather than
    // clipped at the plot's edge.
    EXPECT_LE(last, 4 + ten);
    EXPECT_GE(last, 4 + ten - (eleven - ten) / 2);
    CurrentLabelFont().font = font;
}

TEST_F(PanePaintTest, LabelsSitAtTheDivisionHeights) {
    GraphSpec& spec = QuietPane(199);
    spec.divisions = 4;
    spec.valueTop = 20000;
    spec.valueBottom = 10000;
    GlobalOptions().text3D = 0;

    WindowHandle labels = LabelsOf(pane);
    LabelLayout layout;
    const Rect client = GetClientRect(labels);
    layout.size = static_cast<std::int32_t>(MakeParam(client.right, client.bottom));
    SendMsg(pane, MsgFillLabelLayout, 0, reinterpret_cast<MsgParam>(&layout));
    ASSERT_EQ(layout.divisions, 4);

    Image probe(1, 1);
    auto measure = probe.Draw();
    measure->SetFont(CurrentLabelFont().font);
    const TextMetrics tm = measure->GetTextMetrics();
    const std::vector<ValueLabel> expected = LayoutValueLabels(layout, client, tm.height, tm.externalLeading);
    ASSERT_EQ(expected.size(), 5u);

    // Black ink only inside the five label cells, and some in each of them.
    const Image img = Fresh(labels);
    std::vector<int> inkPerLabel(expected.size(), 0);
    int strayInk = 0;
    for (int y = 2; y < img.Height() - 2; ++y)
        for (int x = 2; x < img.Width() - 2; ++x) {
            if (!IsInk(img.Pixel(x, y))) continue;
            bool inside = false;
            for (std::size_t k = 0; k < expected.size(); ++k)
                if (y >= expected[k].y && y < expected[k].y + tm.height) {
                    ++inkPerLabel[k];
                    inside = true;
                }
            strayInk += !inside;
        }
    EXPECT_EQ(strayInk, 0);
    for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_GT(inkPerLabel[k], 10) << expected[k].text;
}

TEST_F(PanePaintTest, RaisedAndSunkenLabelText) {
    GraphSpec& spec = QuietPane(99);
    spec.divisions = 1;
    spec.valueTop = 9000;
    spec.valueBottom = 0;
    // Offset of the white copy relative to the black text, found by correlation.
    auto whiteOffset = [&]() {
        const Image img = Fresh(LabelsOf(pane));
        int best = 0, bestDx = 99;
        for (int d = -1; d <= 1; d += 2) {
            int n = 0;
            for (int y = 3; y < img.Height() - 3; ++y)
                for (int x = 3; x < img.Width() - 3; ++x)
                    if (IsInk(img.Pixel(x, y)) && IsBright(img.Pixel(x + d, y + d))) ++n;
            if (n > best) best = n, bestDx = d;
        }
        return best > 5 ? bestDx : 0;
    };
    GlobalOptions().text3D = 1;
    GlobalOptions().raisedText3D = 1;
    EXPECT_EQ(whiteOffset(), -1);
    GlobalOptions().raisedText3D = 0;
    EXPECT_EQ(whiteOffset(), 1);
    GlobalOptions().text3D = 0;
    EXPECT_EQ(whiteOffset(), 0);
}

TEST(ValueLabelLayout, TextsAndHeightsForEachScaleMode) {
    const Rect r{0, 0, 60, 199};  // H + 1 = 200
    const int h = 12, lead = 1;
    struct Case {
        const char* what;
        LabelLayout layout;
        std::vector<std::pair<std::string, int>> labels;
    } cases[] = {
        {"four divisions", {20.0, 10.0, 4, 3, ScaleDivisions, 0},
         {{" 20.000", 1}, {" 17.500", 44}, {" 15.000", 94}, {" 12.500", 144}, {" 10.000", 187}}},
        {"one division", {5.0, -5.0, 1, 2, ScaleDivisions, 0}, {{" 5.00", 1}, {"-5.00", 187}}},
        {"RSI", {100.0, 0.0, 3, 0, ScaleRsi, 0}, {{" 70", 54}, {" 30", 134}}},
        {"stochastic", {100.0, 0.0, 3, 0, ScaleStochastic, 0}, {{" 80", 34}, {" 20", 154}}},
        // r = 200 / 500 = 0.4: 100 at 150 * 0.4 = 60, -100 at 350 * 0.4 = 140.
        {"CCI", {250.0, -250.0, 4, 3, ScaleCci, 0},
         {{" 250.000", 1}, {" 100.000", 54}, {"-100.000", 134}, {"-250.000", 187}}},
        {"no divisions", {20.0, 10.0, 0, 3, ScaleDivisions, 0}, {}},
    };
    for (const Case& c : cases) {
        const std::vector<ValueLabel> got = LayoutValueLabels(c.layout, r, h, lead);
        ASSERT_EQ(got.size(), c.labels.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.labels[i].first) << c.what;
            EXPECT_EQ(got[i].y, c.labels[i].second) << c.what << " " << got[i].text;
        }
    }
}

TEST(ValueLabelLayout, LowPanesLeaveOutLabelsThatWouldOverlap) {
    const int h = 12, lead = 1;
    const LabelLayout cci{250.0, -250.0, 4, 3, ScaleCci, 0};
    const LabelLayout rsi{100.0, 0.0, 3, 0, ScaleRsi, 0};
    auto texts = [](const std::vector<ValueLabel>& labels) {
        std::string out;
        for (const ValueLabel& l : labels) out += l.text + "@" + std::to_string(l.y) + "|";
        return out;
    };
    auto legible = [&](const LabelLayout& layout, int height) {
        const Rect r{0, 0, 60, height};
        return LegibleValueLabels(LayoutValueLabels(layout, r, h, lead), r, h, h);
    };
    // Tall enough: every label stays where it is.
    const Rect tall{0, 0, 60, 199};
    EXPECT_EQ(texts(legible(cci, 199)), texts(LayoutValueLabels(cci, tall, h, lead)));
    // 44 pixels: the top and bottom labels, and of the inner ones only those clear of them.
    const std::vector<ValueLabel> kept = legible(cci, 44);
    ASSERT_GE(kept.size(), 2u);
    EXPECT_LT(kept.size(), 4u);
    EXPECT_EQ(kept.front().text, " 250.000");
    EXPECT_EQ(kept.back().text, "-250.000");
    for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_GE(kept[i].y, kept[i - 1].y + h) << kept[i].text;
    // Two lines' room: the RSI's 70 and 30 (at 2 and 12) move apart rather than losing the 30.
    EXPECT_EQ(texts(legible(rsi, 26)), " 70@2| 30@14|");
    // Top and bottom labels of a scale that overlap: the top one moves up as well.
    EXPECT_EQ(texts(legible(LabelLayout{5.0, -5.0, 1, 0, ScaleDivisions, 0}, 24)), " 5@0|-5@12|");
    // Too low even for two: the top label alone.
    EXPECT_EQ(texts(legible(cci, 16)), " 250.000@1|");
    EXPECT_EQ(texts(legible(rsi, 20)), " 70@0|");
}

TEST(ValueLabelLayout, NumbersTooWideForTheColumnAreShortened) {
    const auto chars = [](const std::string& t) { return 7 * static_cast<int>(t.size()); };
    struct Case {
        const char* what;
        int columnChars;
        std::vector<double> values;
        int decimals;
        std::vector<std::string> want;
    } cases[] = {
        {"on-balance volume", 8, {1893104337.0, -110919096.0}, 0, {" 1.89B", "-110.92M"}},
        {"volume", 7, {3697280.0, 1500013.0}, 0, {" 3.70M", " 1.50M"}},
        {"thousands", 7, {1234567.0, 250.0}, 0, {" 1.23M", " 250"}},
        {"a narrow column", 5, {414549057.0}, 0, {" 415M"}},
        {"nothing fits: the shortest", 3, {414549057.0}, 0, {" 415M"}},
        {"a small number loses decimals", 6, {-339.084, 339.084}, 3, {"-339.1", " 339.1"}},
        {"all fit: unchanged", 11, {21.365, -21.365}, 3, {" 21.365", "-21.365"}},
        {"a billion that fits stays whole", 11, {1893104337.0}, 0, {" 1893104337"}},
    };
    for (const Case& c : cases) {
        std::vector<ValueLabel> labels;
        for (double v : c.values) {
            char text[64];
            std::snprintf(text, sizeof text, "% 1.*lf", c.decimals, v);
            labels.push_back({text, 0, v});
        }
        FitValueLabels(labels, 7 * c.columnChars, chars);
        ASSERT_EQ(labels.size(), c.want.size()) << c.what;
        for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i].text, c.want[i]) << c.what;
    }
    EXPECT_TRUE(ShortLabelForms(999.0).empty());
    EXPECT_EQ(ShortLabelForms(-1234.0).front(), "-1.23K");
}

TEST_F(PanePaintTest, ActiveFrameIsYellowOthersBlack) {
    MakeChartWindow(320, 260);
    WindowHandle a = MakePane("Vol", Rect{0, 0, 300, 120});
    WindowHandle b = MakePane("Vol", Rect{0, 120, 300, 240});
    ASSERT_TRUE(a && b);
    const Color yellow = MakeColor(255, 255, 0);
    auto frameAt = [](WindowHandle p) { return RenderWindow(p).Pixel(1, 60); };

    SendMsg(a, MsgMouseActivate);  // the pane asks the chart to select it (1046)
    EXPECT_EQ(tc.chart.activeGraph, a);
    EXPECT_EQ(frameAt(a), yellow);
    EXPECT_EQ(frameAt(b), ColorBlack);

    SendMsg(b, MsgMouseActivate);
    EXPECT_EQ(frameAt(a), ColorBlack);
    EXPECT_EQ(frameAt(b), yellow);
    // The frame is two pixels wide along the left edge and the top, inside the grey.
    const Image img = RenderWindow(b);
    EXPECT_EQ(img.Pixel(150, 1), yellow);
    EXPECT_EQ(img.Pixel(150, 3), MakeColor(192, 192, 192));
}

TEST_F(PanePaintTest, SlideCursorLineInvertsAndRestores) {
    GraphSpec& spec = QuietPane(99);
    spec.divisions = 1;
    WindowHandle plot = PlotOf(pane);
    const Color bg = PaletteColor(kBlack);
    const Color inverted = ColorWhite;  // black XOR white

    Image before = Fresh(plot);
    EXPECT_EQ(before.Pixel(1, 50), inverted);  // the line at the slide's position + 1

    SendMsg(pane, MsgMoveSlideLine, 50);
    EXPECT_EQ(GetPaneData(pane)->slideX, 50);
    Image moved = RenderWindow(plot);
    EXPECT_EQ(moved.Pixel(1, 50), bg);
    for (int y : {0, 40, 98}) EXPECT_EQ(moved.Pixel(50, y), inverted) << y;

    // Drawing the line twice into the same context leaves the plot as it was.
    Image twice = moved;
    {
        auto dc = twice.Draw();
        SendMsg(pane, MsgDrawSlideLine, 0, reinterpret_cast<MsgParam>(dc.get()));
        EXPECT_EQ(twice.Pixel(50, 40), bg);
        SendMsg(pane, MsgDrawSlideLine, 0, reinterpret_cast<MsgParam>(dc.get()));
    }
    for (int y = 0; y < moved.Height(); ++y)
        for (int x = 0; x < moved.Width(); ++x) ASSERT_EQ(twice.Pixel(x, y), moved.Pixel(x, y)) << x << "," << y;

    // A scroll (1024) repaints the plot with the line where it is.
    SendMsg(pane, MsgPaneScrolled, -8);
    Image scrolled = RenderWindow(plot);  // repainted at once, not on the next paint
    EXPECT_EQ(scrolled.Pixel(50, 40), inverted);
    EXPECT_EQ(scrolled.Pixel(51, 40), bg);
}

}  // namespace
