// The list operations of the data sources, for the Open Chart dialog: the securities
// a directory offers and the description of a chosen name.
#pragma once
#include <string>
#include <vector>

// The names that the index file of the directory offers, in index order: MetaStock
// ("MASTER"), CSI ("QMASTER") and TC2000 ("BASENAME", or the ".NDX" files of the
// directory without one). Other sources list their files by pattern: empty.
std::vector<std::string> ListSecurities(int sourceType, const std::string& directory);

// The text the dialog shows for a chosen name: MetaStock period and date range, the
// CSI entry's description, the Technical Tools symbol, period and contract, the
// TC2000 security name. Empty when the name is unknown, and for ASCII files (their
// descriptions live in the "ASCII Names" section of the settings).
std::string DescribeSecurity(int sourceType, const std::string& directory, const std::string& name);
