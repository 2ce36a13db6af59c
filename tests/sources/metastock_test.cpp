// The MetaStock reader through the loading pipeline: index lookup, layouts, dates
// with and without a century digit, and damaged directories.
#include <gtest/gtest.h>

#include "reader_fixture.h"
#include "sources/metastock.h"
#include "sources/security_lists.h"
#include "tools/datawriter/data_writer.h"

using namespace datawriter;

namespace {

// Three securities with distinct prices, so that choosing the wrong one shows.
std::vector<MsSecurity> ThreeSecurities() {
    // The leading 3 is the number in the data file's name and 7 the field count. The file numbers
    // 3, 7 and 12 differ from the positions 1, 2 and 3, so a reader that opened files by position
    // would fail.
    MsSecurity daily{3, 7, "ACME", 'D', 980102, 980106, {}};
    daily.records = {{980102, 10.5f, 11, 10, 10.75f, 1200, 40}, {980105, 10.75f, 12, 10.5f, 11.5f, 1300, 41},
                     {980106, 11.5f, 12.25f, 11, 12, 900, 42}};
    // Five-field records hold date, high, low, close and volume, with no open.
    MsSecurity weekly{7, 5, "BETA", 'W', 980102, 980116, {}};
    weekly.records = {{980102, 21, 19, 20, 500}, {980109, 22, 20, 21.5f, 600}, {980116, 23, 21, 22, 550}};
    MsSecurity intraday{12, 7, "GAMMA", 'I', 980102, 980102, {}};
    // Intraday records also have seven fields, but the second is the time and there is no open
    // interest.
    intraday.records = {{980102, 93000, 5, 5.5f, 4.5f, 5.25f, 10}, {980102, 93100, 5.25f, 6, 5, 5.75f, 20}};
    return {daily, weekly, intraday};
}

TEST(MetaStockReader, ChoosesTheNamedSecurityAndItsLayout) {
    ScratchDir dir;
    ASSERT_TRUE(WriteMetaStock(dir.path(), ThreeSecurities()));

    Loaded acme = Load(SourceMetaStock, dir.path(), "acme");  // names compare without case
    ASSERT_EQ(acme.ok, 1) << acme.message;
    EXPECT_STREQ(acme.chart.sourceFormat, "DOHLCVI");
    EXPECT_EQ(acme.chart.sourcePeriod, PeriodDaily);
    // The two-digit years in the file have become full years by the time they reach the chart.
    EXPECT_EQ(acme.Series(SerDate), (std::vector<std::int32_t>{PackDate(1998, 1, 2), PackDate(1998, 1, 5),
                                                               PackDate(1998, 1, 6)}));
    // Prices arrive in thousandths, so 10.75 becomes 10750, while the open interest below is not
    // scaled.
    EXPECT_EQ(acme.Series(SerClose), (std::vector<std::int32_t>{10750, 11500, 12000}));
    EXPECT_EQ(acme.Series(SerOpenInterest), (std::vector<std::int32_t>{40, 41, 42}));

    Loaded beta = Load(SourceMetaStock, dir.path(), "BETA");
    ASSERT_EQ(beta.ok, 1) << beta.message;
    EXPECT_STREQ(beta.chart.sourceFormat, "DHLCV");  // 5 fields, whatever the period
    EXPECT_EQ(beta.chart.sourcePeriod, PeriodWeekly);
    EXPECT_EQ(beta.Series(SerHigh), (std::vector<std::int32_t>{21000, 22000, 23000}));
    EXPECT_EQ(beta.Series(SerClose), (std::vector<std::int32_t>{20000, 21500, 22000}));

    Loaded gamma = Load(SourceMetaStock, dir.path(), "Gamma");
    ASSERT_EQ(gamma.ok, 1) << gamma.message;
    EXPECT_STREQ(gamma.chart.sourceFormat, "DTOHLCV");
    EXPECT_EQ(gamma.chart.sourcePeriod, PeriodIntraday);
    EXPECT_EQ(gamma.Series(SerTime), (std::vector<std::int32_t>{93000, 93100}));
    EXPECT_EQ(gamma.Series(SerOpen), (std::vector<std::int32_t>{5000, 5250}));
}

// Bytes worked out by hand from the layouts: 980115 is 0xEF493, so its MBF mantissa
// is 0xEF4930 (x 2^4) with exponent 152 - 4 = 0x94; 12.5 is 0xC80000 x 2^-20, exponent
// 0x84; 1000 is 0xFA0000 x 2^-14, exponent 0x8A.
TEST(MetaStockReader, ReadsHandWrittenBytes) {
    ScratchDir dir;
    // The widths are 7 + 16 + 2 + 4 + 4 + 1 + 19 = 53 bytes. The 5 at the start is the file
    // number, which leads to F5.DAT, and the 5 at offset 4 is the field count.
    std::string entry = Bytes({5, 0, 0, 0, 5, 0, 0}) + "IBM.            " + Bytes({0, 0}) +
                        Bytes({0x30, 0x49, 0x6F, 0x94}) + Bytes({0x40, 0x49, 0x6F, 0x94}) + "D" +
                        std::string(19, '\0');
    ASSERT_EQ(entry.size(), 53u);
    // The MASTER header is as wide as one entry, so the first entry starts at byte 53.
    dir.Write("MASTER", Bytes({1, 0}) + std::string(51, '\0') + entry);
    // The header takes the space of one 20-byte record and is counted as record 1, which is why
    // last record 3 leaves two.
    std::string header = Bytes({0, 0, 3, 0}) + std::string(16, '\0');  // last record 3: two records
    // The top bit of each mantissa is always set and so is not stored; its place holds the sign.
    // That is why 12.5, mantissa 0xC80000, appears as 0, 0, 0x48 and then its exponent 0x84.
    std::string day1 = Bytes({0x30, 0x49, 0x6F, 0x94, 0, 0, 0x50, 0x84, 0, 0, 0x40, 0x84, 0, 0, 0x48, 0x84, 0, 0, 0x7A, 0x8A});
    std::string day2 = Bytes({0x40, 0x49, 0x6F, 0x94, 0, 0, 0x50, 0x84, 0, 0, 0x3C, 0x84, 0, 0, 0x40, 0x84, 0, 0, 0x7A, 0x8A});
    dir.Write("F5.DAT", header + day1 + day2);

    // The stored name ends in a dot, which the reader drops, so callers list and ask for IBM.
    EXPECT_EQ(MetaStockList(dir.path()), (std::vector<std::string>{"IBM"}));
    EXPECT_EQ(MetaStockDescribe(dir.path(), "ibm"), "[D] 01/15/98 to 01/16/98");

    RawRead raw = ReadRaw(SourceMetaStock, dir.path(), "IBM");
    ASSERT_EQ(raw.opened, 1);
    EXPECT_EQ(raw.count, 2);
    EXPECT_EQ(raw.layout, "DHLCV");
    ASSERT_EQ(raw.values.size(), 2u);
    // The reader delivers the two-digit year; the pipeline widens it.
    EXPECT_EQ(raw.values[0], (std::vector<double>{980115, 13.0, 12.0, 12.5, 1000}));
    EXPECT_EQ(raw.values[1], (std::vector<double>{980116, 13.0, 11.75, 12.0, 1000}));
}

TEST(MetaStockReader, DeliversSinglesAsTheirShortestDecimal) {
    // 79.7 as a single is 0x9F6666 x 2^-17 (79.69999694...): bytes 66 66 1F 87.
    ScratchDir dir;
    MsSecurity s{1, 5, "DJX", 'D', 0, 0, {{980102, 80, 79, 79.5f, 10}, {980105, 80, 79, 79.7f, 20}}};
    ASSERT_TRUE(WriteMetaStock(dir.path(), {s}));
    // The offset skips the 20-byte header, the first 20-byte record and the second's date, high
    // and low of 4 bytes each, and lands on its close. This proves that the file really holds the
    // inexact single.
    ASSERT_EQ(MetaStockData(s).substr(20 * 2 + 12, 4), Bytes({0x66, 0x66, 0x1F, 0x87}));
    RawRead raw = ReadRaw(SourceMetaStock, dir.path(), "DJX");
    ASSERT_EQ(raw.values.size(), 2u);
    EXPECT_EQ(raw.values[1][3], 79.7);
    Loaded loaded = Load(SourceMetaStock, dir.path(), "DJX");
    ASSERT_EQ(loaded.ok, 1);
    // Widened directly, the single would come to 79699.997 thousandths, which truncation would
    // turn into 79699.
    EXPECT_EQ(loaded.Series(SerClose)[1], 79700);
}

TEST(MetaStockReader, ReadsDatesWithACenturyDigit) {
    // 1111227 lies in [2^20, 2^21): mantissa 1111227 x 8 = 0x87A5D8, exponent 0x95.
    ScratchDir dir;
    MsSecurity s{1, 5, "NEW", 'D', 991230, 1000103, {{991230, 2, 1, 1.5f, 5}, {1000103, 2, 1, 1.75f, 6},
                                                      {1111227, 3, 2, 2.5f, 7}}};
    ASSERT_TRUE(WriteMetaStock(dir.path(), {s}));
    // Checks the writer against bytes worked out by hand, so that a mistake shared by writer and
    // reader cannot cancel out. The mantissa's top byte 0x87 is stored as 0x07.
    ASSERT_EQ(Mbf(1111227), Bytes({0xD8, 0xA5, 0x07, 0x95}));
    Loaded loaded = Load(SourceMetaStock, dir.path(), "NEW");
    ASSERT_EQ(loaded.ok, 1) << loaded.message;
    // The digits before month and day count years from 1900: 99 gives 1999, 100 gives 2000 and 111
    // gives 2011.
    EXPECT_EQ(loaded.Series(SerDate), (std::vector<std::int32_t>{PackDate(1999, 12, 30), PackDate(2000, 1, 3),
                                                                 PackDate(2011, 12, 27)}));
    // The description shows only two digits of the year, even for 2000.
    EXPECT_EQ(MetaStockDescribe(dir.path(), "NEW"), "[D] 12/30/99 to 01/03/00");
}

TEST(MetaStockReader, ListsOnlySuitableEntries) {
    ScratchDir dir;
    // Left out below are SIX for its six fields, the entry without a name, and QUARTER for its
    // period letter Q. YEAR. is listed without its dot.
    std::vector<MsSecurity> entries = {
        {1, 7, "DAILY7", 'D', 0, 0, {}}, {2, 5, "WEEKLY5", 'W', 0, 0, {}}, {3, 6, "SIX", 'D', 0, 0, {}},
        {4, 7, "", 'D', 0, 0, {}},       {5, 7, "QUARTER", 'Q', 0, 0, {}}, {6, 7, "INTRA", 'I', 0, 0, {}},
        {7, 7, "MONTH", 'M', 0, 0, {}},  {8, 5, "YEAR.", 'Y', 0, 0, {}}};
    ASSERT_TRUE(WriteMetaStock(dir.path(), entries));
    EXPECT_EQ(ListSecurities(SourceMetaStock, dir.path()),
              (std::vector<std::string>{"DAILY7", "WEEKLY5", "INTRA", "MONTH", "YEAR"}));
    EXPECT_EQ(DescribeSecurity(SourceMetaStock, dir.path(), "nothing"), "");
    ScratchDir empty;
    EXPECT_TRUE(MetaStockList(empty.path()).empty());
}

TEST(MetaStockReader, FindsFilesWhateverTheirCase) {
    ScratchDir dir;
    MsSecurity s{9, 5, "LOWER", 'D', 0, 0, {{980102, 2, 1, 1.5f, 5}, {980105, 2, 1, 1.75f, 6}}};
    // Written by hand so that the names on disk are lower case. The test tells something only
    // where the file system distinguishes case.
    dir.Write("master", MetaStockMaster({s}));
    dir.Write("f9.dat", MetaStockData(s));
    Loaded loaded = Load(SourceMetaStock, dir.path(), "LOWER");
    EXPECT_EQ(loaded.ok, 1) << loaded.message;
    EXPECT_EQ(loaded.chart.count, 2);
}

TEST(MetaStockReader, SixFieldEntriesReadDateOpenHighLowCloseVolume) {
    ScratchDir dir;
    MsSecurity s{1, 6, "SIX", 'D', 0, 0, {{980102, 1, 2, 0.5f, 1.5f, 7}, {980105, 1.5f, 2.5f, 1, 2, 8}}};
    ASSERT_TRUE(WriteMetaStock(dir.path(), {s}));
    // A six-field entry is missing from the listing but can still be opened by name.
    RawRead raw = ReadRaw(SourceMetaStock, dir.path(), "SIX");
    EXPECT_EQ(raw.layout, "DOHLCV");
    ASSERT_EQ(raw.values.size(), 2u);
    EXPECT_EQ(raw.values[1], (std::vector<double>{980105, 1.5, 2.5, 1, 2, 8}));
}

// Takes the bytes by value, so the shared good files stay intact for the other cases. A patch that
// lies within the bytes leaves their length unchanged; an offset past the end throws.
std::string Patched(std::string bytes, std::size_t offset, const std::string& with) {
    return bytes.replace(offset, with.size(), with);
}

// Every damaged directory ends in the loader's message, and reads stay inside the files.
TEST(MetaStockReader, DamagedDirectoriesEndInTheLoadersMessages) {
    MsSecurity good{1, 5, "SEC", 'D', 0, 0, {{980102, 2, 1, 1.5f, 5}, {980105, 2, 1, 1.75f, 6}, {980106, 3, 2, 2.5f, 7}}};
    const std::string master = MetaStockMaster({good});
    const std::string data = MetaStockData(good);  // a 20-byte header and three 20-byte records
    const std::string cannotOpen = "Cannot find or open the requested file!";
    const std::string tooFew = "Records in the file must be greater than 1.";
    const bool absent = false;
    // Patches at offset 2 change the data header's last record number, and those at 53 + 4 the
    // first entry's field count. A last record of 1 means the header alone, and 0x8000 is -32768
    // as a signed 16-bit number. With 500 claimed in 67 bytes, 20 go to the header and 40 to two
    // records; the 7 left over are no whole record, so the count is 2.
    struct Case {
        const char* what;
        bool writeMaster;
        std::string master;
        bool writeData;
        std::string data;
        const char* name;
        std::string message;  // empty: loads
        int count;
    } cases[] = {
        {"no MASTER", absent, "", true, data, "SEC", cannotOpen, 0},
        {"zero-length MASTER", true, "", true, data, "SEC", cannotOpen, 0},
        {"name not in MASTER", true, master, true, data, "OTHER", cannotOpen, 0},
        {"data file missing", true, master, absent, "", "SEC", cannotOpen, 0},
        {"short index: the count claims an entry the file lacks", true, master.substr(0, 53 + 20), true, data, "SEC",
         cannotOpen, 0},
        {"zero-length data file", true, master, true, "", "SEC", tooFew, 0},
        {"header names last record 1", true, master, true, Patched(data, 2, U16(1)), "SEC", tooFew, 0},
        {"header with a negative count", true, master, true, Patched(data, 2, U16(0x8000)), "SEC", tooFew, 0},
        {"count beyond the file: only whole records", true, master, true, Patched(data, 2, U16(500)).substr(0, 67),
         "SEC", "", 2},
        {"nine fields are refused", true, Patched(master, 53 + 4, U8(9)), true, data, "SEC", cannotOpen, 0},
        {"no fields are refused", true, Patched(master, 53 + 4, U8(0)), true, data, "SEC", cannotOpen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case keeps files of an earlier case from filling in for those
        // this one leaves out.
        ScratchDir dir;
        if (c.writeMaster) dir.Write("MASTER", c.master);
        if (c.writeData) dir.Write("F1.DAT", c.data);
        Loaded loaded = Load(SourceMetaStock, dir.path(), c.name);
        EXPECT_EQ(loaded.message, c.message);
        EXPECT_EQ(loaded.ok, c.message.empty() ? 1 : 0);
        if (loaded.ok) EXPECT_EQ(loaded.chart.count, c.count);
    }
}

TEST(MetaStockReader, CloseIsHarmlessWhenNothingIsOpen) {
    // The first call ends whatever an earlier test may have left open; the second meets a reader
    // that is certainly closed.
    MetaStockReader.Close();
    MetaStockReader.Close();
    // Starts at 7 so that the zero expected below must have been written by CountRecords.
    std::int32_t extent = 7;
    EXPECT_EQ(MetaStockReader.CountRecords(&extent), 0);
    EXPECT_EQ(extent, 0);
    EXPECT_EQ(MetaStockReader.NextRecord(), 0);
    EXPECT_EQ(MetaStockReader.ReadValue('C'), 0.0);
}

}  // namespace
