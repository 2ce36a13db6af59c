// Every indicator of each family drawn offscreen under a price graph of a sample
// file, one PNG per family (in the build directory), checked at pixels: the line of
// each computed series, and each further line or dot a graph names, passes through
// its value at sampled records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/data_reader.h"
#include "chart/dates.h"
#include "graph/draw_styles.h"
#include "graph/further_lines.h"
#include "graph/geometry.h"
#include "graph/palette.h"
#include "indicators/catalog.h"
#include "indicators/pointfigure/pf_handler.h"
#include "indicators/relative/relative_strength.h"
#include "platform/window.h"
#include "sources/reader_table.h"

namespace {

// Width serves both as the image width and as the plot width. The 120 records SetUp puts in view
// therefore get 720 / 120 = 6 pixels each. TitleBand is taken off the top of each panel, which
// leaves an indicator plot 110 - 14 = 96 pixels high and the price plot 186.
constexpr int Width = 720, PricePanel = 200, IndicatorPanel = 110, TitleBand = 14;
// Palette indexes, not colours. The checks compare pixels with PaletteColor of the same index, so
// drawing and checking must go on using the same constants.
constexpr int Foreground = 1, Background = 15, Grid = 7;

// An ASCII file of weekdays from 5 January 1998 with open, high, low, close, volume
// and open interest of a seeded random walk.
std::string WriteSample(const std::string& directory, int records) {
    std::filesystem::create_directories(directory);
    const std::string name = "FAMILY.CSV";
    std::ofstream out(directory + "/" + name);
    // One letter per column, in the order in which the fields are written below.
    out << "DOHLCVI\n";
    unsigned seed = 777;
    // Masked to 0..32767, with a fixed seed, so each run writes the same file. The result is
    // unsigned: a caller that subtracts must cast to int first or keep to unsigned arithmetic
    // throughout.
    auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16 & 0x7FFF; };
    double close = 40.0;
    int day = DayNumber(1998, 1, 5);
    unsigned interest = 20000;
    // i counts records written while day also moves over the skipped days, so the file holds
    // exactly `records` lines however many weekends lie between.
    for (int i = 0; i < records; ++i, ++day) {
        while (Weekday(day) < 2) ++day;
        const CalendarDate d = DateFromDayNumber(day);
        // Opens -0.60 to +0.59 away from the previous close. Without the cast, a remainder below
        // 60 would wrap round to a huge unsigned number.
        const double open = close + (static_cast<int>(next() % 120) - 60) / 100.0;
        // Moves by -0.97 to +1.02, a slight upward drift. The floor of 5.0 keeps prices positive:
        // the lowest possible open is then 4.40 and the lowest low 3.81.
        close = std::max(5.0, open + (static_cast<int>(next() % 200) - 97) / 100.0);
        // High and low start from the outer ends of open and close, so no bar has its open or
        // close outside its range.
        const double high = std::max(open, close) + (next() % 60) / 100.0;
        const double low = std::min(open, close) - (next() % 60) / 100.0;
        // Changes by -190 to +209. A negative step wraps as unsigned, and the addition wraps it
        // back to the right sum.
        interest += next() % 400 - 190;
        char line[128];
        // The year field of CalendarDate counts from 1900, hence the addition. Volume lies between
        // 2000 and 34767 and so is never zero.
        std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%u,%u\n", d.month, d.day, 1900 + d.year, open,
                      high, low, close, 2000 + next(), interest);
        out << line;
    }
    // The bare name, without the directory: the open request takes the two separately.
    return name;
}

// One horizontal strip of the image. top and height are image pixels and include the title band
// and the separator row.
struct Panel {
    GraphSpec spec;
    int top = 0;
    int height = 0;
};

// Sets up the panel's spec and has the graph's handler create it. Returns the handler's result,
// which the callers test for failure.
int Create(Panel& p, ChartData& chart, int row, std::int32_t style, std::int32_t d1 = 0, std::int32_t d2 = 0) {
    p.spec.indicator = GraphKindOf(*IndicatorAt(row));
    p.spec.foregroundColor = Foreground;
    p.spec.backgroundColor = Background;
    p.spec.gridColor = Grid;
    p.spec.allowedStyles = StylesDefault;
    p.spec.style = style;
    p.spec.days[0] = d1;
    p.spec.days[1] = d2;
    p.spec.graphNumber = 1;
    GraphRequest create;
    create.request = ReqCreate;
    create.spec = &p.spec;
    create.data = &chart;
    const MsgResult r = DispatchGraphRequest(create);
    // Puts the asked-for style back, whatever the create request left in the spec. Point and
    // figure keeps what its handler left: Render recognises that panel by StylePointFigure
    // although its entry says StyleLine.
    if (row != RowPointFigure) p.spec.style = style;
    return static_cast<int>(r);
}

std::string BaseTitle(Panel& p, ChartData& chart) {
    // Zeroed first, so a handler that writes nothing yields an empty title.
    char text[TitleSize] = {};
    GraphRequest title;
    title.request = ReqTitle;
    title.spec = &p.spec;
    title.data = &chart;
    title.result = text;
    DispatchGraphRequest(title);
    return text;
}

// Works in two passes with separate contexts: the plot under a mapping whose y axis points up,
// then title and separator in plain image pixels. The inner block ends the first context, and its
// mapping with it.
void Paint(Image& image, Panel& p, ChartData& chart) {
    {
        auto dc = image.Draw();
        // Filled before the mapping is set, because this rectangle is in image pixels.
        dc->FillRect(Rect{0, p.top, Width, p.top + p.height}, PaletteColor(Background));
        dc->SetAnisotropic(true);
        dc->SetWindowExtent(Width, p.height - TitleBand);
        // The negative extent turns the y axis upward from the origin at the panel's bottom. For a
        // panel at top 200 and 110 high the origin is y = 310, and plot height 96 lands on 310 -
        // 96 = 214, just under the title band.
        dc->SetViewportExtent(Width, -(p.height - TitleBand));
        dc->SetViewportOrigin(0, p.top + p.height);
        const Rect plot{0, 0, Width, p.height - TitleBand};
        // Later calls paint over earlier ones, so a further line or an overlay can hide the series
        // where they cross. The pixel checks allow for this order.
        DrawSeries(*dc, nullptr, p.spec, chart, plot, 0);
        DrawFurtherLines(*dc, nullptr, p.spec, chart, plot, 0);
        DrawOverlays(*dc, p.spec, RequestOverlaySeries(nullptr, p.spec, chart), plot, chart, 0);
    }
    auto dc = image.Draw();
    dc->SetTextColor(PaletteColor(Foreground));
    dc->SetBackgroundMode(1);
    dc->TextOut(4, p.top + 1, BaseTitle(p, chart));
    // Drawn last, over the plot's lowest row. Values at the bottom of the scale are therefore not
    // visible, and the checks skip them.
    dc->FillRect(Rect{0, p.top + p.height - 1, Width, p.top + p.height}, PaletteColor(Grid));
}

// Read by ReferenceList, which has no other way to reach the chart. Being non-null also makes
// Render recompute relative strength against it.
ChartData* g_reference = nullptr;
std::vector<OpenChart> ReferenceList(WindowHandle) { return {{"REFERENCE.CSV", g_reference}}; }

// The tests fill this by position, so the order of the fields matters.
struct Entry {
    int row;
    std::int32_t style, d1, d2;
};

class FamilyRender : public ::testing::Test {
protected:
    void SetUp() override {
        StartPlatform();  // fonts for the titles
        // One folder per test: the tests may run side by side.
        const std::string directory = std::string(VEXLAR_BINARY_DIR) + "/family_render/" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string name = WriteSample(directory, 260);
        // LoadChart is given no file name; it works from this shared request. Assigning a fresh
        // one first clears whatever an earlier test left in it.
        OpenRequest& request = CurrentOpenRequest();
        request = OpenRequest{};
        std::snprintf(request.fileName, sizeof request.fileName, "%s", name.c_str());
        std::snprintf(request.symbol, sizeof request.symbol, "%s", name.c_str());
        std::snprintf(request.directory, sizeof request.directory, "%s", directory.c_str());
        request.sourceType = SourceAscii;
        ASSERT_NE(LoadChart(nullptr, chart, 512, PeriodDaily), 0);
        // Shows that no data line was dropped and that the header line was not taken for a record.
        ASSERT_EQ(chart.count, 260);
        // Puts records 140 to 259 in view. The 140 before them give the indicators a run-in, so
        // their lines have values across the view.
        chart.lastVisible = chart.count - 1;
        chart.firstVisible = chart.count - 120;
    }
    // gtest calls this even when an ASSERT in SetUp has failed.
    void TearDown() override { ReleaseSeries(chart); }

    // Draws the price graph (with the SAR overlay of the given step, 0 none) and every
    // entry below it into `file` and checks each line-style series and every further
    // line at sampled visible records.
    void Render(const char* file, const std::vector<Entry>& entries, std::int32_t priceSarStep = 0) {
        // Sized once, and panel 0 is the price graph, so entry i belongs to panel i + 1
        // throughout.
        std::vector<Panel> panels(entries.size() + 1);
        panels[0].top = 0;
        panels[0].height = PricePanel;
        ASSERT_GE(Create(panels[0], chart, RowPrice, StyleBar), 0);
        if (priceSarStep > 0) {
            // The SAR settings go in after the create request, so a recompute is needed for them
            // to take effect.
            panels[0].spec.sarStep = priceSarStep;
            panels[0].spec.sarMaximum = 200;
            GraphRequest recompute;
            recompute.request = ReqRecompute;
            recompute.spec = &panels[0].spec;
            recompute.data = &chart;
            ASSERT_EQ(DispatchGraphRequest(recompute), 1);
        }
        int top = PricePanel;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Panel& p = panels[i + 1];
            p.top = top;
            p.height = IndicatorPanel;
            top += IndicatorPanel;
            ASSERT_NE(Create(p, chart, entries[i].row, entries[i].style, entries[i].d1, entries[i].d2), -1)
                << entries[i].row;
            if (entries[i].row == RowRelativeStrength && g_reference) {
                // Against another open chart, found by its title.
                std::snprintf(p.spec.text, sizeof p.spec.text, "%s", "reference.csv");
                GraphRequest recompute;
                recompute.request = ReqRecompute;
                recompute.spec = &p.spec;
                recompute.data = &chart;
                ASSERT_EQ(DispatchGraphRequest(recompute), 1);
                // The recompute has replaced the series, so the value range must be worked out
                // again before the check below and the painting.
                ResetValueRange(p.spec);
            }
            // Heights are scaled by the distance between top and bottom, so an empty range could
            // not be drawn or checked.
            ASSERT_GT(p.spec.valueTop, p.spec.valueBottom) << entries[i].row;
        }
        Image image(Width, top, ColorWhite);
        for (Panel& p : panels) Paint(image, p, chart);
        const std::string png = std::string(VEXLAR_BINARY_DIR) + "/" + file;
        // Saved before the pixel checks, so a failing one leaves a picture to look at.
        ASSERT_TRUE(image.SavePng(png));

        const DatedGeometry g = MakeDatedGeometry(chart, Width);
        const Color fg = PaletteColor(Foreground);
        for (std::size_t i = 0; i < panels.size(); ++i) CheckFurtherLines(image, panels[i], g, file);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            Panel& p = panels[i + 1];
            int drawn = 0;
            // Its columns do not follow the records, so there is no value to look up at a record.
            // Foreground pixels are counted instead, leaving out the title band, whose text has
            // the same colour.
            if (p.spec.style == StylePointFigure) {
                for (int y = p.top + TitleBand; y < p.top + p.height - 1; ++y)
                    for (int x = 0; x < Width; ++x) drawn += image.Pixel(x, y) == fg;
                EXPECT_GT(drawn, 200) << file << " point and figure";
                continue;
            }
            // Bars and histograms have no line to follow. Their further lines were already checked
            // in the loop above.
            if (p.spec.style != StyleLine) continue;
            int checked = 0;
            // With records 140 to 259 in view this samples 145, 154 and so on to 253, 13 records
            // in all.
            for (int k = chart.firstVisible + 5; k < chart.lastVisible; k += 9) {
                PlotPoint pt;
                GraphRequest line;
                line.request = ReqLinePoint;
                line.index = k;
                line.result = &pt;
                line.spec = &p.spec;
                line.data = &chart;
                DispatchGraphRequest(line);
                if (!pt.valid || pt.end1 <= p.spec.valueBottom) continue;  // the separator covers the bottom edge
                // Where an overlay or a further line crosses the line it hides the series:
                // not counted against it.
                const bool hit = ShowsAt(image, p, g, k, pt.end1, [&](Color c) {
                    return c == fg || (p.spec.averages[0].days != 0 && c == PaletteColor(p.spec.averages[0].color)) ||
                           IsFurtherLineColor(p, c);
                });
                ++checked;
                EXPECT_TRUE(hit) << file << " row " << entries[i].row << " record " << k;
            }
            // Skipped records are not counted, so a series with hardly any values fails here
            // instead of passing unchecked.
            EXPECT_GT(checked, 5) << file << " row " << entries[i].row;
        }
    }
    // Whether the pixel of record k's value, or one above or below it (a line may run a
    // pixel off the exact height at steep segments), has a colour `accept` takes.
    template <typename Accept>
    static bool ShowsAt(const Image& image, const Panel& p, const DatedGeometry& g, int k, std::int32_t value,
                        Accept accept) {
        const int x = UnitX(LinePointUnit(k, g.firstVisible), g.unitWidth);
        // Mirrors the upward mapping in Paint: with top 200, height 110 and a value height of 48,
        // y is 262 and rows 261 to 263 are tried. The bounds test below keeps the search out of
        // the neighbouring panels.
        const int y = p.top + p.height - ValueHeight(p.spec, value, p.height - TitleBand);
        for (int dy = -1; dy <= 1; ++dy)
            if (y + dy >= p.top && y + dy < p.top + p.height && accept(image.Pixel(x, y + dy))) return true;
        return false;
    }

    bool IsFurtherLineColor(Panel& p, Color c) {
        const FurtherLines further = RequestFurtherLines(nullptr, p.spec, chart);
        for (int n = 0; n < further.lineCount; ++n)
            if (c == PaletteColor(further.lines[n].color)) return true;
        return false;
    }

    // Each further line shows its colour within a pixel of its value at sampled
    // records, or a later further line's where they cross.
    void CheckFurtherLines(const Image& image, Panel& p, const DatedGeometry& g, const char* file) {
        const FurtherLines further = RequestFurtherLines(nullptr, p.spec, chart);
        for (int n = 0; n < further.lineCount; ++n) {
            const GraphLine& line = further.lines[n];
            ASSERT_NE(line.values, nullptr) << file;
            const Color color = PaletteColor(line.color);
            int checked = 0;
            // Starts five records after the line's first valid value or the left edge of the view,
            // whichever comes later.
            for (int k = std::max(chart.firstVisible, line.firstValid) + 5; k < chart.lastVisible; k += 9) {
                // The panel's separator covers the bottom edge.
                if (line.values[k] <= p.spec.valueBottom) continue;
                const bool hit = ShowsAt(image, p, g, k, line.values[k], [&](Color c) {
                    // The last line must show its own colour, since no further line is drawn after
                    // it. For the others, any further line's colour is accepted.
                    return c == color || (n + 1 < further.lineCount && IsFurtherLineColor(p, c));
                });
                ++checked;
                EXPECT_TRUE(hit) << file << " graph " << p.spec.indicator.code << " line " << n + 2 << " record " << k;
            }
            EXPECT_GT(checked, 5) << file;
        }
    }
    ChartData chart;
};

// The final 20 is the SAR step for the price graph, so dots are checked there as well as in the
// SAR's own panel. That panel has bar style, so only its further line is sampled.
TEST_F(FamilyRender, TrendMoneyFlowSwing) {
    Render("family_trend_flow_swing.png",
           {{RowAverageTrueRange, StyleLine, 0, 0},
            {RowDirectionalIndex, StyleLine, 0, 0},
            {RowParabolicSar, StyleBar, 0, 0},
            {RowAroon, StyleLine, 0, 0},
            {RowMoneyFlowIndex, StyleLine, 0, 0},
            {RowAccumulationDistribution, StyleLine, 0, 0},
            {RowChaikinOscillator, StyleLine, 0, 0},
            {RowUltimateOscillator, StyleLine, 0, 0},
            {RowTrix, StyleLine, 0, 0},
            {RowChandeMomentum, StyleLine, 0, 0}},
           20);
}

TEST_F(FamilyRender, Momentum) {
    // Price momentum appears in both styles: the histogram only has to be created with a usable
    // scale and drawn, while the line is also checked at its values.
    Render("family_momentum.png", {{RowPriceRoc, StyleLine, 0, 0},
                                   {RowVolumeRoc, StyleLine, 0, 0},
                                   {RowPriceMomentum, StyleHistogram, 0, 0},
                                   {RowPriceMomentum, StyleLine, 0, 0},
                                   {RowPriceOscillator, StyleLine, 0, 0},
                                   {RowVolumeOscillator, StyleLine, 0, 0},
                                   {RowMacd, StyleLine, 0, 0}});
}

TEST_F(FamilyRender, Oscillators) {
    Render("family_oscillators.png", {{RowRsi, StyleLine, 0, 0},
                                      {RowRsi, StyleHistogram, 0, 0},
                                      {RowStochastic, StyleLine, 0, 0},
                                      {RowWilliamsR, StyleLine, 0, 0},
                                      {RowCci, StyleLine, 0, 0}});
}

TEST_F(FamilyRender, Volume) {
    Render("family_volume.png", {{RowVolume, StyleHistogram, 0, 0},
                                 {RowObv, StyleLine, 0, 0},
                                 {RowNegativeVolumeTrend, StyleLine, 0, 0},
                                 {RowPositiveVolumeTrend, StyleLine, 0, 0},
                                 {RowWeightedClose, StyleLine, 0, 0},
                                 {RowNegativeVolumeIndex, StyleLine, 0, 0},
                                 {RowPositiveVolumeIndex, StyleLine, 0, 0},
                                 {RowOpenInterest, StyleLine, 0, 0},
                                 {RowVolumeAccumulation, StyleLine, 0, 0},
                                 {RowForceIndex, StyleHistogram, 0, 0}});
}

TEST_F(FamilyRender, RelativeStrengthPerformanceDeviation) {
    // The reference: the same dates with closes on a slow wave around the chart's own.
    ChartData reference = chart;
    // i % 80 - 40 runs from -40 to 39, so the factor climbs from 0.8 to 1.195 and then drops back,
    // once every 80 records.
    for (int i = 0; i < reference.count; ++i)
        reference.series[SerClose][i] = static_cast<std::int32_t>(chart.series[SerClose][i] * (1.0 + 0.2 * ((i % 80) - 40) / 40.0));
    g_reference = &reference;
    SetOpenChartLister(ReferenceList);
    Render("family_relative.png", {{RowRelativeStrength, StyleLine, 0, 0},
                                   {RowPerformance, StyleLine, 0, 0},
                                   {RowStdDev, StyleLine, 0, 0}});
    // g_reference points at a local, so it and the lister must be cleared before the test returns.
    // A failed ASSERT inside Render leaves only Render, so these lines are still reached.
    SetOpenChartLister(nullptr);
    g_reference = nullptr;
}

TEST_F(FamilyRender, PointAndFigure) {
    Render("family_pointfigure.png", {{RowPointFigure, StyleLine, 0, 0}});
}

}  // namespace

// With few records in view (a monthly chart) the SAR's dots stay dots: no taller than a
// small part of the pane, not discs as wide as a record that cover the bars.
TEST_F(FamilyRender, SarDotsStaySmallWithFewRecordsInView) {
    // Set before Create and Paint so that both work with the same 20 records, each 720 / 20 = 36
    // pixels wide.
    chart.firstVisible = chart.count - 20;
    Panel p;
    p.top = 0;
    p.height = IndicatorPanel;
    ASSERT_GE(Create(p, chart, RowParabolicSar, StyleBar), 0);
    Image image(Width, p.height, ColorWhite);
    Paint(image, p, chart);
    const FurtherLines further = RequestFurtherLines(nullptr, p.spec, chart);
    ASSERT_EQ(further.lineCount, 1);
    const Color dot = PaletteColor(further.lines[0].color);
    int widest = 0;  // the longest run of dot pixels in a row
    for (int y = 0; y < p.height; ++y)
        for (int x = 0, run = 0; x < Width; ++x) {
            // The run restarts at each row and at each pixel of another colour, so dots that touch
            // within a row would count as one.
            run = image.Pixel(x, y) == dot ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    EXPECT_GE(widest, 3) << "the dots are drawn";
    // The plot is 96 pixels high, so the limit is 8 pixels, far below a record's 36.
    EXPECT_LE(widest, (p.height - TitleBand) / 12) << "a record is " << Width / 20 << " pixels wide";
}
