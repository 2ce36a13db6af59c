// vexlar --export: the checks of the dialog on stderr, the exit status and the
// round trip through the ASCII reader.
#include "app/export_mode.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <vector>

#include "app/dump.h"
#include "chart/load_fixture.h"

namespace {

// Runs the export mode in-process as a function over an argument list, then checks its exit
// status, both output streams and the bytes of the output file. SetUp writes a three-day chart to
// STOCK.CSV, while OUT.CSV is just a path until a test or an export fills it. Run replaces
// stdoutText and stderrText on each call, so checks on one run have to come before the next. The
// round-trip test also runs the dump mode to compare two charts, and the last test starts the
// built program through the shell.
class ExportModeTest : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        SetMessageBoxImpl(nullptr);  // headless: messages go to stderr
        // The three closes differ (10.75, 11.875 and 11), so a close in an expected line tells
        // which day was exported.
        dir.Write("STOCK.CSV",
                  "DOHLCV\n1/5/98,10.5,11,10,10.75,1000\n1/6/98,10.75,12,10.5,11.875,1200\n"
                  "1/7/98,11,11.5,10.25,11,900\n");
        stock = dir.File("STOCK.CSV");
        out = dir.File("OUT.CSV");
    }
    int Run(int (*mode)(int, const char* const*), std::vector<const char*> args) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // The list holds what follows the mode switch on the command line, with no program name
        // and no closing null pointer, so the count alone marks its end.
        const int status = mode(static_cast<int>(args.size()), args.data());
        // Both captures have to end before returning: gtest allows one active capture per stream
        // and aborts if the next Run starts another.
        stdoutText = ::testing::internal::GetCapturedStdout();
        stderrText = ::testing::internal::GetCapturedStderr();
        return status;
    }
    std::string stock, out, stdoutText, stderrText;
};

TEST_F(ExportModeTest, QuickenWithARange) {
    // The two bounds use both accepted date forms: 980107 is read as 7 January 1998. Both ends
    // count, so 5 January drops out and two records remain.
    ASSERT_EQ(Run(RunExport, {out.c_str(), "--quicken", "--symbol", "IBM", "--from", "19980106", "--to", "980107",
                              stock.c_str()}),
              0)
        << stderrText;
    EXPECT_EQ(dir.Read("OUT.CSV"), "IBM,11.875,01/06/1998\nIBM,11.000,01/07/1998\n");
    EXPECT_NE(stdoutText.find("The export of 2 ASCII records ("), std::string::npos) << stdoutText;
    // D7 writes the date as 19980107. The layout has no "$", so no symbol is needed, and the one
    // record in range lands behind the two lines of the first run.
    ASSERT_EQ(Run(RunExport, {out.c_str(), "--append", "--layout", "D7C", "--from", "19980107", stock.c_str()}), 0);
    EXPECT_EQ(dir.Read("OUT.CSV"), "IBM,11.875,01/06/1998\nIBM,11.000,01/07/1998\n19980107,11.000\n");
}

TEST_F(ExportModeTest, RefusalsAndEmptyExportsExitOne) {
    struct Case {
        std::vector<const char*> args;
        // Null selects the message that names the output file, which is put together in the loop
        // because it depends on the test's folder.
        const char* message;
    } cases[] = {
        {{"--quicken"}, "A symbol must be specified for Quicken export.\n"},
        {{"--layout", "DOHLCZ"}, "Valid format characters are '$DTWMQYVOHLCIX0123456789'.\n"},
        {{"--layout", "DI"}, "Selected data format is not supported using the existing chart's data!\n"},
        {{"--layout", "$DC"}, "Selected data format is not supported using the existing chart's data!\n"},
        {{"--layout", "DC", "--from", "19980107", "--to", "19980105"}, nullptr},  // inverted range
        {{"--layout", "DC", "--from", "20240101"}, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<const char*> args{out.c_str()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(stock.c_str());
        // Names the case by its second argument, or by its first if there is just one: 1 % 1 is 0.
        SCOPED_TRACE(c.args[1 % c.args.size()]);
        EXPECT_EQ(Run(RunExport, args), 1);
        // The whole stream is compared, so a refused request must not print the no-records message
        // as well.
        EXPECT_EQ(stderrText, c.message ? c.message : "No records were exported to " + out + "!\n");
        EXPECT_EQ(stdoutText, "");
    }
    const std::string missing = dir.File("NONE.CSV");
    EXPECT_EQ(Run(RunExport, {out.c_str(), "--layout", "DC", missing.c_str()}), 1);
    EXPECT_EQ(stderrText, "Cannot find or open the requested file!\n");
    const std::string nowhere = dir.File("no/such/OUT.CSV");
    EXPECT_EQ(Run(RunExport, {nowhere.c_str(), "--layout", "DC", stock.c_str()}), 1);
    // An output file that cannot be opened gives two messages, in this order.
    EXPECT_EQ(stderrText, "Error opening export file!\nNo records were exported to " + nowhere + "!\n");
}

TEST_F(ExportModeTest, NothingExportedKeepsTheOldFileAndTheSymbolIsCut) {
    dir.Write("OUT.CSV", "OLD,1.000,01/02/1990\n");
    // With records in range, --header alone would replace the old file and --append would extend
    // it. 20300101 lies after the last record, so neither may touch it.
    for (const char* mode : {"--header", "--append"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Run(RunExport, {out.c_str(), "--layout", "DC", mode, "--from", "20300101", stock.c_str()}), 1);
        EXPECT_EQ(stderrText, "No records were exported to " + out + "!\n");
        EXPECT_EQ(dir.Read("OUT.CSV"), "OLD,1.000,01/02/1990\n");
    }
    // The symbol has 20 letters and keeps 15, A to O. Without --append the old line is replaced,
    // and --to leaves one record.
    ASSERT_EQ(Run(RunExport, {out.c_str(), "--quicken", "--symbol", "ABCDEFGHIJKLMNOPQRST", "--to", "19980105",
                              stock.c_str()}),
              0);
    EXPECT_EQ(dir.Read("OUT.CSV"), "ABCDEFGHIJKLMNO,10.750,01/05/1998\n");
}

TEST_F(ExportModeTest, UsageErrorsExitTwo) {
    // Status 2 means the argument list itself is unacceptable, while 1 is for a well-formed
    // request that exports nothing. The fifth list gives a symbol so that --header is its only
    // fault.
    const std::vector<std::vector<const char*>> bad = {
        {},
        {"--layout", "DC", stock.c_str()},                     // no OUT
        {out.c_str(), stock.c_str()},                          // neither layout nor Quicken
        {out.c_str(), "--quicken", "--layout", "DC", stock.c_str()},
        {out.c_str(), "--quicken", "--symbol", "A", "--header", stock.c_str()},
        {out.c_str(), "--layout", "DOHLCVDOHLCVDOHLCV", stock.c_str()},
        {out.c_str(), "--layout", "DC", "--from", "1998-01-05", stock.c_str()},
        {out.c_str(), "--layout", "DC", "--bogus", stock.c_str()},
        {out.c_str(), "--layout", "DC"},
        {out.c_str(), "--layout"},
    };
    for (const auto& args : bad) {
        // The first list is empty, hence the size check before naming the case.
        EXPECT_EQ(Run(RunExport, args), 2) << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(stderrText, "");
    }
    EXPECT_EQ(dir.Read("OUT.CSV"), "");
}

TEST_F(ExportModeTest, HeaderRoundTripDumpsTheSame) {
    const std::string acme = VEXLAR_SOURCE_DIR "/samples/ACME.CSV";
    ASSERT_EQ(Run(RunDump, {"--maxdata", "2000", acme.c_str()}), 0) << stderrText;
    // Has to be a copy, since the next Run overwrites stdoutText.
    const std::string original = stdoutText;
    ASSERT_EQ(Run(RunExport, {out.c_str(), "--maxdata", "2000", "--layout", "DOHLCV", "--header", acme.c_str()}), 0)
        << stderrText;
    ASSERT_EQ(Run(RunDump, {"--maxdata", "2000", out.c_str()}), 0) << stderrText;
    EXPECT_EQ(stdoutText, original);
    EXPECT_GT(original.size(), 1000u * 40);  // a real chart, not an empty one
}

}  // namespace

namespace {

TEST_F(ExportModeTest, TheProgramRunsTheModeHeadless) {
    const std::string command = std::string("env -u DISPLAY " VEXLAR_BINARY_DIR "/vexlar --export '") + out +
                                "' --quicken --symbol IBM --to 19980106 '" + stock + "' >/dev/null 2>&1";
    // A raw status of 0 already means a normal exit with 0. The refusal below needs WEXITSTATUS,
    // because the raw value holds the exit code in its higher bits: 1 arrives as 256 on Linux.
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(dir.Read("OUT.CSV"), "IBM,10.750,01/05/1998\nIBM,11.875,01/06/1998\n");
    const std::string refused = std::string(VEXLAR_BINARY_DIR "/vexlar --export '") + out + "' --quicken '" + stock +
                                "' >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(refused.c_str())), 1);
}

}  // namespace
