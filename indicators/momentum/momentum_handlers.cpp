// Handlers of the momentum family: Price and Volume Rate-of-Change and Price
// Momentum (lag indicators), Price and Volume Oscillators and MACD (differences
// of two exponential averages).
#include "graph/graph_spec.h"
#include "indicators/family_common.h"
#include "indicators/handlers.h"
#include "indicators/momentum/momentum_compute.h"

namespace {

constexpr int DefaultLag = 12;
constexpr int DefaultFast = 12;
constexpr int DefaultSlow = 25;

// What sets one lag indicator apart from another. ComputeLag and LagHandler only read it; results
// live in the request's GraphSpec.
struct LagIndicator {
    int input;             // SeriesIndex
    bool momentum;         // ratio about 100000 instead of the change about 0
    const char* title;
    const char* shortage;  // the "Not enough data" message
};

const LagIndicator PriceRoc{SerClose, false, "Price Rate of Change", "Not enough data for %d unit Price ROC."};
const LagIndicator VolumeRoc{SerVolume, false, "Volume Rate of Change", "Not enough data for %d unit Volume ROC."};
const LagIndicator PriceMomentum{SerClose, true, "Price Momentum", "Not enough data for %d unit Price Momentum."};

// Resolves the period, checks it against the record count, then fetches the series and computes.
// Each refusal comes before PrepareValues and the write to days[0], so a failed call leaves the
// period slot as it was.
bool ComputeLag(GraphRequest& r, const LagIndicator& ind) {
    GraphSpec& spec = *r.spec;
    const int n = PeriodOrDefault(spec.days[0], DefaultLag);
    if (!CheckDataPeriod(r, n, ind.shortage)) return false;
    const std::int32_t* x = ChartSeries(*r.data, ind.input);
    if (!x) return false;
    const int count = r.data->count;
    std::int32_t* out = PrepareValues(spec, count);
    // Title, point and overlay requests read the period from this slot, so a default has to be
    // stored: a slot of 0 becomes 12.
    spec.days[0] = n;
    const NaturalRange range =
        ind.momentum ? ComputePriceMomentum(x, count, n, out) : ComputeRateOfChange(x, count, n, out);
    SetNaturalRange(spec, range, ScaleDivisions);
    return true;
}

int LagHandler(GraphRequest& r, const LagIndicator& ind) {
    // On creation this may still be 0; the create and recompute cases do not use it, as ComputeLag
    // resolves the slot itself.
    const std::int32_t n = r.spec->days[0];
    switch (r.request) {
    case ReqCreate:
        return AnswerCreate(r, ComputeLag(r, ind));
    case ReqRecompute:
        return AnswerRecompute(r, ComputeLag(r, ind));
    case ReqTitle:
        return AnswerTitle(r, "%s (%d %s)", ind.title, static_cast<int>(n), "Units");
    case ReqLinePoint:
        return AnswerLinePoint(r, n);
    case ReqHistogramPoint:
        // Bars stand on the value that means no change, the same centre the natural range is
        // mirrored about: 100000 for the ratio, 0 for the change.
        return AnswerHistogramPoint(r, n, ind.momentum ? 100000 : 0, false);
    case ReqOverlaySeries:
        return AnswerOverlaySeries(r, n);
    default:
        return 0;
    }
}

struct AverageOscillator {
    int input;
    const char* titleFormat;  // "%s (%d-%d ema)" with name, or "MACD (%d-%d ema)"
    const char* name;
    const char* shortage;
    bool macd;
    bool unscaled;  // volume: plain shares
};

const AverageOscillator PriceOscillator{SerClose, "%s (%d-%d ema)", "Price Oscillator",
                                        "Not enough data for %d-%d Price Oscillator.", false, false};
const AverageOscillator VolumeOscillator{SerVolume, "%s (%d-%d ema)", "Volume Oscillator",
                                         "Not enough data for %d-%d Volume Oscillator.", false, true};
const AverageOscillator Macd{SerClose, "MACD (%d-%d ema)", nullptr, "Not enough data for %d-%d MACD.", true, false};

// Works like ComputeLag with two periods. The larger must be below the record count, so the
// defaults 12 and 25 need at least 26 records. Both periods are stored only after the check and
// the series lookup have succeeded.
bool ComputeAverages(GraphRequest& r, const AverageOscillator& ind) {
    GraphSpec& spec = *r.spec;
    const int a = PeriodOrDefault(spec.days[0], DefaultFast);
    const int b = PeriodOrDefault(spec.days[1], DefaultSlow);
    if (!CheckDataPeriods(r, a, b, ind.shortage)) return false;
    const std::int32_t* x = ChartSeries(*r.data, ind.input);
    if (!x) return false;
    const int count = r.data->count;
    std::int32_t* out = PrepareValues(spec, count);
    spec.days[0] = a;
    spec.days[1] = b;
    SetNaturalRange(spec, ComputeAverageOscillator(x, count, a, b, out), ScaleDivisions);
    return true;
}

// MACD's signal line: a 9-period exponential overlay in colour 12 on a fresh graph.
void SetSignalLineDefault(GraphSpec& spec) {
    AverageSpec& slot = spec.averages[0];
    // A nonzero period means the slot is in use, so its period, kind and colour are kept.
    if (slot.days != 0) return;
    slot.days = 9;
    slot.kind = AverageExponential;
    slot.color = 12;
}

// Unlike LagHandler it has no first valid record to report, since the averages give a value from
// record 0; point and overlay requests return 0.
int AverageOscillatorHandler(GraphRequest& r, const AverageOscillator& ind) {
    switch (r.request) {
    case ReqCreate: {
        const bool ok = ComputeAverages(r, ind);
        // Done only on creation, so a recompute does not put back a signal line the slot no longer
        // holds.
        if (ok && ind.macd) SetSignalLineDefault(*r.spec);
        return AnswerCreate(r, ok);
    }
    case ReqRecompute:
        return AnswerRecompute(r, ComputeAverages(r, ind));
    case ReqTitle:
        // The format is chosen at run time, so its placeholders must be kept in step with these
        // arguments by hand: MACD's takes two integers, the others a name and two integers. Macd's
        // name is null and must not reach a %s.
        if (ind.macd) return AnswerTitle(r, ind.titleFormat, r.spec->days[0], r.spec->days[1]);
        return AnswerTitle(r, ind.titleFormat, ind.name, r.spec->days[0], r.spec->days[1]);
    case ReqLabelLayout:
        return ind.unscaled ? AnswerUnscaledLabels(r) : 0;
    case ReqValueText:
        return ind.unscaled ? AnswerUnscaledValueText(r) : 0;
    case ReqReadout:
        return ind.unscaled ? AnswerIntegerReadout(r) : 0;
    default:
        return 0;
    }
}

}  // namespace

int PriceRocHandler(GraphRequest& r) { return LagHandler(r, PriceRoc); }
int VolumeRocHandler(GraphRequest& r) { return LagHandler(r, VolumeRoc); }
int PriceMomentumHandler(GraphRequest& r) { return LagHandler(r, PriceMomentum); }
int PriceOscillatorHandler(GraphRequest& r) { return AverageOscillatorHandler(r, PriceOscillator); }
int VolumeOscillatorHandler(GraphRequest& r) { return AverageOscillatorHandler(r, VolumeOscillator); }
int MacdHandler(GraphRequest& r) { return AverageOscillatorHandler(r, Macd); }
