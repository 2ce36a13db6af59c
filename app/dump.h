// The headless dump: load a chart exactly as opening it would and print its series.
//   vexlar --dump [--period daily|weekly|monthly] [--maxdata N]
//                 [--source CSV|MS|CSI|TT|TC2000] [--dir DIR] NAME
// stdout: "format\tF", "period\tP", "count\tN", then one line per record (the date as
// YYYYMMDD, then the stored integer of each series letter of F in F's order).
// A failed load prints its message on stderr, nothing on stdout, and exits 1;
// a usage error exits 2.
#pragma once
#include <cstdio>
#include <string>

#include "chart/chart_data.h"

// The usage lines of --dump, for --help.
const char* DumpUsage();

// Runs the dump; args are the arguments after "--dump". Returns the exit status.
int RunDump(int argc, const char* const* args);

// One record's line: the date, then every series column of the chart's format.
std::string DumpRecordLine(const ChartData& chart, int index);
