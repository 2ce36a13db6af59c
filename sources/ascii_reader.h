// The ASCII reader (source type 0, "CSV"): text files of one record per line, fields
// separated by commas, tabs or blanks, described by a DataFormat in the first line or
// in the settings file. Also the single-line parser for records that arrive one line
// at a time: AsciiBeginLine, then AppendRecord(chart, series, AsciiLineReadDate,
// AsciiLineReadValue).
#pragma once
#include "chart/data_reader.h"

extern const DataReader AsciiReader;

// "SupportFraction" of section "Main" of the settings file: 1 when on.
int AsciiSupportFraction();

// The layout of a file of `tokens` fields (2 to 9) when no "DataFormat%d" key gives
// one, before the date form "3" is added for dates without a slash; nullptr for
// other counts.
const char* AsciiDefaultLayout(int tokens);

// The description of an ASCII chart: the value of the symbol's key in section
// "ASCII Names" of the settings file (at most size-1 characters), "" when absent.
void AsciiDescription(const char* symbol, char* out, int size);

// The single-line parser: copies one record's text (at most 191 characters),
// blanks out quotes, line ends and character 26, and points at its first token.
// With supportFraction 1 a blank does not separate tokens ("34 7/8" is one token).
void AsciiBeginLine(const char* text, int supportFraction);
PackedDate AsciiLineReadDate(int letter);
double AsciiLineReadValue(int letter);

// One record arriving as a line of text, appended to a loaded chart under its working
// format: reserves one record (growing every existing series), parses the line and
// stores it at index count. 0 when no room could be had (more than 65,535 records, or
// no memory) or the chart holds no close series: nothing is stored and the caller
// reports string 30. -1 when the line's date is no calendar date: the line is left out.
int AsciiAppendLine(ChartData& chart, const char* line, int supportFraction);

// The price-text rule: "34.875", "98:16" (32nds), "34 7/8", "7/8", "34"; 0.0 for
// text that is no number.
double AsciiPriceValue(const char* text);
