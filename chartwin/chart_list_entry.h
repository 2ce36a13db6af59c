// The "Chart"n entries of a group file's section "Charts": a chart's file name (its
// symbol, in files written by other programs), its source tag and its data directory,
// as "name,tag,directory".
#pragma once
#include <string>

struct ChartListEntry {
    std::string name, tag, directory;
    bool operator==(const ChartListEntry&) const = default;
};

// The plain "name,tag,directory" wherever that reads back whole (a directory may hold
// commas: it runs to the end). A field that would not read back (a comma in the name
// or tag; a line break; blanks at either end; a double quote at its start) is written
// in double quotes, with \" \\ \r \n for a quote, a backslash and line breaks in it.
std::string FormatChartListEntry(const ChartListEntry& entry);

// Reads both forms. Plain: the name and the tag end at a comma, the directory runs to
// the end, and blanks around each field are removed. A field that starts with a double
// quote is read in the quoted form when it is one (closed, then a comma or the end).
// False without three fields or with an empty name.
bool ParseChartListEntry(const std::string& value, ChartListEntry* entry);
