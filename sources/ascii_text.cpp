#include "sources/ascii_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "chart/data_reader.h"
#include "chart/dates.h"
#include "sources/ascii_reader.h"

void AsciiTokens::SetFractions(int supportFraction) {
    // With fractions a blank belongs to the number ("34 7/8"): the blank's place in
    // the set is taken by a second comma.
    separators[0] = supportFraction == 1 ? ',' : ' ';
    std::memset(separates, 0, sizeof separates);
    for (int i = 0; i < 4; ++i) separates[static_cast<unsigned char>(separators[i])] = true;
}

void AsciiTokens::Start() {
    const char* p = text;
    while (IsSeparator(*p)) ++p;
    cursor = *p ? p : nullptr;
}

int AsciiTokens::CountTokens() const {
    int n = 0;
    const char* p = text;
    while (*p) {
        while (IsSeparator(*p)) ++p;
        if (!*p) break;
        ++n;
        while (*p && !IsSeparator(*p)) ++p;
    }
    return n;
}

bool AsciiTokens::Take(char* out, std::size_t size) {
    if (!cursor) {
        if (size) out[0] = '\0';
        return false;
    }
    const char* p = cursor;
    std::size_t n = 0;
    while (*p && !IsSeparator(*p)) {
        if (n + 1 < size) out[n++] = *p;
        ++p;
    }
    if (size) out[n] = '\0';
    while (IsSeparator(*p)) ++p;
    cursor = *p ? p : nullptr;
    return true;
}

void CleanLine(char* text) {
    for (char* p = text; *p; ++p)
        if (*p == '"' || *p == '\r' || *p == '\n' || *p == 26) *p = ' ';
    std::size_t len = std::strlen(text);
    while (len > 0 && text[len - 1] == ' ') text[--len] = '\0';
    std::size_t lead = 0;
    while (text[lead] == ' ') ++lead;
    if (lead) std::memmove(text, text + lead, len - lead + 1);
}

namespace {

// A decimal integer with an optional sign, digits up to the first other character;
// held within +-1e15 so that no arithmetic overflows. 0 when no digit is there.
double WholeNumber(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    double v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) v = v < 1e15 ? v * 10 + (*p - '0') : 1e15;
    if (v > 1e15) v = 1e15;
    return negative ? -v : v;
}

double Decimal(const char* p, const char* end) {
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    double v = 0;
    // Fixed notation only: "inf", "nan" and exponents are no prices.
    std::from_chars_result r = std::from_chars(p, end, v, std::chars_format::fixed);
    if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return negative ? -v : v;
}

double Fraction(const char* p, const char* end) {
    const char* slash = static_cast<const char*>(std::memchr(p, '/', static_cast<std::size_t>(end - p)));
    if (!slash) return WholeNumber(p, end);
    double numerator = WholeNumber(p, slash);
    double denominator = WholeNumber(slash + 1, end);
    return denominator == 0 ? 0.0 : numerator / denominator;
}

}  // namespace

double AsciiPriceValue(const char* text) {
    if (!text) return 0.0;
    const char* p = text;
    while (*p == ' ') ++p;
    // One pass finds the end and the first point, colon and blank.
    const char *point = nullptr, *colon = nullptr, *blank = nullptr, *end = p;
    for (; *end; ++end) {
        if (*end == '.' && !point) point = end;
        else if (*end == ':' && !colon) colon = end;
        else if (*end == ' ' && !blank) blank = end;
    }
    while (end > p && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n')) --end;
    if (point && point < end) return Decimal(p, end);
    if (colon && colon < end) return WholeNumber(p, colon) + WholeNumber(colon + 1, end) / 32.0;
    if (blank && blank < end) return WholeNumber(p, blank) + Fraction(blank + 1, end);
    return Fraction(p, end);
}

PackedDate TokenDate(AsciiTokens& tokens, int letter) {
    char token[16];
    if (!tokens.Take(token, sizeof token)) return 0;
    return ParseDate(token, static_cast<char>(letter & 0xFF));
}

double TokenValue(AsciiTokens& tokens) {
    char token[AsciiTokens::Capacity];
    if (!tokens.Take(token, sizeof token)) return 0.0;
    return AsciiPriceValue(token);
}

// The single-line parser for records arriving one line at a time.
namespace {
AsciiTokens& LineTokens() {
    static AsciiTokens tokens;
    return tokens;
}
}  // namespace

void AsciiBeginLine(const char* text, int supportFraction) {
    AsciiTokens& t = LineTokens();
    std::size_t n = 0;
    if (text)
        for (; n < AsciiTokens::Capacity - 1 && text[n]; ++n) t.text[n] = text[n];
    t.text[n] = '\0';
    CleanLine(t.text);
    t.SetFractions(supportFraction);
    t.Start();
}

PackedDate AsciiLineReadDate(int letter) { return TokenDate(LineTokens(), letter); }

double AsciiLineReadValue(int) { return TokenValue(LineTokens()); }

int AsciiAppendLine(ChartData& chart, const char* line, int supportFraction) {
    // A chart without its close series (never loaded, or released) takes no record.
    if (!chart.present[SerClose] || !ReserveRecords(chart, 1, 0)) return 0;
    AsciiBeginLine(line, supportFraction);
    SeriesPointers series = LockSeries(chart);
    const bool stored = AppendRecord(chart, series, AsciiLineReadDate, AsciiLineReadValue);
    UnlockSeries(chart);
    return stored ? 1 : -1;
}
