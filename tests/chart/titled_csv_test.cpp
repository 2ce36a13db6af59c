// Titled CSV files, as most downloaded price files are written, through --dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dump.h"
#include "chart/dates.h"
#include "load_fixture.h"

namespace {

// Turns a CSV text into one comparable string by writing it to a file, running the dump on it and
// condensing what it prints. Layout detection, number parsing and error messages are thus checked
// together, from the outside.
class TitledCsvTest : public LoadTest {
protected:
    void SetUp() override {
        LoadTest::SetUp();
        SetMessageBoxImpl(nullptr);  // headless: the message goes to stderr
        // Fixes slashed dates as month first, so that 1/9/2023 is 9 January whatever the system's
        // own setting.
        SetDisplayDateForm('0');
    }
    void TearDown() override {
        // Passes the number 0, not the character '0' of SetUp, so that the form a test chose does
        // not stay in force after it.
        SetDisplayDateForm(0);
        LoadTest::TearDown();
    }
    // The dump's format, count and first and last record lines; "<error> message" on failure.
    std::string Dump(const std::string& text) {
        dir.Write("TITLED.CSV", text);
        const std::string path = dir.File("TITLED.CSV");
        // The arguments begin with the file itself; no program name goes before it.
        const char* args[] = {path.c_str()};
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = RunDump(1, args);
        // Both captures end before the early return below, because googletest allows one capturer
        // per stream and the next call to Dump would abort on one left open.
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (status != 0) return "<error> " + err.substr(0, err.find('\n'));
        std::vector<std::string> lines;
        // A last line without a newline still counts: e then becomes the length of the output, and
        // b = e + 1 ends the loop.
        for (size_t b = 0, e; b < out.size(); b = e + 1) {
            e = out.find('\n', b);
            if (e == std::string::npos) e = out.size();
            lines.push_back(out.substr(b, e - b));
        }
        return lines[0] + "|" + lines[2] + "|" + lines[3] + "|" + lines.back();
    }
};

// Titles decide which column feeds which series, and columns such as Adj Close, TICKER and PER are
// passed over. Date and close are required, the rest optional, so "DATE,LAST" loads while a file
// without a close column is refused. Seconds since 1970 in a time column supply both date and
// time: 1673256600 becomes 20230109 and 93000, in UTC.
TEST_F(TitledCsvTest, TitleLinesMapToLayouts) {
    const struct {
        const char* name;
        // The separator settles how numbers read: between commas a quoted "1,230.5" is 1230.5,
        // between semicolons 1.234,5 is 1234.5. Dotted dates are day first even under the
        // month-first setting of SetUp, so 09.01.2023 is 9 January.
        std::string text;
        // Prices are in thousandths, cut and not rounded: 129.889999 gives 129889. Volume and open
        // interest are not scaled, and a time is the number HHMMSS, so 09:30 shows as 93000
        // without its leading zero.
        const char* dump;
    } cases[] = {
        {"adjusted close skipped",
         "Date,Open,High,Low,Close,Adj Close,Volume\n"
         "2023-01-09,130.470001,133.410004,129.889999,130.149994,129.684326,70790800\n"
         "2023-01-10,130.259995,131.259995,128.119995,130.729996,130.262222,63896200\n",
         "format\tD7OHLCV|count\t2|20230109\t130470\t133410\t129889\t130149\t70790800|"
         "20230110\t130259\t131259\t128119\t130729\t63896200"},
        {"quoted, CRLF, byte order mark, blank trailing lines",
         "\xEF\xBB\xBF\"Date\",\"Open\",\"High\",\"Low\",\"Close\",\"Volume\",\"OpenInt\"\r\n"
         "\"2023/01/09\",\"1,230.5\",\"1,240\",\"1,220\",\"1,235.25\",\"1,000\",\"50\"\r\n"
         "\"2023/01/10\",\"1,235\",\"1,250\",\"1,230\",\"1,245\",\"1,200\",\"55\"\r\n\r\n\r\n",
         "format\tD7OHLCVI|count\t2|20230109\t1230500\t1240000\t1220000\t1235250\t1000\t50|"
         "20230110\t1235000\t1250000\t1230000\t1245000\t1200\t55"},
        {"bracketed titles with ticker, period and time",
         "<TICKER>,<PER>,<DATE>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOL>,<OPENINT>\n"
         "ES,5,20230109,093000,3900,3905,3898,3902,1500,0\n"
         "ES,5,20230109,093500,3902,3910,3901,3909,1700,0\n",
         // an open-interest column of zeros is dropped as any empty series
         "format\tD7TOHLCV|count\t2|20230109\t93000\t3900000\t3905000\t3898000\t3902000\t1500|"
         "20230109\t93500\t3902000\t3910000\t3901000\t3909000\t1700"},
        {"Unix seconds in a time column, lower case",
         "time,open,high,low,close,volume\n1673256600,10,11,9,10.5,100\n1673256660,10.5,12,10,11,200\n",
         "format\tD7TOHLCV|count\t2|20230109\t93000\t10000\t11000\t9000\t10500\t100|"
         "20230109\t93100\t10500\t12000\t10000\t11000\t200"},
        {"month-first slashed dates and HH:MM times",
         "Date,Time,Open,High,Low,Close\n1/9/2023,09:30,1,2,0.5,1.5\n1/10/2023,16:00:30,1,2,0.5,1.75\n",
         "format\tD7TOHLC|count\t2|20230109\t93000\t1000\t2000\t500\t1500|20230110\t160030\t1000\t2000\t500\t1750"},
        {"European export: semicolons, decimal comma, dotted dates",
         "Datum;Eröffnung;Hoch;Tief;Close;Volume\n09.01.2023;1.234,5;1.240,0;1.230,25;1.238,75;12\n"
         "10.01.2023;1.238,75;1.245;1.235;1.244,5;14\n",
         "<error> The column titles of TITLED.CSV cannot be used: there is no date column."},
        {"semicolons with decimal comma",
         "Date;Open;High;Low;Close;Volume\n09.01.2023;1.234,5;1.240,0;1.230,25;1.238,75;12\n"
         "10.01.2023;1.238,75;1.245;1.235;1.244,5;14\n",  // "1.245" is 1245 where "," marks decimals
         "format\tD7OHLCV|count\t2|20230109\t1234500\t1240000\t1230250\t1238750\t12|"
         "20230110\t1238750\t1245000\t1235000\t1244500\t14"},
        {"close-only with common spellings",
         "DATE,LAST\n20230109,5.5\n20230110,5.75\n", "format\tD7C|count\t2|20230109\t5500|20230110\t5750"},
        {"no close column", "Date,Open,High,Low,Volume\n2023-01-09,1,2,0.5,10\n2023-01-10,1,2,0.5,10\n",
         "<error> The column titles of TITLED.CSV cannot be used: there is no close column."},
        {"unreadable first date", "Date,Close\nJan 9 2023,5\nJan 10 2023,6\n",
         "<error> The column titles of TITLED.CSV cannot be used: the first record has no date that can be read "
         "(\"Jan 9 2023\")."},
    };
    for (const auto& c : cases) EXPECT_EQ(Dump(c.text), c.dump) << c.name;
}

TEST_F(TitledCsvTest, DayFirstSystemsReadSlashedDatesDayFirst) {
    // Under the form '0' from SetUp the same 9/1/2023 would be 1 September.
    SetDisplayDateForm('4');
    EXPECT_EQ(Dump("Date,Close\n9/1/2023,5\n10/1/2023,6\n"), "format\tD7C|count\t2|20230109\t5000|20230110\t6000");
}

TEST_F(TitledCsvTest, FilesWithoutTitlesLoadAsBefore) {
    // A one-token layout line, and a first line that holds digits, are no titles.
    EXPECT_EQ(Dump("DOHLCV\n1/5/98,1,2,1,1.5,10\n1/6/98,1,2,1,1.75,20\n"),
              "format\tDOHLCV|count\t2|19980105\t1000\t2000\t1000\t1500\t10|19980106\t1000\t2000\t1000\t1750\t20");
    // The literal is split after the byte order mark because a hex escape takes in as many hex
    // digits as follow, and would swallow the 980105.
    EXPECT_EQ(Dump("\xEF\xBB\xBF" "980105,1.5\n980106,1.75\n"), "format\tD3C|count\t2|19980105\t1500|19980106\t1750");
}

}  // namespace
