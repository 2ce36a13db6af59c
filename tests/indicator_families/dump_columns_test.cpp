/*
 * Tests the two stages behind indicator columns: text such as "MACD:5,13" is parsed into a code
 * and parameters, and such specs are then computed over a chart into one text cell per record. The
 * specs for the second stage are built by hand, so a parsing fault cannot hide a computing one.
 * Failures are told apart by return code, 2 for an unknown code and 1 for data that does not
 * suffice.
 */
#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "indicators/dump_columns.h"

namespace {

TEST(DumpColumns, ParsesCodeAndUpToFourParameters) {
    struct Case {
        const char* text;
        bool ok;
        const char* code;
        std::int32_t d[4];
    } cases[] = {
        {"RSI", true, "RSI", {0, 0, 0, 0}},
        {"MACD:5,13", true, "MACD", {5, 13, 0, 0}},
        {"STOCH:0,7", true, "STOCH", {0, 7, 0, 0}},
        {"X:1,2,3,4", true, "X", {1, 2, 3, 4}},
        {"X:1,2,3,4,5", false, "", {}},
        {"RSI:", false, "", {}},
        {"RSI:4,", false, "", {}},
        {"RSI:-3", false, "", {}},
        {"RSI:1x", false, "", {}},
        {":5", false, "", {}},
    };
    for (const Case& c : cases) {
        IndicatorColumnSpec spec;
        std::string error;
        EXPECT_EQ(ParseIndicatorColumn(c.text, spec, error), c.ok) << c.text;
        if (!c.ok) {
            // A rejected text must explain itself; what is left in the spec is not checked, hence
            // the skip.
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        EXPECT_EQ(spec.code, c.code);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(spec.days[k], c.d[k]) << c.text;
    }
}

TEST(DumpColumns, ValuesWhereTheLinePointIsValidDashesElsewhere) {
    ChartFixture f("DCV", {10000, 11000, 12000, 0, 12000}, {}, {}, {5, 0, 7, 8, 9});
    std::vector<IndicatorColumnSpec> specs(3);
    specs[0].code = "PROC";
    specs[0].days[0] = 2;
    specs[1].code = "Vol";
    specs[2].code = "OBV";
    std::vector<IndicatorColumn> columns;
    std::string error;
    ASSERT_EQ(ComputeIndicatorColumns(f.chart, specs, columns, error), 0) << error;
    ASSERT_EQ(columns.size(), 3u);
    // Change over two records, scaled by 100000: record 2 is (12000 - 10000) / 10000 = 0.2, giving
    // 20000, and the zero close at record 3 gives -100000.
    EXPECT_EQ(columns[0].cells, (std::vector<std::string>{"-", "-", "20000", "-100000", "0"}));
    EXPECT_EQ(columns[1].cells, (std::vector<std::string>{"5", "-", "7", "8", "9"}));  // zero volume not drawn
    // The last cell is the running volume: it starts at 0, adds 0 at record 1 and 7 at record 2,
    // both rising closes.
    EXPECT_EQ(IndicatorCells(columns, 2), "\t20000\t7\t7");
}

TEST(DumpColumns, FailuresReportAndStop) {
    ChartFixture f("DC", {10000, 11000, 12000});
    std::vector<IndicatorColumn> columns;
    std::string error;
    {
        MessageCapture messages;
        std::vector<IndicatorColumnSpec> specs(1);
        specs[0].code = "RSI";
        specs[0].days[0] = 3;  // period equal to the record count
        EXPECT_EQ(ComputeIndicatorColumns(f.chart, specs, columns, error), 1);
        EXPECT_TRUE(error.empty()) << error;  // the data check's message alone
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Error: Not enough data for 3 unit RSI."});
    }
    std::vector<IndicatorColumnSpec> unknown(1);
    // Codes are matched by case: "RSI" is known, "rsi" is not.
    unknown[0].code = "rsi";
    EXPECT_EQ(ComputeIndicatorColumns(f.chart, unknown, columns, error), 2);
    EXPECT_NE(error.find("rsi"), std::string::npos);
    std::vector<IndicatorColumnSpec> missing(1);
    missing[0].code = "OI";
    // Drops the text of the previous failure so that the search below sees only this call's
    // message.
    error.clear();
    EXPECT_EQ(ComputeIndicatorColumns(f.chart, missing, columns, error), 1);
    EXPECT_NE(error.find("\"I\""), std::string::npos);
}

}  // namespace
