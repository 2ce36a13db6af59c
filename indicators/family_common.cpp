/*
 * Shared building blocks for the indicator handlers: fetching a chart series, sizing the values
 * block, and writing the standard replies. A handler computes into the block from PrepareValues,
 * reports the outcome through AnswerCreate or AnswerRecompute, and later requests read the same
 * block by record number. Returning 1 claims a request and 0 declines it, leaving the rest to the
 * caller's default treatment.
 */
#include "indicators/family_common.h"

#include <cstdarg>
#include <cstdio>

#include "graph/geometry.h"
#include "indicators/catalog.h"

// On a chart with no records an empty series passes the size test, and data() may then be null as
// well, so null need not mean that the series is absent.
const std::int32_t* ChartSeries(const ChartData& chart, int index) {
    if (index < 0 || index >= SeriesCount || !chart.present[index]) return nullptr;
    const auto& s = chart.series[index];
    if (chart.count < 0 || s.size() < static_cast<std::size_t>(chart.count)) return nullptr;
    return s.data();
}

// Only added elements are zeroed; on a recompute the old numbers remain, so the computation must
// write every record it wants changed. The pointer lasts until the block is next resized or freed.
std::int32_t* PrepareValues(GraphSpec& spec, std::int32_t count) {
    if (count < 0) count = 0;
    spec.values.resize(static_cast<std::size_t>(count), 0);
    return spec.values.data();
}

void SetNaturalRange(GraphSpec& spec, const NaturalRange& range, std::int32_t scaleMode) {
    spec.naturalTop = range.top;
    spec.naturalBottom = range.bottom;
    spec.scaleMode = scaleMode;
}

int AnswerCreate(GraphRequest& request, bool computed) {
    if (computed) return 0;
    // Swapping with an empty vector releases the memory, which clear() would not do.
    std::vector<std::int32_t>().swap(request.spec->values);
    request.reply = -1;
    return 1;
}

// Unlike a failed creation, a failed recompute leaves the values block as it is.
int AnswerRecompute(GraphRequest& request, bool computed) {
    request.reply = computed ? 1 : 0;
    return 1;
}

std::int32_t ValueAt(const GraphSpec& spec, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < spec.values.size() ? spec.values[i] : 0;
}

static bool InValues(const GraphSpec& spec, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < spec.values.size();
}

int AnswerLinePoint(GraphRequest& request, std::int32_t firstValid) {
    auto* p = static_cast<PlotPoint*>(request.result);
    if (p) {
        // With firstValid 13 and 100 values, records 13 to 99 are valid. Record 12 still gets its
        // stored number in end1, so readers must look at `valid` first.
        p->valid = request.index >= firstValid && InValues(*request.spec, request.index);
        p->end1 = ValueAt(*request.spec, request.index);
    }
    request.reply = 1;
    return 1;
}

int AnswerHistogramPoint(GraphRequest& request, std::int32_t firstValid, std::int32_t base, bool fromScaleBottom) {
    auto* p = static_cast<PlotPoint*>(request.result);
    if (p) {
        p->valid = request.index >= firstValid && InValues(*request.spec, request.index);
        p->fromScaleBottom = fromScaleBottom ? 1 : 0;
        p->end1 = base;
        p->end2 = ValueAt(*request.spec, request.index);
    }
    request.reply = 1;
    return 1;
}

int AnswerPointFromBottom(GraphRequest& request, std::int32_t value, bool valid) {
    if (auto* p = static_cast<PlotPoint*>(request.result)) {
        p->valid = valid ? 1 : 0;
        // The value travels in end1 for a line but in end2 for a histogram, where end1 is the foot
        // of the bar.
        if (request.request == ReqLinePoint) {
            p->end1 = value;
        } else {
            p->fromScaleBottom = 1;
            p->end1 = 0;
            p->end2 = value;
        }
    }
    request.reply = 1;
    return 1;
}

int AnswerOverlaySeries(GraphRequest& request, std::int32_t firstValid) {
    auto* ref = static_cast<SeriesRef*>(request.result);
    if (ref) {
        const GraphSpec& spec = *request.spec;
        ref->firstValid = firstValid;
        ref->shift = 0;
        // Hands out a pointer into the spec's own block, not a copy, so it must not be kept across
        // a recompute or destroy.
        ref->values = spec.values.empty() ? nullptr : spec.values.data();
        ref->count = static_cast<std::int32_t>(spec.values.size());
    }
    request.reply = 1;
    return 1;
}

int AnswerUnscaledLabels(GraphRequest& request) {
    if (auto* layout = static_cast<LabelLayout*>(request.result))
        FillLabelLayout(*request.spec, *layout, 0, 1, request.index, CurrentLabelLineHeights().printer);
    return 1;
}

int AnswerUnscaledValueText(GraphRequest& request) {
    auto* vt = static_cast<ValueText*>(request.result);
    if (vt && vt->text) WriteText(vt->text, vt->size > 0 ? vt->size : ValueTextSize, "%1.0lf", vt->value);
    return 1;
}

int AnswerIntegerReadout(GraphRequest& request, std::int32_t value) {
    const char* label = request.spec->indicator.label;
    auto* text = static_cast<char*>(request.result);
    if (!text) return 1;
    // Without a defined value the tab is still written, which keeps the label and value columns
    // apart.
    if (ValueDefinedAt(request, request.index))
        WriteText(text, ReadoutSize, "%s\t%ld", label ? label : "", static_cast<long>(value));
    else
        WriteText(text, ReadoutSize, "%s\t", label ? label : "");
    return 1;
}

int AnswerIntegerReadout(GraphRequest& request) {
    return AnswerIntegerReadout(request, ValueAt(*request.spec, request.index));
}

// The result buffer must hold TitleSize characters; a longer title is cut to fit and still
// terminated.
int AnswerTitle(GraphRequest& request, const char* format, ...) {
    auto* text = static_cast<char*>(request.result);
    if (!text) return 0;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, TitleSize, format, args);
    va_end(args);
    return 0;
}
