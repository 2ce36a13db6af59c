// The in-memory record of one chart: data identity, the eight series, their
// ranges, the visible range and the chart window's child windows.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/types.h"

// Year in bits 0-15, month in bits 16-23, day in bits 24-31; 0 means no date.
using PackedDate = std::uint32_t;
// A price times 1000, truncated toward zero.
using ScaledPrice = std::int32_t;

inline constexpr PackedDate PackDate(int year, int month, int day) {
    return (static_cast<std::uint32_t>(year) & 0xFFFFu) | ((static_cast<std::uint32_t>(month) & 0xFFu) << 16) |
           ((static_cast<std::uint32_t>(day) & 0xFFu) << 24);
}
inline constexpr int DateYear(PackedDate d) { return static_cast<std::int16_t>(d & 0xFFFFu); }
inline constexpr int DateMonth(PackedDate d) { return static_cast<int>((d >> 16) & 0xFFu); }
inline constexpr int DateDay(PackedDate d) { return static_cast<int>((d >> 24) & 0xFFu); }

// Period codes.
enum Period : std::int32_t {
    PeriodWeekly = 0,
    PeriodDaily = 1,
    PeriodQuarterly = 2,
    PeriodMonthly = 3,
    PeriodIntraday = 4,
    PeriodYearly = 5,
    PeriodTicks = 6,  // Technical Tools tick files: a record per trade, times not kept
};

// Series mask bits, used when series blocks are allocated.
enum SeriesMask : unsigned {
    MaskDate = 1,
    MaskVolume = 2,
    MaskOpen = 4,
    MaskHigh = 8,
    MaskLow = 16,
    MaskClose = 32,
    MaskOpenInterest = 64,
    MaskTime = 128,
};

// Indexes into ChartData::series, in the order of the record.
enum SeriesIndex : int {
    SerDate = 0,
    SerTime = 1,
    SerVolume = 2,
    SerOpen = 3,
    SerHigh = 4,
    SerLow = 5,
    SerClose = 6,
    SerOpenInterest = 7,
    SeriesCount = 8,
};

// Indexes into ChartData::ranges.
enum RangeIndex : int {
    RngVolume = 0,
    RngOpen = 1,
    RngHigh = 2,
    RngLow = 3,
    RngClose = 4,
    RngOpenInterest = 5,
    RangeCount = 6,
};

struct SeriesRange {
    std::int32_t maximum = 0;
    std::int32_t minimum = 0;
};

inline constexpr std::int32_t RangeResetMax = INT32_MIN;
inline constexpr std::int32_t RangeResetMin = INT32_MAX;

// The display and behaviour keys of section "Main", one field per key.
struct MainOptions {
    std::int32_t maxData = 512;
    std::int32_t text3D = 1;
    std::int32_t raisedText3D = 1;
    std::int32_t colorPrinting = 0;
    std::int32_t autoLabel = 0;
    std::int32_t vScrollBar = 0;
    std::int32_t horzGrid = 1;
    std::int32_t horzStyle = 2;
    std::int32_t vertGrid = 1;
    std::int32_t vertStyle = 2;
    std::int32_t shortScroll = 5;
    std::int32_t longScroll = 20;
    std::int32_t pfMarkerWidth = 10;
    std::int32_t promptGroup = 1;
    std::int32_t stickyTools = 0;
    std::int32_t chartsPerPage = 1;
    std::int32_t pageArrangement = 1;  // flag beside "ChartsPerPage": cleared only for the value 3
    std::int32_t supportFraction = 0;
    std::int16_t blankSpaces = 0;
    std::int32_t openChartMax = 0;
    std::int32_t followFiles = 1;  // charts follow their data files as other programs write them
    std::int32_t scaleToVisible = 1;  // graphs' shown ranges follow the visible records
};

inline constexpr int MaxIndicatorPanes = 8;
inline constexpr int SymbolSize = 30;
// Paths and file names go up to the system's limit (PATH_MAX).
inline constexpr int PathSize = 4096;
inline constexpr int DirectorySize = PathSize;
inline constexpr int DescriptionSize = 64;
inline constexpr int FormatSize = 11;

// The undo history of the chart's drawings (graph/drawing_history.h).
struct DrawingHistory;

struct ChartData {
    WindowHandle window = nullptr;
    MainOptions options{};
    WindowHandle priceGraph = nullptr;
    WindowHandle indicatorGraphs[MaxIndicatorPanes] = {};
    std::int32_t indicatorIds[MaxIndicatorPanes] = {-1, -1, -1, -1, -1, -1, -1, -1};
    std::int32_t graphCount = 0;
    WindowHandle slideWindow = nullptr;
    WindowHandle sizerWindow = nullptr;
    WindowHandle dateWindow = nullptr;
    WindowHandle scrollBar = nullptr;
    WindowHandle zoomButton = nullptr;
    WindowHandle indButton = nullptr;
    WindowHandle activeGraph = nullptr;
    std::int32_t zoomType = 0;
    std::int32_t firstVisible = 0;
    std::int32_t lastVisible = 0;
    std::int32_t visibleCount = 0;
    Rect plotRect{};
    std::int32_t resizing = 0;
    std::int32_t graphSizing[MaxIndicatorPanes + 1] = {};
    std::int32_t dataExtent = 0;
    std::int32_t sourceType = 0;
    char symbol[SymbolSize] = {};  // for display, topics and section names
    char directory[DirectorySize] = {};
    char fileName[PathSize] = {};  // what every reload opens, case and length kept
    char description[DescriptionSize] = {};
    char sourceFormat[FormatSize] = {};
    char format[FormatSize] = {};
    std::uint16_t capacity = 0;
    std::int32_t requested = 0;
    std::int32_t available = 0;  // records the source holds; requested keeps the last of them
    std::int32_t count = 0;
    std::int32_t period = 0;
    std::int16_t sourcePeriod = 0;
    // The series blocks (std::vector in place of movable memory); an empty vector
    // with present[i] false is an absent series. Each present block holds `capacity` values.
    std::vector<std::int32_t> series[SeriesCount];
    bool present[SeriesCount] = {};
    SeriesRange ranges[RangeCount] = {};
    std::shared_ptr<DrawingHistory> drawingHistory;  // made by the first drawing change
};

// The eight series pointers handed out by LockSeries (nullptr for an absent series).
struct SeriesPointers {
    std::int32_t* p[SeriesCount] = {};
    std::int32_t* operator[](int i) const { return p[i]; }
};

// Series storage.
int ReserveRecords(ChartData& chart, std::uint16_t n, unsigned mask);  // nonzero on success
SeriesPointers LockSeries(ChartData& chart);
void UnlockSeries(ChartData& chart);
void ReleaseSeries(ChartData& chart);

// The global options: one per program, read from section "Main" at start-up.
MainOptions& GlobalOptions();
