// One-pixel lines as the drawing context steps them: Bresenham from the start point,
// the end point left out. A line is clipped to a rectangle before it is stepped, and
// the stepping is done in 64 bits, so a line whose end lies billions of pixels away
// costs only the pixels that can be seen.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/types.h"

// The steps of a line that fall inside a clip rectangle: step k draws one pixel,
// for k from 0 to total - 1 (total = max(|dx|, |dy|)).
struct LineSpan {
    std::int64_t total = 0;  // steps of the whole line
    std::int64_t first = 0;  // first step whose pixel lies inside the clip rectangle
    std::int64_t count = 0;  // steps from `first` on that lie inside it; 0 when none
};

// The span of the line from `from` to `to` inside `clip` (right and bottom exclusive).
// A line enters a rectangle at most once, so the steps inside are one run.
LineSpan ClipLine(Point from, Point to, const Rect& clip);

// The pixel of step `step` (0 <= step < total) without stepping the ones before it.
Point LinePixel(Point from, Point to, std::int64_t step);

// Calls visit(x, y) for the pixels of the steps span.first to span.first + span.count - 1.
template <typename Visit>
void ForEachLinePixel(Point from, Point to, const LineSpan& span, Visit visit);

// The pixels a one-pixel line from `from` to `to` covers, in drawing order, the end
// point left out: the same pixels LineTo draws (hit tests step along it). The second
// form keeps only the pixels inside `clip`.
std::vector<Point> LinePoints(Point from, Point to);
std::vector<Point> LinePoints(Point from, Point to, const Rect& clip);

// ---- implementation of the template ----

namespace line_steps_detail {
// The stepping state at a step: position and error term of the all-octant Bresenham.
struct State {
    std::int64_t x, y, err, dx, dy;
    int sx, sy;
};
State StateAt(Point from, Point to, std::int64_t step);
}  // namespace line_steps_detail

template <typename Visit>
void ForEachLinePixel(Point from, Point to, const LineSpan& span, Visit visit) {
    if (span.count <= 0) return;
    line_steps_detail::State s = line_steps_detail::StateAt(from, to, span.first);
    for (std::int64_t k = 0; k < span.count; ++k) {
        visit(static_cast<std::int32_t>(s.x), static_cast<std::int32_t>(s.y));
        const std::int64_t e2 = 2 * s.err;
        if (e2 > -s.dy) {
            s.err -= s.dy;
            s.x += s.sx;
        }
        if (e2 < s.dx) {
            s.err += s.dx;
            s.y += s.sy;
        }
    }
}
