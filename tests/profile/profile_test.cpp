#include "platform/profile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <string>

#include "support/temp_dir.h"

namespace {

// A settings file as another program on Windows writes it.
const char kWindowsFile[] =
    "; settings written elsewhere\r\n"
    "[DefaultChart]\r\n"
    "GrfCount = 3\r\n"
    "\r\n"
    "[main]\r\n"
    "  MaxData =  1024  \r\n"
    "DataFormat6=DOHLCV\r\n"
    "Empty=\r\n"
    "Quoted=\"a b \"\r\n"
    ";Hidden=1\r\n"
    "TextAttrib=14,12,1,0,10\r\n"
    "[ASCII Names]\r\n"
    "IBM.CSV=International Business Machines\r\n";

// The file does not exist until a test writes it, so a test that starts with a profile write
// covers creation as well.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override { ProfileFlushCache(); }
    // Reads through the overload that fills a caller's buffer. A size below 256 tests cutting; a
    // larger one would exceed buf. The odd default text lets a test tell an absent key from one
    // that is present and empty.
    std::string Text(const char* section, const char* key, const char* def = "<default>", int size = 256) {
        char buf[256];
        ProfileReadText(section, key, def, buf, size, file);
        return buf;
    }
    // Must stay declared before file, whose initializer calls it.
    TempDir dir;
    std::string file = dir.File("VEXLAR.INI");
};

TEST_F(ProfileTest, ReadsWindowsWrittenFile) {
    dir.Write("VEXLAR.INI", kWindowsFile);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"Main", "MaxData", "1024"},            // section case differs, blanks around '=' and value
        {"MAIN", "datAformat6", "DOHLCV"},      // key case differs
        {"Main", "Empty", ""},                  // present and empty is not the default
        {"Main", "Quoted", "a b "},             // one pair of enclosing quotes removed
        {"Main", "Hidden", "<default>"},        // comment lines hold no key
        {";Hidden", "x", "<default>"},
        {"Main", "TextAttrib", "14,12,1,0,10"},
        {"DefaultChart", "GrfCount", "3"},      // section before "Main"
        {"ascii names", "ibm.csv", "International Business Machines"},
        {"Main", "GrfCount", "<default>"},      // a key of another section
        {"Nowhere", "MaxData", "<default>"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

// The Windows program wrote its settings in cp1252: such values (and names) read as
// UTF-8; UTF-8 values read as they are; a write stores UTF-8 and leaves the rest.
TEST_F(ProfileTest, ReadsCp1252ValuesAsUtf8AndWritesUtf8) {
    // UTF-8 and cp1252 values stand in one file, so the encoding has to be judged value by value,
    // not once for the file. Literals such as "\xFC" "bersicht" are split because a hex escape
    // swallows every hex digit after it, and b and e are such digits.
    const std::string windows =
        "[B\xD6RSE.CSV]\r\n"
        "AttachText0=Widerstand \x80 1.200\r\n"
        "Description=Weizen M\xE4rz\r\n"
        "Typed=B\xC3\xB6rse\r\n"
        "[Main]\r\n"
        "Header=\x93Wochen\xFC" "bersicht\x94\r\n";
    dir.Write("VEXLAR.INI", windows);
    // The section is asked for in UTF-8 although its header holds the single byte D6, so names are
    // converted before they are compared. In the value, byte 80 becomes the three bytes of the
    // euro sign.
    EXPECT_EQ(Text("B\xC3\x96RSE.CSV", "AttachText0"), "Widerstand \xE2\x82\xAC 1.200");
    EXPECT_EQ(Text("B\xC3\x96RSE.CSV", "Description"), "Weizen M\xC3\xA4rz");
    EXPECT_EQ(Text("B\xC3\x96RSE.CSV", "Typed"), "B\xC3\xB6rse");
    EXPECT_EQ(ProfileReadText("Main", "Header", "", file), "\xE2\x80\x9CWochen\xC3\xBC" "bersicht\xE2\x80\x9D");

    ASSERT_TRUE(ProfileWriteText("Main", "Header", "Gr\xC3\xBC\xC3\x9F" "e", file));
    // Only the Header line is exchanged in the expected bytes: the cp1252 bytes of the other lines
    // and the \r\n endings must survive the write.
    std::string expected = windows;
    const std::string old = "Header=\x93Wochen\xFC" "bersicht\x94";
    expected.replace(expected.find(old), old.size(), "Header=Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(dir.Read("VEXLAR.INI"), expected);
    ProfileFlushCache();
    EXPECT_EQ(Text("Main", "Header"), "Gr\xC3\xBC\xC3\x9F" "e");
    EXPECT_EQ(Text("B\xC3\x96RSE.CSV", "Description"), "Weizen M\xC3\xA4rz");
}

TEST_F(ProfileTest, CutsValueToBufferSize) {
    dir.Write("VEXLAR.INI", "[S]\nK=abcdefghij\n");
    // The size counts the terminating zero: 4 leaves room for three characters, and 11 is just
    // enough for all ten.
    EXPECT_EQ(Text("S", "K", "", 4), "abc");
    EXPECT_EQ(Text("S", "K", "", 11), "abcdefghij");
    EXPECT_EQ(Text("S", "Missing", "0123456789", 5), "0123");  // the default is cut too
    dir.Write("VEXLAR.INI", "[S]\nK=abcdefghij\nU=B\xC3\xB6rse\n");
    ProfileFlushCache();
    // Size 3 leaves two bytes for text, B and the first half of the two-byte character, so the cut
    // falls back to B. Size 4 leaves three bytes and the character fits whole.
    EXPECT_EQ(Text("S", "U", "", 3), "B") << "never half a character";
    EXPECT_EQ(Text("S", "U", "", 4), "B\xC3\xB6");
    char one[1] = {'x'};
    // With room for the terminator only, the length returned is 0 and the x placed there
    // beforehand must be overwritten.
    EXPECT_EQ(ProfileReadText("S", "K", "", one, 1, file), 0);
    EXPECT_EQ(one[0], '\0');
}

TEST_F(ProfileTest, MissingOrUnreadableFileReadsDefaults) {
    EXPECT_EQ(Text("Main", "MaxData", "512"), "512");
    EXPECT_EQ(ProfileReadInt("Main", "MaxData", -1, file), -1);
    // A directory in place of the file.
    mkdir(file.c_str(), 0755);
    EXPECT_EQ(Text("Main", "MaxData", "512"), "512");
}

TEST_F(ProfileTest, ReadsIntegers) {
    dir.Write("VEXLAR.INI",
              "[N]\nPlain=12\nNeg=-1\nPadded =  42 \nWord=abc\nTrail=7x\nEmpty=\nPlus=+5\n"
              "Huge=99999999999\nHugeNeg=-99999999999\n");
    struct Case {
        const char* key;
        int expected;
    } cases[] = {{"Plain", 12},  {"Neg", -1},   {"Padded", 42},        {"Word", 0},
                 {"Trail", 7},   {"Empty", 77}, {"Missing", 77},       {"Plus", 5},
                 {"Huge", 2147483647}, {"HugeNeg", -2147483647 - 1}};
    // No value in the file is 77, so that result proves the default was used: for a missing key
    // and for an empty value. Text without a leading number gives 0 instead, digits before other
    // text count (7x gives 7), and numbers too large for an int stop at its limits.
    for (const Case& c : cases) EXPECT_EQ(ProfileReadInt("n", c.key, 77, file), c.expected) << c.key;
}

TEST_F(ProfileTest, ReplacingAValueKeepsTheRestOfTheFile) {
    dir.Write("VEXLAR.INI", kWindowsFile);
    ASSERT_TRUE(ProfileWriteText("MAIN", "maxdata", "2048", file));
    std::string expected = kWindowsFile;
    // 19 is the length of the old line without its ending. The new line takes the caller's
    // spelling of the key and loses the blanks, while the [main] header keeps its own case.
    expected.replace(expected.find("  MaxData =  1024  "), 19, "maxdata=2048");
    EXPECT_EQ(dir.Read("VEXLAR.INI"), expected);
    EXPECT_EQ(ProfileReadInt("Main", "MaxData", -1, file), 2048);
}

TEST_F(ProfileTest, AddsKeysAtTheEndOfTheirSectionAndNewSectionsAtTheEnd) {
    dir.Write("VEXLAR.INI", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2");  // last line without an ending
    ASSERT_TRUE(ProfileWriteText("a", "z", "3", file));
    ASSERT_TRUE(ProfileWriteText("B", "w", "4", file));
    ASSERT_TRUE(ProfileWriteText("Charts", "Chart1", "IBM", file));
    // z goes directly after x=1, before the blank line that separates the sections. The unfinished
    // line y=2 first gets an ending, and all added lines use \r\n like the rest of the file.
    EXPECT_EQ(dir.Read("VEXLAR.INI"), "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\nw=4\r\n\r\n[Charts]\r\nChart1=IBM\r\n");
    EXPECT_EQ(Text("A", "z"), "3");
    EXPECT_EQ(Text("B", "y"), "2");
}

// A file whose last line ends in a lone carriage return: a section added after it
// starts on a line of its own and reads back once the file is read anew.
TEST_F(ProfileTest, ASectionAddedAfterAStrayCarriageReturnReadsBack) {
    dir.Write("VEXLAR.INI", "[A]\nx=1\n\r");
    ASSERT_TRUE(ProfileWriteText("S", "k", "v", file));
    ProfileFlushCache();
    EXPECT_EQ(Text("S", "k"), "v");
    EXPECT_EQ(Text("A", "x"), "1");
}

TEST_F(ProfileTest, CreatesTheFileAndNextReadSeesEveryWrite) {
    ASSERT_TRUE(ProfileWriteText("Main", "MaxData", "100", file));
    EXPECT_EQ(dir.Read("VEXLAR.INI"), "[Main]\nMaxData=100\n");
    // The values are 0, 7, 14, 21 and 28. Steps such as 0 to 7 or 14 to 21 leave the file size
    // unchanged and follow each other quickly, so a cache that noticed only a new size would
    // return the old value.
    for (int i = 0; i < 5; ++i) {
        std::string v = std::to_string(i * 7);
        ASSERT_TRUE(ProfileWriteText("Main", "MaxData", v.c_str(), file));
        EXPECT_EQ(ProfileReadInt("Main", "MaxData", -1, file), i * 7);
    }
    // A change made by someone else is seen too (the cache follows the file).
    dir.Write("VEXLAR.INI", "[Main]\nMaxData=123456\nOther=1\n");
    EXPECT_EQ(ProfileReadInt("Main", "MaxData", -1, file), 123456);
}

TEST_F(ProfileTest, AMemoryFileReadsAndWritesLikeAFileAndNeverReachesTheDisk) {
    // Run where a relative name would land, to see that nothing does.
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    const std::string memory = ProfileCreateMemoryFile();
    EXPECT_NE(ProfileCreateMemoryFile(), memory);
    // Removing what is not there leaves the empty memory file in place.
    EXPECT_TRUE(ProfileWriteText("Chart", "Gone", nullptr, memory));
    EXPECT_TRUE(ProfileDeleteSection("Chart", memory));
    {
        ProfileBatch batch;
        ASSERT_TRUE(ProfileWriteText("IBM.CSV", "GrfCount", "2", memory));
        ASSERT_TRUE(ProfileWriteText("IBM.CSV", "1_RSIDays1", "9", memory));
        EXPECT_TRUE(batch.Commit());
    }
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadInt("IBM.CSV", "GrfCount", -1, memory), 2);
    EXPECT_EQ(ProfileReadText("ibm.csv", "1_RSIDays1", "", memory), "9");
    ASSERT_TRUE(ProfileDeleteSection("IBM.CSV", memory));
    EXPECT_EQ(ProfileReadInt("IBM.CSV", "GrfCount", -1, memory), -1);
    ASSERT_TRUE(ProfileWriteText("IBM.CSV", "GrfCount", "3", memory));
    EXPECT_TRUE(dir.Entries().empty());
    ASSERT_EQ(chdir(previous), 0);

    ProfileDiscardMemoryFile(memory);
    EXPECT_EQ(ProfileReadInt("IBM.CSV", "GrfCount", -1, memory), -1);
    // Discarding is only for memory files.
    ASSERT_TRUE(ProfileWriteText("Main", "MaxData", "100", file));
    ProfileDiscardMemoryFile(file);
    EXPECT_EQ(ProfileReadInt("Main", "MaxData", -1, file), 100);
}

TEST_F(ProfileTest, DeletesEveryOccurrenceOfASection) {
    dir.Write("VEXLAR.INI", "[Keep]\nk=1\n[Chart]\na=1\n; note\nb=2\n[keep2]\nm=3\n[CHART]\nc=3\n");
    // The comment line inside the section goes with it, and the match is on the whole name without
    // regard to case.
    ASSERT_TRUE(ProfileDeleteSection("chart", file));
    EXPECT_EQ(dir.Read("VEXLAR.INI"), "[Keep]\nk=1\n[keep2]\nm=3\n");
    EXPECT_EQ(Text("Chart", "a"), "<default>");
    // Deleting a section that is not there counts as success and leaves the bytes alone.
    ASSERT_TRUE(ProfileDeleteSection("Absent", file));
    EXPECT_EQ(dir.Read("VEXLAR.INI"), "[Keep]\nk=1\n[keep2]\nm=3\n");
    // A section written anew after deletion holds only the new keys.
    ASSERT_TRUE(ProfileWriteText("Chart", "b", "9", file));
    EXPECT_EQ(Text("Chart", "a"), "<default>");
    EXPECT_EQ(Text("Chart", "b"), "9");
}

TEST_F(ProfileTest, FirstOccurrenceOfSectionAndKeyWins) {
    dir.Write("VEXLAR.INI", "[S]\nk=first\nk=second\n[s]\nk=third\nonly=later\n");
    EXPECT_EQ(Text("S", "k"), "first");
    // A write changes the same line that a read would return, so the new value is the one found
    // afterwards; the later duplicates stay.
    ASSERT_TRUE(ProfileWriteText("S", "k", "new", file));
    EXPECT_EQ(dir.Read("VEXLAR.INI"), "[S]\nk=new\nk=second\n[s]\nk=third\nonly=later\n");
}

TEST_F(ProfileTest, ValueCannotInjectKeysOrSections) {
    ASSERT_TRUE(ProfileWriteText("Main", "Header", "line1\r\n[Evil]\nMaxData=1", file));
    // Each \r and each \n becomes one blank, hence two blanks after line1 and one after [Evil].
    // The text stays on a single line and cannot be parsed as a header or another key.
    EXPECT_EQ(Text("Main", "Header"), "line1  [Evil] MaxData=1");
    EXPECT_EQ(Text("Evil", "MaxData"), "<default>");
    EXPECT_EQ(Text("Main", "MaxData"), "<default>");
    // Names are refused rather than altered: a ] would end the header early, an = would split the
    // key, and a key must not be empty.
    EXPECT_FALSE(ProfileWriteText("Bad]Name", "k", "v", file));
    EXPECT_FALSE(ProfileWriteText("Main", "a=b", "v", file));
    EXPECT_FALSE(ProfileWriteText("Main", "", "v", file));
}

TEST_F(ProfileTest, WriteIsAtomicAndFailsCleanly) {
    ASSERT_TRUE(ProfileWriteText("Main", "k", "1", file));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"VEXLAR.INI"});  // no temporary left behind
    std::string nowhere = dir.File("missing/VEXLAR.INI");
    EXPECT_FALSE(ProfileWriteText("Main", "k", "2", nowhere));
    // The refused value must not linger in the cache either, so the read gives the default.
    EXPECT_EQ(ProfileReadText("Main", "k", "absent", nowhere), "absent");
}

TEST_F(ProfileTest, NeverReplacesWhatItCannotRead) {
    mkdir(file.c_str(), 0755);  // a directory where the file should be
    EXPECT_FALSE(ProfileWriteText("Main", "k", "1", file));
    EXPECT_FALSE(ProfileDeleteSection("Main", file));
    rmdir(file.c_str());
    // Permission bits do not stop root, so the second half would prove nothing there; the
    // directory case above has already run.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    dir.Write("VEXLAR.INI", "[Main]\nKeep=1\n");
    chmod(file.c_str(), 0);
    EXPECT_FALSE(ProfileWriteText("Main", "k", "1", file));
    // Access is restored before the comparison, which has to read the file itself.
    chmod(file.c_str(), 0644);
    EXPECT_EQ(dir.Read("VEXLAR.INI"), "[Main]\nKeep=1\n");
}

TEST_F(ProfileTest, FailedWriteLeavesTheFileAsItWas) {
    // 212 bytes in all, well over the 64 allowed below, so the new content cannot be written in
    // full.
    const std::string original = "[Main]\nk=1\n" + std::string(200, ';') + "\n";
    dir.Write("VEXLAR.INI", original);
    // A file-size limit makes the write of the new content fail, for root too.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, which lets a process without
    // privileges raise the soft one again.
    small.rlim_cur = 64;
    // By default this signal ends the process; ignored, it lets the write call return an error
    // instead.
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked later, so that the limit and the signal are back to normal
    // before any failure is reported.
    const bool written = ProfileWriteText("Main", "k", "2", file);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    EXPECT_EQ(dir.Read("VEXLAR.INI"), original);
    EXPECT_EQ(Text("Main", "k"), "1");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"VEXLAR.INI"});  // the temporary is removed
}

// Every one-line value reads back as written, from the store and from the file; values
// that need it are stored in double quotes, all others as they are.
TEST_F(ProfileTest, ValuesReadBackExactlyAsWritten) {
    struct Case {
        const char* value;
        const char* stored;
    } cases[] = {
        {"plain text", "plain text"},
        {"'hi'", "\"'hi'\""},
        {"\"hi\"", "\"\"hi\"\""},
        {"  lead", "\"  lead\""},
        {"trail\t", "\"trail\t\""},
        {"\"", "\""},
        {"'open", "'open"},
        {"a \"b\" c", "a \"b\" c"},
        {"", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ProfileWriteText("Main", "Value", c.value, file));
        EXPECT_EQ(Text("Main", "Value"), c.value);
        EXPECT_EQ(dir.Read("VEXLAR.INI"), std::string("[Main]\nValue=") + c.stored + "\n");
        ProfileFlushCache();
        EXPECT_EQ(Text("Main", "Value"), c.value) << "read from the file";
    }
}

TEST_F(ProfileTest, NullValueRemovesOnlyThatKey) {
    dir.Write("VEXLAR.INI", "[S]\na=1\nb=2\n");
    // A null value means removal. The key matches in either case and the section header stays.
    ASSERT_TRUE(ProfileWriteText("S", "A", nullptr, file));
    EXPECT_EQ(dir.Read("VEXLAR.INI"), "[S]\nb=2\n");
}

TEST(SystemShortDate, ConvertsTheLocaleDateFormat) {
    const struct {
        const char* dateFormat;
        const char* pattern;
    } cases[] = {{"%m/%d/%y", "mm/dd/yy"},   {"%d.%m.%Y", "dd.mm.yyyy"}, {"%d/%m/%Y", "dd/mm/yyyy"},
                 {"%Y-%m-%d", "yyyy-mm-dd"}, {"%e/%m/%Y", "d/mm/yyyy"},  {"%D", "mm/dd/yy"},
                 {"%F", "yyyy-mm-dd"},       {"%-d.%-m.%Y", "dd.mm.yyyy"}, {"", "mm/dd/yy"},
                 {"%", "mm/dd/yy"}};
    // %e gives a single d, while %-d still gives dd. An empty format or a lone % yields mm/dd/yy.
    for (const auto& c : cases) EXPECT_EQ(ShortDatePatternFromDateFormat(c.dateFormat), c.pattern) << c.dateFormat;
}

// LC_ALL takes precedence over the other locale variables, so the result does not depend on the
// machine's settings.
TEST(SystemShortDate, FollowsTheLocale) {
    // The C locale's short date is month first.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(SystemShortDatePattern(), "mm/dd/yy");
    unsetenv("LC_ALL");
}

}  // namespace
