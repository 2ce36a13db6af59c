// The MetaStock reader (source type 1): an index file "MASTER" naming the securities
// of a directory, and one "F<n>.DAT" file of MBF-single records per security.
#pragma once
#include <string>
#include <vector>

#include "chart/data_reader.h"

extern const DataReader MetaStockReader;

// The names of the entries of the directory's "MASTER" that the Open Chart dialog
// offers (5 or 7 fields, a name, period D, W, M, Y or I); empty without a "MASTER".
std::vector<std::string> MetaStockList(const std::string& directory);

// "[D] 01/02/97 to 06/30/98": the period and date range of the named entry, or an
// empty text when the name is not found.
std::string MetaStockDescribe(const std::string& directory, const std::string& name);
