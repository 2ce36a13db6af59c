/*
 * Answers graph requests for an indicator described by a row, which supplies periods, labels and
 * callbacks while LinedIndicatorHandler picks the answer by request code. Create and recompute run
 * Compute, which fills the spec's series and stores the periods used; the further lines and the
 * readout later read those series. Periods are resolved through PeriodsOf throughout, so a default
 * applies alike in the title, the data check and the answers.
 */
#include "indicators/lined_indicator.h"

#include <cstdio>
#include <string>
#include <vector>

#include "indicators/family_common.h"
#include "platform/message_box.h"

namespace {

// The periods of the graph's Days slots, a 0 slot taking the row's default.
void PeriodsOf(const GraphSpec& spec, const LinedIndicator& row, int* periods) {
    // Slots past periodCount become 0, so p[0] to p[2] can be passed to a format taking fewer
    // periods; printf ignores the surplus arguments.
    for (int k = 0; k < MaxLinedPeriods; ++k)
        periods[k] = k < row.periodCount ? PeriodOrDefault(spec.days[k], row.defaults[k]) : 0;
}

bool Compute(GraphRequest& r, const LinedIndicator& row) {
    if (!r.data) return false;
    GraphSpec& spec = *r.spec;
    int p[MaxLinedPeriods];
    PeriodsOf(spec, row, p);
    // A first value at record 14 needs 15 records; with 14 the message appears. A row without
    // periods skips this check.
    if (row.periodCount > 0 && row.firstValid(p, 0) >= RecordCount(r)) {
        char text[160];
        std::snprintf(text, sizeof text, row.shortage, p[0], p[1], p[2]);
        ShowMessageBox(r.window, text, "Error", MbOk | MbIconWarning);
        return false;
    }
    NaturalRange range;
    // Has to precede compute: the money-flow rows write through spec.values.data() and do not size
    // the vector themselves.
    PrepareValues(spec, r.data->count);
    if (!row.compute(*r.data, p, spec, range)) return false;
    // Stored only after compute succeeds, so a shortage or a missing series leaves the Days slots
    // as they were.
    for (int k = 0; k < row.periodCount; ++k) spec.days[k] = p[k];
    SetNaturalRange(spec, range, row.scaleMode);
    return true;
}

const std::vector<std::int32_t>& LineSeries(const GraphSpec& spec, int line) {
    return line == 0 ? spec.values : line == 1 ? spec.series2 : spec.series3;
}

int AnswerFurtherLines(GraphRequest& r, const LinedIndicator& row) {
    auto* out = static_cast<FurtherLines*>(r.result);
    if (!out) return 1;
    int p[MaxLinedPeriods];
    PeriodsOf(*r.spec, row, p);
    out->lineCount = 0;
    for (int line = 1; line < row.lineCount && out->lineCount < MaxFurtherLines; ++line) {
        const std::vector<std::int32_t>& s = LineSeries(*r.spec, line);
        GraphLine& g = out->lines[out->lineCount++];
        // Points into the spec's own vector, not a copy, so it holds only until that vector
        // reallocates or is destroyed.
        g.values = s.empty() ? nullptr : s.data();
        g.count = static_cast<std::int32_t>(s.size());
        g.firstValid = row.firstValid(p, line);
        g.color = row.colors[line - 1];
    }
    out->guideCount = row.guideCount;
    for (int k = 0; k < row.guideCount && k < MaxGuides; ++k) out->guides[k] = row.guides[k];
    return 1;
}

// Further lines first, the graph's own value last: the title and the status bar
// show the text after the last tab. A line not defined yet at the record leaves its
// value blank.
int AnswerReadout(GraphRequest& r, const LinedIndicator& row) {
    auto* text = static_cast<char*>(r.result);
    if (!text) return 1;
    int p[MaxLinedPeriods];
    PeriodsOf(*r.spec, row, p);
    std::string out;
    char item[96];
    for (int step = 1; step <= row.lineCount; ++step) {
        // A row with a single line gets 1 % 1 = 0 at once, its own series.
        const int line = step % row.lineCount;  // 1, 2, ..., then 0
        const std::vector<std::int32_t>& s = LineSeries(*r.spec, line);
        const std::int32_t v =
            r.index >= 0 && static_cast<std::size_t>(r.index) < s.size() ? s[static_cast<std::size_t>(r.index)] : 0;
        const char* label = row.labels[line] ? row.labels[line] : r.spec->indicator.label;
        // The tab is written even without a value, so the text after the last tab is empty and not
        // the label.
        if (r.index < row.firstValid(p, line))
            std::snprintf(item, sizeof item, "%s\t", label ? label : "");
        else if (row.unscaled)
            std::snprintf(item, sizeof item, "%s\t%ld", label ? label : "", static_cast<long>(v));
        else
            std::snprintf(item, sizeof item, "%s\t%1.3lf", label ? label : "", v / 1000.0);
        if (!out.empty()) out += '\n';
        out += item;
    }
    // The text goes in as an argument, so a percent sign in a label is not taken as a format.
    WriteText(text, ReadoutSize, "%s", out.c_str());
    return 1;
}

}  // namespace

PriceSeries PriceSeriesOf(const ChartData& chart) {
    return {ChartSeries(chart, SerHigh), ChartSeries(chart, SerLow), ChartSeries(chart, SerClose),
            ChartSeries(chart, SerVolume)};
}

int LinedIndicatorHandler(GraphRequest& r, const LinedIndicator& row) {
    GraphSpec& spec = *r.spec;
    int p[MaxLinedPeriods];
    PeriodsOf(spec, row, p);
    switch (r.request) {
    case ReqCreate:
        return AnswerCreate(r, Compute(r, row));
    case ReqRecompute:
        return AnswerRecompute(r, Compute(r, row));
    case ReqTitle:
        return AnswerTitle(r, row.titleFormat, p[0], p[1], p[2]);
    case ReqLinePoint:
        return AnswerLinePoint(r, row.firstValid(p, 0));
    case ReqHistogramPoint:
        return AnswerHistogramPoint(r, row.firstValid(p, 0), row.histogramBase, false);
    case ReqOverlaySeries:
        return AnswerOverlaySeries(r, row.firstValid(p, 0));
    case ReqFurtherLines:
        return AnswerFurtherLines(r, row);
    case ReqLabelLayout:
        return row.unscaled ? AnswerUnscaledLabels(r) : 0;
    case ReqValueText:
        return row.unscaled ? AnswerUnscaledValueText(r) : 0;
    case ReqReadout:
        return AnswerReadout(r, row);
    case ReqVerticalScroll:
        // A bounded row answers with reply 0; the others return 0, as for an unknown request.
        if (!row.bounded) return 0;
        r.reply = 0;
        return 1;
    default:
        return 0;
    }
}
