// The token machinery shared by the ASCII file reader and its single-line parser.
#pragma once
#include <cstddef>

#include "chart/chart_data.h"

// One record's text split into tokens at any character of the separator set; a run
// of separators counts as one.
struct AsciiTokens {
    static constexpr std::size_t Capacity = 192;
    char text[Capacity] = {};
    char separators[5] = {' ', ',', '\t', '\n', '\0'};
    const char* cursor = nullptr;  // the next unread token, nullptr when used up
    // Each character's kind, made by SetFractions: token text, separator, or the end.
    enum Kind : unsigned char { TokenChar, Separator, End };
    unsigned char kinds[256] = {};

    AsciiTokens() { SetFractions(0); }
    bool fractions = false;

    void SetFractions(int supportFraction);
    // Points the cursor at the first token of `text`.
    void Start() { StartAt(text); }
    // Points the cursor at the first token of another text that is not cleaned: without
    // fractions the characters that cleaning blanks out separate tokens as blanks do.
    void StartAt(const char* line) {
        const char* p = line;
        while (IsSeparator(*p)) ++p;
        cursor = *p ? p : nullptr;
    }
    bool IsSeparator(char c) const { return kinds[static_cast<unsigned char>(c)] == Separator; }
    bool InToken(char c) const { return kinds[static_cast<unsigned char>(c)] == TokenChar; }
    int CountTokens() const;
};

// Replaces quotes, carriage returns, line feeds and character 26 by blanks and
// removes leading and trailing blanks, in place.
void CleanLine(char* text);
// The same while copying `length` characters of `text` into `out` (room for length + 1).
void CopyCleanLine(char* out, const char* text, std::size_t length);

PackedDate TokenDate(AsciiTokens& tokens, int letter);
double TokenValue(AsciiTokens& tokens);
