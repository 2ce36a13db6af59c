// User text on Linux: UTF-8, with a way in for text written by the Windows program
// (cp1252), and upper-casing that knows the letters beyond ASCII.
#pragma once
#include <string>
#include <string_view>

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF). Plain ASCII is UTF-8.
bool IsUtf8(std::string_view text);

// The cp1252 (Windows Western) text as UTF-8. The five bytes cp1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same number.
std::string Cp1252ToUtf8(std::string_view text);

// The text as UTF-8: unchanged when it is UTF-8 already, else read as cp1252.
std::string TextAsUtf8(std::string_view text);

// The text in upper case, letter by letter through the toolkit's Unicode tables
// ("börse" gives "BÖRSE", "straße" gives "STRASSE"). Bytes that are not UTF-8 keep
// their value; only their ASCII letters are upper-cased. For display and comparison
// only: a path keeps its own case.
std::string UpperCaseText(std::string_view text);

// The longest start of `text` of at most `maxBytes` bytes that does not end inside
// a UTF-8 character (a text that is not UTF-8 is cut at `maxBytes`).
std::size_t Utf8CutLength(std::string_view text, std::size_t maxBytes);
