// The all-octant Bresenham moves along the major axis at every step and along the
// minor axis m(k) times in the first k steps, m(k) = max(0, ceil((2k·minor − major) /
// (2·major))). That closed form lets a line start at any step and find the steps
// inside a rectangle by bisection, without stepping the pixels before them.
#include "platform/line_steps.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Wide = __int128;

struct Axes {
    std::int64_t dx, dy;  // absolute extents
    int sx, sy;           // directions
    bool xMajor;
    std::int64_t total;
};

Axes AxesOf(Point from, Point to) {
    Axes a;
    a.dx = std::llabs(static_cast<std::int64_t>(to.x) - from.x);
    a.dy = std::llabs(static_cast<std::int64_t>(to.y) - from.y);
    a.sx = from.x < to.x ? 1 : -1;
    a.sy = from.y < to.y ? 1 : -1;
    a.xMajor = a.dx >= a.dy;
    a.total = std::max(a.dx, a.dy);
    return a;
}

// Minor-axis moves in the first `step` steps.
std::int64_t MinorMoves(const Axes& a, std::int64_t step) {
    const std::int64_t major = a.xMajor ? a.dx : a.dy, minor = a.xMajor ? a.dy : a.dx;
    if (major == 0) return 0;
    const Wide num = Wide(2) * step * minor - major, den = Wide(2) * major;
    if (num <= 0) return 0;
    return static_cast<std::int64_t>((num + den - 1) / den);
}

// The steps k in [lo, hi] whose coordinate start + dir·moves(k) lies in [low, high],
// where moves(k) is k itself (major axis) or MinorMoves (minor axis); both never
// decrease with k, so the steps form one run. False when there are none.
template <typename Moves>
bool NarrowSteps(std::int64_t start, int dir, std::int64_t low, std::int64_t high, Moves moves, std::int64_t& lo,
                 std::int64_t& hi) {
    if (lo > hi || low > high) return false;
    // Moves wanted: the coordinate's range seen from the start in the line's direction.
    const std::int64_t wantLo = dir > 0 ? low - start : start - high;
    const std::int64_t wantHi = dir > 0 ? high - start : start - low;
    // First step with moves >= wantLo.
    std::int64_t a = lo, b = hi + 1;
    while (a < b) {
        const std::int64_t mid = a + (b - a) / 2;
        if (moves(mid) >= wantLo) b = mid;
        else a = mid + 1;
    }
    const std::int64_t first = a;
    // Last step with moves <= wantHi.
    a = lo - 1;
    b = hi;
    while (a < b) {
        const std::int64_t mid = b - (b - a) / 2;
        if (moves(mid) <= wantHi) a = mid;
        else b = mid - 1;
    }
    const std::int64_t last = a;
    if (first > last) return false;
    lo = first;
    hi = last;
    return true;
}

}  // namespace

namespace line_steps_detail {

State StateAt(Point from, Point to, std::int64_t step) {
    const Axes a = AxesOf(from, to);
    const std::int64_t minor = MinorMoves(a, step);
    const std::int64_t xMoves = a.xMajor ? step : minor, yMoves = a.xMajor ? minor : step;
    State s;
    s.dx = a.dx;
    s.dy = a.dy;
    s.sx = a.sx;
    s.sy = a.sy;
    s.x = from.x + a.sx * xMoves;
    s.y = from.y + a.sy * yMoves;
    s.err = static_cast<std::int64_t>(Wide(a.dx) - a.dy - Wide(xMoves) * a.dy + Wide(yMoves) * a.dx);
    return s;
}

}  // namespace line_steps_detail

LineSpan ClipLine(Point from, Point to, const Rect& clip) {
    const Axes a = AxesOf(from, to);
    LineSpan span;
    span.total = a.total;
    // Both ends inside: so is every step between them (the common case of a chart's
    // segments), and no step needs narrowing.
    auto within = [&clip](Point p) { return p.x >= clip.left && p.x < clip.right && p.y >= clip.top && p.y < clip.bottom; };
    if (within(from) && within(to)) {
        span.count = a.total;
        return span;
    }
    std::int64_t lo = 0, hi = a.total - 1;
    auto major = [](std::int64_t k) { return k; };
    auto minor = [&a](std::int64_t k) { return MinorMoves(a, k); };
    const std::int64_t left = clip.left, right = static_cast<std::int64_t>(clip.right) - 1;
    const std::int64_t top = clip.top, bottom = static_cast<std::int64_t>(clip.bottom) - 1;
    const bool inside =
        a.xMajor ? NarrowSteps(from.x, a.sx, left, right, major, lo, hi) && NarrowSteps(from.y, a.sy, top, bottom, minor, lo, hi)
                 : NarrowSteps(from.y, a.sy, top, bottom, major, lo, hi) && NarrowSteps(from.x, a.sx, left, right, minor, lo, hi);
    if (inside) {
        span.first = lo;
        span.count = hi - lo + 1;
    }
    return span;
}

Point LinePixel(Point from, Point to, std::int64_t step) {
    const line_steps_detail::State s = line_steps_detail::StateAt(from, to, step);
    return Point{static_cast<std::int32_t>(s.x), static_cast<std::int32_t>(s.y)};
}

std::vector<Point> LinePoints(Point from, Point to, const Rect& clip) {
    const LineSpan span = ClipLine(from, to, clip);
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(span.count));
    ForEachLinePixel(from, to, span, [&](std::int32_t x, std::int32_t y) { points.push_back(Point{x, y}); });
    return points;
}

std::vector<Point> LinePoints(Point from, Point to) {
    return LinePoints(from, to, Rect{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX});
}
