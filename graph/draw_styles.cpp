/*
 * Turns records and averages into pen and brush calls. DrawSeries sets the foreground pen, then
 * asks the graph for one point per record or box and draws it; DrawOverlays takes a series fetched
 * beforehand with RequestOverlaySeries and runs one OverlayPass for each line of each slot in use.
 * Both build a Mapper from the same spec, chart and plot rectangle, which keeps the averages
 * aligned with the series. The only state outliving a call is the print status hook.
 */
#include "graph/draw_styles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <vector>

#include "graph/geometry.h"
#include "graph/palette.h"
#include "graph/plot_geometry.h"
#include "graph/simple_average.h"

namespace {

// Null while no hook is installed, so it is tested before each call.
PrintStatusHook printStatusHook = nullptr;

// Everything one drawing needs to turn unit positions and values into logical points.
struct Mapper {
    // Held by reference: a Mapper must not outlive the spec it was made from.
    const GraphSpec& spec;
    int left = 0;
    int bottom = 0;  // logical y of the plot's bottom edge
    int height = 0;
    double unitWidth = 0.0;

    int X(double units) const { return left + UnitX(units, unitWidth); }
    // The 64-bit overload takes sums of two ticks that could overflow 32 bits; the double one
    // takes averages, which fall between ticks.
    int Y(std::int64_t v) const { return bottom + ValueHeight(spec, v, height); }
    int Y(std::int32_t v) const { return bottom + ValueHeight(spec, v, height); }
    int Y(double v) const { return bottom + ValueHeight(spec, v, height); }
};

Mapper MakeMapper(const GraphSpec& spec, const ChartData& chart, const Rect& plot) {
    Mapper m{spec};
    m.left = plot.left;
    // Accepts a rectangle with its top above or below its bottom: {0, 0, W, H} and {0, H, W, 0}
    // both give bottom 0 and height H.
    m.bottom = std::min(plot.top, plot.bottom);
    m.height = std::abs(plot.bottom - plot.top);
    m.unitWidth = MakeDatedGeometry(chart, plot.right - plot.left).unitWidth;
    return m;
}

// `result` must point to the type that `code` fills: a PlotPoint for the point requests, a
// SeriesRef for ReqOverlaySeries, null for ReqPfLayout, whose answer is the return value.
MsgResult Ask(WindowHandle window, GraphSpec& spec, ChartData& chart, std::uint32_t code, std::int32_t index,
              void* result) {
    GraphRequest request;
    request.window = window;
    request.request = code;
    request.index = index;
    request.result = result;
    request.spec = &spec;
    request.data = &chart;
    return DispatchGraphRequest(request);
}

PlotPoint AskPoint(WindowHandle window, GraphSpec& spec, ChartData& chart, std::uint32_t code, std::int32_t index) {
    PlotPoint point{};
    Ask(window, spec, chart, code, index, &point);
    return point;
}

void Line(DrawContext& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

// Expects the foreground pen to be selected, as it outlines the body. A close below the open fills
// with the foreground, a close above it with the background; equal ticks would give a body without
// height, so a flat line is drawn instead.
void DrawCandleBody(DrawContext& dc, const Mapper& m, const GraphSpec& spec, const PlotPoint& pt, double p,
                    int printing) {
    const int x1 = m.X(p - 1), x2 = m.X(p + 2);
    const int yOpen = m.Y(pt.openTick), yClose = m.Y(pt.closeTick);
    if (pt.closeTick == pt.openTick) {
        Line(dc, x1, yClose, x2, yOpen);
        return;
    }
    Brush body;
    body.color = pt.closeTick < pt.openTick ? DrawColor(spec.foregroundColor, printing, PaletteBlack)
                                            : DrawColor(spec.backgroundColor, printing, PaletteWhite);
    const Brush previous = dc.SetBrush(body);
    dc.Rectangle(x1, yOpen, x2, yClose);
    dc.SetBrush(previous);
}

void DrawDatedStyle(DrawContext& dc, WindowHandle window, GraphSpec& spec, ChartData& chart, const Rect& plot,
                    int printing) {
    const Mapper m = MakeMapper(spec, chart, plot);
    const std::int32_t first = std::max(chart.firstVisible, 0);
    // Visible limits may reach past the data on either side; only records that exist are
    // requested.
    const std::int32_t last = std::min(chart.lastVisible, chart.count - 1);
    std::uint32_t code = ReqLinePoint;
    if (spec.style == StyleHistogram) code = ReqHistogramPoint;
    if (spec.style == StyleBar || spec.style == StyleCandlestick) code = ReqBarPoint;

    bool started = false;
    for (std::int32_t k = first; k <= last; ++k) {
        // A record is four units wide with its mark at unit 2. Counting from the unclamped
        // firstVisible keeps empty space at the left: with firstVisible -3, record 0 lands at 2 +
        // 4 * 3 = 14.
        const double p = 2.0 + 4.0 * (k - chart.firstVisible);
        PlotPoint pt = AskPoint(window, spec, chart, code, k);
        // In the line style a skipped record leaves no gap, because the next valid one is joined
        // to the last point drawn.
        if (!pt.valid) continue;
        const int x = m.X(p);
        switch (spec.style) {
        case StyleLine:
            if (started) {
                dc.LineTo(x, m.Y(pt.end1));
            } else {
                dc.MoveTo(x, m.Y(pt.end1));
                started = true;
            }
            break;
        case StyleBar:
            // The request leaves the lower end to the painter here, so the bar stands on the
            // bottom of the scale.
            if (pt.fromScaleBottom) pt.end1 = spec.valueBottom;
            Line(dc, x, m.Y(pt.end1), x, m.Y(pt.end2));
            // The open goes to the left of the bar and the close to the right; an openTick of 0
            // means there is no open to show.
            if (pt.openTick != 0) Line(dc, m.X(p - 1), m.Y(pt.openTick), x, m.Y(pt.openTick));
            Line(dc, m.X(p + 1), m.Y(pt.closeTick), x, m.Y(pt.closeTick));
            break;
        case StyleHistogram:
            if (pt.fromScaleBottom) pt.end1 = spec.valueBottom;
            Line(dc, x, m.Y(pt.end1), x, m.Y(pt.end2));
            break;
        case StyleCandlestick:
            // The high-low line comes first, so that the filled body covers its middle part.
            Line(dc, x, m.Y(pt.end1), x, m.Y(pt.end2));
            DrawCandleBody(dc, m, spec, pt, p, printing);
            break;
        default:
            break;
        }
    }
}

void DrawPointFigure(DrawContext& dc, WindowHandle window, GraphSpec& spec, ChartData& chart, const Rect& plot,
                     int printing) {
    const MsgResult layout = Ask(window, spec, chart, ReqPfLayout, 0, nullptr);
    // The answer packs two counts: 0x00280005 means 5 columns and 40 as the box limit.
    const int columns = static_cast<int>(layout & 0xFFFF);
    const int boxes = static_cast<int>((layout >> 16) & 0xFFFF);
    const int markerWidth = chart.options.pfMarkerWidth > 0 ? chart.options.pfMarkerWidth : 10;
    // Right of the title, which the plot window draws over its top left.
    const int left = window ? PointFigureColumnsLeft(window, printing ? &dc : nullptr) : 0;
    const PointFigureGeometry g = MakePointFigureGeometry(plot.right - plot.left, columns, markerWidth, left);
    const Mapper m = MakeMapper(spec, chart, plot);

    Brush background;
    background.color = DrawColor(spec.backgroundColor, printing, PaletteWhite);
    const Brush previous = dc.SetBrush(background);
    // Indexes run up to and including `boxes`; an answer that is not valid draws nothing.
    for (int box = 0; box <= boxes; ++box) {
        const PlotPoint pt = AskPoint(window, spec, chart, ReqPfColumn, box);
        if (!pt.valid) continue;
        // For this request the PlotPoint fields carry other things: end2 is the column, end1 the
        // box's lower value, openTick its height, and closeTick 1 selects a cross instead of a
        // rectangle.
        const int left = plot.left + ColumnLeftX(g, pt.end2);
        const int right = plot.left + ColumnRightX(g, pt.end2);
        const int lower = m.Y(pt.end1);
        // Added in 64 bits, so a box near the top of the 32-bit range cannot wrap around.
        const int upper = m.Y(static_cast<std::int64_t>(pt.end1) + pt.openTick);
        if (pt.marker) {
            Brush filled;
            filled.color = DrawColor(spec.foregroundColor, printing, PaletteBlack);
            dc.SetBrush(filled);
            dc.Rectangle(left, upper, right, lower);
            // Later boxes count on the background brush being selected.
            dc.SetBrush(background);
        } else if (pt.closeTick == 1) {
            // Each diagonal is drawn there and back, so both corners get their pixel even where
            // LineTo leaves out its end point.
            dc.MoveTo(left, lower);
            dc.LineTo(right, upper);
            dc.LineTo(left, lower);
            dc.MoveTo(left, upper);
            dc.LineTo(right, lower);
            dc.LineTo(left, upper);
        } else {
            dc.Rectangle(left, upper, right, lower);
        }
    }
    dc.SetBrush(previous);
}

// ---- overlays ----

const char* KindName(int kind) {
    switch (kind) {
    case AverageSimple: return " sma  ";
    case AverageWeighted: return " wma  ";
    // Other kinds count as exponential, just as in OverlayPass::Run.
    default: return " ema  ";
    }
}

// One pass of one overlay slot: computes the average over the series and draws it
// from the first visible record on, displaced by the slot's shifts and `offset`.
class OverlayPass {
public:
    OverlayPass(DrawContext& dc, const Mapper& m, const GraphSpec& spec, const SeriesRef& series,
                const ChartData& chart, const AverageSpec& slot, bool bollinger, double offset)
        : dc_(dc), m_(m), series_(series), chart_(chart), slot_(slot), bollinger_(bollinger), offset_(offset) {
        (void)spec;
        n_ = slot.days;
        // A shift beyond the record range draws nothing, as the widest one does.
        shift_ = std::clamp(slot.horizontalShift, -MaxShiftRecords, MaxShiftRecords);
        // start_ and end_ index series.values; adding series.shift gives the record number. With
        // firstValid 5 and shift 5 the first value is index 0.
        start_ = series.firstValid - series.shift;
        // The last index whose displaced record is still visible: lastVisible 100 and a slot shift
        // of 10 stop at record 90. A negative shift looks further ahead, but not past the chart's
        // or the series' end.
        end_ = std::min(chart.lastVisible - shift_, chart.count - 1) - series.shift;
        end_ = std::min(end_, series.count - 1);
    }

    void Run() {
        // Guards the array accesses below: no days, a start before the first value or a missing
        // series draws nothing.
        if (n_ <= 0 || start_ < 0 || !series_.values) return;
        switch (slot_.kind) {
        case AverageSimple: Simple(); break;
        case AverageWeighted: Weighted(); break;
        default: Exponential(); break;
        }
    }

private:
    double E(std::int32_t i) const { return series_.values[i]; }

    void Emit(std::int32_t i, double average, double sigma) {
        const std::int64_t record = static_cast<std::int64_t>(i) + series_.shift + shift_;
        // Averages are computed from the series' start to keep the running sums right, but points
        // left of the visible range are dropped here.
        if (static_cast<std::int64_t>(i) + series_.shift < static_cast<std::int64_t>(chart_.firstVisible) - shift_)
            return;
        double v = average;
        if (offset_ != 0) {
            // Bollinger offsets count deviations, others are percentages. Sigma is in units and
            // values in thousandths: average 50000, sigma 0.5 and offset 2 give 50000 + 2 * 0.5005
            // * 1000 = 51001. As a percentage, offset 3 gives 51500.
            if (bollinger_ && slot_.kind == AverageSimple)
                v = average + offset_ * (sigma + 0.0005) * 1000.0;
            else
                v = average + average * offset_ / 100.0;
        }
        const int x = m_.X(4.0 * static_cast<double>(record - chart_.firstVisible) + 1.0);
        const int y = m_.Y(v);
        if (started_) {
            dc_.LineTo(x, y);
        } else {
            dc_.MoveTo(x, y);
            started_ = true;
        }
    }

    void Simple() {
        // Needs one full window; it also keeps the vector's size below from going negative.
        if (start_ + n_ - 1 > end_) return;
        // One mean per window end: indexes 0 to 9 with n_ = 4 give 9 - 0 - 4 + 2 = 7 means, for i
        // = 3 to 9.
        std::vector<double> means(static_cast<std::size_t>(end_ - start_ - n_ + 2));
        SimpleAverages(series_.values + start_, end_ - start_ + 1, n_, means.data());
        // The Bollinger bands' deviation keeps its running sums of the values in units.
        double sumX = 0, sumX2 = 0;
        auto add = [&](std::int32_t i, double sign) {
            const double x = E(i) / 1000.0;
            sumX += sign * x;
            sumX2 += sign * x * x;
        };
        // Loads n_ - 1 values, so that each round of the loop completes a window by adding one.
        if (bollinger_)
            for (std::int32_t i = start_; i <= start_ + n_ - 2; ++i) add(i, 1);
        for (std::int32_t i = start_ + n_ - 1; i <= end_; ++i) {
            double sigma = 0;
            if (bollinger_) {
                add(i, 1);
                // Population deviation from the sums: values 1 and 3 give (2 * 10 - 16) / 2 / 2 =
                // 1. Rounding can push the difference just below zero, which the square root must
                // not see.
                sigma = std::sqrt(std::max(0.0, (n_ * sumX2 - sumX * sumX) / n_ / n_));
                // Drops the oldest value after use, leaving n_ - 1 for the next round.
                add(i - n_ + 1, -1);
            }
            Emit(i, means[static_cast<std::size_t>(i - start_ - n_ + 1)], sigma);
        }
    }

    void Weighted() {
        if (start_ + n_ > end_) return;
        // The sum of the weights 1 (oldest) to n_ (newest), multiplied in 64 bits against
        // overflow.
        const double b = static_cast<double>(static_cast<std::int64_t>(n_) * (n_ + 1) / 2);
        double a = 0, total = 0;
        for (std::int32_t w = 1; w <= n_; ++w) {
            a += w * E(start_ + w - 1);
            total += E(start_ + w - 1);
        }
        a /= b;
        for (std::int32_t i = start_ + n_; i <= end_; ++i) {
            // Sliding by one lowers each old weight by 1, which takes off the old total, so
            // `total` must be updated afterwards. For 1, 2, 3 and then 4 with n_ = 3: 14/6 + (12 -
            // 6)/6 = 20/6, the same as (2 + 6 + 12)/6.
            a += (n_ * E(i) - total) / b;
            total += E(i) - E(i - n_);
            Emit(i, a, 0);
        }
    }

    void Exponential() {
        if (start_ > end_) return;
        const double alpha = 2.0 / (n_ + 1);
        // Seeded with the first value, so the first point equals it. With n_ = 3 alpha is 0.5, and
        // values 10, 20 give 10, 15.
        double a = E(start_);
        for (std::int32_t i = start_; i <= end_; ++i) {
            a += (E(i) - a) * alpha;
            Emit(i, a, 0);
        }
    }

    // References only: a pass must finish while DrawOverlays' locals are alive.
    DrawContext& dc_;
    const Mapper& m_;
    const SeriesRef& series_;
    const ChartData& chart_;
    const AverageSpec& slot_;
    bool bollinger_;
    double offset_;
    std::int32_t n_ = 0, start_ = 0, end_ = -1, shift_ = 0;
    bool started_ = false;
};

}  // namespace

void SetPrintStatusHook(PrintStatusHook hook) { printStatusHook = hook; }
void ShowPrintStatus(const char* text) {
    if (printStatusHook) printStatusHook(text);
}

void DrawSeries(DrawContext& dc, WindowHandle window, GraphSpec& spec, ChartData& chart, const Rect& plot,
                int printing) {
    Pen pen;
    pen.style = PenSolid;
    pen.width = 1;
    pen.color = DrawColor(spec.foregroundColor, printing, PaletteBlack);
    const Pen previousPen = dc.SetPen(pen);
    const Brush previousBrush = dc.GetBrush();
    if (spec.style == StylePointFigure)
        DrawPointFigure(dc, window, spec, chart, plot, printing);
    else
        DrawDatedStyle(dc, window, spec, chart, plot, printing);
    dc.SetBrush(previousBrush);
    dc.SetPen(previousPen);
}

SeriesRef RequestOverlaySeries(WindowHandle window, GraphSpec& spec, ChartData& chart) {
    SeriesRef ref;
    Ask(window, spec, chart, ReqOverlaySeries, 0, &ref);
    return ref;
}

void DrawOverlays(DrawContext& dc, const GraphSpec& spec, const SeriesRef& series, const Rect& plot,
                  const ChartData& chart, int printing) {
    if (!series.values) return;
    const Mapper m = MakeMapper(spec, chart, plot);
    const Pen previousPen = dc.GetPen();
    // Keeps the gaps of dotted pens from being painted over the series.
    const int previousMode = dc.SetBackgroundMode(BackgroundTransparent);
    for (int slot = 0; slot < AverageSlots; ++slot) {
        const AverageSpec& a = spec.averages[slot];
        if (a.days == 0) continue;
        if (printing && printStatusHook) {
            char text[64];
            std::snprintf(text, sizeof text, "%s %d%s", "Printing", a.days, KindName(a.kind));
            printStatusHook(text);
        }
        if (chart.count < a.days) continue;

        const bool dotted = printing || DisplayColorCount() == 2;
        double offsets[3] = {a.verticalShift, 0, 0};
        int passes = 1;
        if (slot == ChannelSlot) {
            // The channel is two lines around an average that is itself not drawn: a shift of 3
            // gives 3 percent above and 3 below.
            offsets[1] = -a.verticalShift;
            passes = 2;
        } else if (slot == BollingerSlot) {
            // Middle line first, then the lower and the upper band for a positive shift.
            offsets[0] = 0;
            offsets[1] = -a.verticalShift;
            offsets[2] = a.verticalShift;
            passes = 3;
        }
        for (int pass = 0; pass < passes; ++pass) {
            // The middle line is dotted to set it apart from the bands, but only for the simple
            // average.
            const bool middle = slot == BollingerSlot && a.kind == AverageSimple && offsets[pass] == 0;
            Pen pen;
            pen.width = 1;
            pen.color = DrawColor(a.color, printing, PaletteBlack);
            pen.style = dotted || middle ? PenDot : PenSolid;
            dc.SetPen(pen);
            // A fresh object for each pass resets `started_`, so a band is not joined to the end
            // of the previous one.
            OverlayPass(dc, m, spec, series, chart, a, slot == BollingerSlot, offsets[pass]).Run();
        }
    }
    dc.SetBackgroundMode(previousMode);
    dc.SetPen(previousPen);
}
