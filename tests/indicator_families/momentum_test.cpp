#include <gtest/gtest.h>

#include "indicators/momentum/momentum_compute.h"
#include "series_fixture.h"

namespace {

TEST(RateOfChange, HandCheckedValuesZeroEarlierCloseAndRange) {
    const Series close = Thousandths({10, 11, 12, 0, 12, 15});
    NaturalRange range{};
    Series v = Fill(6, [&](std::int32_t* out) { range = ComputeRateOfChange(close.data(), 6, 2, out); });
    // Leading records 0; 12 vs 10 is +20 %; 0 vs 11 is -100 %; 15 over a zero earlier close is 0.
    EXPECT_EQ(v, (Series{0, 0, 20000, -100000, 0, 0}));
    // Range from records n on (-100000 .. 20000), then made symmetric about 0.
    EXPECT_EQ(range.top, 100000);
    EXPECT_EQ(range.bottom, -100000);
}

TEST(RateOfChange, LeadingZerosDoNotCountInTheRange) {
    const Series close = Thousandths({10, 10, 11, 12});
    NaturalRange range{};
    Fill(4, [&](std::int32_t* out) { range = ComputeRateOfChange(close.data(), 4, 2, out); });
    // Values 10000 and 20000 only: the leading zeros would pull the bottom to 0.
    EXPECT_EQ(range.top, 20000);
    EXPECT_EQ(range.bottom, -20000);
}

// Textbook rate of change, written independently: 100 x (C[i] / C[i-n] - 1).
TEST(RateOfChange, MatchesTextbookDefinitionOverLongSeries) {
    Series close;
    for (int i = 0; i < 200; ++i) close.push_back(50000 + (i * 7919) % 3001 - 1500);
    for (int n : {1, 5, 12, 30}) {
        Series v = Fill(200, [&](std::int32_t* out) { ComputeRateOfChange(close.data(), 200, n, out); });
        for (int i = 0; i < 200; ++i) {
            double expected = i < n ? 0.0 : 100.0 * (close[i] / static_cast<double>(close[i - n]) - 1.0) * 1000.0;
            EXPECT_NEAR(v[i], expected, 1.0) << "n=" << n << " i=" << i;
        }
    }
}

TEST(RateOfChange, PeriodCountMinusOneLeavesOneValue) {
    const Series volume{100, 200, 300, 400, 500};
    Series v = Fill(5, [&](std::int32_t* out) { ComputeRateOfChange(volume.data(), 5, 4, out); });
    EXPECT_EQ(v, (Series{0, 0, 0, 0, 400000}));
}

TEST(PriceMomentum, UnchangedIsHundredAndRangeCentresOnHundred) {
    const Series flat = Thousandths({20, 20, 20, 20});
    NaturalRange range{};
    Series v = Fill(4, [&](std::int32_t* out) { range = ComputePriceMomentum(flat.data(), 4, 1, out); });
    EXPECT_EQ(v, (Series{0, 100000, 100000, 100000}));
    // Equal range 100000 widened by 1 %, then symmetric about 100000.
    EXPECT_EQ(range.top, 101000);
    EXPECT_EQ(range.bottom, 99000);

    const Series moves = Thousandths({10, 12, 9, 0, 10});
    v = Fill(5, [&](std::int32_t* out) { range = ComputePriceMomentum(moves.data(), 5, 1, out); });
    EXPECT_EQ(v, (Series{0, 120000, 75000, 0, 0}));
    // Values 0 .. 120000: the bottom is farther from 100000, so the top mirrors it.
    EXPECT_EQ(range.bottom, 0);
    EXPECT_EQ(range.top, 200000);
}

TEST(AverageOscillator, HandCheckedSmoothingSeededWithFirstValue) {
    const Series x{1000, 2000, 2000};
    NaturalRange range{};
    // a = 1 follows the input (k = 1); b = 3 halves each step (k = 0.5).
    Series v = Fill(3, [&](std::int32_t* out) { range = ComputeAverageOscillator(x.data(), 3, 1, 3, out); });
    EXPECT_EQ(v, (Series{0, 500, 250}));
    EXPECT_EQ(range.top, 500);
    EXPECT_EQ(range.bottom, -500);
}

TEST(AverageOscillator, EqualPeriodsGiveZerosAndTheFiveRange) {
    const Series x = Thousandths({10, 13, 9, 11, 17});
    NaturalRange range{};
    Series v = Fill(5, [&](std::int32_t* out) { range = ComputeAverageOscillator(x.data(), 5, 7, 7, out); });
    EXPECT_EQ(v, (Series{0, 0, 0, 0, 0}));
    EXPECT_EQ(range.top, 5);
    EXPECT_EQ(range.bottom, -5);
}

}  // namespace
