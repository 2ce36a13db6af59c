// The reader of each source type. Each reader is a table of seven operations in its own module.
#include "sources/reader_table.h"

#include "chart/data_reader.h"
#include "sources/binary_data.h"
#include "sources/csi.h"
#include "sources/metastock.h"
#include "sources/tc2000.h"
#include "sources/techtools.h"

// The extern matters: a const object at namespace scope otherwise has internal linkage and could
// not refer to the table of another module.
extern const DataReader AsciiReader;

const DataReader* ReaderForSource(int sourceType) {
    switch (sourceType) {
        case SourceAscii: return &AsciiReader;
        case SourceMetaStock: return &MetaStockReader;
        case SourceCsi: return &CsiReader;
        case SourceTechTools: return &TechToolsReader;
        case SourceTc2000: return &Tc2000Reader;
        default: return nullptr;
    }
}

// A null symbol finds nothing, and a null directory is passed on as an empty one.
int LookupDescription(int sourceType, const char* directory, const char* symbol, char* out, int size) {
    std::string text;
    if (symbol) {
        if (sourceType == SourceTechTools) text = TechToolsDescribe(symbol);
        else if (sourceType == SourceTc2000) text = Tc2000Describe(directory ? directory : "", symbol);
    }
    // A size of 0 or less leaves `out` untouched; cast unchecked, a negative size would become a
    // huge one. The result still tells whether a description exists.
    if (size > 0) CopyText(out, static_cast<std::size_t>(size), text);
    return text.empty() ? 0 : 1;
}

// Passing both lookups as functions keeps the choice of source out of the loader.
int LoadChart(WindowHandle chartWindow, ChartData& chart, int maxRecords, int period) {
    return LoadChartWith(SourceReaders{ReaderForSource, LookupDescription}, chartWindow, chart, maxRecords, period);
}
