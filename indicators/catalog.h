// The indicator catalogue: fixed rows followed by an all-zero end row. The row number
// is part of the saved chart format, so the order never changes: new rows go last.
#pragma once
#include <cstdint>
#include <vector>

#include "graph/graph_request.h"

struct IndicatorDef {
    const char* fields;      // DataFormat letters the indicator needs
    const char* label;       // label of its line in the data-window readout
    const char* name;        // long name (Indicators dialog, parameter dialog caption)
    const char* code;        // short code: identity in settings keys and graph lists
    std::int32_t paramKind;  // what the parameter dialog asks for (IndicatorParamKind)
    GraphHandler handler;
};

enum IndicatorParamKind : std::int32_t {
    ParamNone = 0,
    ParamOnePeriod = 1,   // "Indicator Units:"
    ParamTwoPeriods = 2,  // "Avg Units 1:", "Avg Units 2:"
    ParamReference = 3,   // "Relative To:"
    ParamStochastic = 4,  // "%K Units:", "%K Slowdown Units:"
    ParamThreePeriods = 5,  // "Units 1:", "Units 2:", "Units 3:"
    ParamStepMaximum = 6,   // "Step (0.001):", "Maximum (0.001):"
};

enum IndicatorRow : int {
    RowVolume = 0,
    RowObv = 1,
    RowNegativeVolumeTrend = 2,
    RowPositiveVolumeTrend = 3,
    RowWeightedClose = 4,
    RowNegativeVolumeIndex = 5,
    RowPositiveVolumeIndex = 6,
    RowPriceRoc = 7,
    RowVolumeRoc = 8,
    RowPriceMomentum = 9,
    RowPriceOscillator = 10,
    RowVolumeOscillator = 11,
    RowOpenInterest = 12,
    RowRsi = 13,
    RowRelativeStrength = 14,
    RowMacd = 15,
    RowCci = 16,
    RowPrice = 17,
    RowStochastic = 18,
    RowPerformance = 19,
    RowSecondaryPrice = 20,
    RowPointFigure = 21,
    RowVolumeAccumulation = 22,
    RowWilliamsR = 23,
    RowForceIndex = 24,
    RowStdDev = 25,
    RowAverageTrueRange = 26,
    RowDirectionalIndex = 27,
    RowParabolicSar = 28,
    RowAroon = 29,
    RowMoneyFlowIndex = 30,
    RowAccumulationDistribution = 31,
    RowChaikinOscillator = 32,
    RowUltimateOscillator = 33,
    RowTrix = 34,
    RowChandeMomentum = 35,
    IndicatorCount = 36,
};

// The table: IndicatorCount rows and the end row (all fields null/0).
extern const IndicatorDef IndicatorCatalog[IndicatorCount + 1];

// The row `row`, or nullptr when out of range.
const IndicatorDef* IndicatorAt(int row);
// The row number of `def` within the table, or -1.
int IndicatorRowOf(const IndicatorDef* def);

// The row whose `code` is `code` (exactly), or nullptr: the row of a graph's kind.
const IndicatorDef* IndicatorOfCode(const char* code);

// True when every letter of the row's `fields` occurs in `dataFormat`.
bool IndicatorFieldsPresent(const IndicatorDef& def, const char* dataFormat);

// Looks a graph up by name: a trailing "WndClass" is cut, the rest is compared exactly
// (case-sensitive) with each row's `code`, then the row's `fields` must all occur in
// `dataFormat`. Returns the row number, or -1 when no row qualifies.
int FindIndicator(const char* name, const char* dataFormat);

// What a plot window needs of the row: its code, label and handler.
GraphKind GraphKindOf(const IndicatorDef& def);

// FindIndicator, answered as the graph's kind: false when no row qualifies. The chart
// window hands this lookup to the panes it creates (SetGraphKindLookup).
bool FindGraphKind(const char* name, const char* dataFormat, GraphKind* kind);

// The rows whose `fields` all occur in `dataFormat`, in table order (the Indicators
// dialog lists their `name`).
std::vector<int> AvailableIndicators(const char* dataFormat);
