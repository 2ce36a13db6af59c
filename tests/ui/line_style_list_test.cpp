// The line-style items: three lines of the item's pen style and the two frames that
// show selection and focus, each redrawn alone when only its state changes.
#include <gtest/gtest.h>

#include "graph/palette.h"
#include "platform/window.h"
#include "ui/line_style_list.h"

namespace {

constexpr Color Untouched = MakeColor(1, 2, 3);

Image DrawItem(int style, unsigned action, unsigned state) {
    Image img(60, 25, Untouched);
    auto dc = img.Draw();
    DrawItemInfo info;
    info.item = style;
    info.itemData = style;
    info.action = action;
    info.state = state;
    info.rect = Rect{0, 0, 60, 25};
    info.dc = dc.get();
    DrawLineStyleItem(info);
    return img;
}

// Black pixels of row y between the frames.
int BlackRun(const Image& img, int y) {
    int n = 0;
    for (int x = 4; x < 57; ++x) n += img.Pixel(x, y) == ColorBlack;
    return n;
}

TEST(LineStyleItem, ThreeLinesOfTheStyleAtTheCentre) {
    StartPlatform();
    const Image solid = DrawItem(PenSolid, DrawEntire, 0);
    for (int y : {11, 12, 13}) EXPECT_EQ(BlackRun(solid, y), 53) << y;  // x 4 to 56: 2 short of the right edge
    EXPECT_EQ(BlackRun(solid, 10), 0);
    EXPECT_EQ(BlackRun(solid, 14), 0);
    EXPECT_EQ(solid.Pixel(3, 12), ColorWhite);
    for (int style : {PenDash, PenDot, PenDashDot, PenDashDotDot}) {
        const Image broken = DrawItem(style, DrawEntire, 0);
        EXPECT_GT(BlackRun(broken, 12), 5) << style;
        EXPECT_LT(BlackRun(broken, 12), 50) << "a broken line has gaps: " << style;
    }
}

TEST(LineStyleItem, FramesShowSelectionAndFocus) {
    StartPlatform();
    struct Case {
        unsigned action, state;
        Color outer, inner, line;
    } cases[] = {
        {DrawEntire, 0, ColorWhite, ColorWhite, ColorBlack},
        {DrawEntire, ItemSelected | ItemFocus, ColorBlack, PaletteColor(8), ColorBlack},
        {DrawSelect, ItemSelected, ColorBlack, Untouched, Untouched},  // only the selection frame
        {DrawFocus, ItemFocus, Untouched, PaletteColor(8), Untouched}, // only the focus frame
    };
    for (const Case& c : cases) {
        const Image img = DrawItem(PenSolid, c.action, c.state);
        EXPECT_EQ(img.Pixel(0, 5), c.outer) << c.action << "/" << c.state;
        EXPECT_EQ(img.Pixel(59, 24), c.outer) << c.action << "/" << c.state;
        EXPECT_EQ(img.Pixel(2, 5), c.inner) << c.action << "/" << c.state;
        EXPECT_EQ(img.Pixel(30, 22), c.inner) << c.action << "/" << c.state;
        EXPECT_EQ(img.Pixel(30, 12), c.line) << c.action << "/" << c.state;
    }
    MeasureItemInfo field{1005, -1, 0, 0}, item{1005, 0, 0, 0};
    MeasureLineStyleItem(field);
    MeasureLineStyleItem(item);
    EXPECT_EQ(field.height, 20);
    EXPECT_EQ(item.height, 25);
}

}  // namespace
