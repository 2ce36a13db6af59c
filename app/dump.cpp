#include "app/dump.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/main_options.h"
#include "chart/text.h"
#include "chart/data_reader.h"
#include "chart/dates.h"
#include "indicators/dump_columns.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/program_dir.h"

namespace {

struct DumpArgs {
    int period = PeriodDaily;
    int maxData = 0;  // 0: "MaxData" of the settings file
    int sourceType = SourceAscii;
    std::string directory;
    bool haveDirectory = false;
    std::string name;
    std::vector<IndicatorColumnSpec> indicators;  // --indicator, in the order given
};

int UsageError(const char* what, const char* value) {
    std::fprintf(stderr, "vexlar --dump: %s%s%s\n%s", what, value ? ": " : "", value ? value : "", DumpUsage());
    return 2;
}

// The settings key holding the data directory of each source.
const char* DirectoryKey(int sourceType) {
    switch (sourceType) {
        case SourceMetaStock: return "MetaStockDir";
        case SourceCsi: return "CSIDir";
        case SourceTechTools: return "TechToolDir";
        case SourceTc2000: return "TC2000Dir";
        default: return "ASCIIDir";
    }
}

// Series index of a series letter of a format, -1 for other characters.
int SeriesOfLetter(char c) {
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
           "               [--indicator CODE[:D1[,D2[,D3[,D4]]]]]... NAME\n"
           "      load NAME as opening a chart would (settings from VEXLAR.INI in the program\n"
           "      directory, $VEXLAR_HOME selects it) and print its series, tab-separated:\n"
           "      format, period and count lines, then one line per record (date as YYYYMMDD,\n"
           "      then the stored integer of each series letter of the format). Each --indicator\n"
           "      appends a column: the indicator's value for the record, or - where it is not\n"
           "      drawn; Days1.. as given (absent or 0: the default). A failed data check prints\n"
           "      its message on stderr and exits 1.\n";
}

std::string DumpRecordLine(const ChartData& chart, int index) {
    char buf[24];
    std::string line = FormatDate(buf, '3', chart.series[SerDate][index]);
    for (const char* p = chart.format; *p; ++p) {
        const int s = SeriesOfLetter(*p);
        if (s < 0 || !chart.present[s]) continue;
        std::snprintf(buf, sizeof buf, "\t%d", chart.series[s][index]);
        line += buf;
    }
    return line;
}

int RunDump(int argc, const char* const* args) {
    DumpArgs a;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = args[i];
        const bool takesValue = arg == "--period" || arg == "--maxdata" || arg == "--source" || arg == "--dir" ||
                                arg == "--indicator";
        if (takesValue && i + 1 >= argc) return UsageError("missing value of", arg.c_str());
        if (arg == "--period") {
            const std::string v = args[++i];
            if (v == "daily") a.period = PeriodDaily;
            else if (v == "weekly") a.period = PeriodWeekly;
            else if (v == "monthly") a.period = PeriodMonthly;
            else return UsageError("unknown period", v.c_str());
        } else if (arg == "--maxdata") {
            const char* v = args[++i];
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (!*v || *end || n < 1 || n > 65520) return UsageError("--maxdata needs a number from 1 to 65520", v);
            a.maxData = static_cast<int>(n);
        } else if (arg == "--source") {
            const char* v = args[++i];
            a.sourceType = SourceTypeFromCode(v);
            if (a.sourceType < 0 || a.sourceType == SourceEms) return UsageError("unknown source", v);
        } else if (arg == "--indicator") {
            IndicatorColumnSpec column;
            std::string error;
            if (!ParseIndicatorColumn(args[++i], column, error)) return UsageError(error.c_str(), nullptr);
            a.indicators.push_back(column);
        } else if (arg == "--dir") {
            a.directory = args[++i];
            a.haveDirectory = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return UsageError("unknown option", arg.c_str());
        } else if (!a.name.empty()) {
            return UsageError("more than one NAME", arg.c_str());
        } else {
            a.name = arg;
        }
    }
    if (a.name.empty()) return UsageError("no NAME given", nullptr);

    const std::string settings = SettingsFile();
    GlobalOptions() = ReadMainOptions(settings);
    const int maxData = a.maxData ? a.maxData : GlobalOptions().maxData;

    std::string directory = a.directory, fileName = a.name;
    if (!a.haveDirectory) {
        // Files (ASCII, Technical Tools) may be named by path; the directory sources name
        // a security, which may hold a slash ("1/100 Dow Jones").
        const bool fileSource = a.sourceType == SourceAscii || a.sourceType == SourceTechTools;
        const size_t slash = fileSource ? a.name.rfind('/') : std::string::npos;
        if (slash != std::string::npos) {
            directory = slash == 0 ? "/" : a.name.substr(0, slash);
            fileName = a.name.substr(slash + 1);
        } else if (a.sourceType == SourceAscii && FileExists(a.name)) {
            directory = ".";
        } else {
            directory = ProfileReadText("Main", DirectoryKey(a.sourceType), ProgramDirectory().c_str(), settings);
        }
    }
    OpenRequest& req = CurrentOpenRequest();
    req = OpenRequest{};
    req.sourceType = static_cast<std::int16_t>(a.sourceType);
    // The symbol is the upper-case name for display and settings keys; the file keeps its case.
    const std::string symbol = UpperCase(fileName);
    if (fileName.empty() || !CopyWhole(req.fileName, sizeof req.fileName, fileName) ||
        !CopyWhole(req.directory, sizeof req.directory, directory)) {
        std::fprintf(stderr, "%s\n", "Cannot find or open the requested file!");
        return 1;
    }
    CopyWhole(req.symbol, sizeof req.symbol, symbol.substr(0, sizeof req.symbol - 1));

    auto chart = std::make_unique<ChartData>();
    if (!LoadChart(nullptr, *chart, maxData, a.period)) return 1;

    std::vector<IndicatorColumn> columns;
    std::string columnError;
    if (const int rc = ComputeIndicatorColumns(*chart, a.indicators, columns, columnError); rc != 0) {
        if (rc == 2) return UsageError(columnError.c_str(), nullptr);
        if (!columnError.empty()) std::fprintf(stderr, "%s\n", columnError.c_str());
        return rc;
    }

    std::printf("format\t%s\nperiod\t%d\ncount\t%d\n", chart->format, chart->period, chart->count);
    for (int i = 0; i < chart->count; ++i)
        std::printf("%s%s\n", DumpRecordLine(*chart, i).c_str(), IndicatorCells(columns, i).c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
