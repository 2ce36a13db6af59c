// The drawing tools' pixel geometry: extension, speed resistance, segment hits and
// the selection zoom.
#include "graph/tools/line_geometry.h"

#include <gtest/gtest.h>

namespace {

const Rect kClient{0, 0, 300, 200};  // right edge 299, bottom edge 199

// The expected ends are rounded to the nearest pixel. From (100,100) a fall of 10 per pixel
// reaches y 199 at x 109.9, so 110; a rise of 0.1 per pixel gives y 80.1 at x 299, so 80.
TEST(LineExtension, EndsWhereTheWalkLeavesThePlot) {
    struct Case {
        const char* what;
        Point p1, p2, end;
    } cases[] = {
        {"flat: the right edge", {10, 50}, {40, 50}, {299, 50}},
        {"vertical: unchanged", {10, 50}, {10, 20}, {10, 20}},
        {"rising 45 degrees reaches the top first", {100, 100}, {110, 90}, {200, 0}},
        {"rising gently reaches the right edge first", {100, 100}, {200, 90}, {299, 80}},
        {"falling steeply reaches the bottom edge", {100, 100}, {101, 110}, {110, 199}},
        {"falling gently reaches the right edge", {0, 0}, {100, 10}, {299, 30}},
    };
    for (const Case& c : cases) {
        const Point e = ExtendLine(c.p1, c.p2, kClient);
        EXPECT_EQ(e.x, c.end.x) << c.what;
        EXPECT_EQ(e.y, c.end.y) << c.what;
    }
}

// The values step from the start by a third of the move: 10000 for the rise of 30000, and 3000
// downward for the fall of 9000.
TEST(SpeedResistance, ThirdsOfTheRise) {
    const SpeedValues v = SpeedResistanceValues(100000.0, 130000.0);
    EXPECT_DOUBLE_EQ(v.second, 110000.0);
    EXPECT_DOUBLE_EQ(v.third, 120000.0);
    const SpeedValues down = SpeedResistanceValues(100000.0, 91000.0);
    EXPECT_DOUBLE_EQ(down.second, 97000.0);
    EXPECT_DOUBLE_EQ(down.third, 94000.0);
}

TEST(SegmentHit, TheFirstWalkedPointWithinThreePixels) {
    Point hit;
    // The tolerance applies to x and y separately: (47,10) is 3 away from (50,13) on both axes and
    // counts, though the straight distance is over 4.
    ASSERT_TRUE(HitSegment({10, 10}, {110, 10}, {50, 13}, &hit));
    EXPECT_EQ(hit.x, 47) << "the walk from the start meets x 47 first";
    EXPECT_EQ(hit.y, 10);
    EXPECT_FALSE(HitSegment({10, 10}, {110, 10}, {50, 14}, &hit));
    EXPECT_FALSE(HitSegment({10, 10}, {110, 10}, {114, 10}, &hit)) << "beyond the end";
    EXPECT_TRUE(HitSegment({10, 10}, {110, 110}, {62, 58}, &hit));
}

TEST(SelectionZoom, RecordsFromUnitsAndValuesFromHeights) {
    // u = 2.5: one record every 10 pixels; values 100000 to 200000 over 200 pixels.
    const ZoomSelection z = SelectionZoom(40, 50, 129, 150, 5, 2.5, 200, 200000, 100000);
    // Records: 5 + 40/10 = 9 and 5 + 129/10 = 17, fractions dropped. Values: 500 a pixel, so y 50
    // is 200000 - 25000.
    EXPECT_EQ(z.firstVisible, 9);
    EXPECT_EQ(z.lastVisible, 17);
    EXPECT_EQ(z.top, 175000);
    EXPECT_EQ(z.bottom, 125000);
}

TEST(PointerClamping, IntoTheClientArea) {
    const Point p = ClampToClient({-5, 400}, kClient);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 199);
    EXPECT_EQ(ClampToClient({300, -1}, kClient).x, 299);
}

}  // namespace
