/*
 * Answers the requests of a graph that shows a chart's own prices, and supplies the range, style,
 * point, readout and label functions that the secondary price graph calls with its own data set.
 * PriceHandler is the entry: creation sets the natural range and style and then prepares the SAR
 * overlay, and later requests read the chart's series record by record. Prices are held as
 * integers, a thousand to the unit, and are divided only when text is written. Whether highs and
 * lows are used is decided from the letters of the data's format, so the range, points and readout
 * agree. The one piece of module state is the data window locator, which painting uses to refresh
 * the readout there.
 */
#include "indicators/price/price_graph.h"

#include <algorithm>

#include "vocabulary/messages.h"
#include "chart/dates.h"
#include "graph/geometry.h"
#include "graph/graph_settings.h"
#include "indicators/framework.h"
#include "indicators/handlers.h"
#include "indicators/trend/parabolic_sar.h"
#include "platform/window.h"

namespace {

// Null until a locator is installed; painting then notifies nobody.
DataWindowLocator g_dataWindowLocator = nullptr;

// The count and the length of the close series are checked separately, so an index within the
// count but past the stored closes is refused.
bool HasRecord(const ChartData& prices, std::int32_t i) {
    return i >= 0 && i < prices.count && static_cast<std::size_t>(i) < prices.series[SerClose].size();
}

// An absent or short series reads as 0. A negative index turns into a huge unsigned number and
// also gives 0, so no separate test is needed.
std::int32_t SeriesAt(const ChartData& prices, int series, std::int32_t i) {
    const auto& s = prices.series[series];
    return static_cast<std::size_t>(i) < s.size() ? s[i] : 0;
}

bool HasHighLow(const ChartData& prices) {
    return FormatHas(prices.format, 'H') && FormatHas(prices.format, 'L');
}

void PriceTitle(const ChartData& chart, char* out, int size) {
    const char* word = chart.period == PeriodWeekly ? "Weekly" : chart.period == PeriodMonthly ? "Monthly" : "";
    // Records with times of day name them after their dates.
    const bool times = FormatHas(chart.format, 'T');
    // An index without a record, as in an empty chart, gives an empty text instead of a date.
    auto when = [&](std::int32_t k) {
        if (!HasRecord(chart, k)) return std::string();
        char date[32] = {};
        FormatDate(date, DisplayDateForm(), SeriesAt(chart, SerDate, k));
        return times ? std::string(date) + " " + ShortTimeText(SeriesAt(chart, SerTime, k)) : std::string(date);
    };
    WriteText(out, size, "%s - %s %s to %s", chart.description, word, when(chart.firstVisible).c_str(),
              when(chart.lastVisible).c_str());
}

// Appended records: the natural bounds widen to the new extremes, rounded as the
// graph's scale rounds them when it is made (a later reset to them, as when every record
// is in view, gives round labels); a shown bound that sat on the natural one follows.
// Returns whether the shown range changed.
bool ExtendRanges(GraphSpec& spec, const ChartData& chart) {
    const bool hl = HasHighLow(chart);
    const std::int32_t newTop = hl ? chart.ranges[RngHigh].maximum : chart.ranges[RngClose].maximum;
    const std::int32_t newBottom = hl ? chart.ranges[RngLow].minimum : chart.ranges[RngClose].minimum;
    // The natural bounds were rounded outward, so new extremes often still fit inside them. With
    // 40000 to 50000, a new high of 49900 ends here and the scale stays still.
    if (newTop <= spec.naturalTop && newBottom >= spec.naturalBottom) return false;
    const std::int32_t oldTop = spec.naturalTop, oldBottom = spec.naturalBottom;
    SetPriceRange(spec, chart);
    // SetPriceRange starts afresh from both extremes and may round a side that was not exceeded
    // further inward. Keeping the wider of old and new makes sure the range only grows.
    spec.naturalTop = std::max(spec.naturalTop, oldTop);
    spec.naturalBottom = std::min(spec.naturalBottom, oldBottom);
    bool changed = false;
    // Comparing with the old bound tells whether the user's view reached it. If the natural top
    // goes from 50000 to 52000, a shown top of 50000 moves along, while a zoomed one of 48000
    // stays and does not count as a change.
    if (spec.naturalTop != oldTop && spec.valueTop == oldTop) {
        spec.valueTop = spec.naturalTop;
        changed = true;
    }
    if (spec.naturalBottom != oldBottom && spec.valueBottom == oldBottom) {
        spec.valueBottom = spec.naturalBottom;
        changed = true;
    }
    return changed;
}

// Needs a locator, an open data window and a slide bar; without one of them nothing is sent. The
// slide position is read at each call, and the refresh is posted rather than carried out here.
void NotifyDataWindow(const ChartData& chart) {
    if (!g_dataWindowLocator) return;
    WindowHandle dataWindow = g_dataWindowLocator();
    if (!dataWindow || !chart.slideWindow) return;
    const int position = messages::GetSlidePosition(chart.slideWindow);
    messages::PostRefreshReadout(dataWindow, position + 1, chart.window);

}

}  // namespace

void SetDataWindowLocator(DataWindowLocator locator) { g_dataWindowLocator = locator; }

// Takes the stored extreme and does not scan the records, so the chart's ranges must be up to
// date.
std::int32_t LowestPrice(const ChartData& prices) {
    return prices.ranges[HasHighLow(prices) ? RngLow : RngClose].minimum;
}

// A range with equal ends is dealt with before rounding, so the rounding works on the adjusted
// bounds. Only the natural bounds are set; the shown ones are left to the caller.
void SetPriceRange(GraphSpec& spec, const ChartData& prices) {
    const bool hl = HasHighLow(prices);
    spec.naturalTop = prices.ranges[hl ? RngHigh : RngClose].maximum;
    spec.naturalBottom = LowestPrice(prices);
    ApplyEqualRangeRule(spec.naturalTop, spec.naturalBottom);
    RoundRangeFor(spec, spec.naturalTop, spec.naturalBottom);
}

void SetPriceRangeAndStyle(GraphSpec& spec, const ChartData& prices, bool secondary) {
    const bool open = FormatHas(prices.format, 'O');
    const bool hl = HasHighLow(prices);
    // This is true only for the price graph, so a secondary graph keeps its style whenever the
    // data can be drawn in it.
    const bool noStoredStyle = !secondary && StyleDefaulted() != 0;
    spec.scaleMode = ScaleDivisions;
    SetPriceRange(spec, prices);
    // The data decides what can be drawn: candlesticks need an open, bars a high and low. A style
    // the data cannot carry steps down, so a stored candlestick becomes a bar without opens and a
    // line without highs and lows; styles not named in a branch's test are kept.
    if (open && hl) {
        if (noStoredStyle || spec.style == 0) spec.style = StyleBar;
        spec.allowedStyles = StylesOpenHighLowClose;
    } else if (hl) {
        if (noStoredStyle || spec.style == 0 || spec.style == StyleCandlestick) spec.style = StyleBar;
        spec.allowedStyles = StylesHighLowClose;
    } else {
        if (noStoredStyle || spec.style == 0 || spec.style == StyleCandlestick || spec.style == StyleBar)
            spec.style = StyleLine;
        spec.allowedStyles = StylesDefault;
    }
}

void FillPricePoint(std::uint32_t request, const ChartData& prices, std::int32_t i, PlotPoint& point) {
    const std::int32_t close = SeriesAt(prices, SerClose, i);
    switch (request) {
    case ReqLinePoint:
        // A close of 0 stands for no price, so the line has no point there.
        point.valid = close != 0;
        point.end1 = close;
        break;
    case ReqHistogramPoint:
        // A column is valid even at a close of 0; it is measured from the bottom of the scale,
        // with the close as its other end.
        point.valid = 1;
        point.fromScaleBottom = 1;
        point.end1 = 0;
        point.end2 = close;
        break;
    case ReqBarPoint: {
        const bool hl = HasHighLow(prices);
        point.valid = 1;
        point.fromScaleBottom = 0;
        // Without highs and lows both ends are the close, and the bar shrinks to a single level.
        // An open of 0 below means that there is none.
        point.end1 = hl ? SeriesAt(prices, SerHigh, i) : close;
        point.end2 = hl ? SeriesAt(prices, SerLow, i) : close;
        point.closeTick = close;
        point.openTick = FormatHas(prices.format, 'O') ? SeriesAt(prices, SerOpen, i) : 0;
        break;
    }
    default:
        break;
    }
}

void WritePriceReadout(const ChartData& prices, std::int32_t i, std::int32_t style, char* out, int size) {
    if (!out || size <= 0) return;
    // Emptied before the record is checked, so an index out of range leaves an empty text and not
    // the caller's old one.
    out[0] = '\0';
    if (!HasRecord(prices, i)) return;
    char date[32] = {}, time[32] = {};
    FormatDate(date, DisplayDateForm(), SeriesAt(prices, SerDate, i));
    const bool hasTime = FormatHas(prices.format, 'T');
    if (hasTime) FormatTime(time, SeriesAt(prices, SerTime, i));
    // A close of 12500 after 12250 is shown as "12.50 (0.250)". The first record has nothing
    // before it, and its change is 0.
    const double close = SeriesAt(prices, SerClose, i) / 1000.0;
    // In double: two stored closes can lie further apart than 32 bits hold.
    const double change =
        i > 0 ? (static_cast<double>(SeriesAt(prices, SerClose, i)) - SeriesAt(prices, SerClose, i - 1)) / 1000.0 : 0.0;
    // The long form needs both a bar or candlestick style and data with highs and lows; a line
    // graph shows the close alone even when the data holds more.
    const bool bars = (style == StyleBar || style == StyleCandlestick) && HasHighLow(prices);
    if (!bars) {
        if (hasTime)
            WriteText(out, size, "Date\t%s\nTime\t%s\nClose\t%1.2lf (%1.3lf)", date, time, close, change);
        else
            WriteText(out, size, "Date\t%s\nClose\t%1.2lf (%1.3lf)", date, close, change);
        return;
    }
    const double high = SeriesAt(prices, SerHigh, i) / 1000.0;
    const double low = SeriesAt(prices, SerLow, i) / 1000.0;
    if (FormatHas(prices.format, 'O')) {
        const double open = SeriesAt(prices, SerOpen, i) / 1000.0;
        if (hasTime)
            WriteText(out, size, "Date\t%s\nTime\t%s\nOpen\t%1.2lf\nHigh\t%1.2lf\nLow\t%1.2lf\nClose\t%1.2lf (%1.3lf)",
                      date, time, open, high, low, close, change);
        else
            WriteText(out, size, "Date\t%s\nOpen\t%1.2lf\nHigh\t%1.2lf\nLow\t%1.2lf\nClose\t%1.2lf (%1.3lf)", date,
                      open, high, low, close, change);
    } else {
        if (hasTime)
            WriteText(out, size, "Date\t%s\nTime\t%s\nHigh\t%1.2lf\nLow\t%1.2lf\nClose\t%1.2lf (%1.3lf)", date, time,
                      high, low, close, change);
        else
            WriteText(out, size, "Date\t%s\nHigh\t%1.2lf\nLow\t%1.2lf\nClose\t%1.2lf (%1.3lf)", date, high, low,
                      close, change);
    }
}

void PriceLabelLayout(GraphRequest& request) {
    auto* layout = static_cast<LabelLayout*>(request.result);
    if (!layout) return;
    GraphSpec& spec = *request.spec;
    // The option as it is now, as the plot window's own division count uses it.
    const bool autoLabel = request.data && GlobalOptions().autoLabel != 0;
    const bool printing = request.index != 0;
    // Kept because a printing pass computes divisions for the page and must put back the screen's
    // count at the end.
    const std::int32_t previous = spec.divisions;
    const LabelLineHeights& heights = CurrentLabelLineHeights();
    if (autoLabel) {
        // The line height comes from the chart's `resizing` field, while the restoring below
        // depends on the request's index; the two are separate conditions.
        const bool laidOutForPrinting = request.data->resizing != 0;
        spec.divisions = ComputeDivisions(spec, layout->size, laidOutForPrinting ? heights.printer : heights.screen);
    }
    FillLabelLayout(spec, *layout, 2, 1000, request.index, heights.printer);
    // Put back only after the layout has been filled, since that step works from the temporary
    // count. A screen layout keeps its new count.
    if (autoLabel && printing) spec.divisions = previous;
}

int PriceHandler(GraphRequest& request) {
    if (!request.spec) return 0;
    GraphSpec& spec = *request.spec;
    // Destruction needs no work here, and the cases below all use the chart, so a request without
    // data is passed back unanswered.
    if (request.request == ReqDestroy || !request.data) return 0;
    ChartData& chart = *request.data;
    switch (request.request) {
    case ReqCreate:
        SetPriceRangeAndStyle(spec, chart, false);
        ReadSarOverlay(spec, chart);
        UpdateSarOverlay(spec, chart);
        return 0;
    // Natural range first, then the overlay, in the same order as at creation.
    case ReqRecompute:  // the overlay's step or maximum, or the scale, changed
        SetPriceRange(spec, chart);
        UpdateSarOverlay(spec, chart);
        request.reply = 1;
        return 1;
    case ReqSaveSettings:
        WriteSarOverlay(spec, static_cast<const char*>(request.result));
        return 0;
    case ReqFurtherLines:
        return AnswerSarOverlay(request);
    case ReqPaint:
        // Returning 0 leaves the painting itself to the caller; this only refreshes the data
        // window.
        NotifyDataWindow(chart);
        return 0;
    case ReqLabelLayout:
        PriceLabelLayout(request);
        return 1;
    case ReqTitle:
        if (request.result) PriceTitle(chart, static_cast<char*>(request.result), TitleSize);
        return 0;
    case ReqLinePoint:
    case ReqHistogramPoint:
    case ReqBarPoint:
        // For a missing record the point stays as the caller prepared it, though the request still
        // counts as answered.
        if (request.result && HasRecord(chart, request.index))
            FillPricePoint(request.request, chart, request.index, *static_cast<PlotPoint*>(request.result));
        return 1;
    case ReqOverlaySeries:
        // The overlay gets a pointer into the chart's own closes, not a copy, so it holds only
        // until that series is changed. The count is the smaller of record count and series
        // length, which keeps readers inside the vector.
        if (auto* ref = static_cast<SeriesRef*>(request.result)) {
            const auto& close = chart.series[SerClose];
            ref->firstValid = 0;
            ref->shift = 0;
            ref->values = close.empty() ? nullptr : close.data();
            ref->count = std::min<std::int32_t>(chart.count, static_cast<std::int32_t>(close.size()));
        }
        return 1;
    case ReqDataAppended:
        // The reply tells whether the shown range moved, not whether records arrived; the overlay
        // is brought up to date in either case.
        request.reply = ExtendRanges(spec, chart) ? 1 : 0;
        UpdateSarOverlay(spec, chart);
        return 1;
    case ReqValueText:
        // A size of 0 or less stands for the default length of the text buffer.
        if (auto* vt = static_cast<ValueText*>(request.result); vt && vt->text)
            WriteText(vt->text, vt->size > 0 ? vt->size : ValueTextSize, "%6.2lf", vt->value / 1000.0);
        return 1;
    case ReqReadout:
        WritePriceReadout(chart, request.index, spec.style, static_cast<char*>(request.result), ReadoutSize);
        return 1;
    default:
        return 0;
    }
}
