// The headless print: every FILE printed as a chart, in the order given, as Print
// All Charts does, into a PDF without a display and without dialogs.
//   vexlar --print OUT.pdf [--charts-per-page 1|2|3|4] [--header TEXT]
//                          [--paper A4|Letter|Legal|A3] [--landscape]
//                          [--group GROUPFILE] FILE...
// Margins, heading and layout come from section "Main" of VEXLAR.INI; the two
// options override the layout and the heading. The page is "Paper" and "Orientation"
// of the settings (the system's default paper, upright, without them) at 300 dots
// per inch; --paper and --landscape override them. Exit 0 when the PDF was written; 1, with a message on
// stderr and no PDF written, for a bad option, a file that does not load or a
// job that fails.
#pragma once
#include <string>
#include <vector>

struct PrintArgs {
    std::string output;
    int chartsPerPage = 0;  // 0: "ChartsPerPage" of the settings
    bool haveHeader = false;
    std::string header;
    std::string groupFile;
    std::string paper;      // empty: "Paper" of the settings
    bool landscape = false;  // else "Orientation" of the settings
    std::vector<std::string> files;
};

// Parses the arguments after "--print"; false with a message in *error.
bool ParsePrintArgs(int argc, const char* const* args, PrintArgs* out, std::string* error);

const char* PrintUsage();
int RunPrint(int argc, const char* const* args);
