/*
 * Runs the command-line dump in-process and compares its exit status, standard output and standard
 * error. Each test writes a data file into the fixture's private directory, calls Run, and then
 * reads the captured text from out and err. Status 0 means the chart was printed, 1 that the load
 * failed, and 2 that the arguments were wrong. Failures must leave standard output empty, so that
 * a program reading it never takes a message for data.
 */
#include "app/dump.h"

#include <gtest/gtest.h>

#include <vector>

#include "load_fixture.h"

namespace {

class DumpTest : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        // This has to follow the base SetUp, which installs the handler that records messages; in
        // the other order nothing would reach stderr.
        SetMessageBoxImpl(nullptr);  // headless: the message goes to stderr
    }
    // The arguments hold no program name: args[0] is already the first option or file. Both
    // streams are captured around the call, and each call replaces out and err, so check them
    // before running again.
    int Run(std::vector<const char*> args) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int status = RunDump(static_cast<int>(args.size()), args.data());
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return status;
    }
    std::string out, err;
};

const char kStock[] =
    "DOHLCVI\n"
    "1/5/98,10.5,11,10,10.75,1000,50\n"
    "1/6/98,10.75,12,10.5,11.875,1200,60\n"
    "1/7/98,11,11.5,10.25,11,900,55\n";

TEST_F(DumpTest, PrintsFormatPeriodCountAndRecords) {
    dir.Write("STOCK.CSV", kStock);
    const std::string path = dir.File("STOCK.CSV");
    ASSERT_EQ(Run({path.c_str()}), 0) << err;
    // Prices are printed in thousandths, 10.75 as 10750, while volume and open interest are
    // printed as read. Dates become yyyymmdd whatever form the file used.
    EXPECT_EQ(out,
              "format\tDOHLCVI\nperiod\t1\ncount\t3\n"
              "19980105\t10500\t11000\t10000\t10750\t1000\t50\n"
              "19980106\t10750\t12000\t10500\t11875\t1200\t60\n"
              "19980107\t11000\t11500\t10250\t11000\t900\t55\n");
    EXPECT_EQ(err, "");
}

TEST_F(DumpTest, ColumnsFollowTheFormatOrder) {
    dir.Write("ODD.CSV", "X$D7TCVH\nz,IBM,19980105,93005,10.5,100,11\nz,IBM,19980106,143000,11,200,12\n");
    // The file is asked for in lower case and stored in upper case, so the lookup has to ignore
    // case. The X and $ columns remain in the format line but give no output column, and the time
    // column makes the period 4.
    ASSERT_EQ(Run({"--dir", dir.path().c_str(), "odd.csv"}), 0) << err;
    EXPECT_EQ(out, "format\tX$D7TCVH\nperiod\t4\ncount\t2\n19980105\t93005\t10500\t100\t11000\n"
                   "19980106\t143000\t11000\t200\t12000\n");
}

TEST_F(DumpTest, MaxDataFromTheSettingsOrTheOption) {
    std::string text = "DC\n";
    for (int d = 1; d <= 20; ++d) text += "1/" + std::to_string(d) + "/98," + std::to_string(d) + "\n";
    dir.Write("C.CSV", text);
    const std::string path = dir.File("C.CSV");
    Settings("[Main]\nMaxData=5\n");
    ASSERT_EQ(Run({path.c_str()}), 0);
    EXPECT_EQ(out.substr(0, out.find("\n1998")), "format\tDC\nperiod\t1\ncount\t5");
    EXPECT_NE(out.find("19980120\t20000\n"), std::string::npos);
    // The option wins over MaxData=5 in the settings. Of 20 records the last 7 stay, so the first
    // one printed is 20 - 7 + 1 = 14 January.
    ASSERT_EQ(Run({"--maxdata", "7", path.c_str()}), 0);
    EXPECT_NE(out.find("count\t7\n19980114\t14000\n"), std::string::npos);
}

TEST_F(DumpTest, WeeklyAndMonthlyPeriods) {
    std::string text = "DOHLCV\n";
    for (int d : {5, 6, 7, 8, 9, 12, 13, 14, 15, 16})
        text += "1/" + std::to_string(d) + "/98," + std::to_string(d) + ",30,1," + std::to_string(d) + "," + std::to_string(d) + "\n";
    dir.Write("W.CSV", text);
    const std::string path = dir.File("W.CSV");
    ASSERT_EQ(Run({"--period", "weekly", path.c_str()}), 0);
    // Each week takes the first open, the highest high, the lowest low, the last close and the
    // summed volume, 5 + 6 + 7 + 8 + 9 = 35, and carries the date of its last record. The first
    // letter of the format changes with the period.
    EXPECT_EQ(out, "format\tWOHLCV\nperiod\t0\ncount\t2\n19980109\t5000\t30000\t1000\t9000\t35\n"
                   "19980116\t12000\t30000\t1000\t16000\t70\n");
    ASSERT_EQ(Run({"--period", "monthly", path.c_str()}), 0);
    EXPECT_EQ(out, "format\tMOHLCV\nperiod\t3\ncount\t1\n19980116\t5000\t30000\t1000\t16000\t105\n");
}

TEST_F(DumpTest, RecordsLeftOutForTheirDatesAreCountedOnStderr) {
    dir.Write("BAD.CSV", "DC\n1/5/98,1\n13/45/98,2\n,3\n1/6/98,4\n");
    const std::string bad = dir.File("BAD.CSV");
    EXPECT_EQ(Run({bad.c_str()}), 0);
    EXPECT_NE(out.find("count\t2\n"), std::string::npos) << out;
    EXPECT_EQ(err, "2 records of BAD.CSV have no calendar date and were left out; the first is on line 3.\n");
}

TEST_F(DumpTest, FailedLoadPrintsTheMessageOnStderrOnly) {
    const std::string missing = dir.File("NONE.CSV");
    EXPECT_EQ(Run({missing.c_str()}), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "Cannot find or open the requested file!\n");
    dir.Write("ONE.CSV", "DC\n1/5/98,1\n");
    const std::string one = dir.File("ONE.CSV");
    EXPECT_EQ(Run({one.c_str()}), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "Records in the file must be greater than 1.\n");
    // The name alone is 200 characters long. The status and the empty output are checked here, not
    // the wording of the message.
    const std::string longName = dir.path() + "/" + std::string(200, 'a');
    EXPECT_EQ(Run({longName.c_str()}), 1);
    EXPECT_EQ(out, "");
}

TEST_F(DumpTest, DirectoryComesFromTheSettingsWhenNotGiven) {
    mkdir(dir.File("data").c_str(), 0755);
    dir.Write("data/STOCK.CSV", kStock);
    Settings("[Main]\nASCIIDir=" + dir.File("data") + "\nMetaStockDir=" + dir.File("data") + "\n");
    ASSERT_EQ(Run({"stock.csv"}), 0) << err;
    EXPECT_EQ(out.substr(0, 17), "format\tDOHLCVI\npe");
    // A directory source names a security, slashes and all (no MASTER here: no chart).
    EXPECT_EQ(Run({"--source", "MS", "1/100 Dow Jones"}), 1);
    EXPECT_EQ(err, "Cannot find or open the requested file!\n");
    // The request still holds what was asked for after the failed load. The name keeps its
    // spelling, and the symbol is its upper-case form.
    EXPECT_STREQ(CurrentOpenRequest().fileName, "1/100 Dow Jones");
    EXPECT_STREQ(CurrentOpenRequest().symbol, "1/100 DOW JONES");
    EXPECT_EQ(CurrentOpenRequest().directory, dir.File("data"));
}

TEST_F(DumpTest, UsageErrors) {
    dir.Write("STOCK.CSV", kStock);
    const std::string path = dir.File("STOCK.CSV");
    // The file named in these cases exists and loads, so status 2 can come only from the
    // arguments. EMS is a known source code without a reader and is refused like the unknown XYZ.
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"--bogus", path.c_str()},
        {path.c_str(), "--indicator"},
        {"--period", "hourly", path.c_str()},
        {"--maxdata", "lots", path.c_str()},
        {"--maxdata", "0", path.c_str()},
        {"--source", "EMS", path.c_str()},
        {"--source", "XYZ", path.c_str()},
        {path.c_str(), "--dir"},
        {path.c_str(), path.c_str()},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(Run(args), 2) << (args.empty() ? "" : args[0]);
        EXPECT_EQ(out, "");
        EXPECT_NE(err, "");
    }
}

}  // namespace
