// Records poked into a chart window (1060): the date rules, the record limit, and the
// received records surviving reloads of the file.
#include <algorithm>
#include <string>

#include "chart/received_records.h"
#include "chart_fixture.h"
#include "graph/plot_window.h"

namespace {

using NewDataTest = ChartTest;

PackedDate LastDate(const ChartData& c) { return static_cast<PackedDate>(c.series[SerDate][c.count - 1]); }

MsgResult Poke(WindowHandle chart, const std::string& line) {
    return SendMsg(chart, MsgNewData, 0, reinterpret_cast<MsgParam>(line.c_str()));
}

SeriesRange Scan(const ChartData& c, int series) {
    SeriesRange r{RangeResetMax, RangeResetMin};
    for (int i = 0; i < c.count; ++i) {
        r.maximum = std::max(r.maximum, c.series[series][i]);
        r.minimum = std::min(r.minimum, c.series[series][i]);
    }
    return r;
}

// The date `days` after today.
CalendarDate FromToday(int days) {
    const PackedDate t = LocalToday();
    return DateFromDayNumber(DayNumber(DateYear(t), DateMonth(t), DateDay(t)) + days);
}

TEST_F(NewDataTest, RecordsOutOfOrderOrFarAheadAreRefusedAndChangeNothing) {
    ASSERT_NE(OpenDaily(60), nullptr);  // ends on 21 February 1998
    ChartData& c = C();
    const PackedDate last = LastDate(c);
    ASSERT_EQ(last, PackDate(1998, 2, 20));
    const SeriesRange close = c.ranges[RngClose];
    char before[64] = {};
    SendMsg(chart, MsgGetDateRange, 0, reinterpret_cast<MsgParam>(before));

    const CalendarDate tooFar = FromToday(367);
    for (const std::string& line : {RecordLine(1998, 2, 19, 500.0), RecordLine(1997, 1, 5, 1.0),
                                    RecordLine(tooFar.year + 1900, tooFar.month, tooFar.day, 99.0), RecordLine(2200, 1, 5, 99.0)}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Poke(chart, line), 0);
        EXPECT_EQ(c.count, 60);
        EXPECT_EQ(LastDate(c), last);
        EXPECT_EQ(c.ranges[RngClose].maximum, close.maximum);
        EXPECT_EQ(c.ranges[RngClose].minimum, close.minimum);
        char after[64] = {};
        SendMsg(chart, MsgGetDateRange, 0, reinterpret_cast<MsgParam>(after));
        EXPECT_STREQ(after, before);
    }
    EXPECT_TRUE(ChartMessages().empty());

    // The last record's own date is taken, and a date within a year from today.
    EXPECT_EQ(Poke(chart, RecordLine(1998, 2, 20, 101.0)), 1);
    EXPECT_EQ(c.count, 61);
    const CalendarDate ahead = FromToday(360);
    EXPECT_EQ(Poke(chart, RecordLine(ahead.year + 1900, ahead.month, ahead.day, 102.0)), 1);
    EXPECT_EQ(c.count, 62);
    EXPECT_EQ(c.series[SerClose][61], 102000);
}

TEST_F(NewDataTest, ChartKeepsAtMostMaxDataRecordsDroppingTheOldest) {
    Settings("[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\nZoomType=1\n");
    GlobalOptions().maxData = 50;
    data.Write("TEST.CSV", DailyText(40));
    ASSERT_NE(Open("TEST.CSV"), nullptr);
    ChartData& c = C();
    ASSERT_EQ(c.count, 40);
    const PackedDate eleventh = static_cast<PackedDate>(c.series[SerDate][10]);
    int day = DayNumber(1998, 3, 2);
    for (int i = 0; i < 20; ++i, ++day) {
        const CalendarDate d = DateFromDayNumber(day);
        // A high far above the rest comes first, so that dropping it must bring the range down.
        ASSERT_EQ(Poke(chart, RecordLine(d.year + 1900, d.month, d.day, i == 0 ? 400.0 : 90.0 + i)), 1);
    }
    EXPECT_EQ(c.count, 50);
    EXPECT_EQ(static_cast<PackedDate>(c.series[SerDate][0]), eleventh);
    EXPECT_EQ(c.ranges[RngHigh].maximum, 401000);
    EXPECT_EQ(c.series[SerClose][49], 109000);
    EXPECT_EQ(c.firstVisible, 0);
    EXPECT_EQ(c.lastVisible, 49);
    EXPECT_EQ(c.visibleCount, 50);

    // The spike, now record 30, goes with 31 more; every range is again that of the
    // records kept.
    for (int i = 0; i < 31; ++i, ++day) {
        const CalendarDate d = DateFromDayNumber(day);
        ASSERT_EQ(Poke(chart, RecordLine(d.year + 1900, d.month, d.day, 80.0 + i % 10)), 1);
    }
    EXPECT_EQ(c.count, 50);
    for (int s : {SerHigh, SerLow, SerClose}) {
        const SeriesRange scanned = Scan(c, s);
        const int range = s == SerHigh ? RngHigh : s == SerLow ? RngLow : RngClose;
        EXPECT_EQ(c.ranges[range].maximum, scanned.maximum) << s;
        EXPECT_EQ(c.ranges[range].minimum, scanned.minimum) << s;
    }
    EXPECT_LT(c.ranges[RngHigh].maximum, 401000);
    // The panes follow the records kept.
    WindowHandle plot = reinterpret_cast<WindowHandle>(SendMsg(c.indicatorGraphs[0], MsgGetPlotWindow));
    ASSERT_NE(PlotSpec(plot), nullptr);
    EXPECT_EQ(PlotSpec(plot)->values.size(), 50u);

    // In fixed spacing the view stays at the newest record as the oldest go.
    Command(ChartCmdZoomIn);
    const CalendarDate d = DateFromDayNumber(day);
    ASSERT_EQ(Poke(chart, RecordLine(d.year + 1900, d.month, d.day, 85.0)), 1);
    EXPECT_EQ(c.count, 50);
    EXPECT_EQ(c.lastVisible, 49);
}

TEST_F(NewDataTest, ReceivedRecordsSurvivePeriodSwitchesAndAreNotDoubled) {
    data.Write("TEST.CSV", DailyText(60));  // 1 December 1997 to 20 February 1998
    ASSERT_NE(Open("TEST.CSV"), nullptr);
    ChartData& c = C();
    // Monday 23 February to Wednesday 25 February.
    ASSERT_EQ(Poke(chart, RecordLine(1998, 2, 23, 201.0)), 1);
    ASSERT_EQ(Poke(chart, RecordLine(1998, 2, 24, 202.0)), 1);
    ASSERT_EQ(Poke(chart, RecordLine(1998, 2, 25, 203.0)), 1);
    ASSERT_EQ(c.count, 63);

    Command(ChartCmdWeekly);
    ASSERT_EQ(c.period, PeriodWeekly);
    // The last weekly bar is the week of the received records.
    EXPECT_EQ(c.series[SerClose][c.count - 1], 203000);
    EXPECT_EQ(c.series[SerHigh][c.count - 1], 204000);

    Command(ChartCmdDaily);
    ASSERT_EQ(c.period, PeriodDaily);
    EXPECT_EQ(c.count, 63);
    EXPECT_EQ(LastDate(c), PackDate(1998, 2, 25));
    EXPECT_EQ(c.series[SerClose][62], 203000);
    char range[64] = {};
    SendMsg(chart, MsgGetDateRange, 0, reinterpret_cast<MsgParam>(range));
    EXPECT_STREQ(range, "19971201,19980225");

    // The file now holds the first received record itself (with its own values): it
    // is not doubled, and the others follow it.
    data.Write("TEST.CSV", DailyText(60) + RecordLine(1998, 2, 23, 150.0) + "\n");
    Command(ChartCmdMonthly);
    Command(ChartCmdDaily);
    ASSERT_EQ(c.count, 63);
    EXPECT_EQ(static_cast<PackedDate>(c.series[SerDate][60]), PackDate(1998, 2, 23));
    EXPECT_EQ(c.series[SerClose][60], 150000);
    EXPECT_EQ(static_cast<PackedDate>(c.series[SerDate][61]), PackDate(1998, 2, 24));
    EXPECT_EQ(LastDate(c), PackDate(1998, 2, 25));
    EXPECT_EQ(c.visibleCount, 63);

    // Records arriving after a switch are kept in the same way.
    ASSERT_EQ(Poke(chart, RecordLine(1998, 2, 26, 204.0)), 1);
    Command(ChartCmdWeekly);
    Command(ChartCmdDaily);
    EXPECT_EQ(c.count, 64);
    EXPECT_EQ(LastDate(c), PackDate(1998, 2, 26));
}

}  // namespace
