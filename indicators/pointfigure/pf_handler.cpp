// Handler of the Point & Figure graph: builds the box list from the chart's prices
// and answers the painter's box requests (1084, 1085) instead of per-record ones.
#include <cmath>
#include <cstring>

#include "vocabulary/messages.h"
#include "graph/geometry.h"
#include "graph/graph_settings.h"
#include "indicators/family_common.h"
#include "indicators/handlers.h"
#include "indicators/pointfigure/pf_handler.h"
#include "indicators/price/price_graph.h"
#include "platform/profile.h"
#include "platform/window.h"

namespace {

// The graph's blocks are int32 vectors, so sizes are counted in words: 32 / 4 = 8 for the state
// and 16 / 4 = 4 for one box.
constexpr int StateWords = sizeof(PfState) / sizeof(std::int32_t);
constexpr int BoxWords = sizeof(PfBox) / sizeof(std::int32_t);

PointFigureDialog g_dialog = nullptr;
GroupChangedNotifier g_groupChanged = nullptr;

// The state is a view into `series2`, not a copy: writes through the pointer change the graph, and
// reassigning the vector makes the pointer stale. A vector shorter than eight words gives null.
PfState* StateOf(GraphSpec& spec) {
    if (spec.series2.size() < static_cast<std::size_t>(StateWords)) return nullptr;
    return reinterpret_cast<PfState*>(spec.series2.data());
}

// The format letters alone are not enough; both series must be there too. High and low are
// therefore used together or not at all, and the close stands in for both.
bool UsesHighLow(const ChartData& chart) {
    return std::strchr(chart.format, 'H') && std::strchr(chart.format, 'L') && ChartSeries(chart, SerHigh) &&
           ChartSeries(chart, SerLow);
}

void ReadKeys(GraphSpec& spec, PfState& state, const ChartData& chart) {
    // The reversal is read before the box size because the default box size is computed from it. A
    // box size of -1 means the key is absent, so a stored -1 also leads to the default.
    const SettingsSection where = FindChartReadSection(chart.symbol, CurrentSettingsFiles());
    const int n = spec.graphNumber;
    state.reversal = ProfileReadInt(where.section.c_str(), GraphKeyName(n, "", "PntFigReversal").c_str(), 3, where.file);
    state.boxSize = ProfileReadInt(where.section.c_str(), GraphKeyName(n, "", "PntFigBoxSize").c_str(), -1, where.file);
    if (state.boxSize == -1) {
        const bool hl = UsesHighLow(chart);
        state.boxSize = PfDefaultBoxSize(reinterpret_cast<const PackedDate*>(ChartSeries(chart, SerDate)),
                                         hl ? ChartSeries(chart, SerHigh) : nullptr,
                                         hl ? ChartSeries(chart, SerLow) : nullptr, ChartSeries(chart, SerClose),
                                         chart.count, state.reversal);
    }
    state.type = ProfileReadInt(where.section.c_str(), GraphKeyName(n, "", "PntFigType").c_str(), 0, where.file);
}

void WriteKeys(const GraphSpec& spec, const PfState& state, const char* target) {
    // An empty file name means there is nowhere to save, and nothing is written. A box size that
    // came from the default is saved like a chosen one, so a later read that finds the key no
    // longer computes it.
    const SettingsTarget where = ChooseSettingsTarget(target);
    if (where.file.empty()) return;
    const int n = spec.graphNumber;
    const char* section = where.section.c_str();
    ProfileWriteText(section, GraphKeyName(n, "", "PntFigBoxSize").c_str(), std::to_string(state.boxSize).c_str(),
                     where.file);
    ProfileWriteText(section, GraphKeyName(n, "", "PntFigReversal").c_str(), std::to_string(state.reversal).c_str(),
                     where.file);
    ProfileWriteText(section, GraphKeyName(n, "", "PntFigType").c_str(), std::to_string(state.type).c_str(),
                     where.file);
}

// Natural range from the stored extremes, widened when flat (a zero pair stays
// zero) and rounded outward; then the box list.
bool Build(GraphRequest& r) {
    if (!r.data) return false;
    GraphSpec& spec = *r.spec;
    PfState* state = StateOf(spec);
    const ChartData& chart = *r.data;
    const std::int32_t* close = ChartSeries(chart, SerClose);
    if (!state || !close) return false;
    // Recorded on each build, so the flag follows the chart's present format and the same choice
    // serves the range below and the box list.
    state->usesHighLow = UsesHighLow(chart) ? 1 : 0;
    const bool hl = state->usesHighLow != 0;
    std::int32_t top = hl ? chart.ranges[RngHigh].maximum : chart.ranges[RngClose].maximum;
    std::int32_t bottom = hl ? chart.ranges[RngLow].minimum : chart.ranges[RngClose].minimum;
    if (top < bottom) top = bottom = 0;  // no nonzero price stored
    // A flat range is opened by one percent each way: 50000 and 50000 become 50500 and 49500,
    // while prices under 100 add less than one unit and stay flat.
    if (top == bottom) {
        top += TruncToInt32(top * 0.01);
        bottom -= TruncToInt32(bottom * 0.01);
    }
    RoundRange(top, bottom);
    spec.naturalTop = top;
    spec.naturalBottom = bottom;
    spec.scaleMode = ScaleDivisions;
    spec.style = StylePointFigure;
    spec.allowedStyles = StylePointFigure;

    std::vector<PfBox> boxes;
    BuildPointFigure(reinterpret_cast<const PackedDate*>(ChartSeries(chart, SerDate)),
                     hl ? ChartSeries(chart, SerHigh) : nullptr, hl ? ChartSeries(chart, SerLow) : nullptr, close,
                     chart.count, *state, boxes);
    // The new list replaces the old one whole, at four words a box (3 boxes take 12 words), so box
    // pointers taken earlier must not be kept over a build. The copy is skipped for an empty list,
    // whose data pointer may be null.
    spec.values.assign(boxes.size() * BoxWords, 0);
    if (!boxes.empty()) std::memcpy(spec.values.data(), boxes.data(), boxes.size() * sizeof(PfBox));
    return true;
}

int Create(GraphRequest& r) {
    if (!r.data) {
        r.reply = -1;
        return 1;
    }
    GraphSpec& spec = *r.spec;
    // The block must have its full size before StateOf is called, since a shorter one gives null
    // and the next step writes through the pointer.
    spec.series2.assign(StateWords, 0);
    PfState* state = StateOf(spec);
    *state = PfState{};
    // Build needs the box size and reversal from the keys. Its result is not passed on: without
    // closes the graph is still created, with a box count of 0.
    ReadKeys(spec, *state, *r.data);
    Build(r);
    return 0;
}

// The index counts boxes, not chart records. The general plot point is reused to carry a box:
// bottom in `end1`, column in `end2`, kind in `closeTick` and box size in `openTick`. An index
// without a box only clears `valid`.
void BoxPoint(GraphRequest& r) {
    auto* p = static_cast<PlotPoint*>(r.result);
    const GraphSpec& spec = *r.spec;
    const PfState* state = PointFigureState(spec);
    const int j = r.index;
    const PfBox* box = PointFigureBox(spec, j);
    if (!p) return;
    p->valid = box != nullptr;
    if (!box) return;
    p->end1 = box->bottom;
    p->end2 = box->column;
    p->closeTick = box->kind;
    p->openTick = state->boxSize;
    // Intraday data: the last box of each trading day is drawn filled.
    p->marker = 0;
    // The day is compared with that of the following box, so the final box, having none, is not
    // marked; box 0 is left out as well. With 10 boxes only indices 1 to 8 can be marked.
    if (r.data && r.data->sourcePeriod == PeriodIntraday && j > 0 && j < state->boxCount - 1) {
        const PfBox* next = PointFigureBox(spec, j + 1);
        if (next && DateDay(box->date) != DateDay(next->date)) p->marker = 1;
    }
}

int Parameters(GraphRequest& r) {
    GraphSpec& spec = *r.spec;
    // The reply is 1 even when the dialog is absent or cancelled; in both cases the graph is left
    // unbuilt and the group is not notified.
    r.reply = 1;
    if (!g_dialog || !g_dialog(r.window, spec)) return 1;
    // The dialog has changed the state block, so the boxes and natural bounds are remade first,
    // and only then is the shown range reset and the window repainted.
    Build(r);
    ResetValueRange(spec);
    if (g_groupChanged) g_groupChanged();
    if (r.window) {
        InvalidateWnd(r.window);
        if (spec.pane) messages::RepaintLabels(spec.pane);

    }
    return 1;
}

}  // namespace

const PfState* PointFigureState(const GraphSpec& spec) {
    if (spec.series2.size() < static_cast<std::size_t>(StateWords)) return nullptr;
    return reinterpret_cast<const PfState*>(spec.series2.data());
}

PfState* PointFigureState(GraphSpec& spec) { return StateOf(spec); }

// The index is checked against both the box count and the words really stored: box 2 needs 12
// words. A non-null result also proves that the state block exists, which BoxPoint relies on.
const PfBox* PointFigureBox(const GraphSpec& spec, int j) {
    const PfState* state = PointFigureState(spec);
    if (!state || j < 0 || j >= state->boxCount) return nullptr;
    if (spec.values.size() < static_cast<std::size_t>(j + 1) * BoxWords) return nullptr;
    return reinterpret_cast<const PfBox*>(spec.values.data()) + j;
}

void SetPointFigureDialog(PointFigureDialog dialog) { g_dialog = dialog; }
void SetPointFigureGroupChanged(GroupChangedNotifier notify) { g_groupChanged = notify; }

int PointFigureHandler(GraphRequest& r) {
    GraphSpec& spec = *r.spec;
    // Fetched before the switch, so it may be null. ReqCreate reassigns `series2` and makes this
    // pointer stale, which is why that case does not use it.
    const PfState* state = PointFigureState(spec);
    switch (r.request) {
    case ReqCreate:
        return Create(r);
    case ReqLabelLayout:
        PriceLabelLayout(r);
        return 1;
    case ReqTitle:
        // The stored size is the price times 1000: 500 with a reversal of 3 shows as "0.500 x 3".
        return AnswerTitle(r, "Point & Figure (%1.3lf x %d)", state ? state->boxSize / 1000.0 : 0.0,
                           state ? state->reversal : 0);
    case ReqParameters:
        return Parameters(r);
    case ReqSaveSettings:
        if (state) WriteKeys(spec, *state, static_cast<const char*>(r.result));
        return 0;
    // An empty series is answered, because boxes do not line up with chart records one to one.
    case ReqOverlaySeries:
        if (auto* ref = static_cast<SeriesRef*>(r.result)) *ref = SeriesRef{};
        r.reply = 0;
        return 1;
    case ReqDataAppended:
        // New records can alter the whole list, so it is rebuilt from the first record rather than
        // extended, and the shown range is reset. ReqRecompute also rebuilds but leaves the shown
        // range alone.
        Build(r);
        ResetValueRange(spec);
        r.reply = 0;
        return 1;
    case ReqRecompute:
        r.reply = Build(r) ? 1 : 0;
        return 1;
    case ReqValueText: {
        // The read-out names the box the value falls in, by its bottom.
        auto* vt = static_cast<ValueText*>(r.result);
        double value = vt ? vt->value : 0.0;
        // With a box size of 500, 12345 falls to 24 x 500 = 12000 and reads 12.00. Floor also
        // takes negative values downward, and the test on the size avoids dividing by zero.
        if (state && state->boxSize > 0) value = std::floor(value / state->boxSize) * state->boxSize;
        if (vt && vt->text) WriteText(vt->text, vt->size > 0 ? vt->size : ValueTextSize, "%6.2lf", value / 1000.0);
        return 1;
    }
    case ReqVerticalScroll:
        r.reply = 0;
        return 1;
    case ReqPfColumn:
        BoxPoint(r);
        r.reply = 1;
        return 1;
    case ReqPfLayout: {
        // Boxes go in the high 16 bits and columns in the low 16: 12 boxes in 5 columns give 12 x
        // 65536 + 5 = 786437. The shift is done unsigned because a count of 32768 or more reaches
        // the top bit.
        const std::uint32_t boxes = state ? static_cast<std::uint32_t>(state->boxCount) : 0;
        const std::uint32_t columns = state ? static_cast<std::uint32_t>(state->column) : 0;
        r.reply = static_cast<std::int32_t>((boxes << 16) | (columns & 0xFFFFu));
        return 1;
    }
    case ReqReadout:
        if (auto* text = static_cast<char*>(r.result)) text[0] = '\0';
        return 1;
    default:
        return 0;
    }
}
