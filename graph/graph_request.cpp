// The dispatch of graph requests: the graph's handler first, then the plot window's
// default answer for the requests of the protocol.
#include "graph/graph_request.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "chart/chart_data.h"
#include "graph/geometry.h"
#include "graph/graph_spec.h"

namespace {

// A missing spec or handler counts as declining, which sends the request on to the default
// answers.
int HandlerOf(GraphRequest& request) {
    const GraphHandler handler = request.spec ? request.spec->indicator.handler : nullptr;
    return handler ? handler(request) : 0;
}

bool HasValue(const GraphSpec& spec, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < spec.values.size();
}

// Passing a null pointer to a %s conversion is undefined, so a missing label becomes empty text.
const char* LabelOf(const GraphSpec& spec) {
    return spec.indicator.label ? spec.indicator.label : "";
}

// Swapping with a temporary hands the memory back at once; clear() would empty the vectors but
// keep their capacity.
void ReleaseBlocks(GraphSpec& spec) {
    std::vector<std::int32_t>().swap(spec.values);
    std::vector<std::int32_t>().swap(spec.series2);
    std::vector<std::int32_t>().swap(spec.series3);
    std::vector<std::int32_t>().swap(spec.series4);
    spec.secondaryData.reset();
}

// Records appended: a fresh zero-filled block, the handler recomputes (1062), the
// shown range is reset. The reply tells whether the shown range changed.
MsgResult DataAppendedDefault(GraphRequest& request) {
    GraphSpec& spec = *request.spec;
    const std::int32_t oldTop = spec.valueTop, oldBottom = spec.valueBottom;
    ReplaceValuesBlock(spec, request.data ? request.data->count : 0);
    // The recomputation runs on a copy, so the sender's request keeps its own code, index and
    // result. Its reply is not looked at.
    GraphRequest recompute = request;
    recompute.request = ReqRecompute;
    recompute.index = 0;
    recompute.result = nullptr;
    DispatchGraphRequest(recompute);
    // Has to follow the recomputation, because it copies whatever natural range stands at this
    // moment; the old shown range was saved earlier for the comparison below.
    ResetValueRange(spec);
    return spec.valueTop != oldTop || spec.valueBottom != oldBottom;
}

// Default answer to the request, or false when the plot window's own processing
// (painting, dialogs, settings) must run instead.
bool ApplyDefault(GraphRequest& request, MsgResult& out) {
    // Once spec is present, out starts at 0, and that is the reply of each case that does not set
    // it. A missing result buffer still counts as handled.
    GraphSpec* spec = request.spec;
    if (!spec) return false;
    out = 0;
    switch (request.request) {
    case ReqCreate:
        ResetValueRange(*spec);
        return true;
    case ReqDestroy:
        ReleaseBlocks(*spec);
        return true;
    case ReqLabelLayout: {
        auto* layout = static_cast<LabelLayout*>(request.result);
        if (!layout) return true;
        // The index carries the printing flag here. Values are held in thousandths, so a divisor
        // of 1000 with 3 decimals shows 1500 as 1.500.
        FillLabelLayout(*spec, *layout, 3, 1000, request.index, CurrentLabelLineHeights().printer);
        return true;
    }
    case ReqTitle:
        if (request.result) AppendTitleSuffix(request, static_cast<char*>(request.result), TitleSize);
        return true;
    // A missing record leaves the point untouched and relies on the asker having zeroed it,
    // whereas the histogram case clears valid itself.
    case ReqLinePoint: {
        auto* p = static_cast<PlotPoint*>(request.result);
        if (!p) return true;
        if (!HasValue(*spec, request.index)) return true;  // no such record: not drawn
        p->valid = 1;
        p->end1 = spec->values[request.index];
        return true;
    }
    case ReqHistogramPoint: {
        auto* p = static_cast<PlotPoint*>(request.result);
        if (!p) return true;
        if (!HasValue(*spec, request.index)) {
            p->valid = 0;
            return true;
        }
        p->valid = 1;
        // The bar runs from zero to the value, not from the bottom of the shown range.
        p->fromScaleBottom = 0;
        p->end1 = 0;
        p->end2 = spec->values[request.index];
        return true;
    }
    case ReqBarPoint:
        if (auto* p = static_cast<PlotPoint*>(request.result)) p->valid = 0;
        return true;
    case ReqOverlaySeries: {
        auto* ref = static_cast<SeriesRef*>(request.result);
        if (!ref) return true;
        ref->firstValid = 0;
        ref->shift = 0;
        // Hands out a pointer into the values block without copying; it holds only until that
        // block is replaced or released.
        ref->values = spec->values.empty() ? nullptr : spec->values.data();
        ref->count = static_cast<std::int32_t>(spec->values.size());
        return true;
    }
    case ReqDataAppended:
        out = DataAppendedDefault(request);
        return true;
    case ReqRecompute:
        out = 1;
        return true;
    case ReqSetRange:
        SetShownRange(*spec, static_cast<const std::int32_t*>(request.result));
        return true;
    case ReqValueText: {
        auto* vt = static_cast<ValueText*>(request.result);
        if (vt && vt->text) WriteText(vt->text, vt->size > 0 ? vt->size : ValueTextSize, "%5.3lf", vt->value / 1000.0);
        return true;
    }
    case ReqVerticalScroll:
        out = 1;
        return true;
    case ReqLastValue:
        if (request.result) LastValueText(request, request.index, static_cast<char*>(request.result), ValueTextSize);
        return true;
    // Three outcomes: no such record gives empty text, a record without a defined value gives the
    // label and a tab, and any other adds the value, 12345 becoming 12.345. The tab is what
    // LastValueText looks for.
    case ReqReadout: {
        auto* text = static_cast<char*>(request.result);
        if (!text) return true;
        if (!HasValue(*spec, request.index))
            text[0] = '\0';
        else if (!ValueDefinedAt(request, request.index))
            WriteText(text, ReadoutSize, "%s\t", LabelOf(*spec));
        else
            WriteText(text, ReadoutSize, "%s\t%1.3lf", LabelOf(*spec), spec->values[request.index] / 1000.0);
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

// vsnprintf cuts the text at size - 1 characters and terminates it, but a size of 0 leaves no room
// even for the terminator, hence the early return.
void WriteText(char* out, int size, const char* format, ...) {
    if (!out || size <= 0) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(out, static_cast<std::size_t>(size), format, args);
    va_end(args);
}

// Asks through the full dispatch, so a handler that marks early records invalid is respected even
// though values has an element for them. A handler must not call this while answering 1054, or it
// would be asked the same question again.
bool ValueDefinedAt(const GraphRequest& request, std::int32_t i) {
    PlotPoint point;
    GraphRequest ask = request;
    ask.request = ReqLinePoint;
    ask.index = i;
    ask.result = &point;
    DispatchGraphRequest(ask);
    return point.valid != 0;
}

// One instance shared by the whole program; both heights are 0 until someone writes them through
// the returned reference.
LabelLineHeights& CurrentLabelLineHeights() {
    static LabelLineHeights heights;
    return heights;
}

MsgResult DispatchGraphRequest(GraphRequest& request, bool* handled) {
    // Cleared first, so that a handler which claims the request without setting a reply returns 0
    // and not a leftover. When the handler declines, anything it wrote to reply is ignored in
    // favour of the default's answer.
    request.reply = 0;
    if (HandlerOf(request)) {
        if (handled) *handled = true;
        return request.reply;
    }
    MsgResult out = 0;
    const bool applied = ApplyDefault(request, out);
    if (handled) *handled = applied;
    return out;
}
