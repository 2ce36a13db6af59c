// Runs written straight into an image's scan lines leave exactly the pixels that the
// painter's own fills and raster operations leave, in every drawing mode and clip.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/draw.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/window.h"

namespace {

// Lines, styled lines and rectangles in one drawing mode, under a clip.
void Scene(DrawContext& dc, int mode) {
    dc.SetClipRect(Rect{3, 2, 70, 45});
    dc.SetDrawMode(mode);
    dc.SetBackgroundMode(BackgroundOpaque);
    dc.SetBackgroundColor(MakeColor(10, 200, 30));
    const Color pens[] = {MakeColor(200, 40, 90), ColorWhite, ColorBlack};
    int k = 0;
    for (Color pen : pens) {
        for (int style : {PenSolid, PenDash, PenDot}) {
            dc.SetPen(Pen{style, 1, pen});
            dc.MoveTo(k * 5, 0);
            dc.LineTo(80 - k * 3, 50);
            dc.MoveTo(0, k * 4 + 1);
            dc.LineTo(80, k * 4 + 1);
            ++k;
        }
    }
    dc.SetBrush(Brush{false, MakeColor(90, 90, 250)});
    dc.Rectangle(20, 10, 60, 30);
    dc.InvertRect(Rect{50, 20, 75, 48});
}

QImage Background() {
    QImage image(80, 50, QImage::Format_RGB32);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 80; ++x) image.setPixel(x, y, qRgb(x * 3, y * 5, (x * y) % 256));
    return image;
}

// The scene drawn over `image`: with the image given to the context (its runs go into
// the scan lines) or without it (the context reaches the pixels through the painter only).
QImage Drawn(QImage image, int mode, bool intoImage) {
    QPainter p(&image);
    auto dc = MakeQtDrawContext(&p, intoImage ? &image : nullptr, 96);
    Scene(*dc, mode);
    return image;
}

TEST(DrawRuns, ScanLineRunsEqualThePaintersFills) {
    StartPlatform();
    for (int mode : {DrawCopy, DrawXorPen, DrawNotXorPen, DrawInvert}) {
        const QImage direct = Drawn(Background(), mode, true), painted = Drawn(Background(), mode, false);
        ASSERT_NE(direct, Background()) << "mode " << mode;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(direct.pixel(x, y), painted.pixel(x, y)) << "mode " << mode << " at " << x << "," << y;
    }
}

// On a canvas of device pixel ratio 2 (a high-density screen) every pixel of a line
// or fill is a whole 2 x 2 block where the ratio-1 drawing has that pixel: nothing is
// blurred or moved, and the runs written into the scan lines match the painter's.
TEST(DrawRuns, AtDevicePixelRatioTwoEveryPixelIsAWholeBlock) {
    StartPlatform();
    for (int mode : {DrawCopy, DrawXorPen, DrawInvert}) {
        const QImage once = Drawn(Background(), mode, true);
        QImage start = Background().scaled(160, 100);  // each pixel a 2 x 2 block
        start.setDevicePixelRatio(2);
        const QImage direct = Drawn(start, mode, true), painted = Drawn(start, mode, false);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 160; ++x) {
                ASSERT_EQ(direct.pixel(x, y), once.pixel(x / 2, y / 2)) << "mode " << mode << " at " << x << "," << y;
                ASSERT_EQ(painted.pixel(x, y), direct.pixel(x, y)) << "mode " << mode << " at " << x << "," << y;
            }
    }
}

// Text on such a canvas is drawn at the device resolution, not as enlarged pixels:
// its glyphs have edges inside the 2 x 2 blocks.
TEST(DrawRuns, AtDevicePixelRatioTwoTextHasDetailFinerThanAPixel) {
    StartPlatform();
    QImage canvas(200, 60, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(2);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        auto dc = MakeQtDrawContext(&p, &canvas, 96);
        FontSpec font;
        font.height = -14;
        font.face = "Courier";
        dc->SetFont(font);
        dc->SetTextColor(ColorBlack);
        dc->TextOut(2, 2, "WEIZEN 2024");
    }
    int inked = 0, split = 0;
    for (int y = 0; y + 1 < 60; y += 2)
        for (int x = 0; x + 1 < 200; x += 2) {
            const QRgb a = canvas.pixel(x, y);
            const bool uniform = a == canvas.pixel(x + 1, y) && a == canvas.pixel(x, y + 1) && a == canvas.pixel(x + 1, y + 1);
            inked += a != qRgb(255, 255, 255) || !uniform;
            split += !uniform;
        }
    ASSERT_GT(inked, 20) << "the text is drawn";
    EXPECT_GT(split, inked / 4) << "glyph edges fall inside the blocks";
}

}  // namespace

namespace {

// A dashed line on a printer (its dashes twice as long at 300 dpi) that starts outside the
// page keeps the dash phase of the same line drawn whole.
TEST(DrawRuns, PrintedDashesKeepTheirPhaseAcrossTheClip) {
    StartPlatform();
    auto draw = [](int shift) {
        QImage image(400, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        auto dc = MakeQtDrawContext(&p, &image, 300, true);
        dc->SetBackgroundMode(BackgroundTransparent);
        dc->SetPen(Pen{PenDash, 1, ColorBlack});
        dc->MoveTo(shift, 10);
        dc->LineTo(shift + 390, 10);
        p.end();
        return image;
    };
    const QImage whole = draw(0);
    const QImage cut = draw(-77);  // the first 77 steps lie left of the page
    int dashes = 0;
    for (int x = 0; x + 77 < 390; ++x) {
        ASSERT_EQ(cut.pixel(x, 10), whole.pixel(x + 77, 10)) << "x " << x;
        dashes += whole.pixel(x + 77, 10) != whole.pixel(x + 76, 10);
    }
    EXPECT_GT(dashes, 10);  // the line is dashed, so the comparison sees the phase
}

}  // namespace
