// Windows on a screen of device pixel ratio 2 (SetDisplayScale(2), as QT_SCALE_FACTOR=2): their
// canvases hold device pixels, so a render of scale 2 shows lines as whole 2 x 2
// blocks where the ratio-1 drawing has its pixels, and text drawn at the finer
// resolution; drawing outside painting (an inverted cursor line) is as sharp.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw.h"
#include "platform/offscreen.h"
#include "platform/window.h"

namespace {

constexpr int W = 120, H = 60;
const Rect kTextArea{0, 0, 100, 22};

// Lines, a styled line, a filled rectangle and a line of text.
void Scene(DrawContext& dc) {
    dc.FillRect(Rect{0, 0, W, H}, ColorBlack);
    dc.SetPen(Pen{PenSolid, 1, MakeColor(255, 255, 0)});
    dc.MoveTo(0, 30);
    dc.LineTo(W, 58);
    dc.MoveTo(5, 25);
    dc.LineTo(115, 25);
    dc.SetPen(Pen{PenDot, 1, MakeColor(0, 0, 168)});
    dc.MoveTo(60, 22);
    dc.LineTo(60, H);
    dc.SetBrush(Brush{false, MakeColor(192, 192, 192)});
    dc.SetPen(Pen{PenSolid, 1, ColorWhite});
    dc.Rectangle(80, 35, 110, 50);
    FontSpec font;
    font.height = -13;
    font.face = "Courier";
    dc.SetFont(font);
    dc.SetTextColor(MakeColor(255, 255, 0));
    dc.SetBackgroundMode(BackgroundTransparent);
    dc.TextOut(2, 2, "WEIZEN 2024");
}

MsgResult SceneProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgPaint) {
        Scene(*reinterpret_cast<DrawContext*>(wp));
        return 0;
    }
    return DefaultWndProc(w, msg, wp, lp);
}

bool InText(int x, int y) { return x < kTextArea.right && y < kTextArea.bottom; }

class HiDpiTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDisplayScale(2);  // before the platform starts: the test's first window
        StartPlatform();
        static bool registered = false;
        if (!registered) {
            WindowClass c;
            c.name = "SceneWnd";
            c.proc = SceneProc;
            registered = RegisterWindowClass(c);
        }
        top = CreateWnd("SceneWnd", "top", StyleVisible, Rect{0, 0, 300, 200}, nullptr, 0);
        child = CreateWnd("SceneWnd", "", StyleChild | StyleVisible, Rect{10, 10, 10 + W, 10 + H}, top, 1);
        ASSERT_TRUE(top && child);
        ProcessPendingMessages();
        Image one(W, H);
        Scene(*one.Draw());
        expected = one;
    }
    void TearDown() override {
        DestroyWnd(top);
        ProcessPendingMessages();
    }
    // Every logical pixel outside the text is a uniform block of the ratio-1 colour.
    void ExpectWholeBlocks(const Image& two, const Image& one) {
        ASSERT_EQ(two.Width(), 2 * W);
        ASSERT_EQ(two.Height(), 2 * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (InText(x, y)) continue;
                for (int k = 0; k < 4; ++k)
                    ASSERT_EQ(two.Pixel(2 * x + k % 2, 2 * y + k / 2), one.Pixel(x, y)) << x << "," << y;
            }
    }
    WindowHandle top = nullptr, child = nullptr;
    Image expected;
};

TEST_F(HiDpiTest, ARenderOfScaleTwoHasWholePixelLinesAndFineText) {
    const Image two = RenderWindow(child, 2);
    ExpectWholeBlocks(two, expected);
    int inked = 0, split = 0;
    for (int y = 0; y < kTextArea.bottom; ++y)
        for (int x = 0; x < kTextArea.right; ++x) {
            const Color a = two.Pixel(2 * x, 2 * y);
            const bool uniform = a == two.Pixel(2 * x + 1, 2 * y) && a == two.Pixel(2 * x, 2 * y + 1) &&
                                 a == two.Pixel(2 * x + 1, 2 * y + 1);
            inked += a != ColorBlack || !uniform;
            split += !uniform;
        }
    ASSERT_GT(inked, 20) << "the text is drawn";
    EXPECT_GT(split, inked / 4) << "text is drawn at the device resolution, not enlarged";

    // The window keeps its size in pixels: a render of scale 1 has the layout's size.
    const Image one = RenderWindow(child);
    EXPECT_EQ(one.Width(), W);
    EXPECT_EQ(one.Height(), H);
    EXPECT_EQ(GetClientRect(child).right, W);
}

TEST_F(HiDpiTest, AnInvertedCursorLineIsAsSharpAndInvertsBack) {
    {
        auto dc = GetWindowDrawContext(child);
        dc->InvertRect(Rect{40, 0, 41, H});
    }
    Image inverted = expected;
    {
        auto dc = inverted.Draw();
        dc->InvertRect(Rect{40, 0, 41, H});
    }
    ExpectWholeBlocks(RenderWindow(child, 2), inverted);
    {
        auto dc = GetWindowDrawContext(child);
        dc->InvertRect(Rect{40, 0, 41, H});
    }
    ExpectWholeBlocks(RenderWindow(child, 2), expected);

    // What a drawing context copies out of the window is in the window's pixels.
    Image copy(W, H);
    ASSERT_TRUE(GetWindowDrawContext(child)->CopyToImage(0, 0, W, H, copy, 0, 0));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (!InText(x, y)) ASSERT_EQ(copy.Pixel(x, y), expected.Pixel(x, y)) << x << "," << y;
}

// A memory bitmap made for the screens (the toolbar's button faces) holds their device
// pixels: drawn into a window it keeps its text at the finer resolution, pixel for
// pixel, while its size and the areas taken from it stay in its own pixels.
TEST_F(HiDpiTest, ABitmapMadeForTheScreensIsDrawnPixelForPixel) {
    Image faces = Image::ForScreens(60, 20, MakeColor(192, 192, 192));
    EXPECT_EQ(faces.Width(), 60);
    EXPECT_EQ(faces.Height(), 20);
    {
        auto dc = faces.Draw();
        FontSpec font;
        font.height = -11;
        font.face = "DejaVu Sans Condensed";
        dc->SetFont(font);
        dc->SetTextColor(ColorBlack);
        dc->SetBackgroundMode(BackgroundTransparent);
        dc->TextOut(2, 3, "Oc Ng");
        dc->FillRect(Rect{50, 0, 60, 20}, MakeColor(255, 0, 0));
    }
    EXPECT_EQ(faces.Pixel(55, 10), MakeColor(255, 0, 0));
    {
        auto dc = GetWindowDrawContext(child);
        dc->FillRect(Rect{0, 0, W, H}, ColorWhite);
        dc->DrawImage(10, 30, faces, 0, 0, 60, 20);  // the whole strip, red end included
    }
    const Image two = RenderWindow(child, 2);
    int split = 0;
    for (int y = 30; y < 50; ++y)
        for (int x = 10; x < 60; ++x) {
            const Color a = two.Pixel(2 * x, 2 * y);
            split += a != two.Pixel(2 * x + 1, 2 * y) || a != two.Pixel(2 * x, 2 * y + 1);
        }
    EXPECT_GT(split, 20) << "the text of the bitmap is not enlarged";
    EXPECT_EQ(two.Pixel(2 * 65, 2 * 40), MakeColor(255, 0, 0));
    EXPECT_EQ(two.Pixel(2 * 69 + 1, 2 * 49 + 1), MakeColor(255, 0, 0));
    EXPECT_EQ(two.Pixel(2 * 70, 2 * 40), ColorWhite) << "the strip ends where its width says";
    EXPECT_EQ(two.Pixel(2 * 65, 2 * 50), ColorWhite);
}

// A named icon: the program's own where the theme has none, drawn into a bitmap for
// the screens at their device resolution (edges finer than 2 x 2 blocks); a name
// nobody has draws nothing.
TEST_F(HiDpiTest, TheProgramsOwnIconIsDrawnSharpAndAnUnknownNameDrawsNothing) {
    Image icon = Image::ForScreens(24, 24, ColorWhite);
    Image none = Image::ForScreens(24, 24, ColorWhite);
    ASSERT_TRUE(icon.Draw()->DrawNamedIcon(Rect{2, 2, 22, 22}, "go-next"));
    EXPECT_FALSE(none.Draw()->DrawNamedIcon(Rect{2, 2, 22, 22}, "no-such-icon-anywhere"));
    {
        auto dc = GetWindowDrawContext(child);
        dc->FillRect(Rect{0, 0, W, H}, ColorWhite);
        dc->DrawImage(0, 0, icon, 0, 0, 24, 24);
        dc->DrawImage(30, 0, none, 0, 0, 24, 24);
    }
    const Image two = RenderWindow(child, 2);
    int inked = 0, split = 0, stray = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const Color a = two.Pixel(2 * x, 2 * y);
            const bool uniform = a == two.Pixel(2 * x + 1, 2 * y) && a == two.Pixel(2 * x, 2 * y + 1) &&
                                 a == two.Pixel(2 * x + 1, 2 * y + 1);
            inked += a != ColorWhite || !uniform;
            split += !uniform;
            stray += two.Pixel(2 * (30 + x), 2 * y) != ColorWhite;
        }
    EXPECT_GT(inked, 40) << "the arrow is drawn";
    EXPECT_GT(split, 10) << "its edges at the device resolution, not enlarged";
    EXPECT_EQ(stray, 0);
}

}  // namespace
