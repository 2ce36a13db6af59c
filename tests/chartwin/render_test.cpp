// The offscreen render entry: one chart window with its panes painted into a PNG.
#include <gtest/gtest.h>

#include "chartwin/render_chart.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "support/temp_dir.h"
#include "chart_fixture.h"

namespace {

class RenderTest : public ChartTest {
protected:
    RenderRequest Make(const std::string& name, std::vector<std::string> indicators) {
        Request(name);
        RenderRequest r;
        r.source = CurrentOpenRequest();
        r.outputPath = out.File("chart.png");
        r.width = 900;
        r.height = 640;
        r.indicators = std::move(indicators);
        return r;
    }
    TempDir out;
};

// Rows of the image that hold a black pixel within columns [x0, x1).
int DarkRows(const Image& image, int x0, int x1, int y0, int y1) {
    int rows = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.Pixel(x, y) == ColorBlack) {
                ++rows;
                break;
            }
    return rows;
}

TEST_F(RenderTest, PaintsPricePanesAndLabelledDateAxis) {
    data.Write("TEST.CSV", DailyText(300));
    RenderRequest r = Make("TEST.CSV", {"RSI", "MACD"});
    std::string error;
    ASSERT_EQ(RenderChartToPng(r, &error), 0) << error;
    Image image;
    ASSERT_TRUE(image.LoadPng(r.outputPath));
    EXPECT_EQ(image.Width(), 900);
    EXPECT_EQ(image.Height(), 640);
    if (const char* keep = std::getenv("VEXLAR_KEEP_RENDER")) image.SavePng(keep);
    // The date axis (above the scroll bar at the bottom) carries black label text in both rows.
    const int axisTop = 640 - ScrollBarExtent() - 2 * LabelLineHeight();
    EXPECT_GT(DarkRows(image, 10, 700, axisTop + 2, axisTop + LabelLineHeight()), 3);
    EXPECT_GT(DarkRows(image, 10, 700, axisTop + LabelLineHeight() + 1, 640 - ScrollBarExtent()), 3);
}

TEST_F(RenderTest, RefusesUnknownIndicatorsMissingDataAndBadSizes) {
    data.Write("TEST.CSV", DailyText(50));
    data.Write("CLOSE.CSV", "DC\n1/2/98,10\n1/5/98,11\n1/6/98,12\n");
    const struct {
        const char* file;
        std::vector<std::string> indicators;
        int width;
    } cases[] = {
        {"TEST.CSV", {"NOPE"}, 900},   // not in the catalogue
        {"CLOSE.CSV", {"Vol"}, 900},   // the data have no volume
        {"MISSING.CSV", {}, 900},      // no such file
        {"TEST.CSV", {}, 20},          // too small to paint
    };
    for (const auto& c : cases) {
        RenderRequest r = Make(c.file, c.indicators);
        r.width = c.width;
        std::string error;
        EXPECT_EQ(RenderChartToPng(r, &error), 1) << c.file;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(FileExists(r.outputPath)) << c.file;
    }
}

// Intraday records: the default (daily) render shows them as they are; weekly bars
// cannot be made of them.
TEST_F(RenderTest, IntradayDataPaintInTheirOwnPeriodAndRefuseWeeklyBars) {
    std::string text = "DTOHLCV\n";
    for (int day = 4; day <= 8; ++day)
        for (int hour = 9; hour < 16; ++hour) {
            char line[96];
            std::snprintf(line, sizeof line, "3/%d/2024,%02d0000,100,101,99,%d.5,%d\n", day, hour,
                          100 + hour % 3, 1000 + 7 * hour);
            text += line;
        }
    data.Write("INTRA.CSV", text);
    RenderRequest r = Make("INTRA.CSV", {"Vol"});
    std::string error;
    EXPECT_EQ(RenderChartToPng(r, &error), 0) << error;
    Image image;
    ASSERT_TRUE(image.LoadPng(r.outputPath));
    EXPECT_EQ(image.Width(), 900);
    // The top row of the date axis carries the weekday names (dark, smoothed text).
    const int axisTop = 640 - ScrollBarExtent() - 2 * LabelLineHeight();
    int textPixels = 0;
    for (int y = axisTop + 2; y < axisTop + LabelLineHeight() - 1; ++y)
        for (int x = 10; x < 700; ++x) textPixels += ColorRed(image.Pixel(x, y)) < 96;
    EXPECT_GT(textPixels, 20);

    std::remove(r.outputPath.c_str());
    r.period = PeriodWeekly;
    EXPECT_EQ(RenderChartToPng(r, &error), 1);
    EXPECT_FALSE(FileExists(r.outputPath));
}

}  // namespace
