// The arguments of the headless render.
#include <gtest/gtest.h>

#include <vector>

#include "app/render_mode.h"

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

}  // namespace
