// vexlar --print as a script runs it: without a display, into a PDF read back with
// pdftoppm and pdftotext; bad options and files exit 1 and leave no PDF.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "output/page_layout.h"
#include "platform/files.h"
#include "printing/pdf_pages.h"
#include "support/temp_dir.h"

namespace {

// Runs the built vexlar program through the shell and judges it by its exit status, its output and
// the PDF it leaves. SetUp puts a settings file in one temporary directory and aims the PDF at
// another; Print passes the first as VEXLAR_HOME and collects the log from the second. Tests that
// need other settings rewrite VEXLAR.INI before the run. The page checks then render the PDF and
// count pixels at positions worked out from paper size, margins and resolution, or search its
// text, and are skipped where the PDF tools are missing.
struct Outcome {
    // Lies outside the exit codes 0 to 255, so a run that did not end normally matches neither
    // success nor the expected failure.
    int status = -1;
    std::string output;  // stdout and stderr
};

// GoogleTest builds a new fixture for each test, so the directories start out empty and a PDF from
// another test can't satisfy a check.
class PrintModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A section without keys leaves heading, layout and paper to the options and the defaults.
        home.Write("VEXLAR.INI", "[Main]\n");
        pdf = out.File("charts.pdf");
    }
    // Runs the program with `args` after "--print", without a display.
    Outcome Print(const std::vector<std::string>& args, const std::string& environment = "") {
        // `environment` goes in unquoted, so it can hold several assignments for env to apply.
        std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment + " VEXLAR_HOME='" +
                              home.path() + "' '" VEXLAR_BINARY_DIR "/vexlar' --print";
        // Single quotes keep spaces and let an empty argument through as one, as in --header ''.
        // An argument must not contain a single quote itself.
        for (const std::string& a : args) command += " '" + a + "'";
        // The log is overwritten by each run, so the output belongs to the latest one. The order
        // matters: stderr joins stdout only after stdout points to the file.
        command += " >'" + out.File("log") + "' 2>&1";
        Outcome r;
        const int raw = std::system(command.c_str());
        // system() gives a wait status and not the exit code; on Linux an exit with 1 arrives as
        // 256.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.output = out.Read("log");
        return r;
    }
    std::string Sample(const char* name) { return std::string(VEXLAR_SOURCE_DIR) + "/samples/" + name; }

    TempDir home, out;
    std::string pdf;
};

// The frames of the four slots of A4 at 300 dpi: 0.25-inch margins (75 pixels),
// mx = 1240, gutters of 37 pixels.
TEST_F(PrintModeTest, FiveFilesFourToAPageOnA4WithTheHeading) {
    // The heading has characters outside ASCII to carry through to the PDF. Its literal is split
    // before "berblick" because the b would otherwise be read as another hex digit of \x9C.
    const Outcome r = Print({pdf, "--charts-per-page", "4", "--header", "Weekly review \xE2\x80\x93 \xC3\x9C" "berblick", Sample("ACME.CSV"),
                         Sample("CORNF.CSV"), Sample("GROWTH.CSV"), Sample("TNOTE.CSV"), Sample("ACME.CSV")});
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_TRUE(FileExists(pdf));
    // Skipping only here keeps the checks of status and file in force on machines without the
    // tools.
    if (!HavePdfTools()) GTEST_SKIP() << "pdftoppm and pdftotext are not installed";
    // Five charts at four to a page make two pages, with the fifth chart in the first slot of page
    // 2.
    const std::vector<Image> pages = RenderPdfPages(pdf, out.path(), 300);
    ASSERT_EQ(pages.size(), 2u);
    // A4 (210 x 297 mm) at 300 dpi; pdftoppm rounds a part pixel up.
    EXPECT_NEAR(pages[0].Width(), 2480, 1);
    EXPECT_NEAR(pages[0].Height(), 3508, 1);
    // The left and right frame lines of both slot columns: 75 and 1203, then 1277 and 2405.
    const int columns[] = {75, 1240 - 37, 1240 + 37, 2480 - 75};
    // The row ranges stay clear of the page's middle at 1754, so they don't cross the gap between
    // upper and lower slots. A frame line is unbroken when the black pixels equal the rows, 1200
    // above and 1300 below.
    const int top[] = {400, 1600}, bottom[] = {2000, 3300};
    for (int x : columns) {
        EXPECT_EQ(BlackInColumn(pages[0], x, top[0], top[1]), top[1] - top[0]) << "top slots, x " << x;
        EXPECT_EQ(BlackInColumn(pages[0], x, bottom[0], bottom[1]), bottom[1] - bottom[0]) << "bottom slots, x " << x;
    }
    EXPECT_EQ(BlackInColumn(pages[1], 75, top[0], top[1]), top[1] - top[0]) << "page 2, slot 0";
    // The left slot ends at 1203, so everything from 1250 on must be blank. Starting at row 150
    // leaves out the strip at the top, as this page has a heading too.
    EXPECT_TRUE(NoInk(pages[1], Rect{1250, 150, 2470, 3500})) << "page 2: one chart only";
    EXPECT_TRUE(NoInk(pages[1], Rect{10, 1800, 2470, 3500}));
    for (int page = 1; page <= 2; ++page)
        EXPECT_NE(PdfPageText(pdf, page).find("Weekly review \xE2\x80\x93 \xC3\x9C" "berblick"), std::string::npos) << page;
    const std::string first = PdfPageText(pdf, 1);
    for (const char* title : {"ACME.CSV", "CORNF.CSV", "GROWTH.CSV", "TNOTE.CSV"})
        EXPECT_NE(first.find(title), std::string::npos) << title;
}

// Without the options the layout and the heading come from section "Main"; a group
// file gives each chart its panes.
TEST_F(PrintModeTest, SettingsGiveLayoutAndHeadingAndTheGroupFileThePanes) {
    home.Write("VEXLAR.INI", "[Main]\nChartsPerPage=3\nHeader=From the settings\nTopMargin=1.0\n");
    // Written before the first run but named only in the second, so the missing RSI in the first
    // shows that a group file takes effect only through --group.
    home.Write("DESK.GRP", "[Charts]\nChart1=ACME.CSV,CSV,x\n[ACME.CSV]\nGrfCount=1\nGrf1=13,RSI\n");
    Outcome r = Print({pdf, Sample("ACME.CSV"), Sample("CORNF.CSV")});
    ASSERT_EQ(r.status, 0) << r.output;
    if (!HavePdfTools()) GTEST_SKIP() << "pdftoppm and pdftotext are not installed";
    std::vector<Image> pages = RenderPdfPages(pdf, out.path(), 300);
    ASSERT_EQ(pages.size(), 1u) << "two charts one above the other";
    // One inch is 300 rows, 0 to 299. The rectangle spans the full width, so the heading has to
    // stay below the margin as well.
    EXPECT_TRUE(NoInk(pages[0], Rect{0, 0, 2480, 299})) << "a 1-inch top margin";
    std::string text = PdfPageText(pdf, 1);
    EXPECT_NE(text.find("From the settings"), std::string::npos);
    EXPECT_EQ(text.find("RSI"), std::string::npos);

    // An empty --header counts as given and overrides the stored heading.
    r = Print({pdf, "--header", "", "--group", home.File("DESK.GRP"), Sample("ACME.CSV"), Sample("CORNF.CSV")});
    ASSERT_EQ(r.status, 0) << r.output;
    text = PdfPageText(pdf, 1);
    EXPECT_EQ(text.find("From the settings"), std::string::npos) << "--header \"\" prints none";
    EXPECT_NE(text.find("RSI"), std::string::npos) << "the group's section gives ACME.CSV its RSI pane";
    pages = RenderPdfPages(pdf, out.path(), 300);
    ASSERT_EQ(pages.size(), 1u);
    // With no heading to make room for, ink has to appear within 20 rows of the margin.
    EXPECT_FALSE(NoInk(pages[0], Rect{100, 300, 2300, 320})) << "the chart area starts at the margin";
}

// Where the locale's paper is Letter the pages are Letter (8.5 x 11 inches).
TEST_F(PrintModeTest, LetterWhereTheLocalesPaperIsLetter) {
    // The locale is compiled into a temporary directory and found through LOCPATH, so it need not
    // be installed on the machine.
    TempDir locales;
    const std::string make = "localedef -i en_US -f UTF-8 '" + locales.File("en_US.UTF-8") + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0 || !HavePdfTools()) GTEST_SKIP() << "localedef or pdftoppm is missing";
    // LC_ALL is emptied because a value there would override LC_PAPER.
    const Outcome r = Print({pdf, Sample("ACME.CSV")}, "LOCPATH='" + locales.path() + "' LC_ALL= LC_PAPER=en_US.UTF-8");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<Image> pages = RenderPdfPages(pdf, out.path(), 100);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Width(), 850);
    EXPECT_EQ(pages[0].Height(), 1100);
}

// Landscape turns the page: two charts side by side on A4 at 300 dpi stand in slots
// 1754 pixels apart at their middle (mx = 1754, gutters of 37); the settings' paper and
// orientation are taken without the options.
TEST_F(PrintModeTest, LandscapePagesAndThePaperOfTheSettings) {
    // The paper name is given in lower case, which has to work like "A4".
    Outcome r = Print({pdf, "--landscape", "--paper", "a4", "--charts-per-page", "2", Sample("ACME.CSV"), Sample("CORNF.CSV")});
    ASSERT_EQ(r.status, 0) << r.output;
    if (!HavePdfTools()) GTEST_SKIP() << "pdftoppm and pdftotext are not installed";
    std::vector<Image> pages = RenderPdfPages(pdf, out.path(), 300);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NEAR(pages[0].Width(), 3508, 1);
    EXPECT_NEAR(pages[0].Height(), 2480, 1);
    for (int x : {75, 1754 - 37, 1754 + 37, 3508 - 75})
        EXPECT_EQ(BlackInColumn(pages[0], x, 600, 1800), 1200) << "the frames of both slots, x " << x;
    // The frames stand at 1717 and 1791; the rectangle from 1724 to 1784 keeps 7 pixels away from
    // each.
    EXPECT_TRUE(NoInk(pages[0], Rect{1754 - 30, 100, 1754 + 30, 2400})) << "the gutter between them";

    home.Write("VEXLAR.INI", "[Main]\nPaper=Legal\nOrientation=Landscape\n");
    r = Print({pdf, Sample("ACME.CSV")});
    ASSERT_EQ(r.status, 0) << r.output;
    pages = RenderPdfPages(pdf, out.path(), 100);
    ASSERT_EQ(pages.size(), 1u);
    // Legal turned is 14 by 8.5 inches, at 100 dpi 1400 by 850 pixels.
    EXPECT_EQ(pages[0].Width(), 1400);
    EXPECT_EQ(pages[0].Height(), 850);
}

// "ColorPrinting" prints the graphs' colours; without it everything is black on white.
TEST_F(PrintModeTest, ColourPrintingChoosesColoursOrBlack) {
    if (!HavePdfTools()) GTEST_SKIP() << "pdftoppm and pdftotext are not installed";
    // Prints the same chart under the given settings and returns the number of coloured pixels. A
    // page count other than one gives -1, which fails both comparisons below. EXPECT is used
    // inside because ASSERT can't return from a function that has a result.
    auto colouredPixels = [&](const char* settings) {
        home.Write("VEXLAR.INI", settings);
        const Outcome r = Print({pdf, Sample("ACME.CSV")});
        EXPECT_EQ(r.status, 0) << r.output;
        const std::vector<Image> pages = RenderPdfPages(pdf, out.path(), 150);
        int coloured = 0, other = 0;
        if (pages.size() != 1u) return -1;
        for (int y = 0; y < pages[0].Height(); ++y)
            for (int x = 0; x < pages[0].Width(); ++x) {
                const Color c = pages[0].Pixel(x, y);
                // A pixel has colour when its three channels differ; equal channels that are
                // neither black nor white are a grey, which smoothing would produce.
                if (ColorRed(c) != ColorGreen(c) || ColorGreen(c) != ColorBlue(c)) ++coloured;
                else if (c != ColorBlack && c != ColorWhite) ++other;
            }
        EXPECT_EQ(other, 0) << "unsmoothed: no greys";
        return coloured;
    };
    EXPECT_EQ(colouredPixels("[Main]\n"), 0);
    EXPECT_GT(colouredPixels("[Main]\nColorPrinting=1\n"), 1000);
}

TEST_F(PrintModeTest, BadOptionsAndFilesExitOneLeavingNoPdf) {
    // This file exists, so its refusal is about the kind of file and differs from that of a
    // missing one.
    home.Write("NOTDATA.XYZ", "x");
    const std::string acme = Sample("ACME.CSV");
    // All cases exit with 1, so the fragment in `said` is what shows that a run failed for the
    // intended reason.
    const struct {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{pdf, "--charts-per-page", "5", acme}, "--charts-per-page"},
        {{pdf, "--charts-per-page", "two", acme}, "--charts-per-page"},
        {{pdf, "--header"}, "--header"},
        {{pdf, "--paper", "B5", acme}, "--paper wants"},
        {{pdf, "--paper"}, "--paper"},
        {{pdf, "--portrait", acme}, "unknown option"},
        {{pdf}, "data file"},
        {{"--header", "x", acme}, "OUT.pdf"},
        {{pdf, acme, out.File("MISSING.CSV")}, "cannot load"},
        {{pdf, home.File("NOTDATA.XYZ")}, "not a data file"},
        {{pdf, "--group", home.File("NONE.GRP"), acme}, "group file"},
        {{out.File("no/such/dir/charts.pdf"), acme}, "could not be written"},
    };
    for (const auto& c : cases) {
        const Outcome r = Print(c.args);
        EXPECT_EQ(r.status, 1) << c.said;
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_FALSE(FileExists(pdf)) << c.said;
        // The name with ".part" must be gone too, so a failed run leaves no half-written output
        // behind.
        EXPECT_FALSE(FileExists(pdf + ".part")) << c.said;
    }
    // Margins of the settings that leave no room on the page are refused alike.
    home.Write("VEXLAR.INI", "[Main]\nTopMargin=8\nBotMargin=4\n");
    // 8 + 4 = 12 inches is more than the height of A4 (11.69) and of Letter (11), so the refusal
    // does not depend on the locale's paper.
    const Outcome r = Print({pdf, acme});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("margins"), std::string::npos) << r.output;
    EXPECT_FALSE(FileExists(pdf));
}

}  // namespace
