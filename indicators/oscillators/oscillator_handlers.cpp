// Handlers of the bounded oscillators: RSI, Stochastic, Williams %R and the
// Commodity Channel Index. They share one shape: a fixed or bounded range that a
// zoom cannot shrink, no vertical scrolling, histogram bars from the centre line.
#include <cstring>

#include "graph/graph_spec.h"
#include "indicators/family_common.h"
#include "indicators/handlers.h"
#include "indicators/oscillators/oscillator_compute.h"
#include "indicators/oscillators/rsi_setting.h"
#include "platform/profile.h"
#include "platform/program_dir.h"

namespace {

constexpr int TarvishUnread = -1;
// Process-wide copy of the setting, filled on first use by RsiTarvishSetting or directly by
// SetRsiTarvishSetting.
int g_tarvish = TarvishUnread;

enum class Kind { Rsi, Stochastic, WilliamsR, Cci };

struct Oscillator {
    Kind kind;
    int defaultPeriod;
    const char* shortage;
    // Bars start here: the middle of 0 .. 100000, or 0 for the CCI.
    std::int32_t histogramBase;
    std::int32_t zoomTop;  // a zoom keeps at least zoomTop .. -zoomTop (CCI) or zoomTop .. 0
};

const Oscillator Rsi{Kind::Rsi, 14, "Not enough data for %d unit RSI.", 50000, 100000};
const Oscillator Stochastic{Kind::Stochastic, 14, "Not enough data for %d unit Stochastic.", 50000, 100000};
// The message passes through snprintf as a format, so its literal percent sign is written doubled.
const Oscillator WilliamsR{Kind::WilliamsR, 10, "Not enough data for %d unit Williams %%R.", 50000, 100000};
const Oscillator Cci{Kind::Cci, 12, "Not enough data for %d unit CCI.", 0, 200000};

constexpr int DefaultSlowdown = 3;

bool HasLetter(const char* format, char letter) { return std::strchr(format, letter) != nullptr; }

// A CCI value needs n deviations, each from a mean over n records. With n = 12 the first mean is
// at record 11 and the twelfth deviation at record 22, which is 2 * 12 - 2.
std::int32_t FirstValid(const Oscillator& osc, const GraphSpec& spec) {
    const std::int32_t n = spec.days[0];
    return osc.kind == Kind::Cci ? 2 * n - 2 : n;
}

// Fills the values block and the natural range for one kind. Each refusal comes before
// PrepareValues and the period write, so a failed call changes neither the block nor days.
bool Compute(GraphRequest& r, const Oscillator& osc) {
    GraphSpec& spec = *r.spec;
    const int n = PeriodOrDefault(spec.days[0], osc.defaultPeriod);
    if (!CheckDataPeriod(r, n, osc.shortage)) return false;
    const ChartData& chart = *r.data;
    const int count = chart.count;
    const std::int32_t* close = ChartSeries(chart, SerClose);
    const std::int32_t* high = ChartSeries(chart, SerHigh);
    const std::int32_t* low = ChartSeries(chart, SerLow);
    if (!close) return false;
    // RSI uses the close alone and the CCI can fall back to it; these two have no value without
    // high and low.
    if ((osc.kind == Kind::Stochastic || osc.kind == Kind::WilliamsR) && (!high || !low)) return false;
    std::int32_t* out = PrepareValues(spec, count);
    spec.days[0] = n;
    switch (osc.kind) {
    case Kind::Rsi:
        // The setting is consulted at each computation, so a change reaches an existing graph at
        // its next recompute.
        ComputeRsi(close, count, n, RsiTarvishSetting() == RsiTarvishActivation ? RsiRunningSums : RsiWilder, out);
        SetNaturalRange(spec, {100000, 0}, ScaleRsi);
        break;
    case Kind::Stochastic: {
        const int s = PeriodOrDefault(spec.days[1], DefaultSlowdown);
        spec.days[1] = s;
        ComputeStochastic(high, low, close, count, n, s, out);
        SetNaturalRange(spec, {100000, 0}, ScaleStochastic);
        break;
    }
    case Kind::WilliamsR:
        ComputeWilliamsR(high, low, close, count, n, out);
        SetNaturalRange(spec, {100000, 0}, ScaleDivisions);
        break;
    case Kind::Cci: {
        // The typical price needs all three of high, low and close in the working format.
        const bool hlc = HasLetter(chart.format, 'H') && HasLetter(chart.format, 'L') && high && low;
        // Null high and low make ComputeCci use the close alone. When 2n - 2 is past the last
        // record no value is taken and the range stays 200000 .. -200000.
        SetNaturalRange(spec, ComputeCci(hlc ? high : nullptr, hlc ? low : nullptr, close, count, n, out), ScaleCci);
        break;
    }
    }
    return true;
}

// %D line of the stochastic: an exponential overlay of the slowdown period in colour 12.
void SetPercentDDefault(GraphSpec& spec) {
    AverageSpec& slot = spec.averages[0];
    if (slot.days != 0) return;
    // Compute has already resolved the slowdown, so a slot of 0 arrives here as 3; this has to run
    // after it.
    slot.days = spec.days[1];
    slot.kind = AverageExponential;
    slot.color = 12;
}

// Edits the requested range in place: pair[0] is the top and pair[1] the bottom. For RSI 80000 ..
// 20000 becomes 100000 .. 0, for the CCI 150000 .. -50000 becomes 200000 .. -200000; a wider range
// passes unchanged.
void WidenZoom(const Oscillator& osc, std::int32_t* pair) {
    if (!pair) return;
    const std::int32_t bottom = osc.kind == Kind::Cci ? -osc.zoomTop : 0;
    if (pair[0] < osc.zoomTop) pair[0] = osc.zoomTop;
    if (pair[1] > bottom) pair[1] = bottom;
}

int OscillatorHandler(GraphRequest& r, const Oscillator& osc) {
    GraphSpec& spec = *r.spec;
    switch (r.request) {
    case ReqCreate: {
        const bool ok = Compute(r, osc);
        if (ok && osc.kind == Kind::Stochastic) SetPercentDDefault(spec);
        return AnswerCreate(r, ok);
    }
    case ReqRecompute:
        return AnswerRecompute(r, Compute(r, osc));
    case ReqTitle:
        switch (osc.kind) {
        case Kind::Rsi:
            return AnswerTitle(r, "RSI (%d %s)", spec.days[0], "Units");
        case Kind::Stochastic:
            return AnswerTitle(r, "%s (%d,%d %s)", "Stochastic", spec.days[0], spec.days[1], "Units");
        case Kind::WilliamsR:
            return AnswerTitle(r, "Williams %%R (%d %s)", spec.days[0], "Units");
        case Kind::Cci:
            return AnswerTitle(r, "CCI (%d %s)", spec.days[0], "Units");
        }
        return 0;
    case ReqLinePoint:
        return AnswerLinePoint(r, FirstValid(osc, spec));
    case ReqHistogramPoint:
        return AnswerHistogramPoint(r, FirstValid(osc, spec), osc.histogramBase, false);
    case ReqOverlaySeries:
        return AnswerOverlaySeries(r, FirstValid(osc, spec));
    case ReqSetRange:
        WidenZoom(osc, static_cast<std::int32_t*>(r.result));
        return 0;
    case ReqVerticalScroll:
        // Returning 1 claims the request, so the reply of 0 stands as the answer.
        r.reply = 0;
        return 1;
    default:
        return 0;
    }
}

}  // namespace

// Replaces the cached value only: it neither writes the profile nor recomputes a graph. Passing -1
// makes the next RsiTarvishSetting call read the profile again.
void SetRsiTarvishSetting(int value) { g_tarvish = value; }
int RsiTarvishSetting() {
    if (g_tarvish == TarvishUnread) g_tarvish = ProfileReadInt("Main", "Tarvish", 0, SettingsFile());
    return g_tarvish;
}

int RsiHandler(GraphRequest& r) { return OscillatorHandler(r, Rsi); }
int StochasticHandler(GraphRequest& r) { return OscillatorHandler(r, Stochastic); }
int WilliamsRHandler(GraphRequest& r) { return OscillatorHandler(r, WilliamsR); }
int CciHandler(GraphRequest& r) { return OscillatorHandler(r, Cci); }
