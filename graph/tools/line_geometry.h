// The geometry of the drawing tools in plot-window pixels (y downward): clamping the
// pointer, line extension, the speed-resistance values, hitting a segment, and the
// selection zoom. Pure functions, testable without windows.
#pragma once
#include <cstdint>

#include "platform/types.h"

// The point moved into the client area: x to [left, right - 1], y to [top, bottom - 1].
Point ClampToClient(Point p, const Rect& client);
bool InsideClient(Point p, const Rect& client);

// Line extension from p1 to p2 (p2.x >= p1.x): a flat line ends at the right edge
// (right - 1); a vertical one stays; any other is walked on from p1 in integer
// Bresenham steps (error 2 minor - major; + 2 minor - 2 major on a diagonal step,
// + 2 minor otherwise) past p2 until x reaches the right edge, or y reaches 0 rising
// or the bottom edge (bottom - 1) falling. Returns the new p2.
Point ExtendLine(Point p1, Point p2, const Rect& client);

// Speed resistance from value a to value e: D = e - a; a + D / 3 and a + 2 * (D / 3).
struct SpeedValues {
    double second = 0.0;
    double third = 0.0;
};
SpeedValues SpeedResistanceValues(double a, double e);

// Walks the segment from `from` to `to` as the platform's line stepping does and
// returns true with the first walked point within `slack` pixels of p in both x and y.
bool HitSegment(Point from, Point to, Point p, Point* hit, int slack = 3);

// The selection zoom of a normalised band (x1 <= x2, y1 <= y2) over a plot of height
// H with unit width u, visible range from `first`: records first + trunc(x / u / 4);
// values trunc((H - y) / s + bottom) with s = H / (top - bottom), before rounding.
struct ZoomSelection {
    std::int32_t firstVisible = 0;
    std::int32_t lastVisible = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};
ZoomSelection SelectionZoom(int x1, int y1, int x2, int y2, std::int32_t first, double unitWidth, int height,
                            std::int32_t valueTop, std::int32_t valueBottom);
