// Records poked into a real chart window through the service's transaction handling
// (offscreen, no bus): every record arrives and every pane computes what a chart
// loaded with all of them computes.
#include "output/service.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/chart_integration.h"
#include "app/frame.h"
#include "app/startup.h"
#include "chart/dates.h"
#include "chartwin/chart_window.h"
#include "graph/graph_request.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "vocabulary/messages.h"

namespace {

// One weekday record per line from 1 December 1997, DOHLCV.
std::vector<std::string> Records(int n) {
    std::vector<std::string> lines;
    int day = DayNumber(1997, 12, 1);
    // The day is moved past weekends before a record and by one after it, so dates rise strictly
    // and none repeats.
    for (int i = 0; i < n; ++i) {
        while (Weekday(day) == 0 || Weekday(day) == 1) ++day;
        const CalendarDate c = DateFromDayNumber(day++);
        // Record 20 gives 100 + 3 - 0 + 1 = 104.00, hence open 103.50, high 105.25, low 102.50 and
        // volume 1000 + 37 * 9 = 1333. The differing periods keep the indicators from settling on
        // constant values.
        const double close = 100.0 + (i % 17) - (i % 5) * 1.5 + i * 0.05;
        char line[128];
        // The calendar year counts from 1900, unlike the full year passed to DayNumber.
        std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d", c.month, c.day, c.year + 1900,
                      close - 0.5, close + 1.25, close - 1.5, close, 1000 + 37 * (i % 11));
        lines.push_back(line);
    }
    return lines;
}

// Writes the first n records, where n must not exceed the number of lines. Files made from the
// same lines therefore share their beginning exactly.
std::string FileOf(const std::vector<std::string>& lines, std::size_t n) {
    std::string text = "DOHLCV\n";
    for (std::size_t i = 0; i < n; ++i) text += lines[i] + "\n";
    return text;
}

// The message box replacement captures nothing, so it leaves its texts in this static list, which
// SetUp empties for each test.
std::vector<std::string>& Shown() {
    static std::vector<std::string> texts;
    return texts;
}

class LiveUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the frame starts, so that settings come from the temporary home; the flush
        // below drops anything cached by an earlier test.
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        home.Write("VEXLAR.INI",
                   "[Main]\nMaxData=5000\nPromptGroup=0\n"
                   "[DefaultChart]\nZoomType=1\nGrfCount=8\nGrf1=13,RSI\nGrf2=15,MACD\nGrf3=18,STOCH\n"
                   "Grf4=16,CCI\nGrf5=7,PROC\nGrf6=1,OBV\nGrf7=0,Vol\nGrf8=25,STDDEV\n");
        ProfileFlushCache();
        InstallChartIntegration();
        frame = StartFrameForTests();
        ASSERT_NE(frame, nullptr);
        // After the platform's start, which installs the display's message box.
        Shown().clear();
        SetMessageBoxImpl([](WindowHandle, const char* text, const char*, unsigned) {
            Shown().push_back(text);
            return 1;
        });
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped at a failed assertion, so the frame may not exist.
        // Remaining messages are handled while the message box is still replaced.
        if (IsWnd(frame)) DestroyWnd(frame);
        ProcessPendingMessages();
        SetMessageBoxImpl(nullptr);
        unsetenv("VEXLAR_HOME");
    }
    // Hands the transaction straight to the frame's handler and returns only its answer.
    DdeAnswer Poke(const std::string& topic, const std::string& line) {
        DdeTransaction t;
        t.type = DdeTransactionType::Poke;
        t.topic = topic;
        t.item = "NewData";
        t.formatName = "TEXT";
        t.format = DdeFormatText;
        t.data = line;
        DdeReply reply;
        ServeTransaction(frame, t, reply);
        return reply.answer;
    }
    // Pane 0 is the price graph and pane n is indicator n - 1. The graph is asked for its plot
    // window, which then supplies one readout text per record.
    static std::vector<std::string> PaneReadouts(const ChartData& chart, int pane) {
        WindowHandle plot = reinterpret_cast<WindowHandle>(
            SendMsg(pane == 0 ? chart.priceGraph : chart.indicatorGraphs[pane - 1], MsgGetPlotWindow));
        std::vector<std::string> texts;
        for (int i = 0; i < chart.count; ++i) {
            // Zeroed for each record, so a readout that is not filled in comes back empty rather
            // than as the previous text.
            char text[ReadoutSize] = {};
            SendMsg(plot, MsgReadoutLine, i, reinterpret_cast<MsgParam>(text));
            texts.push_back(text);
        }
        return texts;
    }

    TempDir home, data;
    WindowHandle frame = nullptr;
};

TEST_F(LiveUpdate, ThousandPokesIntoAnEightPaneChart) {
    const int start = 60, poked = 1000;
    const std::vector<std::string> lines = Records(start + poked);
    data.Write("LIVE.CSV", FileOf(lines, start));
    data.Write("FULL.CSV", FileOf(lines, lines.size()));
    WindowHandle live = OpenDataFile(data.File("LIVE.CSV"));
    ASSERT_NE(live, nullptr);
    ASSERT_EQ(ChartDataOf(live)->graphCount, 8);

    int refused = 0;
    // Odd records use the lower-case topic, so both spellings must reach the same chart. Refusals
    // are counted to give one failure instead of a thousand.
    for (int i = start; i < start + poked; ++i)
        if (Poke(i % 2 ? "live.csv" : "LIVE.CSV", lines[i]) != DdeAnswer::Acknowledged) ++refused;
    EXPECT_EQ(refused, 0);
    ProcessPendingMessages();

    // The reference chart reads all the records at once from its file.
    WindowHandle full = OpenDataFile(data.File("FULL.CSV"));
    ASSERT_NE(full, nullptr);
    const ChartData& a = *ChartDataOf(live);
    const ChartData& b = *ChartDataOf(full);
    ASSERT_EQ(a.count, start + poked);
    ASSERT_EQ(b.count, start + poked);
    EXPECT_EQ(a.lastVisible, a.count - 1);  // the view follows the newest record
    // Values are compared exactly, without a tolerance, because both charts parse the same text
    // lines.
    for (int s : {SerDate, SerOpen, SerHigh, SerLow, SerClose, SerVolume})
        for (int i = 0; i < a.count; ++i) ASSERT_EQ(a.series[s][i], b.series[s][i]) << "series " << s << " record " << i;
    for (int pane = 0; pane <= 8; ++pane) {
        const std::vector<std::string> got = PaneReadouts(a, pane), want = PaneReadouts(b, pane);
        // Without this check, two panes that both draw nothing would pass as equal.
        EXPECT_FALSE(want.back().empty()) << "pane " << pane << " draws the newest record";
        EXPECT_EQ(got, want) << "pane " << pane;
    }
    // The streamed text is evaluated only on failure, when the list has a first element.
    EXPECT_TRUE(Shown().empty()) << Shown().front();
}

TEST_F(LiveUpdate, PokesThatAreNotServed) {
    const std::vector<std::string> lines = Records(10);
    data.Write("LIVE.CSV", FileOf(lines, 5));
    WindowHandle live = OpenDataFile(data.File("LIVE.CSV"));
    ASSERT_NE(live, nullptr);
    // Padded to 128 characters the record is turned away whole, not cut; the same record at 127 is
    // accepted further down.
    EXPECT_EQ(Poke("LIVE.CSV", lines[5] + std::string(128 - lines[5].size(), ' ')), DdeAnswer::NotProcessed);
    EXPECT_EQ(Poke("LIVE.CSV", "   "), DdeAnswer::NotProcessed);
    EXPECT_EQ(Poke("OTHER.CSV", lines[5]), DdeAnswer::NotProcessed);
    EXPECT_EQ(Poke("System", lines[5]), DdeAnswer::NotProcessed);
    // None of the refused pokes may have added a record.
    EXPECT_EQ(ChartDataOf(live)->count, 5);
    EXPECT_EQ(Poke("LIVE.CSV", lines[5] + std::string(127 - lines[5].size(), ' ')), DdeAnswer::Acknowledged);
    EXPECT_EQ(ChartDataOf(live)->count, 6);
    // While the chart lays itself out it answers busy to executes.
    ChartDataOf(live)->resizing = 1;
    DdeTransaction t;
    t.type = DdeTransactionType::Execute;
    t.topic = "live.csv";
    t.data = "[UPDATE]";
    DdeReply reply;
    ServeTransaction(frame, t, reply);
    EXPECT_EQ(reply.answer, DdeAnswer::Busy);
    ChartDataOf(live)->resizing = 0;
    // The old reply still holds Busy, so it is reset to make sure the next answer comes from the
    // second call.
    reply = DdeReply{};
    ServeTransaction(frame, t, reply);
    EXPECT_EQ(reply.answer, DdeAnswer::Acknowledged);
}

}  // namespace
