// "Price (Secondary)": a second security loaded into its own data set and drawn
// under the main chart, main record i showing secondary record i - offset, with
// offset = main count - secondary count (kept in Days1) so the last records line up.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "chart/dates.h"
#include "graph/graph_settings.h"
#include "chart/text.h"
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

// Looks for the security in three places, in this order: the text already in the spec, the saved
// settings, then the user. Returns 1 with reply -1 when none of them gives one, and 0 once the
// pane is set up, even if the load failed.
int CreateSecondary(GraphRequest& request) {
    GraphSpec& spec = *request.spec;
    ChartData& chart = *request.data;
    auto secondary = std::make_shared<ChartData>();

    // A reference to the shared request, not a copy, so both branches below change the request
    // itself.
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
    // Kept in the spec whichever way it was found: SaveSecurity writes this text, and a later
    // create that finds it asks neither the settings nor the user.
    CopyText(spec.text, sizeof spec.text, reference);

    // A failed load leaves an empty data set: the pane stays and draws nothing.
    if (!LoadChart(chart.window, *secondary, chart.requested, chart.period)) {
        ReleaseSeries(*secondary);
        secondary->count = 0;
        secondary->format[0] = '\0';
    }
    spec.secondaryData = secondary;
    // Must follow the load, which sets the secondary count. With 500 main and 480 secondary
    // records the offset is 20: main record 20 shows secondary 0 and main 499 shows 479. With 520
    // secondary records it is -20, and main record 0 shows secondary 20.
    spec.days[0] = chart.count - secondary->count;
    SetPriceRangeAndStyle(spec, *secondary, true);
    return 0;
}

// Secondary record of main record i, or -1.
std::int32_t SecondaryRecord(const GraphSpec& spec, const ChartData& secondary, std::int32_t i) {
    // With an offset of 20, main record 19 maps to -1 and has no partner, while main record 20
    // maps to secondary record 0. Callers treat -1 as nothing to draw or print.
    const std::int32_t s = i - spec.days[0];
    return s >= 0 && s < secondary.count ? s : -1;
}

// Builds the title from the secondary's own dates at the edges of the visible part of the main
// chart, so the range shown is the one actually drawn.
void SecondaryTitle(const GraphSpec& spec, const ChartData& chart, const ChartData& secondary, char* out, int size) {
    const std::int32_t offset = spec.days[0];
    // The left edge is clamped to the first secondary record when the main chart starts earlier. A
    // negative right edge means no secondary record is in view, and the title is then the
    // description alone.
    const std::int32_t j = std::max(chart.firstVisible - offset, 0);
    const std::int32_t k = chart.lastVisible - offset;
    if (k < 0 || secondary.count == 0) {
        WriteText(out, size, "%s", secondary.description);
        return;
    }
    // Clamps to the last record, and gives date 0 when the date series is shorter than the record
    // count.
    auto dateOf = [&](std::int32_t r) -> PackedDate {
        const auto& dates = secondary.series[SerDate];
        r = std::min(r, secondary.count - 1);
        return static_cast<std::size_t>(r) < dates.size() ? dates[r] : 0;
    };
    char first[32] = {}, last[32] = {};
    FormatDate(first, 'D', dateOf(j));
    FormatDate(last, 'D', dateOf(k));
    WriteText(out, size, "%s - %s to %s", secondary.description, first, last);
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

// The data stays owned by the spec. The pointer is null before a create and after ReqDestroy,
// which also releases the series behind a pointer fetched earlier.
const ChartData* SecondaryData(const GraphSpec& spec) { return spec.secondaryData.get(); }

int SecondaryPriceHandler(GraphRequest& request) {
    if (!request.spec) return 0;
    GraphSpec& spec = *request.spec;
    // Destroy and save are handled before the check of request.data, because they need only the
    // spec and must work when no chart data is passed.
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
    if (request.request == ReqCreate) return CreateSecondary(request);

    // Stands in when the pane has no data set, so the cases below can use a reference without
    // testing for null.
    static const ChartData empty{};
    const ChartData& secondary = spec.secondaryData ? *spec.secondaryData : empty;
    const ChartData& chart = *request.data;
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
        // A record without a partner leaves the plot point untouched, yet the request still counts
        // as answered.
        const std::int32_t s = SecondaryRecord(spec, secondary, request.index);
        if (s >= 0 && request.result)
            FillPricePoint(request.request, secondary, s, *static_cast<PlotPoint*>(request.result));
        return 1;
    }
    case ReqOverlaySeries:
        if (auto* ref = static_cast<SeriesRef*>(request.result)) {
            const auto& close = secondary.series[SerClose];
            // A negative offset would place the first valid record before the chart, so it is
            // raised to 0. The shift keeps its sign, since it is the same offset SecondaryRecord
            // subtracts.
            ref->firstValid = std::max(spec.days[0], 0);
            ref->shift = spec.days[0];
            ref->values = close.empty() || secondary.count == 0 ? nullptr : close.data();
            // Limited to the real length of the close series, so a reader never runs past its end
            // when it is shorter than the record count.
            ref->count = std::min<std::int32_t>(secondary.count, static_cast<std::int32_t>(close.size()));
        }
        return 1;
    case ReqValueText:
        // Prices are held x 1000: 12500 is written as " 12.50", padded to six characters.
        if (auto* vt = static_cast<ValueText*>(request.result); vt && vt->text)
            WriteText(vt->text, vt->size > 0 ? vt->size : ValueTextSize, "%6.2lf", vt->value / 1000.0);
        return 1;
    case ReqReadout: {
        auto* text = static_cast<char*>(request.result);
        if (!text) return 1;
        const std::int32_t s = SecondaryRecord(spec, secondary, request.index);
        // Blanks are written instead of an empty string, so the text keeps its width where the
        // secondary has no record.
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
