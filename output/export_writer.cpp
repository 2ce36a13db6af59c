/*
 * Writes chart records as comma-separated text, one field per layout letter. A caller checks the
 * layout and turns the range's ends into day numbers first; ExportChart then formats the records
 * inside the range into one string and hands it to the file in a single call. The line formatting
 * does no checking of its own and fills in zeros for what the chart lacks.
 */
#include "output/export_writer.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "chart/dates.h"
#include "chart/number_text.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "vocabulary/strings.h"

namespace {

bool IsDateLetter(char c) { return c == 'D' || c == 'W' || c == 'M' || c == 'Q' || c == 'Y'; }

// An absent series or an index past its end reads as 0, so a short series still gives a full line.
// The index must not be negative.
std::int32_t Value(const ChartData& chart, int series, int index) {
    const auto& s = chart.series[series];
    return chart.present[series] && index < static_cast<int>(s.size()) ? s[index] : 0;
}

// The -1 for other letters lets AppendExportLine try one kind of field after another.
int PriceSeries(char c) {
    switch (c) {
    case 'O': return SerOpen;
    case 'H': return SerHigh;
    case 'L': return SerLow;
    case 'C': return SerClose;
    default: return -1;
    }
}

int IntegerSeries(char c) {
    switch (c) {
    case 'V': return SerVolume;
    case 'I': return SerOpenInterest;
    case 'T': return SerTime;
    default: return -1;
    }
}

// The casts to unsigned char matter: isspace is undefined for negative values, which bytes above
// 127 can be where char is signed.
std::string Trim(const std::string& text) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    return text.substr(b, e - b);
}

}  // namespace

// Adds to whatever line already holds and writes no line break, so ExportChart can build all its
// lines in one string.
void AppendExportLine(std::string& line, const ChartData& chart, int index, const std::string& layout,
                      const std::string& symbol) {
    // The fields are written into a buffer that goes into the line when little room is
    // left (and before the symbol), not appended one by one.
    char text[256];
    char* p = text;
    auto flush = [&] {
        line.append(text, p);
        p = text;
    };
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const char c = layout[i];
        // The writers below are given no buffer size, so 32 free bytes must cover a comma and the
        // longest single field.
        if (text + sizeof text - p < 32) flush();
        if (i > 0) *p++ = ',';
        if (c == '$') {
            // The buffered fields must go out first or the symbol would land ahead of them. The
            // symbol bypasses the buffer because its length is not bounded here.
            flush();
            line += symbol;
        } else if (const int s = PriceSeries(c); s >= 0) {
            p = WriteThousandths(p, Value(chart, s, index));
        } else if (IsDateLetter(c)) {
            char form = '0';
            // The digit belongs to the date letter and is consumed with it, so "D7C" gives two
            // fields and one comma. Without a digit the form is '0'.
            if (i + 1 < layout.size() && std::isdigit(static_cast<unsigned char>(layout[i + 1]))) form = layout[++i];
            // Moves p past the date but not its terminating zero, which the next field overwrites.
            p += std::strlen(FormatDate(p, form, static_cast<PackedDate>(Value(chart, SerDate, index))));
        } else if (const int n = IntegerSeries(c); n >= 0) {
            p = WriteInteger(p, Value(chart, n, index));
        } else {
            // Reached by a letter of no known kind and by a digit that follows no date letter; the
            // column is kept so that later ones do not shift.
            std::memcpy(p, "0.000", 5);
            p += 5;
        }
    }
    flush();
}

std::string ExportLine(const ChartData& chart, int index, const std::string& layout, const std::string& symbol) {
    std::string line;
    AppendExportLine(line, chart, index, layout, symbol);
    return line;
}

// Day numbers make dates comparable as plain integers; the range's ends and the records both go
// through here.
int RecordDayNumber(PackedDate date) { return DayNumber(DateYear(date), DateMonth(date), DateDay(date)); }

// Returns 0 for a usable layout, 39 when it is empty or holds a character outside the valid set,
// and 41 when the chart lacks a letter or "$" has no symbol.
int CheckAsciiLayout(const std::string& layout, const char* chartFormat, const std::string& symbol) {
    const char* valid = StringText(40);
    if (layout.empty()) return 39;  // would write an empty line per record
    // The test for '\0' is needed because strchr finds the string's own terminator and would
    // accept it.
    for (char c : layout)
        if (c == '\0' || !std::strchr(valid, c)) return 39;
    const std::string format = chartFormat ? chartFormat : "";
    for (char c : layout) {
        if (c == '$' || std::isdigit(static_cast<unsigned char>(c))) continue;
        if (format.find(c) == std::string::npos) return 41;
    }
    if (layout.find('$') != std::string::npos && symbol.empty()) return 41;
    return 0;
}

// On false, day is left unchanged. Surrounding blanks are ignored, and text of blanks alone counts
// as empty.
bool ParseRangeDay(const std::string& text, int emptyDay, int* day) {
    const std::string t = Trim(text);
    if (t.empty()) {
        *day = emptyDay;
        return true;
    }
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    // "240131" and "20240131" pass; "2024-01-31" has already failed on its dashes.
    if (t.size() != 6 && t.size() != 8) return false;
    const PackedDate date = ParseDate(t.c_str(), t.size() == 6 ? '3' : '7');
    const int month = DateMonth(date), dayOfMonth = DateDay(date);
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > 31) return false;
    *day = RecordDayNumber(date);
    return true;
}

std::string ExportSymbol(const std::string& symbol) {
    std::size_t end = 0;
    // The count is compared when a new character starts, so the last one allowed keeps all its
    // bytes and the cut never falls inside a character.
    for (int characters = 0; end < symbol.size(); ++end) {
        if (symbol[end] == '\r' || symbol[end] == '\n') break;  // a line break would split the record
        // A UTF-8 character starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(symbol[end]) & 0xC0) != 0x80 && characters++ == MaxExportSymbol) break;
    }
    return symbol.substr(0, end);
}

// Returns the number of records written. 0 means either a failure, reported unless quiet is set,
// or no record in the range, which shows no message here.
int ExportChart(WindowHandle owner, const ChartData& chart, const ExportRequest& request) {
    auto fail = [&]() {
        if (!request.quiet) ShowMessageBox(owner, StringText(45), "Export", MbOk | MbIconError);
        return 0;
    };
    if (request.fileName.empty() || DirectoryExists(request.fileName)) return fail();
    const std::string symbol = ExportSymbol(request.symbol);
    std::string content;
    if (request.header) content += request.layout + '\n';
    int written = 0;
    // The date series may be shorter than the chart's count, and each record's date is read below.
    const int count = std::min<int>(chart.count, static_cast<int>(chart.series[SerDate].size()));
    if (count > 0) {  // room for every line at the first line's length, with some to spare
        AppendExportLine(content, chart, 0, request.layout, symbol);
        content.reserve(content.size() + (content.size() + 8) * static_cast<std::size_t>(count));
        // Takes the trial line off again, leaving only the header, if there is one; record 0 must
        // still pass the range test.
        content.resize(request.header ? request.layout.size() + 1 : 0);
    }
    for (int i = 0; i < count; ++i) {
        const int day = RecordDayNumber(static_cast<PackedDate>(chart.series[SerDate][i]));
        // Both ends are included.
        if (day < request.firstDay || day > request.lastDay) continue;
        AppendExportLine(content, chart, i, request.layout, symbol);
        content += '\n';
        ++written;
    }
    // No record in the range: the file stays exactly as it was.
    if (written == 0) return 0;
    const bool ok = request.append ? AppendToFile(request.fileName, content)
                                   : WriteFileAtomically(request.fileName, content);
    return ok ? written : fail();
}

std::string ExportDoneText(int count, int firstDay, int lastDay, const std::string& fileName) {
    auto date = [](int day) {
        char text[20];
        const CalendarDate d = DateFromDayNumber(day);
        // The calendar date counts its years from 1900 while PackDate takes the full year: 124
        // becomes 2024. The text is copied into a string before the local buffer goes away.
        return std::string(FormatDate(text, DisplayDateForm(), PackDate(d.year + 1900, d.month, d.day)));
    };
    return "The export of " + std::to_string(count) + " ASCII records (" + date(firstDay) + " to " + date(lastDay) +
           ") to file " + fileName + " was completed successfully!";
}

std::string ExportNothingText(const std::string& fileName) { return "No records were exported to " + fileName + "!"; }
