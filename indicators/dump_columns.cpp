/*
 * Turns an --indicator argument into a column of text cells by running the real graph handler
 * without a window. The argument is parsed into a spec, a temporary GraphSpec is created through
 * the same requests a plot window would send, its points or further lines are read record by
 * record, and the graph is destroyed again. Creation has to succeed before anything is read, since
 * the handler fills the spec's values then. Cells are plain strings, so they outlive the graph
 * they came from.
 */
#include "indicators/dump_columns.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graph/graph_request.h"
#include "graph/graph_spec.h"
#include "indicators/catalog.h"
#include "indicators/framework.h"

bool ParseIndicatorColumn(const char* text, IndicatorColumnSpec& out, std::string& error) {
    out = IndicatorColumnSpec{};
    const std::string whole = text ? text : "";
    const std::size_t slash = whole.find('/');
    const std::string arg = whole.substr(0, slash);
    if (slash != std::string::npos) {
        const std::string line = whole.substr(slash + 1);
        // Exactly one character is accepted, so "/12" and a bare "/" are both errors.
        if (line.size() != 1 || line[0] < '1' || line[0] > '3') {
            error = "--indicator line is /1, /2 or /3: " + whole;
            return false;
        }
        out.line = line[0] - '0';
    }
    const std::size_t colon = arg.find(':');
    out.code = arg.substr(0, colon);
    if (out.code.empty()) {
        error = "--indicator needs CODE[:D1[,D2[,D3[,D4]]]][/LINE]";
        return false;
    }
    if (colon == std::string::npos) return true;
    const std::string list = arg.substr(colon + 1);
    std::size_t start = 0;
    for (int slot = 0;; ++slot) {
        const std::size_t comma = list.find(',', start);
        const std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        char* end = nullptr;
        const long v = std::strtol(item.c_str(), &end, 10);
        // The slot test comes before the store below and keeps a fifth number out of days[4]. An
        // empty item is refused, so "RSI:" and "RSI:14," both fail. A number too long for strtol
        // comes back as the largest or smallest long and fails the range test.
        if (slot >= 4 || item.empty() || *end || v < 0 || v > 65535) {
            error = "--indicator parameters are up to four numbers from 0 to 65535: " + arg;
            return false;
        }
        out.days[slot] = static_cast<std::int32_t>(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

namespace {

// The row whose code is exactly `code` (case-sensitive), or -1.
int RowOfCode(const std::string& code) {
    // Bounded by the count, because comparing a string with the end row's null code would be
    // undefined.
    for (int i = 0; i < IndicatorCount; ++i)
        if (code == IndicatorCatalog[i].code) return i;
    return -1;
}

// `result` must point to the type the request code expects, such as PlotPoint for ReqLinePoint or
// SeriesRef for ReqOverlaySeries, as the handler casts it unchecked.
MsgResult Send(GraphSpec& spec, ChartData& chart, std::uint32_t code, std::int32_t index = 0, void* result = nullptr) {
    GraphRequest r;
    r.request = code;
    r.index = index;
    r.result = result;
    r.spec = &spec;
    r.data = code == ReqDestroy ? nullptr : &chart;
    return DispatchGraphRequest(r);
}

// Decides who reports a refused creation. Taking parameters is not the criterion: FORCE, PTFIG and
// RS take them but are absent here, so their refusal gets the general message in
// ComputeIndicatorColumns.
bool HasDataCheck(int row) {
    switch (row) {
    case RowPriceRoc: case RowVolumeRoc: case RowPriceMomentum: case RowPriceOscillator:
    case RowVolumeOscillator: case RowMacd: case RowRsi: case RowCci: case RowStochastic:
    case RowWilliamsR: case RowStdDev: case RowAverageTrueRange: case RowDirectionalIndex:
    case RowParabolicSar: case RowAroon: case RowMoneyFlowIndex: case RowChaikinOscillator:
    case RowUltimateOscillator: case RowTrix: case RowChandeMomentum:
        return true;
    default:
        return false;
    }
}

std::vector<std::string> Dashes(int count) { return std::vector<std::string>(static_cast<std::size_t>(count), "-"); }

// The graph's own series, as its line points give it.
std::vector<std::string> OwnCells(GraphSpec& spec, ChartData& chart, int row) {
    // Point & Figure draws boxes, not records: it has no per-record value.
    if (row == RowPointFigure) return Dashes(chart.count);
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(chart.count));
    // Each record gets a fresh PlotPoint, so one record's answer cannot leak into the next.
    for (int i = 0; i < chart.count; ++i) {
        PlotPoint p;
        Send(spec, chart, ReqLinePoint, i, &p);
        cells.push_back(p.valid ? std::to_string(p.end1) : "-");
    }
    return cells;
}

// Further line `n` (0 the first): a line the handler names, else one of the moving
// averages the handler set over its series, computed as the painter draws them.
bool FurtherCells(GraphSpec& spec, ChartData& chart, int n, std::vector<std::string>& cells) {
    cells = Dashes(chart.count);
    FurtherLines further;
    Send(spec, chart, ReqFurtherLines, 0, &further);
    if (n < further.lineCount) {
        const GraphLine& line = further.lines[n];
        for (int i = std::max(line.firstValid, 0); line.values && i < std::min(line.count, chart.count); ++i)
            cells[static_cast<std::size_t>(i)] = std::to_string(line.values[i]);
        return true;
    }
    // Counts only slots in use. With n = 1, no named lines and averages in slots 0 and 2, slot 0
    // lowers `wanted` to 0, slot 1 is skipped without counting, and slot 2 is taken.
    int wanted = n - further.lineCount;
    for (int slot = 0; slot < ChannelSlot; ++slot) {
        const AverageSpec& a = spec.averages[slot];
        if (a.days <= 0 || wanted-- > 0) continue;
        if (a.kind != AverageExponential) return false;  // no handler sets another kind
        SeriesRef series;
        Send(spec, chart, ReqOverlaySeries, 0, &series);
        if (!series.values) return false;
        ExpSmoother average = ExpSmoother::Seeded(a.days);
        // `e` indexes the series and `record` the chart. With firstValid 10, shift 4 and
        // horizontalShift 2, smoothing starts at element 6 and its first cell is record 12. Next()
        // must run even when the record falls off the chart, because later values build on it.
        for (int e = series.firstValid - series.shift; e >= 0 && e < series.count; ++e) {
            const std::int64_t record = static_cast<std::int64_t>(e) + series.shift + a.horizontalShift;
            const double v = average.Next(series.values[e]);
            if (record >= 0 && record < chart.count) cells[static_cast<std::size_t>(record)] = std::to_string(TruncToInt32(v));
        }
        return true;
    }
    return false;
}

}  // namespace

int ComputeIndicatorColumns(ChartData& chart, const std::vector<IndicatorColumnSpec>& specs,
                            std::vector<IndicatorColumn>& columns, std::string& error) {
    columns.clear();
    for (const IndicatorColumnSpec& s : specs) {
        const int row = RowOfCode(s.code);
        if (row < 0) {
            error = "unknown indicator code: " + s.code;
            return 2;
        }
        // RowOfCode has already shown that the code exists, so a failure here can only mean
        // missing series. That is what separates result 1 from result 2.
        const int usable = FindIndicator(s.code.c_str(), chart.format);
        if (usable < 0) {
            error = "indicator " + s.code + " needs the series \"" + IndicatorCatalog[row].fields +
                    "\", the chart has \"" + chart.format + "\"";
            return 1;
        }
        GraphSpec spec;
        spec.indicator = GraphKindOf(IndicatorCatalog[usable]);
        spec.graphNumber = 1;
        spec.allowedStyles = StylesDefault;
        spec.style = StyleLine;
        for (int k = 0; k < 4; ++k) spec.days[k] = s.days[k];
        if (Send(spec, chart, ReqCreate) == -1) {
            // A parameterised indicator refuses only through its data check, whose
            // message has been shown; the others say nothing of their own.
            if (!HasDataCheck(usable)) error = "indicator " + s.code + " cannot be computed on this chart";
            return 1;
        }
        IndicatorColumn column;
        const bool drawn = s.line == 1 ? (column.cells = OwnCells(spec, chart, usable), true)
                                       : FurtherCells(spec, chart, s.line - 2, column.cells);
        // Sent before `drawn` is tested, so a created graph is released on both paths.
        Send(spec, chart, ReqDestroy);
        if (!drawn) {
            error = "indicator " + s.code + " draws no line " + std::to_string(s.line);
            return 2;
        }
        columns.push_back(std::move(column));
    }
    return 0;
}

// A negative record becomes a huge index through the cast and gives "-", like any record past the
// end of a column.
std::string IndicatorCells(const std::vector<IndicatorColumn>& columns, int record) {
    std::string out;
    for (const IndicatorColumn& c : columns) {
        out += '\t';
        out += static_cast<std::size_t>(record) < c.cells.size() ? c.cells[record] : "-";
    }
    return out;
}
