/*
 * Checks relative strength, performance and standard deviation on prices held as int32
 * thousandths. Each test lets Fill supply the output buffer to the compute call, then compares the
 * stored integers, the returned range or both. Short hand-worked series fix the scaling and the
 * zero cases. Two longer tests compare against a second, plainer calculation: a two-pass deviation
 * from the mean, and ScanningRelativeStrength, which spells out how dates are matched.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "indicators/relative/relative_compute.h"
#include "series_fixture.h"

namespace {

std::vector<PackedDate> Days(std::initializer_list<int> days) {
    std::vector<PackedDate> out;
    for (int d : days) out.push_back(PackDate(1998, 1, d));
    return out;
}

// A ratio of 1 is stored as 10000. With every value equal, the range is expected to open by 100 on
// each side, so top stays above bottom.
TEST(RelativeStrength, AgainstItselfEveryValueIsOne) {
    const auto dates = Days({5, 6, 7, 8});
    const Series close = Thousandths({10, 11.5, 9, 13});
    NaturalRange range{};
    Series v = Fill(4, [&](std::int32_t* out) {
        range = ComputeRelativeStrength(dates.data(), close.data(), 4, dates.data(), close.data(), 4, out);
    });
    EXPECT_EQ(v, Series(4, 10000));
    EXPECT_EQ(range.top, 10100);
    EXPECT_EQ(range.bottom, 9900);
}

// Days without a weekly record get 0 rather than the last ratio. The 12th misses and sends the
// search back to the start, from where the 16th is still found.
TEST(RelativeStrength, DailyAgainstWeeklyMatchesOnlyCommonDates) {
    const auto daily = Days({5, 6, 7, 8, 9, 12, 13, 14, 15, 16});
    const Series close = Thousandths({10, 11, 12, 13, 14, 15, 16, 17, 18, 20});
    const auto weekly = Days({9, 16});
    const Series weeklyClose = Thousandths({7, 8});
    Series v = Fill(10, [&](std::int32_t* out) {
        ComputeRelativeStrength(daily.data(), close.data(), 10, weekly.data(), weeklyClose.data(), 2, out);
    });
    // 14 / 7 on the 9th, 20 / 8 on the 16th.
    EXPECT_EQ(v, (Series{0, 0, 0, 0, 20000, 0, 0, 0, 0, 25000}));
}

TEST(RelativeStrength, MissAfterMatchSearchesFromTheStartAgainZeroReferenceCloseGivesZero) {
    // The reference holds the 6th before the 5th; the 6th is found again after the
    // 5th matched at the end because a miss restarts the search.
    const auto dates = Days({6, 5, 7, 6});
    const Series close = Thousandths({12, 10, 14, 12});
    const auto refDates = Days({6, 5, 8});
    const Series refClose = Thousandths({6, 0, 1});
    // The 5th gives 0 because its reference close is 0, yet it still counts as a match. The miss
    // that rewinds the search is the 7th: without it the last 6th would be looked for from index
    // 2, where only the 8th remains, and would give 0.
    Series v = Fill(4, [&](std::int32_t* out) {
        ComputeRelativeStrength(dates.data(), close.data(), 4, refDates.data(), refClose.data(), 3, out);
    });
    EXPECT_EQ(v, (Series{20000, 0, 0, 20000}));

    // A reference record is used once: a repeated date after a match finds nothing.
    const auto twice = Days({5, 5});
    const auto once = Days({5});
    const Series pair = Thousandths({10, 10});
    const Series single = Thousandths({5});
    Series w = Fill(2, [&](std::int32_t* out) {
        ComputeRelativeStrength(twice.data(), pair.data(), 2, once.data(), single.data(), 1, out);
    });
    EXPECT_EQ(w, (Series{20000, 0}));
}

TEST(RelativeStrength, NoCommonDateGivesAUsableRange) {
    const auto dates = Days({5});
    const auto other = Days({9});
    const Series close = Thousandths({10});
    NaturalRange range{};
    Fill(1, [&](std::int32_t* out) {
        range = ComputeRelativeStrength(dates.data(), close.data(), 1, other.data(), close.data(), 1, out);
    });
    EXPECT_GT(range.top, range.bottom);
}

// Values are thousandths of a percent: 5 to 10 is a gain of 100 %, stored as 100000, and 8 to 10
// gives 25000. The zero close yields 0, and the last record gains nothing on itself.
TEST(Performance, GainToTheLastRecord) {
    const Series close = Thousandths({5, 0, 8, 10});
    NaturalRange range{};
    Series v = Fill(4, [&](std::int32_t* out) { range = ComputePerformance(close.data(), 4, out); });
    EXPECT_EQ(v, (Series{100000, 0, 25000, 0}));
    EXPECT_EQ(range.top, 100000);
    EXPECT_EQ(range.bottom, 0);
}

TEST(StandardDeviation, ConstantCloseIsZeroWithFiveToZeroRange) {
    const Series close = Thousandths({7, 7, 7, 7, 7});
    NaturalRange range{};
    Series v = Fill(5, [&](std::int32_t* out) { range = ComputeStandardDeviation(close.data(), 5, 3, out); });
    EXPECT_EQ(v, Series(5, 0));
    EXPECT_EQ(range.top, 5);
    EXPECT_EQ(range.bottom, 0);
}

// Textbook population standard deviation of the last n closes, computed directly
// from the mean (two passes per window), rounded to thousandths.
TEST(StandardDeviation, MatchesTwoPassPopulationDefinition) {
    Series close;
    for (int i = 0; i < 400; ++i) close.push_back(80000 + (i * 6007) % 4001 - 2000 + i * 30);
    for (int n : {2, 5, 14, 50}) {
        Series v = Fill(400, [&](std::int32_t* out) { ComputeStandardDeviation(close.data(), 400, n, out); });
        // Records before the first full window hold 0; for n = 5 these are records 0 to 3.
        for (int i = 0; i < n - 1; ++i) ASSERT_EQ(v[i], 0);
        for (int i = n - 1; i < 400; ++i) {
            double mean = 0;
            for (int j = i - n + 1; j <= i; ++j) mean += close[j] / 1000.0;
            mean /= n;
            double ss = 0;
            for (int j = i - n + 1; j <= i; ++j) ss += (close[j] / 1000.0 - mean) * (close[j] / 1000.0 - mean);
            double sd = std::sqrt(ss / n);
            // One thousandth of slack, as the two calculations may round differently.
            EXPECT_NEAR(v[i], std::round(sd * 1000.0), 1.0) << "n=" << n << " i=" << i;
        }
    }
}

}  // namespace

namespace {

// The matching rule written as a plain scan: search forward from the record after the
// previous match, and from the first record after a miss.
Series ScanningRelativeStrength(const std::vector<PackedDate>& dates, const Series& close,
                                const std::vector<PackedDate>& refDates, const Series& refClose) {
    Series out(dates.size(), 0);
    size_t p = 0;
    for (size_t i = 0; i < dates.size(); ++i) {
        size_t r = p;
        while (r < refDates.size() && refDates[r] != dates[i]) ++r;
        if (r < refDates.size()) {
            // The results are compared for exact equality, so the truncating cast matters: 2000 /
            // 3000 is stored as 6666, not 6667.
            const double v = refClose[r] != 0 ? static_cast<double>(close[i]) / refClose[r] * 10000.0 : 0.0;
            out[i] = static_cast<std::int32_t>(v);
            p = r + 1;
        } else {
            // The record that missed is not tried again from the start; only the next one is. With
            // reference days 5, 6 and dates 6, 5, 5, the first 5 gives 0 and the second matches.
            p = 0;
        }
    }
    return out;
}

TEST(RelativeStrength, IndexedMatchingEqualsTheScanOnGappedAndRepeatedDates) {
    std::uint32_t seed = 7;
    // The fixed seed and wrapping unsigned arithmetic repeat the same data on every run, while the
    // state carried over makes the rounds differ.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 40; ++round) {
        // Dates drawn from a small set, so there are gaps, repeats and dates out of order.
        std::vector<PackedDate> dates, refDates;
        Series close, refClose;
        // m can be 0, which leaves the reference empty; n is at least 20.
        const int n = 20 + static_cast<int>(next() % 200), m = static_cast<int>(next() % 200);
        for (int i = 0; i < n; ++i) {
            dates.push_back(PackDate(2000, 1, 1 + static_cast<int>(next() % 28)));
            close.push_back(1000 + static_cast<std::int32_t>(next() % 5000));
        }
        for (int i = 0; i < m; ++i) {
            refDates.push_back(PackDate(2000, 1, 1 + static_cast<int>(next() % 28)));
            refClose.push_back(static_cast<std::int32_t>(next() % 4000));  // zeros too
        }
        Series v = Fill(n, [&](std::int32_t* out) {
            ComputeRelativeStrength(dates.data(), close.data(), n, refDates.data(), refClose.data(), m, out);
        });
        EXPECT_EQ(v, ScanningRelativeStrength(dates, close, refDates, refClose)) << "round " << round;
    }
}

}  // namespace
