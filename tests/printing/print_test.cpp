// Printing through the printer context to PDF files, read back with pdftoppm.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <csignal>

#include "platform/dialog.h"
#include "platform/draw.h"
#include "platform/print.h"
#include "platform/window.h"

namespace {

constexpr int kDpi = 100;
constexpr double kPaperW = 4.0, kPaperH = 3.0;  // inches: 400 x 300 pixels
constexpr int kTextTop = 170, kTextBottom = 215;  // the band the line of text lies in

// The painting both the page and the offscreen image get: a framed blue box at a
// quarter inch, a red bar on page 2 only, and a y-up mapped green square.
void PaintPage(DrawContext& dc, Size size, int page) {
    const int m = kDpi / 4;
    dc.SetPen(Pen{PenSolid, 1, ColorBlack});
    dc.SetBrush(Brush{false, MakeColor(0, 0, 255)});
    dc.Rectangle(m, m, size.cx / 2, size.cy / 2);
    if (page == 2) dc.FillRect(Rect{size.cx / 2 + 20, m, size.cx - m, m + 40}, MakeColor(255, 0, 0));
    FontSpec font;
    font.face = "DejaVu Sans";
    font.height = -14;
    dc.SetFont(font);
    dc.SetTextColor(ColorBlack);
    dc.SetBackgroundMode(BackgroundTransparent);
    dc.SetTextAlign(AlignLeft | AlignTop);
    dc.TextOut(m, kTextTop, "Vexlar 123");
    int saved = dc.Save();
    dc.SetAnisotropic(true);
    dc.SetWindowExtent(100, 100);
    dc.SetViewportExtent(100, -100);
    dc.SetViewportOrigin(0, size.cy);  // logical (0, 0) at the bottom-left corner
    dc.FillRect(Rect{m, m + 50, m + 50, m}, MakeColor(0, 160, 0));
    dc.Restore(saved);
}

struct Box {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;  // right and bottom exclusive
    bool operator==(const Box&) const = default;
};

// The box of the pixels close to `c` (in the rows from y0 to y1).
Box FindColor(const QImage& img, QRgb c, int y0 = 0, int y1 = INT32_MAX) {
    Box b;
    for (int y = y0; y < std::min(y1, img.height()); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QRgb p = img.pixel(x, y);
            if (std::abs(qRed(p) - qRed(c)) < 60 && std::abs(qGreen(p) - qGreen(c)) < 60 &&
                std::abs(qBlue(p) - qBlue(c)) < 60) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
        }
    return b;
}

QImage ToQImage(const Image& img) {
    QImage q(img.Width(), img.Height(), QImage::Format_RGB32);
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            Color c = img.Pixel(x, y);
            q.setPixel(x, y, qRgb(ColorRed(c), ColorGreen(c), ColorBlue(c)));
        }
    return q;
}

// Renders every page of `pdf` at kDpi without smoothing; empty when pdftoppm is missing.
std::vector<QImage> RenderPdf(const QString& pdf, const QString& dir) {
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(kDpi), "-aa", "no", "-aaVector", "no", "-png", pdf, dir + "/page"});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    std::vector<QImage> pages;
    QStringList files = QDir(dir).entryList({"page-*.png"}, QDir::Files, QDir::Name);
    for (const QString& f : files) pages.push_back(QImage(dir + "/" + f));
    return pages;
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        pdf_ = dir_.filePath("out.pdf");
        settings_ = CreatePrinterSettings();
        SetPrintToPdf(settings_, pdf_.toStdString());
        SetPrinterResolution(settings_, kDpi);
        SetPaperSize(settings_, kPaperW, kPaperH);
    }
    void TearDown() override { FreePrinterSettings(settings_); }

    QTemporaryDir dir_;
    QString pdf_;
    PrinterSettings* settings_ = nullptr;
};

TEST_F(PrintTest, TwoPagesMatchTheOffscreenPainting) {
    int asked = 0;
    PrintJob* job = CreatePrintJob(settings_);
    SetPrintAbortCallback(job, [](void* n) { ++*static_cast<int*>(n); return true; }, &asked);
    ASSERT_TRUE(StartPrintDocument(job, "Vexlar Charts"));
    Size size = PrintPageSize(job);
    EXPECT_EQ(size.cx, 400);
    EXPECT_EQ(size.cy, 300);
    EXPECT_EQ(PrintDotsPerInch(job), kDpi);
    ASSERT_NE(PrintContext(job), nullptr);
    EXPECT_TRUE(PrintContext(job)->IsPrinter());
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(StartPrintPage(job));
        PaintPage(*PrintContext(job), size, page);
        ASSERT_TRUE(EndPrintPage(job));
    }
    EXPECT_FALSE(QFile::exists(pdf_)) << "the file appears only when the document ends";
    ASSERT_TRUE(EndPrintDocument(job));
    EXPECT_EQ(PrintedPageCount(job), 2);
    EXPECT_EQ(asked, 4);  // at the start and the end of each page
    DeletePrintJob(job);
    ASSERT_TRUE(QFile::exists(pdf_));
    EXPECT_FALSE(QFile::exists(pdf_ + ".part"));

    std::vector<QImage> pages = RenderPdf(pdf_, dir_.path());
    if (pages.empty()) GTEST_SKIP() << "pdftoppm is not available";
    ASSERT_EQ(pages.size(), 2u);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QImage& paper = pages[page - 1];
        ASSERT_EQ(paper.width(), 400);
        ASSERT_EQ(paper.height(), 300);
        Image screen(400, 300, ColorWhite);
        {
            auto dc = screen.Draw();
            PaintPage(*dc, Size{400, 300}, page);
        }
        QImage offscreen = ToQImage(screen);
        for (QRgb c : {qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(0, 160, 0)})
            EXPECT_EQ(FindColor(paper, c), FindColor(offscreen, c)) << std::hex << c;
        // Text: the same place and size; glyph rasterisers differ in single pixels.
        Box inkPaper = FindColor(paper, qRgb(0, 0, 0), kTextTop - 5, kTextBottom);
        Box inkScreen = FindColor(offscreen, qRgb(0, 0, 0), kTextTop - 5, kTextBottom);
        ASSERT_NE(inkPaper.right, -1) << "the text is on the page";
        EXPECT_NEAR(inkPaper.left, inkScreen.left, 1);
        EXPECT_NEAR(inkPaper.top, inkScreen.top, 1);
        EXPECT_NEAR(inkPaper.right, inkScreen.right, 2);
        EXPECT_NEAR(inkPaper.bottom, inkScreen.bottom, 1);
        EXPECT_GE(inkPaper.top, kTextTop);
        EXPECT_LE(inkPaper.bottom, kTextTop + 20);
        int differing = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                if (y >= kTextTop - 5 && y < kTextBottom) continue;
                QRgb a = paper.pixel(x, y), b = offscreen.pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 90)
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << "page and offscreen image differ";
        // On paper, exactly the geometry the painting asked for: the blue box inside
        // its one-pixel frame (right and bottom exclusive), the y-up square.
        EXPECT_EQ(FindColor(paper, qRgb(0, 0, 255)), (Box{26, 26, 199, 149}));
        EXPECT_EQ(FindColor(paper, qRgb(0, 160, 0)), (Box{25, 225, 75, 275}));
        EXPECT_EQ(qGray(paper.pixel(25, 25)), 0) << "frame corner";
        EXPECT_EQ(qGray(paper.pixel(199, 149)), 0) << "last pixel of the frame";
        EXPECT_EQ(qGray(paper.pixel(200, 100)), 255) << "right edge exclusive";
        EXPECT_EQ(qGray(paper.pixel(100, 150)), 255) << "bottom edge exclusive";
        if (page == 2) EXPECT_EQ(FindColor(paper, qRgb(255, 0, 0)), (Box{220, 25, 375, 65}));
    }
    EXPECT_EQ(FindColor(pages[0], qRgb(255, 0, 0)).right, -1) << "page 1 has no red bar";
}

TEST_F(PrintTest, PrinterFontMetricsBeforeTheFirstPage) {
    PrintJob* job = CreatePrintJob(settings_);
    ASSERT_TRUE(StartPrintDocument(job, "metrics"));
    DrawContext* dc = PrintContext(job);
    ASSERT_NE(dc, nullptr);
    FontSpec font;
    font.height = -(PrintDotsPerInch(job) * 8 / 72);  // 8 points
    dc->SetFont(font);
    TextMetrics tm = dc->GetTextMetrics();
    EXPECT_GE(tm.height, 11);
    EXPECT_LE(tm.height, 16);
    EXPECT_GT(dc->TextExtent("9999999.999").cx, 5 * tm.averageCharWidth);
    EndPrintDocument(job);  // no page was started: nothing is sent
    DeletePrintJob(job);
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_FALSE(QFile::exists(pdf_ + ".part"));
}

TEST_F(PrintTest, CancelStopsTheJobAndLeavesNoFile) {
    struct State {
        int calls = 0;
        int cancelAt = 3;  // the third call: the end of page 2 is refused
    } state;
    PrintJob* job = CreatePrintJob(settings_);
    SetPrintAbortCallback(job, [](void* p) {
        auto* s = static_cast<State*>(p);
        return ++s->calls < s->cancelAt;
    }, &state);
    ASSERT_TRUE(StartPrintDocument(job, "cancelled"));
    EXPECT_TRUE(StartPrintPage(job));
    EXPECT_TRUE(EndPrintPage(job));
    EXPECT_FALSE(StartPrintPage(job));  // the callback said stop
    EXPECT_FALSE(ContinuePrinting(job));
    EXPECT_FALSE(StartPrintPage(job));
    AbortPrintDocument(job);
    EXPECT_EQ(PrintContext(job), nullptr);
    DeletePrintJob(job);
    EXPECT_FALSE(QFile::exists(pdf_));
    EXPECT_FALSE(QFile::exists(pdf_ + ".part"));
}

// A modeless cancel dialog stays responsive through the abort callback: its
// Cancel, clicked while pages print, stops the job.
bool g_cancelled = false;
MsgResult CancelDialogProc(WindowHandle dlg, unsigned msg, MsgParam wParam, MsgParam) {
    if (msg == MsgCommand) {
        g_cancelled = true;
        return 1;
    }
    if (msg == 1036) {  // a chart is about to print: the user presses Cancel
        ClickDlgItem(dlg, IdCancelButton);
        return 1;
    }
    return 0;
}

TEST_F(PrintTest, CancelDialogStopsTheJobThroughTheAbortCallback) {
    StartPlatform();
    DialogTemplate t;
    t.caption = "Printing";
    t.width = 240;
    t.height = 90;
    t.style = DialogCentred | DialogNoClose;
    t.controls = {{426, ControlStatic, "", {10, 10, 230, 40}}, {IdCancelButton, ControlPushButton, "Cancel", {80, 50, 160, 80}}};
    g_cancelled = false;
    WindowHandle progress = CreateModelessDialog(nullptr, t, CancelDialogProc);
    ASSERT_NE(progress, nullptr);

    PrintJob* job = CreatePrintJob(settings_);
    SetPrintAbortCallback(job, [](void*) {
        ProcessPendingMessages();
        return !g_cancelled;
    }, nullptr);
    ASSERT_TRUE(StartPrintDocument(job, "Vexlar Charts"));
    ASSERT_TRUE(StartPrintPage(job));
    ASSERT_TRUE(EndPrintPage(job));
    PostMsg(progress, 1036);  // delivered at the job's next pump
    EXPECT_FALSE(StartPrintPage(job));
    EXPECT_TRUE(g_cancelled);
    AbortPrintDocument(job);
    DeletePrintJob(job);
    DestroyDialog(progress);
    EXPECT_FALSE(QFile::exists(pdf_));
}

// One page of the test painting, sent; the result of ending the document.
bool PrintOnePage(PrinterSettings* settings, std::string* report) {
    PrintJob* job = CreatePrintJob(settings);
    if (!StartPrintDocument(job, "one page") || !StartPrintPage(job)) return false;
    PaintPage(*PrintContext(job), PrintPageSize(job), 2);
    EndPrintPage(job);
    const bool sent = EndPrintDocument(job);
    *report = PrintJobReport(job);
    DeletePrintJob(job);
    return sent;
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A write that fails part way (here: the process may write no file beyond 2 KB, as a
// nearly full disk refuses the rest) is reported with its reason, keeps the old PDF
// byte for byte and leaves no temporary.
TEST_F(PrintTest, AFailedWriteKeepsTheOldPdfAndLeavesNoTemporary) {
    const QByteArray old = "%PDF-1.4 the old charts\n";
    {
        QFile f(pdf_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    rlimit small = saved;
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string report;
    const bool sent = PrintOnePage(settings_, &report);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(sent);
    EXPECT_NE(report.find(pdf_.toStdString()), std::string::npos) << report;
    EXPECT_EQ(Contents(pdf_), old);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});

    // With room again the same job replaces the file.
    ASSERT_TRUE(PrintOnePage(settings_, &report)) << report;
    EXPECT_TRUE(Contents(pdf_).startsWith("%PDF-"));
    EXPECT_GT(Contents(pdf_).size(), 2048);
    EXPECT_TRUE(report.empty());
}

// Printing to a symbolic link writes the PDF into the file it points to and keeps the link.
TEST_F(PrintTest, APdfPrintedThroughASymbolicLinkReplacesItsTarget) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("charts"));
    const QString target = dir_.filePath("charts/weekly.pdf");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    ASSERT_TRUE(QFile::link("charts/weekly.pdf", pdf_));
    std::string report;
    ASSERT_TRUE(PrintOnePage(settings_, &report)) << report;
    EXPECT_EQ(QFileInfo(pdf_).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    EXPECT_TRUE(Contents(target).startsWith("%PDF-"));
    EXPECT_EQ(QDir(dir_.filePath("charts")).entryList(QDir::Files | QDir::Hidden), QStringList{"weekly.pdf"});
}

TEST(Printer, DescriptionsAndPdfFallback) {
    PrinterSettings* s = CreatePrinterSettings();
    PrinterDescription d = DescribePrinter(s);
    if (!HasPrinters()) {
        EXPECT_TRUE(IsPrintingToPdf(s)) << "without a printer the pages go to a PDF file";
        EXPECT_EQ(d.name, "PDF");
        EXPECT_NE(d.port.find(".pdf"), std::string::npos);
        EXPECT_TRUE(DefaultPrinterDescription().name.empty());
    } else {
        EXPECT_FALSE(d.name.empty());
    }
    SetPrintToPdf(s, "/tmp/x/chart.pdf");
    d = DescribePrinter(s);
    EXPECT_EQ(d.name, "PDF");
    EXPECT_EQ(d.port, "/tmp/x/chart.pdf");
    FreePrinterSettings(s);
}

// Without a printer the PDF goes to the documents folder, or to the home directory
// while that folder does not exist, so that the first print does not fail.
TEST(Printer, TheDefaultPdfLiesInAFolderThatExists) {
    if (HasPrinters()) GTEST_SKIP() << "a printer is installed";
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir dir;
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    auto defaultPdf = [] {
        PrinterSettings* s = CreatePrinterSettings();
        const std::string port = DescribePrinter(s).port;
        FreePrinterSettings(s);
        return port;
    };
    EXPECT_EQ(defaultPdf(), dir.filePath("vexlar.pdf").toStdString());
    ASSERT_TRUE(QDir(dir.path()).mkpath("Documents"));
    EXPECT_EQ(defaultPdf(), dir.filePath("Documents/vexlar.pdf").toStdString());
    qputenv("HOME", home);
    if (config.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", config);
}

}  // namespace
