// The TC2000 reader (source type 4): daily data, one binary ".NDX" file per symbol in
// a subdirectory named by its initial letter under a data root. "TELEFILE" (line 10)
// names the root; "BASENAME" in the root lists the symbols.
#pragma once
#include <string>
#include <vector>

#include "chart/data_reader.h"

extern const DataReader Tc2000Reader;

// The data root for a chosen directory: line 10 of its "TELEFILE" without quotes
// and surrounding blanks, with '\' read as '/' and a drive letter dropped; relative
// roots are taken inside the chosen directory. Without a usable "TELEFILE" (or when
// the root it names does not exist) the root is the chosen directory itself.
std::string Tc2000DataRoot(const std::string& directory);

// The symbols of the root's "BASENAME", or the ".NDX" files of the directory itself
// when there is no "BASENAME".
std::vector<std::string> Tc2000List(const std::string& directory);

// The security name in the header of the symbol's file, trailing blanks removed, or
// an empty text when the symbol cannot be resolved.
std::string Tc2000Describe(const std::string& directory, const std::string& symbol);
