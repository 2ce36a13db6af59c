/*
 * Sends the dialog's list and description requests to the module of the source type, without
 * opening a series or keeping any state.
 */
#include "sources/security_lists.h"

#include "chart/data_reader.h"
#include "sources/csi.h"
#include "sources/metastock.h"
#include "sources/tc2000.h"
#include "sources/techtools.h"

std::vector<std::string> ListSecurities(int sourceType, const std::string& directory) {
    switch (sourceType) {
        case SourceMetaStock: return MetaStockList(directory);
        case SourceCsi: return CsiList(directory);
        case SourceTc2000: return Tc2000List(directory);
        // Technical Tools ends here as well, although DescribeSecurity does know it.
        default: return {};
    }
}

std::string DescribeSecurity(int sourceType, const std::string& directory, const std::string& name) {
    switch (sourceType) {
        case SourceMetaStock: return MetaStockDescribe(directory, name);
        case SourceCsi: return CsiDescribe(directory, name);
        // The symbol alone is enough here; the directory is not used.
        case SourceTechTools: return TechToolsDescribe(name);
        case SourceTc2000: return Tc2000Describe(directory, name);
        default: return {};
    }
}
