// The vectorised single passes against the scalar arithmetic they replace, on values
// across the whole int32 range with zeros and INT32_MIN among them (the divisions by
// zero, the saturation at both ends) and at lengths that leave every kind of remainder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "indicators/framework.h"
#include "indicators/momentum/momentum_compute.h"
#include "indicators/volume/volume_compute.h"

namespace {

using Series = std::vector<std::int32_t>;

// Builds a repeatable series: one seed and count give the same values each time. Each record takes
// a fresh pseudo-random state, which picks one of four kinds of value: zero, anything in int32,
// small, or within 2 of an int32 limit (the top on odd records, the bottom on even ones).
Series Values(std::uint32_t seed, int count) {
    Series v;
    for (int i = 0; i < count; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The kind comes from high bits of the state, since the low bits of a generator modulo a
        // power of two repeat after short periods.
        const std::uint32_t kind = (seed >> 28) % 4;
        std::uint32_t r = seed * 2654435761u;
        if (kind == 0) v.push_back(0);
        else if (kind == 1) v.push_back(static_cast<std::int32_t>(r));                // anywhere in int32
        else if (kind == 2) v.push_back(static_cast<std::int32_t>(r % 2001) - 1000);  // small, both signs
        else v.push_back(i % 2 ? INT32_MAX - static_cast<std::int32_t>(r % 3) : INT32_MIN + static_cast<std::int32_t>(r % 3));
    }
    return v;
}

// Computes each expected value one record at a time, then demands exact equality, so the passes
// must round, truncate and saturate as the scalar code does.
TEST(SinglePasses, EqualTheScalarArithmeticEverywhere) {
    for (int count : {0, 1, 7, 13, 64, 1001}) {
        const Series x = Values(11 + count, count), y = Values(23 + count, count), z = Values(37 + count, count);
        Series small = y;  // volumes whose totals stay inside int32
        // The remainder keeps its sign and lies within -999 .. 999, so 1,000 steps total at most
        // 999,000 either way and never reach a limit.
        for (std::int32_t& value : small) value %= 1000;
        for (int n : {1, 3, 12}) {
            // Outputs start at -7 while the expected series start at 0, so a pass that leaves the
            // first n records unwritten fails, also when n exceeds count.
            Series roc(count, -7), expectedRoc(count, 0), mom(count, -7), expectedMom(count, 0);
            NaturalRange expectRocRange, expectMomRange;
            for (int i = n; i < count; ++i) {
                // As a double, p keeps x[i] - p from overflowing int32. Example: p = 4 and x[i] =
                // 5 give 0.25 -> 25000 for the rate of change and 125 -> 125000 for momentum.
                const double p = x[i - n];
                expectedRoc[i] = TruncToInt32((p != 0 ? (x[i] - p) / p : 0.0) * 100000.0);
                expectedMom[i] = TruncToInt32((p != 0 ? x[i] / p * 100.0 : 0.0) * 1000.0);
                expectRocRange.Take(expectedRoc[i]);
                expectMomRange.Take(expectedMom[i]);
            }
            // The leading zeros were never taken into the ranges. Momentum is mirrored about
            // 100000, its value for an unchanged price.
            ApplyEqualRangeRule(expectRocRange.top, expectRocRange.bottom);
            ApplySymmetricRule(expectRocRange.top, expectRocRange.bottom);
            ApplyEqualRangeRule(expectMomRange.top, expectMomRange.bottom);
            ApplySymmetricRuleAbout(expectMomRange.top, expectMomRange.bottom, 100000);
            const NaturalRange rocRange = ComputeRateOfChange(x.data(), count, n, roc.data());
            const NaturalRange momRange = ComputePriceMomentum(x.data(), count, n, mom.data());
            EXPECT_EQ(roc, expectedRoc) << "count " << count << " n " << n;
            EXPECT_EQ(mom, expectedMom) << "count " << count << " n " << n;
            EXPECT_EQ(rocRange.top, expectRocRange.top);
            EXPECT_EQ(rocRange.bottom, expectRocRange.bottom);
            EXPECT_EQ(momRange.top, expectMomRange.top);
            EXPECT_EQ(momRange.bottom, expectMomRange.bottom);
        }
        // On-balance volume: the total held at the int32 limit it passes, then going on.
        for (const Series* volume : {&y, static_cast<const Series*>(&small)}) {
            Series obv(count, -7), expectedObv(count, 0);
            std::int32_t total = 0;
            for (int i = 1; i < count; ++i) {
                // The volume is widened before it is negated, because -INT32_MIN does not fit in
                // int32.
                const std::int64_t step = x[i] > x[i - 1] ? (*volume)[i] : x[i] < x[i - 1] ? -static_cast<std::int64_t>((*volume)[i]) : 0;
                const std::int64_t sum = total + step;
                total = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(sum);
                expectedObv[i] = total;
            }
            ComputeOnBalanceVolume(x.data(), volume->data(), count, obv.data());
            EXPECT_EQ(obv, expectedObv) << "count " << count;
        }
        Series weighted(count, -7), expected(count);
        for (int i = 0; i < count; ++i)
            expected[i] = static_cast<std::int32_t>((static_cast<std::int64_t>(x[i]) + 2 * static_cast<std::int64_t>(z[i]) + y[i]) / 4);
        const NaturalRange range = ComputeWeightedClose(x.data(), y.data(), z.data(), count, weighted.data());
        EXPECT_EQ(weighted, expected) << "count " << count;
        if (count > 0) {
            // The range has to enclose the data but may be wider. An empty series is skipped, as
            // it has no extreme to dereference.
            EXPECT_GE(range.top, *std::max_element(expected.begin(), expected.end()));
            EXPECT_LE(range.bottom, *std::min_element(expected.begin(), expected.end()));
        }
    }
}

// Taking away a volume of INT32_MIN passes the top of int32: the total is held there.
TEST(SinglePasses, OnBalanceVolumeTakingAwayTheLowestVolume) {
    // Record 1 falls: 0 - (-2^31) = 2^31, held at INT32_MAX. Record 2 has an equal close, so its 7
    // is not used; record 3 rises and its 1 is held off again.
    const Series close = {10, 5, 5, 6}, volume = {0, INT32_MIN, 7, 1};
    Series obv(4, -7);
    ComputeOnBalanceVolume(close.data(), volume.data(), 4, obv.data());
    EXPECT_EQ(obv, (Series{0, INT32_MAX, INT32_MAX, INT32_MAX}));
}

}  // namespace
