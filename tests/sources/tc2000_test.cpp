// The TC2000 reader: data root from TELEFILE, symbols from BASENAME, letter
// directories, the header's field count, and damaged files.
#include <gtest/gtest.h>

#include "reader_fixture.h"
#include "sources/security_lists.h"
#include "sources/tc2000.h"
#include "tools/datawriter/data_writer.h"

using namespace datawriter;

namespace {

// Builds three records dated 5 to 7 January 1998, in the order date, high, low, close, volume,
// open, open interest. With base 100 the first has close 100, high 101, low 99, open 99.5, volume
// 1000 and open interest 50. The closing 99 is an eighth field that must not turn up in what the
// reader delivers.
NdxFile Security(const std::string& name, unsigned fields, float base) {
    NdxFile f{name, 300, fields, {}};
    for (int i = 0; i < 3; ++i) {
        float c = base + static_cast<float>(i);
        f.records.push_back({980105.0f + static_cast<float>(i), c + 1, c - 1, c, 1000.0f + 100 * i, c - 0.5f, 50.0f + i, 99});
    }
    return f;
}

TEST(Tc2000DataRoot, FollowsTheTenthLineOfTelefile) {
    ScratchDir dir;
    std::string root = dir.MakeDir("TC2000CD");
    // The same directory spelled the Windows way, such as C:\tmp\..., which must resolve to the
    // same root once the drive is dropped and the backslashes are turned.
    std::string windowsForm = "C:" + root;
    for (char& c : windowsForm)
        if (c == '/') c = '\\';
    // A root that exists comes back with one trailing slash, whether or not the line had one. The
    // three fallback cases return the given directory just as it was passed, without a slash.
    struct Case {
        const char* what;
        bool write;
        std::string telefile;
        std::string root;
    } cases[] = {
        {"no TELEFILE", false, "", dir.path()},
        {"quoted root", true, Tc2000Telefile("\"" + root + "\""), root + "/"},
        {"drive and backslashes", true, Tc2000Telefile("  " + windowsForm + "\\  "), root + "/"},
        {"relative root", true, Tc2000Telefile("TC2000CD"), dir / "TC2000CD/"},
        {"root that does not exist", true, Tc2000Telefile(dir / "MISSING"), dir.path()},
        {"fewer than ten lines", true, "one\ntwo\n", dir.path()},
    };
    // The cases share one directory and each write replaces the last TELEFILE, so the case without
    // the file has to come first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.write) dir.Write("TELEFILE", c.telefile);
        EXPECT_EQ(Tc2000DataRoot(dir.path()), c.root);
    }
}

TEST(Tc2000Reader, ResolvesSymbolsThroughBasenameAndLetterDirectories) {
    ScratchDir dir;
    std::string root = dir.MakeDir("DATA");
    dir.Write("TELEFILE", Tc2000Telefile("\"" + root + "\""));
    // The first line is the number of symbols. With 3 the fourth name is not part of the list,
    // although it is in the file.
    dir.Write("DATA/BASENAME", "3\r\nIBM\r\nINTC\r\nMSFT\r\nNOTLISTED\r\n");
    dir.MakeDir("DATA/I");
    dir.MakeDir("DATA/m");  // letter directories are found whatever their case
    // The three files differ in field count, 7, 6 and 8, to cover the layout with open interest,
    // the one without, and a record longer than the layout.
    dir.Write("DATA/I/IBM.NDX", Tc2000Ndx(Security("INTL BUSINESS MACH", 7, 100)));
    dir.Write("DATA/I/INTC.NDX", Tc2000Ndx(Security("INTEL CORP", 6, 20)));
    dir.Write("DATA/m/msft.ndx", Tc2000Ndx(Security("MICROSOFT", 8, 60)));

    EXPECT_EQ(ListSecurities(SourceTc2000, dir.path()), (std::vector<std::string>{"IBM", "INTC", "MSFT"}));
    EXPECT_EQ(DescribeSecurity(SourceTc2000, dir.path(), "IBM"), "INTL BUSINESS MACH");

    Loaded ibm = Load(SourceTc2000, dir.path(), "IBM");
    ASSERT_EQ(ibm.ok, 1) << ibm.message;
    EXPECT_STREQ(ibm.chart.description, "INTL BUSINESS MACH");
    EXPECT_STREQ(ibm.chart.sourceFormat, "DHLCVOI");
    EXPECT_EQ(ibm.chart.sourcePeriod, PeriodDaily);
    // Prices are scaled to thousandths, so close 100 becomes 100000, while open interest below
    // stays at 50.
    EXPECT_EQ(ibm.Series(SerClose), (std::vector<std::int32_t>{100000, 101000, 102000}));
    EXPECT_EQ(ibm.Series(SerOpen), (std::vector<std::int32_t>{99500, 100500, 101500}));
    EXPECT_EQ(ibm.Series(SerOpenInterest), (std::vector<std::int32_t>{50, 51, 52}));

    Loaded intc = Load(SourceTc2000, dir.path(), "INTC");
    ASSERT_EQ(intc.ok, 1) << intc.message;
    EXPECT_STREQ(intc.chart.sourceFormat, "DHLCVO");
    EXPECT_EQ(intc.Series(SerHigh), (std::vector<std::int32_t>{21000, 22000, 23000}));

    RawRead msft = ReadRaw(SourceTc2000, dir.path(), "MSFT");  // the eighth field is not delivered
    EXPECT_EQ(msft.layout, "DHLCVOI");
    ASSERT_EQ(msft.values.size(), 3u);
    // Raw values are unscaled and keep the file's order, so the open, 59.5, follows the volume.
    EXPECT_EQ(msft.values[0], (std::vector<double>{980105, 61, 59, 60, 1000, 59.5, 50}));

    // Symbols compare exactly, and only the first n lines count.
    EXPECT_EQ(Load(SourceTc2000, dir.path(), "ibm").ok, 0);
    EXPECT_EQ(Load(SourceTc2000, dir.path(), "NOTLISTED").message, "Cannot find or open the requested file!");
    EXPECT_EQ(DescribeSecurity(SourceTc2000, dir.path(), "NOTLISTED"), "");
}

TEST(Tc2000Reader, OpensNdxFilesDirectlyWithoutBasename) {
    ScratchDir dir;
    dir.Write("IBM.NDX", Tc2000Ndx(Security("IBM", 6, 10)));
    dir.Write("ibm.txt", "not data");
    // Without BASENAME the list holds file names, extension included, and ibm.txt is left out.
    EXPECT_EQ(Tc2000List(dir.path()), (std::vector<std::string>{"IBM.NDX"}));
    Loaded loaded = Load(SourceTc2000, dir.path(), "IBM.NDX");
    ASSERT_EQ(loaded.ok, 1) << loaded.message;
    EXPECT_EQ(loaded.chart.count, 3);
    EXPECT_STREQ(loaded.chart.description, "IBM");
}

// A header by hand: version 300 is 2C 01, six fields; the record is DHLCVO with
// 980115 (30 49 6F 94), 13, 12, 12.5, 1000 and 11.75 in MBF.
TEST(Tc2000Reader, ReadsHandWrittenBytes) {
    ScratchDir dir;
    // The name fills 22 bytes (8 + 14). The version then sits at bytes 24 and 25 and the field
    // count at 26; 21 zeros complete the 48.
    std::string header = std::string("IBM CORP") + std::string(14, ' ') + Bytes({0, 0, 0x2C, 0x01, 6}) +
                         std::string(21, '\0');
    ASSERT_EQ(header.size(), 48u);
    // In MBF the exponent is the last byte. For 0, 0, 50, 84 it gives 2^(84 - 80 hex) = 16, and
    // the mantissa 50 with its implied top bit is D0/100 hex = 0.8125, so the value is 13.
    std::string record = Bytes({0x30, 0x49, 0x6F, 0x94, 0, 0, 0x50, 0x84, 0, 0, 0x40, 0x84, 0, 0, 0x48, 0x84,
                                0, 0, 0x7A, 0x8A, 0, 0, 0x3C, 0x84});
    dir.Write("IBM.NDX", header + record + record + record + record + record);
    RawRead raw = ReadRaw(SourceTc2000, dir.path(), "IBM.NDX");
    EXPECT_EQ(raw.count, 5);  // 48 + 5 x 24 bytes
    ASSERT_EQ(raw.values.size(), 5u);
    // The last record is the one compared, since an error in the record length would have added up
    // by then.
    EXPECT_EQ(raw.values[4], (std::vector<double>{980115, 13, 12, 12.5, 1000, 11.75}));
    EXPECT_EQ(Tc2000Describe(dir.path(), "IBM.NDX"), "IBM CORP");
}

TEST(Tc2000Reader, ImplausibleHeadersReadAsSixFields) {
    // The records always have six fields, 72 bytes in all. Believing a count of 7 would give
    // 28-byte records and so 2 of them, not 3; a count of 5 would still give 3, and there the
    // layout shows the difference.
    for (auto [version, fields] : {std::pair{212u, 7u}, std::pair{1000u, 7u}, std::pair{300u, 9u}, std::pair{300u, 5u}}) {
        SCOPED_TRACE(testing::Message() << "version " << version << " fields " << fields);
        ScratchDir dir;
        NdxFile f = Security("ODD", 6, 10);
        std::string bytes = Tc2000Ndx(f);  // six-field records
        // The version is stored low byte first: 1000 becomes E8 03.
        bytes[24] = static_cast<char>(version & 0xFF);
        bytes[25] = static_cast<char>(version >> 8);
        bytes[26] = static_cast<char>(fields);
        dir.Write("ODD.NDX", bytes);
        RawRead raw = ReadRaw(SourceTc2000, dir.path(), "ODD.NDX");
        EXPECT_EQ(raw.layout, "DHLCVO");
        EXPECT_EQ(raw.count, 3);
    }
}

TEST(Tc2000Reader, DamagedFilesEndInTheLoadersMessages) {
    const std::string good = Tc2000Ndx(Security("X", 6, 10));  // 48 + 3 x 24 bytes
    const std::string cannotOpen = "Cannot find or open the requested file!";
    const std::string tooFew = "Records in the file must be greater than 1.";
    // An empty message means the load must succeed, and only then is the count compared. The cut
    // at 30 bytes keeps the field count at byte 26 but leaves no records. The last case has 58
    // bytes after the header, which is two records of 24 and 10 bytes over.
    struct Case {
        const char* what;
        bool write;
        std::string bytes;
        std::string message;
        int count;
    } cases[] = {
        {"no file", false, "", cannotOpen, 0},
        {"zero-length file", true, "", tooFew, 0},
        {"header cut short", true, good.substr(0, 30), tooFew, 0},
        {"one record", true, good.substr(0, 48 + 24), tooFew, 0},
        {"a partial last record is not read", true, good.substr(0, 48 + 24 * 2 + 10), "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so that no X.NDX is left over from the one before.
        ScratchDir dir;
        if (c.write) dir.Write("X.NDX", c.bytes);
        Loaded loaded = Load(SourceTc2000, dir.path(), "X.NDX");
        EXPECT_EQ(loaded.message, c.message);
        if (loaded.ok) EXPECT_EQ(loaded.chart.count, c.count);
    }
    ScratchDir dir;
    dir.Write("BASENAME", "1\nX\n");  // listed, but its letter directory is missing
    EXPECT_EQ(Load(SourceTc2000, dir.path(), "X").message, cannotOpen);
    EXPECT_EQ(Load(SourceTc2000, dir.path(), "../X").message, cannotOpen);
}

}  // namespace

namespace {

TEST(Tc2000Reader, KeepsTheMostRecent32767RecordsOfALargerFile) {
    ScratchDir dir;
    NdxFile f{"BIG", 300, 6, {}};
    // The close carries the record's own index, so the values show which records were kept: 32770
    // - 32767 = 3 are dropped from the front. A float holds integers of this size exactly.
    for (int i = 0; i < 32770; ++i) f.records.push_back({980102, 2, 1, static_cast<float>(i), 5, 1});
    dir.Write("BIG.NDX", Tc2000Ndx(f));
    RawRead raw = ReadRaw(SourceTc2000, dir.path(), "BIG.NDX");
    EXPECT_EQ(raw.count, 32767);
    ASSERT_EQ(raw.values.size(), 32767u);
    EXPECT_EQ(raw.values.front()[3], 3.0);  // records 0 to 2 are passed over
    EXPECT_EQ(raw.values.back()[3], 32769.0);
}

}  // namespace
