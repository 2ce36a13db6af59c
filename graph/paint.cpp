/*
 * Draws one graph and, separately, the value scale beside it, with the same routines serving the
 * screen and a printed page. A graph is built back to front in a coordinate system whose y runs
 * upward: grids, series, further lines, overlays, attachments. The context is then restored and
 * the title goes on top in device coordinates. The value scale asks its parent window for a
 * layout, turns that into labels, thins and fits them, and draws what is left. Both halves share
 * one label font record, whose metrics must be measured again after its font changes.
 */
#include "graph/paint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "vocabulary/messages.h"
#include "chart/chart_data.h"
#include "graph/draw_styles.h"
#include "graph/further_lines.h"
#include "graph/geometry.h"
#include "graph/log_scale.h"
#include "graph/palette.h"
#include "graph/plot_window.h"
#include "graph/graph_request.h"
#include "platform/window.h"

namespace {

// Null until SetAttachmentPainter installs one; PaintGraph skips the attachments while it is null.
AttachmentPainter attachmentPainter = nullptr;

constexpr int GreyIndex = 8;

// On paper the grid prints black, or, with colour printing on, in a shade of its colour dark
// enough to read on white.
Pen GridPen(int style, const GraphSpec& spec, int printing) {
    Pen pen;
    pen.style = style;
    pen.width = 1;
    pen.color = DrawColor(spec.gridColor, printing, PaletteBlack);
    return pen;
}

void Line(DrawContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// A graph without an indicator code counts as not being a price graph, which also keeps strcmp
// away from a null pointer.
bool IsPriceGraph(const GraphSpec& spec) {
    return spec.indicator.code && std::strcmp(spec.indicator.code, "Price") == 0;
}

void DrawHorizontalGrid(DrawContext& dc, const GraphSpec& spec, const Rect& logical, int printing) {
    const int height = logical.bottom - logical.top;
    int divisions = spec.divisions;
    // The stored count goes with the plot's window. A printed price graph is counted again from
    // its size on the page and the printer's line height, while other graphs keep the stored
    // count.
    if (printing && spec.scaleMode == ScaleDivisions && IsPriceGraph(spec))
        divisions = ComputeDivisions(spec, static_cast<std::int32_t>(MakeParam(logical.right - logical.left, height)),
                                     CurrentLabelLineHeights().printer);
    const int line = printing ? CurrentLabelLineHeights().printer : LabelLineHeight();
    const std::vector<int> heights = HorizontalGridHeights(spec, height, divisions, line);
    if (heights.empty()) return;
    const Pen previous = dc.SetPen(GridPen(GlobalOptions().horzStyle, spec, printing));
    const int mode = dc.SetBackgroundMode(BackgroundTransparent);
    // logical.top is the bottom edge of the plot, because PaintGraph turns y upward, so adding y
    // climbs from there.
    for (int y : heights) Line(dc, logical.left, logical.top + y, logical.right, logical.top + y);
    dc.SetBackgroundMode(mode);
    dc.SetPen(previous);
}

void DrawVerticalGrid(DrawContext& dc, WindowHandle pane, const GraphSpec& spec, const Rect& rect,
                      const Rect& logical, int printing) {
    if (!pane) return;
    Rect pageRect = rect;
    // The block belongs to this function once it is returned and is freed on leaving. When
    // printing, the request carries the page rectangle; on the screen a null pointer takes its
    // place.
    std::unique_ptr<DateTickBlock> block(messages::DateLabelPositions(pane, printing ? &pageRect : nullptr));
    if (!block) return;
    const Pen previous = dc.SetPen(GridPen(GlobalOptions().vertStyle, spec, printing));
    const int mode = dc.SetBackgroundMode(BackgroundTransparent);
    for (std::uint16_t x : block->x) Line(dc, logical.left + x, logical.top, logical.left + x, logical.bottom);
    dc.SetBackgroundMode(mode);
    dc.SetPen(previous);
}

// Works in device coordinates with y downward, so it must run after PaintGraph has restored the
// context. On the screen it selects the label font; on paper it uses the font already selected in
// the context.
void DrawTitle(DrawContext& dc, WindowHandle plot, const GraphSpec& spec, const Rect& rect, int printing) {
    char title[TitleSize] = {};
    messages::CompleteTitle(plot, title);
    // Guarantees a terminator whatever the reply wrote, so building the string stops inside the
    // buffer.
    title[TitleSize - 1] = '\0';
    std::string text(title);

    FontSpec previousFont;
    if (!printing) previousFont = dc.SetFont(CurrentLabelFont().font);
    const Color textColor = dc.SetTextColor(DrawColor(spec.foregroundColor, printing, PaletteBlack));
    const Color backColor = dc.SetBackgroundColor(DrawColor(spec.backgroundColor, printing, PaletteWhite));
    const int mode = dc.SetBackgroundMode(BackgroundTransparent);
    const unsigned align = dc.SetTextAlign(AlignLeft | AlignTop);

    // Characters are dropped from the end until the text is no wider than the plot. If not even
    // one fits, neither band nor title is drawn.
    const int width = rect.right - rect.left;
    while (!text.empty() && dc.TextExtent(text).cx > width) text.pop_back();
    if (!text.empty()) {
        // The title stands on a band of the plot's own background (the paper when
        // printing, inside the graph's outline), so the lines of a crowded graph pass
        // behind it.
        const TextMetrics tm = dc.GetTextMetrics();
        const int x = rect.left + 4, y = rect.top + tm.externalLeading;
        const int edge = printing ? 1 : 0;
        // The band reaches two pixels past the text on both sides: with rect.left 0 and a text 100
        // wide, the text covers 4 to 104 and the band 2 to 106. On paper it stays one pixel inside
        // the rectangle to spare the outline.
        const Rect band{rect.left + 2, rect.top + edge,
                        std::min<int>(rect.right - edge, x + dc.TextExtent(text).cx + 2),
                        std::min<int>(rect.bottom - edge, y + tm.height)};
        dc.FillRect(band, printing ? ColorWhite : PaletteColor(spec.backgroundColor));
        dc.TextOut(x, y, text);
    }

    dc.SetTextAlign(align);
    dc.SetBackgroundMode(mode);
    dc.SetBackgroundColor(backColor);
    dc.SetTextColor(textColor);
    if (!printing) dc.SetFont(previousFont);
}

}  // namespace

// ---- label font --------------------------------------------------------------------

LabelFontInfo& CurrentLabelFont() {
    // Created at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static LabelFontInfo info;
    return info;
}

void UpdateLabelFontMetrics() {
    LabelFontInfo& info = CurrentLabelFont();
    // Measured at the screens' device pixel ratio, as the labels are drawn.
    Image probe = Image::ForScreens(1, 1);
    // The one-pixel image exists just to supply a context to measure with. It is declared first,
    // so the context is destroyed before it.
    std::unique_ptr<DrawContext> dc = probe.Draw();
    dc->SetFont(info.font);
    const TextMetrics tm = dc->GetTextMetrics();
    info.lineHeight = tm.height + tm.externalLeading;
    const int width = dc->TextExtent("9999999.999").cx;
    // A measured width of 48 becomes 56, while 104 stays 104.
    info.labelWidth = width < 56 ? 56 : width;
    CurrentLabelLineHeights().screen = info.lineHeight;
}

int LabelLineHeight() {
    // Zero means not measured yet. A font changed later is not noticed here, so whoever changes it
    // must call UpdateLabelFontMetrics.
    if (CurrentLabelFont().lineHeight <= 0) UpdateLabelFontMetrics();
    return CurrentLabelFont().lineHeight;
}

Color ChartBackgroundColor() { return DisplayColorCount() > 2 ? MakeColor(192, 192, 192) : MakeColor(130, 130, 130); }

// ---- plot --------------------------------------------------------------------------

void SetAttachmentPainter(AttachmentPainter painter) { attachmentPainter = painter; }

// A log scale takes precedence over the scale mode. Otherwise the oscillator modes have two fixed
// levels and the remaining modes divide the height evenly.
std::vector<int> HorizontalGridHeights(const GraphSpec& spec, int height, int divisions, int labelLineHeight) {
    std::vector<int> heights;
    if (ShowsLogScale(spec)) {
        // At the round values the labels stand at, in value units: a power of ten
        // apart from display units, so the same values are round.
        const double top = spec.valueTop, bottom = spec.valueBottom;
        for (double v : LogLabelValues(bottom, top, height, LogLabelGap(labelLineHeight))) {
            const int y = static_cast<int>(LogHeight(v, bottom, top, height));
            // A value at the bottom of the range gives height 0; lines on or beyond the plot's
            // edges are left out.
            if (y > 0 && y < height) heights.push_back(y);
        }
        return heights;
    }
    switch (spec.scaleMode) {
    case ScaleRsi:
    case ScaleStochastic: {
        // One tenth of the height, cut to whole pixels before it is multiplied. A height of 199
        // gives t = 20, so RSI lines stand at 60 and 140 and stochastic lines at 40 and 160.
        const int t = static_cast<int>((height + 1) / 10.0);
        if (spec.scaleMode == ScaleRsi) heights = {3 * t, 7 * t};
        else heights = {2 * t, 8 * t};
        break;
    }
    case ScaleCci: {
        const double span = static_cast<double>(spec.valueTop) - spec.valueBottom;
        // An empty or inverted range would make the division below meaningless, so it gets no
        // lines.
        if (span <= 0) break;
        const double f = (height + 1) / span;
        // The distance from the top edge is turned into a height from the bottom. With a range of
        // -200000 to 200000 and height 399, f is 0.001 and the levels 100000 and -100000 stand at
        // 299 and 99. A level outside the range gives a height outside the plot, which
        // PaintGraph's clipping hides.
        heights.push_back(height - static_cast<int>((spec.valueTop - 100000.0) * f));
        heights.push_back(height - static_cast<int>((spec.valueTop + 100000.0) * f));
        break;
    }
    default:
        if (divisions > 1) {
            // The sum stays fractional and is cut for the line alone, so rounding does not build
            // up. Height 199 with 4 divisions gives lines at 50, 100 and 150; a count of 1 or less
            // gives none.
            const double g = (height + 1) / static_cast<double>(divisions);
            double sum = 0.0;
            for (int k = 1; k < divisions; ++k) {
                sum += g;
                heights.push_back(static_cast<int>(sum));
            }
        }
        break;
    }
    return heights;
}

void PaintGraph(WindowHandle plot, DrawContext& dc, const Rect& rect, int printing) {
    GraphSpec* spec = PlotSpec(plot);
    if (!spec) return;
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    // A plot without area is skipped before its size is used as the extent of the mapping.
    if (w <= 0 || h <= 0) return;
    ChartData* chart = messages::GetChartData(spec->pane);

    dc.Save();
    // Everything up to the title stays inside the plot: on paper nothing else keeps a
    // drawing that reaches past the visible records out of the margin.
    dc.SetClipRect(rect);
    // Logical coordinates: one unit per pixel, y upward from the bottom edge.
    dc.SetAnisotropic(true);
    dc.SetWindowOrigin(0, 0);
    dc.SetWindowExtent(w, h);
    // The negative height flips the y axis. In a rectangle from 10 to 210, logical y 0 lands on
    // 210 and logical y 50 on 160.
    dc.SetViewportExtent(w, -h);
    dc.SetViewportOrigin(rect.left, printing ? rect.bottom : rect.top + h);
    const Rect logical{0, 0, w, h};

    if (GlobalOptions().horzGrid) DrawHorizontalGrid(dc, *spec, logical, printing);
    if (GlobalOptions().vertGrid && spec->style != StylePointFigure)
        DrawVerticalGrid(dc, spec->pane, *spec, rect, logical, printing);
    // Without chart data the grid, the attachments and the title are still painted.
    if (chart) {
        DrawSeries(dc, plot, *spec, *chart, logical, printing);
        DrawFurtherLines(dc, plot, *spec, *chart, logical, printing);
        const SeriesRef series = RequestOverlaySeries(plot, *spec, *chart);
        if (series.values) DrawOverlays(dc, *spec, series, logical, *chart, printing);
    }
    if (attachmentPainter) attachmentPainter(dc, plot, *spec, logical, printing);
    // Ends both the clipping and the upward y axis, neither of which the title may be drawn under.
    dc.Restore();

    DrawTitle(dc, plot, *spec, rect, printing);
}

// ---- value labels ---------------------------------------------------------------

void DrawLabelText(DrawContext& dc, int x, int y, const std::string& text, int printing) {
    const unsigned align = dc.SetTextAlign(AlignLeft | AlignTop);
    Color previous = ColorBlack;
    if (!printing && GlobalOptions().text3D) {
        // The colour to restore is the one returned here. The next call returns white, so its
        // result is dropped.
        previous = dc.SetTextColor(ColorWhite);
        const int d = GlobalOptions().raisedText3D ? -1 : 1;
        dc.TextOut(x + d, y + d, text);
        dc.SetTextColor(ColorBlack);
    } else {
        previous = dc.SetTextColor(ColorBlack);
    }
    dc.TextOut(x, y, text);
    dc.SetTextColor(previous);
    dc.SetTextAlign(align);
}

// On the screen the edge is drawn from (0, 0), so rect must start at the origin there; on paper it
// may lie anywhere on the page.
void PaintLabels(WindowHandle labelWindow, DrawContext& dc, const Rect& rect, int printing) {
    // Edge: a plain outline on paper, a sunken edge on the screen.
    if (printing) {
        const Brush brush = dc.SetBrush(Brush{true, ColorWhite});
        dc.Rectangle(rect.left, rect.top, rect.right, rect.bottom);
        dc.SetBrush(brush);
    } else {
        const Pen previous = dc.SetPen(Pen{PenSolid, 1, ColorWhite});
        dc.MoveTo(0, rect.bottom - 1);
        dc.LineTo(0, 0);
        dc.LineTo(rect.right, 0);
        // The pen returned here is the white one, so `previous` keeps the pen from before the
        // edge.
        dc.SetPen(Pen{PenSolid, 1, PaletteColor(GreyIndex)});
        dc.MoveTo(1, rect.bottom - 1);
        dc.LineTo(rect.right - 1, rect.bottom - 1);
        dc.LineTo(rect.right - 1, 0);
        dc.SetPen(previous);
    }

    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    LabelLayout layout;
    layout.size = static_cast<std::int32_t>(MakeParam(width, height));
    // The size goes in packed as width and height, and the reply fills the rest. The parent pane
    // passes the request on to its plot window.
    messages::FillLabelLayout(GetParentWnd(labelWindow), printing != 0, layout);

    // Zero divisions means there is nothing to label; the edge alone remains.
    if (layout.divisions == 0) return;

    FontSpec previousFont;
    // Has to come before the metrics are read, since spacing and fitting are computed from the
    // selected font.
    if (!printing) previousFont = dc.SetFont(CurrentLabelFont().font);
    const int mode = dc.SetBackgroundMode(BackgroundTransparent);
    const TextMetrics tm = dc.GetTextMetrics();
    // Digits have no descent: labels a line's ascent apart (and the pixel of the raised
    // copy) do not touch.
    std::vector<ValueLabel> labels = LegibleValueLabels(LayoutValueLabels(layout, rect, tm.height, tm.externalLeading),
                                                        rect, tm.height, tm.ascent + 1);
    // Drawn from left + 2, clear of the edge at right - 1.
    FitValueLabels(labels, width - 4, [&](const std::string& text) { return static_cast<int>(dc.TextExtent(text).cx); });
    for (const ValueLabel& label : labels) DrawLabelText(dc, rect.left + 2, label.y, label.text, printing);
    dc.SetBackgroundMode(mode);
    if (!printing) dc.SetFont(previousFont);
}
