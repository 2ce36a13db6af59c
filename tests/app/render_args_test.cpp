// The arguments of the headless render.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_options.h"
#include "app/render_mode.h"
#include "graph/attachment_keys.h"
#include "graph/graph_settings.h"
#include "graph/palette.h"
#include "platform/draw.h"
#include "platform/profile.h"
#include "support/temp_dir.h"

namespace {

// The vector holds what follows the program name and --render, so args[0] is the output path. An
// empty vector gives a count of 0, which the parser must refuse without reading the array.
bool Parse(std::vector<const char*> args, RenderArgs* out, std::string* error) {
    return ParseRenderArgs(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(RenderArgs, EveryOptionIsRead) {
    RenderArgs a;
    std::string error;
    // The indicator list mixes several cases: "rsi", "vol" and "Stoch" come back in the spelling
    // of the known names, the empty item between the two commas is dropped, and the unknown
    // "Nonesuch" is kept as typed.
    ASSERT_TRUE(Parse({"out.png", "--size", "1600x1000", "--scale", "2", "--period", "weekly", "--indicators",
                       "rsi,MACD,,vol,Stoch,Nonesuch", "samples/ACME.CSV"},
                      &a, &error))
        << error;
    EXPECT_EQ(a.output, "out.png");
    EXPECT_EQ(a.file, "samples/ACME.CSV");
    EXPECT_EQ(a.width, 1600);
    EXPECT_EQ(a.height, 1000);
    EXPECT_EQ(a.scale, 2);
    // Weekly is period 0; the tests below pin daily as 1 and monthly as 3, so the numbers do not
    // follow the length of the period.
    EXPECT_EQ(a.period, 0);
    EXPECT_EQ(a.indicators, (std::vector<std::string>{"RSI", "MACD", "Vol", "STOCH", "Nonesuch"}));
}

TEST(RenderArgs, LogAndLast) {
    RenderArgs a;
    std::string error;
    ASSERT_TRUE(Parse({"out.png", "ACME.CSV"}, &a, &error));
    EXPECT_FALSE(a.logScale);
    ASSERT_TRUE(Parse({"out.png", "--log", "--last", "60", "ACME.CSV"}, &a, &error)) << error;
    EXPECT_TRUE(a.logScale);
    EXPECT_EQ(a.lastRecords, 60);
    // Zero, a negative number, no number at all, and a number with trailing characters: the last
    // shows that the whole argument must be numeric, not just its start.
    for (const char* bad : {"0", "-3", "x", "12x"}) {
        EXPECT_FALSE(Parse({"out.png", "--last", bad, "ACME.CSV"}, &a, &error)) << bad;
        EXPECT_NE(error.find("--last"), std::string::npos);
    }
    // Here the option is the final argument and has no value to take, although both the output and
    // the data file are present.
    EXPECT_FALSE(Parse({"out.png", "ACME.CSV", "--last"}, &a, &error));
}

TEST(RenderArgs, DefaultsAreADailyChartWithoutIndicators) {
    RenderArgs a;
    std::string error;
    ASSERT_TRUE(Parse({"out.png", "ACME.CSV"}, &a, &error));
    EXPECT_EQ(a.period, 1);
    EXPECT_EQ(a.scale, 1);
    EXPECT_TRUE(a.indicators.empty());
    // Only a usable width is required, so the default size can change without touching this test.
    EXPECT_GT(a.width, 0);
    ASSERT_TRUE(Parse({"out.png", "--period", "monthly", "ACME.CSV"}, &a, &error));
    EXPECT_EQ(a.period, 3);
}

TEST(RenderArgs, UsageErrorsAreRefused) {
    // Each row breaks one rule: missing files, malformed or too small sizes, an unknown period or
    // option, an option without its value, nine indicators, scales outside the range, or a second
    // data file. The 4001x500 row is refused for the product, 4001 * 2 = 8002, not for the scale,
    // which is accepted elsewhere.
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"out.png"},
        {"out.png", "--size", "1600", "A.CSV"},
        {"out.png", "--size", "10x10", "A.CSV"},
        {"out.png", "--size", "800x600x2", "A.CSV"},
        {"out.png", "--period", "hourly", "A.CSV"},
        {"out.png", "--period"},
        {"out.png", "--indicators", "A,B,C,D,E,F,G,H,I", "A.CSV"},
        {"out.png", "--scale", "0", "A.CSV"},
        {"out.png", "--scale", "5", "A.CSV"},
        {"out.png", "--scale", "2x", "A.CSV"},
        {"out.png", "--scale"},
        {"out.png", "--size", "4001x500", "--scale", "2", "A.CSV"},  // 8002 pixels wide
        {"out.png", "--frobnicate", "A.CSV"},
        {"out.png", "A.CSV", "B.CSV"},
    };
    for (const auto& args : bad) {
        // A fresh result and error string for each row keep a message left by one row from
        // satisfying the check of the next.
        RenderArgs a;
        std::string error;
        EXPECT_FALSE(Parse(args, &a, &error)) << (args.size() > 1 ? args[1] : "(none)");
        EXPECT_FALSE(error.empty());
    }
}

// 120 daily records of a small stock.
std::string PriceFile() {
    // The layout line names date, open, high, low, close and volume. Months of 28 days keep each
    // date valid without a calendar: record 0 is 1/1/2019 and record 119 is 5/8/2019, since 119 /
    // 28 = 4 and 119 % 28 = 7. The four prices share the term i % 7, so low < open < close < high
    // holds in each record.
    std::string data = "DOHLCV\n";
    for (int i = 0; i < 120; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "%d/%d/2019,%d,%d,%d,%d,%d\n", 1 + i / 28, 1 + i % 28, 40 + i % 7,
                      45 + i % 7, 38 + i % 7, 42 + i % 7, 1000 + i);
        data += line;
    }
    return data;
}

// The render paints with the settings of section "Main": without grids no pixel of
// the grid colour is left in the price plot.
TEST(RenderRun, PaintsWithTheMainSettings) {
    TempDir home;
    home.Write("PRICES.CSV", PriceFile());
    // The render runs inside this process and finds its settings through this variable, so it must
    // be set before the first RunRender and removed at the end of the test.
    setenv("VEXLAR_HOME", home.path().c_str(), 1);
    const std::string file = home.File("PRICES.CSV"), png = home.File("out.png");
    auto gridPixels = [&](const char* settings) {
        home.Write("VEXLAR.INI", settings);
        // The settings file was just rewritten under the same name; without the flush the second
        // render could still see the first one's values.
        ProfileFlushCache();
        const char* args[] = {png.c_str(), "--size", "600x400", file.c_str()};
        EXPECT_EQ(RunRender(4, args), 0);
        Image image;
        EXPECT_TRUE(image.LoadPng(png));
        // Counts in a window inside the price plot of the 600 x 400 picture. The comparison adds 1
        // for a match and 0 otherwise, and the limits on width and height keep the reads inside a
        // picture smaller than expected.
        int n = 0;
        for (int y = 30; y < 250 && y < image.Height(); ++y)
            for (int x = 5; x < 500 && x < image.Width(); ++x) n += image.Pixel(x, y) == PaletteColor(1);
        return n;
    };
    // With the default settings the grid colour must be present. This gives the zero below its
    // meaning: it shows that the window and the colour are the right ones to look at.
    EXPECT_GT(gridPixels("[Main]\n"), 100);
    EXPECT_EQ(gridPixels("[Main]\nHorzGrid=0\nVertGrid=0\n"), 0);
    // The render leaves its options in process-wide state, so they are put back to defaults for
    // the tests that follow.
    GlobalOptions() = MainOptions{};
    unsetenv("VEXLAR_HOME");
    ProfileFlushCache();
}

TEST(RenderRun, LogPaintsSteadyGrowthAsAStraightLine) {
    TempDir home;
    // Closes from 10 to 1000, each 1% above the one before: a curve on a linear scale.
    std::string text = "DC\n";
    int day = 0;
    // Growth of 1% from 10 passes 1000 after 463 records. The year steps each 336 days, which is
    // 12 months of 28, just when the month wraps to 1: day 335 is 12/28/2001 and day 336 is
    // 1/1/2002.
    for (double close = 10; close <= 1000; close *= 1.01, ++day) {
        char line[64];
        std::snprintf(line, sizeof line, "%d/%d/%d,%.3f\n", 1 + day / 28 % 12, 1 + day % 28, 2001 + day / 336, close);
        text += line;
    }
    home.Write("GROW.CSV", text);
    home.Write("VEXLAR.INI", "[Main]\nHorzGrid=0\nVertGrid=0\n");
    setenv("VEXLAR_HOME", home.path().c_str(), 1);
    ProfileFlushCache();
    const std::string file = home.File("GROW.CSV"), png = home.File("out.png");
    // Worst distance (pixels) of the line's height from the chord through two of its columns.
    auto bend = [&](bool log) {
        std::vector<const char*> args = {png.c_str(), "--size", "600x400", file.c_str()};
        // The option goes in behind the output path, which has to stay first.
        if (log) args.insert(args.begin() + 1, "--log");
        EXPECT_EQ(RunRender(static_cast<int>(args.size()), args.data()), 0);
        Image image;
        EXPECT_TRUE(image.LoadPng(png));
        // Finds the line's height in one column by scanning down from row 40 to the first pixel of
        // colour 14, stopping 60 rows above the bottom. It returns -1 when the column holds none.
        auto top = [&](int x) {
            for (int y = 40; y < image.Height() - 60; ++y)
                if (image.Pixel(x, y) == PaletteColor(14)) return y;
            return -1;
        };
        const int x1 = 60, x2 = 460, y1 = top(x1), y2 = top(x2);
        EXPECT_GT(y1, 0);
        EXPECT_GT(y2, 0);
        double worst = 0;
        for (int x = x1; x <= x2; x += 20) {
            // The chord is interpolated in floating point, as x - x1 is converted before the
            // division; in integers the fraction would be lost. At x = 260, halfway, it is the
            // mean of y1 and y2.
            const double chord = y1 + (y2 - y1) * double(x - x1) / (x2 - x1);
            // A column without the line gives -1, while a chord between two found heights lies at
            // 40 or below on the screen. The distance is then at least 41, so a gap in the line
            // cannot pass the limit of 3.
            worst = std::max(worst, std::abs(top(x) - chord));
        }
        return worst;
    };
    // Equal percentage steps are equal steps of the logarithm, so the line may leave the chord by
    // rounding only. On a linear scale the middle record is near 100 while the midpoint of 10 and
    // 1000 is 505, hence the large bend required below.
    EXPECT_LE(bend(true), 3.0);
    EXPECT_GT(bend(false), 30.0);
    GlobalOptions() = MainOptions{};
    unsetenv("VEXLAR_HOME");
    ProfileFlushCache();
}

TEST(RenderArgs, GroupFileAndWhichOptionsWereGiven) {
    RenderArgs a;
    std::string error;
    ASSERT_TRUE(Parse({"out.png", "--group", "G.GRP", "A.CSV"}, &a, &error)) << error;
    EXPECT_EQ(a.groupFile, "G.GRP");
    EXPECT_FALSE(a.periodGiven);
    EXPECT_FALSE(a.indicatorsGiven);
    // Daily equals the default period and the indicator list is empty, so the values alone look
    // like an untouched result. Only the two flags show that the user asked for them.
    ASSERT_TRUE(Parse({"out.png", "--group", "G.GRP", "--period", "daily", "--indicators", "", "A.CSV"}, &a, &error));
    EXPECT_TRUE(a.periodGiven);
    EXPECT_TRUE(a.indicatorsGiven);
    EXPECT_FALSE(Parse({"out.png", "A.CSV", "--group"}, &a, &error));
}

// A chart rendered from a group file is laid out by its section there: its panes and
// its drawings; a group file that cannot be read is an error.
class RenderGroupTest : public ::testing::Test {
protected:
    // googletest builds a new fixture object for each test, so each one starts with its own
    // directory and these two files.
    void SetUp() override {
        home.Write("PRICES.CSV", PriceFile());
        home.Write("VEXLAR.INI", "[Main]\n");
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        ProfileFlushCache();
    }
    void TearDown() override {
        SetCurrentGroupFile("");
        GlobalOptions() = MainOptions{};
        unsetenv("VEXLAR_HOME");
        ProfileFlushCache();
    }
    // Runs one render in this process and returns its status. The caller's options go between the
    // size and the data file; the picture is loaded only after success, so calls that expect
    // failure can pass a null image.
    int Render(std::vector<const char*> options, Image* image) {
        std::vector<const char*> args = {png.c_str(), "--size", "600x400"};
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(data.c_str());
        // The current group file outlives a render. Clearing it keeps a call without --group from
        // being laid out by the group of the call before.
        SetCurrentGroupFile("");
        const int status = RunRender(static_cast<int>(args.size()), args.data());
        if (status == 0 && image) EXPECT_TRUE(image->LoadPng(png));
        return status;
    }
    // Pixels of palette colour `index` in the widest row.
    static int WidestRow(const Image& img, int index) {
        // Counts matches over the whole row, touching or not, so a line crossed by other colours
        // still scores nearly its full length.
        int best = 0;
        for (int y = 0; y < img.Height(); ++y) {
            int n = 0;
            for (int x = 0; x < img.Width(); ++x) n += img.Pixel(x, y) == PaletteColor(index);
            best = std::max(best, n);
        }
        return best;
    }
    static bool Same(const Image& a, const Image& b) {
        // Sizes are compared first, so the loops below never read outside either picture.
        if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
        return true;
    }
    // Must stay declared ahead of the strings: members are initialised in order of declaration,
    // and the paths are built from this directory.
    TempDir home;
    std::string data = home.File("PRICES.CSV"), png = home.File("out.png"), group = home.File("G.GRP");
};

TEST_F(RenderGroupTest, TheGroupsSectionGivesPanesAndDrawings) {
    // The section carries the data file's name, which is how the render finds the layout for this
    // chart.
    home.Write("G.GRP", "[PRICES.CSV]\nGrfCount=1\nGrf1=1,RSI\nDataContext=1\n");
    Image plain, fromGroup, drawn, overridden;
    ASSERT_EQ(Render({"--indicators", "RSI"}, &plain), 0);
    ASSERT_EQ(Render({"--group", group.c_str()}, &fromGroup), 0);
    EXPECT_TRUE(Same(plain, fromGroup)) << "the group's RSI pane, as --indicators RSI gives it";
    // No magenta before the drawing is added, so the magenta counted later can come only from it.
    EXPECT_EQ(WidestRow(fromGroup, 13), 0);

    // A floating horizontal line in magenta on the price graph, as the tools save it.
    GraphSpec spec;
    Attachment line;
    line.kind = AttachHLine;
    line.placement = PlacementFloating;
    line.color = 13;
    line.points[0].y = 60;
    spec.attachments = {line};
    // The drawing goes into the same section of the same file, under the price graph's key prefix,
    // and so joins the RSI pane written above.
    WriteAttachmentKeys(spec, "0_Price", "PRICES.CSV", group);
    ASSERT_EQ(Render({"--group", group.c_str()}, &drawn), 0);
    EXPECT_GT(WidestRow(drawn, 13), 400) << "the line across the price plot";

    // --indicators beside --group replaces the group's panes; the drawing stays.
    ASSERT_EQ(Render({"--group", group.c_str(), "--indicators", ""}, &overridden), 0);
    EXPECT_FALSE(Same(drawn, overridden));
    EXPECT_GT(WidestRow(overridden, 13), 400);
}

TEST_F(RenderGroupTest, UnreadableGroupFilesFailAndDamagedOnesPaintWhatCanBeRead) {
    // The temporary path lives until the end of the full expression, so the pointer is valid
    // throughout the render. Status 1 is distinct from the 2 that a usage error gives in
    // render_scale_test.cpp.
    EXPECT_EQ(Render({"--group", home.File("MISSING.GRP").c_str()}, nullptr), 1);
    EXPECT_EQ(Render({"--group", home.path().c_str()}, nullptr), 1) << "a directory";
    // Readable as a file but wrong in its values: a count that is no number, an attachment count
    // far above the entries present, attachment data that is malformed or very short, and a colour
    // made of letters.
    home.Write("BAD.GRP", "[PRICES.CSV]\nGrfCount=zz\n0_PriceAttachCount32=900\n0_PriceAttach0A=XYZ\n"
                          "0_PriceAttach1=0102\n0_PriceColor=a,b\n");
    Image image;
    EXPECT_EQ(Render({"--group", home.File("BAD.GRP").c_str()}, &image), 0);
    // Only the size is pinned; the test asks for a finished picture, not for what each damaged key
    // turns into.
    EXPECT_EQ(image.Width(), 600);
}

}  // namespace
