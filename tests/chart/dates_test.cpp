#include "chart/dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A year below 100 counts from 1900, so 98 and 1998 both give 35810 for 15 January. Number 61 for
// 1 March 1900 fixes the origin, because the 1900 system gives number 60 to a 29 February 1900
// that the real calendar lacks.
TEST(DayNumber, MatchesTheSpreadsheetSerialAndAcceptsBothYearForms) {
    EXPECT_EQ(DayNumber(1900, 3, 1), 61);
    EXPECT_EQ(DayNumber(1998, 1, 5), 35800);
    EXPECT_EQ(DayNumber(1998, 1, 15), 35810);
    EXPECT_EQ(DayNumber(98, 1, 15), 35810);
    EXPECT_EQ(DayNumber(2000, 2, 29) + 1, DayNumber(2000, 3, 1));
    EXPECT_EQ(DayNumber(2100, 3, 1) - DayNumber(2100, 2, 28), 2);  // the 1900 system treats 2100 as a leap year
}

TEST(DateFromDayNumber, InvertsDayNumberOverTheUsableRange) {
    const CalendarDate d = DateFromDayNumber(35810);
    EXPECT_EQ(d.year, 98);
    EXPECT_EQ(d.month, 1);
    EXPECT_EQ(d.day, 15);
    // The year comes back as an offset from 1900, so 2000 is 100 and not 0; callers that print it
    // have to add 1900.
    const CalendarDate y2k = DateFromDayNumber(36526);
    EXPECT_EQ(y2k.year, 100);
    EXPECT_EQ(y2k.month, 1);
    EXPECT_EQ(y2k.day, 1);
    // Every day from 1 March 1900 to the end of the 16-bit range converts back to itself,
    // and consecutive days step through the calendar.
    CalendarDate prev = DateFromDayNumber(61);
    // The walk starts just after 61 to stay clear of the fictitious 29 February 1900. Its end,
    // 65535, lies in June 2079, so the extra leap day of 2100 is not reached either.
    for (int n = 62; n <= 65535; ++n) {
        CalendarDate c = DateFromDayNumber(n);
        ASSERT_EQ(DayNumber(c.year, c.month, c.day), n) << n;
        ASSERT_TRUE(c.month >= 1 && c.month <= 12 && c.day >= 1 && c.day <= 31) << n;
        bool nextDay = c.year == prev.year && c.month == prev.month && c.day == prev.day + 1;
        // The second alternative covers the turn of the year: 31 December 1998 to 1 January 1999
        // goes from month 12 to 1 while the year goes from 98 to 99.
        bool nextMonth = c.day == 1 && ((c.month == prev.month + 1 && c.year == prev.year) ||
                                         (c.month == 1 && prev.month == 12 && c.year == prev.year + 1));
        ASSERT_TRUE(nextDay || nextMonth) << n;
        prev = c;
    }
}

// The results match the day number modulo 7: 35800 = 7 * 5114 + 2, which is Monday when Saturday
// is 0.
TEST(Weekday, CountsFromSaturday) {
    EXPECT_EQ(Weekday(35800), 2);  // Monday 5 January 1998
    EXPECT_EQ(Weekday(DayNumber(1998, 1, 10)), 0);  // Saturday
    EXPECT_EQ(Weekday(DayNumber(1998, 1, 9)), 6);   // Friday
    // The names are packed three letters each without separators. A weekday is used as it is, 2 *
    // 3 = 6 for Monday, while a month must first be reduced by one.
    EXPECT_EQ(std::string(WeekdayNames + 3 * 2, 3), "Mon");
    EXPECT_EQ(std::string(WeekdayNames + 6, 3), "Mon");
    EXPECT_EQ(std::string(MonthNames + 3 * (12 - 1), 3), "Dec");
    EXPECT_EQ(std::strlen(MonthNames), 36u);
    EXPECT_EQ(std::strlen(WeekdayNames), 21u);
}

// One text, the form character it is read with, and the parts expected back.
struct ParseCase {
    const char* text;
    char form;
    int year, month, day;
};

TEST(ParseDate, ReadsEveryForm) {
    const ParseCase cases[] = {
        {"1/15/98", '0', 98, 1, 15},     {"1-15-98", '0', 98, 1, 15},     {"1.15.98", '0', 98, 1, 15},
        {"1/15/98", 'D', 98, 1, 15},     {"011598", '1', 98, 1, 15},      {"98/1/15", '2', 98, 1, 15},
        {"980115", '3', 98, 1, 15},      {"15/1/98", '4', 98, 1, 15},     {"15-01-1998", '4', 1998, 1, 15},
        {"150198", '5', 98, 1, 15},      {"01151998", '6', 1998, 1, 15},  {"19980115", '7', 1998, 1, 15},
        {"15011998", '8', 1998, 1, 15},  {"35810", '9', 98, 1, 15},
        // Parts the text does not supply are 0; packed digits split by position.
        {"1/15", '0', 0, 1, 15},         {"9801", '3', 98, 1, 0},         {"abc", '0', 0, 0, 0},
        {"1998011512", '7', 1998, 1, 15},
    };
    for (const ParseCase& c : cases) {
        PackedDate d = ParseDate(c.text, c.form);
        // The year is kept as written, 98 or 1998, so the form does not add a century; that
        // happens later, when a record is appended to a chart.
        EXPECT_EQ(DateYear(d), c.year) << c.text << " form " << c.form;
        EXPECT_EQ(DateMonth(d), c.month) << c.text << " form " << c.form;
        EXPECT_EQ(DateDay(d), c.day) << c.text << " form " << c.form;
    }
    EXPECT_EQ(ParseDate("", '0'), 0u);
    EXPECT_EQ(ParseDate("", '9'), 0u);
    EXPECT_EQ(ParseDate("x", '9'), 0u);
}

TEST(ParseDate, LongAndHostileTextStaysInItsBuffer) {
    std::string longText(500, '9');
    PackedDate d = ParseDate(longText.c_str(), '0');  // read as one huge number, held at the 32-bit limit
    EXPECT_EQ(DateMonth(d), 0xFF);  // month byte of the clamped value
    d = ParseDate("99999999999999999999/1/1", '0');
    EXPECT_EQ(DateDay(d), 0);  // the copy is cut at 19 characters: the slash parts are gone
}

// The in-place reading of plain dates must give ParseDate's date for every text it takes,
// and take every plain text but those it leaves to ParseDate.
TEST(ParsePlainDate, AgreesWithParseDateOnEveryPlainText) {
    const char alphabet[] = "0123456789/.-";
    unsigned state = 99;
    int taken = 0, tried = 0;
    for (int n = 0; n < 20000; ++n) {
        char text[16];
        state = state * 1103515245u + 12345u;
        const int length = 1 + static_cast<int>((state >> 16) % 15);
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            // Mostly digits, so that texts of real dates and of long parts both occur.
            const unsigned pick = (state >> 16) % 40;
            text[i] = alphabet[pick < 30 ? pick % 10 : 10 + pick % 3];
        }
        text[length] = '\0';
        for (char form : {'0', '1', '2', '3', '4', '5', '6', '7', '8', 'D'}) {
            ++tried;
            PackedDate plain = 0xDEADBEEF;
            if (!ParsePlainDate(text, static_cast<std::size_t>(length), form, &plain)) continue;
            ++taken;
            EXPECT_EQ(plain, ParseDate(text, form)) << "'" << text << "' form " << form;
        }
    }
    EXPECT_GT(taken, tried * 9 / 10);  // only slashed parts of ten digits or more are left out

    PackedDate d = 0;
    for (const char* text : {"1/15/98x", "+1/15/98", " 1/15/98", "1/15/1998/123456", ""})
        EXPECT_FALSE(ParsePlainDate(text, std::strlen(text), '0', &d)) << "'" << text << "'";
    EXPECT_FALSE(ParsePlainDate("35810", 5, '9', &d));
    EXPECT_FALSE(ParsePlainDate("1/1/12345678901", 15, '0', &d));
    ASSERT_TRUE(ParsePlainDate("12/31/1999tail", 10, '0', &d));  // the length bounds the text
    EXPECT_EQ(d, PackDate(1999, 12, 31));
}

TEST(FormatDate, WritesEveryForm) {
    const PackedDate jan15 = PackDate(1998, 1, 15);
    const struct {
        char form;
        const char* expected;
    } cases[] = {
        {'0', "01/15/1998"}, {'D', "01/15/1998"}, {'1', "01151998"},  {'2', "1998/01/15"},
        {'3', "19980115"},   {'4', "15/01/1998"}, {'5', "15011998"},  {'6', "01151998"},
        {'7', "19980115"},   {'8', "15011998"},   {'9', "35810"},
    };
    char buf[20];
    // The width of the year follows the packed date and not the form. With 1998 stored, '1' and
    // '6' write the same text, although they differ when reading; with 98 stored, the year takes
    // two digits.
    for (const auto& c : cases) EXPECT_STREQ(FormatDate(buf, c.form, jan15), c.expected) << c.form;
    EXPECT_STREQ(FormatDate(buf, '0', PackDate(98, 1, 5)), "01/05/98");
    // Without a buffer the text lands in the helper's own buffer.
    EXPECT_STREQ(FormatDate(nullptr, '3', jan15), "19980115");
    // An invalid date is written as it stands.
    EXPECT_STREQ(FormatDate(buf, '0', PackDate(-32768, 255, 255)), "255/255/-32768");
}

TEST(FormatTime, WritesHoursMinutesSeconds) {
    char buf[20];
    // The number holds the digits hhmmss: 93005 is 9 * 10000 + 30 * 100 + 5. Minutes and seconds
    // are not checked against 59, as the 67 below shows.
    EXPECT_STREQ(FormatTime(buf, 93005), "09:30:05");
    EXPECT_STREQ(FormatTime(buf, 143000), "14:30:00");
    EXPECT_STREQ(FormatTime(buf, 1234567), "23:45:67");  // hours taken mod 100
    EXPECT_STREQ(FormatTime(nullptr, 0), "00:00:00");
}

// The last byte is the exponent, biased by 129 for a mantissa of the form 1.x, and the top bit of
// the third byte is the sign. For {0, 0, 32, 132} the mantissa is 1 + 32/128 = 1.25 and the scale
// 2^3, giving 10. An exponent byte of 0 means zero.
TEST(MbfToFloat, ConvertsMicrosoftBinaryFormat) {
    const struct {
        unsigned char b[4];
        float expected;
    } cases[] = {
        {{0, 0, 0, 129}, 1.0f},     {{0, 0, 128, 129}, -1.0f}, {{0, 0, 32, 132}, 10.0f},
        {{0, 0, 0, 0}, 0.0f},       {{0, 0, 0, 128}, 0.5f},    {{0, 0, 0x40, 0x86}, 48.0f},
        {{0, 0, 0x0B, 0x86}, 34.75f},  // 1.0001011b x 2^5
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(MbfToFloat(c.b), c.expected);
    const unsigned char huge[4] = {255, 255, 127, 255};
    EXPECT_GT(MbfToFloat(huge), 1e38f);  // the largest exponent stays finite
    const unsigned char tiny[4] = {0, 0, 0, 1};
    // Exponent 1 stands for 2^-128, below the smallest normal IEEE single, so the result has to
    // survive as a subnormal instead of becoming zero.
    EXPECT_GT(MbfToFloat(tiny), 0.0f);
}

// A pattern that begins with the day, in either letter case, gives '4'; month-first, year-first
// and empty patterns all give '0'.
TEST(DisplayDateForm, DayFirstPatternsGiveForm4) {
    EXPECT_EQ(DisplayDateFormFromPattern("mm/dd/yy"), '0');
    EXPECT_EQ(DisplayDateFormFromPattern("dd.mm.yyyy"), '4');
    EXPECT_EQ(DisplayDateFormFromPattern("D/M/Y"), '4');
    EXPECT_EQ(DisplayDateFormFromPattern("yyyy-mm-dd"), '0');
    EXPECT_EQ(DisplayDateFormFromPattern(""), '0');
    SetDisplayDateForm('4');
    EXPECT_EQ(DisplayDateForm(), '4');
}

}  // namespace
