/*
 * Pins the indicator table and the lookups that read it. The first test fixes what stands at each
 * row number; the others check that a saved name, or a string of available data letters, leads to
 * the right row numbers. A row is usable only when the format holds every letter of its fields,
 * and both the name lookup and the listing follow that rule. Failed lookups answer with -1 or
 * null. The tests only read the table, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "indicators/catalog.h"

// The row order is part of the saved chart format: each row's code, fields and
// parameter kind must stay where they are.
TEST(Catalog, RowsInTheirFixedOrderFollowedByTheEndRow) {
    struct Row {
        const char* code;
        const char* fields;
        int paramKind;
    };
    // Sized by IndicatorCount: with too many rows here the test does not compile, and with too few
    // the remaining codes are null and fail the comparison.
    const Row expected[IndicatorCount] = {
        {"Vol", "V", 0},    {"OBV", "CV", 0},     {"MF1", "CV", 0},   {"MF2", "CV", 0},     {"WGT", "HLC", 0},
        {"NVI", "CV", 0},   {"PVI", "CV", 0},     {"PROC", "C", 1},   {"VROC", "V", 1},     {"PMOM", "C", 1},
        {"POSC", "C", 2},   {"VOSC", "V", 2},     {"OI", "I", 0},     {"RSI", "C", 1},      {"RS", "C", 3},
        {"MACD", "C", 2},   {"CCI", "C", 1},      {"Price", "C", 0},  {"STOCH", "HLC", 4},  {"PERF", "C", 0},
        {"Price2", "C", 0}, {"PTFIG", "C", 2},    {"VACCUM", "VHLC", 0}, {"PCTR", "HLC", 1}, {"FORCE", "CV", 1},
        {"STDDEV", "C", 1}, {"ATR", "HLC", 1},    {"ADX", "HLC", 1},  {"SAR", "HL", 6},     {"AROON", "HL", 1},
        {"MFI", "HLCV", 1}, {"AD", "HLCV", 0},    {"CHAIKIN", "HLCV", 2}, {"ULTOSC", "HLC", 5}, {"TRIX", "C", 1},
        {"CMO", "C", 1},
    };
    for (int row = 0; row < IndicatorCount; ++row) {
        SCOPED_TRACE(row);
        const IndicatorDef& def = IndicatorCatalog[row];
        EXPECT_STREQ(def.code, expected[row].code);
        // Compared as text, so the order of the letters counts here ("VHLC" is not "HLCV"),
        // although a format may list them in another order.
        EXPECT_STREQ(def.fields, expected[row].fields);
        EXPECT_EQ(def.paramKind, expected[row].paramKind);
        EXPECT_NE(def.handler, nullptr);
        EXPECT_NE(def.name, nullptr);
        EXPECT_NE(def.label, nullptr);
        // def is a reference into the table, so &def is the address of the row itself; a copy
        // would have a different address.
        EXPECT_EQ(IndicatorRowOf(&def), row);
    }
    // The array holds one entry more than IndicatorCount. That end row can be read directly, but
    // IndicatorAt treats its index as out of range.
    const IndicatorDef& end = IndicatorCatalog[IndicatorCount];
    EXPECT_EQ(end.code, nullptr);
    EXPECT_EQ(end.fields, nullptr);
    EXPECT_EQ(end.handler, nullptr);
    EXPECT_EQ(IndicatorAt(IndicatorCount), nullptr);
    EXPECT_EQ(IndicatorAt(-1), nullptr);
    EXPECT_STREQ(IndicatorAt(RowPrice)->name, "Price");
    EXPECT_STREQ(IndicatorAt(RowSecondaryPrice)->name, "Price (Secondary)");
    EXPECT_STREQ(IndicatorAt(RowWilliamsR)->name, "Williams %R");
}

// A name is found when, after at most one "WndClass" is cut from its end, it equals a code exactly
// and the format has all the letters the row needs. "PriceWndClassWndClass" becomes
// "PriceWndClass", which is no code; "VACCUM" needs V, H, L and C, so "DHLC" fails for want of V.
TEST(Catalog, LookupByName) {
    struct Case {
        const char* name;
        const char* format;
        int row;
    };
    const Case cases[] = {
        {"RSIWndClass", "DOHLCV", RowRsi},        // the suffix of saved names is cut
        {"RSI", "DOHLCV", RowRsi},
        {"rsi", "DOHLCV", -1},                    // codes compare case-sensitively
        {"rsiWndClass", "DOHLCV", -1},
        {"Price", "DC", RowPrice},
        {"Price2WndClass", "DC", RowSecondaryPrice},
        {"OI", "DOHLCV", -1},                     // a needed letter is missing
        {"OIWndClass", "DOHLCVI", RowOpenInterest},
        {"STOCH", "DC", -1},
        {"VACCUM", "DHLCV", RowVolumeAccumulation},
        {"VACCUM", "DHLC", -1},
        {"WndClass", "DOHLCVI", -1},
        {"", "DOHLCVI", -1},
        {"Price ", "DC", -1},
        {"PriceWndClassWndClass", "DC", -1},      // only one suffix is cut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindIndicator(c.name, c.format), c.row);
    }
    EXPECT_EQ(FindIndicator(nullptr, "DC"), -1);
    EXPECT_EQ(FindIndicator("Price", nullptr), -1);
}

TEST(Catalog, AvailableIndicatorsFollowTheWorkingFormat) {
    // The rows whose fields are just "C", in table order; the vectors are compared element by
    // element, so a different order fails too. CCI belongs here because it can work from the close
    // alone.
    const std::vector<int> closeOnly = {RowPriceRoc, RowPriceMomentum, RowPriceOscillator, RowRsi,
                                        RowRelativeStrength, RowMacd, RowCci, RowPrice, RowPerformance,
                                        RowSecondaryPrice, RowPointFigure, RowStdDev, RowTrix,
                                        RowChandeMomentum};
    EXPECT_EQ(AvailableIndicators("DC"), closeOnly);
    // Without volume the money-flow rows are left out; without high and low the trend rows too.
    const std::vector<int> prices = AvailableIndicators("DHLC");
    for (int row : {RowAverageTrueRange, RowDirectionalIndex, RowParabolicSar, RowAroon, RowUltimateOscillator})
        EXPECT_NE(std::find(prices.begin(), prices.end(), row), prices.end()) << row;
    for (int row : {RowMoneyFlowIndex, RowAccumulationDistribution, RowChaikinOscillator})
        EXPECT_EQ(std::find(prices.begin(), prices.end(), row), prices.end()) << row;

    const std::vector<int> all = AvailableIndicators("DOHLCVI");
    // Stops the test on a wrong size, since the loop below would otherwise read past the end of a
    // short list.
    ASSERT_EQ(all.size(), static_cast<std::size_t>(IndicatorCount));
    for (int row = 0; row < IndicatorCount; ++row) EXPECT_EQ(all[row], row);

    // Open Interest is listed only when the format has "I".
    const std::vector<int> noInterest = AvailableIndicators("DOHLCV");
    // One row alone needs "I", so exactly one drops out, and the loop shows that it is Open
    // Interest.
    EXPECT_EQ(noInterest.size(), static_cast<std::size_t>(IndicatorCount - 1));
    for (int row : noInterest) EXPECT_NE(row, RowOpenInterest);

    EXPECT_TRUE(AvailableIndicators("").empty());
}
