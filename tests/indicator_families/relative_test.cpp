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
        for (int i = 0; i < n - 1; ++i) ASSERT_EQ(v[i], 0);
        for (int i = n - 1; i < 400; ++i) {
            double mean = 0;
            for (int j = i - n + 1; j <= i; ++j) mean += close[j] / 1000.0;
            mean /= n;
            double ss = 0;
            for (int j = i - n + 1; j <= i; ++j) ss += (close[j] / 1000.0 - mean) * (close[j] / 1000.0 - mean);
            double sd = std::sqrt(ss / n);
            EXPECT_NEAR(v[i], std::round(sd * 1000.0), 1.0) << "n=" << n << " i=" << i;
        }
    }
}

}  // namespace
