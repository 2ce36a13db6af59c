// Clipped 64-bit line stepping against a plain Bresenham walk of the whole line.
#include "platform/line_steps.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// The first `limit` pixels of the all-octant Bresenham walk from a to b, end left out.
std::vector<Point> Walk(Point a, Point b, long long limit = LLONG_MAX) {
    std::vector<Point> out;
    long long dx = std::llabs(static_cast<long long>(b.x) - a.x), dy = std::llabs(static_cast<long long>(b.y) - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    long long err = dx - dy, x = a.x, y = a.y;
    while ((x != b.x || y != b.y) && static_cast<long long>(out.size()) < limit) {
        out.push_back(Point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
        long long e2 = 2 * err;
        if (e2 > -dy) err -= dy, x += sx;
        if (e2 < dx) err += dx, y += sy;
    }
    return out;
}

bool Inside(const Point& p, const Rect& r) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

std::vector<Point> Kept(const std::vector<Point>& all, const Rect& r) {
    std::vector<Point> kept;
    for (const Point& p : all)
        if (Inside(p, r)) kept.push_back(p);
    return kept;
}

void ExpectSame(const std::vector<Point>& got, const std::vector<Point>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x, want[i].x) << what << " #" << i;
        EXPECT_EQ(got[i].y, want[i].y) << what << " #" << i;
    }
}

}  // namespace

TEST(LineSteps, ClippedLinesDrawExactlyTheWalksPixelsInsideTheRectangle) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-40, 70);
    const Rect clip{0, 0, 32, 24};
    for (int n = 0; n < 4000; ++n) {
        const Point a{coord(rng), coord(rng)}, b{coord(rng), coord(rng)};
        const std::vector<Point> walk = Walk(a, b);
        const LineSpan span = ClipLine(a, b, clip);
        ASSERT_EQ(span.total, static_cast<long long>(walk.size()));
        ExpectSame(LinePoints(a, b, clip), Kept(walk, clip), "clipped");
        ExpectSame(LinePoints(a, b), walk, "whole");
        // The run starts where the walk first enters the rectangle.
        if (span.count > 0) {
            EXPECT_TRUE(Inside(walk[span.first], clip));
            if (span.first > 0) EXPECT_FALSE(Inside(walk[span.first - 1], clip));
        }
        if (!walk.empty()) {
            const long long k = n % static_cast<long long>(walk.size());
            EXPECT_EQ(LinePixel(a, b, k).x, walk[k].x);
            EXPECT_EQ(LinePixel(a, b, k).y, walk[k].y);
        }
    }
}

// Ends billions of pixels away (an overlay shifted by inf, volume read as prices):
// only the visible steps are stepped, and they are the walk's own first pixels.
TEST(LineSteps, FarEndsCostOnlyTheVisiblePixels) {
    const Rect clip{0, 0, 640, 480};
    struct Case {
        Point a, b;
    };
    const Case cases[] = {
        {{10, 10}, {INT32_MAX, INT32_MAX / 3}},
        {{10, 470}, {INT32_MIN, INT32_MIN}},
        {{300, 200}, {301, INT32_MIN}},
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}},
        {{-1000000000, 240}, {1000000000, 250}},
    };
    for (const Case& c : cases) {
        const LineSpan span = ClipLine(c.a, c.b, clip);
        EXPECT_GT(span.total, 1000000LL);
        EXPECT_GT(span.count, 0);
        EXPECT_LE(span.count, 640);
        const std::vector<Point> points = LinePoints(c.a, c.b, clip);
        ASSERT_EQ(static_cast<long long>(points.size()), span.count);
        for (const Point& p : points) EXPECT_TRUE(Inside(p, clip)) << p.x << "," << p.y;
        if (Inside(c.a, clip)) ExpectSame(points, Kept(Walk(c.a, c.b, span.count), clip), "from inside");
    }
    // A far line that passes the rectangle by has nothing to step.
    EXPECT_EQ(ClipLine({-5, -5}, {INT32_MAX, -6}, clip).count, 0);
    EXPECT_EQ(ClipLine({5, 5}, {5, 5}, clip).total, 0);
}
