/*
 * Turns text files with a line of column titles into the comma-separated records that the token
 * rules read. IsTitleLine recognises such a line, and MapTitles then matches its titles to known
 * names and settles the delimiter, decimal mark, date form and layout, looking at the first record
 * for the dates. RebuildTitledRecord applies that map to one record at a time, so MapTitles must
 * have succeeded first. The only state carried between records is the TitledColumns the caller
 * holds, and the layout letters and the rebuilt fields must keep the same order.
 */
#include "sources/ascii_titles.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The order of the tests matters: a semicolon wins over a comma because in "09.01.2023;1,5" the
// comma is a decimal mark. MapTitles asks this once for the title line, and the records are split
// with the same answer.
char Delimiter(const char* line) {
    if (std::strchr(line, ';')) return ';';
    if (std::strchr(line, ',')) return ',';
    if (std::strchr(line, '\t')) return '\t';
    return ' ';
}

std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return s.substr(b, e - b);
}

// Splits at the delimiter; a field may be quoted ("1,234.5", with "" for a quote).
// Blank-delimited lines take a run of blanks and tabs as one separator.
std::vector<std::string> SplitFields(const char* line, char delimiter) {
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    const bool blanks = delimiter == ' ';
    // Each field is trimmed once; blank-delimited lines keep no empty field.
    auto finish = [&] {
        std::string trimmed = Trimmed(field);
        // With any other delimiter an empty field is kept, because columns are found by position:
        // dropping the gap in "20230109,,5" would move the 5 from column 2 to column 1.
        if (!blanks || !trimmed.empty()) fields.push_back(std::move(trimmed));
        field.clear();
    };
    for (const char* p = line;; ++p) {
        const char c = *p;
        // A line end closes the last field even inside an open quote, so a quoted field cannot run
        // on into another line.
        if (c == '\0' || c == '\n' || c == '\r' || c == 26) {
            finish();
            break;
        }
        if (c == '"') {
            if (quoted && p[1] == '"') {
                field += '"';
                ++p;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && (blanks ? (c == ' ' || c == '\t') : c == delimiter)) {
            finish();
        } else {
            field += c;
        }
    }
    return fields;
}

// The title's letters, lower case: "<OPENINT>" and "Open Interest" both give "openint…".
std::string TitleKey(const std::string& title) {
    std::string key;
    // Blanks, digits and punctuation vanish, so "Close/Last" becomes "closelast" and the name
    // lists in MapTitles need only lower-case letters.
    for (char c : title) {
        if (c >= 'A' && c <= 'Z') key += static_cast<char>(c - 'A' + 'a');
        else if (c >= 'a' && c <= 'z') key += c;
    }
    return key;
}

bool OneOf(const std::string& key, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (key == n) return true;
    return false;
}

struct Ymd {
    // A year of 0 stands for a date that could not be read; RebuildTitledRecord tests for it.
    int year = 0, month = 0, day = 0;
};

// Up to three numbers separated by "-", "/" or "."; the count read.
int DateParts(const std::string& text, int parts[3], int digits[3], char* separator) {
    int n = 0;
    size_t i = 0;
    *separator = 0;
    while (n < 3 && i < text.size()) {
        if (!IsDigit(text[i])) return 0;
        // Nine digits at most keep the value within an int. The digit count is returned beside the
        // value because RecogniseDate tells a leading year by its four digits.
        int v = 0, d = 0;
        while (i < text.size() && IsDigit(text[i]) && d < 9) v = v * 10 + (text[i++] - '0'), ++d;
        parts[n] = v;
        digits[n++] = d;
        if (i < text.size() && (text[i] == '-' || text[i] == '/' || text[i] == '.')) {
            if (!*separator) *separator = text[i];
            ++i;
        } else {
            break;
        }
    }
    return n;
}

// The date and time halves of a field such as "2023-01-09 09:30:00" or "2023-01-09T09:30Z".
void SplitDateTime(const std::string& field, std::string* date, std::string* time) {
    size_t cut = field.find_first_of(" T");
    *date = field.substr(0, cut);
    *time = cut == std::string::npos ? "" : Trimmed(field.substr(cut + 1));
}

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

// Judges the form from one date, and MapTitles keeps the answer for the whole file. "2023-01-09"
// is year first by its four digits, "13/01/2023" is day first because 13 is no month, and
// "01/09/2023" follows dayFirst. Ten bare digits count as Unix seconds only in a column whose
// title starts with "time".
TitledDateForm RecogniseDate(const std::string& text, bool timeColumn, bool dayFirst) {
    if (AllDigits(text)) {
        if (timeColumn && text.size() == 10) return TitledDateForm::UnixSeconds;
        return text.size() == 8 ? TitledDateForm::PackedYmd : TitledDateForm::None;
    }
    int parts[3], digits[3];
    char separator;
    if (DateParts(text, parts, digits, &separator) != 3) return TitledDateForm::None;
    if (digits[0] == 4) return TitledDateForm::YearMonthDay;
    // Dotted dates are written day first; otherwise the system's order decides, unless
    // the first part cannot be a month.
    if (separator == '.' || dayFirst || parts[0] > 12) return TitledDateForm::DayMonthYear;
    return TitledDateForm::MonthDayYear;
}

Ymd ReadDate(const std::string& text, TitledDateForm form) {
    Ymd d;
    if (form == TitledDateForm::PackedYmd) {
        if (!AllDigits(text) || text.size() != 8) return d;
        const long v = std::atol(text.c_str());
        // 20230109 splits into 2023, 1 and 9. Month and day are not checked against the calendar
        // here.
        return {static_cast<int>(v / 10000), static_cast<int>(v / 100 % 100), static_cast<int>(v % 100)};
    }
    int parts[3] = {0, 0, 0}, digits[3];
    char separator;
    if (DateParts(text, parts, digits, &separator) != 3) return d;
    switch (form) {
        case TitledDateForm::YearMonthDay: return {parts[0], parts[1], parts[2]};
        case TitledDateForm::MonthDayYear: return {parts[2], parts[0], parts[1]};
        case TitledDateForm::DayMonthYear: return {parts[2], parts[1], parts[0]};
        default: return d;
    }
}

// "09:30", "09:30:15", "093015" or "0930" as HHMMSS; -1 when unreadable.
long ReadTime(const std::string& text) {
    if (AllDigits(text) && text.size() <= 6) {
        const long v = std::atol(text.c_str());
        // Up to four digits are hours and minutes, so "0930" becomes 930 * 100 = 93000, while
        // "093015" is already complete as 93015.
        return text.size() <= 4 ? v * 100 : v;
    }
    int h = 0, m = 0, s = 0;
    // Two converted numbers are enough, and the seconds then stay 0. The scan stops at the first
    // character that does not fit, so "09:30Z" gives 93000.
    if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &s) >= 2 && h >= 0 && h < 24 && m >= 0 && m < 60 && s >= 0 &&
        s < 61)
        return h * 10000L + m * 100 + s;
    return -1;
}

// A price or count field with "." as decimal mark; "0" for an empty one.
std::string NumberText(const std::string& field, bool decimalComma) {
    if (field.empty()) return "0";
    // With a decimal comma a point is a thousands mark ("1.234,5"); otherwise a comma is.
    std::string out;
    for (char c : field) {
        // "1.234,5" with a decimal comma loses its point and becomes "1234.5"; "1,234.5" without
        // one loses its comma and gives the same text.
        if (c == (decimalComma ? '.' : ',') || c == ' ' || c == '\'') continue;
        out += decimalComma && c == ',' ? '.' : c;
    }
    return out.size() > 24 ? out.substr(0, 24) : out;
}

}  // namespace

// A single digit anywhere rules the line out, which keeps records from passing as titles. Two
// fields with letters are required because a layout line such as "DOHLCV" is one field and must be
// left to the caller's other branch.
bool IsTitleLine(const char* line) {
    if (!line) return false;
    int named = 0;
    for (const std::string& f : SplitFields(line, Delimiter(line))) {
        for (char c : f)
            if (IsDigit(c)) return false;
        if (!TitleKey(f).empty()) ++named;
    }
    return named >= 2;
}

// Returns "" on success, or the reason as a phrase that the caller builds into its message. The
// map is filled locally and copied to `out` only at the end, so a failure leaves `out` as it was.
std::string MapTitles(const char* titleLine, const char* firstRecord, bool dayFirst, TitledColumns* out) {
    TitledColumns map;
    map.delimiter = Delimiter(titleLine);
    map.decimalComma = map.delimiter == ';';
    const std::vector<std::string> titles = SplitFields(titleLine, map.delimiter);
    int timeNamed = -1;
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
        const std::string key = TitleKey(titles[i]);
        auto take = [&](int& column, std::initializer_list<const char*> names) {
            // The first matching column wins: with both "Close" and "Last" present, the one
            // further left supplies the close.
            if (column < 0 && OneOf(key, names)) column = i;
        };
        take(map.date, {"date", "day", "tradedate", "tradingday", "datetime"});
        take(timeNamed, {"time", "timestamp"});
        take(map.open, {"open", "o", "opening", "openprice"});
        take(map.high, {"high", "h", "hi", "highprice"});
        take(map.low, {"low", "l", "lo", "lowprice"});
        take(map.close, {"close", "c", "last", "closelast", "closeprice", "settle", "price"});
        take(map.volume, {"volume", "vol", "v", "totalvolume"});
        take(map.interest, {"openinterest", "openint", "oi", "interest"});
    }
    std::vector<std::string> record;
    if (firstRecord) record = SplitFields(firstRecord, map.delimiter);
    // A record shorter than the title line, or no record at all, yields "" here; an empty date is
    // then refused below as unreadable.
    auto field = [&](int column) { return column >= 0 && column < static_cast<int>(record.size()) ? record[column] : ""; };

    bool timeInDate = false;
    if (map.date < 0 && timeNamed >= 0) {
        // A column called time alone carries the date: Unix seconds or a date and time.
        map.date = timeNamed;
        // Cleared so that this column is not also taken for a separate time column, which would
        // make RebuildTitledRecord read the whole field as a time.
        timeNamed = -1;
    }
    if (map.date < 0) return "there is no date column";
    if (map.close < 0) return "there is no close column";
    std::string datePart, timePart;
    SplitDateTime(field(map.date), &datePart, &timePart);
    map.dateForm = RecogniseDate(datePart, TitleKey(titles[map.date]).rfind("time", 0) == 0, dayFirst);
    if (map.dateForm == TitledDateForm::None)
        return "the first record has no date that can be read (\"" + field(map.date) + "\")";
    timeInDate = map.dateForm == TitledDateForm::UnixSeconds || ReadTime(timePart) >= 0;
    // A time column of its own takes precedence over a time inside the date field. When `map.time`
    // equals `map.date`, RebuildTitledRecord takes the time from the date field.
    map.time = timeNamed >= 0 ? timeNamed : timeInDate ? map.date : -1;

    // The letters follow a fixed order whatever the file's own order: titles "Close,Date,Open"
    // give "D7OC". RebuildTitledRecord must write its fields in this same order.
    std::string layout = "D7";
    if (map.time >= 0) layout += 'T';
    const struct {
        int column;
        char letter;
    } fields[] = {{map.open, 'O'}, {map.high, 'H'}, {map.low, 'L'}, {map.close, 'C'}, {map.volume, 'V'}, {map.interest, 'I'}};
    for (const auto& f : fields)
        if (f.column >= 0) layout += f.letter;
    std::snprintf(map.layout, FormatSize, "%s", layout.c_str());
    *out = map;
    return "";
}

// Writes one field for each entry of the layout, even when the source field is missing or
// unreadable. Commas join them because a comma separates tokens with fractions on or off, while a
// blank does so only with fractions off.
void RebuildTitledRecord(const TitledColumns& map, const char* line, char* out, std::size_t size) {
    const std::vector<std::string> fields = SplitFields(line, map.delimiter);
    auto field = [&](int column) { return column >= 0 && column < static_cast<int>(fields.size()) ? fields[column] : ""; };
    std::string datePart, timePart;
    const std::string dateField = field(map.date);
    Ymd date;
    long time = 0;
    if (map.dateForm == TitledDateForm::UnixSeconds) {
        // Twelve digits at most keep the number well inside the range of atoll. The seconds are
        // read as UTC: 1673256600 gives 2023, 1, 9 and the time 93000.
        if (AllDigits(dateField) && dateField.size() <= 12) {
            const std::time_t seconds = static_cast<std::time_t>(std::atoll(dateField.c_str()));
            std::tm tm{};
            if (gmtime_r(&seconds, &tm)) {
                date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
                time = tm.tm_hour * 10000L + tm.tm_min * 100 + tm.tm_sec;
            }
        }
    } else {
        SplitDateTime(dateField, &datePart, &timePart);
        date = ReadDate(datePart, map.dateForm);
        const long t = ReadTime(map.time == map.date ? timePart : field(map.time));
        // A missing or unreadable time becomes midnight, so the record keeps its date and its
        // field count.
        time = t < 0 ? 0 : t;
    }
    // The bounds hold the date to exactly eight digits, which also fits `buf`. A date outside
    // them, or the year 0 of a failed read, is written as "0" so that the later fields keep their
    // places.
    std::string text = date.year > 0 && date.year <= 9999 && date.month >= 0 && date.month <= 99 && date.day >= 0 &&
                               date.day <= 99
                           ? [&] {
                                 char buf[16];
                                 std::snprintf(buf, sizeof buf, "%04d%02d%02d", date.year, date.month, date.day);
                                 return std::string(buf);
                             }()
                           : std::string("0");
    if (map.time >= 0) text += "," + std::to_string(time);
    // NumberText turns an empty field into "0". This matters because the tokeniser takes a run of
    // commas as one separator, so an empty field would shift every later value one place to the
    // left.
    for (int column : {map.open, map.high, map.low, map.close, map.volume, map.interest})
        if (column >= 0) text += "," + NumberText(field(column), map.decimalComma);
    std::snprintf(out, size, "%s", text.c_str());
}
