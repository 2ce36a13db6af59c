// Chart windows following their data files as another program writes them, and the
// current bar updated through "UpdateData".
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "chart/received_records.h"
#include "chart_fixture.h"
#include "chartwin/chart_window_parts.h"
#include "graph/plot_window.h"
#include "graph/status_fields.h"
#include "tools/datawriter/data_writer.h"

namespace {

std::vector<std::string>& StatusTexts() {
    static std::vector<std::string> texts;
    return texts;
}

MsgResult StatusProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgSetStatusText) {
        const messages::SetStatusTextCall call = messages::UnpackSetStatusText(wParam, lParam);
        if (call.panel == StatusHelpField) StatusTexts().push_back(call.text ? call.text : "");
        return 0;
    }
    return DefaultWndProc(w, msg, wParam, lParam);
}

WindowHandle statusBar = nullptr;

// A record line as a writer appends it, with its line end.
std::string Line(int year, int month, int day, double close) { return RecordLine(year, month, day, close) + "\n"; }

class FollowTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        StatusTexts().clear();
        if (!statusBar) statusBar = CreatePanelWindow("VxFollowStatus", StatusProc);
        SetStatusBarLocator([] { return statusBar; });
    }
    void TearDown() override {
        SetStatusBarLocator(nullptr);
        ChartTest::TearDown();
    }
    std::string Path() const { return data.path() + "/TEST.CSV"; }
    void Append(const std::string& text) {
        std::ofstream out(Path(), std::ios::app | std::ios::binary);
        out << text;
    }
    // Replaces the file by a rename over it, as downloaders do.
    void Replace(const std::string& text) {
        const std::string temporary = data.path() + "/TEST.CSV.part";
        { std::ofstream(temporary, std::ios::binary) << text; }
        ASSERT_EQ(std::rename(temporary.c_str(), Path().c_str()), 0);
    }
    // Drives the event loop until `done` holds; false after a generous timeout.
    template <typename F>
    bool WaitFor(F done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            ProcessPendingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Waits until the chart has read the file to its end (a pending line included).
    bool WaitUntilRead() {
        return WaitFor([&] {
            struct stat st {};
            return ::stat(Path().c_str(), &st) == 0 && chart_window::StateOf(chart)->follow.file.read == st.st_size;
        });
    }
    PackedDate LastDate() { return static_cast<PackedDate>(C().series[SerDate][C().count - 1]); }
    std::int32_t LastClose() { return C().series[SerClose][C().count - 1]; }
    WindowHandle PlotOf(int k) { return messages::GetPlotWindow(C().indicatorGraphs[k]); }
};

TEST_F(FollowTest, LinesAppendedInPiecesAreTakenWhenTheyEndAndTheChartKeepsItsState) {
    Settings("[DefaultChart]\nGrfCount=2\nGrf1=13,RSI\nGrf2=12,MACD\nZoomType=1\n");
    ASSERT_NE(OpenDaily(60), nullptr);  // to Friday 20 February 1998
    ASSERT_EQ(C().count, 60);
    EXPECT_EQ(GetShownTitle(chart), "TEST.CSV (live)");
    EXPECT_EQ(GetWndText(chart), "TEST.CSV");
    const WindowHandle price = C().priceGraph, rsi = PlotOf(0), macd = PlotOf(1);
    ASSERT_NE(PlotSpec(rsi), nullptr);

    const std::string line = Line(1998, 2, 23, 120.0);
    Append(line.substr(0, 9));
    ASSERT_TRUE(WaitUntilRead());
    EXPECT_EQ(C().count, 60);  // half a line waits for its end
    Append(line.substr(9) + Line(1998, 2, 24, 121.0));
    ASSERT_TRUE(WaitFor([&] { return C().count == 62; }));
    EXPECT_EQ(static_cast<PackedDate>(C().series[SerDate][60]), PackDate(1998, 2, 23));
    EXPECT_EQ(C().series[SerClose][60], 120000);
    EXPECT_EQ(LastClose(), 121000);
    // Recomputed in place: the same panes, showing every record as before.
    EXPECT_EQ(C().priceGraph, price);
    EXPECT_EQ(PlotOf(0), rsi);
    EXPECT_EQ(PlotOf(1), macd);
    EXPECT_EQ(PlotSpec(rsi)->values.size(), 62u);
    EXPECT_EQ(C().zoomType, 1);
    EXPECT_EQ(C().lastVisible, 61);
    ASSERT_FALSE(StatusTexts().empty());
    EXPECT_NE(StatusTexts().back().find("TEST.CSV: last record"), std::string::npos) << StatusTexts().back();

    // A line of the last record's date rewrites that bar; an older one is left out.
    Append(Line(1998, 2, 24, 125.0) + Line(1998, 2, 2, 1.0));
    ASSERT_TRUE(WaitUntilRead());
    EXPECT_EQ(C().count, 62);
    EXPECT_EQ(LastClose(), 125000);
    EXPECT_EQ(C().ranges[RngHigh].maximum, 126000);
    // The file's records are the file's: none of them is put back after a reload.
    EXPECT_TRUE(chart_window::StateOf(chart)->received.empty());

    // In fixed spacing the view moves to the newest record.
    Command(ChartCmdZoomIn);
    Append(Line(1998, 2, 25, 126.0));
    ASSERT_TRUE(WaitFor([&] { return C().count == 63; }));
    EXPECT_EQ(C().zoomType, 0);
    EXPECT_EQ(C().lastVisible, 62);
}

TEST_F(FollowTest, ALineHalfWrittenWhenTheChartOpenedIsTakenWholeWhenItEnds) {
    const std::string line = Line(1998, 2, 23, 120.0);
    data.Write("TEST.CSV", DailyText(60) + line.substr(0, 20));
    ASSERT_NE(Open("TEST.CSV"), nullptr);
    Append(line.substr(20));
    ASSERT_TRUE(WaitFor([&] { return LastDate() == PackDate(1998, 2, 23) && LastClose() == 120000; }));
    EXPECT_EQ(C().count, 61);
    EXPECT_EQ(C().series[SerVolume][60], 4000);
}

TEST_F(FollowTest, ReplacedOrShrunkFilesGiveTheChartTheFilesRecords) {
    Settings("[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\nZoomType=1\n");
    ASSERT_NE(OpenDaily(60), nullptr);
    const WindowHandle rsi = PlotOf(0);
    Replace(DailyText(80));  // to 20 March 1998
    ASSERT_TRUE(WaitFor([&] { return C().count == 80; }));
    EXPECT_EQ(LastDate(), PackDate(1998, 3, 20));
    EXPECT_EQ(PlotOf(0), rsi);
    EXPECT_EQ(PlotSpec(rsi)->values.size(), 80u);
    EXPECT_EQ(GetShownTitle(chart), "TEST.CSV (live)");

    // A poked record is kept through the reloads; the file's own records are the file's.
    ASSERT_EQ(messages::AppendRecordLine(chart, Line(1998, 3, 23, 150.0).c_str()), 1);
    // Rewritten shorter in place: the chart has the file's 30 records and the poked one.
    { std::ofstream(Path(), std::ios::binary | std::ios::trunc) << DailyText(30); }
    ASSERT_TRUE(WaitFor([&] { return C().count == 31; }));
    EXPECT_EQ(static_cast<PackedDate>(C().series[SerDate][29]), PackDate(1998, 1, 9));
    EXPECT_EQ(LastDate(), PackDate(1998, 3, 23));
    EXPECT_EQ(C().lastVisible, 30);
    EXPECT_EQ(PlotSpec(rsi)->values.size(), 31u);
    // ... and it goes on following the new file.
    Append(Line(1998, 3, 24, 151.0));
    ASSERT_TRUE(WaitFor([&] { return C().count == 32; }));
    EXPECT_EQ(LastClose(), 151000);
    EXPECT_TRUE(ChartMessages().empty());
}

TEST_F(FollowTest, AVanishedFileIsSaidOnceAndFollowedAgainWhenItReturns) {
    ASSERT_NE(OpenDaily(60), nullptr);
    ASSERT_EQ(::unlink(Path().c_str()), 0);
    ASSERT_TRUE(WaitFor([&] { return GetShownTitle(chart) == "TEST.CSV (stopped)"; }));
    EXPECT_EQ(C().count, 60);
    const auto gone = [] {
        int n = 0;
        for (const std::string& t : StatusTexts()) n += t.find("gone") != std::string::npos;
        return n;
    };
    EXPECT_EQ(gone(), 1);
    // Another change in the directory says nothing more.
    { std::ofstream(data.path() + "/OTHER.CSV") << "x\n"; }
    ProcessPendingMessages();

    Replace(DailyText(65));
    ASSERT_TRUE(WaitFor([&] { return C().count == 65; }));
    EXPECT_EQ(GetShownTitle(chart), "TEST.CSV (live)");
    EXPECT_EQ(gone(), 1);
    Append(Line(1998, 3, 2, 130.0));
    ASSERT_TRUE(WaitFor([&] { return C().count == 66; }));
    EXPECT_TRUE(ChartMessages().empty());
}

TEST_F(FollowTest, AWeeklyChartGrowsItsCurrentBar) {
    ASSERT_NE(OpenDaily(62), nullptr);  // to Tuesday 24 February 1998
    Command(ChartCmdWeekly);
    ASSERT_EQ(C().period, PeriodWeekly);
    const std::int32_t weeks = C().count;
    ASSERT_EQ(LastDate(), PackDate(1998, 2, 24));
    Append(Line(1998, 2, 25, 140.0));
    ASSERT_TRUE(WaitFor([&] { return LastDate() == PackDate(1998, 2, 25); }));
    EXPECT_EQ(C().count, weeks);
    EXPECT_EQ(LastClose(), 140000);
    EXPECT_EQ(C().series[SerHigh][C().count - 1], 141000);
    EXPECT_EQ(C().period, PeriodWeekly);
    // Monday and Tuesday of the next week open a bar of their own.
    Append(Line(1998, 3, 2, 90.0) + Line(1998, 3, 3, 91.0));
    ASSERT_TRUE(WaitFor([&] { return C().count == weeks + 1; }));
    EXPECT_EQ(LastDate(), PackDate(1998, 3, 3));
    EXPECT_EQ(C().series[SerLow][C().count - 1], 89000);
}

TEST_F(FollowTest, FollowingEndsWithTheOptionAndResumesWhereTheFileIsNow) {
    Settings("[Main]\nFollowFiles=0\n");
    GlobalOptions().followFiles = 0;
    ASSERT_NE(OpenDaily(60), nullptr);
    EXPECT_EQ(GetShownTitle(chart), "TEST.CSV");
    Append(Line(1998, 2, 23, 120.0));
    GlobalOptions().followFiles = 1;
    messages::Relayout(chart);  // as Chart Options' OK does
    EXPECT_EQ(C().count, 61);
    EXPECT_EQ(GetShownTitle(chart), "TEST.CSV (live)");
    GlobalOptions().followFiles = 0;
    messages::Relayout(chart);
    EXPECT_EQ(GetShownTitle(chart), "TEST.CSV");
}

// Binary records have no lines: a Technical Tools file that grows is read again.
TEST_F(FollowTest, ATechnicalToolsChartTakesTheRecordsItsFileGrows) {
    auto days = [](int n) {
        std::vector<datawriter::TtRecord> records;
        for (int i = 0; i < n; ++i) {
            const unsigned c = 9800 + 2u * static_cast<unsigned>(i);
            records.push_back({35810u + static_cast<unsigned>(i), c - 1, c + 3, c - 3, c, 70000, 0});
        }
        return records;
    };
    data.Write("SP___98H.TTD", datawriter::TechToolsFixed(-5, days(16)));
    Request("SP___98H.TTD");
    CurrentOpenRequest().sourceType = SourceTechTools;
    host = CreateWnd("VxChartHost", "host", StyleVisible, Rect{0, 0, 469, 421}, nullptr, 0);
    chart = CreateChartWindow(host, "SP___98H.TTD", 0);
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(C().count, 16);
    EXPECT_EQ(GetShownTitle(chart), "SP___98H.TTD (live)");
    { std::ofstream(data.path() + "/SP___98H.TTD", std::ios::binary | std::ios::trunc) << datawriter::TechToolsFixed(-5, days(20)); }
    ASSERT_TRUE(WaitFor([&] { return C().count == 20; }));
    EXPECT_EQ(LastClose(), 99187);  // 98 and 38/32
    EXPECT_TRUE(ChartMessages().empty());
}

using UpdateDataTest = FollowTest;

TEST_F(UpdateDataTest, ReplacesTheLastRecordAppendsLaterOnesAndRefusesEarlierOnes) {
    ASSERT_NE(OpenDaily(60), nullptr);  // to 20 February 1998
    const SeriesRange high = C().ranges[RngHigh];
    ASSERT_EQ(messages::UpdateRecordLine(chart, Line(1998, 2, 20, 300.0).c_str()), 1);
    EXPECT_EQ(C().count, 60);
    EXPECT_EQ(LastClose(), 300000);
    EXPECT_EQ(C().ranges[RngHigh].maximum, 301000);
    // Updated down again: the range is that of the records kept.
    ASSERT_EQ(messages::UpdateRecordLine(chart, Line(1998, 2, 20, 100.0).c_str()), 1);
    EXPECT_EQ(C().count, 60);
    EXPECT_EQ(C().ranges[RngHigh].maximum, std::max(high.maximum, 101000));
    EXPECT_EQ(messages::UpdateRecordLine(chart, Line(1998, 2, 19, 50.0).c_str()), 0);
    EXPECT_EQ(messages::UpdateRecordLine(chart, ""), 0);
    EXPECT_EQ(C().count, 60);
    ASSERT_EQ(messages::UpdateRecordLine(chart, Line(1998, 2, 23, 102.0).c_str()), 1);
    ASSERT_EQ(messages::UpdateRecordLine(chart, Line(1998, 2, 23, 103.0).c_str()), 1);
    EXPECT_EQ(C().count, 61);
    EXPECT_EQ(LastClose(), 103000);
    // NewData keeps appending a record of the same date.
    ASSERT_EQ(messages::AppendRecordLine(chart, Line(1998, 2, 23, 104.0).c_str()), 1);
    EXPECT_EQ(C().count, 62);

    // Kept through a period switch once each, as last updated.
    Command(ChartCmdWeekly);
    Command(ChartCmdDaily);
    EXPECT_EQ(C().count, 62);
    EXPECT_EQ(C().series[SerClose][60], 103000);
    EXPECT_EQ(LastClose(), 104000);
}

// On a weekly chart an update is a day of the current week: the week's bar takes it in
// (its earlier days' high and low stay), updated again it changes only that day, and
// the next week's days open a bar of their own; the daily chart has each day once.
TEST_F(UpdateDataTest, AWeeklyChartsBarTakesTheUpdatedDayIn) {
    ASSERT_NE(OpenDaily(62), nullptr);  // to Tuesday 24 February 1998
    Command(ChartCmdWeekly);
    ASSERT_EQ(C().period, PeriodWeekly);
    const std::int32_t weeks = C().count;
    const std::int32_t weekHigh = C().series[SerHigh][weeks - 1], weekLow = C().series[SerLow][weeks - 1];
    ASSERT_EQ(messages::UpdateRecordLine(chart, Line(1998, 2, 25, 0.001 * weekLow + 1.5).c_str()), 1);
    EXPECT_EQ(C().count, weeks);
    EXPECT_EQ(LastDate(), PackDate(1998, 2, 25));
    EXPECT_EQ(C().series[SerHigh][weeks - 1], weekHigh) << "Monday's and Tuesday's high stay in the bar";
    EXPECT_EQ(C().series[SerLow][weeks - 1], weekLow);
    ASSERT_EQ(messages::UpdateRecordLine(chart, Line(1998, 2, 25, 200.0).c_str()), 1);
    EXPECT_EQ(C().count, weeks);
    EXPECT_EQ(LastClose(), 200000);
    EXPECT_EQ(C().series[SerHigh][weeks - 1], 201000);
    EXPECT_EQ(messages::UpdateRecordLine(chart, Line(1998, 2, 23, 50.0).c_str()), 0) << "before the last day";
    // Monday and Tuesday of the next week open a bar of their own, as in a followed file.
    ASSERT_EQ(messages::UpdateRecordLine(chart, Line(1998, 3, 2, 90.0).c_str()), 1);
    ASSERT_EQ(messages::UpdateRecordLine(chart, Line(1998, 3, 3, 91.0).c_str()), 1);
    EXPECT_EQ(C().count, weeks + 1);
    EXPECT_EQ(C().period, PeriodWeekly);
    EXPECT_EQ(C().series[SerLow][weeks], 89000);

    Command(ChartCmdDaily);
    EXPECT_EQ(C().count, 65);
    EXPECT_EQ(C().series[SerClose][62], 200000);
    EXPECT_EQ(C().series[SerClose][63], 90000);
    EXPECT_EQ(LastClose(), 91000);
}

TEST_F(UpdateDataTest, MaxDataHoldsOverAHundredThousandUpdates) {
    GlobalOptions().maxData = 300;
    data.Write("TEST.CSV", "DTC\n1/2/2020,90000,100\n1/2/2020,90100,101\n");
    ASSERT_NE(Open("TEST.CSV", 160, 120), nullptr);
    ShowWnd(host, ShowHide);  // what is measured here is the data, not the painting
    // A bar a minute from 9:02, each sent twice: once as it opens, once as it closes.
    int day = DayNumber(2020, 1, 2), minute = 9 * 60 + 2;
    CalendarDate d = DateFromDayNumber(day);
    for (int i = 0; i < 100000; ++i) {
        if (i % 2 == 0 && ++minute == 24 * 60) {
            minute = 0;
            d = DateFromDayNumber(++day);
        }
        char line[64];
        std::snprintf(line, sizeof line, "%d/%d/%d,%02d%02d00,%d", d.month, d.day, d.year + 1900, minute / 60,
                      minute % 60, 100 + i % 7);
        ASSERT_EQ(messages::UpdateRecordLine(chart, line), 1) << line;
    }
    EXPECT_EQ(C().count, 300);
    EXPECT_LE(chart_window::StateOf(chart)->received.size(), 300u);
    EXPECT_EQ(static_cast<PackedDate>(C().series[SerDate][299]), PackDate(d.year + 1900, d.month, d.day));
    EXPECT_EQ(C().series[SerTime][299], (minute / 60) * 10000 + (minute % 60) * 100);
    EXPECT_EQ(LastClose(), (100 + 99999 % 7) * 1000);
    // Minutes one after the other, each once.
    for (int i = 1; i < 300; ++i) EXPECT_NE(C().series[SerTime][i], C().series[SerTime][i - 1]) << i;
}

}  // namespace
