// The chart laid out on a page (1051): the panes share the rectangle by "GraphSizing",
// the date axis takes two printer lines at the bottom, the caller's rectangle comes back.
#include "chart_fixture.h"

namespace {

using PrintLayoutTest = ChartTest;

// The share of pixels of row y between x0 and x1 that are black.
double BlackShare(const Image& image, int y, int x0, int x1) {
    int black = 0;
    for (int x = x0; x < x1; ++x) black += image.Pixel(x, y) == ColorBlack;
    return static_cast<double>(black) / (x1 - x0);
}

TEST_F(PrintLayoutTest, PanesAndDateAxisShareThePageRectangle) {
    Settings("[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\n");
    ASSERT_NE(OpenDaily(120), nullptr);
    Image page(600, 500, ColorWhite);
    auto dc = page.Draw();
    PrintArea area;
    area.dc = dc.get();
    area.labelWidth = 60;
    area.lineHeight = 12;
    area.charWidth = 7;
    area.left = 20;
    area.top = 20;
    area.right = 580;
    area.bottom = 480;
    SendMsg(chart, MsgPrintArea, 0, reinterpret_cast<MsgParam>(&area));
    dc.reset();
    if (const char* keep = std::getenv("VEXLAR_KEEP_RENDER")) page.SavePng(keep);

    EXPECT_EQ(area.top, 20);
    EXPECT_EQ(area.bottom, 480);
    EXPECT_EQ(SendMsg(chart, MsgIsBusy), 0);
    // 460 - 24 = 436 for the panes; the price pane takes 70 per cent: 305 pixels.
    const int priceBottom = 20 + 436 * 70 / 100;
    const int indicatorBottom = priceBottom + (436 - 436 * 70 / 100);
    const struct {
        const char* what;
        int y;
    } edges[] = {{"price top", 20},
                 {"price bottom", priceBottom - 1},
                 {"indicator top", priceBottom},
                 {"indicator bottom", indicatorBottom - 1},
                 {"date axis top", indicatorBottom},
                 {"date axis middle line", indicatorBottom + 12},
                 {"date axis bottom", 479}};
    for (const auto& e : edges) EXPECT_GT(BlackShare(page, e.y, 25, 500), 0.9) << e.what << " at " << e.y;
    // Below the rectangle nothing is drawn.
    EXPECT_EQ(BlackShare(page, 485, 25, 500), 0.0);
    // The date labels are in the axis: black text in its top row.
    double text = 0;
    for (int y = indicatorBottom + 2; y < indicatorBottom + 11; ++y) text += BlackShare(page, y, 25, 500);
    EXPECT_GT(text, 0.0);
    // The axis is as wide as the plots: no date is printed under the value labels'
    // column, where it would stand beside records of other dates.
    for (int y = indicatorBottom + 2; y < 478; ++y)
        EXPECT_EQ(BlackShare(page, y, 580 - 60 + 2, 578), 0.0) << "under the value labels at " << y;
}

}  // namespace
