// The export writer: lines from records, the layout checks, range days and files.
#include "output/export_writer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "chart/dates.h"
#include "chart/load_fixture.h"
#include "platform/files.h"

namespace {

// Checks how chart records become export lines, which layouts and range days are accepted, and
// what reaches the file. The fixture loads this three-record chart before each test; its negative
// low, zero volume and year-long gap feed the formatting and range cases. Line, layout and day
// checks call their functions directly, while the later tests vary an ExportRequest from All and
// compare the returned count and the file text.
const char kChart[] =
    "DTOHLCVI\n"
    "1/15/98,93000,105.25,106,104.5,105.125,1500,30\n"
    "1/16/98,93100,105,107.5,-1.5,106.875,2500,31\n"
    "2/2/99,100000,1,2,0.5,1.25,0,0\n";

class ExportWriterTest : public LoadTest {
protected:
    // Messages from loading are dropped so that a test sees only those its own calls cause.
    void SetUp() override {
        LoadTest::SetUp();
        ASSERT_NE(LoadText(kChart), 0) << OnlyMessage();
        CapturedMessages().clear();
    }
    ExportRequest All(const std::string& file, const std::string& layout) const {
        ExportRequest r;
        r.fileName = dir.File(file);
        r.layout = layout;
        r.symbol = "IBM";
        r.firstDay = DayNumber(1998, 1, 1);
        r.lastDay = DayNumber(1999, 12, 31);
        return r;
    }
};

// A digit right after a date letter picks that date's form and makes no field of its own. In D4C9
// the 4 belongs to D, but the 9 follows C and becomes the field 0.000.
TEST_F(ExportWriterTest, LinesByLayoutLetter) {
    struct Case {
        const char* layout;
        int record;
        const char* line;
    } cases[] = {
        {"$CD", 0, "IBM,105.125,01/15/1998"},             // the Quicken layout
        {"D3OHLCV", 0, "19980115,105.250,106.000,104.500,105.125,1500"},  // four-digit year after "3"
        {"DXC", 1, "01/16/1998,0.000,106.875"},           // any other character
        {"D7TVI", 1, "19980116,93100,2500,31"},
        {"L", 1, "-1.500"},
        {"D4C9", 2, "02/02/1999,1.250,0.000"},            // a digit not after a date letter
        {"W2M5Q", 2, "1999/02/02,02021999,02/02/1999"},     // every date letter takes its own form
        {"$$", 0, "IBM,IBM"},
        {"d", 0, "0.000"},                                // date letters are upper case only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(ExportLine(*chart, c.record, c.layout, "IBM"), c.line);
    }
}

TEST_F(ExportWriterTest, SeriesTheChartLacksWriteZero) {
    chart = std::make_unique<ChartData>();
    ASSERT_NE(LoadText("DC\n1/5/98,10\n1/6/98,11\n"), 0);
    EXPECT_EQ(ExportLine(*chart, 1, "DOVIC", ""), "01/06/1998,0.000,0,0,11.000");
}

TEST_F(ExportWriterTest, LayoutChecks) {
    // 39 answers a layout that is empty or holds a character outside the format set; 41 answers
    // valid characters for which the symbol or the chart's data is lacking.
    struct Case {
        const char* layout;
        const char* symbol;
        int answer;
    } cases[] = {
        {"DOHLCV", "", 0},
        {"D3TOHLCVI", "", 0},
        {"$CD", "IBM", 0},
        {"$CD", "", 41},      // "$" needs a symbol
        {"DOHLCZ", "", 39},   // not a format character
        {"doh", "", 39},      // lower case is not one either
        {"D,C", "", 39},
        {"DX", "", 41},       // the chart has no X
        {"DW", "", 41},
        {"", "", 39},         // no field: a blank line per record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        EXPECT_EQ(CheckAsciiLayout(c.layout, chart->format, c.symbol), c.answer);
    }
    EXPECT_EQ(CheckAsciiLayout("DI", "DOHLCV", ""), 41);
}

TEST_F(ExportWriterTest, RangeDays) {
    struct Case {
        const char* text;
        bool ok;
        int day;
    } cases[] = {
        {"", true, 7},
        {"  ", true, 7},
        {"980115", true, DayNumber(98, 1, 15)},
        {"19980115", true, DayNumber(1998, 1, 15)},
        {" 20230215 ", true, DayNumber(2023, 2, 15)},
        {"000301", true, DayNumber(0, 3, 1)},  // "00" is 1900
        {"2023021", false, 0},
        {"98011a", false, 0},
        {"981315", false, 0},
        {"19980100", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at a value other than the default, so a blank text accepted without storing 7
        // would fail.
        int day = -1;
        EXPECT_EQ(ParseRangeDay(c.text, 7, &day), c.ok);
        if (c.ok) {
            EXPECT_EQ(day, c.day);
        }
    }
}

TEST_F(ExportWriterTest, RangeIsInclusiveAndHeaderComesFirst) {
    ExportRequest r = All("OUT.CSV", "DC");
    r.firstDay = DayNumber(1998, 1, 16);
    r.lastDay = DayNumber(1999, 2, 2);
    r.header = true;
    EXPECT_EQ(ExportChart(nullptr, *chart, r), 2);
    EXPECT_EQ(dir.Read("OUT.CSV"), "DC\n01/16/1998,106.875\n02/02/1999,1.250\n");
    EXPECT_TRUE(CapturedMessages().empty());
}

// A range that matches no record writes nothing: not even the header, and the file
// is neither emptied nor replaced, whether new or append.
TEST_F(ExportWriterTest, NoRecordInTheRangeLeavesTheFileAsItWas) {
    const std::string old = "IBM,1.000,01/02/1990\n";
    for (bool append : {false, true}) {
        for (bool header : {false, true}) {
            SCOPED_TRACE(std::to_string(append) + std::to_string(header));
            dir.Write("OLD.CSV", old);
            struct stat before {};
            ASSERT_EQ(stat(dir.File("OLD.CSV").c_str(), &before), 0);
            ExportRequest r = All("OLD.CSV", "DC");
            r.append = append;
            r.header = header;
            r.firstDay = DayNumber(1999, 1, 1);
            r.lastDay = DayNumber(1998, 1, 1);  // inverted
            EXPECT_EQ(ExportChart(nullptr, *chart, r), 0);
            r.firstDay = r.lastDay = DayNumber(2030, 1, 1);  // after the last record
            EXPECT_EQ(ExportChart(nullptr, *chart, r), 0);
            EXPECT_EQ(dir.Read("OLD.CSV"), old);
            struct stat after {};
            ASSERT_EQ(stat(dir.File("OLD.CSV").c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
    }
    ExportRequest r = All("NONE.CSV", "DC");
    r.firstDay = r.lastDay = DayNumber(2030, 1, 1);
    EXPECT_EQ(ExportChart(nullptr, *chart, r), 0);
    EXPECT_FALSE(FileExists(dir.File("NONE.CSV")));  // no empty file made either
    EXPECT_TRUE(CapturedMessages().empty());
}

// Append adds to the file in place (its other names and open readers see the new
// lines); it never rewrites what is there.
TEST_F(ExportWriterTest, AppendWritesInPlaceBehindTheOldBytes) {
    const std::string old("kept as it is,\xff\0 bytes", 22);  // no line feed at the end either
    dir.Write("OLD.CSV", old);
    ASSERT_EQ(link(dir.File("OLD.CSV").c_str(), dir.File("OTHER-NAME.CSV").c_str()), 0);
    ExportRequest r = All("OLD.CSV", "$CD");
    r.append = true;
    ASSERT_EQ(ExportChart(nullptr, *chart, r), 3);
    const std::string lines = "IBM,105.125,01/15/1998\nIBM,106.875,01/16/1998\nIBM,1.250,02/02/1999\n";
    EXPECT_EQ(dir.Read("OLD.CSV"), old + lines);
    EXPECT_EQ(dir.Read("OTHER-NAME.CSV"), old + lines);
}

// An append that cannot write all its lines (here: past the file size limit) leaves
// the old bytes alone and cuts off the part it wrote.
TEST_F(ExportWriterTest, AFailedAppendLeavesTheOldFileWhole) {
    const std::string old(1000, 'x');
    dir.Write("OLD.CSV", old);
    ExportRequest r = All("OLD.CSV", "$CD");
    r.append = true;
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* savedHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = old.size() + 30;  // room for one line and a part of the next
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int written = ExportChart(nullptr, *chart, r);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(dir.Read("OLD.CSV"), old);
    EXPECT_EQ(OnlyMessage(), "Export: Error opening export file!");
}

// The symbol goes into the file with its first 15 characters, a UTF-8 character
// counting as one and never cut in two, and no further than a line break.
TEST_F(ExportWriterTest, SymbolIsCutToFifteenCharacters) {
    struct Case {
        const char* symbol;
        const char* written;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNO"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"B\xC3\xB6rse M\xC3\xBCnchen Weizen", "B\xC3\xB6rse M\xC3\xBCnchen W"},
        {"IBM\r\n1/1/98,0", "IBM"},  // a line break never splits the record
        {"IBM\nX", "IBM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        ExportRequest r = All("SYM.CSV", "$C");
        r.symbol = c.symbol;
        r.lastDay = DayNumber(1998, 1, 15);
        ASSERT_EQ(ExportChart(nullptr, *chart, r), 1);
        EXPECT_EQ(dir.Read("SYM.CSV"), std::string(c.written) + ",105.125\n");
    }
}

TEST_F(ExportWriterTest, AppendCreatesAMissingFileAndKeepsAnOldOne) {
    ExportRequest r = All("NEW.CSV", "$CD");
    r.append = true;
    EXPECT_EQ(ExportChart(nullptr, *chart, r), 3);
    EXPECT_EQ(ExportChart(nullptr, *chart, r), 3);
    const std::string once = "IBM,105.125,01/15/1998\nIBM,106.875,01/16/1998\nIBM,1.250,02/02/1999\n";
    EXPECT_EQ(dir.Read("NEW.CSV"), once + once);
    r.append = false;
    EXPECT_EQ(ExportChart(nullptr, *chart, r), 3);
    EXPECT_EQ(dir.Read("NEW.CSV"), once);
}

TEST_F(ExportWriterTest, UnopenableFileIsReportedUnlessQuiet) {
    ExportRequest r = All("missing/dir/OUT.CSV", "DC");
    EXPECT_EQ(ExportChart(nullptr, *chart, r), 0);
    EXPECT_EQ(OnlyMessage(), "Export: Error opening export file!");
    // Clearing here makes the final empty check cover only the two quiet runs.
    CapturedMessages().clear();
    r.quiet = true;
    EXPECT_EQ(ExportChart(nullptr, *chart, r), 0);
    r.fileName = dir.path();  // a directory
    EXPECT_EQ(ExportChart(nullptr, *chart, r), 0);
    EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(ExportWriterTest, HeaderLineIsReadBackAsTheLayout) {
    ExportRequest r = All("BACK.CSV", "D7OHLCVI");
    r.header = true;
    ASSERT_EQ(ExportChart(nullptr, *chart, r), 3);
    // The old chart is kept for comparison while the file loads into a new one. Prices here have
    // at most three decimals, so writing them as text loses nothing and exact equality holds.
    auto original = std::move(chart);
    chart = std::make_unique<ChartData>();
    ASSERT_NE(Load("BACK.CSV"), 0) << OnlyMessage();
    EXPECT_STREQ(chart->format, "D7OHLCVI");
    ASSERT_EQ(chart->count, 3);
    for (int s : {SerDate, SerOpen, SerHigh, SerLow, SerClose, SerVolume, SerOpenInterest})
        for (int i = 0; i < 3; ++i) EXPECT_EQ(At(s, i), original->series[s][i]) << s << " " << i;
}

}  // namespace
