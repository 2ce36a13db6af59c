#include <gtest/gtest.h>

#include "indicators/volume/volume_compute.h"
#include "series_fixture.h"

namespace {

// Textbook on-balance volume: running total adding the volume of up closes and
// subtracting that of down closes.
TEST(OnBalanceVolume, MatchesTextbookRunningTotal) {
    Series close, volume;
    for (int i = 0; i < 300; ++i) {
        close.push_back(20000 + (i * 4099) % 777 - ((i / 10) % 2) * 200);
        volume.push_back(1000 + (i * 313) % 9000);
    }
    Series v = Fill(300, [&](std::int32_t* out) { ComputeOnBalanceVolume(close.data(), volume.data(), 300, out); });
    long long total = 0;
    for (int i = 0; i < 300; ++i) {
        if (i > 0 && close[i] > close[i - 1]) total += volume[i];
        if (i > 0 && close[i] < close[i - 1]) total -= volume[i];
        ASSERT_EQ(v[i], total) << i;
    }
}

TEST(OnBalanceVolume, GoingNegativeKeepsRangeFromData) {
    const Series close = Thousandths({10, 9, 9, 8, 9});
    const Series volume{100, 200, 300, 400, 50};
    NaturalRange range{};
    Series v = Fill(5, [&](std::int32_t* out) { range = ComputeOnBalanceVolume(close.data(), volume.data(), 5, out); });
    EXPECT_EQ(v, (Series{0, -200, -200, -600, -550}));
    EXPECT_EQ(range.top, 0);
    EXPECT_EQ(range.bottom, -600);
}

// The running total is held at the 32-bit limits, and goes on from the held value.
TEST(OnBalanceVolume, HoldsTheTotalAtThe32BitLimits) {
    const Series close{1, 2, 3, 4, 3, 2, 1, 0, -1, 0};
    const Series volume{0, INT32_MAX, INT32_MAX, 5, 7, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX, 9};
    Series v = Fill(10, [&](std::int32_t* out) { ComputeOnBalanceVolume(close.data(), volume.data(), 10, out); });
    // Up (held from the second on), down 7, down by -2^31 (held), down, down, down (held), up 9.
    EXPECT_EQ(v, (Series{0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX - 7, INT32_MAX, 0, -INT32_MAX, INT32_MIN,
                         INT32_MIN + 9}));
}

TEST(VolumeTrends, HandCheckedStepsAndZeroGuards) {
    // +10 % on 1000 shares; a zero volume; a zero close; -50 % on 2000 shares.
    const Series close = Thousandths({10, 11, 12, 0, 10, 5});
    const Series volume{500, 1000, 0, 100, 100, 2000};
    Series nvt = Fill(6, [&](std::int32_t* out) { ComputeNegativeVolumeTrend(close.data(), volume.data(), 6, out); });
    Series pvt = Fill(6, [&](std::int32_t* out) { ComputePositiveVolumeTrend(close.data(), volume.data(), 6, out); });
    // NVT step = change x 10000 / V x 10000: 0.1 -> 10000; -0.5 -> -25000.
    EXPECT_EQ(nvt, (Series{0, 10000, 10000, 10000, 10000, -15000}));
    // PVT step = V x change x 1000: 100000; -1000000.
    EXPECT_EQ(pvt, (Series{0, 100000, 100000, 100000, 100000, -900000}));
}

TEST(VolumeIndexes, StepOnlyOnTheirVolumeDirectionWithoutCompounding) {
    const Series close = Thousandths({100, 101, 102.01, 103, 0, 10, 11});
    const Series volume{500, 400, 300, 900, 800, 100, 100};
    Series nvi = Fill(7, [&](std::int32_t* out) { ComputeVolumeIndex(close.data(), volume.data(), 7, VolumeIndexNegative, out); });
    Series pvi = Fill(7, [&](std::int32_t* out) { ComputeVolumeIndex(close.data(), volume.data(), 7, VolumeIndexPositive, out); });
    // A 1 % rise on falling volume adds exactly 1000 whatever the level (records 1 and 2);
    // record 4 falls 100 % on falling volume; record 5 follows a zero close: step 0;
    // record 6 rises 10 % on unchanged volume: neither index moves.
    EXPECT_EQ(nvi, (Series{100000, 101000, 102000, 102000, 2000, 2000, 2000}));
    // Record 3 rises 0.9706 % on rising volume.
    EXPECT_EQ(pvi, (Series{100000, 100000, 100000, 100970, 100970, 100970, 100970}));
}

TEST(WeightedClose, IntegerQuarterOfHighLowAndTwoCloses) {
    const Series high{10003, 20000};
    const Series low{10000, 19000};
    const Series close{10001, 19999};
    Series v = Fill(2, [&](std::int32_t* out) { ComputeWeightedClose(high.data(), low.data(), close.data(), 2, out); });
    EXPECT_EQ(v, (Series{10001, 19749}));
}

TEST(VolumeAccumulation, FlatBarUnchangedAndRangeContainsZero) {
    const Series high = Thousandths({10, 12, 11, 11});
    const Series low = Thousandths({9, 10, 11, 10});
    const Series close = Thousandths({9, 11.5, 11, 10.25});
    const Series volume{100, 1000, 5000, 400};
    NaturalRange range{};
    Series v = Fill(4, [&](std::int32_t* out) {
        range = ComputeVolumeAccumulation(high.data(), low.data(), close.data(), volume.data(), 4, out);
    });
    // Record 1: ((1.5) - (0.5)) / 2 = 0.5 -> +500; record 2 flat: +0; record 3: (0.25 - 0.75) / 1 -> -200.
    EXPECT_EQ(v, (Series{0, 500, 500, 300}));
    EXPECT_EQ(range.top, 500);
    EXPECT_EQ(range.bottom, 0);
}

TEST(ForceIndex, DivisorOnlyForNonIntradayDataWithLargeVolumes) {
    const Series close{0, 1, 25000, 26000};
    EXPECT_EQ(ForceDivisor(close.data(), 4, 1, 151), 12500);  // first nonzero half: 1/2 = 0 is skipped
    EXPECT_EQ(ForceDivisor(close.data(), 4, 1, 150), 1);
    EXPECT_EQ(ForceDivisor(close.data(), 4, 4, 100000), 1);   // intraday
    const Series tiny{1, 1};
    EXPECT_EQ(ForceDivisor(tiny.data(), 2, 1, 1000), 1);
}

TEST(ForceIndex, SmoothsTheNormalisedForceWithoutOverflow) {
    // Price change 1.000 on 3,000,000 shares: 3e9 overflows int32 before the division.
    const Series close{20000, 21000, 21000, 20000};
    const Series volume{1000, 3000000, 10, 3000000};
    Series v = Fill(4, [&](std::int32_t* out) { ComputeForceIndex(close.data(), volume.data(), 4, 1, 10000, out); });
    // n = 1 (k = 1) follows f / d: 300000, 0, -300000.
    EXPECT_EQ(v, (Series{0, 300000, 0, -300000}));
    Series s = Fill(4, [&](std::int32_t* out) { ComputeForceIndex(close.data(), volume.data(), 4, 3, 10000, out); });
    // k = 0.5 over the previous stored value: 150000, 75000, -112500.
    EXPECT_EQ(s, (Series{0, 150000, 75000, -112500}));
}

TEST(VolumeRanges, FlatSeriesAndEmptySeries) {
    NaturalRange flat = VolumeRange(700, 700);
    EXPECT_EQ(flat.top, 701);
    EXPECT_EQ(flat.bottom, 699);
    NaturalRange oi = OpenInterestRange(700, 700);
    EXPECT_EQ(oi.top, 707);
    EXPECT_EQ(oi.bottom, 693);
    NaturalRange none = OpenInterestRange(INT32_MIN, INT32_MAX);
    EXPECT_EQ(none.top, 5);
    EXPECT_EQ(none.bottom, -5);
}

}  // namespace
