// Text helpers for the fixed-size character fields of the program's records.
#pragma once
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text.h"

// The text in upper case, Unicode-aware, for display and comparison (the file system
// keeps its case).
inline std::string UpperCase(std::string_view text) { return UpperCaseText(text); }

// Copies at most size - 1 bytes and terminates, never cutting a UTF-8 character in
// two; a field of size 0 is left alone.
inline void CopyText(char* out, std::size_t size, std::string_view text) {
    if (!out || size == 0) return;
    const std::size_t n = Utf8CutLength(text, size - 1);
    std::memcpy(out, text.data(), n);
    out[n] = '\0';
}

// The same from a character field, read no further than the size of the copy.
inline void CopyText(char* out, std::size_t size, const char* text) {
    CopyText(out, size, text ? std::string_view(text, strnlen(text, size)) : std::string_view());
}

// Copies the whole text and terminates, or copies nothing and returns false when it
// does not fit (a cut path or name would name another file).
inline bool CopyWhole(char* out, std::size_t size, std::string_view text) {
    if (!out || text.size() >= size) return false;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return true;
}
