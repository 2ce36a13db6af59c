// Chart-level keys through real profile files: the section a chart reads, the
// stored forms, and the read rules.
#include "chartwin/chart_settings.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "chart/text.h"
#include "chartwin/chart_list_entry.h"
#include "platform/profile.h"
#include "support/temp_dir.h"

namespace {

// Saves chart configurations to a group file in a temporary directory, then checks both the raw
// key text and the ChartConfig read back. ChooseChartSection picks the chart's own section or a
// DefaultChart, and ReadChartConfig applies defaults and limits to what it finds there. The
// profile cache is shared by the whole process, so it is flushed before each test and again where
// a value has to come from disk. One test also forks children and kills them during a save, to
// check that the section is replaced as a whole.
class ChartSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ProfileFlushCache(); }
    // The marker "<absent>" tells a missing key from one stored with an empty value.
    std::string Text(const char* section, const char* key) {
        return ProfileReadText(section, key, "<absent>", files.groupFile);
    }
    // Members are initialised in declaration order: files takes its paths from dir, and own takes
    // its file from files, so this order must stay.
    TempDir dir;
    SettingsFiles files{dir.File("VEXLAR.INI"), dir.File("GROUP1.GRP")};
    SettingsSection own{"IBM.CSV", files.groupFile};
};

// A save killed at any point leaves the chart's section as it was or as saved, whole:
// never missing, never half-written. The group file is large, so that a save takes
// long enough to be killed in the middle.
TEST_F(ChartSettingsTest, ASaveKilledAtAnyPointLeavesTheOldOrTheNewSectionWhole) {
    std::string filler;
    for (int i = 0; filler.size() < 1024 * 1024; ++i)
        filler += "[S" + std::to_string(i) + "]\nGrfCount=1\nGrf1=13,RSI\nGraphSizing=100,70,50,35,25,25,25,25,25\n";
    // The small section after the filler shows whether the end of the file survives each save.
    dir.Write("GROUP1.GRP", filler + "[Last]\nk=kept\n");
    // The two configurations differ in every kind of key compared below. b has three graphs and a
    // has two, so Grf3 is present in one state and absent in the other, and a mixture of the two
    // matches neither.
    ChartConfig a, b;
    a.window = Rect{1, 2, 301, 202};
    a.graphCount = 2;
    a.indicatorIds[0] = 13, a.indicatorIds[1] = 15;
    std::strcpy(a.codes[0], "RSI"), std::strcpy(a.codes[1], "MACD");
    b.window = Rect{5, 6, 505, 406};
    b.dataContext = PeriodWeekly;
    b.graphCount = 3;
    b.zoomType = 0;
    for (int i = 0; i < GraphSizingCount; ++i) b.graphSizing[i] = 40;
    for (int k = 0; k < 3; ++k) b.indicatorIds[k] = k, std::strcpy(b.codes[k], "Vol");
    const char* keys[] = {"Window", "DataContext", "GrfCount", "ZoomType", "GraphSizing", "Grf1", "Grf2", "Grf3"};
    // The flush is needed because the children change the file from another process, which this
    // process's cache would not show. Missing keys enter the string as "<absent>", so a lost key
    // changes the result too.
    auto snapshot = [&]() {
        ProfileFlushCache();
        std::string s;
        for (const char* k : keys) s += Text("IBM.CSV", k) + "|";
        return s;
    };
    const auto started = std::chrono::steady_clock::now();
    // b is timed and saved first, then a, so the loop starts from state a. Its first child (i = 0)
    // saves b and therefore has a real change to make.
    WriteChartConfig(b, own);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::string whole[2];  // the section as a saves it, as b saves it
    whole[1] = snapshot();
    WriteChartConfig(a, own);
    whole[0] = snapshot();
    // If both states read the same, the comparison inside the loop would prove nothing.
    ASSERT_NE(whole[0], whole[1]);

    std::mt19937 rng(11);
    // Delays run from 0 to twice the measured save plus 200 microseconds. A save that took 4000
    // gives 0 to 8200, so kills can land before, during and after the write.
    std::uniform_int_distribution<long> delay(0, 2 * took.count() + 200);
    int killed = 0;
    for (int i = 0; i < 80; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteChartConfig(i % 2 ? a : b, own);
            // _exit skips the exit handlers and static destructors that the child inherited from
            // the test process.
            _exit(0);
        }
        usleep(static_cast<useconds_t>(delay(rng)));
        killed += kill(child, SIGKILL) == 0;
        int status = 0;
        // Waiting for the child ensures that it has stopped writing before the file is read.
        waitpid(child, &status, 0);
        const std::string now = snapshot();
        ASSERT_TRUE(now == whole[0] || now == whole[1]) << "after kill " << i << ": " << now;
        ASSERT_EQ(ProfileReadText("Last", "k", "", files.groupFile), "kept");
        // Odd i saves a, which is whole[0]; even i saves b, which is whole[1]. If the child did
        // not get that far, the parent completes the same save, so the next child, which writes
        // the other configuration, again has something to change.
        if (now != whole[i % 2 ? 0 : 1]) {
            // The kill came first: the next child starts from this state again.
            WriteChartConfig(i % 2 ? a : b, own);
        }
    }
    EXPECT_GT(killed, 0);
}

TEST_F(ChartSettingsTest, ChartSectionRoundTrip) {
    ChartConfig config;
    config.window = Rect{12, 30, 512, 400};
    config.dataContext = PeriodWeekly;
    config.graphCount = 2;
    config.zoomType = 0;
    // Entries 1, 2, 3 and 5 differ from the defaults 70, 50, 35 and 25, so a read that fell back
    // to defaults would fail.
    const std::int32_t sizing[GraphSizingCount] = {100, 60, 40, 30, 25, 20, 25, 25, 25};
    std::memcpy(config.graphSizing, sizing, sizeof sizing);
    config.indicatorIds[0] = 0;
    std::strcpy(config.codes[0], "Vol");
    config.indicatorIds[1] = 13;
    std::strcpy(config.codes[1], "RSI");
    // A key of a graph that no longer exists: the save removes it.
    ProfileWriteText("IBM.CSV", "3_MACDColor", "9,0,14,1,0", files.groupFile);
    WriteChartConfig(config, own);

    // The fifth number is the minimised flag, 0 for a normal window.
    EXPECT_EQ(Text("IBM.CSV", "Window"), "12,30,512,400,0");
    // Weekly is stored as 0, so 0 is a real value here and not a sign of a missing key.
    EXPECT_EQ(Text("IBM.CSV", "DataContext"), "0");
    EXPECT_EQ(Text("IBM.CSV", "GrfCount"), "2");
    EXPECT_EQ(Text("IBM.CSV", "GraphSizing"), "100,60,40,30,25,20,25,25,25");
    EXPECT_EQ(Text("IBM.CSV", "Grf1"), "0,Vol");
    EXPECT_EQ(Text("IBM.CSV", "Grf2"), "13,RSI");
    EXPECT_EQ(Text("IBM.CSV", "3_MACDColor"), "<absent>");
    // Keys in the order written.
    const std::string text = dir.Read("GROUP1.GRP");
    // The file holds only this section, so the first match for each key belongs to this chart.
    EXPECT_LT(text.find("Window="), text.find("DataContext="));
    EXPECT_LT(text.find("DataContext="), text.find("GrfCount="));
    EXPECT_LT(text.find("GrfCount="), text.find("ZoomType="));
    EXPECT_LT(text.find("ZoomType="), text.find("GraphSizing="));
    EXPECT_LT(text.find("GraphSizing="), text.find("Grf1="));

    ProfileFlushCache();
    ChartConfig back = ReadChartConfig(ChooseChartSection("IBM.CSV", files));
    EXPECT_TRUE(back.hasWindow);
    EXPECT_FALSE(back.minimized);
    EXPECT_EQ(back.window.left, 12);
    EXPECT_EQ(back.window.top, 30);
    EXPECT_EQ(back.window.right, 512);
    EXPECT_EQ(back.window.bottom, 400);
    EXPECT_EQ(back.dataContext, PeriodWeekly);
    EXPECT_EQ(back.graphCount, 2);
    EXPECT_EQ(back.zoomType, 0);
    for (int i = 0; i < GraphSizingCount; ++i) EXPECT_EQ(back.graphSizing[i], sizing[i]) << i;
    EXPECT_EQ(back.indicatorIds[0], 0);
    EXPECT_STREQ(back.codes[0], "Vol");
    EXPECT_EQ(back.indicatorIds[1], 13);
    EXPECT_STREQ(back.codes[1], "RSI");
    // Unused slots read as -1, because 0 is a valid id, used by "Vol" above.
    EXPECT_EQ(back.indicatorIds[2], -1);
}

TEST_F(ChartSettingsTest, WrittenFormsOfWindowPeriodAndZoom) {
    // A negative left or top is stored as 0 and its amount is taken off the opposite edge: left
    // -10 and right 390 become 0 and 380; top -8 and bottom 292 become 0 and 284. A minimised
    // window stores 0,0,400,300 whatever its rectangle. Intraday is saved as daily (1), and zoom 2
    // as 0.
    struct Case {
        Rect window;
        bool minimized;
        int period;
        int zoom;
        const char* windowText;
        const char* period_text;
        const char* zoomText;
    } cases[] = {
        {{-10, 5, 390, 305}, false, PeriodDaily, 1, "0,5,380,305,0", "1", "1"},      // past the left edge
        {{20, -8, 420, 292}, false, PeriodMonthly, 0, "20,0,420,284,0", "3", "0"},   // past the top edge
        {{50, 60, 700, 500}, true, PeriodIntraday, 2, "0,0,400,300,1", "1", "0"},    // minimised, intraday, portion
    };
    for (const Case& c : cases) {
        ChartConfig config;
        config.window = c.window;
        config.minimized = c.minimized;
        config.dataContext = c.period;
        config.zoomType = c.zoom;
        WriteChartConfig(config, own);
        EXPECT_EQ(Text("IBM.CSV", "Window"), c.windowText);
        EXPECT_EQ(Text("IBM.CSV", "DataContext"), c.period_text);
        EXPECT_EQ(Text("IBM.CSV", "ZoomType"), c.zoomText);
    }
    // The minimised chart reopens minimised.
    ProfileFlushCache();
    // This reads what the last pass of the loop saved, so the minimised case has to stay last in
    // the table.
    ChartConfig back = ReadChartConfig(own);
    EXPECT_TRUE(back.hasWindow);
    EXPECT_TRUE(back.minimized);
}

// "GraphSizing" copied between machines or edited by hand: every entry is held to a
// share the layout can use, beyond int as well; 0 still reads 25.
TEST_F(ChartSettingsTest, GraphSizingEntriesAreBounded) {
    dir.Write("GROUP1.GRP", "[A.CSV]\nGrfCount=1\n"
                            "GraphSizing=100,65536,2147483647,99999999999999999999,-5,-2147483648,0,x,7\n");
    ChartConfig a = ReadChartConfig(ChooseChartSection("A.CSV", files));
    // Values above 100 become 100, even one too large for 64 bits, and negative ones become 1. The
    // "x" ends the scan, so the 7 after it is not used and its entry reads 25 like the "x" itself.
    const std::int32_t want[GraphSizingCount] = {100, 100, 100, 100, 1, 1, 25, 25, 25};
    for (int i = 0; i < GraphSizingCount; ++i) EXPECT_EQ(a.graphSizing[i], want[i]) << i;
}

TEST_F(ChartSettingsTest, ReadRules) {
    dir.Write("GROUP1.GRP",
              "[A.CSV]\nGrfCount=9\nGrf1=0,Vol\nGraphSizing=100, 70, 0\n"
              "[B.CSV]\nGrfCount=1\nGrf1=13,RSI\nGraphSizing=0,0,0,0,0,0,0,0,0\nZoomType=-1\n"
              "[DefaultChart]\nGrfCount=1\nGrf1=16,CCI\nWindow=5,5,300,200,1\nZoomType=0\nDataContext=3\n");
    ChartConfig a = ReadChartConfig(ChooseChartSection("A.CSV", files));
    // The valid Grf1 entry does not help: a count of 9 is dropped altogether, not lowered to 8.
    EXPECT_EQ(a.graphCount, 0);  // above 8 counts as 0
    // Entries missing from a key that is present read 25 each. The graded defaults 50 and 35 apply
    // only when the whole key is absent.
    const std::int32_t aSizing[GraphSizingCount] = {100, 70, 25, 25, 25, 25, 25, 25, 25};
    for (int i = 0; i < GraphSizingCount; ++i) EXPECT_EQ(a.graphSizing[i], aSizing[i]) << i;
    EXPECT_FALSE(a.hasWindow);    // absent
    EXPECT_EQ(a.dataContext, PeriodDaily);
    EXPECT_EQ(a.zoomType, 1);

    ChartConfig b = ReadChartConfig(ChooseChartSection("B.CSV", files));
    EXPECT_EQ(b.graphCount, 1);
    EXPECT_EQ(b.indicatorIds[0], 13);
    EXPECT_STREQ(b.codes[0], "RSI");
    for (int i = 0; i < GraphSizingCount; ++i) EXPECT_EQ(b.graphSizing[i], 25) << i;
    EXPECT_EQ(b.zoomType, 1);  // -1 counts as absent

    // A symbol the group does not know opens from the group's default chart, at
    // the system's default position.
    SettingsSection where = ChooseChartSection("UNKNOWN.CSV", files);
    EXPECT_EQ(where.section, "DefaultChart");
    EXPECT_EQ(where.file, files.groupFile);
    ChartConfig d = ReadChartConfig(where);
    EXPECT_EQ(d.graphCount, 1);
    EXPECT_STREQ(d.codes[0], "CCI");
    EXPECT_EQ(d.zoomType, 0);
    EXPECT_EQ(d.dataContext, PeriodMonthly);
    // The default section does hold Window=5,5,300,200,1, but neither its position nor its
    // minimised flag is passed on to a chart that merely borrows the section.
    EXPECT_FALSE(d.hasWindow);
    EXPECT_FALSE(d.minimized);
}

TEST_F(ChartSettingsTest, NothingSavedOpensDailyPriceOnly) {
    // An empty group file name means there is no group. The settings file's DefaultChart is then
    // the last resort and is returned even though nothing has been written there.
    SettingsSection where = ChooseChartSection("IBM.CSV", SettingsFiles{files.settingsFile, ""});
    EXPECT_EQ(where.section, "DefaultChart");
    EXPECT_EQ(where.file, files.settingsFile);
    ChartConfig c = ReadChartConfig(where);
    EXPECT_EQ(c.graphCount, 0);
    EXPECT_EQ(c.dataContext, PeriodDaily);
    EXPECT_EQ(c.zoomType, 1);  // all data shown
    const std::int32_t sizing[GraphSizingCount] = {100, 70, 50, 35, 25, 25, 25, 25, 25};
    for (int i = 0; i < GraphSizingCount; ++i) EXPECT_EQ(c.graphSizing[i], sizing[i]) << i;
}

TEST_F(ChartSettingsTest, ChartListEntry) {
    ChartData chart;
    std::strcpy(chart.symbol, "IBM");
    std::strcpy(chart.directory, "/data/ms");
    chart.sourceType = 1;
    // The first argument becomes part of the key, giving Chart3. Source type 1 is written as MS,
    // and type 0 below as CSV.
    WriteChartListEntry(3, chart, files.groupFile);
    EXPECT_EQ(Text("Charts", "Chart3"), "IBM,MS,/data/ms");

    // A file name longer than the symbol's field is written whole, case kept.
    const std::string name = "Quarterly_Results_Of_Acme_Industries.csv";
    std::strcpy(chart.fileName, name.c_str());
    // The symbol now holds only an upper-cased copy cut to its field, so the full mixed-case name
    // expected below can come only from fileName.
    CopyText(chart.symbol, SymbolSize, UpperCase(name));
    chart.sourceType = 0;
    WriteChartListEntry(4, chart, files.groupFile);
    EXPECT_EQ(Text("Charts", "Chart4"), name + ",CSV,/data/ms");
}

// Entries are written plain wherever that reads back whole, quoted where it would not,
// and come back whole from the group file in either form.
TEST_F(ChartSettingsTest, ChartListEntriesReadBackWhole) {
    struct Case {
        ChartListEntry entry;
        const char* text;
    } cases[] = {
        {{"IBM.CSV", "CSV", "/data"}, "IBM.CSV,CSV,/data"},
        {{"X", "EMS", ""}, "X,EMS,"},
        {{"a.csv", "CSV", "/d/Futures, 2024"}, "a.csv,CSV,/d/Futures, 2024"},  // the directory runs to the end
        {{"Acme, Inc.csv", "CSV", "/d"}, "\"Acme, Inc.csv\",CSV,/d"},
        {{"Acme\nNew.csv", "CSV", "/d\r\nx"}, "\"Acme\\nNew.csv\",CSV,\"/d\\r\\nx\""},
        {{" lead.csv", "CSV", "/d "}, "\" lead.csv\",CSV,\"/d \""},
        {{"\"q\".csv", "CSV", "/back\\slash"}, "\"\\\"q\\\".csv\",CSV,/back\\slash"},
        {{"a\\b,c.csv", "CSV", "/d"}, "\"a\\\\b,c.csv\",CSV,/d"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatChartListEntry(c.entry), c.text);
        const std::string key = "Chart" + std::to_string(++n);
        ASSERT_TRUE(ProfileWriteText("Charts", key.c_str(), FormatChartListEntry(c.entry).c_str(), files.groupFile));
        ProfileFlushCache();
        ChartListEntry back;
        ASSERT_TRUE(ParseChartListEntry(Text("Charts", key.c_str()), &back));
        EXPECT_EQ(back, c.entry);
    }

    // The plain form of existing files reads as it always has.
    struct Plain {
        const char* text;
        bool ok;
        ChartListEntry entry;
    } plain[] = {
        {"  acme.csv , CSV , /data/us  ", true, {"acme.csv", "CSV", "/data/us"}},
        {"IBM,MS,/ms,with,commas", true, {"IBM", "MS", "/ms,with,commas"}},
        {"\"unclosed.csv,CSV,/d", true, {"\"unclosed.csv", "CSV", "/d"}},
        {"\"a\"b,CSV,/d", true, {"\"a\"b", "CSV", "/d"}},  // not a quoted field: plain
        {"A.CSV,CSV", false, {}},
        {",CSV,/d", false, {}},
        {"JUNK", false, {}},
    };
    for (const Plain& p : plain) {
        ChartListEntry entry;
        EXPECT_EQ(ParseChartListEntry(p.text, &entry), p.ok) << p.text;
        if (p.ok) EXPECT_EQ(entry, p.entry) << p.text;
    }
}

// Every symbol has a section that a line of the file can hold and that reads back.
TEST_F(ChartSettingsTest, ChartSectionNamesAreSectionsOfTheFile) {
    const std::string longName = UpperCase("Quarterly_Results_Of_Acme_Industries.csv");
    struct Case {
        std::string symbol, section;
    } cases[] = {
        {"IBM.CSV", "IBM.CSV"},
        {"50% GAIN.CSV", "50% GAIN.CSV"},
        {"ACME [B].CSV", "ACME %5BB%5D.CSV"},
        {"ACME\nNEW.CSV", "ACME%0ANEW.CSV"},
        {"A\r\nB", "A%0D%0AB"},
        {" X.CSV\t", "%20X.CSV%09"},
        {longName, longName.substr(0, SymbolSize - 1)},  // the symbol as the chart holds it
        {"\xC3\x9C" + std::string(28, 'A'), "\xC3\x9C" + std::string(27, 'A')},  // never half a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(ChartSectionName(c.symbol.c_str()), c.section);
        ASSERT_TRUE(ProfileWriteText(c.section.c_str(), "GrfCount", "3", files.groupFile));
        ProfileFlushCache();
        EXPECT_EQ(Text(ChartSectionName(c.symbol.c_str()).c_str(), "GrfCount"), "3");
        EXPECT_EQ(ChooseChartSection(c.symbol.c_str(), files).section, c.section);
    }
}

}  // namespace
