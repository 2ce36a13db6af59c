/*
 * Writes a chart's records to a file from the command line. RunExport checks the combination of
 * options before loading anything, then loads the chart, because the layout check needs its format
 * and the default dates come from its records. The collected ExportRequest goes to ExportChart,
 * whose count of lines decides the exit status. UsageError ends with 2 and the usage text, Refuse
 * with 1 and a message from the string table.
 */
#include "app/export_mode.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/chart_source_args.h"
#include "output/export_writer.h"
#include "vocabulary/strings.h"

namespace {

struct ExportArgs {
    ChartSourceArgs source;
    std::string output;
    bool quicken = false, haveLayout = false, header = false, append = false;
    std::string layout, symbol, from, to;
};

int UsageError(const std::string& what) {
    std::fprintf(stderr, "vexlar --export: %s\n%s", what.c_str(), ExportUsage());
    return 2;
}

int Refuse(int stringNumber) {
    std::fprintf(stderr, "%s\n", StringText(stringNumber));
    return 1;
}

}  // namespace

const char* ExportUsage() {
    return "  vexlar --export OUT [--source CSV|MS|CSI|TT|TC2000] [--dir DIR]\n"
           "                 [--period daily|weekly|monthly]\n"
           "                 (--quicken --symbol S | --layout LAYOUT [--header] [--symbol S])\n"
           "                 [--from YYYYMMDD] [--to YYYYMMDD] [--append] NAME\n"
           "      load NAME as --dump does and write its records to OUT, one line each: the\n"
           "      Quicken layout (symbol, close, date) or LAYOUT's fields joined by \",\"\n"
           "      (--header writes LAYOUT first). --from and --to (YYYYMMDD or YYMMDD) limit\n"
           "      the dates; --append adds to OUT. Exit 0 when a line was written, else 1.\n";
}

int RunExport(int argc, const char* const* args) {
    ExportArgs a;
    // OUT must come first, before any option, so a leading dash means that it was left out.
    if (argc < 1 || args[0][0] == '-') return UsageError("no OUT given");
    a.output = args[0];
    for (int i = 1; i < argc; ++i) {
        const std::string arg = args[i];
        std::string error;
        switch (ParseChartSourceOption(argc, args, &i, &a.source, &error)) {
            case SourceOption::Taken: continue;
            case SourceOption::Error: return UsageError(error);
            case SourceOption::NotMine: break;
        }
        // One test covers the four options with a value, so the ++i in the branches below stays
        // within args.
        const bool takesValue = arg == "--layout" || arg == "--symbol" || arg == "--from" || arg == "--to";
        if (takesValue && i + 1 >= argc) return UsageError("missing value of: " + arg);
        if (arg == "--layout") {
            a.layout = args[++i];
            a.haveLayout = true;
        } else if (arg == "--symbol") {
            a.symbol = args[++i];
        } else if (arg == "--from") {
            a.from = args[++i];
        } else if (arg == "--to") {
            a.to = args[++i];
        } else if (arg == "--quicken") {
            a.quicken = true;
        } else if (arg == "--header") {
            a.header = true;
        } else if (arg == "--append") {
            a.append = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option: " + arg);
        } else if (!a.source.name.empty()) {
            return UsageError("more than one NAME: " + arg);
        } else {
            a.source.name = arg;
        }
    }
    if (a.source.name.empty()) return UsageError("no NAME given");
    // Equal flags mean neither or both were given. haveLayout is kept apart from the text so that
    // an empty LAYOUT still counts as given.
    if (a.quicken == a.haveLayout) return UsageError("give either --quicken or --layout");
    if (a.quicken && a.header) return UsageError("--header goes with --layout");
    if (a.layout.size() > static_cast<std::size_t>(MaxExportLayout))
        return UsageError("a layout has at most 15 characters");

    auto chart = std::make_unique<ChartData>();
    if (!LoadChartForMode(a.source, *chart)) return 1;

    ExportRequest request;
    request.fileName = a.output;
    request.append = a.append;
    request.symbol = a.symbol;
    request.header = a.header;
    if (a.quicken) {
        if (a.symbol.empty()) return Refuse(43);
        request.layout = QuickenLayout;
    } else {
        request.layout = a.layout;
        // CheckAsciiLayout returns 0 for a usable layout, otherwise the number of the string that
        // Refuse prints.
        if (const int refused = CheckAsciiLayout(a.layout, chart->format, a.symbol)) return Refuse(refused);
    }
    // The first and last records give the days for a missing --from or --to, which relies on
    // records being in date order; a chart without records uses 0.
    const int firstRecord = chart->count > 0 ? RecordDayNumber(chart->series[SerDate][0]) : 0;
    const int lastRecord = chart->count > 0 ? RecordDayNumber(chart->series[SerDate][chart->count - 1]) : 0;
    // Dates are read after the load, so with a failed load and a bad date the load's status 1
    // wins.
    if (!ParseRangeDay(a.from, firstRecord, &request.firstDay)) return UsageError("--from needs YYYYMMDD: " + a.from);
    if (!ParseRangeDay(a.to, lastRecord, &request.lastDay)) return UsageError("--to needs YYYYMMDD: " + a.to);

    const int written = ExportChart(nullptr, *chart, request);
    // A negative result is reported like 0, as nothing exported.
    if (written <= 0) {
        std::fprintf(stderr, "%s\n", ExportNothingText(a.output).c_str());
        return 1;
    }
    std::printf("%s\n", ExportDoneText(written, request.firstDay, request.lastDay, a.output).c_str());
    return 0;
}
