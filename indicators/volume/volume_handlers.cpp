// Handlers of the volume family: Volume and Open Interest draw the chart's own
// series; On Balance Volume, the volume trends and indexes, Weighted Close, Volume
// Accumulation and Force Index compute a series of their own. None has a data check.
#include "graph/graph_spec.h"
#include "indicators/family_common.h"
#include "indicators/handlers.h"
#include "indicators/volume/volume_compute.h"

namespace {

// ---- Volume and Open Interest: the chart's series itself ----

struct OwnSeries {
    int series;       // SeriesIndex
    int range;        // RangeIndex of its stored maximum and minimum
    bool volume;      // Volume: zero records are not drawn, flat range +1 / -1
    const char* title;
};

// These two tables are the only difference between the graphs: OwnSeriesHandler serves both and
// branches on the volume flag.
const OwnSeries VolumeSeries{SerVolume, RngVolume, true, "Volume"};
const OwnSeries OpenInterestSeries{SerOpenInterest, RngOpenInterest, false, "Open Interest"};

// Returns 0 both for a missing record and for a stored zero. RecordExists tells the two apart
// where it matters.
std::int32_t SeriesValue(const GraphRequest& r, const OwnSeries& own) {
    if (!r.data) return 0;
    const std::int32_t* s = ChartSeries(*r.data, own.series);
    return s && r.index >= 0 && r.index < r.data->count ? s[r.index] : 0;
}

bool RecordExists(const GraphRequest& r, const OwnSeries& own) {
    return r.data && ChartSeries(*r.data, own.series) && r.index >= 0 && r.index < r.data->count;
}

int OwnSeriesHandler(GraphRequest& r, const OwnSeries& own) {
    GraphSpec& spec = *r.spec;
    switch (r.request) {
    case ReqCreate: {
        if (!r.data) return 0;
        // The extremes come from the chart, so the series is not scanned here.
        const SeriesRange& stored = r.data->ranges[own.range];
        // The block is kept at the record count but never filled: every reply reads the chart.
        PrepareValues(spec, r.data->count);
        SetNaturalRange(spec, own.volume ? VolumeRange(stored.maximum, stored.minimum)
                                         : OpenInterestRange(stored.maximum, stored.minimum),
                        ScaleDivisions);
        return 0;
    }
    case ReqLabelLayout:
        return AnswerUnscaledLabels(r);
    case ReqTitle:
        return AnswerTitle(r, "%s", own.title);
    case ReqLinePoint:
    case ReqHistogramPoint: {
        const std::int32_t v = SeriesValue(r, own);
        // A zero open interest is a real value and gets a point, while a zero volume does not.
        return AnswerPointFromBottom(r, v, RecordExists(r, own) && (!own.volume || v != 0));
    }
    case ReqOverlaySeries: {
        auto* ref = static_cast<SeriesRef*>(r.result);
        if (ref) {
            // Hands out the chart's own array, not the block in the spec, which holds no values. A
            // missing series gives a null pointer and a count of 0.
            const std::int32_t* s = r.data ? ChartSeries(*r.data, own.series) : nullptr;
            ref->firstValid = 0;
            ref->shift = 0;
            ref->values = s;
            ref->count = s ? r.data->count : 0;
        }
        r.reply = 1;
        return 1;
    }
    case ReqDataAppended: {
        // The shown range follows the stored extremes directly, without widening.
        if (!r.data) return 1;
        const SeriesRange& stored = r.data->ranges[own.range];
        // A maximum below the minimum means the chart has not recorded an extreme yet. The block
        // is still resized, since the record count has grown.
        if (stored.maximum < stored.minimum) {  // still no nonzero value: keep the range
            PrepareValues(spec, r.data->count);
            return 1;
        }
        // Compared before the two assignments below, which would otherwise hide the difference.
        // The reply is 1 only when the range moved.
        const bool changed = spec.valueTop != stored.maximum || spec.valueBottom != stored.minimum;
        spec.valueTop = stored.maximum;
        spec.valueBottom = stored.minimum;
        PrepareValues(spec, r.data->count);
        r.reply = changed ? 1 : 0;
        return 1;
    }
    case ReqValueText:
        return AnswerUnscaledValueText(r);
    case ReqReadout:
        return AnswerIntegerReadout(r, SeriesValue(r, own));
    default:
        return 0;
    }
}

// ---- the computed series ----

enum class Computed { Obv, NegativeTrend, PositiveTrend, NegativeIndex, PositiveIndex, WeightedClose,
                      Accumulation, Force };

// Which replies a computed graph gives beyond create, recompute and title.
enum class Replies {
    UnscaledDefaultBars,  // OBV, Volume Accumulation, Force Index: integer texts, bars from 0
    UnscaledBottomBars,   // volume trends: integer texts, bars from the bottom of the range
    ScaledBottomBars,     // volume indexes, Weighted Close: default texts, bars from the bottom
};

// One constant table per graph. Compute and ComputedHandler are driven by it, and results go into
// the request's spec, so graphs of the same kind do not share values.
struct ComputedSeries {
    Computed kind;
    Replies replies;
    const char* title;
};

constexpr int DefaultForcePeriod = 13;

// Checks the input series, runs the chosen calculation into the spec's block and sets the range.
// Returns false, with the block untouched, when there is no chart data or a needed series is
// missing.
bool Compute(GraphRequest& r, const ComputedSeries& ind) {
    if (!r.data) return false;
    GraphSpec& spec = *r.spec;
    const ChartData& chart = *r.data;
    const int count = chart.count;
    const std::int32_t* c = ChartSeries(chart, SerClose);
    const std::int32_t* v = ChartSeries(chart, SerVolume);
    const std::int32_t* h = ChartSeries(chart, SerHigh);
    const std::int32_t* l = ChartSeries(chart, SerLow);
    const bool needsVolume = ind.kind != Computed::WeightedClose;
    const bool needsHighLow = ind.kind == Computed::WeightedClose || ind.kind == Computed::Accumulation;
    // Only the series a calculation reads are required: Weighted Close works without volume, and
    // On-Balance Volume without highs and lows.
    if (!c || (needsVolume && !v) || (needsHighLow && (!h || !l))) return false;
    std::int32_t* out = PrepareValues(spec, count);
    NaturalRange range;
    switch (ind.kind) {
    case Computed::Obv:
        range = ComputeOnBalanceVolume(c, v, count, out);
        break;
    case Computed::NegativeTrend:
        range = ComputeNegativeVolumeTrend(c, v, count, out);
        break;
    case Computed::PositiveTrend:
        range = ComputePositiveVolumeTrend(c, v, count, out);
        break;
    case Computed::NegativeIndex:
        range = ComputeVolumeIndex(c, v, count, VolumeIndexNegative, out);
        break;
    case Computed::PositiveIndex:
        range = ComputeVolumeIndex(c, v, count, VolumeIndexPositive, out);
        break;
    case Computed::WeightedClose:
        range = ComputeWeightedClose(h, l, c, count, out);
        break;
    case Computed::Accumulation:
        range = ComputeVolumeAccumulation(h, l, c, v, count, out);
        break;
    case Computed::Force: {
        const int n = PeriodOrDefault(spec.days[0], DefaultForcePeriod);
        // Written back so that the title, which reads days[0] on a later request, shows the period
        // really used.
        spec.days[0] = n;
        // Worked out anew on each call from the first usable close and the largest volume, so a
        // whole series is always computed with a single divisor.
        const std::int32_t d = ForceDivisor(c, count, chart.period, chart.ranges[RngVolume].maximum);
        range = ComputeForceIndex(c, v, count, n, d, out);
        break;
    }
    }
    SetNaturalRange(spec, range, ScaleDivisions);
    return true;
}

// Answers the requests where these graphs differ from the default. A return of 0 leaves the
// request unanswered, as for line points, which no graph here handles itself.
int ComputedHandler(GraphRequest& r, const ComputedSeries& ind) {
    const bool unscaled = ind.replies != Replies::ScaledBottomBars;
    switch (r.request) {
    case ReqCreate:
        // Compute runs first, as the argument, and AnswerCreate turns its result into the reply.
        return AnswerCreate(r, Compute(r, ind));
    case ReqRecompute:
        return AnswerRecompute(r, Compute(r, ind));
    case ReqTitle:
        // Tested before the general title because the Force table has a null title; its text needs
        // the period.
        if (ind.kind == Computed::Force) return AnswerTitle(r, "Force Index (%d Unit Smooth)", r.spec->days[0]);
        return AnswerTitle(r, "%s", ind.title);
    case ReqHistogramPoint:
        // Obv, Accumulation and Force can go below zero, so their bars are left to the default,
        // which starts at 0. The others start at the bottom of the range.
        if (ind.replies == Replies::UnscaledDefaultBars) return 0;
        return AnswerHistogramPoint(r, 0, 0, true);
    case ReqLabelLayout:
        // Scaled graphs decline the label, value and readout requests, so their values get the
        // default texts.
        return unscaled ? AnswerUnscaledLabels(r) : 0;
    case ReqValueText:
        return unscaled ? AnswerUnscaledValueText(r) : 0;
    case ReqReadout:
        return unscaled ? AnswerIntegerReadout(r) : 0;
    default:
        return 0;
    }
}

const ComputedSeries Obv{Computed::Obv, Replies::UnscaledDefaultBars, "On-Balance Volume"};
const ComputedSeries NegativeTrend{Computed::NegativeTrend, Replies::UnscaledBottomBars, "Negative Volume Trend"};
const ComputedSeries PositiveTrend{Computed::PositiveTrend, Replies::UnscaledBottomBars, "Positive Volume Trend"};
const ComputedSeries NegativeIndex{Computed::NegativeIndex, Replies::ScaledBottomBars, "Negative Volume Index"};
const ComputedSeries PositiveIndex{Computed::PositiveIndex, Replies::ScaledBottomBars, "Positive Volume Index"};
const ComputedSeries WeightedClose{Computed::WeightedClose, Replies::ScaledBottomBars, "Weighted Close"};
const ComputedSeries Accumulation{Computed::Accumulation, Replies::UnscaledDefaultBars, "Volume Accumulation"};
// The null title is never printed, because ComputedHandler builds the title of this kind itself.
const ComputedSeries Force{Computed::Force, Replies::UnscaledDefaultBars, nullptr};

}  // namespace

// Each public handler only binds a table to one of the two shared handlers, which gives all of
// them the same plain signature. A new graph of this family needs a table and a wrapper, plus a
// case in Compute if its calculation is new.
int VolumeHandler(GraphRequest& r) { return OwnSeriesHandler(r, VolumeSeries); }
int OpenInterestHandler(GraphRequest& r) { return OwnSeriesHandler(r, OpenInterestSeries); }
int ObvHandler(GraphRequest& r) { return ComputedHandler(r, Obv); }
int NegativeVolumeTrendHandler(GraphRequest& r) { return ComputedHandler(r, NegativeTrend); }
int PositiveVolumeTrendHandler(GraphRequest& r) { return ComputedHandler(r, PositiveTrend); }
int NegativeVolumeIndexHandler(GraphRequest& r) { return ComputedHandler(r, NegativeIndex); }
int PositiveVolumeIndexHandler(GraphRequest& r) { return ComputedHandler(r, PositiveIndex); }
int WeightedCloseHandler(GraphRequest& r) { return ComputedHandler(r, WeightedClose); }
int VolumeAccumulationHandler(GraphRequest& r) { return ComputedHandler(r, Accumulation); }
int ForceIndexHandler(GraphRequest& r) { return ComputedHandler(r, Force); }
