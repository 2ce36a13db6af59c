// "Price (Secondary)": a second security loaded into its own data set and drawn
// under the main chart, each main record showing the secondary record of its date,
// matched as Relative Strength matches its reference; a main record without one shows
// nothing.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chart/dates.h"
#include "graph/graph_settings.h"
#include "chart/text.h"
#include "indicators/date_match.h"
#include "indicators/framework.h"
#include "indicators/handlers.h"
#include "indicators/price/price_graph.h"
#include "platform/profile.h"
#include "sources/reader_table.h"

namespace {

// Null until SetSecuritySelector installs one; without it ChooseSecurity fails and a pane with no
// reference to load is not created.
SecuritySelector g_selector = nullptr;
// When true, CreateSecondary skips the reference saved in the settings. A reference already in
// spec.text is still used, because the flag is tested only after that text is found empty.
bool g_storedSecurityIgnored = false;

// Shared by the read in CreateSecondary and the write in SaveSecurity, so both address the same
// key. The graph number is part of it because one chart can hold several secondary panes.
std::string SecurityKey(const GraphSpec& spec) { return GraphKeyName(spec.graphNumber, "Security", ""); }


// Source codes a security reference may carry; any other code leaves the source
// type of the last selection.
int ReferenceSourceType(const std::string& code) {
    // The position in this table is returned and stored directly as sourceType, so the order must
    // match the numbering of the source types.
    static const char* const codes[] = {"CSV", "MS", "CSI", "TT", "TC2000"};
    for (int i = 0; i < 5; ++i)
        if (code == codes[i]) return i;
    return -1;
}

// "file,source,directory" with empty tokens skipped.
void FillRequestFromReference(const char* reference, OpenRequest& request) {
    // Example: "ABC,CSV,/data" gives file name and symbol "ABC", source type 0 and directory
    // "/data". A field the reference leaves out keeps whatever the request held before.
    std::vector<std::string> tokens;
    std::string token;
    // The loop also visits the terminating zero, so the last token is stored by the same branch
    // that handles a comma before the loop ends.
    for (const char* p = reference;; ++p) {
        if (*p == ',' || *p == '\0') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
            if (*p == '\0') break;
        } else {
            token += *p;
        }
    }
    if (tokens.size() > 0) {
        CopyText(request.fileName, sizeof request.fileName, tokens[0]);
        CopyText(request.symbol, sizeof request.symbol, tokens[0]);
    }
    if (tokens.size() > 1) {
        const int type = ReferenceSourceType(tokens[1]);
        if (type >= 0) request.sourceType = static_cast<std::int16_t>(type);
    }
    if (tokens.size() > 2) CopyText(request.directory, sizeof request.directory, tokens[2]);
}

// Asks the user for the security; builds the reference from the choice. False when
// no selector is installed or the user cancels.
bool ChooseSecurity(GraphRequest& request, OpenRequest& open, std::string& reference) {
    if (!g_selector) return false;
    char caption[96];
    WriteText(caption, sizeof caption, "%s [Graph #%d]", "Secondary Price", request.spec->graphNumber);
    // The selector edits the shared open request in place, and the rest of this method reads the
    // choice back from it.
    if (!g_selector(request.window, caption, open)) return false;
    if (open.sourceType == SourceAscii || open.sourceType == SourceTechTools) {
        // Name plus extension only; the directory is kept as chosen so the file opens
        // with the case it has on disk.
        const char* base = std::strrchr(open.fileName, '/');
        // The name is copied into its own string first, because base points into open.fileName,
        // which the next statement overwrites.
        std::string name = base ? base + 1 : open.fileName;
        CopyText(open.fileName, sizeof open.fileName, name);
        CopyText(open.symbol, sizeof open.symbol, name);
    } else {
        CopyText(open.symbol, sizeof open.symbol, open.fileName);
    }
    // The fields are joined in the order FillRequestFromReference reads them, so a saved reference
    // can be loaded later without asking again.
    reference = std::string(open.fileName) + "," + SourceTypeCode(open.sourceType) + "," + open.directory;
    return true;
}

int CreateSecondary(GraphRequest& request) {
    GraphSpec& spec = *request.spec;
    ChartData& chart = *request.data;
    auto secondary = std::make_shared<ChartData>();

    OpenRequest& open = CurrentOpenRequest();
    std::string reference = spec.text;
    if (reference.empty() && !g_storedSecurityIgnored) {
        const SettingsSection where = FindChartReadSection(chart.symbol, CurrentSettingsFiles());
        reference = ProfileReadText(where.section.c_str(), SecurityKey(spec).c_str(), "", where.file);
    }
    if (!reference.empty()) {
        FillRequestFromReference(reference.c_str(), open);
    } else if (!ChooseSecurity(request, open, reference)) {
        request.reply = -1;  // no security chosen: the pane is not created
        return 1;
    }
    CopyText(spec.text, sizeof spec.text, reference);

    // A failed load leaves an empty data set: the pane stays and draws nothing.
    if (!LoadChart(chart.window, *secondary, chart.requested, chart.period)) {
        ReleaseSeries(*secondary);
        secondary->count = 0;
        secondary->format[0] = '\0';
    }
    spec.secondaryData = secondary;
    SetPriceRangeAndStyle(spec, *secondary, true);
    return 0;
}

int DateCount(const ChartData& data) {
    return std::max(0, std::min<int>(data.count, static_cast<int>(data.series[SerDate].size())));
}

// Lines the secondary records up with the main chart's by date: `series2` holds each main
// record's secondary record (-1 for none), `series3` the secondary close lined up with
// the main records for the overlays, the last close carried over a main record without
// a secondary one.
void MatchByDate(GraphSpec& spec, const ChartData& chart, const ChartData& secondary) {
    const int n = DateCount(chart), m = DateCount(secondary);
    spec.series2.assign(static_cast<std::size_t>(n), -1);
    spec.series3.assign(static_cast<std::size_t>(n), 0);
    const auto& close = secondary.series[SerClose];
    std::int32_t carried = 0;
    const auto* dates = reinterpret_cast<const PackedDate*>(chart.series[SerDate].data());
    const auto* secondaryDates = reinterpret_cast<const PackedDate*>(secondary.series[SerDate].data());
    ForEachDateMatch(dates, n, secondaryDates, m, [&](int i, int r) {
        spec.series2[i] = r;
        if (r >= 0 && static_cast<std::size_t>(r) < close.size()) carried = close[r];
        spec.series3[i] = carried;
    });
}

// The matches, made again when the main chart's records have changed in number.
void EnsureMatched(GraphSpec& spec, const ChartData& chart, const ChartData& secondary) {
    if (spec.series2.size() != static_cast<std::size_t>(DateCount(chart))) MatchByDate(spec, chart, secondary);
}

// Secondary record of main record i, or -1.
std::int32_t SecondaryRecord(const GraphSpec& spec, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < spec.series2.size() ? spec.series2[i] : -1;
}

void SecondaryTitle(const GraphSpec& spec, const ChartData& chart, const ChartData& secondary, char* out, int size) {
    // The first and last secondary records shown in the visible range.
    std::int32_t j = -1, k = -1;
    const std::int32_t last = std::min<std::int32_t>(chart.lastVisible, static_cast<std::int32_t>(spec.series2.size()) - 1);
    for (std::int32_t i = std::max(chart.firstVisible, 0); i <= last; ++i) {
        if (spec.series2[i] < 0) continue;
        if (j < 0) j = spec.series2[i];
        k = spec.series2[i];
    }
    if (k < 0) {
        WriteText(out, size, "%s", secondary.description);
        return;
    }
    const auto& dates = secondary.series[SerDate];
    char first[32] = {}, lastText[32] = {};
    FormatDate(first, 'D', dates[j]);
    FormatDate(lastText, 'D', dates[k]);
    WriteText(out, size, "%s - %s to %s", secondary.description, first, lastText);
}

void SaveSecurity(const GraphSpec& spec, const char* target) {
    if (!target) return;
    const SettingsTarget where = ChooseSettingsTarget(target);
    // An empty file name means there is nowhere to save, so nothing is written.
    if (where.file.empty()) return;
    ProfileWriteText(where.section.c_str(), SecurityKey(spec).c_str(), spec.text, where.file);
}

}  // namespace

void SetSecuritySelector(SecuritySelector selector) { g_selector = selector; }
void SetStoredSecurityIgnored(bool ignored) { g_storedSecurityIgnored = ignored; }
bool StoredSecurityIgnored() { return g_storedSecurityIgnored; }

// The data stays owned by the spec. The pointer is null before a create and after ReqDestroy,
// which also releases the series behind a pointer fetched earlier.
const ChartData* SecondaryData(const GraphSpec& spec) { return spec.secondaryData.get(); }

int SecondaryPriceHandler(GraphRequest& request) {
    if (!request.spec) return 0;
    GraphSpec& spec = *request.spec;
    if (request.request == ReqDestroy) {
        if (spec.secondaryData) ReleaseSeries(*spec.secondaryData);
        spec.secondaryData.reset();
        return 0;
    }
    if (request.request == ReqSaveSettings) {
        SaveSecurity(spec, static_cast<const char*>(request.result));
        return 0;
    }
    if (!request.data) return 0;
    if (request.request == ReqCreate) {
        const int reply = CreateSecondary(request);
        if (request.reply != -1) MatchByDate(spec, *request.data, *spec.secondaryData);
        return reply;
    }

    static const ChartData empty{};
    const ChartData& secondary = spec.secondaryData ? *spec.secondaryData : empty;
    const ChartData& chart = *request.data;
    if (request.request == ReqRecompute) {
        SetPriceRange(spec, secondary);
        MatchByDate(spec, chart, secondary);
        request.reply = 1;
        return 1;
    }
    EnsureMatched(spec, chart, secondary);
    switch (request.request) {
    case ReqLabelLayout:
        PriceLabelLayout(request);
        return 1;
    case ReqTitle:
        if (request.result) SecondaryTitle(spec, chart, secondary, static_cast<char*>(request.result), TitleSize);
        return 0;
    case ReqLinePoint:
    case ReqHistogramPoint:
    case ReqBarPoint: {
        const std::int32_t s = SecondaryRecord(spec, request.index);
        if (s >= 0 && request.result)
            FillPricePoint(request.request, secondary, s, *static_cast<PlotPoint*>(request.result));
        return 1;
    }
    case ReqOverlaySeries:
        if (auto* ref = static_cast<SeriesRef*>(request.result)) {
            const auto first = std::find_if(spec.series2.begin(), spec.series2.end(), [](std::int32_t s) { return s >= 0; });
            ref->firstValid = static_cast<std::int32_t>(first - spec.series2.begin());
            ref->shift = 0;
            ref->values = first == spec.series2.end() ? nullptr : spec.series3.data();
            ref->count = static_cast<std::int32_t>(spec.series3.size());
        }
        return 1;
    case ReqValueText:
        if (auto* vt = static_cast<ValueText*>(request.result); vt && vt->text)
            WriteText(vt->text, vt->size > 0 ? vt->size : ValueTextSize, "%6.2lf", vt->value / 1000.0);
        return 1;
    case ReqReadout: {
        auto* text = static_cast<char*>(request.result);
        if (!text) return 1;
        const std::int32_t s = SecondaryRecord(spec, request.index);
        if (s < 0)
            WriteText(text, ReadoutSize, "%80s", "");
        else
            WritePriceReadout(secondary, s, spec.style, text, ReadoutSize);
        return 1;
    }
    default:
        return 0;
    }
}
