// The cursors of the drawing tools, drawn here as 16 x 16 pictures.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/window.h"

namespace {

using Rows = std::vector<std::string>;

// A white-edged black crosshair (hot spot in the middle) with a small picture of the
// tool at the lower right.
Rows Crosshair() {
    Rows r(16, std::string(16, ' '));
    for (int i = 0; i < 11; ++i) {
        r[5][i] = '#';
        r[i][5] = '#';
        r[4][i] = r[6][i] = 'o';
        r[i][4] = r[i][6] = 'o';
    }
    r[5][5] = '#';
    return r;
}

void Line(Rows& r, int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx - dy;
    for (;;) {
        r[y0][x0] = '#';
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 > -dy) err -= dy, x0 += sx;
        if (e2 < dx) err += dx, y0 += sy;
    }
}

}  // namespace

void RegisterToolCursors() {
    Rows select = Crosshair();  // select: a dotted box
    for (int i = 9; i < 16; i += 2) select[9][i] = select[15][i] = select[i][9] = select[i][15] = '#';
    RegisterCursor(1001, select, 5, 5);

    Rows vertical = Crosshair();
    Line(vertical, 12, 8, 12, 15);
    RegisterCursor(1002, vertical, 5, 5);

    Rows horizontal = Crosshair();
    Line(horizontal, 8, 12, 15, 12);
    RegisterCursor(1003, horizontal, 5, 5);

    Rows trend = Crosshair();
    Line(trend, 8, 15, 15, 8);
    RegisterCursor(1004, trend, 5, 5);

    Rows text = Crosshair();  // a small "T"
    Line(text, 9, 9, 15, 9);
    Line(text, 12, 9, 12, 15);
    RegisterCursor(1006, text, 5, 5);

    Rows parallel = Crosshair();
    Line(parallel, 8, 13, 13, 8);
    Line(parallel, 10, 15, 15, 10);
    RegisterCursor(148, parallel, 5, 5);

    Rows fan = Crosshair();  // speed resistance: three lines from one point
    Line(fan, 8, 15, 15, 8);
    Line(fan, 8, 15, 15, 11);
    Line(fan, 8, 15, 15, 14);
    RegisterCursor(120, fan, 5, 5);
}
