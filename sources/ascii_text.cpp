#include "sources/ascii_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "chart/data_reader.h"
#include "chart/dates.h"
#include "sources/ascii_reader.h"

void AsciiTokens::SetFractions(int supportFraction) {
    // With fractions a blank belongs to the number ("34 7/8"): the blank's place in
    // the set is taken by a second comma.
    fractions = supportFraction == 1;
    separators[0] = fractions ? ',' : ' ';
    std::memset(kinds, TokenChar, sizeof kinds);
    kinds[0] = End;
    for (int i = 0; i < 4; ++i) kinds[static_cast<unsigned char>(separators[i])] = Separator;
    // Cleaning turns these into blanks; a cleaned text never holds them.
    if (!fractions)
        for (char c : {'"', '\r', '\x1a'}) kinds[static_cast<unsigned char>(c)] = Separator;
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

void CleanLine(char* text) { CopyCleanLine(text, text, std::strlen(text)); }

void CopyCleanLine(char* out, const char* text, std::size_t length) {
    // The text ends at a zero byte, as a C string would.
    if (const void* zero = std::memchr(text, '\0', length))
        length = static_cast<std::size_t>(static_cast<const char*>(zero) - text);
    if (out != text) std::memcpy(out, text, length);
    // Quotes, line ends and character 26 become blanks; the loop has no branch to miss.
    for (std::size_t i = 0; i < length; ++i) {
        const char c = out[i];
        const bool blank = (c == '"') | (c == '\r') | (c == '\n') | (c == 26);
        out[i] = blank ? ' ' : c;
    }
    std::size_t end = length;
    while (end > 0 && out[end - 1] == ' ') --end;
    std::size_t first = 0;
    while (first < end && out[first] == ' ') ++first;
    if (first) std::memmove(out, out + first, end - first);
    out[end - first] = '\0';
}

namespace {

// A decimal integer with an optional sign, digits up to the first other character;
// held within +-1e15 so that no arithmetic overflows. 0 when no digit is there.
double WholeNumber(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    constexpr std::uint64_t kLimit = 1000000000000000ULL;
    std::uint64_t v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) v = v < kLimit ? v * 10 + static_cast<unsigned>(*p - '0') : kLimit;
    const double held = static_cast<double>(v > kLimit ? kLimit : v);
    return negative ? -held : held;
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

namespace {

// Where the first point, colon and blank of a price text are (nullptr: none).
struct PriceMarks {
    const char *point = nullptr, *colon = nullptr, *blank = nullptr;
    void Take(const char* q) {
        if (*q == '.') {
            if (!point) point = q;
        } else if (*q == ':') {
            if (!colon) colon = q;
        } else if (*q == ' ' && !blank) {
            blank = q;
        }
    }
};

// The price-text rule over p..end (not terminated), with the marks of that text.
double PriceValue(const char* p, const char* end, const PriceMarks& marks) {
    if (marks.point) return Decimal(p, end);
    if (marks.colon) return WholeNumber(p, marks.colon) + WholeNumber(marks.colon + 1, end) / 32.0;
    if (marks.blank) return WholeNumber(p, marks.blank) + Fraction(marks.blank + 1, end);
    return Fraction(p, end);
}

double PriceValue(const char* p, const char* end) {
    while (p < end && *p == ' ') ++p;
    while (end > p && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\r' || end[-1] == '\n')) --end;
    PriceMarks marks;
    for (const char* q = p; q < end; ++q) marks.Take(q);
    return PriceValue(p, end, marks);
}

}  // namespace

double AsciiPriceValue(const char* text) {
    if (!text) return 0.0;
    return PriceValue(text, text + std::strlen(text));
}

namespace {

// The end of the token at the cursor, and the cursor moved past it and its separators.
const char* TakeInPlace(AsciiTokens& tokens) {
    const char* end = tokens.cursor;
    while (tokens.InToken(*end)) ++end;
    tokens.StartAt(end);
    return end;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

PackedDate TokenDate(AsciiTokens& tokens, int letter) {
    const char* p = tokens.cursor;
    if (!p) return 0;
    const char form = static_cast<char>(letter & 0xFF);
    const char* end = TakeInPlace(tokens);
    PackedDate date = 0;
    if (ParsePlainDate(p, static_cast<std::size_t>(end - p), form, &date)) return date;
    char token[16];
    std::size_t n = 0;
    for (; n + 1 < sizeof token && p + n < end; ++n) token[n] = p[n];
    token[n] = '\0';
    return ParseDate(token, form);
}

double TokenValue(AsciiTokens& tokens) {
    // Read in place: the token ends at the next separator.
    const char* p = tokens.cursor;
    if (!p) return 0.0;
    // The common token, digits with at most one point, is read as it is scanned.
    const auto digit = [](char c) { return static_cast<unsigned char>(c - '0') < 10u; };
    std::uint64_t mantissa = 0;
    const char* q = p;
    for (; digit(*q); ++q) mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
    const char* point = *q == '.' ? q++ : nullptr;
    for (; point && digit(*q); ++q) mantissa = mantissa * 10 + static_cast<unsigned>(*q - '0');
    if (!tokens.InToken(*q)) {
        tokens.StartAt(q);
        const long digits = (q - p) - (point ? 1 : 0);
        if (!point) return digits <= 15 ? static_cast<double>(mantissa) : WholeNumber(p, q);
        // Digits that a double holds exactly over an exact power of ten: one correctly
        // rounded division gives what the decimal conversion gives.
        const long places = q - point - 1;
        if (digits > 0 && digits <= 19 && mantissa <= (1ULL << 53) && places <= 22)
            return static_cast<double>(mantissa) / kExactPowers[places];
        return Decimal(p, q);
    }
    // A token has no separator in it, so with blanks separating it has no blank either;
    // with fractions its blanks are inside the number ("34 7/8") or around it.
    const char* end = TakeInPlace(tokens);
    bool hasPoint = false;
    for (const char* c = p; c < end; ++c) hasPoint |= *c == '.';
    if (hasPoint && *p != ' ' && end[-1] != ' ' && end[-1] != '\t') return Decimal(p, end);
    return PriceValue(p, end);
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
