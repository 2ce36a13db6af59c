/*
 * Shows parabolic stops as dots, either in a pane of their own over the prices or as an overlay on
 * another graph. Both ways go through ComputeSarStops and AnswerDots but keep their stops apart:
 * the pane in spec.values, the overlay in spec.series2. For the overlay the settings are read into
 * the spec first, UpdateSarOverlay then computes the stops, and AnswerSarOverlay hands them out.
 * Step and maximum are integers in thousandths.
 */
#include "indicators/trend/parabolic_sar.h"

#include <cstdio>
#include <string>

#include "graph/geometry.h"
#include "graph/graph_settings.h"
#include "indicators/family_common.h"
#include "indicators/handlers.h"
#include "indicators/price/price_graph.h"
#include "indicators/trend/trend_compute.h"
#include "platform/message_box.h"
#include "platform/profile.h"

namespace {

constexpr std::int32_t DotColor = 12;  // red
constexpr const char* OverlayKeyWord = "SAR";

// Hands out a pointer into stops without copying, so the vector must stay alive and unchanged
// while the line is in use. With no stops the line count is left alone, yet the request still
// counts as answered.
int AnswerDots(GraphRequest& r, const std::vector<std::int32_t>& stops) {
    auto* out = static_cast<FurtherLines*>(r.result);
    if (out && !stops.empty()) {
        GraphLine& dots = out->lines[0];
        dots.values = stops.data();
        dots.count = static_cast<std::int32_t>(stops.size());
        // Record 0 has no stop, and its stored 0 must not be drawn as a price.
        dots.firstValid = 1;
        dots.color = DotColor;
        dots.dots = 1;
        out->lineCount = 1;
    }
    r.reply = 1;
    return 1;
}

// ---- the pane ----

bool ComputePane(GraphRequest& r) {
    if (!r.data) return false;
    GraphSpec& spec = *r.spec;
    const ChartData& chart = *r.data;
    const int step = PeriodOrDefault(spec.days[0], DefaultSarStep);
    const int maximum = PeriodOrDefault(spec.days[1], DefaultSarMaximum);
    // ComputeSarStops refuses the same count silently. Testing it here first lets the pane tell
    // the user, while an overlay just shows no dots.
    if (chart.count < 2) {
        ShowMessageBox(r.window, "Not enough data for Parabolic SAR.", "Error", MbOk | MbIconWarning);
        return false;
    }
    if (!ComputeSarStops(chart, step, maximum, spec.values)) return false;
    spec.days[0] = step;
    spec.days[1] = maximum;
    // The prices' own range, style and styles; the stops never leave the highs and lows.
    const std::int32_t style = spec.style;
    // The style is saved before this call and put back after it, so the user's choice outlasts
    // whatever the call sets.
    SetPriceRangeAndStyle(spec, chart, true);
    spec.allowedStyles &= ~static_cast<std::int32_t>(StyleLine | StyleHistogram);
    spec.style = style;
    // A style that is no longer allowed falls back to bars; a pane set to StyleLine, for example,
    // ends up with StyleBar.
    if (!(spec.style & spec.allowedStyles)) spec.style = StyleBar;
    return true;
}

int PaneTitle(GraphRequest& r) {
    const std::int32_t step = r.spec->days[0], maximum = r.spec->days[1];
    // The remainder is padded to three digits, so a step of 20 reads 0.020 and not 0.20.
    return AnswerTitle(r, "Parabolic SAR (%d.%03d, %d.%03d)", step / 1000, step % 1000, maximum / 1000,
                       maximum % 1000);
}

int PaneReadout(GraphRequest& r) {
    auto* text = static_cast<char*>(r.result);
    if (!text || !r.data) return 1;
    char prices[ReadoutSize];
    // The prices go into a buffer of their own first, because they become the first line of the
    // text and the label with the stop the second.
    WritePriceReadout(*r.data, r.index, r.spec->style, prices, sizeof prices);
    const char* label = r.spec->indicator.label ? r.spec->indicator.label : "";
    // Record 0 has no stop: its value stays blank, as undefined values do everywhere.
    if (!ValueDefinedAt(r, r.index))
        WriteText(text, ReadoutSize, "%s\n%s\t", prices, label);
    else
        WriteText(text, ReadoutSize, "%s\n%s\t%1.2lf", prices, label, ValueAt(*r.spec, r.index) / 1000.0);
    return 1;
}

}  // namespace

bool ComputeSarStops(const ChartData& chart, int step, int maximum, std::vector<std::int32_t>& stops) {
    const std::int32_t* high = ChartSeries(chart, SerHigh);
    const std::int32_t* low = ChartSeries(chart, SerLow);
    if (!high || !low || chart.count < 2) {
        // Clearing on failure keeps stops of an earlier computation from being drawn over the new
        // records.
        stops.clear();
        return false;
    }
    // Sizes the vector before the computation writes through the bare pointer, and gives each
    // record a 0 to start from.
    stops.assign(static_cast<std::size_t>(chart.count), 0);
    ComputeParabolicSar(high, low, chart.count, step, maximum, stops.data());
    return true;
}

int ParabolicSarHandler(GraphRequest& r) {
    GraphSpec& spec = *r.spec;
    switch (r.request) {
    case ReqCreate:
        return AnswerCreate(r, ComputePane(r));
    case ReqRecompute:
        return AnswerRecompute(r, ComputePane(r));
    case ReqTitle:
        return PaneTitle(r);
    case ReqLabelLayout:
        PriceLabelLayout(r);
        return 1;
    case ReqLinePoint:
        return AnswerLinePoint(r, 1);
    case ReqHistogramPoint:
    case ReqBarPoint:
        // An index outside the records leaves the point untouched, but the request is still
        // answered with 1.
        if (r.data && r.result && r.index >= 0 && r.index < r.data->count)
            FillPricePoint(r.request, *r.data, r.index, *static_cast<PlotPoint*>(r.result));
        r.reply = 1;
        return 1;
    case ReqOverlaySeries:
        // The moving averages lie over the closes, as on the price graph.
        if (auto* ref = static_cast<SeriesRef*>(r.result); ref && r.data) {
            // Points at the chart's own closes, not at the stops in spec.values; without closes
            // the count is 0.
            const std::int32_t* close = ChartSeries(*r.data, SerClose);
            ref->values = close;
            ref->count = close ? r.data->count : 0;
        }
        r.reply = 1;
        return 1;
    case ReqFurtherLines:
        return AnswerDots(r, spec.values);
    case ReqValueText:
        if (auto* vt = static_cast<ValueText*>(r.result); vt && vt->text)
            WriteText(vt->text, vt->size > 0 ? vt->size : ValueTextSize, "%6.2lf", vt->value / 1000.0);
        return 1;
    case ReqReadout:
        return PaneReadout(r);
    default:
        return 0;
    }
}

void ReadSarOverlay(GraphSpec& spec, const ChartData& chart) {
    const SettingsSection where = FindChartReadSection(chart.symbol, CurrentSettingsFiles());
    const std::string key = GraphKeyName(spec.graphNumber, spec.indicator.code, OverlayKeyWord);
    const std::string text = ProfileReadText(where.section.c_str(), key.c_str(), "", where.file);
    int step = 0, maximum = 0;
    // "20,200" gives both numbers, and "20" alone leaves the maximum at 0 for the default below.
    // Empty or unreadable text, or a step of 0 or less, turns the overlay off, which is stored as
    // a step of 0.
    if (std::sscanf(text.c_str(), "%d,%d", &step, &maximum) < 1 || step <= 0) step = maximum = 0;
    spec.sarStep = step;
    spec.sarMaximum = step > 0 ? PeriodOrDefault(maximum, DefaultSarMaximum) : 0;
}

// Writes the step,maximum form that ReadSarOverlay parses, under a key built from the same graph
// number and code. An overlay that is off writes nothing.
void WriteSarOverlay(const GraphSpec& spec, const char* target) {
    if (spec.sarStep <= 0) return;
    const SettingsTarget where = ChooseSettingsTarget(target);
    if (where.file.empty()) return;
    const std::string key = GraphKeyName(spec.graphNumber, spec.indicator.code, OverlayKeyWord);
    const std::string value = std::to_string(spec.sarStep) + "," + std::to_string(spec.sarMaximum);
    ProfileWriteText(where.section.c_str(), key.c_str(), value.c_str(), where.file);
}

void UpdateSarOverlay(GraphSpec& spec, const ChartData& chart) {
    // The step is tested first, so an overlay that is off computes nothing and loses the dots it
    // had before.
    if (spec.sarStep <= 0 || !ComputeSarStops(chart, spec.sarStep, PeriodOrDefault(spec.sarMaximum, DefaultSarMaximum),
                                              spec.series2))
        spec.series2.clear();
}

// Returns 0 when the overlay is off. When it is on but has no stops, AnswerDots still answers,
// without adding a line.
int AnswerSarOverlay(GraphRequest& r) {
    if (r.spec->sarStep <= 0) return 0;
    return AnswerDots(r, r.spec->series2);
}
