#include <gtest/gtest.h>

#include <algorithm>

#include "indicators/pointfigure/pf_build.h"
#include "series_fixture.h"

namespace {

struct Built {
    PfState state;
    std::vector<PfBox> boxes;  // the first boxCount entries
};

Built Build(const Series& close, std::int32_t box, std::int32_t reversal, const Series* high = nullptr,
            const Series* low = nullptr) {
    Built b;
    b.state.boxSize = box;
    b.state.reversal = reversal;
    std::vector<PackedDate> dates;
    for (std::size_t i = 0; i < close.size(); ++i) dates.push_back(PackDate(1998, 1, static_cast<int>(i) + 1));
    BuildPointFigure(dates.data(), high ? high->data() : nullptr, low ? low->data() : nullptr, close.data(),
                     static_cast<int>(close.size()), b.state, b.boxes);
    b.boxes.resize(static_cast<std::size_t>(b.state.boxCount));
    return b;
}

// "kind@column:bottom" for each box, for compact expectations.
std::vector<std::string> Describe(const Built& b) {
    std::vector<std::string> out;
    for (const PfBox& x : b.boxes)
        out.push_back(std::string(x.kind ? "X" : "O") + std::to_string(x.column) + ":" + std::to_string(x.bottom));
    return out;
}

TEST(PointFigure, SteadilyRisingCloseIsOneXColumn) {
    Built b = Build(Thousandths({10.5, 11.2, 12.0, 13.9}), 1000, 3);
    // Base 10; record 1 reaches 11 (box 10 and 11 reached); record 2 box 12; record 3 box 13.
    EXPECT_EQ(Describe(b), (std::vector<std::string>{"X1:10000", "X1:11000", "X1:12000", "X1:13000"}));
    EXPECT_EQ(b.state.column, 1);
    EXPECT_EQ(b.boxes[0].date, PackDate(1998, 1, 2));  // the record that created the box
    EXPECT_EQ(b.boxes[3].date, PackDate(1998, 1, 4));
}

TEST(PointFigure, FirstMoveDownMakesAnOColumn) {
    Built b = Build(Thousandths({10.5, 10.2, 8.9}), 1000, 3);
    // Base 10; 8.9 <= 9: falling; O boxes with bottoms 10 and 9 are reached by 8.9.
    EXPECT_EQ(Describe(b), (std::vector<std::string>{"O1:10000", "O1:9000"}));
}

TEST(PointFigure, FirstColumnReversesAfterRBoxesLaterColumnsAfterRPlusOne) {
    // Rise to 13 (X at 10, 11, 12, 13; next 14, turn 14 - 3 = 11).
    // A fall to 11 reverses the first column: O boxes from 14 - 2 = 12 down to 11.
    // Then turn = 10 + 4 = 14 for the second column: 13.9 does not reverse it, 14 does.
    Built b = Build(Thousandths({10, 13, 11, 13.9, 14}), 1000, 3);
    EXPECT_EQ(Describe(b), (std::vector<std::string>{"X1:10000", "X1:11000", "X1:12000", "X1:13000", "O2:12000",
                                                     "O2:11000", "X3:12000", "X3:13000", "X3:14000"}));
    EXPECT_EQ(b.state.column, 3);
    EXPECT_EQ(b.boxes[6].date, PackDate(1998, 1, 5));  // the third column starts on record 4, not 3
    // 11.001 is not low enough to reverse the first column (turn 11).
    Built c = Build(Thousandths({10, 13, 11.001}), 1000, 3);
    EXPECT_EQ(c.state.column, 1);
}

TEST(PointFigure, HighAndLowProbeInsteadOfTheClose) {
    const Series close = Thousandths({10, 10.5, 10.5});
    const Series high = Thousandths({10, 11, 10.5});
    const Series low = Thousandths({10, 10, 7});
    Built b = Build(close, 1000, 3, &high, &low);
    // The high of record 1 reaches 11 (X 10, 11); the low 7 of record 2 reverses (turn 12 - 3 = 9).
    EXPECT_EQ(Describe(b), (std::vector<std::string>{"X1:10000", "X1:11000", "O2:10000", "O2:9000", "O2:8000",
                                                     "O2:7000"}));
    // Close alone never moves a box.
    Built c = Build(close, 1000, 3);
    EXPECT_TRUE(c.boxes.empty());
}

TEST(PointFigure, ListGrowsBeyondOneEntryPerRecordInStepsOf32) {
    Built b = Build(Thousandths({0, 100}), 1000, 3);
    EXPECT_EQ(b.state.boxCount, 101);  // boxes 0 .. 100
    EXPECT_EQ(b.state.boxCapacity, 2 + 32 * 4);
}

TEST(PointFigure, ZeroBoxSizeAndHugeBoxCountsAreBounded) {
    Built zero = Build(Series{5, 7}, 0, 3);
    EXPECT_EQ(zero.state.boxSize, PfMinimumBoxSize);
    EXPECT_EQ(zero.state.boxCount, 3);  // bottoms 5, 6, 7
    Built huge = Build(Series{0, 2000000000}, 1, 3);
    EXPECT_EQ(huge.state.boxCount, PfMaximumBoxes);
}

TEST(PointFigure, DefaultBoxSizeKeepsTheChartReadable) {
    // A long random walk (16,384 closes from 40 to a few hundred) and a short steady rise.
    Series walk;
    unsigned seed = 7;
    double close = 40000;
    for (int i = 0; i < 16384; ++i) {
        seed = seed * 1103515245u + 12345u;
        close = std::max(1000.0, close * (1.0 + (static_cast<int>(seed >> 16 & 0x7FFF) - 16300) / 16384.0 * 0.03));
        walk.push_back(static_cast<std::int32_t>(close));
    }
    Series rise;
    for (int i = 0; i < 30; ++i) rise.push_back(10000 + 500 * i);
    for (const Series* s : {&walk, &rise}) {
        const auto [lo, hi] = std::minmax_element(s->begin(), s->end());
        const std::int32_t range = *hi - *lo;
        const std::int32_t box = PfDefaultBoxSize(nullptr, nullptr, nullptr, s->data(), static_cast<int>(s->size()), 3);
        SCOPED_TRACE("range " + std::to_string(range) + ", box " + std::to_string(box));
        // A round size: 1, 2 or 5 times a power of ten.
        std::int32_t decade = 1;
        while (box / decade >= 10) decade *= 10;
        EXPECT_EQ(box % decade, 0);
        EXPECT_TRUE(box / decade == 1 || box / decade == 2 || box / decade == 5);
        EXPECT_GE(box, range / PfReadableBoxes) << "at most a hundred boxes over the range";
        const Built chart = Build(*s, box, 3);
        EXPECT_LE(chart.state.column, PfReadableColumns);
        // The next smaller round size would give too many columns or too many boxes.
        const std::int32_t smaller = box / decade == 1 ? box / 2 : box / decade == 2 ? box / 2 : box * 2 / 5;
        EXPECT_TRUE(smaller < range / PfReadableBoxes || Build(*s, smaller, 3).state.column > PfReadableColumns);
    }
    // The long history is no longer two or three columns, as a tenth of its range makes it.
    const auto [lo, hi] = std::minmax_element(walk.begin(), walk.end());
    EXPECT_LE(Build(walk, (*hi - *lo) / 10, 3).state.column, 4);
    EXPECT_GE(Build(walk, PfDefaultBoxSize(nullptr, nullptr, nullptr, walk.data(), 16384, 3), 3).state.column, 10);
    // High and low are the probes when given; an empty chart gets the smallest box.
    const Series high{12000, 13000}, low{9000, 10000}, flat{11000, 11000};
    EXPECT_EQ(PfDefaultBoxSize(nullptr, high.data(), low.data(), flat.data(), 2, 3), 50);  // 4000 / 100 = 40 -> 50
    EXPECT_EQ(PfDefaultBoxSize(nullptr, nullptr, nullptr, nullptr, 0, 3), PfMinimumBoxSize);
}

}  // namespace
