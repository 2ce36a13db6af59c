// `vexlar --dump --indicator` end to end: a small CSV file loaded as the program
// loads it, with indicator columns appended to each record line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
