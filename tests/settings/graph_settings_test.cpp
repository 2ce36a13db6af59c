// Per-graph keys through real profile files: where they are read from and written
// to, their formats and defaults, and the default-colour sections.
#include "graph/graph_settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "indicators/catalog.h"
#include "platform/profile.h"
#include "support/temp_dir.h"

namespace {

// Stores per-graph settings through WriteGraphSettings or as raw file text, then checks the text
// and the GraphSpec that is read back. A key joins graph number, indicator code and field, as in
// 2_RSIAvg1. Reading uses the chart's own section if it has GrfCount, else the group's
// DefaultChart on the same condition, else the DefaultChart of the settings file. Where no colour
// key is found, colours come from PriceDflt or AddDflt. The attachment hooks and the
// StyleDefaulted result live outside the fixture, so they carry over from one call to the next.
const GraphKind kRsi{"RSI", "RSI", nullptr};
const GraphKind kPrice{"Price", "Price", nullptr};

class GraphSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ProfileFlushCache(); }
    // The hooks are global; putting back an empty set keeps one test's recorder from being called
    // in the next.
    void TearDown() override { SetAttachmentKeyOps({}); }

    // The file is passed explicitly because a DefaultChart section can exist in both the settings
    // file and the group file.
    std::string Text(const char* section, const char* key, const std::string& file) {
        return ProfileReadText(section, key, "<absent>", file);
    }
    // Starts from a new GraphSpec each time, so no value survives from an earlier read. The graph
    // number is set first because the key names are built from it.
    GraphSpec Read(const char* symbol, const char* code, int number, bool isPrice = false) {
        GraphSpec spec;
        spec.graphNumber = number;
        ReadGraphSettings(spec, symbol, code, AverageSlots, isPrice, files);
        return spec;
    }

    // Must be declared before files, whose paths are built from it.
    TempDir dir;
    SettingsFiles files{dir.File("VEXLAR.INI"), dir.File("GROUP1.GRP")};
};

TEST_F(GraphSettingsTest, WrittenKeysReadBackFieldByField) {
    GraphSpec spec;
    spec.indicator = kRsi;
    spec.graphNumber = 2;
    spec.backgroundColor = 15;
    spec.foregroundColor = 4;
    spec.gridColor = 8;
    spec.fixedDivisions = 6;
    // The fields are days, kind, colour, horizontal shift and vertical shift, the same order as in
    // the stored text. Slot 2 is left untouched, to show what an unused overlay looks like in the
    // file.
    spec.averages[0] = {10, AverageSimple, 12, 0, 0.0};
    spec.averages[1] = {20, AverageWeighted, 9, 3, -1.5};
    spec.averages[3] = {14, AverageExponential, 2, 0, 2.125};
    spec.averages[4] = {20, AverageSimple, 13, 1, 2.0};
    spec.style = StyleHistogram;
    spec.days[0] = 14;
    spec.days[3] = 7;
    // Without GrfCount the read further down would skip this section and fall back to a
    // DefaultChart.
    ProfileWriteText("IBM.CSV", "GrfCount", "1", files.groupFile);
    WriteGraphSettings(spec, "IBM.CSV", files);

    // The stored forms.
    EXPECT_EQ(Text("IBM.CSV", "2_RSIColor", files.groupFile), "9,15,4,8,6");
    EXPECT_EQ(Text("IBM.CSV", "2_RSIAvg1", files.groupFile), "20,1,9,3,-1.50");
    EXPECT_EQ(Text("IBM.CSV", "2_RSIAvg2", files.groupFile), "0,0,0,0,0.00");  // written although off
    EXPECT_EQ(Text("IBM.CSV", "2_RSIAvg3", files.groupFile), "14,2,2,0,2.13");
    EXPECT_EQ(Text("IBM.CSV", "2_RSIStyle", files.groupFile), "4");
    // Day keys count from 1 while overlay keys count from 0: days[3] is stored as Days4, but
    // averages[3] as Avg3.
    EXPECT_EQ(Text("IBM.CSV", "2_RSIDays2", files.groupFile), "0");
    EXPECT_EQ(Text("IBM.CSV", "2_RSIDays4", files.groupFile), "7");

    ProfileFlushCache();
    GraphSpec back = Read("IBM.CSV", "RSI", 2);
    EXPECT_EQ(back.backgroundColor, 15);
    EXPECT_EQ(back.foregroundColor, 4);
    EXPECT_EQ(back.gridColor, 8);
    EXPECT_EQ(back.fixedDivisions, 6);
    // Slot 2 is compared as well: its stored zeros come back as zeros, not as the exponential kind
    // and colour 12 that an absent key would give. Vertical shifts are checked separately, since
    // 2.125 returns as 2.13.
    for (int i = 0; i < AverageSlots; ++i) {
        const AverageSpec& want = spec.averages[i];
        const AverageSpec& got = back.averages[i];
        EXPECT_EQ(got.days, want.days) << "slot " << i;
        EXPECT_EQ(got.kind, want.kind) << "slot " << i;
        EXPECT_EQ(got.color, want.color) << "slot " << i;
        EXPECT_EQ(got.horizontalShift, want.horizontalShift) << "slot " << i;
    }
    EXPECT_DOUBLE_EQ(back.averages[3].verticalShift, 2.13);  // two decimals survive the file
    EXPECT_DOUBLE_EQ(back.averages[1].verticalShift, -1.5);
    EXPECT_EQ(back.style, StyleHistogram);
    // Tells whether the latest read had to supply the style itself: 0 here because the key was
    // found, 1 in the test for absent keys.
    EXPECT_EQ(StyleDefaulted(), 0);
    EXPECT_EQ(back.allowedStyles, StylesDefault);
    EXPECT_EQ(back.days[0], 14);
    EXPECT_EQ(back.days[1], 0);
    EXPECT_EQ(back.days[3], 7);
}

TEST_F(GraphSettingsTest, AbsentKeysGiveDefaults) {
    // No group file section, no DefaultChart anywhere.
    GraphSpec rsi = Read("IBM.CSV", "RSI", 1);
    EXPECT_EQ(rsi.backgroundColor, 0);
    EXPECT_EQ(rsi.foregroundColor, 14);
    EXPECT_EQ(rsi.gridColor, 1);
    EXPECT_EQ(rsi.fixedDivisions, 0);
    // Zero days marks an overlay that is off; kind and colour still get usable defaults.
    for (const AverageSpec& slot : rsi.averages) {
        EXPECT_EQ(slot.days, 0);
        EXPECT_EQ(slot.kind, AverageExponential);
        EXPECT_EQ(slot.color, 12);
    }
    EXPECT_EQ(rsi.style, StyleLine);
    EXPECT_EQ(StyleDefaulted(), 1);
    EXPECT_EQ(rsi.days[0], 0);

    // Volume and force graphs default to histograms, others (even "VROC") to lines.
    struct Case {
        const char* code;
        int style;
    } cases[] = {{"Vol", StyleHistogram}, {"FORCE", StyleHistogram}, {"VROC", StyleLine}, {"OBV", StyleLine}};
    for (const Case& c : cases) EXPECT_EQ(Read("IBM.CSV", c.code, 1).style, c.style) << c.code;

    // The price graph takes "PriceDflt", the others "AddDflt".
    ProfileWriteText("PriceDflt", "Background", "15", files.settingsFile);
    ProfileWriteText("PriceDflt", "Foreground", "-1", files.settingsFile);
    ProfileWriteText("AddDflt", "Grid", "7", files.settingsFile);
    GraphSpec price = Read("IBM.CSV", "Price", 0, true);
    EXPECT_EQ(price.backgroundColor, 15);
    EXPECT_EQ(price.foregroundColor, 14);  // -1 counts as absent
    // The 7 stored under AddDflt does not reach the price graph, which keeps the built-in grid
    // colour 1.
    EXPECT_EQ(price.gridColor, 1);
    GraphSpec vol = Read("IBM.CSV", "Vol", 1);
    EXPECT_EQ(vol.backgroundColor, 0);
    EXPECT_EQ(vol.gridColor, 7);
}

// Overlay shifts from a shared file: beyond the record range they are held to it,
// and a vertical shift that is no finite number reads as none.
TEST_F(GraphSettingsTest, OverlayShiftsAreBoundedWhenRead) {
    dir.Write("GROUP1.GRP",
              "[IBM.CSV]\nGrfCount=1\n"
              "1_VolAvg0=10,0,12,-2147483648,inf\n"
              "1_VolAvg1=10,0,12,2147483647,nan\n"
              "1_VolAvg3=5,0,12,-3,-infinity\n"
              "1_VolAvg4=5,0,12,4,1e400\n");
    GraphSpec vol = Read("IBM.CSV", "Vol", 1);
    // Slot 2 has no key and reads 0. Slots 3 and 4 keep their shifts of -3 and 4, so an unusable
    // vertical value does not discard the rest of the entry. 1e400 is too large for a double and
    // counts as infinite.
    const std::int32_t horizontal[] = {-MaxShiftRecords, MaxShiftRecords, 0, -3, 4};
    for (int i = 0; i < AverageSlots; ++i) {
        EXPECT_EQ(vol.averages[i].horizontalShift, horizontal[i]) << i;
        EXPECT_EQ(vol.averages[i].verticalShift, 0.0) << i;
    }
}

TEST_F(GraphSettingsTest, ScansStoredValues) {
    dir.Write("GROUP1.GRP",
              "[IBM.CSV]\n"
              "GrfCount=2\n"
              "0_PriceColor=9,15,0,7,4\n"
              "1_VolAvg2=10,0,12,0,0.00\n"
              "1_VolColor=9,3\n"          // short: the missing fields stay 0
              "1_VolAvg4=5,x\n"           // stops scanning: the rest keeps the defaults
              "2_RSIDays1=21junk\n");
    // The colour fields after the leading 9 are background, foreground, grid and fixed divisions.
    GraphSpec price = Read("IBM.CSV", "Price", 0, true);
    EXPECT_EQ(price.backgroundColor, 15);
    EXPECT_EQ(price.foregroundColor, 0);
    EXPECT_EQ(price.gridColor, 7);
    EXPECT_EQ(price.fixedDivisions, 4);

    GraphSpec vol = Read("IBM.CSV", "Vol", 1);
    EXPECT_EQ(vol.averages[2].days, 10);
    EXPECT_EQ(vol.averages[2].kind, AverageSimple);
    EXPECT_EQ(vol.averages[2].color, 12);
    EXPECT_EQ(vol.averages[0].days, 0);
    // A short colour entry is not filled up from the defaults: foreground and grid read 0 here,
    // where an absent key would give 14 and 1.
    EXPECT_EQ(vol.backgroundColor, 3);
    EXPECT_EQ(vol.foregroundColor, 0);
    EXPECT_EQ(vol.gridColor, 0);
    // Overlays differ from colours in this: from "5,x" the days are taken, while kind and colour
    // keep their defaults, exponential and 12.
    EXPECT_EQ(vol.averages[4].days, 5);
    EXPECT_EQ(vol.averages[4].kind, AverageExponential);
    EXPECT_EQ(vol.averages[4].color, 12);

    // The number is read up to the first character that is not a digit, so "21junk" gives 21.
    EXPECT_EQ(Read("IBM.CSV", "RSI", 2).days[0], 21);
}

TEST_F(GraphSettingsTest, ReadsHandWrittenGroupFile) {
    // Section and key names in another case, blanks around '=' and after commas.
    dir.Write("GROUP1.GRP",
              "[charts]\r\n"
              "Chart1 = ibm.csv,CSV,/data\r\n"
              "\r\n"
              "[ibm.csv]\r\n"
              "  grfcount = 1 \r\n"
              "0_PRICECOLOR =  9, 7, 1, 8, 5\r\n"
              "0_priceavg0= 10, 1, 4, 2, 1.25\r\n"
              "0_pricestyle = 16\r\n"
              "0_PriceDAYS1 = 3\r\n");
    // The symbol is asked for in upper case although the section is [ibm.csv], and GrfCount has to
    // be found as "grfcount", or the section would not be used at all.
    GraphSpec spec = Read("IBM.CSV", "Price", 0, true);
    EXPECT_EQ(spec.backgroundColor, 7);
    EXPECT_EQ(spec.foregroundColor, 1);
    EXPECT_EQ(spec.gridColor, 8);
    EXPECT_EQ(spec.fixedDivisions, 5);
    EXPECT_EQ(spec.averages[0].days, 10);
    EXPECT_EQ(spec.averages[0].kind, AverageWeighted);
    EXPECT_EQ(spec.averages[0].color, 4);
    EXPECT_EQ(spec.averages[0].horizontalShift, 2);
    EXPECT_DOUBLE_EQ(spec.averages[0].verticalShift, 1.25);
    EXPECT_EQ(spec.style, StyleCandlestick);
    EXPECT_EQ(StyleDefaulted(), 0);
    EXPECT_EQ(spec.days[0], 3);
}

TEST_F(GraphSettingsTest, ReadSectionFallsBackToDefaultCharts) {
    // Each section below stores a different background, so the number returned names its source: 2
    // for the settings file's default, 3 for the group's default and 4 for the chart's own
    // section.
    auto colorFrom = [&](const char* symbol) { return Read(symbol, "Price", 0, true).backgroundColor; };
    // Only the standard default exists: every chart uses it.
    ProfileWriteText("DefaultChart", "0_PriceColor", "9,2,0,0,0", files.settingsFile);
    EXPECT_EQ(colorFrom("IBM.CSV"), 2);
    // A group default without "GrfCount" does not count.
    ProfileWriteText("DefaultChart", "0_PriceColor", "9,3,0,0,0", files.groupFile);
    EXPECT_EQ(colorFrom("IBM.CSV"), 2);
    // The presence of GrfCount is what counts, not its value: 0 is enough to make the section
    // eligible.
    ProfileWriteText("DefaultChart", "GrfCount", "0", files.groupFile);
    EXPECT_EQ(colorFrom("IBM.CSV"), 3);
    // The chart's own section wins once it has "GrfCount".
    ProfileWriteText("IBM.CSV", "0_PriceColor", "9,4,0,0,0", files.groupFile);
    EXPECT_EQ(colorFrom("IBM.CSV"), 3);
    ProfileWriteText("IBM.CSV", "GrfCount", "0", files.groupFile);
    EXPECT_EQ(colorFrom("IBM.CSV"), 4);
    // A chart without a section of its own still gets the group default.
    EXPECT_EQ(colorFrom("MSFT.CSV"), 3);
    // Without a group file only the settings file is read.
    SettingsFiles untitled{files.settingsFile, ""};
    SettingsSection where = FindChartReadSection("IBM.CSV", untitled);
    EXPECT_EQ(where.section, "DefaultChart");
    EXPECT_EQ(where.file, files.settingsFile);
}

TEST_F(GraphSettingsTest, TargetsChooseSectionAndFile) {
    // The two tokens share the section name DefaultChart and differ only in the file; other
    // targets serve as section names in the group file. The file member is a reference to the
    // fixture's path strings, which outlive the table.
    struct Case {
        const char* target;
        const char* section;
        const std::string& file;
        bool defaultSave;
    } cases[] = {
        {"STDDFLT", "DefaultChart", files.settingsFile, true},
        {"GRPDFLT", "DefaultChart", files.groupFile, true},
        {"IBM.CSV", "IBM.CSV", files.groupFile, false},
        {"stddflt", "stddflt", files.groupFile, false},  // tokens are exact
    };
    for (const Case& c : cases) {
        SettingsTarget t = ChooseSettingsTarget(c.target, files);
        EXPECT_EQ(t.section, c.section) << c.target;
        EXPECT_EQ(t.file, c.file) << c.target;
        EXPECT_EQ(t.defaultSave, c.defaultSave) << c.target;
    }
}

// Records which saves the attachment keys were written for.
std::string g_attachmentWrites;
// Appends one "prefix@section;" per call, so the string shows how many writes happened, for which
// graph, and in what order.
void RecordAttachmentWrite(const GraphSpec&, const char* prefix, const char* section, const std::string&) {
    g_attachmentWrites += std::string(prefix) + "@" + section + ";";
}

TEST_F(GraphSettingsTest, DefaultSavesCarryNoAttachments) {
    AttachmentKeyOps ops;
    ops.write = RecordAttachmentWrite;
    SetAttachmentKeyOps(ops);
    // The string is global and would otherwise keep entries when the tests are repeated in one
    // process.
    g_attachmentWrites.clear();

    GraphSpec spec;
    spec.indicator = kPrice;
    spec.style = StyleBar;
    WriteGraphSettings(spec, "STDDFLT", files);
    WriteGraphSettings(spec, "GRPDFLT", files);
    EXPECT_EQ(g_attachmentWrites, "");
    // Both default saves did write their ordinary keys, so the empty record above means that only
    // the attachments were left out.
    EXPECT_EQ(Text("DefaultChart", "0_PriceStyle", files.settingsFile), "2");
    EXPECT_EQ(Text("DefaultChart", "0_PriceStyle", files.groupFile), "2");

    WriteGraphSettings(spec, "IBM.CSV", files);
    EXPECT_EQ(g_attachmentWrites, "0_Price@IBM.CSV;");
}

TEST_F(GraphSettingsTest, DefaultColorSections) {
    DefaultColors none = ReadDefaultColors("AddDflt", files.settingsFile);
    EXPECT_EQ(none.background, 0);
    EXPECT_EQ(none.foreground, 14);
    EXPECT_EQ(none.grid, 1);

    // The values are background, foreground and grid. Foreground 0 is chosen because its default
    // is 14, so a reader that took 0 for a missing key would be noticed.
    ASSERT_TRUE(WriteDefaultColors("PriceDflt", DefaultColors{15, 0, 7}, files.settingsFile));
    EXPECT_EQ(Text("PriceDflt", "Background", files.settingsFile), "15");
    EXPECT_EQ(Text("PriceDflt", "Foreground", files.settingsFile), "0");  // 0 is a colour, not absence
    // Makes the next read take the colours from the file and not from the cache.
    ProfileFlushCache();
    DefaultColors back = ReadDefaultColors("PriceDflt", files.settingsFile);
    EXPECT_EQ(back.background, 15);
    EXPECT_EQ(back.foreground, 0);
    EXPECT_EQ(back.grid, 7);
    // The other section is untouched.
    EXPECT_EQ(ReadDefaultColors("AddDflt", files.settingsFile).foreground, 14);
}

TEST(FormatShiftTest, TwoDecimalsHalvesAwayFromZero) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{2.125, "2.13"}, {-2.125, "-2.13"}, {0.0, "0.00"}, {2.0, "2.00"}, {1.004, "1.00"}, {99.999, "100.00"}};
    for (const Case& c : cases) EXPECT_EQ(FormatShift(c.value), c.text) << c.value;
}

}  // namespace
