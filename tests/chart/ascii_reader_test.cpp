/*
 * Checks the reading of text price files at three levels: one value, one line, and a whole file.
 * The line tests call AsciiBeginLine first, because the date and value readers then take its
 * tokens from left to right. The file tests put the name into the shared CurrentOpenRequest, then
 * run Open, CountRecords, ReadLayout and NextRecord, after which the fields of that record can be
 * read. AppendRecord joins the levels: it takes the fields through the two reader callbacks and
 * stores prices as whole thousandths.
 */
#include "sources/ascii_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "chart/dates.h"
#include "load_fixture.h"

namespace {

TEST(AsciiPriceValue, ReadsEveryWrittenForm) {
    // After a colon come thirty-seconds, so "98:16" is 98 + 16/32 = 98.5. Reading stops at the
    // first character that does not fit, which gives 1 for "1e5" and 1.2 for "1.2.3"; text that
    // does not start as a number, and a division by zero, give 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"34.875", 34.875}, {"98:16", 98.5},  {"34 7/8", 34.875}, {"7/8", 0.875}, {"7/0", 0.0},
        {"12", 12.0},       {"", 0.0},        {"abc", 0.0},       {"  12.5  ", 12.5}, {"-3.25", -3.25},
        {"1e5", 1.0},       {"inf.", 0.0},    {"nan.5", 0.0},     {"1.2.3", 1.2},   {"+4.5", 4.5},
        {"99999999999999999999999", 1e15},  // held, no overflow
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(AsciiPriceValue(c.text), c.value) << "'" << c.text << "'";
}

// Plain decimal tokens are read as they are scanned: each must give the value of the
// decimal conversion, at the edges of the exact reading too (2^53, 19 digits, 22 places).
TEST(AsciiLineParser, PlainDecimalsReadAsTheDecimalConversion) {
    // A double holds whole numbers exactly up to 2^53 = 9007199254740992, and powers of ten
    // exactly up to 10^22; 19 decimal digits still fit an unsigned 64-bit integer. The tokens lie
    // on both sides of these limits, where a quick reading would start to round differently.
    std::vector<std::string> texts = {"9007199254740992.5", "9007199254740993", "900719925474099.3", "0.1",
                                      "4.35",               "123.",              ".5",                "0.0000000000000000000001",
                                      "0.00000000000000000000001", "1234567890123456789.0", "12345678901234567890.5",
                                      "000000000000000000000012.5", "999999999999999.9", "1000000000000000"};
    // A fixed seed gives the same 5000 tokens on each run, so a failure can be repeated. Overflow
    // of the unsigned state wraps by definition.
    unsigned state = 7;
    for (int n = 0; n < 5000; ++n) {
        std::string t;
        state = state * 1103515245u + 12345u;
        // The higher bits are used because the low bits of such a generator repeat quickly. Tokens
        // get 0 to 11 whole digits and 0 to 23 places, so the longest pass both the 19 digits and
        // the 22 places.
        const int whole = static_cast<int>((state >> 16) % 12), places = static_cast<int>((state >> 8) % 24);
        for (int i = 0; i < whole; ++i) t += static_cast<char>('0' + (state = state * 1103515245u + 12345u) % 10);
        t += '.';
        for (int i = 0; i < places; ++i) t += static_cast<char>('0' + (state = state * 1103515245u + 12345u) % 10);
        // Drops the lone point that results when both counts are 0, which is no number to compare.
        if (t.size() > 1) texts.push_back(t);
    }
    for (int fractions : {0, 1})
        for (const std::string& t : texts) {
            // The joined string ends with this statement, so the reads below depend on the parser
            // keeping the line itself. The date in front makes the token the second field, and it
            // must be read first to get there.
            AsciiBeginLine(("1/1/2000," + t).c_str(), fractions);
            AsciiLineReadDate('D');
            double expected = 0;
            std::from_chars(t.data(), t.data() + t.size(), expected, std::chars_format::fixed);
            if (t.find('.') == std::string::npos && expected > 1e15) expected = 1e15;  // whole numbers are held
            // Compared exactly, not within a few units in the last place as in the test above: the
            // quick reading must give the very same double.
            EXPECT_EQ(AsciiLineReadValue('C'), expected) << t << " fractions " << fractions;
        }
}

// Loads one line through the single-line parser under `format`.
ChartData ParseOneLine(const char* format, const char* line, int fractions) {
    ChartData c;
    std::snprintf(c.format, FormatSize, "%s", format);
    EXPECT_NE(ReserveRecords(c, 1, 0xFF), 0);
    // Ranges begin at their reset values, so the appended record sets both ends.
    for (SeriesRange& r : c.ranges) r = SeriesRange{RangeResetMax, RangeResetMin};
    AsciiBeginLine(line, fractions);
    // The line has to be begun before this call, since AppendRecord asks the two callbacks for one
    // field after another as the format demands.
    AppendRecord(c, LockSeries(c), AsciiLineReadDate, AsciiLineReadValue);
    return c;
}

TEST(AsciiLineParser, FractionsKeepBlanksInsideNumbers) {
    ChartData c = ParseOneLine("DOHLC", "1/15/98,34 7/8,35,34 1/2,34 3/4", 1);
    EXPECT_EQ(c.series[SerDate][0], PackDate(1998, 1, 15));
    EXPECT_EQ(c.series[SerOpen][0], 34875);
    EXPECT_EQ(c.series[SerHigh][0], 35000);
    EXPECT_EQ(c.series[SerLow][0], 34500);
    EXPECT_EQ(c.series[SerClose][0], 34750);
    // Without fractions the blanks split the line and the fields shift.
    c = ParseOneLine("DOHLC", "1/15/98,34 7/8,35,34 1/2,34 3/4", 0);
    // The tokens are now 34, 7/8, 35, 34, 1/2 and so on: the open becomes 34, the high 7/8 =
    // 0.875, and the close takes the 34 that belonged to the low.
    EXPECT_EQ(c.series[SerOpen][0], 34000);
    EXPECT_EQ(c.series[SerHigh][0], 875);
    EXPECT_EQ(c.series[SerClose][0], 34000);
}

TEST(AsciiLineParser, CleansQuotesLineEndsAndRunsOfSeparators) {
    // The digit after D selects the packed date form, here yymmdd. Quotes, the line end and the
    // closing \x1a leave no trace in the values, and the volume is stored as it stands, without
    // the factor of 1000 that prices get.
    ChartData c = ParseOneLine("D3CV", "\"980115\",,\t 10.5 ,,\"1200\"\r\n\x1a", 0);
    EXPECT_EQ(c.series[SerDate][0], PackDate(1998, 1, 15));
    EXPECT_EQ(c.series[SerClose][0], 10500);
    EXPECT_EQ(c.series[SerVolume][0], 1200);
    // Missing fields read as 0; a missing date is no date at all (year widened only).
    c = ParseOneLine("DOHLC", "", 0);
    EXPECT_EQ(c.series[SerClose][0], 0);
    EXPECT_EQ(DateMonth(c.series[SerDate][0]), 0);
    // An overlong line is cut at 191 characters and stays in its buffer.
    std::string longLine = "1/15/98," + std::string(400, '7');
    c = ParseOneLine("DC", longLine.c_str(), 0);
    // The cut leaves 191 - 8 = 183 sevens. Their value times 1000 is far beyond 32 bits, so the
    // stored price is held at the largest integer instead of wrapping.
    EXPECT_EQ(c.series[SerClose][0], INT32_MAX);
    EXPECT_EQ(c.count, 1);
}

TEST_F(LoadTest, LinesArrivingOneAtATimeExtendTheChart) {
    ASSERT_EQ(LoadText("DOHLCV\n1/2/98,10,11,9,10.5,100\n1/5/98,10,12,9,11,200\n"), 1);
    ASSERT_EQ(AsciiAppendLine(*chart, "1/6/98,11,13,10,12.25,300", 0), 1);
    ASSERT_EQ(chart->count, 3);
    // Room grows in blocks of sixteen records: 16 for 3 records here, 48 for 40 below.
    EXPECT_EQ(chart->capacity, 16);
    EXPECT_EQ(At(SerDate, 2), PackDate(1998, 1, 6));
    EXPECT_EQ(At(SerClose, 2), 12250);
    EXPECT_EQ(At(SerVolume, 2), 300);
    // The new high of 13 exceeds the loaded 12, so appending must update the ranges along with the
    // series.
    EXPECT_EQ(chart->ranges[RngHigh].maximum, 13000);
    for (int k = 4; k <= 40; ++k) ASSERT_EQ(AsciiAppendLine(*chart, "1/7/98,1,2,1,1.5,5", 0), 1);
    EXPECT_EQ(chart->count, 40);
    EXPECT_EQ(chart->capacity, 48);
    EXPECT_EQ(At(SerClose, 39), 1500);
    EXPECT_EQ(At(SerClose, 2), 12250);  // earlier records survive the growth
}

TEST(AsciiAppendLine, RefusesBeyondTheLastRecordTheCapacityHolds) {
    ChartData c;
    std::snprintf(c.format, FormatSize, "DC");
    // Starts at 65520 records, with the count set by hand, so only 15 appends are needed to reach
    // 65535. One block more would make 65536, which no longer fits 16 bits.
    ASSERT_NE(ReserveRecords(c, 0xFFF0, MaskDate | MaskClose), 0);
    c.count = 0xFFF0;
    for (int k = c.count; k < 65535; ++k) ASSERT_EQ(AsciiAppendLine(c, "1/2/98,5", 0), 1);
    EXPECT_EQ(c.count, 65535);
    EXPECT_EQ(AsciiAppendLine(c, "1/2/98,6", 0), 0);
    EXPECT_EQ(c.count, 65535);
    // The refused line carried a close of 6; the last record still holds 5, so nothing was
    // overwritten.
    EXPECT_EQ(c.series[SerClose][65534], 5000);
}

// Drives the reader's operations over a file as the pipeline does.
class AsciiReaderTest : public LoadTest {
protected:
    bool OpenFile(const std::string& text) {
        dir.Write("T.CSV", text);
        OpenRequest& r = CurrentOpenRequest();
        // The request is shared by the whole program, so it is cleared before the name and
        // directory are filled in.
        r = OpenRequest{};
        std::snprintf(r.fileName, sizeof r.fileName, "t.csv");  // found whatever its case
        std::snprintf(r.directory, sizeof r.directory, "%s", dir.path().c_str());
        return AsciiReader.Open() != 0;
    }
    void TearDown() override {
        // Runs after a failed assertion too, so no test leaves the reader open for the next.
        // Closing a reader that is already closed is allowed.
        AsciiReader.Close();
        LoadTest::TearDown();
    }
    std::string Layout(std::int32_t* period = nullptr) {
        // The junk text and the -1 make it visible when ReadLayout reports success without filling
        // its results.
        char format[FormatSize] = "junk";
        std::int32_t p = -1;
        if (!AsciiReader.ReadLayout(format, &p)) return "<fail>";
        if (period) *period = p;
        return format;
    }
    // The tokens of the next record as the value reader sees them.
    std::string NextTokens(int n) {
        if (!AsciiReader.NextRecord()) return "<end>";
        std::string out;
        // to_string writes six decimals, so five characters show a value below 10 with three
        // places: 1.000000 becomes "1.000". A missing token reads as 0 and looks the same as a
        // token that is no number.
        for (int i = 0; i < n; ++i) out += std::to_string(AsciiReader.ReadValue('X')) .substr(0, 5) + "|";
        return out;
    }
};

TEST_F(AsciiReaderTest, HeaderLineIsTheLayoutAndNotARecord) {
    const std::string text = "; a comment\n\n  DOHLCV  \n1/2/98,1,2,1,1.5,100\n;x\n1/5/98,1,2,1,1.5,100\r\n\x1a";
    ASSERT_TRUE(OpenFile(text));
    std::int32_t extent = 0;
    // The comments, the empty line, the layout line and the closing \x1a are not counted, while
    // the extent covers every byte of the text.
    EXPECT_EQ(AsciiReader.CountRecords(&extent), 2);
    EXPECT_EQ(extent, static_cast<int>(text.size()));
    EXPECT_EQ(Layout(), "DOHLCV");
    ASSERT_TRUE(AsciiReader.NextRecord());
    // The file reader gives the year as written, 98. Charts filled through AppendRecord hold 1998
    // instead.
    EXPECT_EQ(AsciiReader.ReadDate('D'), PackDate(98, 1, 2));
    ASSERT_TRUE(AsciiReader.NextRecord());
    EXPECT_EQ(AsciiReader.ReadDate('D'), PackDate(98, 1, 5));
    EXPECT_FALSE(AsciiReader.NextRecord());
}

TEST_F(AsciiReaderTest, LayoutByTokenCountWithoutHeader) {
    // Two to four tokens give DC, DCV and DHLC, six and seven give DOHLCV and DOHLCVI. Eight and
    // nine put one or two skipped X columns in front, and ten are refused.
    const struct {
        const char* firstLine;
        const char* layout;
    } cases[] = {
        {"980115 10 11 9 10.5 1000", "D3OHLCV"},     // packed dates get form 3
        {"1/15/98,10,11,9,10.5,1000", "DOHLCV"},     // slashed dates keep the letter's form
        {"980115,10", "D3C"},
        {"1/15/98,10,100", "DCV"},
        {"1/15/98,1,2,1", "DHLC"},
        {"1/15/98,1,2,1,1,1,1", "DOHLCVI"},
        {"A,1/15/98,1,2,1,1,1,1", "XDOHLCVI"},
        {"A,B,980115,1,2,1,1,1,1", "XXD3OHLCVI"},
        {"1,2,3,4,5,6,7,8,9,10", "<fail>"},
    };
    for (const auto& c : cases) {
        // The line is written twice and there is no layout line, so both copies must count as
        // records.
        ASSERT_TRUE(OpenFile(std::string(c.firstLine) + "\n" + c.firstLine + "\n"));
        const int records = AsciiReader.CountRecords(nullptr);
        EXPECT_EQ(Layout(), c.layout) << c.firstLine;
        if (std::string(c.layout) != "<fail>") {
            EXPECT_EQ(records, 2) << c.firstLine;
            EXPECT_NE(NextTokens(1), "<end>");  // the first line is read again as a record
        }
        AsciiReader.Close();
    }
}

TEST_F(AsciiReaderTest, SettingsLayoutIsUsedUnchangedAndCutToTenCharacters) {
    // The number in the key is the count of tokens in the first line: three in the first file,
    // four in the second.
    Settings("[Main]\nDataFormat3=DVC\nDataFormat4=XXXXXXXXDCextra\n");
    ASSERT_TRUE(OpenFile("980115,100,10\n980116,100,10\n"));
    AsciiReader.CountRecords(nullptr);
    EXPECT_EQ(Layout(), "DVC");  // no form digit added
    AsciiReader.Close();
    ASSERT_TRUE(OpenFile("a,980115,100,10\na,980116,100,10\n"));
    // Eight X and "DC" make up the ten characters; "extra" is cut off.
    AsciiReader.CountRecords(nullptr);
    EXPECT_EQ(Layout(), "XXXXXXXXDC");
}

TEST_F(AsciiReaderTest, PeriodFollowsTheDateLetter) {
    const struct {
        const char* header;
        int period;
    } cases[] = {{"DC", 1}, {"dC", 1}, {"WC", 0}, {"MC", 3}, {"QC", 2}, {"YC", 5}, {"DTC", 4}, {"X$M4C", 3}};
    for (const auto& c : cases) {
        ASSERT_TRUE(OpenFile(std::string(c.header) + "\n1/2/98,1\n1/3/98,2\n"));
        AsciiReader.CountRecords(nullptr);
        std::int32_t period = -1;
        EXPECT_EQ(Layout(&period), c.header);
        EXPECT_EQ(period, c.period) << c.header;
        AsciiReader.Close();
    }
}

TEST_F(AsciiReaderTest, TokensSplitAtRunsOfSeparators) {
    ASSERT_TRUE(OpenFile("DC\na,,b\n1\t2 3,,,4\n"));
    AsciiReader.CountRecords(nullptr);
    // The result is not needed, but the call keeps the usual order; the first record after it is
    // the line below the layout.
    Layout();
    // Neither "a" nor "b" is a number, so both read as 0, the same as the third token that does
    // not exist.
    EXPECT_EQ(NextTokens(3), "0.000|0.000|0.000|");  // two tokens, then nothing
    EXPECT_EQ(NextTokens(5), "1.000|2.000|3.000|4.000|0.000|");
}

TEST_F(AsciiReaderTest, BlankSeparatedFileWithFractionsHasALayoutLine) {
    Settings("[Main]\nSupportFraction=1\n");
    // With fractions on, blanks belong to the number, so a line separated only by blanks is a
    // single token and its columns cannot be counted.
    ASSERT_TRUE(OpenFile("DC\n1/2/98 34 1/2\n1/5/98 35\n"));
    EXPECT_EQ(AsciiReader.CountRecords(nullptr), 2);
    EXPECT_EQ(Layout(), "DC");
    AsciiReader.Close();
    // Without a layout line the first record (one token) is taken as the layout.
    ASSERT_TRUE(OpenFile("1/2/98 34 1/2\n1/5/98 35\n"));
    EXPECT_EQ(AsciiReader.CountRecords(nullptr), 1);
    EXPECT_EQ(Layout(), "<fail>");
}

TEST_F(AsciiReaderTest, LongLinesArriveInPiecesOf127) {
    // One physical line of 200 characters: 127, then 72 and the line feed.
    const std::string first = "1/2/98,1.5" + std::string(117, ' ');
    const std::string second = "1/3/98,2.5" + std::string(62, ' ');
    ASSERT_TRUE(OpenFile("DC\n" + first + second + "\n"));
    EXPECT_EQ(AsciiReader.CountRecords(nullptr), 2);
    Layout();
    ASSERT_TRUE(AsciiReader.NextRecord());
    EXPECT_EQ(AsciiReader.ReadDate('D'), PackDate(98, 1, 2));
    EXPECT_EQ(AsciiReader.ReadValue('C'), 1.5);
    // The value after 1.5 would be taken from the next piece if the pieces were joined; each one
    // ends its record.
    EXPECT_EQ(AsciiReader.ReadValue('C'), 0.0);  // nothing of the second piece
    ASSERT_TRUE(AsciiReader.NextRecord());
    EXPECT_EQ(AsciiReader.ReadDate('D'), PackDate(98, 1, 3));
    EXPECT_EQ(AsciiReader.ReadValue('C'), 2.5);
    EXPECT_FALSE(AsciiReader.NextRecord());
}

TEST_F(AsciiReaderTest, MissingFileAndCloseAreSafe) {
    AsciiReader.Close();
    CurrentOpenRequest() = OpenRequest{};
    std::snprintf(CurrentOpenRequest().fileName, 128, "absent.csv");
    std::snprintf(CurrentOpenRequest().directory, 128, "%s", dir.path().c_str());
    // After this failed Open the reader must act as closed: two more calls to Close do no harm,
    // and the reads below give 0.
    EXPECT_EQ(AsciiReader.Open(), 0);
    AsciiReader.Close();
    AsciiReader.Close();
    EXPECT_EQ(AsciiReader.NextRecord(), 0);
    EXPECT_EQ(AsciiReader.CountRecords(nullptr), 0);
    // A directory of that name is no data file.
    mkdir(dir.File("folder.csv").c_str(), 0755);
    std::snprintf(CurrentOpenRequest().fileName, 128, "folder.csv");
    EXPECT_EQ(AsciiReader.Open(), 0);
}

}  // namespace
