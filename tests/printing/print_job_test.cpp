// Print jobs into PDF files, read back with pdftoppm and pdftotext: the charts in
// their slots, the heading on every page, the progress dialog and its Cancel, the
// Print dialog, and margins that leave no room.
#include "output/print_job.h"

#include <sys/resource.h>

#include <csignal>

#include "chartwin/chart_fixture.h"
#include "chartwin/headless_chart.h"
#include "output/print_commands.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "printing/pdf_pages.h"
#include "ui/print_progress_dialog.h"

namespace {

// The printer and the PDF rendering both use this value, so one pixel of a rendered page is one
// printer dot and coordinates can be compared directly.
constexpr int Dpi = 100;  // 8 x 6 inch paper: 800 x 600 pixels

// Gives each test a printer that writes to charts.pdf in a temporary directory, and a headless
// host window for real charts. Most settings a test needs are made on top of the request that
// Job() builds.
class PrintJobTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        pdf = out.File("charts.pdf");
        printer = CreatePrinterSettings();
        SetPrintToPdf(printer, pdf);
        SetPrinterResolution(printer, Dpi);
        SetPaperSize(printer, 8, 6);
        std::string error;
        host = CreateHeadlessHost(600, 400, &error);
        ASSERT_NE(host, nullptr) << error;
    }
    void TearDown() override {
        FreePrinterSettings(printer);
        // The dialog hook and the progress creator are set outside the fixture object, so they are
        // reset here; otherwise the next test would run with this one's lambdas.
        SetCommonDialogHook(nullptr, nullptr);
        SetPrintProgressCreator(nullptr);
        ChartTest::TearDown();
    }
    // Writes the data file first, then makes the request, because the chart is opened from
    // whatever CurrentOpenRequest() returns at that moment.
    WindowHandle OpenChart(const std::string& name) {
        data.Write(name, DailyText(60));
        Request(name);
        return OpenHeadlessChart(host, CurrentOpenRequest());
    }
    // Both dialogs are off, so the job runs without user input unless a test turns one on. The
    // request only borrows the printer, which TearDown frees.
    PrintRequest Job(std::vector<WindowHandle> charts) {
        PrintRequest r;
        r.mode = PrintAllCharts;
        r.charts = std::move(charts);
        r.printer = printer;
        r.askPrinter = false;
        r.showProgress = false;
        return r;
    }
    // Looks for the temporary ".part" name as well, so a job that stops halfway cannot leave its
    // unfinished output unnoticed.
    bool NoFileLeft() const { return !FileExists(pdf) && !FileExists(pdf + ".part"); }

    TempDir out;
    std::string pdf;
    PrinterSettings* printer = nullptr;
};

TEST_F(PrintJobTest, FiveChartsFourToAPageWithTheHeadingOnEachPage) {
    std::vector<WindowHandle> charts;
    for (const char* name : {"A.CSV", "B.CSV", "C.CSV", "D.CSV", "E.CSV"}) charts.push_back(OpenChart(name));
    PrintRequest r = Job(charts);
    r.page.header = "Weekly review";
    r.page.layout = PageLayout::Four;
    ASSERT_EQ(PrintCharts(r), PrintResult::Printed);
    EXPECT_FALSE(PrintJobRunning());
    // The skip comes after the checks on the result, so those still run on a machine without the
    // tools.
    if (!HavePdfTools()) GTEST_SKIP() << "pdftoppm and pdftotext are not installed";
    std::vector<Image> pages = RenderPdfPages(pdf, out.path(), Dpi);
    ASSERT_EQ(pages.size(), 2u);

    // Printable rectangle 25..775 x 25..575; mx = 400, gx = 12. The heading pushes
    // the top slots' top down by a line and a half, my is about 310.
    const int slotColumns[] = {25, 400 - 12, 400 + 12, 775};
    // True when one of the three columns around x is black in every row from y0 to y1: for 100 to
    // 260 that means 160 black pixels in a single column.
    auto framed = [](const Image& page, int x, int y0, int y1) {
        int best = 0;  // the frame may fall on either pixel of its column
        for (int dx = -1; dx <= 1; ++dx) best = std::max(best, BlackInColumn(page, x + dx, y0, y1));
        return best == y1 - y0;
    };
    // The row ranges stay clear of the heading and of the gap around y 310, so they cross only the
    // vertical sides of the frames.
    for (int x : slotColumns) {
        EXPECT_TRUE(framed(pages[0], x, 100, 260)) << "page 1, top slots, x " << x;
        EXPECT_TRUE(framed(pages[0], x, 360, 560)) << "page 1, bottom slots, x " << x;
    }
    // The fifth chart is alone in the first slot of page 2, whose sides lie at 25 and 400 - 12 =
    // 388.
    EXPECT_TRUE(framed(pages[1], 25, 100, 260));
    EXPECT_TRUE(framed(pages[1], 388, 100, 260));
    // Starts at x 400, right of that frame, and at y 60 to leave the heading's rows out.
    EXPECT_TRUE(NoInk(pages[1], Rect{400, 60, 790, 590})) << "page 2: slot 1 empty";
    EXPECT_TRUE(NoInk(pages[1], Rect{10, 340, 790, 590})) << "page 2: slots 2 and 3 empty";
    EXPECT_TRUE(NoInk(pages[0], Rect{0, 0, 800, 24})) << "nothing in the top margin";

    for (int page = 1; page <= 2; ++page)
        EXPECT_NE(PdfPageText(pdf, page).find("Weekly review"), std::string::npos) << page;
    const std::string second = PdfPageText(pdf, 2);
    EXPECT_NE(second.find("E.CSV"), std::string::npos);
    EXPECT_EQ(second.find("D.CSV"), std::string::npos);
    EXPECT_NE(PdfPageText(pdf, 1).find("D.CSV"), std::string::npos);
}

// Stand-ins for charts that record their 1051 and let the test act while one prints.
struct Trap {
    // callerEnabled starts as true, so a test that expects false passes only if the chart was
    // really printed and recorded it.
    int printed = 0;
    std::string progressText, statusText;
    bool callerEnabled = true;
};
// These are globals because a window procedure has no access to the fixture. They outlive a test,
// so each test that uses them clears the map and sets cancelAt itself.
std::map<WindowHandle, Trap> traps;
WindowHandle trapCaller = nullptr, cancelAt = nullptr;
WindowHandle progress = nullptr;

// Runs in place of a chart's painting and copies the dialog's texts at that moment, since the
// dialog may be destroyed by the time the test can check them.
MsgResult TrapProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg != MsgPrintArea) return DefaultWndProc(w, msg, wp, lp);
    Trap& t = traps[w];
    ++t.printed;
    t.progressText = GetDlgText(progress, ProgressTitleId);
    t.statusText = GetDlgText(progress, ProgressStatusId);
    t.callerEnabled = IsWndEnabled(trapCaller);
    if (w == cancelAt) ClickDlgItem(progress, IdCancelButton);  // the user presses Cancel
    return 0;
}

TEST_F(PrintJobTest, CancelDuringAManyChartJobStopsItAndLeavesNoFile) {
    WindowClass cls;
    cls.name = "VxPrintTrap";
    cls.proc = TrapProc;
    // The registration outlasts a test and two tests use the same class name, so only the first to
    // run registers it.
    if (!IsWindowClassRegistered(cls.name)) RegisterWindowClass(cls);
    std::vector<WindowHandle> charts;
    for (int k = 1; k <= 12; ++k)
        charts.push_back(CreateWnd("VxPrintTrap", ("C" + std::to_string(k)).c_str(), 0, Rect{0, 0, 10, 10}, nullptr, 0));
    traps.clear();
    trapCaller = CreateWnd("VxPrintTrap", "caller", 0, Rect{0, 0, 10, 10}, nullptr, 0);
    // Index 4 is the fifth chart: page 1 takes indices 0 to 3, so this one opens page 2.
    cancelAt = charts[4];
    // Keeps the handle of the dialog the job creates, which TrapProc needs to read its texts and
    // click its button.
    SetPrintProgressCreator([](WindowHandle owner) { return progress = CreatePrintProgressDialog(owner); });

    PrintRequest r = Job(charts);
    r.page.layout = PageLayout::Four;  // Cancel on the first chart of page 2: three more share its page
    r.caller = trapCaller;
    r.showProgress = true;
    EXPECT_EQ(PrintCharts(r), PrintResult::Cancelled);

    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(traps[charts[0]].progressText, "Sending chart C1\n to the PDF on " + pdf);
    EXPECT_FALSE(traps[charts[0]].callerEnabled) << "the caller is disabled while the job runs";
    EXPECT_EQ(traps[charts[4]].printed, 1) << "the chart being printed finishes";
    // Indices 5 to 7 would have shared page 2 and 8 to 11 would have filled page 3, so this covers
    // both the rest of the page and the pages after it.
    for (int k = 5; k < 12; ++k) EXPECT_EQ(traps[charts[k]].printed, 0) << "no chart after Cancel, " << k;
    EXPECT_TRUE(IsWndEnabled(trapCaller));
    EXPECT_FALSE(IsWnd(progress)) << "the dialog is gone";
    EXPECT_TRUE(NoFileLeft());
    EXPECT_FALSE(PrintJobRunning());
    for (WindowHandle w : charts) DestroyWnd(w);
    DestroyWnd(trapCaller);
}

TEST_F(PrintJobTest, ProgressDialogTellsWhichGraphPrints) {
    // Must come before OpenChart, so that the chart is opened with one RSI graph; the assertion on
    // graphCount confirms it.
    Settings("[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\n");
    WindowClass cls;
    cls.name = "VxPrintTrap";
    cls.proc = TrapProc;
    if (!IsWindowClassRegistered(cls.name)) RegisterWindowClass(cls);
    WindowHandle chart = OpenChart("RSI.CSV");
    ASSERT_EQ(ChartDataOf(chart)->graphCount, 1);
    // A trap placed behind the real chart sees what the dialog still shows once that chart is
    // done. It has no graphs and sets no status text of its own.
    WindowHandle after = CreateWnd("VxPrintTrap", "after", 0, Rect{0, 0, 10, 10}, nullptr, 0);
    traps.clear();
    // An earlier test may have left a handle here; null means no trap presses Cancel.
    cancelAt = nullptr;
    SetPrintProgressCreator([](WindowHandle owner) { return progress = CreatePrintProgressDialog(owner); });
    PrintRequest r = Job({chart, after});
    r.page.layout = PageLayout::SideBySide;
    r.showProgress = true;
    EXPECT_EQ(PrintCharts(r), PrintResult::Printed);
    EXPECT_EQ(traps[after].progressText, "Sending chart after\n to the PDF on " + pdf);
    EXPECT_EQ(traps[after].statusText, "Printing RSI") << "the last graph of the chart before it";
    DestroyWnd(after);
}

TEST_F(PrintJobTest, ActiveChartGoesThroughThePrintDialogOnAPageOfItsOwn) {
    Settings("[Main]\nHeader=Desk copy\nLftMargin=0.5\nRgtMargin=-0.5\nTopMargin=1.0\nBotMargin=0.25\nChartsPerPage=4\n");
    GlobalOptions().chartsPerPage = 4;  // a single chart still takes the whole page
    WindowHandle chart = OpenChart("ONE.CSV");
    PrinterSettings* program = ProgramPrinter();
    // The command prints through the program's own printer, not the fixture's, so the output file,
    // resolution and paper are set again on that one.
    SetPrintToPdf(program, pdf);
    SetPrinterResolution(program, Dpi);
    SetPaperSize(program, 8, 6);

    // Static so that the lambda can use them without a capture. They are assigned again below
    // because a static is initialised only once, even if the test is repeated.
    static int asked = 0;
    static bool answer = false;
    asked = 0;
    // The comma operator counts every dialog call, but only a Print dialog can be accepted, and
    // only while answer is true.
    SetCommonDialogHook([](CommonDialogCall& call, void*) { return ++asked, call.kind == CommonDialogKind::Print && answer; },
                        nullptr);
    answer = false;
    EXPECT_EQ(PrintChartCommand(host, chart, "ONE.CSV"), PrintResult::NotStarted);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(NoFileLeft()) << "Print dialog cancelled: nothing printed";
    // Cancelling the dialog is the user's choice, not an error, so no message is shown.
    EXPECT_TRUE(ChartMessages().empty());

    answer = true;
    EXPECT_EQ(PrintChartCommand(host, chart, "ONE.CSV"), PrintResult::Printed);
    EXPECT_TRUE(IsWndEnabled(host));
    ReleaseProgramPrinter();
    if (!HavePdfTools()) GTEST_SKIP() << "pdftoppm and pdftotext are not installed";
    std::vector<Image> pages = RenderPdfPages(pdf, out.path(), Dpi);
    ASSERT_EQ(pages.size(), 1u);
    // Margins 0.5 left and right (its absolute value), 1 inch top: the frame from
    // x 50 to 750, below the heading at y 100.
    EXPECT_GT(BlackInColumn(pages[0], 50, 150, 580), 400);
    // At 100 dpi the right margin of 0.5 inch puts the frame at 800 - 50 = 750. The bottom margin
    // of 0.25 inch ends it near y 575, so about 425 of the 430 rows are black and 400 leaves some
    // slack.
    EXPECT_GT(BlackInColumn(pages[0], 750, 150, 580), 400);
    EXPECT_TRUE(NoInk(pages[0], Rect{0, 0, 800, 99}));
    EXPECT_TRUE(NoInk(pages[0], Rect{752, 0, 800, 600}));
    EXPECT_NE(PdfPageText(pdf, 1).find("Desk copy"), std::string::npos);
}

// The job is named after what it prints: the chart, or the group of Print All.
// A PDF that cannot be written whole (the process may write no file past 2 KB, as a
// nearly full disk refuses the rest): the user is told why, and the old PDF stays.
TEST_F(PrintJobTest, APdfThatCannotBeWrittenIsReportedAndKeepsTheOldFile) {
    WindowHandle chart = OpenChart("ONE.CSV");
    // Gives the job an existing file to preserve; its exact bytes are compared at the end.
    out.Write("charts.pdf", "%PDF-1.4 old");
    PrinterSettings* program = ProgramPrinter();
    SetPrintToPdf(program, pdf);
    SetCommonDialogHook([](CommonDialogCall&, void*) { return true; }, nullptr);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the job can report.
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored, so
    // a failing check cannot leave them changed for later tests.
    const PrintResult result = PrintChartCommand(host, chart, "ONE.CSV");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    ReleaseProgramPrinter();

    EXPECT_EQ(result, PrintResult::Failed);
    ASSERT_EQ(ChartMessages().size(), 1u);
    // "File too large" is the system's text for the error a write past the limit returns, so the
    // message must carry both the path and the real reason.
    EXPECT_NE(ChartMessages()[0].find(pdf + ": File too large"), std::string::npos) << ChartMessages()[0];
    EXPECT_EQ(out.Read("charts.pdf"), "%PDF-1.4 old");
    EXPECT_EQ(ListFiles(out.path(), "*").size(), 1u) << "no temporary is left";
}

TEST_F(PrintJobTest, TheJobIsNamedAfterTheChartOrTheGroup) {
    // The shell command returns zero only if pdfinfo is on the path.
    if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo is not installed";
    WindowHandle one = OpenChart("ONE.CSV"), two = OpenChart("TWO.CSV");
    const struct {
        int mode;
        const char* title;
        const char* job;
    } cases[] = {{PrintActiveChart, "ONE.CSV", "Vexlar Charts - ONE.CSV"},
                 {PrintAllCharts, "Watch List", "Vexlar Charts - Watch List"},
                 {PrintAllCharts, "", "Vexlar Charts"}};
    for (const auto& c : cases) {
        // The active-chart mode gets one chart and Print All gets both. With an empty title the
        // job name drops the " - " too, leaving "Vexlar Charts".
        PrintRequest r = Job(c.mode == PrintAllCharts ? std::vector<WindowHandle>{one, two} : std::vector<WindowHandle>{one});
        r.mode = c.mode;
        r.title = c.title;
        ASSERT_EQ(PrintCharts(r), PrintResult::Printed) << c.title;
        // All cases print to the same path, so the title must be read before the next job replaces
        // the file.
        EXPECT_EQ(PdfTitle(pdf), c.job);
    }
}

TEST_F(PrintJobTest, MarginsThatLeaveNoRoomRefuseTheJob) {
    WindowHandle chart = OpenChart("ONE.CSV");
    SetPaperSize(printer, 3, 3);
    // On 3 x 3 inch paper, 1.5 + 1.5 leaves a width of zero and 2.0 + 2.0 overshoots the height by
    // an inch. In the last case 3 - 2.9 leaves 0.1 inch, 10 pixels, which the heading uses up.
    const struct {
        PageSetup page;
        const char* what;
    } cases[] = {
        {PageSetup{"", "1.5", "1.5", "0.25", "0.25", PageLayout::One}, "left and right meet"},
        {PageSetup{"", "0.25", "0.25", "2.0", "2.0", PageLayout::One}, "top and bottom cross"},
        {PageSetup{"Heading", "0.25", "0.25", "1.4", "1.5", PageLayout::One}, "the heading takes the rest"},
    };
    for (const auto& c : cases) {
        PrintRequest r = Job({chart});
        r.page = c.page;
        // The same printer serves all three cases, and each must be refused with its own result
        // code rather than a general failure.
        EXPECT_EQ(PrintCharts(r), PrintResult::NoPrintableArea) << c.what;
        EXPECT_TRUE(NoFileLeft()) << c.what;
    }
    // Started from the program, the refusal is told with string 35.
    Settings("[Main]\nLftMargin=1.5\nRgtMargin=1.5\n");
    PrinterSettings* program = ProgramPrinter();
    SetPrintToPdf(program, pdf);
    SetPaperSize(program, 3, 3);
    // Accepts the Print dialog, so the command gets as far as the margin check.
    SetCommonDialogHook([](CommonDialogCall&, void*) { return true; }, nullptr);
    EXPECT_EQ(PrintChartCommand(host, chart, "ONE.CSV"), PrintResult::NoPrintableArea);
    ReleaseProgramPrinter();
    ASSERT_EQ(ChartMessages().size(), 1u);
    EXPECT_EQ(ChartMessages()[0], StringText(35));
    EXPECT_TRUE(NoFileLeft());
}

}  // namespace
