/*
 * Runs ReadMainOptions against small settings files and checks the fields it returns. Each
 * settings case writes a [Main] section to a temporary directory, drops the cached profile text
 * and reads the file back, so cases share no state. Together they cover limits, fallback values,
 * plain values and keys whose text is mapped to something else. The last case needs no file and
 * looks up program texts by number.
 */
#include "app/main_options.h"

#include <gtest/gtest.h>

#include "vocabulary/strings.h"
#include "platform/profile.h"
#include "support/temp_dir.h"

namespace {

class MainOptionsTest : public ::testing::Test {
protected:
    // The write replaces the whole file, and the flush must stand between it and the read: a test
    // that calls this several times could otherwise be given the text of an earlier call.
    MainOptions Read(const std::string& mainSection) {
        dir.Write("VEXLAR.INI", "[Main]\r\n" + mainSection);
        ProfileFlushCache();
        return ReadMainOptions(dir.File("VEXLAR.INI"));
    }
    TempDir dir;
};

// The two ends behave differently. Above the limit a value is cut, so 16385 gives 16384, but below
// 2 it is dropped for the default, so 1 gives 512 and not 2. The last row shows that key case and
// blanks around the equals sign do not matter.
TEST_F(MainOptionsTest, MaxDataLimits) {
    const struct {
        const char* line;
        int maxData;
    } cases[] = {{"", 512},           {"MaxData=20000\r\n", 16384}, {"MaxData=16384\r\n", 16384},
                 {"MaxData=16385\r\n", 16384}, {"MaxData=2147483647\r\n", 16384},
                 {"MaxData=-1\r\n", 512}, {"MaxData=2\r\n", 2},      {"MaxData=1\r\n", 512},
                 {"MaxData=0\r\n", 512},  {"MaxData=abc\r\n", 512},  {"maxdata = 1000\r\n", 1000}};
    for (const auto& c : cases) EXPECT_EQ(Read(c.line).maxData, c.maxData) << c.line;
}

TEST_F(MainOptionsTest, DefaultsForEveryAbsentOrMinusOneKey) {
    const MainOptions absent = Read("");
    const MainOptions minusOne = Read("3DText=-1\r\nHorzStyle=-1\r\nShortScroll=-1\r\nPFMarkerWidth=-1\r\n");
    // Both results face the same expectations, so -1 must act just like a missing key:
    // ShortScroll=-1 gives 5.
    for (const MainOptions& o : {absent, minusOne}) {
        EXPECT_EQ(o.maxData, 512);
        EXPECT_EQ(o.text3D, 1);
        EXPECT_EQ(o.raisedText3D, 1);
        EXPECT_EQ(o.colorPrinting, 0);
        EXPECT_EQ(o.autoLabel, 0);
        EXPECT_EQ(o.vScrollBar, 0);
        EXPECT_EQ(o.horzGrid, 1);
        EXPECT_EQ(o.horzStyle, 2);
        EXPECT_EQ(o.vertGrid, 1);
        EXPECT_EQ(o.vertStyle, 2);
        EXPECT_EQ(o.shortScroll, 5);
        EXPECT_EQ(o.longScroll, 20);
        EXPECT_EQ(o.pfMarkerWidth, 10);
        EXPECT_EQ(o.promptGroup, 1);
        EXPECT_EQ(o.stickyTools, 0);
        EXPECT_EQ(o.chartsPerPage, 1);
        EXPECT_EQ(o.pageArrangement, 1);
        EXPECT_EQ(o.supportFraction, 0);
        EXPECT_EQ(o.blankSpaces, 0);
        EXPECT_EQ(o.openChartMax, 0);
        EXPECT_EQ(o.followFiles, 1);
    }
}

TEST_F(MainOptionsTest, ReadsGivenValues) {
    // Every value here differs from its default, so a key that is not read, or is read into the
    // wrong field, shows up.
    const MainOptions o = Read(
        "3DText=0\r\n3DRaisedText=0\r\nColorPrinting=1\r\nAutoLabel=1\r\nVScrollBar=1\r\nHorzGrid=0\r\n"
        "HorzStyle=3\r\nVertGrid=0\r\nVertStyle=4\r\nShortScroll=7\r\nLongScroll=40\r\nPFMarkerWidth=12\r\n"
        "PromptGroup=0\r\nStickyTools=1\r\nSupportFraction=1\r\nBlankSpaces=25\r\nOpenChartMax=1\r\n"
        "FollowFiles=0\r\n");
    EXPECT_EQ(o.text3D, 0);
    EXPECT_EQ(o.raisedText3D, 0);
    EXPECT_EQ(o.colorPrinting, 1);
    EXPECT_EQ(o.autoLabel, 1);
    EXPECT_EQ(o.vScrollBar, 1);
    EXPECT_EQ(o.horzGrid, 0);
    EXPECT_EQ(o.horzStyle, 3);
    EXPECT_EQ(o.vertGrid, 0);
    EXPECT_EQ(o.vertStyle, 4);
    EXPECT_EQ(o.shortScroll, 7);
    EXPECT_EQ(o.longScroll, 40);
    EXPECT_EQ(o.pfMarkerWidth, 12);
    EXPECT_EQ(o.promptGroup, 0);
    EXPECT_EQ(o.stickyTools, 1);
    EXPECT_EQ(o.supportFraction, 1);
    EXPECT_EQ(o.blankSpaces, 25);
    EXPECT_EQ(o.openChartMax, 1);
    EXPECT_EQ(o.followFiles, 0);
}

TEST_F(MainOptionsTest, ChartsPerPageAndTextFlags) {
    // One key sets two fields: 2 and 3 both put two charts on a page and differ only in
    // arrangement, while the unlisted 9 falls back to one.
    const struct {
        const char* value;
        int perPage, arrangement;
    } pages[] = {{"1", 1, 1}, {"2", 2, 1}, {"3", 2, 0}, {"4", 4, 1}, {"9", 1, 1}};
    for (const auto& p : pages) {
        const MainOptions o = Read(std::string("ChartsPerPage=") + p.value + "\r\n");
        EXPECT_EQ(o.chartsPerPage, p.perPage) << p.value;
        EXPECT_EQ(o.pageArrangement, p.arrangement) << p.value;
    }
    EXPECT_EQ(Read("SupportFraction=1 yes\r\n").supportFraction, 1);  // the first character decides
    EXPECT_EQ(Read("SupportFraction=01\r\n").supportFraction, 0);
    // Wrapping to 16 bits would have given 70000 - 65536 = 4464.
    EXPECT_EQ(Read("BlankSpaces=70000\r\n").blankSpaces, 32767);  // held in 16 bits, not wrapped
}

// An unknown number must give an empty string and not a null pointer, which EXPECT_STREQ would
// tell apart.
TEST(StringTable, HoldsTheProgramTexts) {
    EXPECT_STREQ(StringText(3), "Vexlar Charts");
    EXPECT_STREQ(StringText(24), "The supported data set range is 2 to 16,384 units.");
    EXPECT_STREQ(StringText(22), "File %s does not exist.  Recheck the file you entered.");
    EXPECT_STREQ(StringText(41), "Selected data format is not supported using the existing chart's data!");
    EXPECT_STREQ(StringText(61202), "Restore the window to normal size");
    EXPECT_STREQ(StringText(12345), "");
}

}  // namespace
