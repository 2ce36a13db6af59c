// The CSI reader: index positions and marks, the price conversion codes, skipped
// records and damaged directories.
#include <gtest/gtest.h>

#include "reader_fixture.h"
#include "sources/csi.h"
#include "sources/security_lists.h"
#include "tools/datawriter/data_writer.h"

using namespace datawriter;

namespace {

// Closes are base + 5, base + 25 and base + 30, so the closes a test expects follow from its base
// and code alone. The lows go down to base - 10 in unsigned arithmetic, so a base under 10 would
// wrap to a huge price.
CsiSeries Series(const std::string& number, const std::string& name, int code, unsigned base) {
    CsiSeries s;
    s.number = number;
    s.name = name;
    s.code = code;
    s.records = {{980102, false, base, base + 20, base - 10, base + 5, 100, 7000},
                 {980105, false, base + 5, base + 30, base, base + 25, 120, 7100},
                 {980106, false, base + 25, base + 40, base + 20, base + 30, 90, 7200}};
    return s;
}

TEST(CsiReader, FindsSeriesByPositionPastHiddenEntries) {
    ScratchDir dir;
    // The hidden entry gets prices far from its neighbours', so data taken from the wrong file
    // would show in the values.
    CsiSeries hidden = Series("0002", "HIDDEN", 2, 5000);
    hidden.hidden = true;
    ASSERT_TRUE(WriteCsi(dir.path(), {Series("0001", "CORN", 2, 3000), hidden, Series("0003", "Wheat", 0, 400)}));

    EXPECT_EQ(ListSecurities(SourceCsi, dir.path()), (std::vector<std::string>{"CORN", "Wheat"}));
    Loaded wheat = Load(SourceCsi, dir.path(), "WHEAT");
    ASSERT_EQ(wheat.ok, 1) << wheat.message;
    EXPECT_STREQ(wheat.chart.sourceFormat, "DOHLCVI");
    EXPECT_EQ(wheat.chart.sourcePeriod, PeriodDaily);
    // The third entry reads F003.DTA although the second is hidden; code 0 is raw.
    EXPECT_EQ(wheat.Series(SerClose), (std::vector<std::int32_t>{405000, 425000, 430000}));
    EXPECT_EQ(wheat.Series(SerOpenInterest), (std::vector<std::int32_t>{7000, 7100, 7200}));

    Loaded corn = Load(SourceCsi, dir.path(), "corn");
    ASSERT_EQ(corn.ok, 1) << corn.message;
    // Code 2 means two decimals and the chart holds thousandths: the raw high 3020 is 30.20 and
    // arrives as 30200.
    EXPECT_EQ(corn.Series(SerHigh), (std::vector<std::int32_t>{30200, 30300, 30400}));

    EXPECT_EQ(Load(SourceCsi, dir.path(), "HIDDEN").message, "Cannot find or open the requested file!");
}

// Bytes worked out by hand: prices 3457, 3460, 3450 are 0x0D81, 0x0D84, 0x0D7A;
// volume 70000 is 0x011170; the header's last record 3 is MBF 00 00 40 82.
TEST(CsiReader, ReadsHandWrittenBytes) {
    ScratchDir dir;
    // The widths are 4 + 20 + 5 + 7 + 2 + 1 + 6 + 6 + 1 + 12 = 64 bytes. The blanks count, so
    // shortening a literal would shift the fields after it; the size check below catches that.
    std::string entry = std::string("0001") + "T-BONDS             " + "DMA98" + "-1     " + "  " + "F" +
                        "      " + "CBT   " + "0" + std::string(12, ' ');
    ASSERT_EQ(entry.size(), 64u);
    dir.Write("QMASTER", entry + "9999" + std::string(60, ' '));
    std::string header = Bytes({0, 0, 0, 0, 0, 0, 0x40, 0x82}) + std::string(24, '\0');
    std::string record = Bytes({0x30, 0x49, 0x6F, 0x94, 0, 0x81, 0x0D, 0x84, 0x0D, 0x7A, 0x0D, 0x81, 0x0D, 0, 0, 0, 0,
                                0x70, 0x11, 0x01, 0x05, 0x00, 0x00}) + std::string(9, '\0');
    ASSERT_EQ(record.size(), 32u);
    dir.Write("F001.DTA", header + record + record);

    EXPECT_EQ(CsiDescribe(dir.path(), "t-bonds"), "[0001] CBT    DMA/98");
    RawRead raw = ReadRaw(SourceCsi, dir.path(), "T-BONDS");
    ASSERT_EQ(raw.count, 2);
    ASSERT_EQ(raw.values.size(), 2u);
    EXPECT_EQ(raw.values[0], (std::vector<double>{980115, 345.875, 346.0, 345.0, 345.875, 70000, 5}));
}

// Codes 1, 2 and 5 divide by ten to that power, while 0, 6 and 7 leave the raw number as it is.
// Negative codes split off a fraction: under -1 the last digit counts eighths, under -2, -3 and -5
// the last two count sixteenths, thirty-seconds and 128ths. So 3457 under -1 is 345 + 7/8 =
// 345.875, and 9815 under -2 is 98 + 15/16 = 98.9375.
TEST(CsiReader, ConvertsPricesByTheirCode) {
    struct Case {
        int code;
        unsigned raw;
        double price;
    } cases[] = {
        {0, 3457, 3457},     {1, 3457, 345.7},      {2, 3457, 34.57},     {5, 65535, 0.65535},
        {6, 3457, 3457},     {7, 3457, 3457},       {-1, 3457, 345.875},  {-1, 3450, 345.0},
        {-2, 9815, 98.9375}, {-3, 9816, 98.5},      {-5, 9864, 98.5},     {-1, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " raw " << c.raw);
        // The comparison is exact, so a result that is merely close to the decimal literal fails.
        EXPECT_EQ(CsiPrice(c.code, c.raw), c.price);
    }
}

TEST(CsiReader, DescribesBothKindsOfEntry) {
    ScratchDir dir;
    CsiSeries stock = Series("0001", "IBM", 2, 100);
    stock.periodText = "DJUN9";
    stock.kind = 'C';
    stock.kindText = "NY";
    // With kind C the description takes kindText, so this text must not appear. SOY keeps its
    // default kind and shows its otherText, padding included.
    stock.otherText = "IGNORE";
    CsiSeries future = Series("0042", "SOY", 2, 100);
    future.periodText = "WMAR9";
    future.otherText = "CBOT  ";
    ASSERT_TRUE(WriteCsi(dir.path(), {stock, future}));
    EXPECT_EQ(DescribeSecurity(SourceCsi, dir.path(), "IBM"), "[0001] NY DJU/N9");
    EXPECT_EQ(DescribeSecurity(SourceCsi, dir.path(), "soy"), "[0042] CBOT   WMA/R9");
    EXPECT_EQ(DescribeSecurity(SourceCsi, dir.path(), "NONE"), "");
    Loaded soy = Load(SourceCsi, dir.path(), "SOY");
    EXPECT_EQ(soy.chart.sourcePeriod, PeriodWeekly);
}

TEST(CsiReader, ReadsAtMost120EntriesAndStopsAtTheEndMark) {
    ScratchDir dir;
    std::vector<CsiSeries> many;
    // The numbers stay blank, so S120 can load below only if its file name, F120.DTA, comes from
    // its position.
    for (int k = 1; k <= 121; ++k) many.push_back(Series("", "S" + std::to_string(k), 2, 100));
    // No end mark is written here, so the limit of 120 is what stops the reading.
    dir.Write("QMASTER", [&] {
        std::string index;
        for (const CsiSeries& s : many) index += CsiEntry(s);
        return index;
    }());
    dir.Write("F120.DTA", CsiData(many[119]));
    // S121 has a data file as well, so its refusal below comes from the entry limit and not from
    // an absent file.
    dir.Write("F121.DTA", CsiData(many[120]));
    std::vector<std::string> names = CsiList(dir.path());
    ASSERT_EQ(names.size(), 120u);
    EXPECT_EQ(names.back(), "S120");
    EXPECT_EQ(Load(SourceCsi, dir.path(), "S120").ok, 1);
    EXPECT_EQ(Load(SourceCsi, dir.path(), "S121").message, "Cannot find or open the requested file!");

    ScratchDir marked;
    marked.Write("QMASTER", CsiEntry(many[0]) + Padded("9999", 64) + CsiEntry(many[1]));
    EXPECT_EQ(CsiList(marked.path()), (std::vector<std::string>{"S1"}));
}

TEST(CsiReader, RecordsMarkedNineAreNotDelivered) {
    ScratchDir dir;
    CsiSeries s = Series("0001", "GOLD", 1, 3500);
    // The middle close is 3525, so under code 1 the value left out below is 352500; its neighbours
    // 3505 and 3530 become 350500 and 353000.
    s.records[1].skipped = true;
    ASSERT_TRUE(WriteCsi(dir.path(), {s}));
    Loaded gold = Load(SourceCsi, dir.path(), "GOLD");
    ASSERT_EQ(gold.ok, 1) << gold.message;
    EXPECT_EQ(gold.chart.dataExtent, 3);  // the count still includes the marked record
    EXPECT_EQ(gold.Series(SerClose), (std::vector<std::int32_t>{350500, 353000}));
}

TEST(CsiReader, DamagedDirectoriesEndInTheLoadersMessages) {
    CsiSeries s = Series("0001", "OATS", 2, 200);
    const std::string index = CsiEntry(s);
    const std::string data = CsiData(s);  // a 32-byte header and three records
    const std::string cannotOpen = "Cannot find or open the requested file!";
    const std::string tooFew = "Records in the file must be greater than 1.";
    // An empty message means the directory loads. Where the header counts beyond the file, bytes 4
    // to 7 claim 4000, but after the 32-byte header there are only two whole 32-byte records and
    // 17 bytes of a third, so the count is 2.
    struct Case {
        const char* what;
        bool writeIndex;
        std::string index;
        bool writeData;
        std::string data;
        std::string message;
        int count;
    } cases[] = {
        {"no QMASTER", false, "", true, data, cannotOpen, 0},
        {"zero-length QMASTER", true, "", true, data, cannotOpen, 0},
        {"QMASTER cut inside its only entry", true, index.substr(0, 40), true, data, cannotOpen, 0},
        {"data file missing", true, index, false, "", cannotOpen, 0},
        {"zero-length data file", true, index, true, "", tooFew, 0},
        {"one record", true, index, true, CsiData({.records = {s.records[0]}}), tooFew, 0},
        {"header counts beyond the file", true, index, true,
         std::string(4, '\0') + Mbf(4000) + data.substr(8, 32 - 8 + 32 * 2 + 17), "", 2},
        {"header count negative", true, index, true, std::string(4, '\0') + Mbf(-5) + data.substr(8), tooFew, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        if (c.writeIndex) dir.Write("QMASTER", c.index);
        if (c.writeData) dir.Write("F001.DTA", c.data);
        Loaded loaded = Load(SourceCsi, dir.path(), "OATS");
        EXPECT_EQ(loaded.message, c.message);
        EXPECT_EQ(loaded.ok, c.message.empty() ? 1 : 0);
        if (loaded.ok) EXPECT_EQ(loaded.chart.count, c.count);
    }
}

}  // namespace
