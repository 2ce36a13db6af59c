/*
 * Turns the command-line options that choose a chart into a loaded ChartData, with no window
 * involved. A mode offers its arguments one by one to ParseChartSourceOption, puts the chart's
 * name into the same ChartSourceArgs itself, and then calls LoadChartForMode. That settles the
 * directory and file name, writes them to the global open request and calls LoadChart, which gets
 * no name as an argument. The global options are replaced on the way.
 */
#include "app/chart_source_args.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "app/main_options.h"
#include "chart/data_reader.h"
#include "chart/text.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "sources/reader_table.h"

namespace {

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

}  // namespace

// Case counts: "Daily" gives false, and *period then keeps its old value.
bool PeriodFromName(const std::string& name, int* period) {
    if (name == "daily") *period = PeriodDaily;
    else if (name == "weekly") *period = PeriodWeekly;
    else if (name == "monthly") *period = PeriodMonthly;
    else return false;
    return true;
}

SourceOption ParseChartSourceOption(int argc, const char* const* args, int* i, ChartSourceArgs* a,
                                    std::string* error) {
    const std::string arg = args[*i];
    if (arg != "--period" && arg != "--maxdata" && arg != "--source" && arg != "--dir") return SourceOption::NotMine;
    if (*i + 1 >= argc) {
        *error = "missing value of: " + arg;
        return SourceOption::Error;
    }
    // *i now stands on the value, so the caller's own ++i goes on to the next option.
    const char* v = args[++*i];
    if (arg == "--period") {
        if (!PeriodFromName(v, &a->period)) {
            *error = std::string("unknown period: ") + v;
            return SourceOption::Error;
        }
    } else if (arg == "--maxdata") {
        char* end = nullptr;
        long n = std::strtol(v, &end, 10);
        // "12x" fails because end stops at the x, empty text fails on !*v, and a number too big
        // for long is clamped by strtol to a limit outside the range.
        if (!*v || *end || n < 1 || n > 65520) {
            *error = std::string("--maxdata needs a number from 1 to 65520: ") + v;
            return SourceOption::Error;
        }
        a->maxData = static_cast<int>(n);
    } else if (arg == "--source") {
        a->sourceType = SourceTypeFromCode(v);
        if (a->sourceType < 0 || a->sourceType == SourceEms) {
            *error = std::string("unknown source: ") + v;
            return SourceOption::Error;
        }
    } else {
        a->directory = v;
        a->haveDirectory = true;
    }
    return SourceOption::Taken;
}

bool LoadChartForMode(const ChartSourceArgs& a, ChartData& chart) {
    const std::string settings = SettingsFile();
    GlobalOptions() = ReadMainOptions(settings);
    // 0 can only mean that --maxdata was not given, since the parser refuses it.
    const int maxData = a.maxData ? a.maxData : GlobalOptions().maxData;

    std::string directory = a.directory, fileName = a.name;
    if (!a.haveDirectory) {
        // Files (ASCII, Technical Tools) may be named by path; the directory sources name
        // a security, which may hold a slash ("1/100 Dow Jones").
        const bool fileSource = a.sourceType == SourceAscii || a.sourceType == SourceTechTools;
        const size_t slash = fileSource ? a.name.rfind('/') : std::string::npos;
        if (slash != std::string::npos) {
            // "data/ibm.csv" splits into "data" and "ibm.csv"; "/ibm.csv" keeps "/" as its
            // directory instead of an empty one.
            directory = slash == 0 ? "/" : a.name.substr(0, slash);
            fileName = a.name.substr(slash + 1);
        } else if (a.sourceType == SourceAscii && FileExists(a.name)) {
            // A bare ASCII name is looked for in the working directory before the settings
            // directory.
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
    // A name such as "data/" leaves an empty file name, and CopyWhole fails on text that does not
    // fit, so a shortened path is not opened.
    if (fileName.empty() || !CopyWhole(req.fileName, sizeof req.fileName, fileName) ||
        !CopyWhole(req.directory, sizeof req.directory, directory)) {
        std::fprintf(stderr, "%s\n", "Cannot find or open the requested file!");
        return false;
    }
    CopyText(req.symbol, sizeof req.symbol, symbol);
    return LoadChart(nullptr, chart, maxData, a.period) != 0;
}
