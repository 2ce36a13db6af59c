/*
 * Asks the graph for its extra lines and guide levels, then draws them over the plot: guides first
 * as dotted horizontals, lines above them as joined points or as dots. Values pass through the
 * same scale and unit width helpers as the series, and the pen, brush and background mode are put
 * back at the end.
 */
#include "graph/further_lines.h"

#include <algorithm>
#include <cstdlib>

#include "graph/geometry.h"
#include "graph/palette.h"

namespace {

// A dot's radius: two pixels on the screen, a record's unit on finer devices (paper),
// and never more than a fortieth of the plot's height, so that a few wide records (a
// monthly chart) get dots, not discs over their bars.
int DotRadius(double unitWidth, int plotHeight) {
    // A unit width of 0.6 gives 2; 12 on a plot 200 high is cut to 200 / 40 = 5. The inner max
    // keeps the upper limit from falling below 2, which std::clamp does not allow.
    return std::clamp(static_cast<int>(unitWidth + 0.5), 2, std::max(2, plotHeight / 40));
}

}  // namespace

FurtherLines RequestFurtherLines(WindowHandle window, GraphSpec& spec, ChartData& chart) {
    FurtherLines lines;
    GraphRequest request;
    request.window = window;
    request.request = ReqFurtherLines;
    request.result = &lines;
    request.spec = &spec;
    request.data = &chart;
    DispatchGraphRequest(request);
    // The counts come from the handler and bound the loops over `lines` and `guides`, so they are
    // forced into range here.
    lines.lineCount = std::clamp<std::int32_t>(lines.lineCount, 0, MaxFurtherLines);
    lines.guideCount = std::clamp<std::int32_t>(lines.guideCount, 0, MaxGuides);
    return lines;
}

void DrawFurtherLines(DrawContext& dc, WindowHandle window, GraphSpec& spec, ChartData& chart, const Rect& plot,
                      int printing) {
    const FurtherLines further = RequestFurtherLines(window, spec, chart);
    if (further.lineCount == 0 && further.guideCount == 0) return;
    const int bottom = std::min(plot.top, plot.bottom);
    const int height = std::abs(plot.bottom - plot.top);
    const double unitWidth = MakeDatedGeometry(chart, plot.right - plot.left).unitWidth;
    const int radius = DotRadius(unitWidth, height);
    const Pen previousPen = dc.GetPen();
    const Brush previousBrush = dc.GetBrush();
    const int previousMode = dc.SetBackgroundMode(BackgroundTransparent);

    dc.SetPen(Pen{PenDot, 1, DrawColor(spec.gridColor, printing, PaletteBlack)});
    for (int g = 0; g < further.guideCount; ++g) {
        const int y = bottom + ValueHeight(spec, further.guides[g], height);
        dc.MoveTo(plot.left, y);
        dc.LineTo(plot.right, y);
    }

    const std::int32_t first = std::max(chart.firstVisible, 0);
    for (int n = 0; n < further.lineCount; ++n) {
        const GraphLine& line = further.lines[n];
        // A line without values is passed over while the ones after it are still drawn.
        if (!line.values) continue;
        const Color color = DrawColor(line.color, printing, PaletteBlack);
        // On paper and on two-colour displays the lines are told apart by their dashes,
        // as the overlays are.
        const bool patterned = (printing || DisplayColorCount() == 2) && !line.dots;
        dc.SetPen(Pen{patterned ? (n == 0 ? PenDash : PenDot) : PenSolid, 1, color});
        // Fills the dots in the line's own colour; joined lines do not use it.
        dc.SetBrush(Brush{false, color});
        // The line's array may be shorter than the chart, so its own count limits the range too.
        const std::int32_t last = std::min({chart.lastVisible, chart.count - 1, line.count - 1});
        bool started = false;
        for (std::int32_t k = std::max(first, line.firstValid); k <= last; ++k) {
            const int x = plot.left + UnitX(LinePointUnit(k, chart.firstVisible), unitWidth);
            const int y = bottom + ValueHeight(spec, line.values[k], height);
            if (line.dots) {
                // The box is 2 * radius + 1 wide, centred on the point when the right and bottom
                // edges are left out: radius 2 covers x - 2 to x + 2.
                dc.Ellipse(x - radius, y - radius, x + radius + 1, y + radius + 1);
            } else if (started) {
                dc.LineTo(x, y);
            } else {
                dc.MoveTo(x, y);
                started = true;
            }
        }
    }
    dc.SetBackgroundMode(previousMode);
    dc.SetBrush(previousBrush);
    dc.SetPen(previousPen);
}
