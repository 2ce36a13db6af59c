// The service's command texts: splitting, the frame's words, OPEN and EXPORT.
#include "output/service_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "chart/text.h"
#include "output/frame_commands.h"

namespace {

// Feeds command strings to the splitter, the frame-word search and the OPEN and EXPORT parsers,
// and compares the pieces that come back. No service or window is started. Malformed text is
// reported by a false return. The disk matters only to OpenRequestOfCommand, which looks at
// existing directories to decide where a path or name containing commas divides. Argument structs
// are reused between calls, so the later checks also show that old fields are overwritten.
TEST(ServiceText, SplitsAtClosingBrackets) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitExecuteText("[OPEN(CSV,/d,a.csv)][TILEHORIZONTAL]"), (V{"[OPEN(CSV,/d,a.csv)]", "[TILEHORIZONTAL]"}));
    // Blanks outside the brackets are dropped, while each double quote inside becomes a blank, so
    // ["B"] turns into [ B ].
    EXPECT_EQ(SplitExecuteText("  [A] \t[\"B\"]  trailing"), (V{"[A]", "[ B ]"}));  // the rest has no "]"
    EXPECT_EQ(SplitExecuteText("x]y]"), (V{"x]", "y]"}));
    // Only the closing bracket ends a piece; an opening one is not required, so a lone "]" is a
    // piece too.
    EXPECT_EQ(SplitExecuteText("]]"), (V{"]", "]"}));
    EXPECT_TRUE(SplitExecuteText("[CASCADE").empty());
    EXPECT_TRUE(SplitExecuteText("").empty());
}

TEST(ServiceText, FrameWordsInTableOrderAnyCase) {
    struct Case {
        const char* command;
        FrameCommand word;
    } cases[] = {
        {"[OPEN(CSV,/data/closing,a.csv)]", FrameCommand::Open},  // OPEN is looked for first
        {"[close]", FrameCommand::Close},
        {"[Show]", FrameCommand::Show},
        {"[MINIMIZE]", FrameCommand::Minimize},
        {"[MAXIMIZE]", FrameCommand::Maximize},
        {"[CASCADE]", FrameCommand::Cascade},
        {"[TileVertical]", FrameCommand::TileVertical},
        {"[TILEHORIZONTAL]", FrameCommand::TileHorizontal},
        {"[please SHOW now]", FrameCommand::Show},                // anywhere in the text
        {"[TILE]", FrameCommand::None},
        {"[]", FrameCommand::None},
    };
    // A word must appear whole: "[TILE]" begins two of the words but contains neither, so it gives
    // None.
    for (const Case& c : cases) EXPECT_EQ(FindFrameCommand(c.command), c.word) << c.command;
}

TEST(ServiceText, OpenArguments) {
    OpenCommandArgs a;
    // The type matches in any case and blanks around each part are trimmed; directory and name
    // keep their case.
    ASSERT_TRUE(ParseOpenCommand("[OPEN( csv , /home/Ann/Data ,  ibm.csv )]", &a));
    EXPECT_EQ(a.sourceType, 0);
    EXPECT_EQ(a.directory, "/home/Ann/Data");
    EXPECT_EQ(a.name, "ibm.csv");
    ASSERT_TRUE(ParseOpenCommand("[OPEN(TC2000,/d,Dow (Jones))]", &a));  // the name runs to the last ")"
    EXPECT_EQ(a.sourceType, 4);
    EXPECT_EQ(a.name, "Dow (Jones)");
    // An empty directory is accepted, unlike the empty or blank name in the list below.
    ASSERT_TRUE(ParseOpenCommand("[OPEN(EMS,,X)]", &a));
    EXPECT_EQ(a.sourceType, 5);
    EXPECT_EQ(a.directory, "");
    // Each text breaks one rule, in order: unknown type, empty name, blank name, no "(", too few
    // parts, no ")", a blank inside the type, and ")" before the remaining parts.
    for (const char* bad : {"[OPEN(XYZ,/d,a)]", "[OPEN(CSV,/d,)]", "[OPEN(CSV,/d,  )]", "[OPEN CSV,/d,a]",
                            "[OPEN(CSV,/d)]", "[OPEN(CSV,/d,a]", "[OPEN(CS V,/d,a)]", "[OPEN(CSV)/d,a]"})
        EXPECT_FALSE(ParseOpenCommand(bad, &a)) << bad;
}

TEST(ServiceText, OpenRequestKeepsTheFileAndUpperCasesTheSymbol) {
    OpenRequest r;
    std::string title;
    ASSERT_TRUE(OpenRequestOfCommand("[OPEN(TT,/home/ann/tt,Corn.tt)]", &r, &title));
    EXPECT_EQ(r.sourceType, 3);
    EXPECT_STREQ(r.directory, "/home/ann/tt");
    EXPECT_STREQ(r.fileName, "Corn.tt");
    EXPECT_STREQ(r.symbol, "CORN.TT");
    EXPECT_EQ(title, "CORN.TT");
    // A name longer than the symbol's field opens as every other open path opens it:
    // the file whole, the symbol cut; only a path beyond the system's limit is refused.
    const std::string name = "Quarterly_Results_Of_Acme_Industries_" + std::string(160, 'a') + ".csv";
    ASSERT_TRUE(OpenRequestOfCommand("[OPEN(CSV,/d," + name + ")]", &r, &title));
    EXPECT_EQ(r.fileName, name);
    EXPECT_EQ(std::string(r.symbol), UpperCase(name).substr(0, sizeof r.symbol - 1));
    EXPECT_EQ(title, UpperCase(name));
    EXPECT_FALSE(OpenRequestOfCommand("[OPEN(CSV,/d," + std::string(PathSize, 'a') + ")]", &r, &title));
}

// A group keeps a chart's directory whole after the type; a directory with commas in
// it is found by the split at the last comma, a name with commas in a directory that
// exists keeps them.
TEST(ServiceText, OpenFindsADirectoryWithCommas) {
    // mkdtemp replaces the X's in place, so this must be a writable array, and base is copied from
    // it only after the call.
    char pattern[] = "/tmp/vexlar-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string base = pattern, futures = base + "/Futures, 2024";
    std::filesystem::create_directory(futures);
    OpenCommandArgs a;
    // By default the directory ends at the first comma after the type. With the third argument
    // true, as in the next parse, it ends at the last comma, so "/d/a,b" stays together.
    ASSERT_TRUE(ParseOpenCommand("[OPEN(CSV,/d/a,b,x.csv)]", &a));
    EXPECT_EQ(a.directory, "/d/a");
    EXPECT_EQ(a.name, "b,x.csv");
    ASSERT_TRUE(ParseOpenCommand("[OPEN(CSV,/d/a,b,x.csv)]", &a, true));
    EXPECT_EQ(a.directory, "/d/a,b");
    EXPECT_EQ(a.name, "x.csv");
    // The only comma here is the one after the type, which leaves none to separate a directory
    // from a name.
    EXPECT_FALSE(ParseOpenCommand("[OPEN(CSV,x.csv)]", &a, true));

    OpenRequest r;
    std::string title;
    // Splitting at the first comma would give base + "/Futures", which was not created; splitting
    // at the last gives the directory that exists.
    ASSERT_TRUE(OpenRequestOfCommand("[OPEN(CSV," + futures + ",Corn.csv)]", &r, &title));
    EXPECT_EQ(std::string(r.directory), futures);
    EXPECT_STREQ(r.fileName, "Corn.csv");
    // Here the first split already gives an existing directory, so the name keeps its comma and
    // the blank after it.
    ASSERT_TRUE(OpenRequestOfCommand("[OPEN(MS," + base + ",APPLE, INC)]", &r, &title));
    EXPECT_EQ(std::string(r.directory), base);
    EXPECT_STREQ(r.fileName, "APPLE, INC");
    std::filesystem::remove_all(base);
}

TEST(ServiceText, ExportArguments) {
    ExportCommandArgs a;
    // Only the layout is upper-cased. Both dates stay as typed, whether six or eight digits.
    ASSERT_TRUE(ParseExportCommand("[EXPORT( /tmp/Out.csv , Ibm , d7ohlc , 980105 , 19980110 , yes )]", &a));
    EXPECT_EQ(a.file, "/tmp/Out.csv");
    EXPECT_EQ(a.symbol, "Ibm");
    EXPECT_EQ(a.layout, "D7OHLC");
    EXPECT_EQ(a.from, "980105");
    EXPECT_EQ(a.to, "19980110");
    EXPECT_TRUE(a.header);
    // Empty parts still count towards the six that are required; the first bad text below has only
    // five.
    ASSERT_TRUE(ParseExportCommand("[EXPORT(f,,DC,,,N)]", &a));
    EXPECT_FALSE(a.header);
    EXPECT_EQ(a.symbol, "");
    for (const char* bad : {"[EXPORT(f,s,DC,1,2)]", "[EXPORT f,s,DC,1,2,Y]", "[EXPORT(f,s,DC,1,2,Y]"})
        EXPECT_FALSE(ParseExportCommand(bad, &a)) << bad;
}

}  // namespace
