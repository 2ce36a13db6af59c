#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

TEST(Utf8Text, TellsUtf8FromOtherBytes) {
    struct Case {
        const char* text;
        bool utf8;
    } cases[] = {
        {"IBM.CSV", true},
        {"B\xC3\xB6rse", true},              // ö
        {"\xE2\x82\xAC 12", true},           // €
        {"\xF0\x9F\x93\x88", true},          // a four-byte character
        {"B\xF6rse", false},                 // ö in cp1252
        {"\xC3", false},                     // cut in the middle
        {"\xC0\xAF", false},                 // overlong '/'
        {"\xED\xA0\x80", false},             // a surrogate
        {"\xF4\x90\x80\x80", false},         // above U+10FFFF
        {"\x80", false},                     // a continuation byte alone
    };
    for (const Case& c : cases) EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.text;
}

TEST(Utf8Text, ReadsCp1252AsUtf8AndLeavesUtf8Alone) {
    EXPECT_EQ(TextAsUtf8("Weizen B\xF6rse \x80 \x93q\x94 \x9F"),
              "Weizen B\xC3\xB6rse \xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D \xC5\xB8");
    EXPECT_EQ(TextAsUtf8("\x81\x8D"), "\xC2\x81\xC2\x8D");  // undefined in cp1252: kept as the control
    EXPECT_EQ(TextAsUtf8("B\xC3\xB6rse"), "B\xC3\xB6rse");
    EXPECT_EQ(TextAsUtf8(""), "");
}

TEST(Utf8Text, UpperCasesEveryLetterAndNoBytes) {
    struct Case {
        const char* text;
        const char* upper;
    } cases[] = {
        {"ibm.csv", "IBM.CSV"},
        {"b\xC3\xB6rse weizen 2024.csv", "B\xC3\x96RSE WEIZEN 2024.CSV"},  // ö -> Ö
        {"stra\xC3\x9F" "e", "STRASSE"},                                  // ß -> SS
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"},                       // é -> É
        {"\xD0\xBC\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\x98\xD0\xA0"},         // мир -> МИР
        {"b\xF6rse", "B\xF6RSE"},  // not UTF-8: the ASCII letters only, the byte kept
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UpperCaseText(c.text), c.upper) << c.text;
}

TEST(Utf8Text, CutsBeforeACharacterNeverInside) {
    const std::string text = "B\xC3\xB6rse";  // B, ö (two bytes), r, s, e
    EXPECT_EQ(Utf8CutLength(text, 1), 1u);
    EXPECT_EQ(Utf8CutLength(text, 2), 1u) << "half of the ö is left out";
    EXPECT_EQ(Utf8CutLength(text, 3), 3u);
    EXPECT_EQ(Utf8CutLength(text, 99), text.size());
    EXPECT_EQ(Utf8CutLength("\xE2\x82\xAC\xE2\x82\xAC", 5), 3u);
    EXPECT_EQ(Utf8CutLength("B\xF6rse", 2), 2u) << "not UTF-8: a byte is a character";
}

// A name typed in another case than the file's finds it, letters beyond ASCII too.
TEST(Utf8Text, FindFileMatchesNamesBeyondAsciiWithoutRegardToCase) {
    TempDir dir;
    dir.Write("B\xC3\x96RSE.CSV", "1/2/98,1\n");
    EXPECT_EQ(FindFile(dir.path(), "b\xC3\xB6rse.csv"), dir.File("B\xC3\x96RSE.CSV"));
    EXPECT_EQ(FindFile(dir.path(), "borse.csv"), "");
}

}  // namespace
