// The loading pipeline: the request, the source types, the reader operations and the load.
#pragma once
#include <string>
#include <cstdint>

#include "chart/chart_data.h"

enum SourceType : std::int16_t {
    SourceAscii = 0,     // "CSV"
    SourceMetaStock = 1, // "MS"
    SourceCsi = 2,       // "CSI"
    SourceTechTools = 3, // "TT"
    SourceTc2000 = 4,    // "TC2000"
    SourceEms = 5,       // "EMS": recognised, no reader
};

// The code by which group files, DDE commands and chart sections name a source
// ("??" for an unknown value), and the reverse lookup (-1 when unknown).
const char* SourceTypeCode(int sourceType);
int SourceTypeFromCode(const char* code);

// The identity of the data to load.
struct OpenRequest {
    char fileName[PathSize] = {};
    char directory[PathSize] = {};
    char symbol[32] = {};  // cut to fit: display, topics and section names only
    std::int16_t sourceType = 0;
};

// The request every reader reads in Open. One per program: a load is one
// uninterrupted run on the user-interface thread.
OpenRequest& CurrentOpenRequest();

// The seven operations of a data reader.
struct DataReader {
    int (*Open)();
    void (*Close)();
    std::int32_t (*CountRecords)(std::int32_t* dataExtent);
    int (*ReadLayout)(char* format /* 11 chars */, std::int32_t* period);
    int (*NextRecord)();
    PackedDate (*ReadDate)(int letter);
    double (*ReadValue)(int letter);
    // Optional: moves past `count` records as that many NextRecord calls would, without
    // reading them; returns how many it passed (fewer at the end of the data).
    std::int32_t (*SkipRecords)(std::int32_t count) = nullptr;
};

// What a load needs of the readers, which build on this folder and hand it over
// (sources/reader_table.h): the reader installed for a source type (nullptr when none
// exists) and the description lookup of the sources that have one (Technical Tools,
// TC2000), which writes at most size-1 characters and returns nonzero when found.
struct SourceReaders {
    const DataReader* (*readerFor)(int sourceType) = nullptr;
    int (*describe)(int sourceType, const char* directory, const char* symbol, char* out, int size) = nullptr;
};

using ReadDateFn = PackedDate (*)(int letter);
using ReadValueFn = double (*)(int letter);

// A reader that refuses a file for a reason of its own (a title line it cannot map) sets
// the text that the failed load shows in place of its numbered message; the load
// shows it once and clears it.
void SetReaderFailureText(const std::string& text);

// Loads the chart's series through `readers`; 1 on success, 0 after a message box has
// been shown. LoadChart (sources/reader_table.h) loads through the readers of every source.
int LoadChartWith(const SourceReaders& readers, WindowHandle chartWindow, ChartData& chart, int maxRecords, int period);

// The note for a load that kept fewer records than the source holds ("Showing the last 512 of
// 20,000 records: Options > File Import > Data Units"); empty when every record was kept.
std::string LeftOutRecordsNote(const ChartData& chart);

// Reads one record through the two functions and stores it at index count, then
// counts it; true when it was stored. Nothing is read or stored when count has
// reached capacity; a record whose date is no calendar date (13/45/2019, 2/30/2019,
// an empty date) is read and left out: nothing of it is kept.
bool AppendRecord(ChartData& chart, const SeriesPointers& series, ReadDateFn readDate, ReadValueFn readValue);

// The fields of a record under the chart's format, worked out once for the records of a
// load: the letter each is read with, and where it is kept (no series: read, not kept).
struct RecordPlan {
    struct Field {
        int letter;       // handed to the read function: the format letter, or a date's form digit
        bool date;        // read with readDate
        bool price;       // scaled by 1000 before it is truncated
        std::int32_t* series;
        int range;        // the SeriesRange it widens, -1 for none
    } fields[FormatSize];
    int count = 0;
};
RecordPlan PlanRecord(const ChartData& chart, const SeriesPointers& series);
bool AppendRecord(ChartData& chart, const RecordPlan& plan, ReadDateFn readDate, ReadValueFn readValue);

// A reader that knows it tells the line of the file that its last NextRecord read
// (1 for the first line), so that a record left out can be named by its line.
void SetReaderLineNumber(std::int32_t line);

// Shows string `stringNumber` in a message box captioned "Error" owned by the chart's parent.
void ReportLoadError(WindowHandle chartWindow, int stringNumber);
// While one lives, ReportLoadError keeps its message instead of showing it (a load that
// no user asked for, such as a followed file read again).
class QuietLoadErrors {
public:
    QuietLoadErrors();
    ~QuietLoadErrors();
    QuietLoadErrors(const QuietLoadErrors&) = delete;
    QuietLoadErrors& operator=(const QuietLoadErrors&) = delete;
    // The last message kept ("" for none).
    std::string Message() const;

private:
    bool was_;
};
// While not empty, each message of ReportLoadError names this file below its text
// (several files opened at once); "" ends it.
void SetLoadErrorSubject(const std::string& path);

// Compresses the loaded daily series in place into weekly (0) or monthly (3) periods.
// Any other period leaves the daily series as they are.
void CompressPeriods(WindowHandle chartWindow, ChartData& chart, int period);

// Converts a reader's value to a stored integer: truncated toward zero, held within
// the 32-bit range (NaN gives 0). Decimal text such as 4.35 scaled by 1000 gives 4350
// although the binary product is 4349.999...: the nudge is relative, far above the
// rounding error of text-to-binary conversion and of the scaling and far below any digit
// the text can carry, and keeps the sign, so the conversion truncates toward zero.
inline std::int32_t TruncateValue(double value) {
    if (value != value) return 0;
    const double t = value + value * 1e-12;
    if (t >= 2147483647.0) return INT32_MAX;
    if (t <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(t);
}

// What the pipeline needs of the display: the wait cursor around a load and the owner
// of its message box (the chart window's parent). The display layer installs them;
// headless runs (tests, --dump) leave them unset.
struct LoadDisplayHooks {
    int (*showWaitCursor)() = nullptr;             // returns what restoreCursor gets back
    void (*restoreCursor)(int previous) = nullptr;
    WindowHandle (*parentWindow)(WindowHandle window) = nullptr;
};
void SetLoadDisplayHooks(const LoadDisplayHooks& hooks);
