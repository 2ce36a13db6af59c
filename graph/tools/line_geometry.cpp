/*
 * Does the pixel arithmetic behind drawing, picking and zooming on plain values and keeps no
 * state. Rectangles are half open, so the last usable column is right - 1 and the last row bottom
 * - 1. Callers order the points beforehand, as extension and zoom assume left to right.
 */
#include "graph/tools/line_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "platform/draw.h"

// The inner std::max keeps the upper bound from falling below the lower one, which std::clamp does
// not permit.
Point ClampToClient(Point p, const Rect& client) {
    return Point{std::clamp(p.x, client.left, std::max(client.left, client.right - 1)),
                 std::clamp(p.y, client.top, std::max(client.top, client.bottom - 1))};
}

bool InsideClient(Point p, const Rect& client) {
    return p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom;
}

Point ExtendLine(Point p1, Point p2, const Rect& client) {
    const int right = client.right - 1, bottom = client.bottom - 1;
    if (p1.y == p2.y) return Point{right, p2.y};
    if (p1.x == p2.x) return p2;
    const int dx = std::abs(p2.x - p1.x), dy = std::abs(p2.y - p1.y);
    const int sy = p2.y < p1.y ? -1 : 1;  // rising lines go up the screen
    const bool xMajor = dx >= dy;
    const int major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    // From (0, 10) through (4, 8) with right at 10, err starts at 0, straight and diagonal steps
    // alternate, and the walk ends at (10, 5).
    int err = 2 * minor - major;
    Point p = p1;
    while (p.x < right && (sy < 0 ? p.y > 0 : p.y < bottom)) {
        if (err > 0) {
            ++p.x;
            p.y += sy;
            err += 2 * minor - 2 * major;
        } else {
            if (xMajor) ++p.x;
            else p.y += sy;
            err += 2 * minor;
        }
    }
    return p;
}

SpeedValues SpeedResistanceValues(double a, double e) {
    const double d = e - a;
    return SpeedValues{a + d / 3, a + 2 * (d / 3)};
}

bool HitSegment(Point from, Point to, Point p, Point* hit, int slack) {
    for (const Point q : LinePoints(from, to)) {
        if (std::abs(q.x - p.x) <= slack && std::abs(q.y - p.y) <= slack) {
            if (hit) *hit = q;
            return true;
        }
    }
    return false;
}

ZoomSelection SelectionZoom(int x1, int y1, int x2, int y2, std::int32_t first, double unitWidth, int height,
                            std::int32_t valueTop, std::int32_t valueBottom) {
    // With first 10, unit width 2 and x1 80, the first record is 10 + 80 / 2 / 4 = 20. With height
    // 200, values 150 to 50 and y1 40, s is 2 and top is 160 / 2 + 50 = 130.
    ZoomSelection z;
    const double u = unitWidth > 0 ? unitWidth : 1.0;
    z.firstVisible = first + static_cast<std::int32_t>(x1 / u / 4);
    z.lastVisible = first + static_cast<std::int32_t>(x2 / u / 4);
    const double span = static_cast<double>(valueTop) - valueBottom;
    const double s = span != 0 ? height / span : 1.0;
    z.top = static_cast<std::int32_t>((height - y1) / s + valueBottom);
    z.bottom = static_cast<std::int32_t>((height - y2) / s + valueBottom);
    return z;
}
