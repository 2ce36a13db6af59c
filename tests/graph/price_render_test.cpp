// A price graph of a sample price file drawn offscreen as bars, candlesticks
// and a line, each with two overlays, saved as a PNG and checked at pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/data_reader.h"
#include "graph/draw_styles.h"
#include "graph/geometry.h"
#include "graph/palette.h"
#include "indicators/catalog.h"
#include "chart/dates.h"
#include "sources/reader_table.h"

namespace {

constexpr int kWidth = 720, kPanel = 240;
constexpr int kForeground = 1, kBackground = 15, kSma = 12, kEma = 2;

// Writes an ASCII price file of `records` weekdays from 5 January 1998: a header line
// naming the layout, then date, open, high, low, close and volume of a seeded random walk.
std::string WriteSample(const std::string& directory, int records) {
    std::filesystem::create_directories(directory);
    const std::string name = "SAMPLE.CSV";
    std::ofstream out(directory + "/" + name);
    out << "DOHLCV\n";
    unsigned seed = 12345;
    auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16 & 0x7FFF; };
    double close = 40.0;
    int day = DayNumber(1998, 1, 5);
    for (int i = 0; i < records; ++i, ++day) {
        while (Weekday(day) < 2) ++day;  // Saturday 0, Sunday 1
        const CalendarDate d = DateFromDayNumber(day);
        const double open = close + (static_cast<int>(next() % 200) - 100) / 100.0;
        close = std::max(5.0, open + (static_cast<int>(next() % 300) - 145) / 100.0);
        const double high = std::max(open, close) + (next() % 80) / 100.0;
        const double low = std::min(open, close) - (next() % 80) / 100.0;
        char line[96];
        std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%u\n", d.month, d.day, 1900 + d.year, open, high,
                      low, close, 1000 + next());
        out << line;
    }
    return name;
}

bool LoadSample(const std::string& directory, const std::string& name, ChartData& chart) {
    OpenRequest& request = CurrentOpenRequest();
    request = OpenRequest{};
    std::snprintf(request.fileName, sizeof request.fileName, "%s", name.c_str());
    std::snprintf(request.symbol, sizeof request.symbol, "%s", name.c_str());
    std::snprintf(request.directory, sizeof request.directory, "%s", directory.c_str());
    request.sourceType = SourceAscii;
    return LoadChart(nullptr, chart, 512, PeriodDaily) != 0;
}

struct Panel {
    GraphSpec spec;
    int top = 0;  // device row of the panel's top edge
};

// Paints one panel in the painter's coordinates: y up from the panel's bottom edge.
void PaintPanel(Image& image, Panel& panel, ChartData& chart) {
    auto dc = image.Draw();
    dc->FillRect(Rect{0, panel.top, kWidth, panel.top + kPanel}, PaletteColor(panel.spec.backgroundColor));
    dc->SetAnisotropic(true);
    dc->SetWindowExtent(kWidth, kPanel);
    dc->SetViewportExtent(kWidth, -kPanel);
    dc->SetViewportOrigin(0, panel.top + kPanel);
    const Rect plot{0, 0, kWidth, kPanel};
    DrawSeries(*dc, nullptr, panel.spec, chart, plot, 0);
    DrawOverlays(*dc, panel.spec, RequestOverlaySeries(nullptr, panel.spec, chart), plot, chart, 0);
}

}  // namespace

TEST(PriceRender, BarsCandlesAndLineOfASampleFileWithTwoOverlays) {
    const std::string directory = VEXLAR_BINARY_DIR "/graph_render";
    const std::string name = WriteSample(directory, 200);
    ChartData chart;
    ASSERT_TRUE(LoadSample(directory, name, chart));
    ASSERT_EQ(chart.count, 200);
    ASSERT_NE(std::strchr(chart.format, 'O'), nullptr);
    chart.lastVisible = chart.count - 1;
    chart.firstVisible = chart.count - 120;  // 6 pixels a record

    Image image(kWidth, 3 * kPanel, ColorWhite);
    const std::int32_t styles[3] = {StyleBar, StyleCandlestick, StyleLine};
    Panel panels[3];
    for (int i = 0; i < 3; ++i) {
        Panel& p = panels[i];
        p.top = i * kPanel;
        p.spec.indicator = GraphKindOf(*IndicatorAt(RowPrice));
        p.spec.foregroundColor = kForeground;
        p.spec.backgroundColor = kBackground;
        p.spec.style = styles[i];
        p.spec.averages[0] = AverageSpec{10, AverageSimple, kSma, 0, 0.0};
        p.spec.averages[2] = AverageSpec{30, AverageExponential, kEma, 0, 0.0};
        GraphRequest create;
        create.request = ReqCreate;
        create.spec = &p.spec;
        create.data = &chart;
        ASSERT_GE(DispatchGraphRequest(create), 0);
        p.spec.style = styles[i];
        ASSERT_GT(p.spec.valueTop, p.spec.valueBottom);
        PaintPanel(image, p, chart);
    }
    const std::string png = VEXLAR_BINARY_DIR "/price_render.png";
    ASSERT_TRUE(image.SavePng(png));

    const auto& open = chart.series[SerOpen];
    const auto& high = chart.series[SerHigh];
    const auto& low = chart.series[SerLow];
    const auto& close = chart.series[SerClose];
    const DatedGeometry g = MakeDatedGeometry(chart, kWidth);
    auto deviceY = [&](const Panel& p, std::int32_t v) { return p.top + kPanel - ValueHeight(p.spec, v, kPanel); };
    auto at = [&](int x, int y) { return image.Pixel(x, y); };
    const Color fg = PaletteColor(kForeground);
    // Where an overlay crosses the pixel the series is hidden there: not checked.
    int checked = 0;
    auto expectSeries = [&](int x, int y, Color want, int k) {
        const Color c = at(x, y);
        if (c == PaletteColor(kSma) || c == PaletteColor(kEma)) return;
        ++checked;
        EXPECT_EQ(c, want) << "record " << k << " at " << x << "," << y;
    };

    for (int k = chart.firstVisible + 30; k < chart.lastVisible; k += 7) {
        const int x = UnitX(LinePointUnit(k, chart.firstVisible), g.unitWidth);
        // Bars: the close tick right of the bar and the range between high and low.
        const Panel& bars = panels[0];
        expectSeries(x + 1, deviceY(bars, close[k]), fg, k);
        expectSeries(x, (deviceY(bars, high[k]) + deviceY(bars, low[k])) / 2, fg, k);
        // Candles: a body clearly taller than its outline is hollow when rising, filled when falling.
        const Panel& candles = panels[1];
        const int yo = deviceY(candles, open[k]), yc = deviceY(candles, close[k]);
        if (std::abs(yo - yc) >= 4)
            expectSeries(x + 1, (yo + yc) / 2, close[k] > open[k] ? PaletteColor(kBackground) : fg, k);
        // Line: each record's close lies on it.
        expectSeries(x, deviceY(panels[2], close[k]), fg, k);
    }
    EXPECT_GT(checked, 20);
    // Both overlays appear in every panel.
    for (const Panel& p : panels) {
        int sma = 0, ema = 0;
        for (int y = p.top; y < p.top + kPanel; ++y)
            for (int x = 0; x < kWidth; ++x) {
                sma += at(x, y) == PaletteColor(kSma);
                ema += at(x, y) == PaletteColor(kEma);
            }
        EXPECT_GT(sma, kWidth / 2) << p.top;
        EXPECT_GT(ema, kWidth / 2) << p.top;
    }
    ReleaseSeries(chart);
}
