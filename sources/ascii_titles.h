// Titled CSV files: a first line of column titles (Date,Open,High,Low,Close,Volume, as
// most downloaded price files have) mapped to a layout, and each record rebuilt into the
// fields of that layout so the ordinary token rules read it.
#pragma once
#include <cstddef>
#include <string>

#include "chart/chart_data.h"

// How the date column of a titled file is written, recognised from its first record.
enum class TitledDateForm { None, YearMonthDay, MonthDayYear, DayMonthYear, PackedYmd, UnixSeconds };

// Columns are indexes into a record's fields; -1 when the file has no such column.
struct TitledColumns {
    char delimiter = ',';       // ',', ';', tab or blank
    bool decimalComma = false;  // ';'-separated fields with ',' as the decimal mark
    int date = -1, time = -1, open = -1, high = -1, low = -1, close = -1, volume = -1, interest = -1;
    TitledDateForm dateForm = TitledDateForm::None;
    char layout[FormatSize] = {};  // the layout of the rebuilt records: "D7", then T O H L C V I as present
};

// True for a title line: at least two fields, none holding a digit. `line` is the line
// as read, quotes included.
bool IsTitleLine(const char* line);

// Maps the titles of `titleLine` and recognises the date form from `firstRecord` (may be
// null: no record). `dayFirst` tells how a slashed date with a two-digit first part is
// read (the system's short-date order). Returns "" on success, otherwise what is wrong
// ("there is no date column", "there is no close column", or the first record's
// unreadable date).
std::string MapTitles(const char* titleLine, const char* firstRecord, bool dayFirst, TitledColumns* out);

// Rebuilds one record line as comma-separated fields under `map.layout`: the date as
// YYYYMMDD, the time as HHMMSS, then the prices and counts with "." as decimal mark.
// A date that cannot be read becomes "0" (the record is then left out as any bad date).
void RebuildTitledRecord(const TitledColumns& map, const char* line, char* out, std::size_t size);
