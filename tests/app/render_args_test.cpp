// The arguments of the headless render.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_options.h"
#include "app/render_mode.h"
#include "graph/palette.h"
#include "platform/draw.h"
#include "platform/profile.h"
#include "support/temp_dir.h"

namespace {

bool Parse(std::vector<const char*> args, RenderArgs* out, std::string* error) {
    return ParseRenderArgs(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(RenderArgs, EveryOptionIsRead) {
    RenderArgs a;
    std::string error;
    ASSERT_TRUE(Parse({"out.png", "--size", "1600x1000", "--period", "weekly", "--indicators", "rsi,MACD,,vol,Stoch,Nonesuch",
                       "samples/ACME.CSV"},
                      &a, &error))
        << error;
    EXPECT_EQ(a.output, "out.png");
    EXPECT_EQ(a.file, "samples/ACME.CSV");
    EXPECT_EQ(a.width, 1600);
    EXPECT_EQ(a.height, 1000);
    EXPECT_EQ(a.period, 0);
    EXPECT_EQ(a.indicators, (std::vector<std::string>{"RSI", "MACD", "Vol", "STOCH", "Nonesuch"}));
}

TEST(RenderArgs, DefaultsAreADailyChartWithoutIndicators) {
    RenderArgs a;
    std::string error;
    ASSERT_TRUE(Parse({"out.png", "ACME.CSV"}, &a, &error));
    EXPECT_EQ(a.period, 1);
    EXPECT_TRUE(a.indicators.empty());
    EXPECT_GT(a.width, 0);
    ASSERT_TRUE(Parse({"out.png", "--period", "monthly", "ACME.CSV"}, &a, &error));
    EXPECT_EQ(a.period, 3);
}

TEST(RenderArgs, UsageErrorsAreRefused) {
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"out.png"},
        {"out.png", "--size", "1600", "A.CSV"},
        {"out.png", "--size", "10x10", "A.CSV"},
        {"out.png", "--size", "800x600x2", "A.CSV"},
        {"out.png", "--period", "hourly", "A.CSV"},
        {"out.png", "--period"},
        {"out.png", "--indicators", "A,B,C,D,E,F,G,H,I", "A.CSV"},
        {"out.png", "--frobnicate", "A.CSV"},
        {"out.png", "A.CSV", "B.CSV"},
    };
    for (const auto& args : bad) {
        RenderArgs a;
        std::string error;
        EXPECT_FALSE(Parse(args, &a, &error)) << (args.size() > 1 ? args[1] : "(none)");
        EXPECT_FALSE(error.empty());
    }
}

// The render paints with the settings of section "Main": without grids no pixel of
// the grid colour is left in the price plot.
TEST(RenderRun, PaintsWithTheMainSettings) {
    TempDir home;
    std::string data = "DOHLCV\n";
    for (int i = 0; i < 120; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "%d/%d/2019,%d,%d,%d,%d,%d\n", 1 + i / 28, 1 + i % 28, 40 + i % 7,
                      45 + i % 7, 38 + i % 7, 42 + i % 7, 1000 + i);
        data += line;
    }
    home.Write("PRICES.CSV", data);
    setenv("VEXLAR_HOME", home.path().c_str(), 1);
    const std::string file = home.File("PRICES.CSV"), png = home.File("out.png");
    auto gridPixels = [&](const char* settings) {
        home.Write("VEXLAR.INI", settings);
        ProfileFlushCache();
        const char* args[] = {png.c_str(), "--size", "600x400", file.c_str()};
        EXPECT_EQ(RunRender(4, args), 0);
        Image image;
        EXPECT_TRUE(image.LoadPng(png));
        int n = 0;
        for (int y = 30; y < 250 && y < image.Height(); ++y)
            for (int x = 5; x < 500 && x < image.Width(); ++x) n += image.Pixel(x, y) == PaletteColor(1);
        return n;
    };
    EXPECT_GT(gridPixels("[Main]\n"), 100);
    EXPECT_EQ(gridPixels("[Main]\nHorzGrid=0\nVertGrid=0\n"), 0);
    GlobalOptions() = MainOptions{};
    unsetenv("VEXLAR_HOME");
    ProfileFlushCache();
}

}  // namespace
