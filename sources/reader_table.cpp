// The reader of each source type. Each reader is a table of seven operations in its own module.
#include "chart/data_reader.h"

extern const DataReader AsciiReader;

const DataReader* ReaderForSource(int sourceType) {
    switch (sourceType) {
        case SourceAscii: return &AsciiReader;
        default: return nullptr;
    }
}

int LookupDescription(int sourceType, const char* directory, const char* symbol, char* out, int size) {
    (void)sourceType; (void)directory; (void)symbol;
    if (size > 0) out[0] = '\0';
    return 0;
}
