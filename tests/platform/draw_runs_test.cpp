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

TEST(DrawRuns, ScanLineRunsEqualThePaintersFills) {
    StartPlatform();
    for (int mode : {DrawCopy, DrawXorPen, DrawNotXorPen, DrawInvert}) {
        QImage direct = Background(), painted = Background();
        {
            QPainter p(&direct);
            auto dc = MakeQtDrawContext(&p, &direct, 96);
            Scene(*dc, mode);
        }
        {
            // Without the image the context can only reach the pixels through the painter.
            QPainter p(&painted);
            auto dc = MakeQtDrawContext(&p, nullptr, 96);
            Scene(*dc, mode);
        }
        ASSERT_NE(direct, Background()) << "mode " << mode;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(direct.pixel(x, y), painted.pixel(x, y)) << "mode " << mode << " at " << x << "," << y;
    }
}

}  // namespace
