// The headless render: one chart window painted offscreen into a PNG.
//   vexlar --render OUT.png [--size WxH] [--scale N] [--period daily|weekly|monthly]
//                           [--indicators CODE,CODE,...] [--group GROUPFILE] FILE
#pragma once
#include <string>
#include <vector>

struct RenderArgs {
    std::string output;
    std::string file;
    int width = 1000, height = 700;
    int scale = 1;                        // --scale: device pixels per pixel, 1 to 4
    int period = 1;                       // 1 daily, 0 weekly, 3 monthly
    std::vector<std::string> indicators;  // catalogue codes
    bool periodGiven = false;
    bool indicatorsGiven = false;
    std::string groupFile;                // --group: the current group file of the run
    bool logScale = false;                // --log: the price graph on a log scale
    int lastRecords = 0;                  // --last N: only the last N records in view
};

// The catalogue's code for a code typed in any case ("vol" gives "Vol"); an
// unknown code is returned as it is.
std::string CatalogueCode(const std::string& code);

// Parses the arguments after "--render"; false with a message in *error.
bool ParseRenderArgs(int argc, const char* const* args, RenderArgs* out, std::string* error);

// The usage lines of --render, for --help.
const char* RenderUsage();

// Runs the render; args are the arguments after "--render". Returns the exit status:
// 0 written, 1 the chart could not be loaded or the PNG not written, 2 a usage error.
int RunRender(int argc, const char* const* args);
