// The graph record: one per plot window ("TechGraph"). Holds the user's settings
// for the graph, the series its indicator computed, the value range shown, the
// number of horizontal divisions and the user's drawings (attachments).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "graph/attachment.h"
#include "graph/graph_request.h"
#include "platform/types.h"

struct ChartData;     // chart/chart_data.h

// Drawing styles; the values are also the bits of GraphSpec::allowedStyles.
enum GraphStyle : std::int32_t {
    StyleLine = 1,
    StyleBar = 2,
    StyleHistogram = 4,
    StylePointFigure = 8,
    StyleCandlestick = 16,
};

// Layout of the grid and the value labels; the plotted range is always
// valueTop to valueBottom.
enum ScaleMode : std::int32_t {
    ScaleDivisions = 0,  // grid at each interior division, labels at each boundary
    ScaleRsi = 1,        // lines at 3/10 and 7/10, labels 70 and 30
    ScaleCci = 2,        // lines at +100 and -100, labels top, bottom, 100, -100
    ScaleStochastic = 3, // lines at 2/10 and 8/10, labels 80 and 20
};

// Overlay slot kinds.
enum AverageKind : std::int32_t {
    AverageSimple = 0,
    AverageWeighted = 1,
    AverageExponential = 2,
};

// One overlay slot: 0-2 moving averages, 3 the channel, 4 the Bollinger bands.
struct AverageSpec {
    std::int32_t days = 0;             // length in records; 0 = slot off
    std::int32_t kind = 0;             // AverageKind
    std::int32_t color = 0;            // palette index
    std::int32_t horizontalShift = 0;  // displacement to the right, in records
    double verticalShift = 0.0;        // percent offset (0-2), channel half-width % (3), deviations (4)
};

inline constexpr int AverageSlots = 5;
inline constexpr int ChannelSlot = 3;
inline constexpr int BollingerSlot = 4;
inline constexpr int GraphTextSize = 128;

// Defaults of a slot with no saved value.
inline constexpr AverageSpec DefaultAverageSpec{0, AverageExponential, 12, 0, 0.0};
// The widest horizontal shift that can still show an overlay: the 16-bit record range.
inline constexpr std::int32_t MaxShiftRecords = 0xFFFF;

// Allowed-style sets used by the handlers.
inline constexpr std::int32_t StylesDefault = StyleLine | StyleHistogram;                        // 5
inline constexpr std::int32_t StylesHighLowClose = StyleLine | StyleBar | StyleHistogram;       // 7
inline constexpr std::int32_t StylesOpenHighLowClose = StylesHighLowClose | StyleCandlestick;   // 23

struct GraphSpec {
    std::int32_t valueTop = 0;
    std::int32_t valueBottom = 0;
    std::int32_t naturalTop = 0;
    std::int32_t naturalBottom = 0;
    std::int32_t backgroundColor = 0;
    std::int32_t foregroundColor = 0;
    std::int32_t gridColor = 0;
    std::int32_t divisions = 0;
    std::int32_t fixedDivisions = 0;
    std::int32_t style = 0;
    std::int32_t allowedStyles = 0;
    std::int32_t scaleMode = 0;
    AverageSpec averages[AverageSlots] = {};
    std::vector<std::int32_t> values;   // main series, one value per chart record (count values)
    std::vector<std::int32_t> series2;  // second series (point and figure); empty otherwise
    std::vector<std::int32_t> series3;
    std::vector<std::int32_t> series4;
    std::int32_t days[4] = {};          // "Days1" to "Days4"; 0 lets the handler choose
    char text[GraphTextSize] = {};      // reference / secondary security
    GraphKind indicator;                     // the catalogue row as the plot window knows it
    std::vector<Attachment> attachments;     // the user's drawings, in list order (graph/attachment.h)
    std::int32_t graphNumber = 0;            // 0 price graph, 1-8 indicator graphs from the top
    WindowHandle pane = nullptr;
    // Price (Secondary): the second security's data set, loaded at creation and
    // released at destruction; it survives the replacement of `values` on 1060.
    std::shared_ptr<ChartData> secondaryData;
    // Price graph: the parabolic SAR overlay's step and maximum in thousandths (step 0:
    // no overlay); its stops are kept in `series2`.
    std::int32_t sarStep = 0;
    std::int32_t sarMaximum = 0;
    // Nonzero: heights follow the logarithm of the value (key "LogScale" of the
    // graph); shown so only while the whole shown range is positive.
    std::int32_t logScale = 0;
    // Nonzero: the shown range was set with Select zoom and stays while the view
    // moves, until the next reset to the natural range.
    std::int32_t userRange = 0;
};

// The record a label window or the printing path obtains with message 1028.
struct LabelLayout {
    double top = 0.0;             // value at the top edge, display units
    double bottom = 0.0;          // value at the bottom edge, display units
    std::int32_t divisions = 0;   // 0 = draw no labels
    std::int32_t decimals = 0;
    std::int32_t scaleMode = 0;
    std::int32_t size = 0;        // input: width in the low 16 bits, height in the high 16 bits
    std::int32_t logScale = 0;    // nonzero: labels at round values of a log scale (scale mode 0)
};
