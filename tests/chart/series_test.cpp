/*
 * Exercises how a chart's series blocks are reserved, enlarged, locked and released. The tests set
 * up a local ChartData, pass ReserveRecords a record count and a mask of series, and then compare
 * capacity, the present flags and the block sizes. Values are written and read through the
 * pointers LockSeries returns, where an absent series shows as null. The tests raise count by
 * hand, since a reservation makes room for records but does not add them.
 */
#include <gtest/gtest.h>

#include "chart/chart_data.h"

namespace {

const unsigned kPrices = MaskDate | MaskOpen | MaskHigh | MaskLow | MaskClose;

TEST(ReserveRecords, AllocatesExactlyTheMaskedSeries) {
    ChartData c;
    ASSERT_NE(ReserveRecords(c, 512, kPrices), 0);
    EXPECT_EQ(c.capacity, 512);
    const int present[] = {SerDate, SerOpen, SerHigh, SerLow, SerClose};
    for (int i : present) {
        EXPECT_TRUE(c.present[i]);
        // Capacity counts records, not bytes: 512 values of 4 bytes make 2048.
        EXPECT_EQ(c.series[i].size() * sizeof(std::int32_t), 2048u);
    }
    for (int i : {SerVolume, SerOpenInterest, SerTime}) EXPECT_FALSE(c.present[i]);
    SeriesPointers p = LockSeries(c);
    EXPECT_EQ(p[SerVolume], nullptr);
    EXPECT_EQ(p[SerTime], nullptr);
    ASSERT_NE(p[SerClose], nullptr);
    for (int k = 0; k < 512; ++k) ASSERT_EQ(p[SerClose][k], 0);  // zero-filled
    UnlockSeries(c);
}

TEST(ReserveRecords, GrowsInStepsOfSixteen) {
    const struct {
        int count, capacity, n, expected;
    } cases[] = {
        {0, 0, 0, 0}, {0, 0, 1, 16}, {0, 0, 16, 16}, {0, 0, 17, 32},
        {10, 16, 6, 16},   // still fits: no change
        {16, 16, 1, 32},   {20, 32, 100, 144},
    };
    // Growth adds the request, rounded up to 16, to the old capacity: with 20 records in 32,
    // asking for 100 gives 32 + 112 = 144, not 120 rounded up to 128.
    for (const auto& k : cases) {
        ChartData c;
        const unsigned mask = MaskDate | MaskClose;
        if (k.capacity) {
            ASSERT_NE(ReserveRecords(c, static_cast<std::uint16_t>(k.capacity), mask), 0);
        }
        c.count = k.count;
        // Mask 0 enlarges the blocks that exist; a first reservation names its series.
        ASSERT_NE(ReserveRecords(c, static_cast<std::uint16_t>(k.n), k.capacity ? 0 : mask), 0);
        EXPECT_EQ(c.capacity, k.expected) << k.count << "+" << k.n;
        EXPECT_EQ(static_cast<int>(c.series[SerClose].size()), k.expected);
    }
}

TEST(ReserveRecords, MaskZeroEnlargesExistingBlocksKeepingTheirContents) {
    ChartData c;
    ASSERT_NE(ReserveRecords(c, 16, MaskDate | MaskClose | MaskVolume), 0);
    SeriesPointers p = LockSeries(c);
    for (int i = 0; i < 16; ++i) p[SerClose][i] = 1000 + i;
    c.count = 16;
    ASSERT_NE(ReserveRecords(c, 1, 0), 0);
    EXPECT_EQ(c.capacity, 32);
    EXPECT_FALSE(c.present[SerOpen]);
    // The pointers are fetched again because enlarging a block can move it.
    p = LockSeries(c);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(p[SerClose][i], 1000 + i);
    for (int i = 16; i < 32; ++i) EXPECT_EQ(p[SerClose][i], 0);
    EXPECT_EQ(c.series[SerVolume].size(), 32u);
    // A masked reservation enlarges only its own series.
    ASSERT_NE(ReserveRecords(c, 32, MaskOpen), 0);
    // 16 records plus 32 do not fit in 32, so capacity goes to 64.
    EXPECT_EQ(c.series[SerOpen].size(), 64u);
    EXPECT_EQ(c.series[SerClose].size(), 32u);
}

TEST(ReserveRecords, RefusesMoreRecordsThanTheCapacityHolds) {
    // Records arriving one at a time up to the 16-bit limit, then one more.
    ChartData c;
    ASSERT_NE(ReserveRecords(c, 16, MaskDate | MaskClose), 0);
    // Capacity climbs by 16 up to 65520; the next step would give 65536, so it stops at 65535 and
    // the last 15 records still fit.
    while (c.count < 65535) {
        ASSERT_NE(ReserveRecords(c, 1, 0), 0) << c.count;
        ASSERT_LE(c.count + 1, static_cast<int>(c.capacity));
        LockSeries(c)[SerClose][c.count] = c.count;
        ++c.count;
    }
    EXPECT_EQ(c.capacity, 65535);
    EXPECT_EQ(ReserveRecords(c, 1, 0), 0);
    EXPECT_EQ(c.capacity, 65535);
    EXPECT_EQ(c.series[SerClose].size(), 65535u);
    EXPECT_EQ(c.series[SerClose][65534], 65534);
    EXPECT_EQ(c.series[SerClose][0], 0);
}

TEST(ReleaseSeries, FreesEveryBlock) {
    ChartData c;
    ASSERT_NE(ReserveRecords(c, 40, 0xFF), 0);
    c.count = 3;
    ReleaseSeries(c);
    EXPECT_EQ(c.count, 0);
    EXPECT_EQ(c.capacity, 0);
    SeriesPointers p = LockSeries(c);
    for (int i = 0; i < SeriesCount; ++i) {
        EXPECT_FALSE(c.present[i]);
        EXPECT_EQ(p[i], nullptr);
        // Capacity, unlike size, shows that the memory itself was given back.
        EXPECT_EQ(c.series[i].capacity(), 0u);
    }
}

}  // namespace
