/*
 * Writes a chart list entry as one line of text and reads it back. Formatting puts quotes only
 * around the fields that NeedsQuotes picks, and parsing takes each field in the quoted form or
 * trims it as plain text. The two directions rest on the same rules: what ReadFields trims, splits
 * at or takes for an opening quote is what NeedsQuotes must look for, so a change on one side
 * needs its match on the other.
 */
#include "chartwin/chart_list_entry.h"

#include <cstddef>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

bool NeedsQuotes(const std::string& field, bool commaAllowed) {
    if (field.empty()) return false;
    // A quote matters only at the start, since ReadFields looks for it there alone; further on, a
    // quote or a backslash stays plain, as in C:\data.
    if (IsBlank(field.front()) || IsBlank(field.back()) || field.front() == '"') return true;
    for (char c : field)
        if (c == '\r' || c == '\n' || (c == ',' && !commaAllowed)) return true;
    return false;
}

std::string Field(const std::string& field, bool commaAllowed) {
    if (!NeedsQuotes(field, commaAllowed)) return field;
    std::string out = "\"";
    for (char c : field) {
        switch (c) {
        case '"': out += "\\\""; break;
        // Backslashes are doubled so that a quoted path such as C:\new does not read back with a
        // line break at \n.
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out + '"';
}

// A quoted field starting at text[at] == '"'; `at` moves past its closing quote.
bool ReadQuoted(const std::string& text, std::size_t& at, std::string* field) {
    std::string out;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            at = i + 1;
            *field = out;
            return true;
        }
        // A backslash before any other character is kept as it stands. If no closing quote
        // follows, the result is false, with at and field unchanged.
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == '"' || next == '\\' || next == 'r' || next == 'n') {
                out += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return false;
}

// The three fields, each quoted or plain; false when a field does not end where a
// separator (or, for the last, the end) must follow.
bool ReadFields(const std::string& text, std::string fields[3], bool quotesAllowed) {
    std::size_t at = 0;
    for (int k = 0; k < 3; ++k) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        const bool last = k == 2;
        if (quotesAllowed && at < text.size() && text[at] == '"') {
            if (!ReadQuoted(text, at, &fields[k])) return false;
            while (at < text.size() && IsBlank(text[at])) ++at;
            if (last) return at == text.size();
            if (at == text.size() || text[at] != ',') return false;
            ++at;
            continue;
        }
        const std::size_t end = last ? text.size() : text.find(',', at);
        if (end == std::string::npos) return false;
        fields[k] = Trimmed(text.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

}  // namespace

std::string FormatChartListEntry(const ChartListEntry& entry) {
    return Field(entry.name, false) + "," + Field(entry.tag, false) + "," + Field(entry.directory, true);
}

bool ParseChartListEntry(const std::string& value, ChartListEntry* entry) {
    // The quoted reading may fail with some fields already filled; the plain one, when it
    // succeeds, sets all three anew. In "A"B,T,D the B after the closing quote stops the first
    // reading, and the second gives the name "A"B, quotes included.
    std::string fields[3];
    // Files written before quoting existed hold the plain form only, quotes and all.
    if (!ReadFields(value, fields, true) && !ReadFields(value, fields, false)) return false;
    if (fields[0].empty()) return false;
    *entry = ChartListEntry{fields[0], fields[1], fields[2]};
    return true;
}
