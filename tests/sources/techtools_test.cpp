// The Technical Tools reader: price codes, names, fixed records, and the compressed
// tick blocks with their bit-packed differences.
#include <gtest/gtest.h>

#include "chart/dates.h"
#include "reader_fixture.h"
#include "sources/security_lists.h"
#include "sources/techtools.h"
#include "sources/techtools_ticks.h"
#include "tools/datawriter/data_writer.h"

using namespace datawriter;

namespace {

TEST(TechToolsPrice, ConvertsEveryCode) {
    // Codes 0 to 5 divide by a power of ten. 10, 12 and 23 also add 30000, 300 and 60, except to a
    // raw 0. Codes -1 to -7 split off trailing digits as a count of halves to 128ths: 1235 under
    // -1 is 123 + 5/2 = 125.5, and 9815 under -4 is 98 + 15/16. From -10 to -19 the whole number
    // is divided by a power of two, and -21, -22 and -26 divide by 2, 20 and 200000. The last
    // seven rows show codes without a conversion, which give 0.
    struct Case {
        int code;
        unsigned raw;
        bool quarterCent;
        double price;
    } cases[] = {
        {0, 1234, false, 1234},      {1, 1234, false, 123.4},     {2, 1234, false, 12.34},
        {2, 6502, true, 65.025},     {2, 6505, true, 65.05},      {2, 6502, false, 65.02},
        {3, 1234, false, 1.234},     {4, 1234, false, 0.1234},    {5, 1234, false, 0.01234},
        {12, 1234, false, 312.34},   {12, 0, false, 0},           {23, 100, false, 60.1},
        {10, 5535, false, 35535},    {100, 12, false, 1200},      {1000, 12, false, 12000},
        {-1, 1235, false, 125.5},    {-2, 1233, false, 123.75},   {-3, 1237, false, 123.875},
        {-4, 9815, false, 98.9375},  {-5, 9816, false, 98.5},     {-6, 9832, false, 98.5},
        {-7, 9064, false, 9.5},      {-10, 7, false, 7},          {-11, 7, false, 3.5},
        {-19, 512, false, 1},        {-20, 5, false, 5},          {-21, 5, false, 2.5},
        {-22, 5, false, 0.25},       {-26, 40000, false, 0.2},    {-8, 1234, false, 0},
        {-9, 1234, false, 0},        {6, 1234, false, 0},         {16, 1234, false, 0},
        {101, 1234, false, 0},       {-27, 1234, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " raw " << c.raw);
        // The doubles are compared without a tolerance, so a conversion that ends one bit away
        // from the literal fails.
        EXPECT_EQ(TechToolsPrice(c.code, c.raw, c.quarterCent), c.price);
    }
}

TEST(TechToolsDescribe, ReadsTheFileName) {
    // No file is created, so the text comes from the name alone: the symbol, the kind from the
    // last letter of the extension, then the month letter and year, H being March, M June and Z
    // December. Parts that are not recognised stay empty but their separators remain, which is why
    // some texts end in spaces. Names with a path, a drive or a wildcard give an empty text.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"SP___98H.TTD", "SP, Daily, March 98"},
        {"sp___98h.ttd", "SP, Daily, March 98"},
        {"IBMCSH.TTW", "IBMCSH, Weekly,  "},
        {"LC___98M.TTT", "LC, Tick Data, June 98"},
        {"SPX__000.TTD", "SPX, Daily, Cash/Index "},
        {"CL___99Z.TTQ", "CL, Quarterly, December 99"},
        {"ABC.TTZ", "ABC, ,  "},
        {"../SP___98H.TTD", ""},
        {"C:SP___98H.TTD", ""},
        {"DIR\\SP___98H.TTD", ""},
        {"*.TTD", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DescribeSecurity(SourceTechTools, "", c.name), c.text) << c.name;
}

// Makes n records on consecutive days with closes 9800, 9802 and so on; open is 1 below the close,
// high and low 3 either side. Volume and open interest start at 70000 and 131072, both beyond 16
// bits, so a reader that took only two bytes of them would be caught.
std::vector<TtRecord> Days(unsigned first, int n) {
    std::vector<TtRecord> records;
    for (int i = 0; i < n; ++i) {
        unsigned c = 9800 + 2u * static_cast<unsigned>(i);
        records.push_back({first + static_cast<unsigned>(i), c - 1, c + 3, c - 3, c, 70000u + static_cast<unsigned>(i),
                           65536u * 2 + static_cast<unsigned>(i)});
    }
    return records;
}

TEST(TechToolsReader, ReadsFixedRecordFilesOfEveryKind) {
    ScratchDir dir;
    dir.Write("SP___98H.TTD", TechToolsFixed(-5, Days(35810, 16)));  // 17 x 16 bytes
    dir.Write("IBMCSH.TTW", TechToolsFixed(0, Days(35810, 3)));
    dir.Write("DJI__000.TTD", TechToolsFixed(2, Days(35810, 4), true));
    // The last digit 2 of 6502 stands for two and a half hundredths, so this file must load as
    // 65.025 and then 65.05.
    dir.Write("LC___98M.TTD", TechToolsFixed(2, {{35810, 0, 0, 0, 6502, 1, 1}, {35811, 0, 0, 0, 6505, 2, 1}}));

    Loaded sp = Load(SourceTechTools, dir.path(), "SP___98H.TTD");
    ASSERT_EQ(sp.ok, 1) << sp.message;
    EXPECT_EQ(sp.chart.count, 16);
    EXPECT_EQ(sp.chart.dataExtent, 16);
    EXPECT_STREQ(sp.chart.sourceFormat, "DOHLCVI");
    EXPECT_STREQ(sp.chart.description, "SP, Daily, March 98");
    EXPECT_EQ(sp.Series(SerDate)[0], PackDate(1998, 1, 15));  // day 35810
    // Scaled, this is 98062.5, and the exact half ends at 98062, not 98063.
    EXPECT_EQ(sp.Series(SerClose)[1], 98062);                  // 9802: 98 + 2/32 = 98.0625
    EXPECT_EQ(sp.Series(SerHigh)[1], 98156);                   // 9805: 98 + 5/32 = 98.15625
    EXPECT_EQ(sp.Series(SerVolume)[2], 70002);
    EXPECT_EQ(sp.Series(SerOpenInterest)[2], 131074);

    Loaded weekly = Load(SourceTechTools, dir.path(), "IBMCSH.TTW");
    ASSERT_EQ(weekly.ok, 1) << weekly.message;
    // The date letter follows the kind of file: W here, D for the daily ones.
    EXPECT_STREQ(weekly.chart.sourceFormat, "WOHLCVI");
    EXPECT_EQ(weekly.chart.sourcePeriod, PeriodWeekly);

    Loaded cash = Load(SourceTechTools, dir.path(), "DJI__000.TTD");
    ASSERT_EQ(cash.ok, 1) << cash.message;
    EXPECT_STREQ(cash.chart.sourceFormat, "DCVI");
    EXPECT_EQ(cash.Series(SerClose), (std::vector<std::int32_t>{98000, 98020, 98040, 98060}));
    EXPECT_EQ(cash.Series(SerVolume), (std::vector<std::int32_t>{70000, 70001, 70002, 70003}));

    Loaded cents = Load(SourceTechTools, dir.path(), "LC___98M.TTD");
    ASSERT_EQ(cents.ok, 1) << cents.message;
    EXPECT_EQ(cents.Series(SerClose), (std::vector<std::int32_t>{65025, 65050}));
}

// A fixed record by hand: day 35810 (15 January 1998) is 0x8BE2; 1237 is 0x04D5 and
// under code -3 reads 123 7/8; volume 70000 is 0x011170.
TEST(TechToolsReader, ReadsHandWrittenFixedRecords) {
    ScratchDir dir;
    // FD FF is -3 as a signed 16-bit number, low byte first: the price code. The header takes up
    // 16 bytes, the same as a record.
    std::string header = Bytes({0xFD, 0xFF}) + std::string(14, '\0');
    // Two bytes of day, four prices of two bytes, then three bytes each for volume and open
    // interest make 16.
    std::string record = Bytes({0xE2, 0x8B, 0xD5, 0x04, 0xD5, 0x04, 0xD5, 0x04, 0xD5, 0x04, 0x70, 0x11, 0x01, 5, 0, 0});
    dir.Write("ZB___98H.TTD", header + record + record);
    RawRead raw = ReadRaw(SourceTechTools, dir.path(), "ZB___98H.TTD");
    ASSERT_EQ(raw.values.size(), 2u);
    EXPECT_EQ(raw.values[0], (std::vector<double>{19980115, 123.875, 123.875, 123.875, 123.875, 70000, 5}));
}

// A block by hand. P = 0x4727: short time 2 bits, long time 8, short price 3, long
// price 8. Steps (time, price): (1, +2) "01 010"; (5, -8) "11 00000101 100 11111000"
// (both escaped); (0, -1) "00 111". Packed: 01010110 00001011 00111110 00001110.
const std::string HandPacked = Bytes({0x56, 0x0B, 0x3E, 0x0E});

// Describes the block packed above. The tick count includes the first tick, which is held here in
// the header, so 4 ticks go with 3 packed steps.
TickBlockHeader HandHeader() {
    TickBlockHeader h;
    h.day = 35810;
    h.packedLength = 4;
    h.ticks = 4;
    h.firstPrice = 1237;
    h.firstTime = 93000;
    h.multiplier = 1;
    h.packing = 0x4727;
    return h;
}

TEST(TechToolsTicks, UnpacksHandPackedDifferences) {
    TtBlock block{35810, 1237, 93000, 1, Packing(2, 8, 3, 8), {{1, 2}, {5, -8}, {0, -1}}};
    ASSERT_EQ(block.packing, 0x4727u);
    // The test's own packer must agree with the bytes worked out by hand before other tests build
    // their tick files with it.
    EXPECT_EQ(PackSteps(block), HandPacked);

    std::vector<Tick> ticks;
    const auto* packed = reinterpret_cast<const unsigned char*>(HandPacked.data());
    // Eighths (code -3): 123 7/8 + 2/8 = 124 1/8, - 8/8 = 123 1/8, - 1/8 = 123.
    ASSERT_TRUE(UnpackTickBlock(HandHeader(), -3, packed, HandPacked.size(), ticks));
    ASSERT_EQ(ticks.size(), 4u);
    // Ticks keep the coded form, so a step carries at eight: 7 + 2 eighths are one point and 1,
    // which gives 1241 where plain addition gives 1239. This tick tells the two rules apart; both
    // go on to 1231 and 1230.
    EXPECT_EQ(ticks[1].price, 1241);
    EXPECT_EQ(ticks[2].price, 1231);
    EXPECT_EQ(ticks[3].price, 1230);
    // Time steps add up from the first time: 93000 + 1 + 5.
    EXPECT_EQ(ticks[2].time, 93006);
    // Decimal codes simply add; code -9 keeps the first price.
    ASSERT_TRUE(UnpackTickBlock(HandHeader(), 2, packed, HandPacked.size(), ticks));
    EXPECT_EQ(ticks[3].price, 1237 + 2 - 8 - 1);
    ASSERT_TRUE(UnpackTickBlock(HandHeader(), -9, packed, HandPacked.size(), ticks));
    EXPECT_EQ(ticks[3].price, 1237);
    // The multiplier scales the first price and every difference.
    TickBlockHeader scaled = HandHeader();
    scaled.multiplier = 5;
    ASSERT_TRUE(UnpackTickBlock(scaled, 0, packed, HandPacked.size(), ticks));
    // The first step of +2 becomes +10 under multiplier 5: 6185 + 10 = 6195.
    EXPECT_EQ(ticks[1].price, 1237 * 5 + 10);
}

TEST(TechToolsTicks, RefusesBlocksBeyondTheTickBuffers) {
    std::vector<Tick> ticks;
    TickBlockHeader many = HandHeader();
    // Each of the two headers passes one limit by one and leaves the other field small, so each
    // limit is tested by itself.
    many.ticks = MaxBlockTicks + 1;
    EXPECT_FALSE(UnpackTickBlock(many, 0, nullptr, 0, ticks));
    TickBlockHeader wide = HandHeader();
    wide.packedLength = MaxPackedBytes + 1;
    EXPECT_FALSE(UnpackTickBlock(wide, 0, nullptr, 0, ticks));
    // Bits beyond the packed data read as 0: every step is then 0.
    ASSERT_TRUE(UnpackTickBlock(HandHeader(), 0, nullptr, 0, ticks));
    EXPECT_EQ(ticks.back().price, 1237);
}

TEST(TechToolsReader, ReadsTheHandWrittenTickFile) {
    ScratchDir dir;
    // The file header is 32 bytes, with the length of the last block at offset 2 and the price
    // code, again -3, at offset 6.
    std::string fileHeader = Bytes({0, 0, 4, 0, 0, 0, 0xFD, 0xFF}) + std::string(24, '\0');
    // The 22-byte block header has the packed length at offset 2, the length of the previous block
    // at 4 and the tick count at 6. The previous length is 0, as this block is the first.
    std::string blockHeader = Bytes({0xE2, 0x8B, 4, 0, 0, 0, 4, 0, 0xD5, 0x04, 0, 0, 0, 0, 0, 0, 0x48, 0x6B, 0x81, 0x00,
                                     0x27, 0x47});
    dir.Write("ZB___98H.TTT", fileHeader + blockHeader + HandPacked);
    RawRead raw = ReadRaw(SourceTechTools, dir.path(), "ZB___98H.TTT");
    EXPECT_EQ(raw.layout, "DC");
    EXPECT_EQ(raw.period, 6);
    EXPECT_EQ(raw.count, 3);  // the block's ticks less one
    ASSERT_EQ(raw.values.size(), 3u);
    EXPECT_EQ(raw.values[0], (std::vector<double>{19980115, 123.875}));
    EXPECT_EQ(raw.values[1], (std::vector<double>{19980115, 124.125}));
    // The block's fourth tick, 123, is the one that is not delivered.
    EXPECT_EQ(raw.values[2], (std::vector<double>{19980115, 123.125}));
}

// One tick in the header and 99 steps make the hundred. The steps alternate +3 and -2, so each
// pair raises the price by 1.
TtBlock HundredTicks(unsigned day, unsigned firstPrice) {
    TtBlock b{day, firstPrice, 36000, 1, Packing(2, 10, 4, 16), {}};
    for (int i = 1; i < 100; ++i) b.steps.push_back({1, i % 2 ? 3 : -2});
    return b;
}

TEST(TechToolsReader, DeliversTheMostRecentBlocksThatHoldMaxData) {
    ScratchDir dir;
    dir.Write("ES___98H.TTT", TechToolsTicks(2, {HundredTicks(35810, 1000), HundredTicks(35811, 2000),
                                                 HundredTicks(35812, 3000)}));
    // ReadRaw has no MaxData argument, so the option is set by hand. The last block's 100 ticks do
    // not cover 150, so the block before it is taken too: 200 ticks, less one for the whole run
    // and not one for each block.
    GlobalOptions().maxData = 150;
    RawRead raw = ReadRaw(SourceTechTools, dir.path(), "ES___98H.TTT");
    EXPECT_EQ(raw.count, 199);
    ASSERT_EQ(raw.values.size(), 199u);
    EXPECT_EQ(raw.values[0], (std::vector<double>{19980116, 20.0}));    // the second block's first tick
    EXPECT_EQ(raw.values[1], (std::vector<double>{19980116, 20.03}));
    EXPECT_EQ(raw.values[100], (std::vector<double>{19980117, 30.0}));  // the third block

    Loaded loaded = Load(SourceTechTools, dir.path(), "ES___98H.TTT", 150);
    ASSERT_EQ(loaded.ok, 1) << loaded.message;
    // The reader delivers whole blocks, 199 records here; the cut to 150 comes later in the load
    // and keeps the newest.
    EXPECT_EQ(loaded.chart.count, 150);
    EXPECT_STREQ(loaded.chart.format, "DC");
    EXPECT_EQ(loaded.Series(SerClose).back(), 30490);  // tick 98 of the third block: 3000 + 49 x (3 - 2)

    // Load has left the option at 150, so it must be set again before this read.
    GlobalOptions().maxData = 1000;  // all three blocks
    EXPECT_EQ(ReadRaw(SourceTechTools, dir.path(), "ES___98H.TTT").count, 299);
}

TEST(TechToolsReader, DamagedFilesEndInTheLoadersMessages) {
    const std::string ticks = TechToolsTicks(0, {HundredTicks(35810, 1000), HundredTicks(35811, 2000)});
    const std::string fixed = TechToolsFixed(0, Days(35810, 3));
    // Takes the bytes by value and returns the changed copy, so ticks and fixed stay intact for
    // the other cases. The value is written low byte first over two bytes.
    auto patched = [](std::string bytes, std::size_t at, unsigned value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>(value >> 8);
        return bytes;
    };
    // Offset of the second block: file header, first block header and first packed data. The
    // packed size depends on the steps and packing, which are the same for every HundredTicks
    // block, so day 0 and price 0 will do.
    const std::size_t secondBlock = 32 + 22 + PackSteps(HundredTicks(0, 0)).size();
    const std::string tooFew = "Records in the file must be greater than 1.";
    const std::string noClose = "No valid Close or Cash data exists in the file!";
    // A count of 99 is what a single block of 100 ticks delivers, so damage to the link between
    // blocks or to one block costs only part of the file. The 5001-tick block and price code 7
    // pass the record count but give no usable price, hence the message about Close. The partial
    // fixed file has 53 bytes: header, two records and 5 bytes over.
    struct Case {
        const char* what;
        const char* name;
        bool write;
        std::string bytes;
        std::string message;
        int count;
    } cases[] = {
        {"no file", "ES___98H.TTD", false, "", "Cannot find or open the requested file!", 0},
        {"zero-length fixed file", "ES___98H.TTD", true, "", tooFew, 0},
        {"header record only", "ES___98H.TTD", true, fixed.substr(0, 16), tooFew, 0},
        {"partial last record", "ES___98H.TTD", true, fixed.substr(0, 16 * 3 + 5), "", 2},
        {"zero-length tick file", "ES___98H.TTT", true, "", tooFew, 0},
        {"last block length beyond the file", "ES___98H.TTT", true, patched(ticks, 2, 60000), tooFew, 0},
        {"previous length before the first block", "ES___98H.TTT", true, patched(ticks, secondBlock + 4, 4000), "", 99},
        {"a block of more than 5000 ticks", "ES___98H.TTT", true, patched(ticks, secondBlock + 6, 5001), noClose, 0},
        {"packed length beyond the file", "ES___98H.TTT", true, patched(ticks, 32 + 2, 9000), "", 99},
        {"price code outside the table", "ES___98H.TTD", true, patched(fixed, 0, 7), noClose, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        if (c.write) dir.Write(c.name, c.bytes);
        Loaded loaded = Load(SourceTechTools, dir.path(), c.name, 100);
        EXPECT_EQ(loaded.message, c.message);
        // A case without a message is one that must load, so the result and the text have to
        // agree.
        EXPECT_EQ(loaded.ok, c.message.empty() ? 1 : 0);
        if (loaded.ok) EXPECT_EQ(loaded.chart.count, c.count);
    }
}

TEST(TechToolsReader, CloseIsHarmlessWhenNothingIsOpen) {
    // ReadRaw depends on this, since it calls Close even when Open has failed.
    TechToolsReader.Close();
    TechToolsReader.Close();
    EXPECT_EQ(TechToolsReader.NextRecord(), 0);
    EXPECT_EQ(TechToolsReader.ReadDate('D'), 0u);
}

}  // namespace

namespace {

TEST(TechToolsReader, KeepsTheMostRecent32767RecordsOfALargerFile) {
    ScratchDir dir;
    std::vector<TtRecord> records(32770, TtRecord{0, 1, 2, 1, 2, 5, 5});
    // Each record has its own day, which identifies it in the result. The days reach 52769, which
    // still fits the two-byte day field, and with 32770 records the remainder does not wrap.
    for (std::size_t i = 0; i < records.size(); ++i) records[i].day = 20000 + static_cast<unsigned>(i % 40000);
    dir.Write("BIG__98H.TTD", TechToolsFixed(0, records));
    RawRead raw = ReadRaw(SourceTechTools, dir.path(), "BIG__98H.TTD");
    EXPECT_EQ(raw.count, 32767);
    ASSERT_EQ(raw.values.size(), 32767u);
    // The first three records are passed over, so the days delivered run from 20003 to 52769.
    CalendarDate first = DateFromDayNumber(20003), last = DateFromDayNumber(20000 + 32769);
    // CalendarDate counts its years from 1900, so 1900 is added to match the YYYYMMDD that ReadRaw
    // gives.
    EXPECT_EQ(raw.values.front()[0], (first.year + 1900) * 10000 + first.month * 100 + first.day);
    EXPECT_EQ(raw.values.back()[0], (last.year + 1900) * 10000 + last.month * 100 + last.day);
}

}  // namespace
