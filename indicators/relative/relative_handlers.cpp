// Handlers of Relative Strength (ratio to another open chart's close on the same
// dates), Performance (gain to the last record) and Standard Deviation.
#include <cstring>
#include <strings.h>

#include "vocabulary/messages.h"
#include "graph/geometry.h"
#include "graph/graph_settings.h"
#include "graph/graph_spec.h"
#include "indicators/family_common.h"
#include "indicators/handlers.h"
#include "indicators/price/price_graph.h"
#include "indicators/relative/relative_compute.h"
#include "indicators/relative/relative_strength.h"
#include "platform/mdi.h"
#include "platform/profile.h"
#include "platform/window.h"

namespace {

constexpr const char* ChartWindowClass = "VexlarAppChild";
constexpr const char* ReferenceKeyWord = "RSSymbol";
constexpr const char* HasReferenceKey = "HasReferenceRS";

// Goes up from the chart to its parent, the MDI client, and lists that window's chart children, so
// the asking chart is itself a candidate. Without a window or a parent the list is empty, and a
// named reference is then treated as not open.
std::vector<OpenChart> MdiOpenCharts(WindowHandle chartWindow) {
    std::vector<OpenChart> charts;
    if (!chartWindow) return charts;
    WindowHandle client = GetParentWnd(chartWindow);
    if (!client) return charts;
    for (WindowHandle child : MdiChildren(client)) {
        if (GetWndClassName(child) != ChartWindowClass) continue;
        const ChartData* data = messages::GetChartData(child);

        // A chart window that gives no records is left out, so this list holds no null data
        // pointer.
        if (data) charts.push_back({GetWndText(child), data});
    }
    return charts;
}

// A chart without a window gives an empty title. ComputeRelative then leaves spec.text empty and
// compares the chart with itself again the next time.
std::string WindowTitle(const ChartData& chart) { return chart.window ? GetWndText(chart.window) : std::string(); }

// These hooks are shared by all panes. Null is tested where each hook is used, so setting nullptr
// brings back MdiOpenCharts or WindowTitle, or for the chooser means that the user is not asked.
OpenChartLister g_lister = nullptr;
ChartTitleReader g_titleReader = nullptr;
ReferenceChooser g_chooser = nullptr;

// out must have room for GraphTextSize characters. strncpy writes no terminator when the text
// fills the space, so the last one is set by hand; longer text is cut.
void CopyText(char* out, const std::string& text) {
    std::strncpy(out, text.c_str(), GraphTextSize - 1);
    out[GraphTextSize - 1] = '\0';
}

// ---- Relative Strength ----

void ReadReference(GraphSpec& spec, const ChartData& chart) {
    const SettingsSection where = FindChartReadSection(chart.symbol, CurrentSettingsFiles());
    const std::string key = GraphKeyName(spec.graphNumber, "", ReferenceKeyWord);
    std::string reference = ProfileReadText(chart.symbol, key.c_str(), "", where.file);
    // An empty entry counts as no entry, so the same key is then tried in the default section of
    // the same file.
    if (reference.empty()) reference = ProfileReadText(DefaultChartSection, key.c_str(), "", where.file);
    CopyText(spec.text, reference);
}

// The reference of a pane being created: the one it was handed, else the stored one;
// a pane added in the Indicators dialog without either asks the user. False when the
// user gave none: the pane is not created.
bool FindReference(GraphRequest& r) {
    GraphSpec& spec = *r.spec;
    // A missing chart is not refused here: ComputeRelative, which runs next, fails on it.
    if (spec.text[0] || !r.data) return true;
    ReadReference(spec, *r.data);
    // With no chooser, or when StoredSecurityIgnored() is false, the text stays empty and creation
    // goes on; ComputeRelative then uses the chart itself.
    if (spec.text[0] || !g_chooser || !StoredSecurityIgnored()) return true;
    char caption[96];
    WriteText(caption, sizeof caption, "%s [Graph #%d]", "Relative Strength", spec.graphNumber);
    std::string title;
    if (!g_chooser(r.window, r.data->window, caption, &title)) return false;
    CopyText(spec.text, title);
    return true;
}

// Finds the reference chart by the title in spec.text, then fills the values and the range. The
// lookup is repeated on each computation and no pointer to the other chart is kept in the spec, so
// a reference closed or reopened in between is noticed at the next recompute.
bool ComputeRelative(GraphRequest& r) {
    if (!r.data) return false;
    GraphSpec& spec = *r.spec;
    const ChartData& chart = *r.data;
    const std::int32_t* close = ChartSeries(chart, SerClose);
    const std::int32_t* dates = ChartSeries(chart, SerDate);
    if (!close || !dates) return false;
    std::int32_t* out = PrepareValues(spec, chart.count);

    const ChartData* reference = nullptr;
    if (spec.text[0]) {
        // Titles are compared without regard to case, and the first match in the list wins. The
        // records' pointer is copied out because the list itself ends with this block.
        const std::vector<OpenChart> charts = (g_lister ? g_lister : MdiOpenCharts)(chart.window);
        for (const OpenChart& c : charts)
            if (strcasecmp(c.title.c_str(), spec.text) == 0) {
                reference = c.data;
                break;
            }
    }
    // A reference lacking closes or dates is treated like one that is not open. Its name is still
    // in spec.text, so the comparison with the chart itself below is not taken.
    if (reference && (!ChartSeries(*reference, SerClose) || !ChartSeries(*reference, SerDate))) reference = nullptr;
    if (!reference && !spec.text[0]) {
        // No reference was ever named: the chart compares with itself.
        reference = &chart;
        // From here on the chart's own title is an ordinary named reference: the next computation
        // looks it up among the open charts, and a save stores it.
        CopyText(spec.text, (g_titleReader ? g_titleReader : WindowTitle)(chart));
    }
    // A named reference that is not open (closed, or not reopened) keeps its name, so
    // that the next computation and the next save still have it, and draws nothing.
    const auto* refDates =
        reference ? reinterpret_cast<const PackedDate*>(ChartSeries(*reference, SerDate)) : nullptr;
    // The date series is held as 32-bit integers and reread as PackedDate, which requires that
    // type to keep the same size and layout. Without a reference a count of 0 goes with the null
    // arrays, so there is no reference record to read.
    const NaturalRange range = ComputeRelativeStrength(
        reinterpret_cast<const PackedDate*>(dates), close, chart.count, refDates,
        reference ? ChartSeries(*reference, SerClose) : nullptr, reference ? reference->count : 0, out);
    SetNaturalRange(spec, range, ScaleDivisions);
    return true;
}

// Writes the name under the key that ReadReference builds from the same graph number. The second
// key carries no graph number, so one mark serves the whole section.
void SaveReference(const GraphSpec& spec, const char* target) {
    const SettingsTarget where = ChooseSettingsTarget(target);
    if (where.file.empty()) return;
    const std::string key = GraphKeyName(spec.graphNumber, "", ReferenceKeyWord);
    ProfileWriteText(where.section.c_str(), key.c_str(), spec.text, where.file);
    ProfileWriteText(where.section.c_str(), HasReferenceKey, "1", where.file);
}

// ---- Standard Deviation ----

constexpr int DefaultDeviationPeriod = 14;

// The period is settled and checked before the values are prepared, and is stored in the spec only
// once the closes are found. A refused computation therefore leaves the period setting as it was.
bool ComputeDeviation(GraphRequest& r) {
    GraphSpec& spec = *r.spec;
    const int n = PeriodOrDefault(spec.days[0], DefaultDeviationPeriod);
    if (!CheckDataPeriod(r, n, "Not enough data for %d unit Standard Deviation.")) return false;
    const std::int32_t* close = ChartSeries(*r.data, SerClose);
    if (!close) return false;
    std::int32_t* out = PrepareValues(spec, r.data->count);
    spec.days[0] = n;
    SetNaturalRange(spec, ComputeStandardDeviation(close, r.data->count, n, out), ScaleDivisions);
    return true;
}

// Needs no period check, since each record is compared directly with the last one.
bool ComputePerformanceSeries(GraphRequest& r) {
    if (!r.data) return false;
    const std::int32_t* close = ChartSeries(*r.data, SerClose);
    if (!close) return false;
    std::int32_t* out = PrepareValues(*r.spec, r.data->count);
    SetNaturalRange(*r.spec, ComputePerformance(close, r.data->count, out), ScaleDivisions);
    return true;
}

}  // namespace

void SetOpenChartLister(OpenChartLister lister) { g_lister = lister; }
void SetChartTitleReader(ChartTitleReader reader) { g_titleReader = reader; }
void SetReferenceChooser(ReferenceChooser chooser) { g_chooser = chooser; }

// Creation and recomputation fill spec.values; the point, text and readout requests afterwards
// read from it or format a value handed in. Saving does its work and still returns 0, as unknown
// requests do.
int RelativeStrengthHandler(GraphRequest& r) {
    GraphSpec& spec = *r.spec;
    switch (r.request) {
    case ReqCreate:
        // Must come before ComputeRelative, which takes an empty spec.text to mean the chart
        // itself. A recompute skips this step, so the user is not asked again.
        if (!FindReference(r)) {
            r.reply = -1;  // no reference chosen: the pane is not created
            return 1;
        }
        return AnswerCreate(r, ComputeRelative(r));
    case ReqRecompute:
        return AnswerRecompute(r, ComputeRelative(r));
    case ReqLabelLayout:
        if (auto* layout = static_cast<LabelLayout*>(r.result))
            FillLabelLayout(spec, *layout, 4, 10000, r.index, CurrentLabelLineHeights().printer);
        return 1;
    case ReqTitle:
        return AnswerTitle(r, "%s [%s]", "Relative Strength", spec.text);
    case ReqSaveSettings:
        SaveReference(spec, static_cast<const char*>(r.result));
        return 0;
    case ReqLinePoint:
    case ReqHistogramPoint: {
        const std::int32_t v = ValueAt(spec, r.index);
        // The computation leaves 0 where the date has no match or the reference close is 0, so the
        // flag is false for those records.
        return AnswerPointFromBottom(r, v, v != 0);
    }
    case ReqValueText: {
        auto* vt = static_cast<ValueText*>(r.result);
        // A size of 0 or less means the caller gave none, and ValueTextSize is assumed. The
        // division undoes the scale of the ratio: 12500 is written as 1.2500.
        if (vt && vt->text) WriteText(vt->text, vt->size > 0 ? vt->size : ValueTextSize, "%1.4lf", vt->value / 10000.0);
        return 1;
    }
    case ReqReadout:
        if (auto* text = static_cast<char*>(r.result)) {
            // The readout has one decimal fewer than the value text, so 12500 shows as 1.250. An
            // undefined record gets the label with a blank value.
            if (ValueDefinedAt(r, r.index))
                WriteText(text, ReadoutSize, "RelStr\t%1.3lf     ", ValueAt(spec, r.index) / 10000.0);
            else
                WriteText(text, ReadoutSize, "RelStr\t");
        }
        return 1;
    default:
        return 0;
    }
}

int PerformanceHandler(GraphRequest& r) {
    switch (r.request) {
    case ReqCreate:
        return AnswerCreate(r, ComputePerformanceSeries(r));
    case ReqRecompute:
        return AnswerRecompute(r, ComputePerformanceSeries(r));
    case ReqTitle:
        return AnswerTitle(r, "%s", "Price Performance");
    default:
        return 0;
    }
}

int StdDevHandler(GraphRequest& r) {
    // Read before the switch, so during creation this may still be the unsettled setting.
    // ComputeDeviation reads the spec itself and stores the settled period, which later requests
    // find here.
    const std::int32_t n = r.spec->days[0];
    switch (r.request) {
    case ReqCreate:
        return AnswerCreate(r, ComputeDeviation(r));
    case ReqRecompute:
        return AnswerRecompute(r, ComputeDeviation(r));
    case ReqTitle:
        return AnswerTitle(r, "Standard Deviation (%d %s)", static_cast<int>(n), "Units");
    case ReqLinePoint:
        return AnswerLinePoint(r, n);
    case ReqHistogramPoint:
        return AnswerHistogramPoint(r, n, 0, false);
    case ReqOverlaySeries:
        return AnswerOverlaySeries(r, n);
    default:
        return 0;
    }
}
