/*
 * Turns records and series values into pixels and back, for the screen and the printed page, and
 * settles the value range and division count those conversions rest on. The shown range in
 * GraphSpec is the shared state: rounding, scrolling and resetting change it and both directions
 * of mapping read it, so it has to be settled before points are mapped. ShowsLogScale decides for
 * mapping, scrolling and labels alike whether the arithmetic is linear or logarithmic. Dated
 * graphs derive x from a record index, point-and-figure graphs from a column number carried in the
 * time field.
 */
#include "graph/geometry.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "chart/dates.h"
#include "graph/log_scale.h"

// An intraday period is not enough: with no time block RecordTime would give 0 for every record,
// and comparing times would tell nothing.
bool HasIntradayTimes(const ChartData& chart) {
    return (chart.sourcePeriod == PeriodIntraday || chart.period == PeriodIntraday) && chart.present[SerTime] &&
           !chart.series[SerTime].empty();
}

namespace {

// Saturates where a narrowing cast would wrap. A top of 2147483647 rounded up by a step of 500000
// becomes 2147500000, which no 32-bit field can hold.
std::int32_t ClampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Integer division that rounds toward minus infinity.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    // C++ division truncates toward zero, so a nonzero remainder with unlike signs needs one less:
    // -30 / 50 gives 0 and is corrected to -1.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int DateKey(PackedDate d) { return DayNumber(DateYear(d), DateMonth(d), DateDay(d)); }

// Gives 0 for an index outside the date block, so callers may pass an index one past the end or
// one from an empty chart.
std::int32_t RecordDate(const ChartData& chart, std::int32_t k) {
    const auto& dates = chart.series[SerDate];
    return k >= 0 && static_cast<std::size_t>(k) < dates.size() ? static_cast<std::int32_t>(dates[k]) : 0;
}

std::int32_t RecordTime(const ChartData& chart, std::int32_t k) {
    const auto& times = chart.series[SerTime];
    return k >= 0 && static_cast<std::size_t>(k) < times.size() ? times[k] : 0;
}

// Records the series blocks actually hold (count, bounded by the date block).
std::int32_t UsableCount(const ChartData& chart) {
    // Bounding by the date block keeps the searches below inside it even when count is larger; a
    // negative count becomes 0.
    return std::clamp<std::int32_t>(chart.count, 0, static_cast<std::int32_t>(chart.series[SerDate].size()));
}

// First record whose date (and, intraday, time) is on or after the point's; the
// record count when none is.
std::int32_t FirstOnOrAfter(const ChartData& chart, const DataPoint& data) {
    // The linear search relies on records in ascending order. Without intraday times the first
    // record of the wanted day matches whatever time the point carries.
    const std::int32_t n = UsableCount(chart);
    const int want = DateKey(data.date);
    const bool intraday = HasIntradayTimes(chart);
    for (std::int32_t k = 0; k < n; ++k) {
        const int have = DateKey(static_cast<PackedDate>(RecordDate(chart, k)));
        if (have > want) return k;
        if (have == want && (!intraday || RecordTime(chart, k) >= data.time)) return k;
    }
    return n;
}

// Last record whose date is on or before the point's; -1 when the date precedes all.
std::int32_t LastOnOrBefore(const ChartData& chart, const DataPoint& data) {
    const int want = DateKey(data.date);
    std::int32_t found = -1;
    for (std::int32_t k = 0; k < UsableCount(chart); ++k) {
        // Stops at the first later date, so of several records on the wanted day the last one is
        // returned; the point's time plays no part.
        if (DateKey(static_cast<PackedDate>(RecordDate(chart, k))) > want) break;
        found = k;
    }
    return found;
}

// The caller's scale serves the linear case only; on a log scale the height comes from the shown
// range. With height 200, bottom 1000 and scale 0.1, value 1500 lands at 200 - 50 = 150.
int DeviceY(const GraphSpec& spec, double value, int height, double scale) {
    if (ShowsLogScale(spec)) return height - ValueHeight(spec, value, height);
    return height - static_cast<int>((value - spec.valueBottom) * scale);
}

}  // namespace

// Picks the smallest step that divides the span evenly and leaves room for the labels. With
// lineHeight 15 the spacing is 20, so a height of 200 holds 10 labels; a span of 1000 fails with
// steps 10 and 50 (100 and 20 divisions) and passes with 100, giving 10.
std::int32_t ComputeDivisions(const GraphSpec& spec, std::int32_t sizeWord, int lineHeight) {
    const int height = static_cast<int>((static_cast<std::uint32_t>(sizeWord) >> 16) & 0xFFFFu);
    const int spacing = lineHeight + lineHeight / 3;
    const int maxLabels = spacing > 0 ? height / spacing : height;
    if (maxLabels == 0) return 1;
    const std::int64_t r = static_cast<std::int64_t>(spec.valueTop) - spec.valueBottom;
    // An inverted range has no usable step; it gets the same 2 divisions as a span that no step
    // fits.
    if (r < 0) return 2;
    static constexpr std::int64_t steps[] = {10,    50,    100,    500,    1000,   2000,   5000,
                                             10000, 20000, 50000, 100000, 200000, 500000, 1000000};
    for (std::int64_t step : steps) {
        if (r % step == 0 && r / step <= maxLabels) {
            const std::int64_t q = r / step;
            // An empty span passes the test with the first step and a quotient of 0, which is
            // raised to 1 to keep the promised minimum.
            return q == 0 ? 1 : static_cast<std::int32_t>(q);
        }
    }
    return 2;
}

std::int32_t BoundedFixedDivisions(std::int32_t fixed, std::int32_t sizeWord, int lineHeight) {
    const int height = static_cast<int>((static_cast<std::uint32_t>(sizeWord) >> 16) & 0xFFFFu);
    const int lines = lineHeight > 0 ? height / lineHeight : height;
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. A height of 100 with lines of 15 allows 6, so a fixed 10 becomes 6.
    return std::clamp<std::int32_t>(fixed, 1, std::max(1, lines));
}

// For top 1234 and bottom 987 the span 247 selects step 50, and the range becomes 1250 to 950. The
// span is taken in 64 bits because two 32-bit ends can lie further apart than 32 bits can express.
void RoundRange(std::int32_t& top, std::int32_t& bottom) {
    const std::int64_t r = static_cast<std::int64_t>(top) - bottom;
    std::int64_t step = 10;
    if (r >= 1000000) step = 500000;
    else if (r >= 500000) step = 100000;
    else if (r >= 100000) step = 50000;
    else if (r >= 50000) step = 5000;
    else if (r >= 10000) step = 2000;
    else if (r >= 5000) step = 1000;
    else if (r >= 1000) step = 500;
    else if (r >= 500) step = 100;
    else if (r >= 100) step = 50;
    // Truncation plus one lands above top for either sign: with step 50, 1234 goes to 1250 and
    // -120 goes to -50.
    top = ClampToInt32(step * (top / step + 1));
    // Rounded toward minus infinity so that a negative bottom moves down, never
    // up past the lowest values of the series.
    bottom = ClampToInt32(step * FloorDiv(bottom, step));
}

// The two values are changed through references into the same spec that is read; RoundRangeFor
// consults only logScale and scaleMode there, so the changes cannot disturb its test.
void RoundValueRange(GraphSpec& spec) { RoundRangeFor(spec, spec.valueTop, spec.valueBottom); }

void RoundRangeFor(const GraphSpec& spec, std::int32_t& top, std::int32_t& bottom) {
    const std::int32_t low = bottom;
    RoundRange(top, bottom);
    // Reads the flag itself, since ShowsLogScale would judge the range stored in spec, which need
    // not be the pair passed in. The original bottom is needed because RoundRange has already
    // overwritten it, for example 30 with 0.
    if (spec.logScale && spec.scaleMode == ScaleDivisions && low > 0 && bottom <= 0)
        bottom = std::max<std::int32_t>(1, static_cast<std::int32_t>(LogRoundDown(low)));
}

void ResetValueRange(GraphSpec& spec) {
    spec.userRange = 0;
    spec.valueTop = spec.naturalTop;
    spec.valueBottom = spec.naturalBottom;
}

void FillLabelLayout(const GraphSpec& spec, LabelLayout& layout, int decimals, int divisor, int printing,
                     int printerLineHeight) {
    const double d = divisor != 0 ? static_cast<double>(divisor) : 1000.0;
    switch (spec.scaleMode) {
    // These scales are fixed at 0 to 100, so the shown range and the caller's decimals and divisor
    // are ignored.
    case ScaleRsi:
    case ScaleStochastic:
        layout.top = 100.0;
        layout.bottom = 0.0;
        layout.divisions = 3;
        layout.decimals = 0;
        layout.scaleMode = spec.scaleMode;
        return;
    case ScaleCci:
        layout.top = spec.valueTop / d;
        layout.bottom = spec.valueBottom / d;
        layout.divisions = 4;
        layout.decimals = decimals;
        layout.scaleMode = ScaleCci;
        return;
    default:
        layout.top = spec.valueTop / d;
        layout.bottom = spec.valueBottom / d;
        // On paper the division count is worked out afresh from the height in layout.size and the
        // printer's line height; the screen uses the count stored in spec.
        layout.divisions = printing ? ComputeDivisions(spec, layout.size, printerLineHeight) : spec.divisions;
        layout.decimals = decimals;
        layout.scaleMode = ScaleDivisions;
        layout.logScale = ShowsLogScale(spec) ? 1 : 0;
        return;
    }
}

void ScrollValueRange(GraphSpec& spec, int code) {
    if (ShowsLogScale(spec)) {
        // The twentieth root of top / bottom. For 1000 to 4000 it is about 1.0718, so one step up
        // shows 1071 to 4287.
        const double factor = std::pow(static_cast<double>(spec.valueTop) / spec.valueBottom, 1.0 / 20);
        const double f = code == ScrollUpCode ? factor : 1.0 / factor;
        const double top = spec.valueTop * f, bottom = spec.valueBottom * f;
        // A bottom under 1 would truncate to 0, which has no logarithm, so the move is refused and
        // the range stays put.
        if (top > INT32_MAX || bottom < 1) return;
        spec.valueTop = static_cast<std::int32_t>(top);
        spec.valueBottom = static_cast<std::int32_t>(bottom);
        return;
    }
    // Integer division: a span of 1000 moves by 50, and a span below 20 does not move at all.
    const std::int64_t step = (static_cast<std::int64_t>(spec.valueTop) - spec.valueBottom) / 20;
    const std::int64_t delta = code == ScrollUpCode ? step : -step;
    const std::int64_t top = spec.valueTop + delta, bottom = spec.valueBottom + delta;
    // A move that would leave the 32-bit range would change the span: refused.
    if (top > INT32_MAX || top < INT32_MIN || bottom > INT32_MAX || bottom < INT32_MIN) return;
    spec.valueTop = static_cast<std::int32_t>(top);
    spec.valueBottom = static_cast<std::int32_t>(bottom);
}

// A given pair leaves userRange as it was; only the null case clears it, through ResetValueRange.
void SetShownRange(GraphSpec& spec, const std::int32_t* pair) {
    if (!pair) {
        ResetValueRange(spec);
        return;
    }
    spec.valueTop = pair[0];
    spec.valueBottom = pair[1];
}

void ReplaceValuesBlock(GraphSpec& spec, std::int32_t count) {
    // Assigning may reallocate the block, so a pointer taken from it earlier, such as
    // SeriesRef::values, must not be used afterwards.
    spec.values.assign(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)), 0);
}

DatedGeometry MakeDatedGeometry(int plotWidth, int blankSpaces, std::int32_t firstVisible,
                                std::int32_t lastVisible) {
    DatedGeometry g;
    g.firstVisible = firstVisible;
    g.lastVisible = lastVisible;
    const std::int64_t n = static_cast<std::int64_t>(lastVisible) - firstVisible + 1;
    // With no visible records both widths stay 0, which also avoids dividing by zero. Otherwise a
    // plot of 420 with 20 blank and 100 records gives a recordWidth of 4 and a unitWidth of 1.
    if (n <= 0) return g;
    const double usable = static_cast<double>(plotWidth) - blankSpaces;
    g.unitWidth = usable / (4.0 * static_cast<double>(n));
    g.recordWidth = usable / static_cast<double>(n);
    return g;
}

DatedGeometry MakeDatedGeometry(const ChartData& chart, int plotWidth) {
    return MakeDatedGeometry(plotWidth, chart.options.blankSpaces, chart.firstVisible, chart.lastVisible);
}

int RecordAnchorX(std::int32_t k, std::int32_t firstVisible, double recordWidth) {
    // Adding 0.9 moves most fractional edges to the next pixel, so that PointToData finds the same
    // record again. With width 2.5 the second visible record is at 3, and 3 / 2.5 leads back to
    // it; a plain 2 would lead to the first.
    return static_cast<int>((static_cast<double>(k) - firstVisible) * recordWidth + 0.9);
}

PointFigureGeometry MakePointFigureGeometry(int plotWidth, int columns, int markerWidth, int left) {
    PointFigureGeometry g;
    g.markerWidth = markerWidth;
    g.left = std::clamp(left, 0, std::max(0, plotWidth / 2));
    const double needed = static_cast<double>(columns) * markerWidth;
    // Columns shrink but never stretch: 50 columns of 10 pixels in 250 free pixels get scale 0.5.
    // Nothing to draw gives 1, without a division by zero.
    g.scale = needed > 0 ? std::min(1.0, (plotWidth - g.left) / needed) : 1.0;
    return g;
}

int ColumnLeftX(const PointFigureGeometry& g, int column) {
    return g.left + static_cast<int>((column - 1.0) * g.markerWidth * g.scale);
}

// Equals ColumnLeftX of the next column, so neighbouring columns meet without a gap or overlap.
int ColumnRightX(const PointFigureGeometry& g, int column) {
    return g.left + static_cast<int>(static_cast<double>(column) * g.markerWidth * g.scale);
}

int ColumnAnchorX(const PointFigureGeometry& g, int column) {
    const std::int64_t units = static_cast<std::int64_t>(column) * g.markerWidth - g.markerWidth / 2;
    return g.left + static_cast<int>(static_cast<double>(units) * g.scale);
}

// Points left of the columns count as column 1, but there is no upper limit: x beyond the last
// column gives a number above the column count.
int ColumnAtX(const PointFigureGeometry& g, int x) {
    const double width = g.markerWidth * g.scale;
    if (width <= 0 || x < g.left) return 1;
    return static_cast<int>((x - g.left) / width) + 1;
}

// The answer follows the current range, so it can change when the range does while logScale stays
// set.
bool ShowsLogScale(const GraphSpec& spec) {
    return spec.logScale != 0 && spec.scaleMode == ScaleDivisions && LogScaleUsable(spec.valueTop, spec.valueBottom);
}

bool LogScaleAllowed(const GraphSpec& spec, std::int32_t lowest) {
    return spec.scaleMode == ScaleDivisions && spec.style != StylePointFigure && lowest > 0;
}

int ValueHeight(const GraphSpec& spec, double v, int height) {
    if (ShowsLogScale(spec)) return static_cast<int>(LogHeight(v, spec.valueBottom, spec.valueTop, height));
    const double span = static_cast<double>(spec.valueTop) - spec.valueBottom;
    if (span == 0) return 0;
    const double h = (v - spec.valueBottom) * height / span;
    // std::clamp would let a NaN through, and converting one to int is undefined; the limits below
    // likewise keep the conversion within int.
    if (std::isnan(h)) return 0;
    return static_cast<int>(std::clamp(h, -1e9, 1e9));
}

int ValueHeight(const GraphSpec& spec, std::int64_t v, int height) {
    if (ShowsLogScale(spec)) return ValueHeight(spec, static_cast<double>(v), height);
    const std::int64_t span = static_cast<std::int64_t>(spec.valueTop) - spec.valueBottom;
    if (span == 0) return 0;
    // Multiplying before dividing keeps the fraction: 500 * 300 / 1000 is 150, while 500 / 1000
    // first would give 0.
    return static_cast<int>((v - spec.valueBottom) * height / span);
}

DataPoint PointToData(const GraphSpec& spec, const ChartData& chart, const PlotGeometry& plot, int x, int y) {
    DataPoint d;
    if (spec.style == StylePointFigure) {
        d.date = PointFigureDate;
        d.time = ColumnAtX(plot.pointFigure, x);
    } else {
        std::int32_t k = chart.firstVisible;
        if (plot.recordWidth > 0) k += static_cast<std::int32_t>(x / plot.recordWidth);
        // Points in the blank space right of the records belong to the last visible one.
        k = std::min(k, chart.lastVisible);
        d.date = static_cast<PackedDate>(RecordDate(chart, k));
        d.time = HasIntradayTimes(chart) ? RecordTime(chart, k) : 0;
    }
    const double span = static_cast<double>(spec.valueTop) - spec.valueBottom;
    const double H = plot.height;
    if (ShowsLogScale(spec)) {
        d.value = LogValueAt(H - y, spec.valueBottom, spec.valueTop, H);
        return d;
    }
    // Undoes the linear ValueHeight with y flipped: for H 200, y 50 and a range of 1000 to 2000,
    // 150 / 0.2 + 1000 is 1750. An empty span or plot gives the bottom value.
    d.value = (span != 0 && H != 0) ? (H - y) / (H / span) + spec.valueBottom : spec.valueBottom;
    return d;
}

bool DataToPoint(const GraphSpec& spec, const ChartData& chart, const PlotGeometry& plot, const DataPoint& data,
                 Point& out) {
    if (spec.style == StylePointFigure) {
        out.x = ColumnAnchorX(plot.pointFigure, data.time);
    } else {
        const std::int32_t k = FirstOnOrAfter(chart, data);
        if (k == 0) return false;  // the first record, or an empty chart
        // A date after all records has k equal to the record count, which puts the point one slot
        // past the last record. Records before firstVisible get an x left of the plot.
        out.x = RecordAnchorX(k, chart.firstVisible, plot.recordWidth);
    }
    out.y = plot.height - ValueHeight(spec, data.value, plot.height);
    return true;
}

bool DataToPrintPoint(const GraphSpec& spec, const ChartData& chart, const PrintGeometry& printed,
                      const DataPoint& data, Point& out) {
    const int h = printed.rect.bottom - printed.rect.top;
    if (spec.style == StylePointFigure) {
        out.x = ColumnAnchorX(printed.pointFigure, data.time);
    } else {
        std::int32_t k;
        if (HasIntradayTimes(chart)) {
            k = FirstOnOrAfter(chart, data);
        } else {
            k = LastOnOrBefore(chart, data);
            if (k < 0) return false;
        }
        // A record is four units wide, so this is RecordAnchorX expressed in the page's own unit
        // width, with the same 0.9.
        out.x = static_cast<int>(4.0 * (static_cast<double>(k) - chart.firstVisible) * printed.unitWidth + 0.9);
    }
    out.y = DeviceY(spec, data.value, h, printed.verticalScale);
    return true;
}
