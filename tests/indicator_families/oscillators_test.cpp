#include <gtest/gtest.h>

#include <algorithm>

#include "indicators/oscillators/oscillator_compute.h"
#include "series_fixture.h"

namespace {

struct RsiCase {
    const char* name;
    std::vector<double> close;
    int n;
    RsiSmoothing smoothing;
    Series expected;
};

TEST(Rsi, TableOfHandCheckedSeries) {
    const RsiCase cases[] = {
        {"rising", {1, 2, 3, 4, 5}, 2, RsiWilder, {0, 0, 100000, 100000, 100000}},
        {"falling", {5, 4, 3, 2, 1}, 2, RsiWilder, {0, 0, 0, 0, 0}},
        {"flat", {3, 3, 3, 3}, 2, RsiWilder, {0, 0, 0, 0}},
        // Changes +1, -1, +2, -1: first 50; Wilder adds the new move / n to the averages.
        {"wilder", {10, 11, 10, 12, 11}, 2, RsiWilder, {0, 0, 50000, 83333, 50000}},
        // Running sums drop the oldest change: up 2, down 1 at records 3 and 4.
        {"running sums", {10, 11, 10, 12, 11}, 2, RsiRunningSums, {0, 0, 50000, 66666, 66666}},
    };
    for (const RsiCase& c : cases) {
        const Series close = Thousandths(c.close);
        const int count = static_cast<int>(close.size());
        Series v = Fill(count, [&](std::int32_t* out) { ComputeRsi(close.data(), count, c.n, c.smoothing, out); });
        EXPECT_EQ(v, c.expected) << c.name;
    }
}

// Textbook fast %K: 100 x (C - lowest low) / (highest high - lowest low) over k records.
double TextbookPercentK(const Series& h, const Series& l, const Series& c, int i, int k) {
    double hh = *std::max_element(h.begin() + (i - k + 1), h.begin() + i + 1);
    double ll = *std::min_element(l.begin() + (i - k + 1), l.begin() + i + 1);
    return 100.0 * (c[i] - ll) / (hh - ll);
}

struct Bars {
    Series high, low, close;
};
Bars WavyBars(int count) {
    Bars b;
    for (int i = 0; i < count; ++i) {
        int mid = 40000 + ((i * 37) % 23) * 250 - ((i * 11) % 7) * 400;
        b.high.push_back(mid + 300 + (i % 5) * 40);
        b.low.push_back(mid - 280 - (i % 3) * 60);
        b.close.push_back(mid + ((i * 13) % 9 - 4) * 60);
    }
    return b;
}

TEST(Stochastic, SlowdownOneIsTextbookPercentK) {
    const Bars b = WavyBars(120);
    for (int k : {1, 5, 14}) {
        Series v = Fill(120, [&](std::int32_t* out) {
            ComputeStochastic(b.high.data(), b.low.data(), b.close.data(), 120, k, 1, out);
        });
        for (int i = 0; i < 120; ++i) {
            if (i < k - 1) {
                EXPECT_EQ(v[i], 0) << "k=" << k << " i=" << i;
                continue;
            }
            EXPECT_NEAR(v[i], TextbookPercentK(b.high, b.low, b.close, i, k) * 1000.0, 1.0) << "k=" << k << " i=" << i;
        }
    }
}

TEST(Stochastic, SlowdownSmoothsOverThePreviousSmoothedValue) {
    // k = 2: raw %K 0 .. 100 from record 1; s = 3 halves every step toward the raw value.
    const Series high = Thousandths({10, 12, 12, 12, 12});
    const Series low = Thousandths({8, 8, 8, 10, 10});
    const Series close = Thousandths({9, 12, 8, 12, 11});
    Series v = Fill(5, [&](std::int32_t* out) { ComputeStochastic(high.data(), low.data(), close.data(), 5, 2, 3, out); });
    // raw: 0, 100000, 0, 100000, 50000; v(1) = raw(1); then halfway steps.
    EXPECT_EQ(v, (Series{0, 100000, 50000, 75000, 62500}));
    // s = 6 (factor 2/7): each step starts from the truncated previous value.
    Series w = Fill(5, [&](std::int32_t* out) { ComputeStochastic(high.data(), low.data(), close.data(), 5, 2, 6, out); });
    EXPECT_EQ(w, (Series{0, 100000, 71428, 79591, 71136}));
}

TEST(HighLowOscillators, FlatWindowRepeatsThePreviousValue) {
    const Series high = Thousandths({10, 12, 11, 11, 11});
    const Series low = Thousandths({8, 9, 11, 11, 11});
    const Series close = Thousandths({9, 10, 11, 11, 11});
    Series k = Fill(5, [&](std::int32_t* out) { ComputeStochastic(high.data(), low.data(), close.data(), 5, 2, 1, out); });
    Series r = Fill(5, [&](std::int32_t* out) { ComputeWilliamsR(high.data(), low.data(), close.data(), 5, 2, out); });
    // Record 1: window 8..12; record 2: 9..12; records 3-4: 11..11 repeat record 2.
    EXPECT_EQ(k, (Series{0, 50000, 66666, 66666, 66666}));
    EXPECT_EQ(r, (Series{0, 50000, 33333, 33333, 33333}));
    // A flat window on record 0 (period 1) gives 0.
    const Series flat = Thousandths({5, 5});
    Series f = Fill(2, [&](std::int32_t* out) { ComputeWilliamsR(flat.data(), flat.data(), flat.data(), 2, 1, out); });
    EXPECT_EQ(f, (Series{0, 0}));
}

// Textbook Williams %R (as a positive fraction): (HH - C) / (HH - LL) over n records.
TEST(WilliamsR, MatchesTextbookDefinitionAndCloseAtHighIsZero) {
    const Bars b = WavyBars(100);
    const int n = 10;
    Series v = Fill(100, [&](std::int32_t* out) { ComputeWilliamsR(b.high.data(), b.low.data(), b.close.data(), 100, n, out); });
    for (int i = n - 1; i < 100; ++i) {
        double hh = *std::max_element(b.high.begin() + (i - n + 1), b.high.begin() + i + 1);
        double ll = *std::min_element(b.low.begin() + (i - n + 1), b.low.begin() + i + 1);
        EXPECT_NEAR(v[i], (hh - b.close[i]) / (hh - ll) * 100000.0, 1.0) << i;
    }
    const Series high = Thousandths({10, 11, 12});
    const Series low = Thousandths({9, 9, 9});
    Series top = Fill(3, [&](std::int32_t* out) { ComputeWilliamsR(high.data(), low.data(), high.data(), 3, 3, out); });
    EXPECT_EQ(top[2], 0);
}

TEST(Cci, PeriodOneIsZeroEverywhereAndRangeStaysAtLeastTwoHundred) {
    const Bars b = WavyBars(30);
    NaturalRange range{};
    Series v = Fill(30, [&](std::int32_t* out) {
        range = ComputeCci(b.high.data(), b.low.data(), b.close.data(), 30, 1, out);
    });
    EXPECT_EQ(v, Series(30, 0));
    EXPECT_EQ(range.top, 200000);
    EXPECT_EQ(range.bottom, -200000);
}

TEST(Cci, FirstValueAtTwoNMinusTwoAndSymmetricRange) {
    // Close only (no high/low); n = 2: values from record 2 on.
    const Series close = Thousandths({10, 12, 11, 20, 21});
    NaturalRange range{};
    Series v = Fill(5, [&](std::int32_t* out) { range = ComputeCci(nullptr, nullptr, close.data(), 5, 2, out); });
    // tp = close; m(i) = mean of the last 2; d(i) = |tp - m|: d1 = 1, d2 = 0.5, d3 = 4.5, d4 = 0.5 (x1000).
    // Record 2: S = d1 + d2 = 1.5 -> (11 - 11.5) / (0.75 x 0.015) = -44.444.
    // Record 3: S = d2 + d3 = 5 -> 4.5 / (2.5 x 0.015) = 120.
    // Record 4: S = d3 + d4 = 5 -> 0.5 / 0.0375 = 13.333.
    EXPECT_EQ(v, (Series{0, 0, -44444, 120000, 13333}));
    EXPECT_EQ(range.top, 200000);
    EXPECT_EQ(range.bottom, -200000);

    const Series jump = Thousandths({10, 10, 10, 10, 40});
    Series w = Fill(5, [&](std::int32_t* out) { range = ComputeCci(nullptr, nullptr, jump.data(), 5, 2, out); });
    // Record 4: m = 25, d4 = 15, S = d3 + d4 = 15 -> 15 / (7.5 x 0.015) = 133.333.
    EXPECT_EQ(w[4], 133333);
}

TEST(Cci, TypicalPriceOfHighLowAndClose) {
    // tp = 9, 11, 12; n = 2: m = 10, 11.5; d = 1, 0.5 -> (12 - 11.5) / (0.75 x 0.015) = 44.444.
    const Series high = Thousandths({12, 12, 15});
    const Series low = Thousandths({6, 9, 9});
    const Series close = Thousandths({9, 12, 12});
    Series v = Fill(3, [&](std::int32_t* out) { ComputeCci(high.data(), low.data(), close.data(), 3, 2, out); });
    EXPECT_EQ(v, (Series{0, 0, 44444}));
    // The close alone gives 0 here (its last two records are equal).
    Series c = Fill(3, [&](std::int32_t* out) { ComputeCci(nullptr, nullptr, close.data(), 3, 2, out); });
    EXPECT_EQ(c, (Series{0, 0, 0}));
}

TEST(Cci, RangeGrowsPastTwoHundredSymmetrically) {
    const Series spike = Thousandths({10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 40});
    NaturalRange range{};
    Series v = Fill(13, [&](std::int32_t* out) { range = ComputeCci(nullptr, nullptr, spike.data(), 13, 6, out); });
    // Record 12: m = 15, d = 25, S = 25 -> 25 / (25/6 x 0.015) = 400.
    EXPECT_EQ(v[12], 400000);
    EXPECT_EQ(range.top, 400000);
    EXPECT_EQ(range.bottom, -400000);
}

}  // namespace

namespace {

// The sliding window's extremes equal a rescan of the window, for every period.
TEST(HighLowOscillators, SlidingExtremesEqualARescanOfTheWindow) {
    std::uint32_t seed = 99;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    std::vector<std::int32_t> high, low;
    for (int i = 0; i < 500; ++i) {
        const std::int32_t mid = static_cast<std::int32_t>(next() % 50);  // many equal values
        high.push_back(mid + static_cast<std::int32_t>(next() % 5));
        low.push_back(mid - static_cast<std::int32_t>(next() % 5));
    }
    high[10] = INT32_MIN;
    low[11] = INT32_MAX;
    for (int n : {1, 2, 3, 7, 50, 499, 500}) {
        SlidingExtremes window(high.data(), low.data(), 500);
        for (int i = 0; i < 500; ++i) {
            window.Add(i);
            if (i < n - 1) continue;
            const WindowExtremes got = window.Window(i - n + 1);
            const WindowExtremes want = HighLowOfWindow(high.data(), low.data(), i - n + 1, i);
            ASSERT_EQ(got.highest, want.highest) << "n " << n << " record " << i;
            ASSERT_EQ(got.lowest, want.lowest) << "n " << n << " record " << i;
        }
    }
}

}  // namespace
