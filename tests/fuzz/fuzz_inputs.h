// Fuzz inputs for the text parsers: the ASCII line parser, the ASCII reader, the
// profile store driven by a script of reads and writes, the settings and group
// files laid out and painted as a chart, and (format_fuzz_inputs.h) the service's
// execute texts, NewData lines, group files' chart entries, attachment keys, titled
// CSV files and export layouts. Shared by the libFuzzer targets and the
// bounded mutation pass of the test suite. Each run checks its own invariants and
// aborts (with the broken rule on stderr) when one fails.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum FuzzTarget : int {
    FuzzAsciiLine = 0,     // "FORMAT\nLINE": one record through the single-line parser
    FuzzAsciiFile = 1,     // byte 0 options, then an ASCII data file loaded as a chart
    FuzzProfile = 2,       // a 16-bit length, the initial file, then a script of operations
    FuzzSettingsPaint = 3, // a 16-bit length, VEXLAR.INI, then a group file; a chart painted
    FuzzServiceText = 4,   // an execute text: its commands and their OPEN and EXPORT arguments
    FuzzNewData = 5,       // byte 0 picks a chart window, then lines poked into it as NewData
    FuzzGroupFile = 6,     // byte 0 odd: a group file's "Charts"; even: one entry's fields written and read
    FuzzAttachmentKeys = 7,  // a settings file whose attachment keys are read, written and read again
    FuzzTitledCsv = 8,     // byte 0 day first, then a title line and records
    FuzzExportLayout = 9,  // a layout line, then the symbol: checked and exported
};

// Prepares what a target needs once per process (`scratch`, an existing directory,
// becomes the program directory).
void FuzzSetUp(int target, const std::string& scratch);

// Runs one input; returns 1 when it produced a chart or a value, 0 otherwise.
int FuzzRun(int target, const std::uint8_t* data, std::size_t size, const std::string& scratch);

// Valid inputs of a target to start mutating from.
std::vector<std::string> FuzzSeedInputs(int target);
