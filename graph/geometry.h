// The geometry every graph shares: division counts, range rounding, label layout,
// the horizontal spread of records (dated styles and point and figure), the
// value-to-height mapping, and the mapping between plot points and data points.
//
// Everything here takes the chart state as plain arguments so it can be used (and
// tested) without windows; the plot window supplies its client size and the
// chart's pixel width of one record (message 1066).
#pragma once
#include <cstdint>

#include "chart/chart_data.h"
#include "graph/graph_spec.h"

// ---- divisions, rounding, label layout ----

// Division count for a plot whose height is the high 16 bits of `sizeWord`, with
// text lines `lineHeight` pixels high. Always at least 1.
std::int32_t ComputeDivisions(const GraphSpec& spec, std::int32_t sizeWord, int lineHeight);

// A user's fixed division count as the plot can show it: at least 1, and no more
// divisions than label lines fit in the plot's height (the high 16 bits of `sizeWord`).
std::int32_t BoundedFixedDivisions(std::int32_t fixed, std::int32_t sizeWord, int lineHeight);

// Rounds top up and bottom down to a step chosen from their span; a top that is
// already a multiple of the step still gains one step.
void RoundRange(std::int32_t& top, std::int32_t& bottom);
void RoundValueRange(GraphSpec& spec);
// RoundRange as the graph shows its range: on a log scale a positive bottom that the
// step would round to zero or below goes down to a round value above zero instead.
void RoundRangeFor(const GraphSpec& spec, std::int32_t& top, std::int32_t& bottom);

// Shown range := natural range (no longer one the user set).
void ResetValueRange(GraphSpec& spec);

// Fills `layout` (its `size` is input). `printerLineHeight` is the printer label
// line height, used only when `printing` is nonzero.
void FillLabelLayout(const GraphSpec& spec, LabelLayout& layout, int decimals, int divisor, int printing,
                     int printerLineHeight);

// ---- value-range operations ----

inline constexpr int ScrollUpCode = 1077;  // vertical-scroll code for "up"; any other code is "down"

// Moves the shown range by a twentieth of its span; the span does not change. On a
// log scale by a twentieth of its span in logarithms: the ratio top/bottom stays.
void ScrollValueRange(GraphSpec& spec, int code);

// Message 1064: `pair` {top, bottom} becomes the shown range; null resets it.
void SetShownRange(GraphSpec& spec, const std::int32_t* pair);

// Message 1060, the part that belongs to the record: a fresh zero-filled `values`
// block of `count` values. The caller then lets the handler recompute (1062) and
// calls ResetValueRange.
void ReplaceValuesBlock(GraphSpec& spec, std::int32_t count);

// ---- horizontal geometry ----

// Spread of the visible records over a plot of width W (dated styles):
// U = W - blankSpaces, N = last - first + 1, u = U / (4N), P = U / N.
struct DatedGeometry {
    std::int32_t firstVisible = 0;
    std::int32_t lastVisible = 0;
    double unitWidth = 0.0;    // u
    double recordWidth = 0.0;  // P
};
DatedGeometry MakeDatedGeometry(int plotWidth, int blankSpaces, std::int32_t firstVisible,
                                std::int32_t lastVisible);
// The same for a chart's visible range and its BlankSpaces setting.
DatedGeometry MakeDatedGeometry(const ChartData& chart, int plotWidth);

// x of unit position p: trunc(p * u).
inline int UnitX(double p, double unitWidth) { return static_cast<int>(p * unitWidth); }

// Unit positions of record k within the plot (j = k - firstVisible).
inline double RecordUnit(std::int32_t k, std::int32_t firstVisible) { return 4.0 * (k - firstVisible); }
inline double LinePointUnit(std::int32_t k, std::int32_t first) { return RecordUnit(k, first) + 2; }
inline double AveragePointUnit(std::int32_t k, std::int32_t first) { return RecordUnit(k, first) + 1; }

// Anchor x of record k for mouse work and attachments: the left edge of its slot.
int RecordAnchorX(std::int32_t k, std::int32_t firstVisible, double recordWidth);

// Point and figure: columns of markerWidth pixels from x = left, right of the title,
// scaled down by s when they do not fit in the rest of the plot.
struct PointFigureGeometry {
    int markerWidth = 10;
    double scale = 1.0;  // s = min(1, (W - left) / (C * markerWidth))
    int left = 0;
};
// `left` is where the columns may start; at most half the plot goes to it.
PointFigureGeometry MakePointFigureGeometry(int plotWidth, int columns, int markerWidth, int left = 0);
int ColumnLeftX(const PointFigureGeometry& g, int column);    // left + trunc((c - 1) * w * s)
int ColumnRightX(const PointFigureGeometry& g, int column);   // left + trunc(c * w * s)
int ColumnAnchorX(const PointFigureGeometry& g, int column);  // left + trunc((c * w - w / 2) * s)
// The column under x: trunc((x - left) / (w * s)) + 1, at least 1.
int ColumnAtX(const PointFigureGeometry& g, int x);

// ---- vertical geometry ----

// True when the graph's heights follow a log scale: the graph asks for it, its grid
// and labels are laid out by divisions, and its whole shown range is positive.
bool ShowsLogScale(const GraphSpec& spec);
// True when a log scale can be offered for the graph: its grid and labels are laid out
// by divisions and the lowest value it shows (`lowest`, in its value unit) is positive.
bool LogScaleAllowed(const GraphSpec& spec, std::int32_t lowest);

// Height of value v above the bottom edge of a plot `height` pixels high (y up):
// trunc((v - valueBottom) * H / (valueTop - valueBottom)); 0 when the span is empty.
// On a log scale (ShowsLogScale) the fraction is that of the logarithms instead.
int ValueHeight(const GraphSpec& spec, double v, int height);
int ValueHeight(const GraphSpec& spec, std::int64_t v, int height);
inline int ValueHeight(const GraphSpec& spec, std::int32_t v, int height) {
    return ValueHeight(spec, static_cast<std::int64_t>(v), height);
}

// ---- plot points and data points ----

// What the plot window knows about itself when it maps points.
struct PlotGeometry {
    int width = 0;             // client width
    int height = 0;            // client height (H)
    double recordWidth = 0.0;  // P of the chart (message 1066)
    PointFigureGeometry pointFigure{};
};

// True when the chart's records carry times of day (intraday data).
bool HasIntradayTimes(const ChartData& chart);

struct DataPoint {
    PackedDate date = 0;
    std::int32_t time = 0;  // HHMMSS, or the point-and-figure column
    double value = 0.0;     // in the graph's value unit
};

// The fixed date that point-and-figure points carry.
inline constexpr PackedDate PointFigureDate = PackDate(96, 1, 1);

// Date, time (or column) and value under the plot-window point (x, y), y downward.
DataPoint PointToData(const GraphSpec& spec, const ChartData& chart, const PlotGeometry& plot, int x, int y);

// Plot-window point (y downward) of a data point on screen; false when the point
// cannot be drawn (its record is the chart's first one, or the chart is empty).
bool DataToPoint(const GraphSpec& spec, const ChartData& chart, const PlotGeometry& plot, const DataPoint& data,
                 Point& out);

// A printed graph: its rectangle on the page (logical origin at its lower-left
// corner), its own unit width u and vertical scale (pixels per value unit), and
// the point-and-figure columns scaled to its width.
struct PrintGeometry {
    Rect rect{};
    double unitWidth = 0.0;
    double verticalScale = 0.0;
    PointFigureGeometry pointFigure{};
};

// The same when printing: y is measured downward from the rectangle's top. Daily and
// longer charts take the last record on or before the date and fail only when the
// date precedes every record; intraday charts never fail.
bool DataToPrintPoint(const GraphSpec& spec, const ChartData& chart, const PrintGeometry& printed,
                      const DataPoint& data, Point& out);
