/*
 * Paints one data file as a chart window into a picture file, without a display. The arguments
 * become a RenderArgs, which is checked as a whole and then copied into a RenderRequest for the
 * renderer. Settings, group file, display scale and drawing support are all put in place before
 * the renderer is called, since it works with that shared state. Usage errors and unsuitable data
 * files give status 2, an unreadable group file gives 1, and otherwise the renderer's own status
 * is returned.
 */
#include "app/render_mode.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "app/chart_source_args.h"
#include "app/frame.h"
#include "app/main_options.h"
#include "chartwin/headless_chart.h"
#include "chartwin/render_chart.h"
#include "graph/drawing_install.h"
#include "platform/offscreen.h"
#include "indicators/catalog.h"
#include "platform/message_box.h"
#include "platform/program_dir.h"
#include "platform/window.h"

namespace {

// Reads "1000x700" in two steps: strtol stops at the x with 1000, then starts again behind it and
// must reach the end of the text with 700. The outputs are written only when both numbers pass.
bool ParseSize(const char* text, int* width, int* height) {
    char* end = nullptr;
    long w = std::strtol(text, &end, 10);
    // end == text means there was no digit at all; the test comes first, before the separator is
    // looked at.
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* h0 = end + 1;
    long h = std::strtol(h0, &end, 10);
    // Refuses "1000x", which has no second number, and "1000x700px", which has text left over.
    if (end == h0 || *end) return false;
    // strtol clamps a number too large for long, so this range check refuses overflow as well, and
    // the casts to int below lose nothing.
    if (w < 100 || h < 100 || w > 8000 || h > 8000) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

}  // namespace

// Compares without regard to case, row by row, and returns the catalogue's spelling of the first
// match.
std::string CatalogueCode(const std::string& code) {
    for (int row = 0; row < IndicatorCount; ++row)
        if (strcasecmp(code.c_str(), IndicatorAt(row)->code) == 0) return IndicatorAt(row)->code;
    // An unknown code passes through, so the argument parser does not report it as an error.
    return code;
}

const char* RenderUsage() {
    return "  vexlar --render OUT.png [--size WxH] [--scale N] [--period daily|weekly|monthly]\n"
           "                 [--indicators CODE,CODE,...] [--group GROUPFILE] [--log] [--last N] FILE\n"
           "      paint FILE as a chart window (price graph, the listed indicator graphs\n"
           "      and the date axis) into the PNG OUT.png without a display; the size\n"
           "      defaults to 1000x700. --scale 2 (up to 4) paints as a screen of that\n"
           "      device pixel ratio does: the same layout in a PNG of twice the pixels\n"
           "      each way (at most 8000x8000 pixels), lines whole pixels and text\n"
           "      drawn at the finer resolution. An OUT name ending in .svg writes an SVG\n"
           "      picture instead: lines as paths, text as text, at the size given.\n"
           "      Codes are those of the indicator catalogue, in any case: Vol, OBV,\n"
           "      PROC, PMOM, POSC, RSI, MACD, CCI, STOCH, PCTR, OI, ..., and ATR, ADX,\n"
           "      SAR, AROON, MFI, AD, CHAIKIN, ULTOSC, TRIX, CMO.\n"
           "      Section \"Main\" of VEXLAR.INI applies as on screen (grids, MaxData, ...);\n"
           "      data that are not daily are painted in their own period. --group paints\n"
           "      FILE as opening the group GROUPFILE would show it: its section (or the\n"
           "      group's DefaultChart) gives period, panes, sizing, zoom, every graph's\n"
           "      settings and its drawings; --period and --indicators override those.\n"
           "      A group file that cannot be read exits 1.\n"
           "      --log paints the price graph on a logarithmic scale (as its box\n"
           "      \"Logarithmic scale\" in Parameters does). --last N shows the last N\n"
           "      records, as a zoom to them would; with \"ScaleToVisible\" of \"Main\" on\n"
           "      (the default) each graph's range follows those records.\n";
}

// Fills a local struct and copies it to *out only after the last check, so the caller never sees a
// half-parsed result.
bool ParseRenderArgs(int argc, const char* const* args, RenderArgs* out, std::string* error) {
    RenderArgs a;
    if (argc < 1) {
        *error = "--render needs the output file";
        return false;
    }
    a.output = args[0];
    for (int i = 1; i < argc; ++i) {
        const char* arg = args[i];
        // Several branches below put an empty text in place of a missing value, so that it fails
        // the same check and gets the same message as a bad one.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(arg, "--size")) {
            // The order of the tests matters: args[++i] is read only when there is a next
            // argument.
            if (!hasValue || !ParseSize(args[++i], &a.width, &a.height)) {
                *error = "--size wants WIDTHxHEIGHT, from 100x100 to 8000x8000";
                return false;
            }
        } else if (!std::strcmp(arg, "--scale")) {
            const char* v = hasValue ? args[++i] : "";
            // Exactly one character from 1 to 4, so "10" and "1.5" are refused.
            if (std::strlen(v) != 1 || v[0] < '1' || v[0] > '4') {
                *error = "--scale wants 1, 2, 3 or 4";
                return false;
            }
            a.scale = v[0] - '0';
        } else if (!std::strcmp(arg, "--period")) {
            if (!PeriodFromName(hasValue ? args[++i] : "", &a.period)) {
                *error = "--period wants daily, weekly or monthly";
                return false;
            }
            // The period has a default, so this flag is the only way to tell that the user asked
            // for one; with --group that decides whether the group's period is replaced.
            a.periodGiven = true;
        } else if (!std::strcmp(arg, "--group")) {
            a.groupFile = hasValue ? args[++i] : "";
            if (a.groupFile.empty()) {
                *error = "--group wants a group file";
                return false;
            }
        } else if (!std::strcmp(arg, "--log")) {
            a.logScale = true;
        } else if (!std::strcmp(arg, "--last")) {
            char* end = nullptr;
            const char* v = hasValue ? args[++i] : "";
            const long n = std::strtol(v, &end, 10);
            // "250" passes; an empty text leaves end at v, "12a" leaves an 'a' behind, and "70000"
            // is above the limit. An overflowing number is clamped by strtol and fails the limit
            // too.
            if (end == v || *end || n < 1 || n > 65535) {
                *error = "--last wants a number of records from 1 to 65535";
                return false;
            }
            a.lastRecords = static_cast<int>(n);
        } else if (!std::strcmp(arg, "--indicators")) {
            if (!hasValue) {
                *error = "--indicators wants a list of codes";
                return false;
            }
            // Set even when the list turns out to hold no codes, so an empty list still counts as
            // a choice of panes.
            a.indicatorsGiven = true;
            std::string list = args[++i];
            std::size_t start = 0;
            // With "Vol,RSI" the first pass finds the comma at 3, takes "Vol" and sets start to 4;
            // the second finds no comma, takes "RSI" and leaves. After a trailing comma start
            // equals the size, where substr still validly gives an empty piece.
            while (start <= list.size()) {
                std::size_t comma = list.find(',', start);
                std::string code = CatalogueCode(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
                // Empty pieces are skipped, so "Vol,,RSI" gives two codes.
                if (!code.empty()) a.indicators.push_back(code);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            // Counts the codes of all --indicators options together, because a repeated option
            // adds to the same list.
            if (a.indicators.size() > 8) {
                *error = "a chart holds at most 8 indicator graphs";
                return false;
            }
        } else if (arg[0] == '-' && arg[1] == '-') {
            *error = std::string("unknown option ") + arg;
            return false;
        } else if (a.file.empty()) {
            // Only a double dash marks an option here, so a name with a single leading dash is
            // taken as the data file.
            a.file = arg;
        } else {
            *error = "--render takes one data file";
            return false;
        }
    }
    if (a.file.empty()) {
        *error = "--render needs a data file";
        return false;
    }
    // Width, height and scale each passed their own limit, but the product can still be too large:
    // 4000 at scale 2 gives 8000 and passes, 3000 at scale 3 gives 9000 and fails. It is tested
    // after the loop because the two options may come in either order.
    if (a.width * a.scale > 8000 || a.height * a.scale > 8000) {
        *error = "the size times the scale must stay within 8000x8000 pixels";
        return false;
    }
    *out = a;
    return true;
}

int RunRender(int argc, const char* const* args) {
    RenderArgs a;
    std::string error;
    if (!ParseRenderArgs(argc, args, &a, &error)) {
        std::fprintf(stderr, "vexlar: %s\n%s", error.c_str(), RenderUsage());
        return 2;
    }
    RenderRequest request;
    std::string title;
    // Fills in the request's source as well as judging the file; any answer other than Opened ends
    // the run.
    if (RequestForDataFile(a.file, &request.source, &title) != DataFileKind::Opened) {
        std::fprintf(stderr, "vexlar: %s is not a data file the program opens (.CSV, .ASC, .TXT, .TT) or its path is too long\n",
                     a.file.c_str());
        return 2;
    }
    // The chart is painted with the user's settings of section "Main", as on screen.
    GlobalOptions() = ReadMainOptions(SettingsFile());
    // The group becomes the current one for the run before the chart is built, so that the chart
    // can be laid out from it.
    if (!a.groupFile.empty()) {
        std::string groupError;
        if (!UseGroupFile(a.groupFile, &groupError)) {
            std::fprintf(stderr, "vexlar: %s\n", groupError.c_str());
            return 1;
        }
    }
    // Headless: a failed load reports on stderr instead of waiting on a message box.
    if (a.scale > 1) SetDisplayScale(a.scale);
    StartPlatform();
    SetMessageBoxImpl(nullptr);
    // Done before the render because a group can bring drawings with its chart.
    InstallDrawing();
    request.outputPath = a.output;
    request.width = a.width;
    request.height = a.height;
    request.scale = a.scale;
    request.period = a.period;
    request.indicators = a.indicators;
    request.logScale = a.logScale;
    // 0 is the value when --last was not given.
    request.lastRecords = a.lastRecords;
    // A chart laid out from a group keeps its period and panes unless they are given.
    request.setPeriod = a.groupFile.empty() || a.periodGiven;
    // With a group and only --indicators RSI, the panes are replaced and the group's period stays;
    // without a group both come from the arguments or their defaults.
    request.setPanes = a.groupFile.empty() || a.indicatorsGiven;
    std::string renderError;
    const int status = RenderChartToPng(request, &renderError);
    // The renderer's status goes out unchanged, and the line on stdout appears only after success.
    if (status != 0) return status;
    std::printf("wrote %s\n", a.output.c_str());
    return 0;
}
