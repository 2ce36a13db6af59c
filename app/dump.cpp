/*
 * Prints a chart's stored series, with optional indicator columns, as tab-separated text without
 * opening a window. RunDump parses the arguments, loads the chart and computes the indicators, and
 * only then writes, so its header lines never precede a failure of those stages. A record's line
 * comes from AppendDumpRecordLine, followed by its indicator cells and a line break. Status 2
 * means wrong usage and 1 a failed load or failed output, while the indicator stage passes on its
 * own status.
 */
#include "app/dump.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/chart_source_args.h"
#include "chart/data_reader.h"
#include "chart/dates.h"
#include "chart/number_text.h"
#include "indicators/dump_columns.h"

namespace {

struct DumpArgs {
    ChartSourceArgs source;
    std::vector<IndicatorColumnSpec> indicators;  // --indicator, in the order given
};

// With a null value the colon is left out too. For example, "missing value of" with "--indicator"
// prints "vexlar --dump: missing value of: --indicator", then the usage text. The result is the
// exit status, so callers can return it directly.
int UsageError(const char* what, const char* value) {
    std::fprintf(stderr, "vexlar --dump: %s%s%s\n%s", what, value ? ": " : "", value ? value : "", DumpUsage());
    return 2;
}

// Series index of a series letter of a format, -1 for other characters.
int SeriesOfLetter(char c) {
    // The cast matters because toupper is undefined for a negative char other than EOF.
    switch (std::toupper(static_cast<unsigned char>(c))) {
        case 'T': return SerTime;
        case 'V': return SerVolume;
        case 'O': return SerOpen;
        case 'H': return SerHigh;
        case 'L': return SerLow;
        case 'C': return SerClose;
        case 'I': return SerOpenInterest;
        default: return -1;
    }
}

}  // namespace

const char* DumpUsage() {
    return "  vexlar --dump [--period daily|weekly|monthly] [--maxdata N]\n"
           "               [--source CSV|MS|CSI|TT|TC2000] [--dir DIR]\n"
           "               [--indicator CODE[:D1[,D2[,D3[,D4]]]][/LINE]]... NAME\n"
           "      load NAME as opening a chart would (settings from VEXLAR.INI in the program\n"
           "      directory, $VEXLAR_HOME selects it) and print its series, tab-separated:\n"
           "      format, period and count lines, then one line per record (date as YYYYMMDD,\n"
           "      then the stored integer of each series letter of the format). Each --indicator\n"
           "      appends a column: the indicator's value for the record, or - where it is not\n"
           "      drawn; Days1.. as given (absent or 0: the default). /2 and /3 pick the second\n"
           "      and third line the graph draws (ADX/2 +DI, ADX/3 -DI, AROON/2 Down, MACD/2 the\n"
           "      signal line, STOCH/2 %D). A failed data check prints its message on stderr and\n"
           "      exits 1. CODE is a catalogue code: Vol OBV MF1 MF2 WGT NVI PVI PROC VROC PMOM\n"
           "      POSC VOSC OI RSI RS MACD CCI Price STOCH PERF Price2 PTFIG VACCUM PCTR FORCE\n"
           "      STDDEV ATR ADX SAR AROON MFI AD CHAIKIN ULTOSC TRIX CMO.\n";
}

namespace {

// DumpRecordLine's text added to `line`.
void AppendDumpRecordLine(std::string& line, const ChartData& chart, int index) {
    // Into a buffer first: a tab and at most 11 characters for each letter of the format.
    char text[24 + 12 * FormatSize];
    // The date is written first for any format, so a D in the format needs no column:
    // SeriesOfLetter gives -1 for it and the loop skips it.
    char* end = text + std::strlen(FormatDate(text, '3', chart.series[SerDate][index]));
    for (const char* p = chart.format; *p; ++p) {
        const int s = SeriesOfLetter(*p);
        // A letter whose series is not present gives no column at all, not an empty one, so a line
        // can have fewer columns than the format has letters.
        if (s < 0 || !chart.present[s]) continue;
        *end++ = '\t';
        end = WriteInteger(end, chart.series[s][index]);
    }
    line.append(text, end);
}

}  // namespace

// The result has neither a line break nor indicator cells; RunDump adds those itself and appends
// straight into its block to avoid a string per record.
std::string DumpRecordLine(const ChartData& chart, int index) {
    std::string line;
    AppendDumpRecordLine(line, chart, index);
    return line;
}

int RunDump(int argc, const char* const* args) {
    DumpArgs a;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = args[i];
        std::string error;
        // The parser gets &i because it also consumes an option's value. Here continue goes on to
        // the next argument, while break leaves only the switch and lets the tests below look at
        // the argument.
        switch (ParseChartSourceOption(argc, args, &i, &a.source, &error)) {
            case SourceOption::Taken: continue;
            case SourceOption::Error: return UsageError(error.c_str(), nullptr);
            case SourceOption::NotMine: break;
        }
        if (arg == "--indicator") {
            if (i + 1 >= argc) return UsageError("missing value of", arg.c_str());
            IndicatorColumnSpec column;
            if (!ParseIndicatorColumn(args[++i], column, error)) return UsageError(error.c_str(), nullptr);
            a.indicators.push_back(column);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option", arg.c_str());
        } else if (!a.source.name.empty()) {
            return UsageError("more than one NAME", arg.c_str());
        } else {
            // A lone "-" also lands here, since an option needs more than one character. An empty
            // argument leaves the name empty and so ends in "no NAME given".
            a.source.name = arg;
        }
    }
    if (a.source.name.empty()) return UsageError("no NAME given", nullptr);

    auto chart = std::make_unique<ChartData>();
    if (!LoadChartForMode(a.source, *chart)) return 1;

    std::vector<IndicatorColumn> columns;
    std::string columnError;
    if (const int rc = ComputeIndicatorColumns(*chart, a.indicators, columns, columnError); rc != 0) {
        // Status 2 is a usage error and prints the usage text; another nonzero status prints just
        // its message, if there is one.
        if (rc == 2) return UsageError(columnError.c_str(), nullptr);
        if (!columnError.empty()) std::fprintf(stderr, "%s\n", columnError.c_str());
        return rc;
    }

    std::printf("format\t%s\nperiod\t%d\ncount\t%d\n", chart->format, chart->period, chart->count);
    // The records go out in blocks of lines rather than one printf each.
    std::string block;
    bool written = true;
    for (int i = 0; i < chart->count; ++i) {
        AppendDumpRecordLine(block, *chart, i);
        block += IndicatorCells(columns, i);
        block += '\n';
        // The shift binds tighter than the comparison, so a block goes out at 65536 bytes or more,
        // and the last record sends the rest. With a count of 0 only the three header lines are
        // printed.
        if (block.size() >= 1 << 16 || i + 1 == chart->count) {
            // fwrite stands before "&& written" so that it still runs after an earlier short
            // write, while the failure stays remembered.
            written = std::fwrite(block.data(), 1, block.size(), stdout) == block.size() && written;
            block.clear();
        }
    }
    // Flushing here lets an error in the buffered output, such as a full disk, reach the exit
    // status.
    return std::fflush(stdout) == 0 && written ? 0 : 1;
}
