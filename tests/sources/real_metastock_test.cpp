// MetaStock directories written by another program, read from ../shared/data when
// it is present (a fresh clone has none).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "chart/dates.h"
#include "reader_fixture.h"
#include "sources/security_lists.h"

namespace {

// Gives an empty string when the directory is absent, which REAL_DIRECTORY turns into a skipped
// test.
std::string RealDirectory(const char* name) {
    std::string path = std::string(VEXLAR_SOURCE_DIR "/../shared/data/metastock/") + name;
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? path : std::string();
}

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so it must expand
// inside the test body. The name must be a string literal, because it is joined to the message by
// adjacency.
#define REAL_DIRECTORY(var, name)                                           \
    const std::string var = RealDirectory(name);                            \
    if (var.empty()) GTEST_SKIP() << "no ../shared/data/metastock/" name

TEST(RealMetaStock, TwoEntryDirectory) {
    REAL_DIRECTORY(dir, "msdir_equis_b");
    EXPECT_EQ(ListSecurities(SourceMetaStock, dir), (std::vector<std::string>{"1/100 Dow Jones", "CAC 40 INDICE"}));
    // The last date is stored with a century digit: 1111227.
    EXPECT_EQ(DescribeSecurity(SourceMetaStock, dir, "CAC 40 INDICE"), "[D] 08/19/88 to 12/27/11");
    EXPECT_EQ(Load(SourceMetaStock, dir, "1/100 Dow Jones").message, "Records in the file must be greater than 1.");
    Loaded cac = Load(SourceMetaStock, dir, "CAC 40 INDICE");
    ASSERT_EQ(cac.ok, 1) << cac.message;
    // Only two records from August 1988 load although the description runs to 2011, so the
    // described range is not taken from the loaded records.
    EXPECT_EQ(cac.Series(SerDate), (std::vector<std::int32_t>{PackDate(1988, 8, 19), PackDate(1988, 8, 22)}));
    // Chart prices are held in thousandths: 1308620 is 1308.62.
    EXPECT_EQ(cac.Series(SerClose), (std::vector<std::int32_t>{1308620, 1308130}));
}

TEST(RealMetaStock, PricesReadAsTheyWereWritten) {
    REAL_DIRECTORY(dir, "msdir_equis_a");
    Loaded djx = Load(SourceMetaStock, dir, "1/100 DOW JONES");
    ASSERT_EQ(djx.ok, 1) << djx.message;
    EXPECT_EQ(djx.Series(SerDate)[0], PackDate(1997, 9, 23));
    EXPECT_EQ(djx.Series(SerOpen)[0], 79970);
    EXPECT_EQ(djx.Series(SerHigh)[0], 80040);
    EXPECT_EQ(djx.Series(SerLow)[0], 79290);
    // Scaled by 1000 the single is 79699.9969, which truncation would turn into 79699.
    EXPECT_EQ(djx.Series(SerClose)[0], 79700);  // a single of 79.6999969
}

TEST(RealMetaStock, EverySecurityOfTheLargeDirectoryLoadsWithPlausibleDates) {
    REAL_DIRECTORY(dir, "msdir_equis_a");
    std::vector<std::string> names = ListSecurities(SourceMetaStock, dir);
    EXPECT_EQ(names.size(), 255u);
    int loaded = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Loaded l = Load(SourceMetaStock, dir, name);
        if (!l.ok) {
            // Too few records is the one failure accepted here; another message fails the test.
            EXPECT_EQ(l.message, "Records in the file must be greater than 1.");
            continue;
        }
        ++loaded;
        std::vector<std::int32_t> dates = l.Series(SerDate);
        for (std::size_t i = 0; i < dates.size(); ++i) {
            EXPECT_GE(DateYear(dates[i]), 1950);
            EXPECT_LE(DateYear(dates[i]), 2030);
            if (i > 0) {
                // The packed dates are turned into day numbers before comparing. The comparison is
                // strict, so a repeated date fails as well as one out of order.
                EXPECT_LT(DayNumber(DateYear(dates[i - 1]), DateMonth(dates[i - 1]), DateDay(dates[i - 1])),
                          DayNumber(DateYear(dates[i]), DateMonth(dates[i]), DateDay(dates[i])));
            }
        }
    }
    // Keeps the loop from passing when most names are refused: of 255, at least 201 must load.
    EXPECT_GT(loaded, 200);
}

TEST(RealMetaStock, IntradayEntry) {
    REAL_DIRECTORY(dir, "msdir_stooq");
    Loaded l = Load(SourceMetaStock, dir, "H&R");
    ASSERT_EQ(l.ok, 1) << l.message;
    EXPECT_STREQ(l.chart.sourceFormat, "DTOHLCV");
    EXPECT_EQ(l.chart.sourcePeriod, PeriodIntraday);
    EXPECT_EQ(l.Series(SerDate)[0], PackDate(2013, 11, 15));
    // Times are HHMMSS written as a number: 90500 is 09:05:00.
    EXPECT_EQ(l.Series(SerTime), (std::vector<std::int32_t>{90500, 91500}));
    EXPECT_EQ(l.Series(SerClose), (std::vector<std::int32_t>{8650, 8590}));
}

TEST(RealMetaStock, EntriesOutOfFileNumberOrder) {
    REAL_DIRECTORY(dir, "msdir_bbfinance");
    std::vector<std::string> names = ListSecurities(SourceMetaStock, dir);
    ASSERT_EQ(names.size(), 40u);
    EXPECT_EQ(names[0], "A2A");  // its data is F20.DAT
    // The first name listed has its data in file 20, so a position in the list cannot serve as the
    // file number.
    Loaded a2a = Load(SourceMetaStock, dir, "A2A");
    ASSERT_EQ(a2a.ok, 1) << a2a.message;
    EXPECT_EQ(a2a.Series(SerDate)[0], PackDate(1998, 7, 22));
    EXPECT_EQ(a2a.Series(SerClose), (std::vector<std::int32_t>{1055, 1099}));
}

}  // namespace
