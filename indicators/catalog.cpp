/*
 * Holds the indicator table and the lookups over it. A graph name or code resolves to a row
 * number, the row's letters are tested against the chart's data format, and the row is then
 * reduced to the kind a plot window needs. Everything reads the one constant table, so pointers
 * handed out stay good for the life of the program. Lookups by name walk to the end row, while
 * lookups by number stop at IndicatorCount, so the two have to agree.
 */
#include "indicators/catalog.h"

#include <cstring>
#include <string_view>

#include "indicators/handlers.h"

// A row's position must equal its IndicatorRow value, because other code compares row numbers with
// that enum. Raising IndicatorCount without adding a row leaves a second zeroed row at the end:
// the walks stop at the first null code, but IndicatorAt would hand out the empty one.
const IndicatorDef IndicatorCatalog[IndicatorCount + 1] = {
    {"V", "Volume", "Volume", "Vol", ParamNone, VolumeHandler},
    {"CV", "OBV", "On Balance Volume", "OBV", ParamNone, ObvHandler},
    {"CV", "NVT", "Negative Volume Trend", "MF1", ParamNone, NegativeVolumeTrendHandler},
    {"CV", "PVT", "Positive Volume Trend", "MF2", ParamNone, PositiveVolumeTrendHandler},
    {"HLC", "WtClose", "Weighted Close", "WGT", ParamNone, WeightedCloseHandler},
    {"CV", "NVI", "Negative Volume Index", "NVI", ParamNone, NegativeVolumeIndexHandler},
    {"CV", "PVI", "Positive Volume Index", "PVI", ParamNone, PositiveVolumeIndexHandler},
    {"C", "ROC", "Price Rate-of-Change", "PROC", ParamOnePeriod, PriceRocHandler},
    {"V", "VolROC", "Volume Rate-of-Change", "VROC", ParamOnePeriod, VolumeRocHandler},
    {"C", "Moment", "Price Momentum", "PMOM", ParamOnePeriod, PriceMomentumHandler},
    {"C", "OSC", "Price Oscillator", "POSC", ParamTwoPeriods, PriceOscillatorHandler},
    {"V", "VolOSC", "Volume Oscillator", "VOSC", ParamTwoPeriods, VolumeOscillatorHandler},
    {"I", "OpenInt", "Open Interest", "OI", ParamNone, OpenInterestHandler},
    {"C", "RSI", "Relative Strength Index", "RSI", ParamOnePeriod, RsiHandler},
    {"C", "RelStr", "Relative Strength", "RS", ParamReference, RelativeStrengthHandler},
    {"C", "MACD", "MACD", "MACD", ParamTwoPeriods, MacdHandler},
    {"C", "CCI", "Commodity Channel Index", "CCI", ParamOnePeriod, CciHandler},
    {"C", "Price", "Price", "Price", ParamNone, PriceHandler},
    {"HLC", "Stoch", "Stochastic", "STOCH", ParamStochastic, StochasticHandler},
    {"C", "Perf", "Performance", "PERF", ParamNone, PerformanceHandler},
    {"C", "Price2", "Price (Secondary)", "Price2", ParamNone, SecondaryPriceHandler},
    {"C", "PTFIG", "Point & Figure", "PTFIG", ParamTwoPeriods, PointFigureHandler},
    {"VHLC", "VolAcc", "Volume Accumulation", "VACCUM", ParamNone, VolumeAccumulationHandler},
    {"HLC", "PctR", "Williams %R", "PCTR", ParamOnePeriod, WilliamsRHandler},
    {"CV", "Force", "Force Index", "FORCE", ParamOnePeriod, ForceIndexHandler},
    {"C", "StdDev", "Standard Deviation", "STDDEV", ParamOnePeriod, StdDevHandler},
    {"HLC", "ATR", "Average True Range", "ATR", ParamOnePeriod, AverageTrueRangeHandler},
    {"HLC", "ADX", "Average Directional Index", "ADX", ParamOnePeriod, DirectionalIndexHandler},
    {"HL", "SAR", "Parabolic SAR", "SAR", ParamStepMaximum, ParabolicSarHandler},
    {"HL", "Aroon", "Aroon", "AROON", ParamOnePeriod, AroonHandler},
    {"HLCV", "MFI", "Money Flow Index", "MFI", ParamOnePeriod, MoneyFlowIndexHandler},
    {"HLCV", "A/D", "Accumulation/Distribution", "AD", ParamNone, AccumulationDistributionHandler},
    {"HLCV", "Chaikin", "Chaikin Oscillator", "CHAIKIN", ParamTwoPeriods, ChaikinOscillatorHandler},
    {"HLC", "UltOsc", "Ultimate Oscillator", "ULTOSC", ParamThreePeriods, UltimateOscillatorHandler},
    {"C", "TRIX", "TRIX", "TRIX", ParamOnePeriod, TrixHandler},
    {"C", "CMO", "Chande Momentum Oscillator", "CMO", ParamOnePeriod, ChandeMomentumHandler},
    {nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};

const IndicatorDef* IndicatorAt(int row) {
    // Row 36 is the end row and is refused too, so callers don't receive a row of null pointers.
    if (row < 0 || row >= IndicatorCount) return nullptr;
    return &IndicatorCatalog[row];
}

int IndicatorRowOf(const IndicatorDef* def) {
    // Works by address, not by content: a pointer to the RSI row gives 13 by subtraction, and one
    // to the end row gives -1.
    if (def < IndicatorCatalog || def >= IndicatorCatalog + IndicatorCount) return -1;
    return static_cast<int>(def - IndicatorCatalog);
}

// Unlike FindIndicator, this cuts no suffix and ignores the chart's data, so it also finds rows
// the current chart could not compute.
const IndicatorDef* IndicatorOfCode(const char* code) {
    if (!code) return nullptr;
    for (int row = 0; IndicatorCatalog[row].code; ++row)
        if (std::strcmp(IndicatorCatalog[row].code, code) == 0) return &IndicatorCatalog[row];
    return nullptr;
}

bool IndicatorFieldsPresent(const IndicatorDef& def, const char* dataFormat) {
    // Only the end row has null fields. A null dataFormat counts as empty, which fails every real
    // row since each needs at least one letter. The order of letters is irrelevant.
    if (!def.fields) return false;
    if (!dataFormat) dataFormat = "";
    for (const char* f = def.fields; *f; ++f)
        if (!std::strchr(dataFormat, *f)) return false;
    return true;
}

GraphKind GraphKindOf(const IndicatorDef& def) { return GraphKind{def.code, def.label, def.handler}; }

bool FindGraphKind(const char* name, const char* dataFormat, GraphKind* kind) {
    // A -1 from FindIndicator passes through IndicatorAt as nullptr, so one test covers both
    // failures. On failure `kind` is left untouched, and a null `kind` merely asks whether the
    // graph is possible.
    const IndicatorDef* def = IndicatorAt(FindIndicator(name, dataFormat));
    if (!def) return false;
    if (kind) *kind = GraphKindOf(*def);
    return true;
}

int FindIndicator(const char* name, const char* dataFormat) {
    if (!name) return -1;
    std::string_view code(name);
    constexpr std::string_view suffix = "WndClass";
    // The length is tested first because the unsigned subtraction would wrap for short names.
    // "RSIWndClass" has 11 characters, loses the last 8 and is looked up as "RSI".
    if (code.size() >= suffix.size() && code.substr(code.size() - suffix.size()) == suffix)
        code.remove_suffix(suffix.size());
    for (int row = 0; IndicatorCatalog[row].code; ++row) {
        if (code != IndicatorCatalog[row].code) continue;
        // Codes are unique, so the first match settles the answer: if its series are missing, no
        // later row is tried.
        return IndicatorFieldsPresent(IndicatorCatalog[row], dataFormat) ? row : -1;
    }
    return -1;
}

// The result holds row numbers with gaps, so a position in it is not a row: a format of just "C"
// gives 7, 9, 10, 13 and so on.
std::vector<int> AvailableIndicators(const char* dataFormat) {
    std::vector<int> rows;
    for (int row = 0; IndicatorCatalog[row].code; ++row)
        if (IndicatorFieldsPresent(IndicatorCatalog[row], dataFormat)) rows.push_back(row);
    return rows;
}
