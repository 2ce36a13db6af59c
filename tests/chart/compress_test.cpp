/*
 * Checks how a chart of daily records is folded in place into weekly or monthly bars. Each test
 * builds a daily chart from a small table, runs CompressPeriods on it and reads the bars back from
 * the same chart. A bar carries the date of its last record, the first open, the extremes, the
 * last nonzero close and the summed volume. The format letter and period change with it, while the
 * source fields go on describing the daily data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/data_reader.h"
#include "chart/dates.h"

namespace {

// The tables fill this by position, so the order of the fields matters. A zero price, volume or
// interest means no value: it is stored in the series but kept out of the ranges.
struct Day {
    int year, month, day;
    std::int32_t open, high, low, close, volume, interest;
};

// A chart as a daily load leaves it: series filled, ranges over the nonzero values.
ChartData DailyChart(const char* format, const std::vector<Day>& days) {
    ChartData c;
    std::snprintf(c.format, FormatSize, "%s", format);
    std::snprintf(c.sourceFormat, FormatSize, "%s", format);
    c.period = PeriodDaily;
    c.sourcePeriod = PeriodDaily;
    // Date and close are reserved whatever the format says, and an H brings the low along with the
    // high. Series outside the mask have a null pointer, which the put helper below tests before
    // writing.
    unsigned mask = MaskDate | MaskClose;
    if (std::strchr(format, 'O')) mask |= MaskOpen;
    if (std::strchr(format, 'H')) mask |= MaskHigh | MaskLow;
    if (std::strchr(format, 'V')) mask |= MaskVolume;
    if (std::strchr(format, 'I')) mask |= MaskOpenInterest;
    EXPECT_NE(ReserveRecords(c, static_cast<std::uint16_t>(days.size()), mask), 0);
    for (SeriesRange& r : c.ranges) r = SeriesRange{RangeResetMax, RangeResetMin};
    SeriesPointers p = LockSeries(c);
    auto put = [&](int series, int range, std::int32_t v) {
        if (!p[series]) return;
        p[series][c.count] = v;
        if (v == 0) return;
        SeriesRange& r = c.ranges[range];
        // Two separate tests, not an else: after the reset the first nonzero value has to become
        // both the maximum and the minimum.
        if (v > r.maximum) r.maximum = v;
        if (v < r.minimum) r.minimum = v;
    };
    for (const Day& d : days) {
        p[SerDate][c.count] = PackDate(d.year, d.month, d.day);
        put(SerOpen, RngOpen, d.open);
        put(SerHigh, RngHigh, d.high);
        put(SerLow, RngLow, d.low);
        put(SerClose, RngClose, d.close);
        put(SerVolume, RngVolume, d.volume);
        put(SerOpenInterest, RngOpenInterest, d.interest);
        // The count is also the index the writes above use, so it may move on only when the whole
        // record is in place.
        ++c.count;
    }
    return c;
}

// Daily records on the given January 1998 days; record k opens at 100+k, reaches
// 200+k and 50+k, closes at 150+k with volume 10+k.
std::vector<Day> January(std::initializer_list<int> days) {
    std::vector<Day> out;
    int k = 0;
    for (int d : days) {
        // The numbers differ by record, so a sum or an open tells which days went into a bar. For
        // example, a week of records 0 to 4 has open 100, high 204, low 50, close 154 and volume
        // 60.
        out.push_back({1998, 1, d, 100 + k, 200 + k, 50 + k, 150 + k, 10 + k, 0});
        ++k;
    }
    return out;
}

struct Bar {
    PackedDate date;
    std::int32_t open, high, low, close;
};

Bar BarAt(const ChartData& c, int i) {
    // Dates lie in the same 32-bit series as the prices and are cast back to PackedDate for
    // comparison. The order here must match the fields of Bar.
    return {static_cast<PackedDate>(c.series[SerDate][i]), c.series[SerOpen][i], c.series[SerHigh][i],
            c.series[SerLow][i], c.series[SerClose][i]};
}

TEST(CompressPeriods, TwoFullWeeks) {
    // 5 January 1998 is a Monday, so these are two runs of Monday to Friday. The second week
    // starts at record 5, hence its open of 105.
    ChartData c = DailyChart("DOHLCV", January({5, 6, 7, 8, 9, 12, 13, 14, 15, 16}));
    CompressPeriods(nullptr, c, PeriodWeekly);
    EXPECT_STREQ(c.format, "WOHLCV");
    EXPECT_EQ(c.period, PeriodWeekly);
    EXPECT_STREQ(c.sourceFormat, "DOHLCV");
    EXPECT_EQ(c.sourcePeriod, PeriodDaily);
    ASSERT_EQ(c.count, 2);
    EXPECT_EQ(c.capacity, 16);  // 10 / 3 + 1 rounded up
    const Bar w1 = BarAt(c, 0), w2 = BarAt(c, 1);
    EXPECT_EQ(w1.date, PackDate(1998, 1, 9));
    EXPECT_EQ(w1.open, 100);
    EXPECT_EQ(w1.high, 204);
    EXPECT_EQ(w1.low, 50);
    EXPECT_EQ(w1.close, 154);
    EXPECT_EQ(c.series[SerVolume][0], 10 + 11 + 12 + 13 + 14);
    EXPECT_EQ(w2.date, PackDate(1998, 1, 16));
    EXPECT_EQ(w2.open, 105);
    EXPECT_EQ(w2.close, 159);
    EXPECT_EQ(c.series[SerVolume][1], 15 + 16 + 17 + 18 + 19);
    EXPECT_EQ(c.ranges[RngVolume].maximum, 85);
    EXPECT_EQ(c.ranges[RngVolume].minimum, 60);
    EXPECT_EQ(c.firstVisible, 0);
    EXPECT_EQ(c.lastVisible, 1);
    EXPECT_EQ(c.visibleCount, 2);
    EXPECT_FALSE(c.present[SerTime]);
}

TEST(CompressPeriods, SingleRecordPeriodsAreNotEmitted) {
    // Friday 2 January alone, then a full week, then a lone Monday.
    ChartData c = DailyChart("DOHLCV", January({2, 5, 6, 7, 8, 9, 12}));
    // The lone records are 0 and 6, and both are dropped, not merged into the neighbouring week.
    // The bar left is made of records 1 to 5, with volume 65.
    CompressPeriods(nullptr, c, PeriodWeekly);
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(BarAt(c, 0).date, PackDate(1998, 1, 9));
    EXPECT_EQ(BarAt(c, 0).open, 101);  // the week of 5 January, not the lone Friday
    EXPECT_EQ(c.series[SerVolume][0], 11 + 12 + 13 + 14 + 15);
}

TEST(CompressPeriods, CloseOnlyInput) {
    std::vector<Day> days = {{1998, 1, 5, 0, 0, 0, 150, 0, 0}, {1998, 1, 6, 0, 0, 0, 0, 0, 0},  // a zero close
                             {1998, 1, 7, 0, 0, 0, 170, 0, 0}, {1998, 1, 8, 0, 0, 0, 140, 0, 0},
                             {1998, 1, 9, 0, 0, 0, 0, 0, 0}};
    ChartData c = DailyChart("DC", days);
    CompressPeriods(nullptr, c, PeriodWeekly);
    // Open, high and low are added to the layout although the input had none: they are worked out
    // from the closes, with the first close, 150, serving as the open.
    EXPECT_STREQ(c.format, "WOHLC");
    ASSERT_EQ(c.count, 1);
    const Bar b = BarAt(c, 0);
    EXPECT_EQ(b.open, 150);
    EXPECT_EQ(b.high, 170);
    EXPECT_EQ(b.low, 140);    // the zero closes do not lower the low
    EXPECT_EQ(b.close, 140);  // nor replace the close
    // The only bar opens at 150 and closes at 140, yet the two maxima agree. So for close-only
    // input the ranges of open and close are not each taken from their own bar values alone.
    EXPECT_EQ(c.ranges[RngOpen].maximum, c.ranges[RngClose].maximum);
    EXPECT_EQ(c.ranges[RngLow].minimum, 140);
}

TEST(CompressPeriods, HighLowInputOpensAtTheMidpoint) {
    // Only the first day supplies the midpoint, 301 / 2 = 150. The high of 230 and the low of 90
    // both come from the second day.
    std::vector<Day> days = {{1998, 1, 5, 0, 201, 100, 150, 0, 0}, {1998, 1, 6, 0, 230, 90, 160, 0, 0}};
    ChartData c = DailyChart("DHLC", days);
    CompressPeriods(nullptr, c, PeriodWeekly);
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(BarAt(c, 0).open, 150);  // (201 + 100) / 2, truncated
    EXPECT_EQ(BarAt(c, 0).high, 230);
    EXPECT_EQ(BarAt(c, 0).low, 90);
}

TEST(CompressPeriods, MonthlyWithOpenInterest) {
    // Only the high varies within a month, so its maximum falls on day 20: for month 2 that is 40
    // + 20 = 60. Volume adds up to 20 times 2 = 40, while open interest stays at the level of 200.
    std::vector<Day> days;
    for (int m = 1; m <= 3; ++m)
        for (int d = 1; d <= 20; ++d) days.push_back({1998, m, d, 10 * m, 20 * m + d, 5 * m, 15 * m, 2, 100 * m});
    ChartData c = DailyChart("DOHLCVI", days);
    CompressPeriods(nullptr, c, PeriodMonthly);
    EXPECT_STREQ(c.format, "MOHLCVI");
    EXPECT_EQ(c.period, PeriodMonthly);
    EXPECT_EQ(c.capacity, 16);  // 60 / 10 + 1 rounded up
    ASSERT_EQ(c.count, 3);
    for (int m = 1; m <= 3; ++m) {
        const Bar b = BarAt(c, m - 1);
        EXPECT_EQ(b.date, PackDate(1998, m, 20));
        EXPECT_EQ(b.open, 10 * m);
        EXPECT_EQ(b.high, 20 * m + 20);
        EXPECT_EQ(b.low, 5 * m);
        EXPECT_EQ(c.series[SerVolume][m - 1], 40);
        EXPECT_EQ(c.series[SerOpenInterest][m - 1], 100 * m);  // the month's last level
    }
    EXPECT_EQ(c.ranges[RngOpenInterest].maximum, 300);
    EXPECT_EQ(c.ranges[RngOpenInterest].minimum, 100);
}

// Open interest is a level: a period takes its last nonzero value, while volume is summed.
TEST(CompressPeriods, OpenInterestIsThePeriodsLastLevel) {
    const int interest[] = {100, 110, 120, 130, 140, 150, 0, 170, 180, 190};
    std::vector<Day> days = January({5, 6, 7, 8, 9, 12, 13, 14, 15, 16});
    // Record 6 has no interest, in the middle of the second week, and must not disturb the 190
    // that ends it.
    for (int k = 0; k < 10; ++k) days[k].interest = interest[k];
    ChartData weekly = DailyChart("DOHLCVI", days);
    CompressPeriods(nullptr, weekly, PeriodWeekly);
    ASSERT_EQ(weekly.count, 2);
    EXPECT_EQ(weekly.series[SerOpenInterest][0], 140);
    EXPECT_EQ(weekly.series[SerOpenInterest][1], 190);
    EXPECT_EQ(weekly.series[SerVolume][0], 10 + 11 + 12 + 13 + 14);
    EXPECT_EQ(weekly.series[SerVolume][1], 15 + 16 + 17 + 18 + 19);
    EXPECT_EQ(weekly.ranges[RngOpenInterest].maximum, 190);
    EXPECT_EQ(weekly.ranges[RngOpenInterest].minimum, 140);

    days[9].interest = 0;  // the last day without a value: the month keeps 180
    ChartData monthly = DailyChart("DOHLCVI", days);
    CompressPeriods(nullptr, monthly, PeriodMonthly);
    // The ten days lie in one month, so the monthly bar sums volumes 10 to 19 to 145.
    ASSERT_EQ(monthly.count, 1);
    EXPECT_EQ(monthly.series[SerOpenInterest][0], 180);
    EXPECT_EQ(monthly.series[SerVolume][0], 145);
}

TEST(CompressPeriods, SparseDataGrowsInsteadOfOverrunning) {
    // Two records a month for 60 months: 60 periods from 120 records, far more than
    // the 13 that 120 / 10 + 1 reserves; two a week likewise exceeds 120 / 3 + 1.
    std::vector<Day> monthly, weekly;
    for (int i = 0; i < 60; ++i)
        for (int d : {3, 17}) monthly.push_back({1990 + i / 12, i % 12 + 1, d, 10, 12, 9, 11 + i, 1, 0});
    ChartData m = DailyChart("DOHLCV", monthly);
    // Two records a month is the least that yields a bar, since a single one is dropped, and so
    // gives the most bars for a given number of records.
    CompressPeriods(nullptr, m, PeriodMonthly);
    ASSERT_EQ(m.count, 60);
    EXPECT_GE(static_cast<int>(m.capacity), 60);
    EXPECT_EQ(BarAt(m, 59).close, 11 + 59);
    EXPECT_EQ(BarAt(m, 59).date, PackDate(1994, 12, 17));

    const int monday = DayNumber(1998, 1, 5);
    for (int w = 0; w < 60; ++w)
        for (int offset : {0, 2}) {
            // The calendar date counts its years from 1900, so 1900 is added to get the full year
            // the table holds.
            CalendarDate d = DateFromDayNumber(monday + 7 * w + offset);
            weekly.push_back({d.year + 1900, d.month, d.day, 10, 12, 9, 11 + w, 1, 0});
        }
    ChartData wk = DailyChart("DOHLCV", weekly);
    CompressPeriods(nullptr, wk, PeriodWeekly);
    ASSERT_EQ(wk.count, 60);
    EXPECT_EQ(BarAt(wk, 59).close, 11 + 59);
}

TEST(CompressPeriods, SameWeekdayAWeekApartFallsIntoOnePeriod) {
    ChartData c = DailyChart("DOHLC", January({5, 12}));  // two Mondays, nothing between
    // An equal weekday does not begin a new week. If it did, each Monday would stand alone, both
    // would be dropped as single records, and the count would be 0.
    CompressPeriods(nullptr, c, PeriodWeekly);
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(BarAt(c, 0).date, PackDate(1998, 1, 12));
}

TEST(CompressPeriods, VolumeSumsAreHeldNotWrapped) {
    std::vector<Day> days;
    // The sum is 6000000000. Wrapped to 32 bits it would become 1705032704, a positive number that
    // looks like a real volume, so the test asks for the exact limit.
    for (int d : {5, 6, 7}) days.push_back({1998, 1, d, 10, 12, 9, 11, 2000000000, 0});
    ChartData c = DailyChart("DOHLCV", days);
    CompressPeriods(nullptr, c, PeriodWeekly);
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(c.series[SerVolume][0], INT32_MAX);
}

TEST(CompressPeriods, OpenAndCloseOnlyGetsUsableHighAndLow) {
    // The bar opens at 100 and closes at 90, and its high and low are taken from those two values.
    // The first day's close of 120 does not raise the high.
    std::vector<Day> days = {{1998, 1, 5, 100, 0, 0, 120, 0, 0}, {1998, 1, 6, 110, 0, 0, 90, 0, 0}};
    ChartData c = DailyChart("DOC", days);
    CompressPeriods(nullptr, c, PeriodWeekly);
    ASSERT_EQ(c.count, 1);
    EXPECT_EQ(BarAt(c, 0).high, 100);  // the larger of open and close, not a reset marker
    EXPECT_EQ(BarAt(c, 0).low, 90);
}

TEST(CompressPeriods, OtherPeriodsLeaveTheDailyData) {
    ChartData c = DailyChart("DOHLCV", January({5, 6, 7}));
    // Quarterly data is not built by this call: it returns with the three records and the letter D
    // untouched, so asking for a period is no proof that the chart now has it.
    CompressPeriods(nullptr, c, PeriodQuarterly);
    EXPECT_EQ(c.count, 3);
    EXPECT_STREQ(c.format, "DOHLCV");
}

}  // namespace
