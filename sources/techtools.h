// The Technical Tools reader (source type 3): one file per series whose name encodes
// symbol, contract and period (the last letter of the extension). Fixed 16-byte price
// records, 10-byte records for cash and index series ("000." in the name), and
// compressed tick files (".TTT", see techtools_ticks.h).
#pragma once
#include <string>

#include "chart/data_reader.h"

extern const DataReader TechToolsReader;

// "SP, Daily, March 98" for SP___98H.TTD: symbol, period name, contract month and
// year, read from the file name alone; an empty text for a name that holds a path.
std::string TechToolsDescribe(const std::string& fileName);
