// Reading section "Main" of the settings file into MainOptions, with each key's
// default and limits.
#pragma once
#include <string>

#include "chart/chart_data.h"

inline constexpr int MaxDataDefault = 512;
inline constexpr int MaxDataLimit = 16384;

// Reads every MainOptions key of section "Main" of `file`. Integer keys: "-1" and an
// absent key give the default. Flag keys stored as text count as on when their first
// character is "1".
MainOptions ReadMainOptions(const std::string& file);

// An on/off key stored as text: 1 when its first character is "1".
int ReadProfileFlag(const char* section, const char* key, const char* def, const std::string& file);
