// vexlar --render --scale 2: the chart of a sample with an indicator pane, painted as on
// a screen of device pixel ratio 2, is twice the pixels each way with the same layout:
// wherever the render of scale 1 is one colour over a 5 x 5 neighbourhood (inside
// plots, label columns, the date axis, away from the edges of lines and text), the
// render of scale 2 holds that colour over the whole 2 x 2 block: nothing is moved.
// Lines are whole blocks too, not blurred; text is drawn at the finer resolution.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/draw.h"
#include "platform/files.h"
#include "platform/window.h"
#include "support/temp_dir.h"

namespace {

int Render(const std::string& png, const char* scale) {
    const std::string command = "QT_QPA_PLATFORM=offscreen '" VEXLAR_BINARY_DIR "/vexlar' --render '" + png +
                                "' --size 700x450 --scale " + scale + " --indicators RSI '" VEXLAR_SOURCE_DIR
                                "/samples/ACME.CSV' >/dev/null 2>&1";
    return std::system(command.c_str());
}

bool UniformAround(const Image& image, int x, int y, int r) {
    const Color c = image.Pixel(x, y);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (image.Pixel(x + dx, y + dy) != c) return false;
    return true;
}

TEST(RenderScale, ScaleTwoIsTheSameLayoutAtTwiceThePixels) {
    TempDir dir;
    setenv("VEXLAR_HOME", dir.path().c_str(), 1);
    StartPlatform();
    const std::string onePng = dir.File("one.png"), twoPng = dir.File("two.png");
    ASSERT_EQ(Render(onePng, "1"), 0);
    ASSERT_EQ(Render(twoPng, "2"), 0);
    Image one, two;
    ASSERT_TRUE(one.LoadPng(onePng));
    ASSERT_TRUE(two.LoadPng(twoPng));
    ASSERT_EQ(one.Width(), 700);
    ASSERT_EQ(one.Height(), 450);
    ASSERT_EQ(two.Width(), 1400);
    ASSERT_EQ(two.Height(), 900);

    int checked = 0, moved = 0, fine = 0;
    for (int y = 2; y < one.Height() - 2; ++y)
        for (int x = 2; x < one.Width() - 2; ++x) {
            const Color a = two.Pixel(2 * x, 2 * y);
            const bool block = a == two.Pixel(2 * x + 1, 2 * y) && a == two.Pixel(2 * x, 2 * y + 1) &&
                               a == two.Pixel(2 * x + 1, 2 * y + 1);
            fine += !block;
            if (!UniformAround(one, x, y, 2)) continue;
            ++checked;
            moved += !block || a != one.Pixel(x, y);
        }
    EXPECT_GT(checked, one.Width() * one.Height() / 2);
    EXPECT_EQ(moved, 0);
    // Inside the price plot, below its title line, are only the bars and the grid:
    // there each pixel of scale 1 is exactly a whole block of scale 2.
    int blurred = 0;
    for (int y = 50; y < 240; ++y)
        for (int x = 10; x < 580; ++x)
            for (int k = 0; k < 4; ++k) blurred += two.Pixel(2 * x + k % 2, 2 * y + k / 2) != one.Pixel(x, y);
    EXPECT_EQ(blurred, 0);
    EXPECT_GT(fine, 500) << "text and labels carry detail finer than a pixel of the layout";
    unsetenv("VEXLAR_HOME");
}

TEST(RenderScale, AScaleOutOfRangeIsAUsageError) {
    TempDir dir;
    setenv("VEXLAR_HOME", dir.path().c_str(), 1);
    const int status = Render(dir.File("x.png"), "9");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
    EXPECT_FALSE(Image().LoadPng(dir.File("x.png")));
    unsetenv("VEXLAR_HOME");
}

// The extension chooses: OUT.svg is a vector picture of the same window, the price
// title and the value labels as text, the series as paths.
TEST(RenderSvg, AnSvgNameWritesTheChartAsVectors) {
    TempDir dir;
    const std::string svg = dir.File("chart.SVG");
    const std::string command = "QT_QPA_PLATFORM=offscreen VEXLAR_HOME='" + dir.path() + "' '" VEXLAR_BINARY_DIR
                                "/vexlar' --render '" + svg + "' --size 700x450 --indicators RSI '" VEXLAR_SOURCE_DIR
                                "/samples/ACME.CSV' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string text;
    ASSERT_TRUE(ReadWholeFile(svg, text));
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("viewBox=\"0 0 700 450\""), std::string::npos);
    EXPECT_NE(text.find(">ACME.CSV -"), std::string::npos) << "the price title as text";
    EXPECT_NE(text.find(">RSI"), std::string::npos) << "the indicator's title as text";
    int paths = 0;
    for (std::size_t at = text.find("<polyline"); at != std::string::npos; at = text.find("<polyline", at + 1)) ++paths;
    EXPECT_GT(paths, 500) << "the price bars and the RSI line";
}

}  // namespace
