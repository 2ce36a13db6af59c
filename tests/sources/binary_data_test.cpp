// The conversions the binary readers share: YYMMDD dates with and without a century
// digit, singles delivered as their shortest decimal, bounded little-endian reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "sources/binary_data.h"

namespace {

TEST(BinaryData, DatesFromYymmddNumbers) {
    struct Case {
        double value;
        PackedDate date;
    } cases[] = {
        {980115, PackDate(98, 1, 15)},     // six digits keep the two-digit year
        {980115.75, PackDate(98, 1, 15)},
        {50115, PackDate(5, 1, 15)},       // 2005 written without its leading zero
        {1000103, PackDate(2000, 1, 3)},   // a century digit gives the full year
        {1111227, PackDate(2011, 12, 27)},
        {0, 0},
        {-980115, 0},
        {10000000, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DateFromYymmdd(c.value), c.date) << c.value;
}

TEST(BinaryData, SinglesReadAsTheyWereWritten) {
    EXPECT_EQ(ShortestDouble(79.7f), 79.7);
    EXPECT_EQ(ShortestDouble(0.1f), 0.1);
    EXPECT_EQ(ShortestDouble(1308.62f), 1308.62);
    EXPECT_EQ(ShortestDouble(-2.25f), -2.25);
    EXPECT_EQ(ShortestDouble(std::numeric_limits<float>::infinity()), 0.0);
    // MBF 79.7: mantissa 0x9F6666, exponent 152 - 17.
    EXPECT_EQ(ReadMbf(std::string("\x66\x66\x1F\x87", 4), 0), 79.7);
    EXPECT_EQ(ReadMbf(std::string("\x00\x00\x90\x82", 4), 0), -2.25);
}

TEST(BinaryData, ReadsOutsideTheBufferGiveZero) {
    const std::string bytes("\x34\x12\x56", 3);
    EXPECT_EQ(ReadU16(bytes, 0), 0x1234u);
    EXPECT_EQ(ReadU24(bytes, 0), 0x561234u);
    EXPECT_EQ(ReadI16(std::string("\xFE\xFF", 2), 0), -2);
    EXPECT_EQ(ReadU16(bytes, 2), 0u);
    EXPECT_EQ(ReadU24(bytes, 1), 0u);
    EXPECT_EQ(ReadU8(bytes, 3), 0u);
    EXPECT_EQ(ReadMbf(bytes, 0), 0.0);
    EXPECT_EQ(ReadU16(bytes, static_cast<std::size_t>(-1)), 0u);
    EXPECT_EQ(ReadName(std::string("AB\0CD  ", 8), 0, 8), "AB");  // cut at the NUL
    EXPECT_EQ(ReadName("IBM.    ", 0, 8), "IBM.");
}

}  // namespace
