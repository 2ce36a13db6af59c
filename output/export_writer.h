// The export writer: a chart's records as lines of text, one field per letter of
// a layout, in the Quicken layout "$CD" or any comma-separated layout that the
// ASCII reader can read back. The line and check functions are pure; ExportChart
// writes the file.
#pragma once
#include <string>

#include "chart/chart_data.h"
#include "platform/types.h"

// The layout of a Quicken export: symbol, close, date.
inline constexpr const char* QuickenLayout = "$CD";
// The longest layout the dialog and the command line accept.
inline constexpr int MaxExportLayout = 15;
// The longest symbol an export writes, in characters.
inline constexpr int MaxExportSymbol = 15;

struct ExportRequest {
    std::string fileName;
    bool append = false;  // false: a new file, any old contents discarded
    std::string symbol;   // written for every "$" of the layout, cut to MaxExportSymbol
    std::string layout;
    int firstDay = 0, lastDay = 0;  // day numbers; records outside are skipped
    bool header = false;            // the layout as the first line
    bool quiet = false;             // no message box on failure (the service)
};

// One record's line without its line feed. Per layout character: "$" the symbol;
// O H L C the price / 1000 as "%1.3lf"; D W M Q Y the date in the form of the digit
// that follows (consumed with the letter; none: form "0"); V I T "%ld"; anything
// else "0.000". Fields are joined by ",". A series the chart lacks writes 0.
std::string ExportLine(const ChartData& chart, int index, const std::string& layout, const std::string& symbol);
// ExportLine's text added to the end of `line`.
void AppendExportLine(std::string& line, const ChartData& chart, int index, const std::string& layout,
                      const std::string& symbol);

// The day number of a stored date (DayNumber, the year taken from 1900).
int RecordDayNumber(PackedDate date);

// Checks an ASCII layout against the chart: 0 when it may be exported, else the
// number of the string that says why: 39 an empty layout or a character outside string 40; 41 a
// letter the chart's format lacks, or "$" with an empty symbol.
int CheckAsciiLayout(const std::string& layout, const char* chartFormat, const std::string& symbol);

// A range edit: blanks trimmed; empty gives `emptyDay`; six digits YYMMDD (years
// from 1900), eight digits YYYYMMDD. False for any other text.
bool ParseRangeDay(const std::string& text, int emptyDay, int* day);

// The symbol as an export writes it: its first MaxExportSymbol (UTF-8) characters,
// up to a line break (a service client or a command line may send one).
std::string ExportSymbol(const std::string& symbol);

// Writes the lines of every record whose day number lies from firstDay to lastDay,
// after the header when asked, to the request's file: replaced atomically, or
// appended to without reading it (a failed append leaves the old bytes as they were).
// Returns the number of records written. 0 when no record lies in the range (the
// file is not touched) and when the file cannot be opened or written (string 45,
// caption "Export", unless quiet).
int ExportChart(WindowHandle owner, const ChartData& chart, const ExportRequest& request);

// The reports after an export: "The export of %d ASCII records (%s to %s) to file %s
// was completed successfully!" with the range's dates in the display date form, and
// "No records were exported to %s!".
std::string ExportDoneText(int count, int firstDay, int lastDay, const std::string& fileName);
std::string ExportNothingText(const std::string& fileName);
