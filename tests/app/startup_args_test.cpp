// The graphical program's command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"

namespace {

// No program name is put in front, so the first option or file is element 0 of the array.
bool Parse(std::vector<const char*> args, StartupOptions* out, std::string* error) {
    return ParseStartupOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(StartupArgs, OptionsAndFiles) {
    StartupOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--no-splash", "A.CSV", "--quit-after", "1500", "dir/B.TT"}, &o, &error)) << error;
    EXPECT_FALSE(o.splash);
    EXPECT_EQ(o.quitAfterMs, 1500);
    EXPECT_EQ(o.files, (std::vector<std::string>{"A.CSV", "dir/B.TT"}));
    // This parse reuses the `o` that held splash false and two files. Splash reads true
    // afterwards, so a successful parse starts from the defaults and does not add to what the
    // struct held.
    ASSERT_TRUE(Parse({"--quit-after", "2147483647"}, &o, &error)) << error;
    EXPECT_EQ(o.quitAfterMs, 2147483647);
    EXPECT_TRUE(o.splash);
}

TEST(StartupArgs, BadQuitAfterValuesAreRefused) {
    // 2147483648 is one more than the largest value accepted above, and the twenty-digit number
    // would not fit 64 bits either.
    for (const char* value : {"abc", "-5", "0", "", "12ms", "+5", " 7", "2147483648", "99999999999999999999"}) {
        StartupOptions o;
        o.quitAfterMs = 77;
        std::string error;
        EXPECT_FALSE(Parse({"--quit-after", value}, &o, &error)) << value;
        EXPECT_NE(error.find("--quit-after"), std::string::npos) << value;
        EXPECT_EQ(o.quitAfterMs, 77) << value;  // nothing taken
    }
    StartupOptions o;
    std::string error;
    EXPECT_FALSE(Parse({"--quit-after"}, &o, &error));  // the value is missing
    EXPECT_FALSE(Parse({"--frobnicate"}, &o, &error));
    EXPECT_NE(error.find("--frobnicate"), std::string::npos);
}

}  // namespace
