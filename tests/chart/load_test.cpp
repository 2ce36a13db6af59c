#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vocabulary/strings.h"
#include "chart/dates.h"
#include "load_fixture.h"
#include "sources/ascii_reader.h"
#include "sources/reader_table.h"

namespace {

// n records "m/d/yyyy,open,high,low,close,volume" on consecutive days from 2 Jan 2001;
// record k (1-based) closes at k.
std::string DailyFile(int n, const char* header = "DOHLCV") {
    std::string text = header ? std::string(header) + "\n" : "";
    char line[96];
    for (int k = 1; k <= n; ++k) {
        CalendarDate d = DateFromDayNumber(DayNumber(2001, 1, 2) + k - 1);
        // CalendarDate counts years from 1900, so 101 has to be written as 2001.
        std::snprintf(line, sizeof line, "%d/%d/%d,%d.5,%d.75,%d.25,%d,%d\n", d.month, d.day, d.year + 1900, k, k, k,
                      k, 1000 + k);
        text += line;
    }
    return text;
}

// The caption and text as the fixture records them for string number `number`.
std::string Error(int number) { return std::string("Error: ") + StringText(number); }

// The records before the last MaxData are skipped from marks of the counting pass: what
// is kept, and the line a left-out record is reported on, must be those of reading every
// record, wherever the cut falls against the marks.
TEST_F(LoadTest, SkippingToTheLastMaxDataRecordsKeepsTheirValuesAndLines) {
    std::string text = "DC\n";  // a layout line: no record
    std::vector<int> closes, lines;  // of each record in the file's order; close 0: left out
    int line = 1;
    char record[64];
    for (int k = 1; k <= 5000; ++k) {
        if (k % 7 == 0) text += "\n", ++line;
        if (k % 11 == 0) text += "; a comment\n", ++line;
        ++line;
        if (k == 2047) {
            // 300 characters: three pieces, each a record; the last two have no date, and
            // the counting pass marks the second.
            text += "1/2/1990," + std::string(291, '7') + "\n";
            closes.insert(closes.end(), {INT32_MAX, 0, 0});
            lines.insert(lines.end(), {line, line, line});
            continue;
        }
        const bool impossible = k == 4500 || k == 4990;
        std::snprintf(record, sizeof record, "%d/%d/%d,%d\n", impossible ? 2 : k / 28 % 12 + 1,
                      impossible ? 30 : k % 28 + 1, 1990 + k / 336, k);
        text += record;
        closes.push_back(impossible ? 0 : k * 1000);
        lines.push_back(line);
    }
    dir.Write("DATA.CSV", text);
    const int records = static_cast<int>(closes.size());
    for (int maxRecords : {1, 11, 700, 2000, records - 2048, records - 2049, records - 1023, records - 2047, 2900, records - 1, records}) {
        chart = std::make_unique<ChartData>();
        CapturedMessages().clear();
        ASSERT_EQ(Load("DATA.CSV", maxRecords), 1) << maxRecords;
        int kept = 0, first = 0, last = 0, leftOut = 0, leftOutLine = 0;
        for (int r = records - maxRecords; r < records; ++r) {
            if (closes[r] == 0) {
                if (leftOut++ == 0) leftOutLine = lines[r];
                continue;
            }
            if (kept++ == 0) first = closes[r];
            last = closes[r];
        }
        ASSERT_EQ(chart->count, kept) << maxRecords;
        EXPECT_EQ(At(SerClose, 0), first) << maxRecords;
        EXPECT_EQ(At(SerClose, kept - 1), last) << maxRecords;
        if (leftOut == 0) {
            EXPECT_TRUE(CapturedMessages().empty()) << maxRecords;
        } else {
            EXPECT_NE(OnlyMessage().find("the first is on line " + std::to_string(leftOutLine) + "."), std::string::npos)
                << maxRecords << ": " << OnlyMessage();
        }
    }
}

// A load that keeps fewer records than the file holds says how many, and where to
// change that; one that keeps them all says nothing.
TEST_F(LoadTest, TheNoteOfRecordsLeftOut) {
    const struct {
        int records, maxData;
        const char* note;
    } cases[] = {
        {1000, 512, "Showing the last 512 of 1,000 records: Options > File Import > Data Units"},
        {20000, 512, "Showing the last 512 of 20,000 records: Options > File Import > Data Units"},
        {300, 512, ""},
        {512, 512, ""},
    };
    for (const auto& c : cases) {
        dir.Write("NOTE.CSV", DailyFile(c.records));
        ASSERT_EQ(Load("NOTE.CSV", c.maxData), 1) << c.records;
        EXPECT_EQ(chart->available, c.records);
        EXPECT_EQ(LeftOutRecordsNote(*chart), c.note) << c.records;
    }
}

TEST_F(LoadTest, KeepsTheMostRecentMaxDataRecords) {
    ASSERT_EQ(Load("NONE.CSV"), 0);  // first a failure: nothing there yet
    dir.Write("BIG.CSV", DailyFile(1000));
    ASSERT_EQ(Load("BIG.CSV", 512), 1);
    EXPECT_EQ(chart->requested, 512);
    ASSERT_EQ(chart->count, 512);
    // Of 1000 records the last 512 are kept, so index 0 holds record 1000 - 512 + 1 = 489, and its
    // volume, 1489, is the minimum of the range.
    EXPECT_EQ(At(SerClose, 0), 489000);
    EXPECT_EQ(At(SerClose, 511), 1000000);
    EXPECT_EQ(At(SerOpen, 511), 1000500);
    EXPECT_EQ(At(SerHigh, 511), 1000750);
    EXPECT_EQ(At(SerLow, 511), 1000250);
    EXPECT_EQ(At(SerVolume, 511), 2000);
    EXPECT_EQ(chart->capacity, 512);
    EXPECT_STREQ(chart->format, "DOHLCV");
    EXPECT_STREQ(chart->sourceFormat, "DOHLCV");
    EXPECT_EQ(chart->period, PeriodDaily);
    EXPECT_EQ(chart->sourcePeriod, PeriodDaily);
    EXPECT_EQ(chart->firstVisible, 512);
    EXPECT_EQ(chart->lastVisible, 0);
    EXPECT_EQ(chart->ranges[RngClose].maximum, 1000000);
    EXPECT_EQ(chart->ranges[RngClose].minimum, 489000);
    EXPECT_EQ(chart->ranges[RngVolume].minimum, 1489);
    EXPECT_STREQ(chart->symbol, "BIG.CSV");
    EXPECT_STREQ(chart->description, "BIG.CSV");
    EXPECT_EQ(chart->dataExtent, static_cast<int>(dir.Read("BIG.CSV").size()));
    const PackedDate last = At(SerDate, 511);
    EXPECT_EQ(DayNumber(DateYear(last), DateMonth(last), DateDay(last)), DayNumber(2001, 1, 2) + 999);

    dir.Write("SMALL.CSV", DailyFile(300));
    ASSERT_EQ(Load("SMALL.CSV", 512), 1);
    // The requested count drops to what the file holds. Space is reserved in blocks, so the
    // capacity may exceed the count: 304 for 300 records, while 512 needs no extra.
    EXPECT_EQ(chart->requested, 300);
    EXPECT_EQ(chart->count, 300);
    EXPECT_EQ(chart->capacity, 304);
}

TEST_F(LoadTest, ManyMoreRecordsThanASixteenBitCountLoadTheLastOnes) {
    // In 16 bits, 70000 would wrap to 4464, and the wrong part of the file would be kept. The
    // first record kept is 70000 - 16383 = 53617.
    dir.Write("HUGE.CSV", DailyFile(70000));
    ASSERT_EQ(Load("HUGE.CSV", 16384), 1);
    ASSERT_EQ(chart->count, 16384);
    EXPECT_EQ(At(SerClose, 16383), 70000000);
    EXPECT_EQ(At(SerClose, 0), (70000 - 16383) * 1000);
}

// After a load, chart->format lists what is left, and it is what later steps read the columns by.
// A volume that never changes carries nothing to draw, and open, high and low go together or not
// at all.
TEST_F(LoadTest, DropsSeriesWithoutInformation) {
    const struct {
        const char* text;
        const char* format;
    } cases[] = {
        // Volume all zero, or constant, is dropped.
        {"DOHLCV\n1/2/98,10,11,9,10.5,0\n1/5/98,10,12,9,11,0\n", "DOHLC"},
        {"DOHLCV\n1/2/98,10,11,9,10.5,1000\n1/5/98,10,12,9,11,1000\n", "DOHLC"},
        // Open, high and low that repeat the close: close-only.
        {"DOHLC\n1/2/98,10,10,10,10\n1/5/98,11,11,11,11\n", "DC"},
        // One high differs from its close: all of them stay.
        {"DOHLC\n1/2/98,10,10,10,10\n1/5/98,11,11.5,11,11\n", "DOHLC"},
        // Open interest that varies is kept.
        {"DOHLCVI\n1/2/98,10,11,9,10,5,100\n1/5/98,10,12,9,11,6,120\n", "DOHLCVI"},
        // X and $ columns are read and not kept.
        {"X$DC\nA,IBM,1/2/98,10\nB,IBM,1/5/98,11\n", "X$DC"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(LoadText(c.text), 1) << c.text;
        EXPECT_STREQ(chart->format, c.format) << c.text;
        EXPECT_EQ(chart->count, 2);
    }
    // Dropping a series is normal and shows no message.
    EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(LoadTest, ConvertsPricesAndYears) {
    // The records cover the rules one by one: 0.0004 is 0.4 thousandths and becomes 0, and the
    // short years test where the century changes.
    ASSERT_EQ(LoadText("DOHLC\n1/2/98,34.875,12.3456,4.35,0.29\n1/5/5,0.0004,2,1,1.5\n1/6/1998,1,2,1,1.5\n"
                       "1/7/19,1,2,1,1.5\n1/8/20,1,2,1,1.5\n"),
              1);
    EXPECT_EQ(At(SerOpen, 0), 34875);
    EXPECT_EQ(At(SerHigh, 0), 12345);  // truncated, not rounded
    // A double cannot hold 4.35 or 0.29 exactly, so a product just below the whole number could
    // lose a thousandth when truncated.
    EXPECT_EQ(At(SerLow, 0), 4350);    // decimal text is taken at its written value
    EXPECT_EQ(At(SerClose, 0), 290);
    EXPECT_EQ(At(SerOpen, 1), 0);
    // Short years below 20 belong to 2000 and later, the rest to the 1900s: 19 gives 2019 and 20
    // gives 1920.
    const int years[] = {1998, 2005, 1998, 2019, 1920};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(DateYear(At(SerDate, i)), years[i]) << i;
    // A zero price does not enter the range.
    EXPECT_EQ(chart->ranges[RngOpen].minimum, 1000);
}

TEST_F(LoadTest, ReportsEachFailure) {
    // Four strings cover all the cases: 37 for a file that cannot be opened, 26 for fewer than two
    // records, 27 for a layout that cannot be used, and 38 for a close without usable values. A
    // lower-case c is accepted in the layout and counts as a duplicate beside C, but it fills no
    // close series, hence 38 when it stands alone.
    const struct {
        const char* what;
        const char* text;  // nullptr: no file at all
        int string;
    } cases[] = {
        {"missing file", nullptr, 37},
        {"empty file", "", 26},
        {"one record", "DOHLC\n1/2/98,1,2,1,1.5\n", 26},
        {"only comments", "; nothing\n\n;more\n", 26},
        {"no close in the layout", "DOHLV\n1/2/98,1,2,1,5\n1/5/98,1,2,1,6\n", 27},
        {"no date in the layout", "OHLC\n1,2,1,1.5\n1,2,1,1.5\n", 27},
        {"ten tokens", "1 2 3 4 5 6 7 8 9 10\n1 2 3 4 5 6 7 8 9 10\n", 27},
        {"close all zero", "DHLC\n1/2/98,2,1,0\n1/5/98,2,1,0\n", 38},
        {"lower-case close", "DOHLc\n1/2/98,1,2,1,1.5\n1/5/98,1,2,1,1.5\n", 38},
        {"close letter twice", "DCC\n1/2/98,1,0\n1/5/98,2,0\n", 27},
        {"close letter twice in two cases", "DOcC\n1/2/98,1,2,3\n1/5/98,1,2,3\n", 27},
        // (a first line without digits would be column titles)
        {"every field garbage", "a1,b,c,d,e,f\ng,h,i,j,k,l\nm,n,o,p,q,r\n", 38},
    };
    for (const auto& c : cases) {
        CapturedMessages().clear();
        // Each case starts without a file, so the case with null text really finds none.
        std::remove(dir.File("DATA.CSV").c_str());
        int result = c.text ? LoadText(c.text) : Load("DATA.CSV");
        EXPECT_EQ(result, 0) << c.what;
        // The comparison also proves that a failure shows exactly one message.
        EXPECT_EQ(OnlyMessage(), Error(c.string)) << c.what;
    }
}

// MaxData 0 keeps no record: refused, with no chart left that lacks its series.
TEST_F(LoadTest, ALoadThatKeepsNoRecordIsRefused) {
    EXPECT_EQ(LoadText(DailyFile(20), 0), 0);
    EXPECT_EQ(CapturedMessages().size(), 1u);
    EXPECT_EQ(chart->count, 0);
    EXPECT_FALSE(chart->present[SerClose]);
    // Appending to a chart without series must return 0 and write nothing, since there is no
    // storage behind it.
    EXPECT_EQ(AsciiAppendLine(*chart, "1/2/98,1,2,1,1.5", 0), 0);
    EXPECT_EQ(chart->count, 0);
}

TEST_F(LoadTest, EarlyFailureKeepsThePreviousSeries) {
    ASSERT_EQ(LoadText(DailyFile(20)), 1);
    // A file with one record is refused before the old series are released, so the chart on screen
    // stays usable. The all-zero close further down is noticed only after reading, when the old
    // data is already gone.
    ASSERT_EQ(LoadText("DOHLC\n1/2/98,1,2,1,1.5\n"), 0);  // one record
    EXPECT_EQ(chart->count, 20);
    EXPECT_EQ(At(SerClose, 19), 20000);
    // A failure after the series were released leaves none behind.
    ASSERT_EQ(LoadText("DHLC\n1/2/98,2,1,0\n1/5/98,2,1,0\n"), 0);
    EXPECT_EQ(chart->count, 0);
    EXPECT_FALSE(chart->present[SerClose]);
}

// Written by the hooks below, which capture nothing and therefore need storage at file level.
struct HookLog {
    int shown = 0, restored = 0, lastRestored = 0;
    WindowHandle owner = nullptr;
} g_hooks;

TEST_F(LoadTest, WaitCursorIsRestoredOnEveryPathAndTheParentOwnsTheMessage) {
    g_hooks = HookLog{};
    LoadDisplayHooks hooks;
    // Each call returns a different cursor, 10, 20 and then 30, so the value restored last shows
    // that the matching one was handed back.
    hooks.showWaitCursor = [] { return ++g_hooks.shown * 10; };
    hooks.restoreCursor = [](int previous) { ++g_hooks.restored, g_hooks.lastRestored = previous; };
    // Adding 1 makes the parent distinguishable from the chart window: 0x1000 becomes 0x1001, the
    // owner expected for the message.
    hooks.parentWindow = [](WindowHandle w) { return reinterpret_cast<WindowHandle>(reinterpret_cast<std::intptr_t>(w) + 1); };
    SetLoadDisplayHooks(hooks);
    SetMessageBoxImpl([](WindowHandle owner, const char*, const char*, unsigned) {
        g_hooks.owner = owner;
        return 1;
    });
    WindowHandle chartWindow = reinterpret_cast<WindowHandle>(std::intptr_t{0x1000});
    // The fixture's Load passes a null window; here a real value is needed to follow the owner.
    auto load = [&](const char* text) {
        dir.Write("DATA.CSV", text);
        CurrentOpenRequest() = OpenRequest{};
        std::snprintf(CurrentOpenRequest().fileName, 128, "DATA.CSV");
        std::snprintf(CurrentOpenRequest().directory, 128, "%s", dir.path().c_str());
        return LoadChart(chartWindow, *chart, 512, PeriodDaily);
    };
    EXPECT_EQ(load("DC\n1/2/98,1\n"), 0);              // fails early
    EXPECT_EQ(load("DC\n1/2/98,0\n1/5/98,0\n"), 0);    // fails after reading
    EXPECT_EQ(load("DC\n1/2/98,1\n1/5/98,2\n"), 1);
    // TearDown resets the message handler but not these hooks, so they must be cleared here or
    // later tests would call them.
    SetLoadDisplayHooks(LoadDisplayHooks{});
    EXPECT_EQ(g_hooks.shown, 3);
    EXPECT_EQ(g_hooks.restored, 3);
    EXPECT_EQ(g_hooks.lastRestored, 30);
    EXPECT_EQ(g_hooks.owner, reinterpret_cast<WindowHandle>(std::intptr_t{0x1001}));
    EXPECT_EQ(chart->window, chartWindow);
}

TEST_F(LoadTest, SourceWithoutReaderDoesNotLoad) {
    CurrentOpenRequest() = OpenRequest{};
    // A known type without a reader and a number outside the table are both refused with a
    // message, not only with a zero result.
    CurrentOpenRequest().sourceType = SourceEms;
    EXPECT_EQ(LoadChart(nullptr, *chart, 512, PeriodDaily), 0);
    CurrentOpenRequest().sourceType = 42;
    EXPECT_EQ(LoadChart(nullptr, *chart, 512, PeriodDaily), 0);
    EXPECT_EQ(CapturedMessages().size(), 2u);
}

TEST_F(LoadTest, DescriptionComesFromAsciiNames) {
    // The section is keyed by file name. The field holds 63 characters and the terminator; without
    // an entry the file name itself is the description, as in the first test.
    Settings("[ASCII Names]\nDATA.CSV=A description longer than sixty-three characters is cut to fit the field\n");
    ASSERT_EQ(LoadText(DailyFile(5)), 1);
    EXPECT_EQ(std::strlen(chart->description), 63u);
    EXPECT_EQ(std::string(chart->description).substr(0, 13), "A description");
}

TEST_F(LoadTest, CompressesWhenAnotherPeriodIsAsked) {
    // Ten days Monday 5 to Friday 16 January 1998.
    std::string text = "DOHLCV\n";
    for (int d = 5; d <= 16; ++d) {
        // 10 and 11 January 1998 are a weekend, which leaves two weeks of five records.
        if (d == 10 || d == 11) continue;
        text += "1/" + std::to_string(d) + "/98," + std::to_string(d) + ",20,1," + std::to_string(d) + "," + std::to_string(d * 10) + "\n";
    }
    ASSERT_EQ(LoadText(text, 512, PeriodWeekly), 1);
    // Only the first letter of the format follows the new period; sourceFormat keeps the layout of
    // the file, so the original period is still known.
    EXPECT_STREQ(chart->format, "WOHLCV");
    EXPECT_STREQ(chart->sourceFormat, "DOHLCV");
    EXPECT_EQ(chart->period, PeriodWeekly);
    EXPECT_EQ(chart->count, 2);
    // Intraday and other periods load the daily data as it is.
    for (int period : {PeriodIntraday, PeriodQuarterly, PeriodYearly}) {
        ASSERT_EQ(LoadText(text, 512, period), 1);
        EXPECT_EQ(chart->count, 10);
        EXPECT_STREQ(chart->format, "DOHLCV");
    }
    // Data that leaves no period of two records cannot be shown monthly.
    ASSERT_EQ(LoadText("DC\n1/5/98,1\n2/5/98,2\n3/5/98,3\n", 512, PeriodMonthly), 0);
    EXPECT_EQ(OnlyMessage(), Error(26));
}

TEST_F(LoadTest, HostileFilesEndCleanly) {
    // Binary bytes, NULs and overlong lines: a message or a load, never a fault.
    std::string binary;
    // 7919 is odd, so 256 steps in a row pass through every byte value, line ends and NUL
    // included.
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
    for (const std::string& content : {binary, std::string(4096, '\0'), std::string("DC\n") + binary}) {
        dir.Write("BIN.CSV", content);
        CapturedMessages().clear();
        // Whether such bytes form a chart is left open. A load must give a close and at least one
        // record; a failure must give one of the known messages.
        if (Load("BIN.CSV")) {
            EXPECT_TRUE(CapturedMessages().empty());
            EXPECT_NE(std::strchr(chart->format, 'C'), nullptr);
            EXPECT_GT(chart->count, 0);
        } else {
            ASSERT_EQ(CapturedMessages().size(), 1u);
            const std::string& m = CapturedMessages()[0];
            EXPECT_TRUE(m == Error(26) || m == Error(27) || m == Error(38)) << m;
        }
    }

    // 10 MB of 200-character lines: each line is delivered as a piece of 127 characters
    // and one of 73, and each piece is a record; the second pieces begin with "0", no
    // calendar date, and are left out.
    std::string line = "1/2/98,12.5";
    while (line.size() < 199) line += ",0";
    line.resize(199);
    line += "\n";
    std::string big = "DC\n";
    while (big.size() < 10 * 1024 * 1024) big += line;
    dir.Write("LONG.CSV", big);
    CapturedMessages().clear();
    // The limit counts pieces before their dates are checked: the last 16384 pieces are 8192 lines
    // of two, so 8192 records load and 8192 are left out.
    ASSERT_EQ(Load("LONG.CSV", 16384), 1);
    ASSERT_EQ(CapturedMessages().size(), 1u);
    // Only the start of the message is compared, so the line number at its end is not fixed here.
    EXPECT_EQ(CapturedMessages()[0].rfind("Vexlar Charts: 8192 records of LONG.CSV have no calendar date", 0), 0u)
        << CapturedMessages()[0];
    ASSERT_EQ(chart->count, 8192);
    EXPECT_EQ(At(SerClose, 8190), 12500);
    EXPECT_EQ(At(SerClose, 8191), 12500);
    EXPECT_EQ(At(SerDate, 8191), PackDate(1998, 1, 2));

    // The same lines without a layout line: 25 tokens in the first piece is no layout.
    dir.Write("NOHEAD.CSV", big.substr(3));
    CapturedMessages().clear();
    EXPECT_EQ(Load("NOHEAD.CSV", 16384), 0);
    EXPECT_EQ(OnlyMessage(), Error(27));
}

// A reader that records the calls AppendRecord makes.
std::string g_calls;
// Logs the letter or digit it is given, and returns a short year to show that AppendRecord adds
// the century.
PackedDate FakeDate(int letter) {
    g_calls += "date(" + std::string(1, static_cast<char>(letter)) + ")";
    return PackDate(98, 1, 15);
}
// 7.9 tells the two conversions apart: a price becomes 7900, a time or volume 7.
double FakeValue(int letter) {
    g_calls += std::string(1, static_cast<char>(letter));
    return letter == 'C' ? 34.875 : 7.9;
}

TEST(AppendRecord, ReadsEveryLetterInOrderAndKeepsOnlySeries) {
    ChartData c;
    // D3 is one column: the digit goes to the date callback in place of the letter. X and $ are
    // still read, because skipping them would shift every later column, but they have no series.
    std::snprintf(c.format, FormatSize, "X$D3OHLCtv");
    ASSERT_NE(ReserveRecords(c, 1, MaskDate | MaskOpen | MaskHigh | MaskLow | MaskClose | MaskTime | MaskVolume), 0);
    // The ranges start at their reset values, so the first record sets both ends.
    for (SeriesRange& r : c.ranges) r = SeriesRange{RangeResetMax, RangeResetMin};
    g_calls.clear();
    AppendRecord(c, LockSeries(c), FakeDate, FakeValue);
    EXPECT_EQ(g_calls, "X$date(3)OHLCtv");
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(c.series[SerDate][0], PackDate(1998, 1, 15));
    EXPECT_EQ(c.series[SerClose][0], 34875);
    EXPECT_EQ(c.series[SerOpen][0], 7900);
    EXPECT_EQ(c.series[SerTime][0], 7);
    EXPECT_EQ(c.series[SerVolume][0], 7);
    EXPECT_EQ(c.ranges[RngClose].maximum, 34875);
    // The date letter without a digit is passed itself.
    std::snprintf(c.format, FormatSize, "dC");
    // Setting the count back to 0 reuses the first slot of the same reservation.
    c.count = 0;
    g_calls.clear();
    AppendRecord(c, LockSeries(c), FakeDate, FakeValue);
    EXPECT_EQ(g_calls, "date(d)C");
}

TEST(AppendRecord, NeverWritesBeyondTheReservation) {
    ChartData c;
    std::snprintf(c.format, FormatSize, "DC");
    ASSERT_NE(ReserveRecords(c, 16, MaskDate | MaskClose), 0);
    c.count = 16;
    // With the reservation full, the record is dropped without an error and the count stays at 16,
    // so no write can pass the end of a series.
    AppendRecord(c, LockSeries(c), FakeDate, FakeValue);
    EXPECT_EQ(c.count, 16);
}

// Converting a double outside the integer range is undefined in C++, so the value is limited
// first: 1e300 gives INT32_MAX. NaN gives 0.
TEST(TruncateValue, TruncatesTowardZeroWithinRange) {
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {{12345.6, 12345}, {-12345.6, -12345}, {0.4, 0}, {4.35 * 1000, 4350}, {-4.35 * 1000, -4350},
                 {1e300, INT32_MAX}, {-1e300, INT32_MIN}, {2147483647.9, INT32_MAX}, {0.0 / 0.0, 0}};
    for (const auto& c : cases) EXPECT_EQ(TruncateValue(c.in), c.out) << c.in;
}

TEST(SourceTypeCode, NamesEverySource) {
    const char* codes[] = {"CSV", "MS", "CSI", "TT", "TC2000", "EMS"};
    for (int t = 0; t < 6; ++t) {
        EXPECT_STREQ(SourceTypeCode(t), codes[t]);
        EXPECT_EQ(SourceTypeFromCode(codes[t]), t);
    }
    EXPECT_STREQ(SourceTypeCode(6), "??");
    EXPECT_STREQ(SourceTypeCode(-1), "??");
    EXPECT_EQ(SourceTypeFromCode("csv"), 0);
    EXPECT_EQ(SourceTypeFromCode("XYZ"), -1);
    EXPECT_EQ(SourceTypeFromCode("??"), -1);
}

TEST_F(LoadTest, RecordsWithoutACalendarDateAreLeftOutAndReportedOnce) {
    // Line 1 is the layout; lines 3, 4, 6, 8 and 9 hold no calendar date.
    ASSERT_EQ(LoadText("DOHLCV\n"
                       "1/5/2019,10,11,9,10.5,1000\n"
                       "13/45/2019,0,0,0,0,0\n"
                       "2/30/2019,900,950,880,920,5\n"
                       "2/28/2019,10,12,9,11,1100\n"
                       "0/5/2019,1,1,1,1,1\n"
                       "; a comment line is no record\n"
                       "2/29/2019,1,1,1,1,1\n"
                       "4/31/2019,1,1,1,1,1\n"
                       "2/29/2020,11,13,10,12,1200\n"),
              1);
    ASSERT_EQ(chart->count, 3);
    EXPECT_EQ(static_cast<PackedDate>(At(SerDate, 0)), PackDate(2019, 1, 5));
    EXPECT_EQ(static_cast<PackedDate>(At(SerDate, 1)), PackDate(2019, 2, 28));
    EXPECT_EQ(static_cast<PackedDate>(At(SerDate, 2)), PackDate(2020, 2, 29));
    // Nothing of the records left out reaches the ranges.
    EXPECT_EQ(chart->ranges[RngHigh].maximum, 13000);
    EXPECT_EQ(chart->ranges[RngLow].minimum, 9000);
    EXPECT_EQ(chart->ranges[RngVolume].minimum, 1000);
    EXPECT_EQ(OnlyMessage(),
              "Vexlar Charts: 5 records of DATA.CSV have no calendar date and were left out; the first is on line 3.");

    // A reload of the same chart (a period switch) loads the same records silently.
    CapturedMessages().clear();
    // Load clears the request before it starts, so the knowledge that the warning was already
    // shown cannot be kept there.
    ASSERT_EQ(Load("DATA.CSV"), 1);
    EXPECT_EQ(chart->count, 3);
    EXPECT_TRUE(CapturedMessages().empty());
}

TEST_F(LoadTest, ANewDataLineWithoutACalendarDateIsRefused) {
    ASSERT_EQ(LoadText("DC\n1/5/2019,10\n1/6/2019,11\n"), 1);
    // The result is -1 for a refused date, 1 for an appended record and 0 when the chart has no
    // series. A refused line leaves the count alone; an accepted one also widens the range.
    EXPECT_EQ(AsciiAppendLine(*chart, "2/30/2019,12", 0), -1);
    EXPECT_EQ(chart->count, 2);
    EXPECT_EQ(AsciiAppendLine(*chart, "1/7/2019,12", 0), 1);
    EXPECT_EQ(chart->count, 3);
    EXPECT_EQ(chart->ranges[RngClose].maximum, 12000);
}

}  // namespace
