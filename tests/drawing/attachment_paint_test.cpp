// Attachments painted by real plot windows offscreen, read back as pixels.
#include "graph/attachment_paint.h"

#include "drawing_fixture.h"
#include "graph/palette.h"

namespace {

const Color kRed = PaletteColor(kRedIndex);
const Color kYellow = PaletteColor(kYellowIndex);

int CountInColumn(const Image& img, int x, Color c) {
    int n = 0;
    for (int y = 0; y < img.Height(); ++y) n += img.Pixel(x, y) == c;
    return n;
}
int CountInRow(const Image& img, int y, Color c) {
    int n = 0;
    for (int x = 0; x < img.Width(); ++x) n += img.Pixel(x, y) == c;
    return n;
}

using AttachmentPaintTest = DrawingTest;

TEST_F(AttachmentPaintTest, EveryKindAtItsDataWithTextsAboveLines) {
    QuietPlot();
    spec->attachments.push_back(Line(2, 150000, 19, 150000));
    Attachment v = Line(15, 0, 15, 0, AttachVLine);
    Attachment hl = Line(1, 120000, 1, 120000, AttachHLine);
    spec->attachments.push_back(v);
    spec->attachments.push_back(hl);
    // The text comes first in the list and is still drawn above the line it covers.
    spec->attachments.insert(spec->attachments.begin(), Text(5, 147500, "Resistance"));
    const Image img = Plot();

    EXPECT_EQ(img.Pixel(X(17), Y(150000)), kRed) << "the trend line at its data";
    EXPECT_GE(CountInColumn(img, X(15), kRed), h - 2) << "the vertical line over the whole height";
    EXPECT_GE(CountInRow(img, Y(120000), kRed), img.Width() - 2) << "the horizontal line over the whole width";

    const Rect r = spec->attachments[0].textRect;  // stored by the paint, one pixel wider and taller
    const TextMetrics m = [&] {
        auto dc = GetWindowDrawContext(plot);
        dc->SetFont(spec->attachments[0].font);
        return dc->GetTextMetrics();
    }();
    const int lineHeight = m.height + m.externalLeading;
    EXPECT_EQ(r.left, X(5) - 4);
    EXPECT_EQ(r.top, Y(147500) - lineHeight);
    EXPECT_EQ(r.bottom, Y(147500) - lineHeight + lineHeight + lineHeight / 4 + 1);
    EXPECT_GT(r.right, X(5) + 40);
    EXPECT_EQ(img.Pixel(r.left + 1, r.bottom - 3), kYellow) << "opaque: the block is filled";
    EXPECT_EQ(img.Pixel(r.left, r.top + 3), kRed) << "and framed in the text colour";
    EXPECT_EQ(img.Pixel(r.left + 2, Y(150000)), kYellow) << "the line runs under the text";
    EXPECT_EQ(img.Pixel(X(3), Y(150000)), kRed) << "left of the block the line shows";
}

TEST_F(AttachmentPaintTest, CentredAndRightAlignedTextsSpreadLeftOfTheirPoint) {
    QuietPlot();
    spec->attachments = {Text(10, 150000, "WWWWW", AlignCenter), Text(10, 130000, "WWWWW", AlignRight)};
    Plot();
    const Rect centre = spec->attachments[0].textRect, right = spec->attachments[1].textRect;
    const int width = centre.right - 1 - centre.left - 8;
    EXPECT_GT(width, 20);
    EXPECT_EQ(centre.left, X(10) - width / 2 - 4);
    EXPECT_EQ(right.left, X(10) - width - 4);
    EXPECT_EQ(right.right, X(10) + 4 + 1);
}

TEST_F(AttachmentPaintTest, AnchoredDrawingsFollowTheChartAndFloatingOnesStay) {
    QuietPlot();
    Attachment anchored = Line(8, 150000, 14, 150000);
    Attachment floating = Line(8, 130000, 14, 130000);
    floating.placement = PlacementFloating;
    spec->attachments = {anchored, floating};
    const int y1 = Y(150000), y2 = Y(130000);
    EXPECT_EQ(Plot().Pixel(X(13), y1), kRed);

    tc.chart.firstVisible = 5;  // scrolled: record 8 is now at 30 pixels
    const Image img = Plot();
    EXPECT_EQ(img.Pixel(30 + 5, y1), kRed);
    EXPECT_NE(img.Pixel(120, y1), kRed) << "the anchored line left its old place";
    EXPECT_EQ(img.Pixel(120, y2), kRed) << "the floating line keeps its pixels";
}

TEST_F(AttachmentPaintTest, UnplaceablePointsAndUnknownKindsAreSkipped) {
    QuietPlot();
    Attachment speed = Line(4, 150000, 12, 170000, AttachSpeed);
    speed.points[2] = speed.points[1];
    speed.points[2].date = DateOf(0);  // the first record: cannot be placed on the screen
    speed.points[2].value = 110000;
    Attachment unknown = Line(2, 190000, 18, 190000);
    unknown.kind = 3;
    Attachment early = Line(0, 180000, 10, 180000);  // starts on the first record
    spec->attachments = {speed, unknown, early};
    const Image img = Plot();
    int red = 0;
    for (int x = X(4); x < X(12); ++x)
        for (int y = 0; y < h; ++y) red += img.Pixel(x, y) == kRed;
    EXPECT_GE(red, X(12) - X(4) - 1) << "the first speed line is drawn";
    EXPECT_LE(red, X(12) - X(4) + 8) << "its second line is not";
    EXPECT_EQ(CountInRow(img, Y(190000), kRed), 0) << "a kind outside 1, 2, 4, 5, 6 is not drawn";
    EXPECT_EQ(CountInRow(img, Y(180000), kRed), 0) << "a line from the first record is not drawn";
}

}  // namespace

// ---- printing -----------------------------------------------------------------------

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include "platform/print.h"

namespace {

constexpr int kDpi = 100;

// Page 1 of `pdf` at kDpi without smoothing; a null image when pdftoppm is missing.
QImage RenderFirstPage(const QString& pdf, const QString& dir) {
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(kDpi), "-aa", "no", "-aaVector", "no", "-png", "-f", "1", "-l", "1",
                         pdf, dir + "/page"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    const QStringList files = QDir(dir).entryList({"page-*.png"}, QDir::Files, QDir::Name);
    return files.empty() ? QImage() : QImage(dir + "/" + files.front());
}

bool Dark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }

// Rows from the first to the last holding dark pixels in columns x0 to x1, rows y0 to y1.
int InkHeight(const QImage& page, int x0, int x1, int y0, int y1) {
    int top = INT32_MAX, bottom = -1;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Dark(page.pixel(x, y))) top = std::min(top, y), bottom = std::max(bottom, y);
    return bottom < 0 ? 0 : bottom - top + 1;
}

TEST_F(AttachmentPaintTest, PrintedAtThePrintedPositionsInBlackWithFontsAtThePrintersResolution) {
    QuietPlot();
    GlobalOptions().colorPrinting = 0;
    Attachment text = Text(2, 120000, "HH");
    text.backMode = BackgroundTransparent;
    text.font.height = -36;  // printed as 36 points: a 50-pixel cell at 100 dpi
    spec->attachments = {Line(2, 150000, 19, 150000), text};
    const Rect screenBlock{1, 2, 3, 4};
    spec->attachments[1].textRect = screenBlock;

    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    PrinterSettings* settings = CreatePrinterSettings();
    SetPrintToPdf(settings, pdf.toStdString());
    SetPrinterResolution(settings, kDpi);
    SetPaperSize(settings, 4.0, 3.0);
    PrintJob* job = CreatePrintJob(settings);
    ASSERT_TRUE(StartPrintDocument(job, "attachments"));
    ASSERT_TRUE(StartPrintPage(job));
    PrintArea area;
    area.dc = PrintContext(job);
    area.left = 20, area.top = 20, area.right = 320, area.bottom = 220;  // 300 x 200: 15 pixels a record
    SendMsg(plot, MsgPrintArea, 0, reinterpret_cast<MsgParam>(&area));
    // Beside it (right of the graph), the same text in the same font as the screen has it, for comparison.
    DrawContext& dc = *area.dc;
    dc.SetFont(spec->attachments[1].font);
    dc.SetTextColor(ColorBlack);
    dc.SetBackgroundMode(BackgroundTransparent);
    dc.SetTextAlign(AlignLeft | AlignBottom);
    dc.TextOut(330, 200, "HH");
    ASSERT_TRUE(EndPrintPage(job));
    ASSERT_TRUE(EndPrintDocument(job));
    DeletePrintJob(job);
    FreePrinterSettings(settings);

    const QImage page = RenderFirstPage(pdf, dir.path());
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not available";
    // The line: records 2 to 19 at 30 to 285 pixels of the graph, value 150.000 halfway up.
    EXPECT_TRUE(Dark(page.pixel(20 + 200, 20 + 100))) << "a red line prints black";
    EXPECT_FALSE(Dark(page.pixel(20 + 200, 20 + 90)));
    // The text at record 2 (30 pixels in), its first line standing on 120.000 (40 up).
    const int printed = InkHeight(page, 20 + 30, 20 + 130, 20 + 105, 20 + 160);
    const int reference = InkHeight(page, 325, 400, 100, 218);
    EXPECT_GT(reference, 15);
    EXPECT_GE(printed * 100, reference * 115) << printed << " against " << reference;
    EXPECT_EQ(InkHeight(page, 20 + 30, 20 + 130, 20 + 162, 218), 0) << "nothing below the text's position";
    EXPECT_EQ(spec->attachments[1].textRect.left, screenBlock.left) << "printing keeps the screen's block";
}

}  // namespace

namespace {

TEST_F(AttachmentPaintTest, PrintedDrawingsStayInsideTheirGraph) {
    QuietPlot();
    GlobalOptions().colorPrinting = 0;
    tc.chart.firstVisible = 10;
    tc.chart.lastVisible = 14;
    // From a record left of the visible ones to one right of them, a text beyond the
    // right edge, and a line inside the graph for comparison.
    spec->attachments = {Line(2, 190000, 19, 110000), Line(11, 150000, 13, 150000), Text(14, 130000, "Far right")};
    spec->attachments[2].backMode = BackgroundTransparent;
    Image page(400, 300, ColorWhite);
    std::unique_ptr<DrawContext> dc = page.Draw();
    dc->SetPen(Pen{PenSolid, 1, ColorWhite});  // the outline the graph draws first, unseen
    PrintArea area;
    area.dc = dc.get();
    area.left = 50, area.top = 40, area.right = 350, area.bottom = 240;
    SendMsg(plot, MsgPrintArea, 0, reinterpret_cast<MsgParam>(&area));
    dc.reset();

    auto inkOutside = [&] {
        int n = 0;
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x) {
                const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
                if (!inside && page.Pixel(x, y) != ColorWhite) ++n;
            }
        return n;
    };
    EXPECT_EQ(inkOutside(), 0) << "nothing runs into the margin";
    EXPECT_EQ(page.Pixel(area.left + 150, area.top + 100), ColorBlack) << "the line inside prints";
    auto inkInColumn = [&](int x) {
        for (int y = area.top + 30; y < area.bottom; ++y)
            if (page.Pixel(x, y) == ColorBlack) return true;
        return false;
    };
    EXPECT_TRUE(inkInColumn(area.left + 1)) << "the long line prints up to the left edge";
    EXPECT_TRUE(inkInColumn(area.right - 2)) << "and up to the right edge";
}

}  // namespace
