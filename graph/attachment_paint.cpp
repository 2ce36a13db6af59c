#include "graph/attachment_paint.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "graph/geometry.h"
#include "graph/palette.h"
#include "graph/plot_geometry.h"
#include "platform/window.h"

namespace {

// Places the points of attachments: plot pixels, y downward from the plot's top.
struct Placer {
    const GraphSpec& spec;
    const ChartData* chart = nullptr;
    int printing = 0;
    PlotGeometry screen{};
    PrintGeometry print{};

    bool FromData(const AttachmentPoint& p, Point& out) const {
        if (!chart) return false;
        const DataPoint d{p.date, p.time, p.value};
        return printing ? DataToPrintPoint(spec, *chart, print, d, out) : DataToPoint(spec, *chart, screen, d, out);
    }
    // Anchored points from their data, floating ones at their pixels.
    bool Place(const Attachment& a, int i, Point& out) const {
        if (IsAnchored(a)) return FromData(a.points[i], out);
        out = Point{a.points[i].x, a.points[i].y};
        return true;
    }
};

Placer MakePlacer(DrawContext& dc, WindowHandle plot, const GraphSpec& spec, const Rect& logical, int printing) {
    Placer placer{spec};
    placer.chart = PlotChart(spec);
    placer.printing = printing;
    if (!placer.chart) return placer;
    const int w = logical.right - logical.left, h = logical.bottom - logical.top;
    if (printing) {
        placer.print.rect = logical;
        placer.print.unitWidth = MakeDatedGeometry(*placer.chart, w).unitWidth;
        const double span = static_cast<double>(spec.valueTop) - spec.valueBottom;
        placer.print.verticalScale = span != 0 ? h / span : 0.0;
        if (spec.style == StylePointFigure) placer.print.pointFigure = PointFigureGeometryOf(plot, *placer.chart, w, &dc);
    } else {
        placer.screen = PlotGeometryOf(plot, spec, *placer.chart);
        placer.screen.height = h;
    }
    return placer;
}

Pen LinePen(const Attachment& a, int printing) {
    return Pen{a.penStyle <= PenDashDotDot ? static_cast<int>(a.penStyle) : static_cast<int>(PenSolid), a.penWidth,
               DrawColor(a.color, printing, PaletteBlack)};
}

// Lines in plot pixels (y downward) on a context whose logical y runs upward over a
// plot `h` high: y becomes h - y.
struct Flip {
    int h = 0;  // 0: the context already counts y downward
    int Y(int y) const { return h ? h - y : y; }
};

void Segment(DrawContext& dc, const Flip& f, Point a, Point b) {
    dc.MoveTo(a.x, f.Y(a.y));
    dc.LineTo(b.x, f.Y(b.y));
}

void DrawLineKind(DrawContext& dc, const Placer& placer, const Attachment& a, const Flip& f, int w, int h) {
    Point p1, p2, p3;
    switch (a.kind) {
    case AttachLine:
        if (placer.Place(a, 0, p1) && placer.Place(a, 1, p2)) Segment(dc, f, p1, p2);
        break;
    case AttachSpeed:
        // Both lines always from their data; the second is dropped when point 3 cannot be placed.
        if (!placer.FromData(a.points[0], p1) || !placer.FromData(a.points[1], p2)) break;
        Segment(dc, f, p1, p2);
        if (placer.FromData(a.points[2], p3)) Segment(dc, f, p1, p3);
        break;
    case AttachVLine:
        if (placer.Place(a, 0, p1)) Segment(dc, f, Point{p1.x, 0}, Point{p1.x, h});
        break;
    case AttachHLine:
        if (placer.Place(a, 0, p1)) Segment(dc, f, Point{0, p1.y}, Point{w, p1.y});
        break;
    default:
        break;
    }
}

FontSpec TextFontFor(const DrawContext& dc, const Attachment& a, int printing) {
    FontSpec font = a.font;
    // On paper the stored height is read as a point size at the printer's resolution.
    if (printing)
        font.height = -static_cast<int>(std::lround(static_cast<double>(font.height) * dc.DotsPerInch() / 72.0));
    return font;
}

// The text block of `lines` at `at` under the context's current font.
Rect BlockOfLines(DrawContext& dc, const Attachment& a, Point at, const std::vector<std::string>& lines,
                  const TextMetrics& m) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, static_cast<int>(dc.TextExtent(line).cx));
    return TextBlock(at.x, at.y, a.align, m.height + m.externalLeading, widest, static_cast<int>(lines.size()));
}

// Draws a text attachment at `at` (plot pixels); returns its text block in plot pixels.
Rect DrawText(DrawContext& dc, const Attachment& a, Point at, const Flip& f, int printing) {
    const FontSpec previousFont = dc.SetFont(TextFontFor(dc, a, printing));
    // The lines and metrics are taken once for the block and the drawing.
    const std::vector<std::string> lines = TextLines(a.text);
    const TextMetrics m = dc.GetTextMetrics();
    const Rect block = BlockOfLines(dc, a, at, lines, m);
    const Color text = DrawColor(a.color, printing, PaletteBlack);
    const Color back = DrawColor(a.backColor, printing, PaletteWhite);
    const Color previousText = dc.SetTextColor(text);
    const Color previousBack = dc.SetBackgroundColor(back);
    const int previousMode = dc.SetBackgroundMode(a.backMode == BackgroundOpaque ? BackgroundOpaque : BackgroundTransparent);
    const unsigned horizontal = a.align == AlignCenter || a.align == AlignRight ? a.align : 0u;
    const unsigned previousAlign = dc.SetTextAlign(horizontal | AlignBottom);
    if (a.backMode == BackgroundOpaque) {
        const Pen pen = dc.SetPen(Pen{PenSolid, 1, text});
        const Brush brush = dc.SetBrush(Brush{false, back});
        dc.Rectangle(block.left, f.Y(block.top), block.right, f.Y(block.bottom));
        dc.SetBrush(brush);
        dc.SetPen(pen);
    }
    const int lineHeight = m.height + m.externalLeading;
    int y = at.y;
    for (const std::string& line : lines) {
        dc.TextOut(at.x, f.Y(y), line);
        y += lineHeight;
    }
    dc.SetTextAlign(previousAlign);
    dc.SetBackgroundMode(previousMode);
    dc.SetBackgroundColor(previousBack);
    dc.SetTextColor(previousText);
    dc.SetFont(previousFont);
    return block;
}

}  // namespace

Rect MeasureTextBlock(DrawContext& dc, const Attachment& a, Point at) {
    return BlockOfLines(dc, a, at, TextLines(a.text), dc.GetTextMetrics());
}

void PaintAttachments(DrawContext& dc, WindowHandle plot, GraphSpec& spec, const Rect& logical, int printing) {
    if (spec.attachments.empty()) return;
    const Placer placer = MakePlacer(dc, plot, spec, logical, printing);
    const int w = logical.right - logical.left, h = logical.bottom - logical.top;
    const Flip flip{h};
    const Pen previousPen = dc.GetPen();
    const int previousMode = dc.SetBackgroundMode(BackgroundTransparent);
    for (const Attachment& a : spec.attachments) {
        if (a.kind == AttachText || !IsKnownAttachmentKind(a.kind)) continue;
        dc.SetPen(LinePen(a, printing));
        DrawLineKind(dc, placer, a, flip, w, h);
    }
    dc.SetPen(previousPen);
    dc.SetBackgroundMode(previousMode);
    for (Attachment& a : spec.attachments) {
        if (a.kind != AttachText) continue;
        Point at;
        if (!placer.Place(a, 0, at)) continue;
        const Rect block = DrawText(dc, a, at, flip, printing);
        // The block on the screen is what a press on the text is tested against.
        if (!printing && IsAnchored(a)) a.textRect = Rect{block.left, block.top, block.right + 1, block.bottom + 1};
    }
}

bool DrawAttachmentNow(WindowHandle plot, GraphSpec& spec, Attachment& a) {
    std::unique_ptr<DrawContext> dc = GetWindowDrawContext(plot);
    if (!dc) return false;
    const Rect client = GetClientRect(plot);
    const Flip pixels{0};
    if (a.kind == AttachText) {
        const Rect block = DrawText(*dc, a, Point{a.points[0].x, a.points[0].y}, pixels, 0);
        a.textRect = Rect{block.left, block.top, block.right + 1, block.bottom + 1};
        return true;
    }
    dc->SetPen(LinePen(a, 0));
    dc->SetBackgroundMode(BackgroundTransparent);
    // The tools draw at the pixels they have just set, whatever the placement.
    Attachment floating = a;
    floating.placement = PlacementFloating;
    const Placer placer{spec};
    if (a.kind == AttachSpeed) {
        const Point p1{a.points[0].x, a.points[0].y};
        Segment(*dc, pixels, p1, Point{a.points[1].x, a.points[1].y});
        Segment(*dc, pixels, p1, Point{a.points[2].x, a.points[2].y});
        return true;
    }
    DrawLineKind(*dc, placer, floating, pixels, client.right, client.bottom);
    return true;
}
