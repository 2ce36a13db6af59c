// The simple average against the running double sum the price graph drew it from.
#include "graph/simple_average.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "indicator_families/series_fixture.h"

namespace {

// The former loop: a running sum in double, one output per full window.
std::vector<double> RunningSumAverages(const std::vector<std::int32_t>& v, int n) {
    std::vector<double> out;
    double sum = 0;
    // Needs 1 <= n <= v.size(): nothing here checks n, and a longer window would read past the
    // end. For n = 1 this loop adds nothing.
    for (int i = 0; i <= n - 2; ++i) sum += v[i];
    for (int i = n - 1; i < static_cast<int>(v.size()); ++i) {
        sum += v[i];
        out.push_back(sum / n);
        // Dropping the oldest value after the output leaves n - 1 values for the next step. With
        // {3, 6, 9, 12} and n = 3: 18 / 3 = 6, drop 3, then 27 / 3 = 9.
        sum -= v[i - n + 1];
    }
    return out;
}

void ExpectSameAsRunningSum(const std::vector<std::int32_t>& v, int n) {
    const int count = static_cast<int>(v.size());
    const std::vector<double> expected = RunningSumAverages(v, n);
    std::vector<double> out(expected.size() + 1, -7.5);  // one past the end stays untouched
    SimpleAverages(v.data(), count, n, out.data());
    // Compared exactly, without a tolerance: sums of at most 16384 int32 values stay within 2^45
    // in size, so a double holds them without rounding.
    for (std::size_t k = 0; k < expected.size(); ++k)
        ASSERT_EQ(out[k], expected[k]) << "count " << count << " n " << n << " output " << k;
    EXPECT_EQ(out.back(), -7.5) << "count " << count << " n " << n;
}

TEST(SimpleAverage, MatchesTheRunningSumOnRandomValuesAcrossTheInt32Range) {
    std::mt19937 rng(20270103);
    std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<std::int32_t> price(-5000, 90000);
    for (int count : {1, 2, 3, 7, 19, 20, 21, 33, 64, 257, 16384}) {
        for (bool wide : {true, false}) {
            std::vector<std::int32_t> v(static_cast<std::size_t>(count));
            for (auto& x : v) x = wide ? any(rng) : price(rng);
            // For small counts the list holds 0, repeats and periods beyond the count; the check
            // below drops those outside 1 to count.
            for (int n : {1, 2, 3, 5, 8, 19, 20, 21, 200, count - 1, count})
                if (n >= 1 && n <= count) ExpectSameAsRunningSum(v, n);
        }
    }
    // The first window sums to -2147483649, one below INT32_MIN, so a 32-bit sum would overflow.
    ExpectSameAsRunningSum({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX}, 3);
}

TEST(SimpleAverage, WritesNothingWithoutAFullWindowOrAPeriod) {
    const std::vector<std::int32_t> v = {5, -3, 8};
    // Checked directly, since the running sum cannot take these periods.
    for (int n : {4, 0, -2}) {
        std::vector<double> out(4, -7.5);
        SimpleAverages(v.data(), 3, n, out.data());
        EXPECT_EQ(out, std::vector<double>(4, -7.5)) << "n " << n;
    }
}

class SimpleAverageSamples : public GoldenTableTest {};

TEST_F(SimpleAverageSamples, MatchesTheRunningSumOnEveryReferenceSeries) {
    for (const auto& [name, entry] : entries)
        for (const auto& values : entry.arrays) {
            const Series v = Thousandths(values);
            for (int n : {1, 2, 5, 10, 20})
                if (n <= static_cast<int>(v.size())) ExpectSameAsRunningSum(v, n);
        }
}

}  // namespace
