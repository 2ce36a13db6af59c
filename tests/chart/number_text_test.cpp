// The integer writers give printf's text for every value, and FormatDate gives it for
// every form and every date field a packed date can hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "chart/dates.h"
#include "chart/number_text.h"

namespace {

// Hand-picked edges come first: zero, sign changes, digit-count steps such as 999 to 1000, and
// both ends of the 32-bit range. The generated rest starts from a fixed seed, so a failing value
// comes up again on the next run.
std::vector<std::int32_t> Values() {
    std::vector<std::int32_t> v = {0,    1,     -1,    9,      -9,     10,         -10,       999,      -999, 1000,
                                   -1000, 1001, -1001, 105250, -5,     99999,      100000,    INT32_MAX, INT32_MIN,
                                   INT32_MIN + 1, 2000000000, -2000000000};
    std::uint32_t seed = 17;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The top five bits are 0 to 31, so `bits` is 1 to 32 and the shift below stays within 0
        // to 31, as a shift by 32 would be undefined. Unscaled 32-bit numbers would hardly ever be
        // short ones.
        const int bits = 1 + static_cast<int>(seed >> 27);  // every magnitude from 1 to 32 bits
        seed = seed * 1103515245u + 12345u;
        v.push_back(static_cast<std::int32_t>(seed >> (32 - bits)) * ((seed & 1) ? -1 : 1));
    }
    return v;
}

// A writer returns the end of its text, and the string is built from start and end, so this does
// not depend on a terminating null.
std::string Written(char* (*write)(char*, std::int32_t), std::int32_t value) {
    char text[32];
    return std::string(text, write(text, value));
}

TEST(NumberText, WritersGivePrintfsText) {
    char expected[40], text[32];
    for (const std::int32_t v : Values()) {
        // The sign must survive a zero whole part: -5 is written as -0.005, and 105250 as 105.250.
        std::snprintf(expected, sizeof expected, "%1.3lf", v / 1000.0);
        EXPECT_EQ(Written(WriteThousandths, v), expected) << v;
        std::snprintf(expected, sizeof expected, "%ld", static_cast<long>(v));
        EXPECT_EQ(std::string(text, WriteInteger(text, v)), expected) << v;
        // The width counts the sign and is only a minimum: -9 at width 4 gives -009, and 1000 at
        // width 2 is still written in full.
        for (int width : {1, 2, 4, 9}) {
            std::snprintf(expected, sizeof expected, "%0*d", width, v);
            EXPECT_EQ(std::string(text, WritePaddedInteger(text, v, width)), expected) << v << " width " << width;
        }
    }
    // This value has no positive counterpart in 64 bits, so a writer that simply negates its input
    // would overflow here.
    EXPECT_EQ(std::string(text, WriteInteger(text, INT64_MIN)), "-9223372036854775808");
}

// The printf forms FormatDate stood for, as the oracle.
std::string PrintfDate(char form, int y, int m, int d) {
    char buf[20];
    switch (form) {
        case '1': std::snprintf(buf, 20, "%02d%02d%02d", m, d, y); break;
        case '2': std::snprintf(buf, 20, "%02d/%02d/%02d", y, m, d); break;
        case '3': std::snprintf(buf, 20, "%02d%02d%02d", y, m, d); break;
        case '4': std::snprintf(buf, 20, "%02d/%02d/%02d", d, m, y); break;
        case '5': std::snprintf(buf, 20, "%02d%02d%02d", d, m, y); break;
        case '6': std::snprintf(buf, 20, "%02d%02d%04d", m, d, y); break;
        case '7': std::snprintf(buf, 20, "%04d%02d%02d", y, m, d); break;
        case '8': std::snprintf(buf, 20, "%02d%02d%04d", d, m, y); break;
        // The day number is cut to 16 unsigned bits, so -1 would print as 65535. Size 6 holds the
        // five digits of that largest value and the null.
        case '9': std::snprintf(buf, 6, "%hu", static_cast<unsigned short>(DayNumber(y, m, d))); break;
        // Form 0 and any unknown character, such as the x in the test below, come here.
        default: std::snprintf(buf, 20, "%02d/%02d/%02d", m, d, y); break;
    }
    return buf;
}

TEST(NumberText, FormatDateGivesPrintfsTextInEveryForm) {
    // These are limits of the packed fields, not of the calendar: a signed 16-bit year, and a
    // month and day of 8 bits each.
    const int years[] = {-32768, -1000, -5, 0, 5, 19, 99, 100, 999, 1998, 2000, 2024, 9999, 32767};
    const int fields[] = {0, 1, 9, 10, 12, 28, 31, 99, 100, 255};
    char text[20];
    for (char form : std::string("0123456789x")) {
        for (int y : years)
            for (int m : fields)
                for (int d : fields) {
                    // The day takes the top byte, the month the next and the year the low 16 bits,
                    // so 9 January 2023 is 0x090107E7. Without the 16-bit cast a negative year
                    // would spread its sign bits over month and day.
                    const PackedDate date = (static_cast<PackedDate>(d) << 24) | (static_cast<PackedDate>(m) << 16) |
                                            static_cast<std::uint16_t>(y);
                    // The year must come back with its sign. The assertion ends the test here,
                    // since the text comparison would mean little after a wrong unpacking.
                    ASSERT_EQ(DateYear(date), y);
                    EXPECT_EQ(FormatDate(text, form, date), PrintfDate(form, y, m, d))
                        << "form " << form << " " << y << "-" << m << "-" << d;
                }
    }
    // The shared buffer when none is given.
    EXPECT_STREQ(FormatDate(nullptr, '7', PackDate(2023, 1, 9)), "20230109");
}

}  // namespace
