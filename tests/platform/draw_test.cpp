// Drawing context tests: pixels read back from offscreen images.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/window.h"

namespace {

constexpr Color Red = MakeColor(255, 0, 0);
constexpr Color Blue = MakeColor(0, 0, 255);
constexpr Color Green = MakeColor(0, 160, 0);

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override { StartPlatform(); }
};

// Bounding box of pixels that differ from `background`; false when there are none.
bool InkBounds(const Image& img, Color background, Rect& out) {
    bool any = false;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.Pixel(x, y) != background) {
                if (!any) out = Rect{x, y, x + 1, y + 1};
                any = true;
                out.left = std::min(out.left, x);
                out.top = std::min(out.top, y);
                out.right = std::max(out.right, x + 1);
                out.bottom = std::max(out.bottom, y + 1);
            }
    return any;
}

// The on/off runs of row y from x0 for n pixels, as lengths starting with an "on" run.
std::vector<int> Runs(const Image& img, int y, int x0, int n, Color on) {
    std::vector<int> runs;
    bool state = true;
    int len = 0;
    for (int x = x0; x < x0 + n; ++x) {
        bool isOn = img.Pixel(x, y) == on;
        if (isOn == state) {
            ++len;
        } else {
            runs.push_back(len);
            state = isOn;
            len = 1;
        }
    }
    runs.push_back(len);
    return runs;
}

TEST_F(DrawTest, RectangleAndFillKeepRightAndBottomEdgesExclusive) {
    Image img(20, 20);
    {
        auto dc = img.Draw();
        dc->SetPen(Pen{PenSolid, 1, ColorBlack});
        dc->SetBrush(Brush{false, Red});
        dc->Rectangle(2, 3, 8, 7);  // covers x 2..7, y 3..6
        dc->FillRect(Rect{10, 10, 13, 12}, Blue);
    }
    // Outline on the border pixels, brush inside, nothing on the right and bottom edges.
    EXPECT_EQ(img.Pixel(2, 3), ColorBlack);
    EXPECT_EQ(img.Pixel(7, 6), ColorBlack);
    EXPECT_EQ(img.Pixel(7, 3), ColorBlack);
    EXPECT_EQ(img.Pixel(2, 6), ColorBlack);
    EXPECT_EQ(img.Pixel(3, 4), Red);
    EXPECT_EQ(img.Pixel(6, 5), Red);
    EXPECT_EQ(img.Pixel(8, 4), ColorWhite);
    EXPECT_EQ(img.Pixel(4, 7), ColorWhite);
    EXPECT_EQ(img.Pixel(1, 4), ColorWhite);
    EXPECT_EQ(img.Pixel(4, 2), ColorWhite);

    Rect ink;
    ASSERT_TRUE(InkBounds(img, ColorWhite, ink));
    EXPECT_EQ(img.Pixel(10, 10), Blue);
    EXPECT_EQ(img.Pixel(12, 11), Blue);
    EXPECT_EQ(img.Pixel(13, 11), ColorWhite);
    EXPECT_EQ(img.Pixel(12, 12), ColorWhite);
}

TEST_F(DrawTest, LineToLeavesOutItsLastPixel) {
    Image img(20, 20);
    {
        auto dc = img.Draw();
        dc->MoveTo(2, 2);
        dc->LineTo(10, 2);   // horizontal
        dc->MoveTo(2, 5);
        dc->LineTo(8, 11);   // diagonal
        dc->MoveTo(15, 15);
        dc->LineTo(15, 4);   // upward
    }
    for (int x = 2; x < 10; ++x) EXPECT_EQ(img.Pixel(x, 2), ColorBlack) << x;
    EXPECT_EQ(img.Pixel(10, 2), ColorWhite);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(img.Pixel(2 + i, 5 + i), ColorBlack) << i;
    EXPECT_EQ(img.Pixel(8, 11), ColorWhite);
    EXPECT_EQ(img.Pixel(15, 15), ColorBlack);
    EXPECT_EQ(img.Pixel(15, 5), ColorBlack);
    EXPECT_EQ(img.Pixel(15, 4), ColorWhite);
}

TEST_F(DrawTest, LinePointsAreThePixelsLineToDraws) {
    const std::vector<std::pair<Point, Point>> lines = {
        {{3, 3}, {30, 11}}, {{30, 25}, {2, 14}}, {{10, 2}, {13, 28}}, {{5, 5}, {5, 5}}, {{20, 20}, {8, 20}}};
    for (const auto& [a, b] : lines) {
        Image img(32, 32);
        {
            auto dc = img.Draw();
            dc->MoveTo(a.x, a.y);
            dc->LineTo(b.x, b.y);
        }
        std::vector<Point> pts = LinePoints(a, b);
        EXPECT_EQ(pts.size(), static_cast<std::size_t>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y))));
        int drawn = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) drawn += img.Pixel(x, y) == ColorBlack;
        EXPECT_EQ(drawn, static_cast<int>(pts.size()));
        for (const Point& p : pts) EXPECT_EQ(img.Pixel(p.x, p.y), ColorBlack) << p.x << "," << p.y;
        if (!pts.empty()) {
            EXPECT_EQ(pts.front().x, a.x);
            EXPECT_EQ(pts.front().y, a.y);
        }
    }
}

TEST_F(DrawTest, EachPenStyleDrawsItsPattern) {
    struct Case {
        int style;
        std::vector<int> runs;  // on, off, on, ... over 48 pixels
    };
    const std::vector<Case> cases = {
        {PenSolid, {48}},
        {PenDash, {18, 6, 18, 6}},
        {PenDot, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {PenDashDot, {9, 6, 3, 6, 9, 6, 3, 6}},
        {PenDashDotDot, {9, 3, 3, 3, 3, 3, 9, 3, 3, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        Image img(60, 8, Green);
        {
            auto dc = img.Draw();
            dc->SetPen(Pen{c.style, 1, Red});
            dc->SetBackgroundMode(BackgroundTransparent);
            dc->MoveTo(0, 2);
            dc->LineTo(48, 2);
            // Opaque mode paints the gaps in the background colour.
            dc->SetBackgroundMode(BackgroundOpaque);
            dc->SetBackgroundColor(Blue);
            dc->MoveTo(0, 5);
            dc->LineTo(48, 5);
        }
        EXPECT_EQ(Runs(img, 2, 0, 48, Red), c.runs) << "style " << c.style;
        EXPECT_EQ(Runs(img, 5, 0, 48, Red), c.runs) << "style " << c.style;
        for (int x = 0; x < 48; ++x) {
            EXPECT_NE(img.Pixel(x, 2), Blue);  // transparent gaps keep what was there
            if (img.Pixel(x, 5) != Red) {
                EXPECT_EQ(img.Pixel(x, 5), Blue) << "style " << c.style << " x " << x;
            }
        }
        EXPECT_EQ(img.Pixel(48, 2), Green);
    }
    // The pattern continues across the segments of one path.
    Image img(60, 4);
    {
        auto dc = img.Draw();
        dc->SetPen(Pen{PenDash, 1, ColorBlack});
        dc->SetBackgroundMode(BackgroundTransparent);
        dc->MoveTo(0, 1);
        dc->LineTo(10, 1);
        dc->LineTo(48, 1);
    }
    EXPECT_EQ(Runs(img, 1, 0, 48, ColorBlack), (std::vector<int>{18, 6, 18, 6}));
}

// A line mostly outside the image draws the pixels the whole line has there, its
// dashes in the phase they have at that distance from the start, and a line with an
// end two billion pixels away is drawn without stepping those pixels.
TEST_F(DrawTest, LinesOutsideTheImageAreClippedBeforeTheyAreStepped) {
    for (int style : {PenSolid, PenDash, PenDashDotDot}) {
        Image wide(300, 8, Green), narrow(40, 8, Green);
        {
            auto dc = wide.Draw();
            dc->SetPen(Pen{style, 1, Red});
            dc->MoveTo(0, 3);
            dc->LineTo(250, 3);
            dc->LineTo(0, 5);  // the next segment continues the phase
        }
        {
            auto dc = narrow.Draw();
            dc->SetPen(Pen{style, 1, Red});
            dc->SetViewportOrigin(-100, 0);  // device x = logical x - 100
            dc->MoveTo(0, 3);
            dc->LineTo(250, 3);
            dc->LineTo(0, 5);
        }
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 40; ++x) EXPECT_EQ(narrow.Pixel(x, y), wide.Pixel(x + 100, y)) << style << " " << x << "," << y;
    }
    Image img(64, 64, Green);
    {
        auto dc = img.Draw();
        dc->SetPen(Pen{PenDot, 1, Red});
        dc->SetBackgroundMode(BackgroundTransparent);
        dc->MoveTo(2, 2);
        dc->LineTo(2000000000, 2000000000);
        dc->SetPen(Pen{PenSolid, 3, Blue});
        dc->MoveTo(60, 2);
        dc->LineTo(60, -2000000000);
    }
    for (int i = 2; i < 64; ++i) EXPECT_EQ(img.Pixel(i, i), ((i - 2) / 3) % 2 == 0 ? Red : Green) << i;
    EXPECT_EQ(img.Pixel(60, 1), Blue);
}

TEST_F(DrawTest, YUpMappingPutsLogicalZeroAtTheBottomAndKeepsTextUpright) {
    const int w = 120, h = 80;
    auto setYUp = [&](DrawContext& dc) {
        dc.SetAnisotropic(true);
        dc.SetWindowExtent(w, h);
        dc.SetViewportExtent(w, -h);
        dc.SetViewportOrigin(0, h);
    };
    Image img(w, h);
    {
        auto dc = img.Draw();
        setYUp(*dc);
        EXPECT_EQ(dc->ToDevice(Point{0, 0}).y, h);
        EXPECT_EQ(dc->ToDevice(Point{10, 30}).y, h - 30);
        EXPECT_EQ(dc->ToLogical(Point{10, h - 30}).y, 30);
        // Logical rows 0..9 are the bottom ten device rows.
        dc->FillRect(Rect{0, 0, 20, 10}, Red);
        dc->SetPen(Pen{PenSolid, 1, Blue});
        dc->MoveTo(30, 0);
        dc->LineTo(30, 40);  // upward from the bottom, last pixel left out
    }
    EXPECT_EQ(img.Pixel(5, h - 1), Red);
    EXPECT_EQ(img.Pixel(5, h - 10), Red);
    EXPECT_EQ(img.Pixel(5, h - 11), ColorWhite);
    EXPECT_EQ(img.Pixel(30, h - 40 + 1), Blue);
    EXPECT_EQ(img.Pixel(30, h - 40), ColorWhite);

    // Text drawn at a logical point under the flip is the same picture as text drawn
    // at the mapped device point without a mapping: upright, not mirrored.
    FontSpec font;
    font.height = -24;
    font.weight = 700;
    Image flipped(w, h), plain(w, h);
    {
        auto dc = flipped.Draw();
        setYUp(*dc);
        dc->SetFont(font);
        dc->SetBackgroundMode(BackgroundTransparent);
        dc->SetTextAlign(AlignLeft | AlignBottom);
        dc->TextOut(10, 20, "Fg");
    }
    {
        auto dc = plain.Draw();
        dc->SetFont(font);
        dc->SetBackgroundMode(BackgroundTransparent);
        dc->SetTextAlign(AlignLeft | AlignBottom);
        dc->TextOut(10, h - 20, "Fg");
    }
    Rect ink;
    ASSERT_TRUE(InkBounds(flipped, ColorWhite, ink));
    EXPECT_LE(ink.bottom, h - 20);  // bottom alignment: the text sits above its reference point
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(flipped.Pixel(x, y), plain.Pixel(x, y)) << x << "," << y;
    // The "F" has its bar at the top: its top rows hold more ink than the rows just
    // above the baseline (a mirrored glyph would be the other way round).
    int fWidth = 0, descent = 0;
    {
        Image probe(w, h);
        auto dc = probe.Draw();
        dc->SetFont(font);
        fWidth = dc->TextExtent("F").cx;
        descent = dc->GetTextMetrics().descent;
    }
    const int baseline = h - 20 - descent;
    auto inkInRow = [&](int y) {
        int n = 0;
        for (int x = 10; x < 10 + fWidth; ++x) n += flipped.Pixel(x, y) != ColorWhite;
        return n;
    };
    EXPECT_GT(inkInRow(ink.top) + inkInRow(ink.top + 1), inkInRow(baseline - 1) + inkInRow(baseline - 2));
}

// Text is UTF-8; bytes that are no UTF-8 (older settings) count one character each.
TEST_F(DrawTest, TextIsUtf8WithSingleBytesForTextThatIsNot) {
    FontSpec font;
    font.height = -20;
    font.face = "Courier";  // monospaced: every character as wide as the next
    Image img(100, 40);
    auto dc = img.Draw();
    dc->SetFont(font);
    const int one = dc->TextExtent("U").cx;
    EXPECT_EQ(dc->TextExtent("\xC3\x9C").cx, one) << "U-umlaut in UTF-8 is one character";
    EXPECT_EQ(dc->TextExtent("\xE2\x82\xAC").cx, one) << "the euro sign";
    EXPECT_EQ(dc->TextExtent("\xDC").cx, one) << "a cp1252 byte alone";
    EXPECT_EQ(dc->TextExtent("\xDC\xDC").cx, 2 * one);
}

TEST_F(DrawTest, TextMetricsMatchTheDrawnText) {
    FontSpec font;
    font.height = -20;
    Image img(300, 60);
    TextMetrics tm;
    Size extent, one;
    {
        auto dc = img.Draw();
        dc->SetFont(font);
        tm = dc->GetTextMetrics();
        extent = dc->TextExtent("HHHHHHHHHH");
        one = dc->TextExtent("H");
        dc->SetBackgroundMode(BackgroundTransparent);
        dc->SetTextAlign(AlignLeft | AlignTop);
        dc->TextOut(10, 10, "HHHHHHHHHH");
    }
    EXPECT_EQ(tm.height, tm.ascent + tm.descent);
    EXPECT_GE(tm.height, 20);
    EXPECT_LT(tm.height, 32);
    EXPECT_GE(tm.externalLeading, 0);
    EXPECT_GT(tm.averageCharWidth, 0);
    EXPECT_GE(tm.maxCharWidth, tm.averageCharWidth);
    EXPECT_EQ(extent.cy, tm.height);
    EXPECT_NEAR(extent.cx, 10 * one.cx, 10);

    Rect ink;
    ASSERT_TRUE(InkBounds(img, ColorWhite, ink));
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + extent.cx);
    EXPECT_GT(ink.right - ink.left, extent.cx * 8 / 10);  // the ink fills most of the extent
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + tm.ascent);  // capitals stand on the baseline
    EXPECT_GT(ink.bottom - ink.top, tm.ascent / 2);

    // Right and centre alignment place the text by its measured width.
    Image aligned(300, 60);
    {
        auto dc = aligned.Draw();
        dc->SetFont(font);
        dc->SetBackgroundMode(BackgroundTransparent);
        dc->SetTextAlign(AlignRight | AlignTop);
        dc->TextOut(200, 5, "HHHHHHHHHH");
    }
    ASSERT_TRUE(InkBounds(aligned, ColorWhite, ink));
    EXPECT_LE(ink.right, 200);
    EXPECT_GE(ink.left, 200 - extent.cx);

    // An opaque background fills the text cell: extent wide, height tall.
    Image opaque(300, 60);
    {
        auto dc = opaque.Draw();
        dc->SetFont(font);
        dc->SetBackgroundColor(Blue);
        dc->TextOut(0, 0, "HHHHHHHHHH");
    }
    EXPECT_EQ(opaque.Pixel(1, tm.height - 1), Blue);
    EXPECT_EQ(opaque.Pixel(1, tm.height), ColorWhite);
    EXPECT_EQ(opaque.Pixel(extent.cx, 1), ColorWhite);
}

TEST_F(DrawTest, InvertingTwiceRestoresTheImageExactly) {
    Image img(64, 48);
    {
        auto dc = img.Draw();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; x += 4) dc->FillRect(Rect{x, y, x + 4, y + 1}, MakeColor(x * 4, y * 5, (x + y) * 2));
    }
    const Image before = img;
    auto band = [](DrawContext& dc) {
        // A rubber band (not-xor with the default black pen), a xor line with a white
        // pen, an inverted rectangle and a styled polyline with joints.
        dc.SetDrawMode(DrawNotXorPen);
        dc.SetBrush(Brush{true, ColorWhite});
        dc.SetPen(Pen{PenSolid, 1, ColorBlack});
        dc.Rectangle(5, 5, 40, 30);
        dc.SetDrawMode(DrawXorPen);
        dc.SetPen(Pen{PenSolid, 1, ColorWhite});
        dc.MoveTo(20, 0);
        dc.LineTo(20, 48);
        dc.InvertRect(Rect{30, 10, 50, 20});
        dc.SetDrawMode(DrawInvert);
        dc.SetPen(Pen{PenDot, 1, ColorBlack});
        dc.SetBackgroundMode(BackgroundTransparent);
        const Point pts[] = {{0, 40}, {30, 12}, {60, 40}, {10, 44}};
        dc.Polyline(pts, 4);
    };
    {
        auto dc = img.Draw();
        band(*dc);
    }
    // Once: the pixels are inverted.
    Color c = before.Pixel(20, 35);
    EXPECT_EQ(img.Pixel(20, 35), MakeColor(255 - ColorRed(c), 255 - ColorGreen(c), 255 - ColorBlue(c)));
    c = before.Pixel(5, 17);
    EXPECT_EQ(img.Pixel(5, 17), MakeColor(255 - ColorRed(c), 255 - ColorGreen(c), 255 - ColorBlue(c)));
    {
        auto dc = img.Draw();
        band(*dc);
    }
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) ASSERT_EQ(img.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
}

TEST_F(DrawTest, SaveRestoreClipAndImageCopies) {
    Image img(40, 40);
    {
        auto dc = img.Draw();
        dc->SetPen(Pen{PenSolid, 1, Red});
        int depth = dc->Save();
        EXPECT_EQ(depth, 1);
        dc->SetPen(Pen{PenSolid, 1, Blue});
        dc->SetViewportOrigin(10, 10);
        dc->SetClipRect(Rect{0, 0, 5, 5});
        dc->FillRect(Rect{0, 0, 20, 20}, Green);  // clipped to device 10..14
        dc->Restore(-1);
        EXPECT_EQ(dc->GetPen().color, Red);
        EXPECT_EQ(dc->ToDevice(Point{0, 0}).x, 0);
        dc->MoveTo(0, 30);
        dc->LineTo(5, 30);
    }
    EXPECT_EQ(img.Pixel(10, 10), Green);
    EXPECT_EQ(img.Pixel(14, 14), Green);
    EXPECT_EQ(img.Pixel(15, 14), ColorWhite);
    EXPECT_EQ(img.Pixel(14, 15), ColorWhite);
    EXPECT_EQ(img.Pixel(2, 30), Red);

    // A memory bitmap copied out of an image and back.
    Image saved(6, 6, ColorBlack);
    {
        auto dc = img.Draw();
        ASSERT_TRUE(dc->CopyToImage(10, 10, 6, 6, saved, 0, 0));
        dc->FillRect(Rect{0, 0, 40, 40}, ColorWhite);
        dc->DrawImage(20, 20, saved, 0, 0, 6, 6);
    }
    EXPECT_EQ(saved.Pixel(0, 0), Green);
    EXPECT_EQ(saved.Pixel(5, 5), ColorWhite);
    EXPECT_EQ(img.Pixel(20, 20), Green);
    EXPECT_EQ(img.Pixel(24, 24), Green);
    EXPECT_EQ(img.Pixel(25, 25), ColorWhite);
    EXPECT_EQ(img.Pixel(19, 19), ColorWhite);
}

TEST_F(DrawTest, PngRoundTripKeepsPixels) {
    Image img(8, 6, Blue);
    {
        auto dc = img.Draw();
        dc->SetPixel(3, 2, Red);
    }
    std::string path = std::string(VEXLAR_BINARY_DIR) + "/tests/draw_roundtrip.png";
    ASSERT_TRUE(img.SavePng(path));
    Image back;
    ASSERT_TRUE(back.LoadPng(path));
    EXPECT_EQ(back.Width(), 8);
    EXPECT_EQ(back.Height(), 6);
    EXPECT_EQ(back.Pixel(3, 2), Red);
    EXPECT_EQ(back.Pixel(4, 2), Blue);
    EXPECT_FALSE(Image().SavePng(path));
}

// Every pixel comes back from the file: flat areas, lines and noise of every colour, at
// a width whose rows are not a multiple of any word.
TEST_F(DrawTest, PngKeepsEveryPixelOfAChartLikePicture) {
    const int w = 257, h = 61;
    Image img(w, h, ColorBlack);
    std::uint32_t seed = 5;
    {
        auto dc = img.Draw();
        for (int x = 0; x < w; ++x) dc->SetPixel(x, 30, Green);
        for (int y = 0; y < h; ++y) dc->SetPixel(100, y, Red);
        for (int y = 40; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1103515245u + 12345u;
                dc->SetPixel(x, y, MakeColor(seed >> 24, (seed >> 16) & 0xFF, (seed >> 8) & 0xFF));
            }
    }
    const std::string path = std::string(VEXLAR_BINARY_DIR) + "/tests/draw_every_pixel.png";
    ASSERT_TRUE(img.SavePng(path));
    Image back;
    ASSERT_TRUE(back.LoadPng(path));
    ASSERT_EQ(back.Width(), w);
    ASSERT_EQ(back.Height(), h);
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) differing += back.Pixel(x, y) != img.Pixel(x, y);
    EXPECT_EQ(differing, 0);
    std::remove(path.c_str());
    EXPECT_FALSE(img.SavePng(std::string(VEXLAR_BINARY_DIR) + "/tests/no such directory/x.png"));
}

TEST_F(DrawTest, TextInARectangleIsAlignedClippedAndExpandsTabs) {
    FontSpec font;
    font.height = -14;
    struct Case {
        unsigned flags;
        const char* what;
    };
    const Rect box{20, 10, 220, 50};
    Size extent;
    TextMetrics tm;
    for (const Case& c : {Case{TextLeft | TextSingleLine | TextVCenter, "left"},
                          Case{TextCenter | TextSingleLine | TextVCenter, "centre"},
                          Case{TextRight | TextSingleLine | TextBottom, "right"}}) {
        Image img(240, 60);
        {
            auto dc = img.Draw();
            dc->SetFont(font);
            dc->SetBackgroundMode(BackgroundTransparent);
            extent = dc->TextExtent("WWWW");
            tm = dc->GetTextMetrics();
            dc->DrawTextInRect(box, "WWWW", c.flags);
        }
        Rect ink;
        ASSERT_TRUE(InkBounds(img, ColorWhite, ink)) << c.what;
        EXPECT_GE(ink.left, box.left) << c.what;
        EXPECT_LE(ink.right, box.right) << c.what;
        EXPECT_GE(ink.top, box.top) << c.what;
        EXPECT_LE(ink.bottom, box.bottom) << c.what;
        const int mid = (ink.left + ink.right) / 2;
        if (c.flags & TextCenter) {
            EXPECT_NEAR(mid, (box.left + box.right) / 2, 3) << c.what;
        }
        if (c.flags & TextRight) {
            EXPECT_GE(ink.left, box.right - extent.cx) << c.what;
        }
        if (!(c.flags & (TextCenter | TextRight))) {
            EXPECT_LE(ink.right, box.left + extent.cx) << c.what;
        }
        if (c.flags & TextVCenter) {
            EXPECT_NEAR((ink.top + ink.bottom) / 2, (box.top + box.bottom) / 2, tm.height / 2) << c.what;
        }
        if (c.flags & TextBottom) {
            EXPECT_GT(ink.top, box.top + (box.bottom - box.top) / 3) << c.what;
        }
    }
    // A tab moves the text after it to the next stop, 9 average characters apart;
    // without the flag the text is clipped to the rectangle.
    Image tabs(400, 40);
    {
        auto dc = tabs.Draw();
        dc->SetFont(font);
        dc->SetBackgroundMode(BackgroundTransparent);
        tm = dc->GetTextMetrics();
        extent = dc->TextExtent("I");
        dc->DrawTextInRect(Rect{0, 0, 400, 20}, "I\tI", TextSingleLine | TextExpandTabs);
        dc->DrawTextInRect(Rect{0, 20, 30, 40}, "WWWWWWWWWW", TextSingleLine);
    }
    int secondStart = -1;
    for (int x = 9 * tm.averageCharWidth - 2; x < 400 && secondStart < 0; ++x)
        for (int y = 0; y < 20; ++y)
            if (tabs.Pixel(x, y) != ColorWhite) {
                secondStart = x;
                break;
            }
    EXPECT_NEAR(secondStart, 9 * tm.averageCharWidth, 3);
    for (int x = extent.cx + 1; x < 9 * tm.averageCharWidth - 3; ++x)
        for (int y = 0; y < 20; ++y) ASSERT_EQ(tabs.Pixel(x, y), ColorWhite) << x;
    for (int x = 30; x < 400; ++x)
        for (int y = 20; y < 40; ++y) ASSERT_EQ(tabs.Pixel(x, y), ColorWhite) << x;
}

}  // namespace
