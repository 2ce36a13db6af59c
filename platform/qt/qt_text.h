// The program's text as the toolkit's strings: UTF-8, and text that is not UTF-8
// (written by the Windows program) read as cp1252, never as Latin-1 bytes.
#pragma once
#include <QString>
#include <string_view>

#include "platform/text.h"

inline QString QtText(std::string_view text) {
    if (IsUtf8(text)) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromStdString(Cp1252ToUtf8(text));
}
inline QString QtText(const char* text) { return QtText(std::string_view(text ? text : "")); }
