// The CSI reader (source type 2): an index file "QMASTER" of 64-byte text entries,
// and one "F<nnn>.DTA" file of 32-byte records per series, numbered by position.
#pragma once
#include <string>
#include <vector>

#include "chart/data_reader.h"

extern const DataReader CsiReader;

// The names of the entries of the directory's "QMASTER" (at most 120, up to the
// "9999" end mark) that are not marked "1" at byte 51.
std::vector<std::string> CsiList(const std::string& directory);

// The entry's description text (series number, kind or code bytes, period bytes),
// or an empty text when the name is not found.
std::string CsiDescribe(const std::string& directory, const std::string& name);

// A raw 16-bit price under a series' conversion code: decimal places for codes 0 to
// 5, binary fractions written in decimal digits for negative codes.
double CsiPrice(int code, unsigned raw);
