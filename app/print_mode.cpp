/*
 * Prints data files as charts into one PDF from the command line, without a display. The arguments
 * are parsed into a plain struct first; the run then loads the settings, opens each file as a
 * chart in an offscreen host window and hands the charts to the print job in the order given.
 * Settings are read first and options laid over them, so an option that is absent leaves the
 * setting in force. Each failure ends in a message on stderr and exit status 1.
 */
#include "app/print_mode.h"

#include <cstdio>
#include <cstring>

#include "app/frame.h"
#include "app/main_options.h"
#include "chartwin/headless_chart.h"
#include "graph/paint.h"
#include "output/page_layout.h"
#include "output/paper_choice.h"
#include "output/print_job.h"
#include "platform/message_box.h"
#include "platform/program_dir.h"
#include "platform/window.h"

namespace {

// The usage text states this resolution too and must change with it.
constexpr int PrintDpi = 300;

// Returns the exit status so that RunPrint can report and leave in one statement. OpenCharts
// ignores the value and returns false itself, since 1 would read as true.
int Fail(const std::string& text) {
    std::fprintf(stderr, "vexlar --print: %s\n", text.c_str());
    return 1;
}

// Meant for results other than Printed, which would otherwise fall into the default text.
const char* ResultText(PrintResult r) {
    switch (r) {
        case PrintResult::NoPrintableArea: return "the margins of VEXLAR.INI leave no room on the page";
        case PrintResult::Cancelled: return "the job was cancelled";
        default: return "the PDF could not be written";
    }
}

// The charts of the files, in the order given, in `host`; false after a message.
bool OpenCharts(WindowHandle host, const std::vector<std::string>& files, std::vector<WindowHandle>* charts) {
    // Stops at the first file that fails. Charts opened before it stay in the host, which the
    // caller destroys.
    for (const std::string& file : files) {
        // A fresh request for each file keeps anything set for the previous one from carrying
        // over.
        OpenRequest request;
        std::string title;
        if (RequestForDataFile(file, &request, &title) != DataFileKind::Opened) {
            Fail(file + " is not a data file the program opens (.CSV, .ASC, .TXT, .TT) or its path is too long");
            return false;
        }
        WindowHandle chart = OpenHeadlessChart(host, request);
        if (!chart) {
            Fail("cannot load " + file);
            return false;
        }
        // The order of this list is the order of printing.
        charts->push_back(chart);
    }
    return true;
}

}  // namespace

const char* PrintUsage() {
    return "  vexlar --print OUT.pdf [--charts-per-page 1|2|3|4] [--header TEXT]\n"
           "                [--paper A4|Letter|Legal|A3] [--landscape] [--group GROUPFILE] FILE...\n"
           "      print every FILE as a chart, in the order given, as Print All Charts does,\n"
           "      into the PDF OUT.pdf without a display at 300 dots per inch. Margins,\n"
           "      heading, layout, paper and orientation come from section \"Main\" of\n"
           "      VEXLAR.INI (without \"Paper\" the system's default paper, A4 or Letter, and\n"
           "      upright); --charts-per-page (1 one, 2 side by side, 3 one above the other,\n"
           "      4 four), --header, --paper and --landscape override them. --group lays each\n"
           "      chart out from GROUPFILE as opening that group would. Errors exit 1,\n"
           "      leaving no PDF.\n";
}

// Works on a local copy and assigns *out at the end, so a failed parse leaves the caller's struct
// untouched. An option given twice keeps its last value.
bool ParsePrintArgs(int argc, const char* const* args, PrintArgs* out, std::string* error) {
    PrintArgs a;
    // The count is tested before args[0] is read. A leading dash is refused so that a forgotten
    // output name does not turn the first option into a file name.
    if (argc < 1 || args[0][0] == '-' || !args[0][0]) {
        *error = "--print needs the output file OUT.pdf first";
        return false;
    }
    a.output = args[0];
    for (int i = 1; i < argc; ++i) {
        const std::string arg = args[i];
        // One check here lets the branches below read args[++i] without testing the bound, so a
        // new option with a value must be added to this list.
        const bool takesValue =
            arg == "--charts-per-page" || arg == "--header" || arg == "--group" || arg == "--paper";
        if (takesValue && i + 1 >= argc) {
            *error = arg + " needs a value";
            return false;
        }
        if (arg == "--charts-per-page") {
            const std::string v = args[++i];
            // The length test comes first, so v[0] exists when it is read and "12" is refused; "3"
            // gives '3' - '0' = 3.
            if (v.size() != 1 || v[0] < '1' || v[0] > '4') {
                *error = "--charts-per-page wants 1, 2, 3 or 4, not " + v;
                return false;
            }
            a.chartsPerPage = v[0] - '0';
        } else if (arg == "--paper") {
            const Paper* paper = FindPaper(args[++i]);
            if (!paper) {
                *error = std::string("--paper wants A4, Letter, Legal or A3, not ") + args[i];
                return false;
            }
            // Stores the paper table's own name rather than the text typed.
            a.paper = paper->name;
        } else if (arg == "--landscape") {
            a.landscape = true;
        } else if (arg == "--header") {
            a.header = args[++i];
            // Tells an empty heading given on purpose from no --header at all; only the former
            // replaces the setting.
            a.haveHeader = true;
        } else if (arg == "--group") {
            a.groupFile = args[++i];
            if (a.groupFile.empty()) {
                *error = "--group needs a group file";
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            *error = "unknown option " + arg;
            return false;
        } else {
            // A lone "-" also lands here, because the option test above wants more than one
            // character.
            a.files.push_back(arg);
        }
    }
    if (a.files.empty()) {
        *error = "--print needs at least one data file";
        return false;
    }
    *out = a;
    return true;
}

int RunPrint(int argc, const char* const* args) {
    PrintArgs a;
    std::string error;
    if (!ParsePrintArgs(argc, args, &a, &error)) {
        std::fprintf(stderr, "vexlar: %s\n%s", error.c_str(), PrintUsage());
        return 1;
    }
    const std::string settings = SettingsFile();
    // Set before any chart is opened, so that loading and painting work with the user's options.
    GlobalOptions() = ReadMainOptions(settings);
    StartPlatform();
    SetMessageBoxImpl(nullptr);  // headless: messages go to stderr
    // The print font is the chart-label font of the settings at 8 points.
    CurrentLabelFont().font = ReadMainFont("LabelFont", settings);

    if (!a.groupFile.empty() && !UseGroupFile(a.groupFile, &error)) return Fail(error);
    WindowHandle host = CreateHeadlessHost(1000, 700, &error);
    if (!host) return Fail(error);

    PrintRequest request;
    request.mode = PrintAllCharts;
    request.askPrinter = false;
    request.showProgress = false;
    request.page = ReadPageSetup(settings);
    // 0 means the option was absent; the parser lets through only 1 to 4.
    if (a.chartsPerPage) request.page.layout = PageLayoutOfKey(a.chartsPerPage);
    if (a.haveHeader) request.page.header = a.header;
    // OpenCharts has already printed its message, so only the host is left to clean up.
    if (!OpenCharts(host, a.files, &request.charts)) {
        DestroyWnd(host);
        return 1;
    }

    PrinterSettings* pdf = CreatePrinterSettings();
    SetPrintToPdf(pdf, a.output);
    SetPrinterResolution(pdf, PrintDpi);
    PaperChoice paper = ReadPaperChoice(settings, nullptr);
    if (!a.paper.empty()) paper.paper = a.paper;
    // The option can only switch landscape on; without it the orientation read from the settings
    // stands.
    if (a.landscape) paper.landscape = true;
    ApplyPaperChoice(pdf, paper);
    request.printer = pdf;
    std::string report;
    const PrintResult result = PrintCharts(request, &report);
    // The request holds a plain pointer to these settings, so they are freed only after the job.
    // Freeing them and the host before the result is tested covers success and failure alike.
    FreePrinterSettings(pdf);
    DestroyWnd(host);
    if (result != PrintResult::Printed)
        return Fail(std::string(ResultText(result)) + ": " + (report.empty() ? a.output : report));
    std::printf("wrote %s\n", a.output.c_str());
    return 0;
}
