// Reading section "Main" of the settings file into MainOptions, with each key's
// default and limits.
#pragma once
#include <string>

#include "chart/chart_data.h"
#include "platform/draw.h"

inline constexpr int MaxDataDefault = 512;
inline constexpr int MaxDataLimit = 16384;

// Reads every MainOptions key of section "Main" of `file`. Integer keys: "-1" and an
// absent key give the default. Flag keys stored as text count as on when their first
// character is "1".
MainOptions ReadMainOptions(const std::string& file);

// An on/off key stored as text: 1 when its first character is "1".
int ReadProfileFlag(const char* section, const char* key, const char* def, const std::string& file);
// Writes an on/off key as "1" or "0".
void WriteProfileFlag(const char* section, const char* key, bool on, const std::string& file);

// A font key of "Main" ("TextFont", "StatusFont", "LabelFont", "DataFont"): the
// default frame font when the key is absent or does not parse.
FontSpec ReadMainFont(const char* key, const std::string& file);
