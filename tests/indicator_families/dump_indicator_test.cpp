// `vexlar --dump --indicator` end to end: a small CSV file loaded as the program
// loads it, with indicator columns appended to each record line.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/dump.h"

namespace {

class DumpIndicator : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: the tests may run side by side.
        dir = std::filesystem::path(VEXLAR_BINARY_DIR) / "tests" / "dump_indicator_home" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setenv("VEXLAR_HOME", dir.c_str(), 1);
        std::ofstream(dir / "T.CSV") << "1/2/2019,10,11,9,10,100\n"
                                        "1/3/2019,10,12,9,11,0\n"
                                        "1/4/2019,11,13,10,12,300\n"
                                        "1/7/2019,12,13,11,12,400\n"
                                        "1/8/2019,12,14,11,9,500\n";
    }
    // Runs the dump; returns the exit status, stdout in `out`.
    int Run(std::vector<std::string> args, std::string& out) {
        args.push_back((dir / "T.CSV").string());
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int rc = RunDump(static_cast<int>(argv.size()), argv.data());
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return rc;
    }
    std::filesystem::path dir;
    std::string err;
};

TEST_F(DumpIndicator, AppendsOneColumnPerIndicatorInOrder) {
    std::string out;
    ASSERT_EQ(Run({"--indicator", "PMOM:2", "--indicator", "Vol", "--indicator", "OBV"}, out), 0) << err;
    // Momentum from record 2: 12/10, 12/11, 9/12 (x 100000); volume 0 is not drawn.
    EXPECT_NE(out.find("20190102\t10000\t11000\t9000\t10000\t100\t-\t100\t0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("20190103\t10000\t12000\t9000\t11000\t0\t-\t-\t0\n"), std::string::npos) << out;
    EXPECT_NE(out.find("20190104\t11000\t13000\t10000\t12000\t300\t120000\t300\t300\n"), std::string::npos) << out;
    EXPECT_NE(out.find("20190108\t12000\t14000\t11000\t9000\t500\t75000\t500\t-200\n"), std::string::npos) << out;
}

TEST_F(DumpIndicator, DataCheckFailureExitsOneWithTheMessage) {
    std::string out;
    EXPECT_EQ(Run({"--indicator", "RSI:5"}, out), 1);
    EXPECT_NE(err.find("Not enough data for 5 unit RSI."), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ(Run({"--indicator", "NOPE"}, out), 2);
    EXPECT_EQ(Run({"--indicator", "RSI:1,2,3,4,5"}, out), 2);
}

// The records' cells of one indicator column (the last of each record line).
std::vector<std::string> LastColumn(const std::string& out) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (start < out.size()) {
        const std::size_t end = out.find('\n', start);
        const std::string line = out.substr(start, end - start);
        if (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            cells.push_back(line.substr(line.rfind('\t') + 1));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return cells;
}

TEST_F(DumpIndicator, LineSelectorPicksTheFurtherLinesAGraphDraws) {
    std::string out;
    // MACD of 1 and 3: close - ema3 = 0, 500, 750, 375, -1312; its signal line is the
    // 9-period exponential overlay over those values.
    ASSERT_EQ(Run({"--indicator", "MACD:1,3"}, out), 0) << err;
    EXPECT_EQ(LastColumn(out), (std::vector<std::string>{"0", "500", "750", "375", "-1312"}));
    ASSERT_EQ(Run({"--indicator", "MACD:1,3/2"}, out), 0) << err;
    EXPECT_EQ(LastColumn(out), (std::vector<std::string>{"0", "100", "230", "259", "-55"}));

    // The stochastic's %D: the slowdown-period average of %K from %K's first value.
    ASSERT_EQ(Run({"--indicator", "STOCH:2,3"}, out), 0) << err;
    const std::vector<std::string> k = LastColumn(out);
    ASSERT_EQ(Run({"--indicator", "STOCH:2,3/2"}, out), 0) << err;
    const std::vector<std::string> d = LastColumn(out);
    ASSERT_EQ(k.size(), 5u);
    ASSERT_EQ(d.size(), 5u);
    std::size_t first = 0;
    while (first < k.size() && k[first] == "-") ++first;
    ASSERT_LT(first + 1, k.size());
    EXPECT_EQ(d[first - 1], "-");
    EXPECT_EQ(d[first], k[first]);
    EXPECT_EQ(std::stoi(d[first + 1]), (std::stoi(k[first]) + std::stoi(k[first + 1])) / 2);

    // /1 is the graph's own line; a line the graph does not draw, or a line past 3, is refused.
    ASSERT_EQ(Run({"--indicator", "AROON:2/1"}, out), 0) << err;
    const std::vector<std::string> up = LastColumn(out);
    ASSERT_EQ(Run({"--indicator", "AROON:2/2"}, out), 0) << err;
    EXPECT_NE(LastColumn(out), up);
    EXPECT_EQ(Run({"--indicator", "RSI:2/2"}, out), 2);
    EXPECT_NE(err.find("RSI draws no line 2"), std::string::npos) << err;
    EXPECT_EQ(Run({"--indicator", "ADX:2/4"}, out), 2);
    EXPECT_EQ(Run({"--indicator", "ADX/"}, out), 2);
}

TEST_F(DumpIndicator, NewIndicatorsRefuseTooFewRecordsAndTakeDefaultsForZero) {
    struct Case {
        const char* selector;
        const char* message;  // null: computes
    };
    const Case cases[] = {
        {"ATR:5", nullptr},
        {"ATR:6", "Not enough data for 6 unit ATR."},
        {"ATR:0", "Not enough data for 14 unit ATR."},  // 0 takes the default period
        {"ADX:3", nullptr},
        {"ADX:4", "Not enough data for 4 unit ADX."},  // its first value is at record 2n-2
        {"AROON:4", nullptr},
        {"AROON:5", "Not enough data for 5 unit Aroon."},
        {"AROON", "Not enough data for 25 unit Aroon."},
        {"MFI:5", "Not enough data for 5 unit MFI."},
        {"CHAIKIN:2,5", nullptr},
        {"CHAIKIN:2,6", "Not enough data for 2-6 Chaikin Oscillator."},
        {"ULTOSC:1,2,5", "Not enough data for 1-2-5 Ultimate Oscillator."},
        {"ULTOSC:0,2,3", "Not enough data for 7-2-3 Ultimate Oscillator."},
        {"TRIX:2", nullptr},
        {"TRIX:3", "Not enough data for 3 unit TRIX."},
        {"CMO:5", "Not enough data for 5 unit CMO."},
        {"SAR:0,0", nullptr},
        {"AD", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        std::string out;
        const int rc = Run({"--indicator", c.selector}, out);
        if (!c.message) {
            EXPECT_EQ(rc, 0) << err;
            EXPECT_EQ(LastColumn(out).size(), 5u);
            continue;
        }
        EXPECT_EQ(rc, 1);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

}  // namespace
