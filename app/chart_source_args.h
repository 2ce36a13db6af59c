// The options that name a chart for the headless modes (--dump, --export) and the
// loading they share: the chart is loaded exactly as opening it would.
#pragma once
#include <string>

#include "chart/chart_data.h"

struct ChartSourceArgs {
    int period = PeriodDaily;
    int maxData = 0;  // 0: "MaxData" of the settings file
    int sourceType = 0;
    std::string directory;
    bool haveDirectory = false;
    std::string name;
};

// The period of a --period value: daily, weekly or monthly. False for another text.
bool PeriodFromName(const std::string& name, int* period);

enum class SourceOption { NotMine, Taken, Error };

// Reads args[*i] when it is --period, --maxdata, --source or --dir (and its value,
// advancing *i). Error: *error says why.
SourceOption ParseChartSourceOption(int argc, const char* const* args, int* i, ChartSourceArgs* out,
                                    std::string* error);

// Reads the settings into the global options and loads the chart. Without --dir
// an ASCII or Technical Tools NAME may be a path; other sources use their directory
// key of section "Main". False when it failed: the message is on stderr.
bool LoadChartForMode(const ChartSourceArgs& args, ChartData& chart);
