// The attachment record's saved form against hexadecimal key text worked out by hand
// from the field offsets, in both directions, and damaged keys.
#include "graph/attachment_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/profile.h"
#include "support/temp_dir.h"

namespace {

// Two '0' digits stand for each zero byte, so offsets in the fixtures are counted in bytes and key
// positions in digits: Zeros(24) is 48 characters. The count must not be negative, since the cast
// would turn it into an enormous length.
std::string Zeros(int bytes) { return std::string(2 * static_cast<std::size_t>(bytes), '0'); }

// A LINE from (2023-01-09, 100.000, x 10, y 20) to (2023-02-01, 130.000, x -5, y 300),
// colour 12, dotted, anchored, point 2 at 09:30:00.
const std::string LineA = "E7070109"            // 0 date1: year 2023 = 07E7, month 1, day 9
                          "00000000006AF840"    // 4 value1 100000.0 = 0x40F86A0000000000
                          "0A000000" "14000000" // 12 x1 10, 16 y1 20
                          "E7070201"            // 20 date2
                          "0000000000BDFF40"    // 24 value2 130000.0 = 0x40FFBD0000000000
                          "FBFFFFFF" "2C010000" // 32 x2 -5, 36 y2 300
                          + Zeros(24);          // 40 point 3, 60 textRect.left
// The saved form is split by size, not by field: A holds bytes 0-63, B bytes 64-127 and C the 33
// bytes 128-160. That is why textRect has its left edge at the end of A and its other three edges
// here, and why the 60-byte font is 43 bytes here and 17 in C.
const std::string LineB = Zeros(12)              // 64 textRect top, right, bottom
                          + "01000C020001000A00" // 76 kind 1, back 0, colour 12, style 2, width 0,
                                                 //    mode 1, reserved, placement 10, align 0
                          + Zeros(43);           // 85 font (first 43 bytes)
// The 17 bytes are the tail of the font's face name. Time 2 is the decimal number hhmmss, low byte
// first: 48 6B 01 00 is 0x00016B48 = 93000, for 09:30:00.
const std::string LineC = Zeros(17) + Zeros(4) + Zeros(4)  // font rest, 145 text handle, 149 time1
                          + "486B0100"                     // 153 time2 93000
                          + Zeros(4);                      // 157 time3

// A TEXT "Top" / "Bottom" at (2023-03-15, 120.000, x 100, y 50), block 96,37-150,80,
// yellow on red, opaque, centred, anchored, Courier -13.
const std::string TextA = "E707030F" "00000000004CFD40"  // date1, value1 120000.0 = 0x40FD4C0000000000
                          "64000000" "32000000"          // x1 100, y1 50
                          + Zeros(40) + "60000000";      // points 2 and 3, textRect.left 96
// Numbers are stored low byte first and negative ones in two's complement, so height -13 is
// F3FFFFFF and weight 400 = 0x190 is 90010000. The face name begins at byte 113, which leaves room
// for 15 of its bytes here: seven letters and eight zeros.
const std::string TextB = "25000000" "96000000" "50000000"  // top 37, right 150, bottom 80
                          "020E0C000002000A06"             // kind 2, back 14, colour 12, style 0, width 0, mode 2,
                                                           // reserved, placement 10, align 6
                          "F3FFFFFF" "00000000" "00000000" "00000000" "90010000"  // height -13, weight 400
                          "0000000001020000"               // flags, output precision 1, clip precision 2
                          "436F7572696572" + Zeros(8);     // "Courier"
// The rest of the face name, the text handle and the three times, all zero. The text itself is not
// in the record but in a key of its own, AttachText with the record's number.
const std::string TextC = Zeros(17) + "00000000" + Zeros(12);

// The decoded twin of LineA, LineB and LineC. Point 3, textRect, the back colour and the alignment
// are not set here, so the defaults of Attachment have to agree with the zero bytes in those keys.
// A change to the fixture's digits needs the same change here.
Attachment ExpectedLine() {
    Attachment a;
    a.points[0] = {PackDate(2023, 1, 9), 100000.0, 10, 20, 0};
    a.points[1] = {PackDate(2023, 2, 1), 130000.0, -5, 300, 93000};
    a.kind = AttachLine;
    a.color = 12;
    a.penStyle = 2;
    a.backMode = 1;
    a.placement = PlacementAnchored;
    a.font = FontSpec{0, 0, 0, 0, 0, false, false, false, 0, 0, 0, 0, 0, ""};
    return a;
}

// The decoded twin of TextA, TextB and TextC together with the text key. The line break is "\r\n"
// in memory and "~~" in the key.
Attachment ExpectedText() {
    Attachment a;
    a.points[0] = {PackDate(2023, 3, 15), 120000.0, 100, 50, 0};
    a.textRect = Rect{96, 37, 150, 80};
    a.kind = AttachText;
    a.backColor = 14;
    a.color = 12;
    a.backMode = 2;
    a.placement = PlacementAnchored;
    a.align = AlignCenter;
    a.font = FontSpec{-13, 0, 0, 0, 400, false, false, false, 0, 1, 2, 0, 0, "Courier"};
    a.text = "Top\r\nBottom";
    return a;
}

// Values are compared exactly, without a tolerance, because the eight bytes of a double must
// survive unchanged. Of the font, just the height, weight, two precisions and face are compared;
// the writing test covers the other font bytes by comparing whole keys.
void ExpectSame(const Attachment& got, const Attachment& want) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got.points[i].date, want.points[i].date) << i;
        EXPECT_EQ(got.points[i].value, want.points[i].value) << i;
        EXPECT_EQ(got.points[i].x, want.points[i].x) << i;
        EXPECT_EQ(got.points[i].y, want.points[i].y) << i;
        EXPECT_EQ(got.points[i].time, want.points[i].time) << i;
    }
    EXPECT_EQ(got.textRect.left, want.textRect.left);
    EXPECT_EQ(got.textRect.top, want.textRect.top);
    EXPECT_EQ(got.textRect.right, want.textRect.right);
    EXPECT_EQ(got.textRect.bottom, want.textRect.bottom);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.backColor, want.backColor);
    EXPECT_EQ(got.color, want.color);
    EXPECT_EQ(got.penStyle, want.penStyle);
    EXPECT_EQ(got.backMode, want.backMode);
    EXPECT_EQ(got.placement, want.placement);
    EXPECT_EQ(got.align, want.align);
    EXPECT_EQ(got.font.height, want.font.height);
    EXPECT_EQ(got.font.weight, want.font.weight);
    EXPECT_EQ(got.font.outPrecision, want.font.outPrecision);
    EXPECT_EQ(got.font.clipPrecision, want.font.clipPrecision);
    EXPECT_EQ(got.font.face, want.font.face);
    EXPECT_EQ(got.text, want.text);
}

// Puts raw key text into a group file and reads it back through the code under test, or the other
// way round. Every key sits in section ACME.CSV and starts with the prefix 0_Price that Read
// passes on.
class AttachmentKeysTest : public ::testing::Test {
protected:
    // The profile functions keep state outside the fixture, so it is flushed before a test begins
    // rather than carried over from the one before.
    void SetUp() override { ProfileFlushCache(); }
    void Put(const char* key, const std::string& value) { ProfileWriteText("ACME.CSV", key, value.c_str(), file); }
    // The marker "<absent>" lets a test tell a key that was never written from one that is there
    // but empty.
    std::string Get(const char* key) { return ProfileReadText("ACME.CSV", key, "<absent>", file); }
    GraphSpec Read() {
        GraphSpec spec;
        ReadAttachmentKeys(spec, "0_Price", "ACME.CSV", file);
        return spec;
    }
    // Record 0 is the line and record 1 the text, so the only text key is number 1. The count is a
    // parameter so that a test can make it disagree with the two records that are really there.
    void PutFixture(const char* count) {
        Put("0_PriceAttachCount32", count);
        Put("0_PriceAttach0A", LineA);
        Put("0_PriceAttach0B", LineB);
        Put("0_PriceAttach0C", LineC);
        Put("0_PriceAttach1A", TextA);
        Put("0_PriceAttach1B", TextB);
        Put("0_PriceAttach1C", TextC);
        Put("0_PriceAttachText1", "Top~~Bottom");
    }

    // Must stay declared before `file`, whose initialiser calls it; members are initialised in
    // order of declaration.
    TempDir dir;
    std::string file = dir.File("GROUP.GRP");
};


// Whole key strings are compared, so this also fixes that digits are written in upper case,
// although reading accepts either case.
TEST_F(AttachmentKeysTest, WritesTheRecordsAsTheHandWorkedKeys) {
    GraphSpec spec;
    spec.attachments = {ExpectedLine(), ExpectedText()};
    WriteAttachmentKeys(spec, "0_Price", "ACME.CSV", file);
    EXPECT_EQ(Get("0_PriceAttachCount32"), "2");
    EXPECT_EQ(Get("0_PriceAttach0A"), LineA);
    EXPECT_EQ(Get("0_PriceAttach0B"), LineB);
    EXPECT_EQ(Get("0_PriceAttach0C"), LineC);
    EXPECT_EQ(Get("0_PriceAttach1A"), TextA);
    EXPECT_EQ(Get("0_PriceAttach1B"), TextB);
    EXPECT_EQ(Get("0_PriceAttach1C"), TextC);
    EXPECT_EQ(Get("0_PriceAttachText1"), "Top~~Bottom");
    EXPECT_EQ(Get("0_PriceAttachText0"), "<absent>") << "only texts have a text key";

    // An empty list still writes its count; the keys of removed records stay, the count governs.
    spec.attachments.clear();
    WriteAttachmentKeys(spec, "0_Price", "ACME.CSV", file);
    EXPECT_EQ(Get("0_PriceAttachCount32"), "0");
    EXPECT_TRUE(Read().attachments.empty());
}

TEST_F(AttachmentKeysTest, ReadsTheHandWorkedKeysFieldByField) {
    PutFixture("2");
    // The text handle of the saved form means nothing and is ignored.
    Put("0_PriceAttach1C", Zeros(17) + "DEADBEEF" + Zeros(12));
    const GraphSpec spec = Read();
    ASSERT_EQ(spec.attachments.size(), 2u);
    ExpectSame(spec.attachments[0], ExpectedLine());
    ExpectSame(spec.attachments[1], ExpectedText());
}

TEST_F(AttachmentKeysTest, TheUnletteredKeyFillsTheRecordFromItsStart) {
    // 255 characters at most: 127 bytes, the rest zero; lower-case digits are digits too.
    Put("0_PriceAttachCount32", "1");
    std::string lower = LineA;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and char may be signed.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // 128 digits of A and 28 more give 156, or 78 bytes, which stays under the limit of 255
    // characters and passes the 64-byte border that a lettered A key has.
    Put("0_PriceAttach0", lower + "0000000000000000000000000100");  // bytes 64-77: kind 1 at 76
    Put("0_PriceAttach0B", Zeros(64));  // ignored: the unlettered key wins
    const GraphSpec spec = Read();
    ASSERT_EQ(spec.attachments.size(), 1u);
    EXPECT_EQ(spec.attachments[0].points[1].x, -5);
    // Had the all-zero B key been read, the kind would be 0 instead of the 1 given at byte 76.
    EXPECT_EQ(spec.attachments[0].kind, AttachLine);
    // The colour is byte 78, the first one after the key's end, so it reads as zero.
    EXPECT_EQ(spec.attachments[0].color, 0);
}

TEST_F(AttachmentKeysTest, DamagedKeysReadAsZeroBytesWithinTheRecord) {
    struct Case {
        const char* what;
        std::string a;
        int x1;      // bytes 12-15
        double v1;   // bytes 4-11
    };
    const std::string good = LineA;
    std::string badDigit = good;
    badDigit[24] = 'G';  // byte 12 (x1 low byte) is damaged
    // Byte 12 is digits 24 and 25. With "GA" there the whole byte counts as zero, so x1 is 0 while
    // the value before it survives. Cut to 27 digits, the complete byte 0A is kept and the lone
    // digit after it adds nothing, so x1 is still 10. Cut to 24 digits, nothing of x1 is left.
    const Case cases[] = {
        {"good", good, 10, 100000.0},
        {"a digit that is not hexadecimal", badDigit, 0, 100000.0},
        {"odd digit count, cut inside x1", good.substr(0, 27), 10, 100000.0},
        {"cut before x1", good.substr(0, 24), 0, 100000.0},
        {"far too long", good + std::string(4000, 'F'), 10, 100000.0},
        {"empty", "", 0, 0.0},
    };
    for (const Case& c : cases) {
        ProfileFlushCache();
        Put("0_PriceAttachCount32", "1");
        Put("0_PriceAttach0A", c.a);
        Put("0_PriceAttach0B", LineB);
        Put("0_PriceAttach0C", LineC);
        const GraphSpec spec = Read();
        ASSERT_EQ(spec.attachments.size(), 1u) << c.what;
        EXPECT_EQ(spec.attachments[0].points[0].x, c.x1) << c.what;
        EXPECT_EQ(spec.attachments[0].points[0].value, c.v1) << c.what;
        EXPECT_EQ(spec.attachments[0].kind, AttachLine) << c.what << ": the B key is read whatever A holds";
    }
}

// Only the low 16 bits count: 65538 - 65536 = 2, and 65536 gives 0. 40000 is not taken as a
// negative number; like "3", it stops after the two records present. "-1" gives 0 and does not
// wrap to 65535, which would have kept both.
TEST_F(AttachmentKeysTest, TheCountIsSixteenBitsAndNeverReadsPastTheKeysPresent) {
    const struct {
        const char* count;
        std::size_t kept;
    } cases[] = {{"2", 2}, {"1", 1}, {"0", 0}, {"40000", 2}, {"65538", 2}, {"65536", 0}, {"-1", 0}, {"junk", 0}, {"3", 2}};
    for (const auto& c : cases) {
        PutFixture(c.count);
        EXPECT_EQ(Read().attachments.size(), c.kept) << c.count;
    }
}

TEST_F(AttachmentKeysTest, TextKeysAreCutAt255Characters) {
    PutFixture("2");
    // The key is 303 characters long, so the "~~y" lies wholly behind the cut and no line break
    // may appear in the result.
    Put("0_PriceAttachText1", std::string(300, 'x') + "~~y");
    const GraphSpec spec = Read();
    ASSERT_EQ(spec.attachments.size(), 2u);
    EXPECT_EQ(spec.attachments[1].text, std::string(255, 'x'));
}

// A damaged file's zero byte ends the text, as a save would write it.
TEST_F(AttachmentKeysTest, TextEndsAtAZeroByte) {
    // The file is written directly because Put hands over a C string, which would end at the zero
    // byte. That byte is added as std::string(1, '\0') for the same reason: inside a literal it
    // would cut off what follows.
    dir.Write("DAMAGED.GRP", "[ACME.CSV]\r\n0_PriceAttachCount32=1\r\n0_PriceAttach0A=" + std::string(TextA) +
              "\r\n0_PriceAttach0B=" + TextB + "\r\n0_PriceAttach0C=" + TextC +
              "\r\n0_PriceAttachText0=Top~~Bo" + std::string(1, '\0') + "ttom\r\n");
    // The file was written without the profile functions, so anything they hold is flushed before
    // they read it.
    ProfileFlushCache();
    GraphSpec spec;
    ReadAttachmentKeys(spec, "0_Price", "ACME.CSV", dir.File("DAMAGED.GRP"));
    ASSERT_EQ(spec.attachments.size(), 1u);
    EXPECT_EQ(spec.attachments[0].text, "Top\r\nBo");
}

// Blanks at either end and enclosing quotes are part of a text drawing and come back.
TEST_F(AttachmentKeysTest, TextsComeBackExactlyAfterASaveAndReopen) {
    // The last case joins blanks at both ends, both kinds of quotes and a line break, so trimming
    // or unquoting any part of it would show.
    for (const char* text : {"'hi'", "\"hi\"", "  indented", "trailing  ", " 'both' \r\n\"quoted\" "}) {
        GraphSpec spec;
        Attachment a = ExpectedText();
        a.text = text;
        spec.attachments = {a};
        WriteAttachmentKeys(spec, "0_Price", "ACME.CSV", file);
        // Between save and read, so that the text has to come back from the file and not from what
        // the write left in memory.
        ProfileFlushCache();
        const GraphSpec back = Read();
        ASSERT_EQ(back.attachments.size(), 1u);
        EXPECT_EQ(back.attachments[0].text, text);
    }
}

TEST(AttachmentText, LineBreaksRoundTripAsTildes) {
    EXPECT_EQ(TextToKey("Top\r\nBottom"), "Top~~Bottom");
    EXPECT_EQ(KeyToText("Top~~Bottom"), "Top\r\nBottom");
    // Pairs are taken from the left: of three tildes the first two become the break and the third
    // stays, as does a single one.
    EXPECT_EQ(KeyToText("a~b~~~c"), "a~b\r\n~c");
    EXPECT_EQ(TextLines("Top\r\nBottom"), (std::vector<std::string>{"Top", "Bottom"}));
    EXPECT_EQ(TextLines("one"), (std::vector<std::string>{"one"}));
}

TEST(AttachmentText, TextBlockArithmetic) {
    struct Case {
        int align, x, widest, lines;
        Rect block;
    } cases[] = {
        {AlignCenter, 100, 40, 1, {76, 37, 124, 53}},   // h 13: T 13, T/4 3
        {AlignLeft, 100, 40, 2, {96, 37, 144, 69}},     // T 26, T/4 6
        {AlignRight, 100, 40, 1, {56, 37, 104, 53}},
    };
    for (const Case& c : cases) {
        // T is height times lines. The top is y - 13 = 37 whatever the line count, and the bottom
        // is top + T + T/4 in whole numbers: 37 + 13 + 3 = 53 for one line, 37 + 26 + 6 = 69 for
        // two. Sideways the 40 wide text gets 4 on each side: centred 100 - 20 - 4 = 76,
        // left-aligned 100 - 4 = 96, right-aligned 100 - 40 - 4 = 56.
        const Rect r = TextBlock(c.x, 50, c.align, 13, c.widest, c.lines);
        EXPECT_EQ(r.left, c.block.left) << c.align;
        EXPECT_EQ(r.top, c.block.top) << c.align;
        EXPECT_EQ(r.right, c.block.right) << c.align;
        EXPECT_EQ(r.bottom, c.block.bottom) << c.align;
    }
}

}  // namespace
