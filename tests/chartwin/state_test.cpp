// Pane selection, the period switch, pane replacement (1086), appended records (1060),
// the chart's own queries and its command interpreter (1058).
#include <cstring>

#include "chart_fixture.h"
#include "graph/drawing_install.h"
#include "graph/graph_request.h"
#include "graph/plot_window.h"

namespace {

using ChartStateTest = ChartTest;

// Each GrfN value is a pane id and an indicator code; the tests below read them back through
// indicatorIds and CodeOf. With ZoomType=1 they expect every record in view, from 0 to count - 1.
constexpr const char* ThreePanes =
    "[DefaultChart]\nGrfCount=3\nGrf1=13,RSI\nGrf2=15,MACD\nGrf3=0,Vol\nZoomType=1\n";

// These two live as long as the program and are not reset between tests, so a test that counts
// updates must zero menuUpdates itself.
ChartMenuState lastMenu;
int menuUpdates = 0;
void RecordMenu(const ChartMenuState& s) {
    lastMenu = s;
    ++menuUpdates;
}

// Goes in two steps, because the code belongs to the plot window inside the pane and not to the
// pane. The buffer starts zeroed, so a pane without a plot gives an empty string.
std::string CodeOf(WindowHandle pane) {
    WindowHandle plot = reinterpret_cast<WindowHandle>(SendMsg(pane, MsgGetPlotWindow));
    char code[64] = {};
    if (plot) SendMsg(plot, MsgGetIndicatorCode, 0, reinterpret_cast<MsgParam>(code));
    return code;
}

// ---- selection ---------------------------------------------------------------------------

TEST_F(ChartStateTest, TabAndShiftTabWalkThePanesInACircle) {
    Settings(ThreePanes);
    ASSERT_NE(OpenDaily(120), nullptr);
    ChartData& c = C();
    ASSERT_EQ(c.graphCount, 3);
    // The expected circle has the price pane first, then the indicator panes in index order. Both
    // walks below are checked against it by position.
    WindowHandle order[] = {c.priceGraph, c.indicatorGraphs[0], c.indicatorGraphs[1], c.indicatorGraphs[2]};
    ASSERT_EQ(c.activeGraph, order[0]);
    for (int step = 1; step <= 4; ++step) {
        Command(ChartCmdNextPane);
        // The remainder closes the circle: steps 1 to 3 give order[1] to order[3], and step 4
        // gives order[0], the price pane.
        EXPECT_EQ(c.activeGraph, order[step % 4]) << "Tab " << step;
    }
    for (int step = 1; step <= 4; ++step) {
        Command(ChartCmdPreviousPane);
        // The backward walk starts at the price pane again, where the forward one ended: step 1
        // gives order[3], the last pane, and step 4 gives (4 - 4) % 4 = 0.
        EXPECT_EQ(c.activeGraph, order[(4 - step) % 4]) << "Shift+Tab " << step;
    }
    // Direct selection; a pane number beyond the chart's panes changes nothing.
    Command(ChartCmdSelectPrice + 2);
    // The offset counts from the price pane as 0, so +2 means the second indicator pane. With four
    // panes the valid offsets end at 3, which puts the +5 below outside.
    EXPECT_EQ(c.activeGraph, order[2]);
    Command(ChartCmdSelectPrice + 5);
    EXPECT_EQ(c.activeGraph, order[2]);
}

TEST_F(ChartStateTest, SelectionDrawsTheYellowFrameAndSetsTheGraphMenu) {
    Settings(ThreePanes);
    ChartWindowHooks h;
    h.setGraphMenuState = RecordMenu;
    SetChartWindowHooks(h);
    ASSERT_NE(OpenDaily(120), nullptr);
    ChartData& c = C();
    // Zeroed after opening, since the hook is already installed then and opening may have called
    // it. From here on the count is that of the explicit selections alone.
    menuUpdates = 0;

    // 1046 for the pane already selected does nothing unless wParam is 1.
    SendMsg(chart, MsgSelectPane, 0, reinterpret_cast<MsgParam>(c.priceGraph));
    EXPECT_EQ(menuUpdates, 0);
    SendMsg(chart, MsgSelectPane, 1, reinterpret_cast<MsgParam>(c.priceGraph));
    EXPECT_EQ(menuUpdates, 1);
    // The expected value is the pane's own answer, so the test holds whether or not the price pane
    // has parameters.
    EXPECT_EQ(lastMenu.parameters, SendMsg(c.priceGraph, MsgHasParameters) != 0);
    EXPECT_TRUE(lastMenu.periods);
    EXPECT_TRUE(lastMenu.highLowBar);
    EXPECT_TRUE(lastMenu.line);

    // Another pane than the selected one needs no forcing: wParam 0 is enough for both the
    // selection and the menu update.
    SendMsg(chart, MsgSelectPane, 0, reinterpret_cast<MsgParam>(c.indicatorGraphs[0]));  // RSI
    EXPECT_EQ(c.activeGraph, c.indicatorGraphs[0]);
    EXPECT_EQ(menuUpdates, 2);
    EXPECT_TRUE(lastMenu.parameters);
    EXPECT_EQ(lastMenu.candlestick, (SendMsg(c.activeGraph, MsgGetAllowedStyles) & StyleCandlestick) != 0);
    // The same state can be asked for directly, without the hook. A null window is accepted and
    // gives a state with the period items off.
    const ChartMenuState now = GetChartMenuState(chart);
    EXPECT_TRUE(now.parameters);
    EXPECT_FALSE(GetChartMenuState(nullptr).periods);

    ProcessPendingMessages();
    const Image image = RenderWindow(chart);
    const Rect rsi = RectOf(c.indicatorGraphs[0]), price = RectOf(c.priceGraph);
    // One pixel in from the left edge and 20 down lies on the frame. The same spot is read in both
    // panes: yellow in the selected one, black in the price pane, which shows that the old frame
    // was painted over.
    EXPECT_EQ(image.Pixel(rsi.left + 1, rsi.top + 20), MakeColor(255, 255, 0));
    EXPECT_EQ(image.Pixel(price.left + 1, price.top + 20), ColorBlack);
}

TEST_F(ChartStateTest, StyleCommandsGoToTheActiveGraph) {
    ASSERT_NE(OpenDaily(80), nullptr);
    ChartData& c = C();
    const struct {
        int command;
        int style;
    } cases[] = {{ChartCmdLine, StyleLine}, {ChartCmdCandlestick, StyleCandlestick},
                 {ChartCmdHistogram, StyleHistogram}, {ChartCmdHighLowBar, StyleBar}};
    // Each command asks for another style than the one before it, so a command that did nothing
    // would leave the previous style and fail its check.
    for (const auto& s : cases) {
        Command(s.command);
        EXPECT_EQ(SendMsg(c.priceGraph, MsgGetDrawStyle), s.style) << s.command;
    }
}

// ---- period switch -------------------------------------------------------------------------

TEST_F(ChartStateTest, PeriodSwitchKeepsTheIndicatorPanesAndShowsBarsForWeeks) {
    Settings(ThreePanes);
    ASSERT_NE(OpenDaily(400), nullptr);
    ChartData& c = C();
    int months = 0;
    // Counts the runs of equal months, which is the number of monthly bars to expect later. The
    // start value -1 matches no month, so the first record opens a run. It must be done now, while
    // the series still hold daily records.
    for (int i = 0, previous = -1; i < c.count; ++i) {
        const int m = DateMonth(static_cast<PackedDate>(c.series[SerDate][i]));
        months += m != previous;
        previous = m;
    }
    // The price pane is set to lines first, so that the bars found after the weekly switch must
    // come from the switch and cannot be left over.
    Command(ChartCmdLine);
    ASSERT_EQ(SendMsg(c.priceGraph, MsgGetDrawStyle), StyleLine);
    WindowHandle oldPrice = c.priceGraph, oldRsi = c.indicatorGraphs[0];

    Command(ChartCmdWeekly);
    EXPECT_EQ(c.period, PeriodWeekly);
    EXPECT_EQ(c.count, 80);  // 400 weekdays from a Monday
    // The price graph is already a new window when the command returns, whereas the indicator
    // panes are replaced by a posted message. Their handles may be checked only after the pending
    // messages have run.
    EXPECT_NE(c.priceGraph, oldPrice);
    EXPECT_EQ(SendMsg(c.priceGraph, MsgGetDrawStyle), StyleBar);
    ProcessPendingMessages();  // the posted pane replacement
    ASSERT_EQ(c.graphCount, 3);
    EXPECT_FALSE(IsWnd(oldRsi));
    EXPECT_EQ(CodeOf(c.indicatorGraphs[0]), "RSI");
    EXPECT_EQ(CodeOf(c.indicatorGraphs[1]), "MACD");
    EXPECT_EQ(CodeOf(c.indicatorGraphs[2]), "Vol");
    EXPECT_EQ(c.indicatorIds[1], 15);
    EXPECT_EQ(c.activeGraph, c.priceGraph);
    EXPECT_EQ(c.firstVisible, 0);
    EXPECT_EQ(c.lastVisible, c.count - 1);
    EXPECT_GT(Height(RectOf(c.indicatorGraphs[2])), 10);

    // The same period again does nothing; back to daily shows every record.
    WindowHandle weeklyPrice = c.priceGraph;
    Command(ChartCmdWeekly);
    EXPECT_EQ(c.priceGraph, weeklyPrice);
    Command(ChartCmdDaily);
    ProcessPendingMessages();
    EXPECT_EQ(c.period, PeriodDaily);
    EXPECT_EQ(c.count, 400);
    EXPECT_EQ(c.visibleCount, 400);
    EXPECT_EQ(c.graphCount, 3);
    EXPECT_TRUE(ChartMessages().empty());

    // 19 months are too few for MACD's averages: its pane stays where it was, with its
    // settings, and shows the handler's message in its plot; the sizes stay.
    std::vector<int> heights;
    // Taken while all three panes compute normally. The same heights are expected twice: with MACD
    // refused in the monthly view, and again after the return to daily.
    for (int k = 0; k < 3; ++k) heights.push_back(Height(RectOf(c.indicatorGraphs[k])));
    Command(ChartCmdMonthly);
    ProcessPendingMessages();
    EXPECT_EQ(c.period, PeriodMonthly);
    EXPECT_EQ(c.count, months);
    ASSERT_EQ(c.graphCount, 3);
    EXPECT_EQ(CodeOf(c.indicatorGraphs[1]), "MACD");
    EXPECT_EQ(c.indicatorIds[1], 15);
    const auto plotOf = [](WindowHandle pane) { return reinterpret_cast<WindowHandle>(SendMsg(pane, MsgGetPlotWindow)); };
    std::string said;
    EXPECT_TRUE(IsRefusedGraph(plotOf(c.indicatorGraphs[1]), &said));
    EXPECT_EQ(said, "Not enough data for 12-25 MACD.");
    // RSI has enough months, so the refusal must stay with the one pane it concerns.
    EXPECT_FALSE(IsRefusedGraph(plotOf(c.indicatorGraphs[0])));
    EXPECT_TRUE(ChartMessages().empty()) << "said in the plot, not in a message box";
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Height(RectOf(c.indicatorGraphs[k])), heights[k]) << k;
    const Image monthly = RenderWindow(chart);  // the kept pane paints its message
    EXPECT_EQ(monthly.Width(), 469);

    // Back in a period with data enough, MACD computes again in its own place.
    Command(ChartCmdDaily);
    ProcessPendingMessages();
    ASSERT_EQ(c.graphCount, 3);
    EXPECT_EQ(CodeOf(c.indicatorGraphs[1]), "MACD");
    EXPECT_FALSE(IsRefusedGraph(plotOf(c.indicatorGraphs[1])));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Height(RectOf(c.indicatorGraphs[k])), heights[k]) << k;
    EXPECT_TRUE(ChartMessages().empty());
}

// A period switch recreates the panes: they come back as the user left them, with the
// drawings, overlays and periods not saved yet, and the group's files untouched.
TEST_F(ChartStateTest, PeriodSwitchKeepsTheUnsavedDrawingsOverlaysAndPeriods) {
    InstallDrawing();  // the attachment keys, as the program has them
    Settings(ThreePanes);
    ASSERT_NE(OpenDaily(400), nullptr);
    ChartData& c = C();
    // Looks the spec up anew at each call. A period switch replaces the windows, so a spec pointer
    // taken before it must not be used after it.
    const auto specOf = [](WindowHandle pane) {
        return PlotSpec(reinterpret_cast<WindowHandle>(SendMsg(pane, MsgGetPlotWindow)));
    };
    Attachment line;
    line.kind = AttachHLine;
    line.placement = PlacementFloating;
    line.color = 13;
    line.points[0].y = 40;
    // The changes go straight into the live specs: a line and an average on the price pane, a
    // period on RSI. Nothing here saves them, so after a switch they can only come from the panes
    // being replaced.
    specOf(c.priceGraph)->attachments.push_back(line);
    specOf(c.priceGraph)->averages[0].days = 20;
    specOf(c.indicatorGraphs[0])->days[0] = 9;
    const std::string group = CurrentGroupFile();
    // The second switch starts from panes that were themselves restored by the first. The exact
    // attachment count of 1 therefore catches a line that is lost as well as one that is added
    // twice.
    for (int period : {ChartCmdWeekly, ChartCmdDaily}) {
        SCOPED_TRACE(period);
        Command(period);
        ProcessPendingMessages();
        const GraphSpec* price = specOf(c.priceGraph);
        ASSERT_EQ(price->attachments.size(), 1u);
        EXPECT_EQ(price->attachments[0].kind, AttachHLine);
        EXPECT_EQ(price->attachments[0].color, 13);
        EXPECT_EQ(price->averages[0].days, 20);
        ASSERT_EQ(c.graphCount, 3);
        EXPECT_EQ(CodeOf(c.indicatorGraphs[0]), "RSI");
        EXPECT_EQ(specOf(c.indicatorGraphs[0])->days[0], 9);
        EXPECT_EQ(CurrentGroupFile(), group);
    }
    EXPECT_TRUE(ChartMessages().empty());
}

TEST_F(ChartStateTest, PeriodSwitchReloadsTheWholeFileNameNotTheSymbol) {
    // 30 and 31 characters: longer than the symbol's field; the last: mixed case and long.
    for (const std::string name : {std::string(26, 'a') + ".csv", std::string(27, 'B') + ".CSV",
                                   std::string("Weekly_Switch_Of_A_Rather_Long_Named_Security.csv")}) {
        data.Write(name, DailyText(150));
        ASSERT_NE(Open(name), nullptr) << name;
        ChartData& c = C();
        Command(ChartCmdWeekly);
        EXPECT_EQ(c.period, PeriodWeekly) << name;
        // 150 weekdays make 150 / 5 = 30 weekly bars. This count and the 150 after the way back
        // show that the records were really read again under the full name.
        EXPECT_EQ(c.count, 30) << name;
        Command(ChartCmdDaily);
        EXPECT_EQ(c.count, 150) << name;
        EXPECT_TRUE(ChartMessages().empty()) << name << ": " << (ChartMessages().empty() ? "" : ChartMessages()[0]);
        // Emptied for the next name, so that one failing file is not reported again for those
        // after it.
        ChartMessages().clear();
    }
}

TEST_F(ChartStateTest, FailedPeriodSwitchLeavesTheChartAsItWas) {
    Settings("[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\n");
    ASSERT_NE(OpenDaily(150), nullptr);
    ChartData& c = C();
    WindowHandle price = c.priceGraph;
    // The switch reads the records from the file again, so removing the file makes it fail after
    // the chart was opened normally.
    ASSERT_EQ(std::remove(data.File("TEST.CSV").c_str()), 0);
    Command(ChartCmdWeekly);
    ProcessPendingMessages();
    EXPECT_EQ(ChartMessages().size(), 1u);
    EXPECT_EQ(c.period, PeriodDaily);
    EXPECT_EQ(c.count, 150);
    // The same window handle shows that the price graph is not replaced before the new data have
    // been loaded.
    EXPECT_EQ(c.priceGraph, price);
    EXPECT_EQ(c.graphCount, 1);
    // The series must still have their full capacity: a failed load may not leave them emptied or
    // cut, since painting and later records go on using them.
    ASSERT_EQ(c.series[SerClose].size(), static_cast<std::size_t>(c.capacity));
    const Image image = RenderWindow(chart);  // still paints from its data
    EXPECT_EQ(image.Width(), 469);
}

TEST_F(ChartStateTest, DataThatAreNotDailyKeepTheirPeriod) {
    std::string text = "WOHLC\n";
    // One record a year from 1990 to 2019, so the dates rise although the day starts again at 1
    // after 28. The day never passes 28 and is valid in January. The period comes from the W in
    // the header, not from the spacing of the dates.
    for (int i = 0; i < 30; ++i) text += "1/" + std::to_string(1 + i % 28) + "/" + std::to_string(1990 + i) + ",1,2,0.5,1.5\n";
    data.Write("WEEKS.CSV", text);
    ASSERT_NE(Open("WEEKS.CSV"), nullptr);
    ChartData& c = C();
    ASSERT_EQ(c.sourcePeriod, PeriodWeekly);
    WindowHandle price = c.priceGraph;
    EXPECT_FALSE(GetChartMenuState(chart).periods);
    for (int command : {ChartCmdDaily, ChartCmdMonthly}) {
        Command(command);
        ProcessPendingMessages();
        EXPECT_EQ(c.period, PeriodWeekly) << command;
        EXPECT_EQ(c.count, 30);
        EXPECT_EQ(c.priceGraph, price);
    }
    EXPECT_TRUE(ChartMessages().empty());
}

// ---- pane replacement ------------------------------------------------------------------------

WindowHandle shownDataWindow = nullptr;

TEST_F(ChartStateTest, PaneListReplacesTheIndicatorPanesInOrder) {
    Settings(ThreePanes);
    ASSERT_NE(OpenDaily(120), nullptr);
    shownDataWindow = CreateWnd("VxChartHost", "", 0, Rect{0, 0, 40, 40}, nullptr, 0);
    ChartWindowHooks h;
    // The lambda captures nothing, so the window it hands out is kept at namespace scope.
    h.dataWindow = [] { return shownDataWindow; };
    SetChartWindowHooks(h);
    ChartData& c = C();
    // Selects a pane that is about to be destroyed, so that the check of activeGraph below shows
    // the selection falling back to the price pane.
    Command(ChartCmdSelectPrice + 2);
    WindowHandle old[] = {c.indicatorGraphs[0], c.indicatorGraphs[1], c.indicatorGraphs[2]};

    PaneList list;
    // The list takes a name such as CCIWndClass as well as a bare code such as STOCH; the pane
    // made from it still answers with the code CCI.
    ASSERT_TRUE(AddPane(list, "CCIWndClass", 16));
    ASSERT_TRUE(AddPane(list, "OI", 12));  // no open interest in the data: skipped
    ASSERT_TRUE(AddPane(list, "STOCH", 18));
    SendMsg(chart, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));
    // The message is sent and not posted, so the old panes must be gone on return, with no pending
    // messages to run first.
    for (WindowHandle p : old) EXPECT_FALSE(IsWnd(p));
    // Three entries less the skipped one. The rest close up: STOCH, third in the list, takes index
    // 1, and the slot left free holds id -1 and a null window.
    ASSERT_EQ(c.graphCount, 2);
    EXPECT_EQ(CodeOf(c.indicatorGraphs[0]), "CCI");
    EXPECT_EQ(CodeOf(c.indicatorGraphs[1]), "STOCH");
    EXPECT_EQ(c.indicatorIds[0], 16);
    EXPECT_EQ(c.indicatorIds[1], 18);
    EXPECT_EQ(c.indicatorIds[2], -1);
    EXPECT_EQ(c.indicatorGraphs[2], nullptr);
    EXPECT_EQ(c.activeGraph, c.priceGraph);
    EXPECT_EQ(GetWndText(shownDataWindow), "TEST.CSV Data");
    // The hooks are taken out before the window is destroyed, so the chart cannot be handed a dead
    // data window by the rest of the test.
    SetChartWindowHooks(ChartWindowHooks{});
    DestroyWnd(shownDataWindow);
    // Laid out again: price pane at GraphSizing entry 2 (50 per cent).
    const int height = c.plotRect.bottom - c.plotRect.top;
    // Four pixels come off the pane's share, whatever the share is. With a height of 300 this
    // gives 150 - 4 = 146 here, and 300 - 4 = 296 below, where the price pane has the whole
    // height.
    EXPECT_EQ(Height(RectOf(c.priceGraph)), height / 2 - 4);

    PaneList none;
    SendMsg(chart, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&none));
    EXPECT_EQ(c.graphCount, 0);
    EXPECT_EQ(Height(RectOf(c.priceGraph)), height - 4);
}

TEST_F(ChartStateTest, PaneListRefusesEntriesBeyondItsRoom) {
    PaneList list;
    for (int i = 0; i < MaxIndicatorPanes; ++i) EXPECT_TRUE(AddPane(list, "RSI", 13));
    EXPECT_FALSE(AddPane(list, "RSI", 13));
    EXPECT_EQ(list.count, MaxIndicatorPanes);
    PaneList other;
    EXPECT_FALSE(AddPane(other, "", 1));
    // A name of exactly PaneNameSize characters is already too long. Like the empty name, it must
    // be refused without touching the count.
    EXPECT_FALSE(AddPane(other, std::string(PaneNameSize, 'X').c_str(), 1));
    EXPECT_EQ(other.count, 0);
}

// ---- appended records --------------------------------------------------------------------------

TEST_F(ChartStateTest, AppendedRecordExtendsAllDataOrScrollsFixedZoomToIt) {
    Settings("[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\nZoomType=1\n");
    ASSERT_NE(OpenDaily(120), nullptr);
    ChartData& c = C();
    // The record goes to index 120, after the 120 already there. As all data are in view, the view
    // grows with it. Prices are kept as whole thousandths: 102.5 becomes 102500.
    EXPECT_EQ(SendMsg(chart, MsgNewData, 0, reinterpret_cast<MsgParam>("7/1/1998,101,103,99,102.5,5000")), 1);
    EXPECT_EQ(c.count, 121);
    EXPECT_EQ(c.lastVisible, 120);
    EXPECT_EQ(c.visibleCount, 121);
    EXPECT_EQ(c.series[SerClose][120], 102500);
    EXPECT_EQ(static_cast<PackedDate>(c.series[SerDate][120]), PackDate(1998, 7, 1));
    // A line without a calendar date is not processed and changes nothing.
    EXPECT_EQ(SendMsg(chart, MsgNewData, 0, reinterpret_cast<MsgParam>("2/30/1998,1,1,1,1,1")), 0);
    EXPECT_EQ(c.count, 121);
    EXPECT_TRUE(ChartMessages().empty());

    // Fixed zoom at the newest record: the view moves on by one.
    Command(ChartCmdZoomIn);
    // The first visible index must be above 0. If the zoomed view still held all records, a view
    // that scrolls could not be told from one that merely grows.
    const int first = c.firstVisible, visible = c.visibleCount;
    ASSERT_EQ(c.lastVisible, 120);
    ASSERT_GT(first, 0);
    EXPECT_EQ(SendMsg(chart, MsgNewData, 0, reinterpret_cast<MsgParam>("7/2/1998,101,103,99,104,5100")), 1);
    EXPECT_EQ(c.lastVisible, 121);
    EXPECT_EQ(c.firstVisible, first + 1);
    EXPECT_EQ(c.visibleCount, visible);

    // Empty text: nothing changes.
    EXPECT_EQ(SendMsg(chart, MsgNewData, 0, reinterpret_cast<MsgParam>("")), 0);
    EXPECT_EQ(SendMsg(chart, MsgNewData, 0, reinterpret_cast<MsgParam>("  ")), 0);
    // No text pointer at all is treated like blank text. The count below is 120 plus the two
    // records accepted above.
    EXPECT_EQ(SendMsg(chart, MsgNewData, 0, 0), 0);
    EXPECT_EQ(c.count, 122);
    EXPECT_TRUE(ChartMessages().empty());
}

// ---- queries and the command interpreter ------------------------------------------------------------

TEST_F(ChartStateTest, QueriesAnswerFromTheChartsRecord) {
    data.Write("DATES.CSV", "DOHLCV\n1/2/1998,1,2,1,1.5,10\n6/5/1998,1,2,1,1.6,11\n12/31/1998,1,2,1,1.7,12\n");
    ASSERT_NE(Open("DATES.CSV"), nullptr);
    char text[64] = {};
    SendMsg(chart, MsgGetDateRange, 0, reinterpret_cast<MsgParam>(text));
    EXPECT_STREQ(text, "19980102,19981231");
    SendMsg(chart, MsgGetSymbol, 0, reinterpret_cast<MsgParam>(text));
    EXPECT_STREQ(text, "DATES.CSV");
    SendMsg(chart, MsgGetFormat, 0, reinterpret_cast<MsgParam>(text));
    EXPECT_STREQ(text, C().format);
    EXPECT_EQ(SendMsg(chart, MsgIsBusy), 0);
    // A pane answers 1029 with the chart's record.
    EXPECT_EQ(SendMsg(C().priceGraph, MsgGetChartData), reinterpret_cast<MsgResult>(&C()));

    // Only the price pane: its readout alone, nothing added.
    char readout[ChartReadoutSize] = {}, own[ReadoutSize] = {};
    SendMsg(chart, MsgCollectReadout, 5, reinterpret_cast<MsgParam>(readout));
    SendMsg(C().priceGraph, MsgReadoutLine, 5, reinterpret_cast<MsgParam>(own));
    // Without this check two empty texts would compare equal and the test would pass on no
    // readout.
    EXPECT_NE(readout[0], '\0');
    EXPECT_STREQ(readout, own);
}

TEST_F(ChartStateTest, ReadoutsOfSeveralPanesAreSeparatedByLineFeeds) {
    Settings("[DefaultChart]\nGrfCount=2\nGrf1=0,Vol\nGrf2=13,RSI\n");
    ASSERT_NE(OpenDaily(60), nullptr);
    ChartData& c = C();
    char readout[ChartReadoutSize] = {};
    SendMsg(chart, MsgCollectReadout, 380, reinterpret_cast<MsgParam>(readout));
    std::string expected;
    // Builds the expected text from each pane's own answer for the same position, price pane
    // first. The line feed is added only before a second or later line, so the text ends without
    // one.
    for (WindowHandle pane : {c.priceGraph, c.indicatorGraphs[0], c.indicatorGraphs[1]}) {
        char line[256] = {};
        SendMsg(pane, MsgReadoutLine, 380, reinterpret_cast<MsgParam>(line));
        ASSERT_NE(line[0], '\0');
        if (!expected.empty()) expected += '\n';
        expected += line;
    }
    EXPECT_EQ(readout, expected);
}

TEST_F(ChartStateTest, CommandInterpreterActsOnTheChartWindow) {
    ASSERT_NE(OpenDaily(60), nullptr);
    // A result of 1 does not mean that the command is known: [FOO], [] and [123] give it too. A
    // word in front is passed over, so EXPORT gives 0 with or without NOW, and PLEASE CLOSE below
    // still closes.
    const struct {
        const char* text;
        MsgResult result;
    } cases[] = {{"", 0}, {"[UPDATE]", 1}, {"[FOO]", 1}, {"[EXPORT(a,b,c,d,e,f)]", 0}, {"[MINIMIZE]", 1},
                 {"[SHOW]", 1}, {"[]", 1}, {"[123]", 1}, {"[NOW EXPORT(a,b,c,d,e,f)]", 0}};
    for (const auto& k : cases)
        EXPECT_EQ(SendMsg(chart, MsgExecuteCommand, 0, reinterpret_cast<MsgParam>(k.text)), k.result) << k.text;
    // CLOSE is posted: the chart survives the transaction and goes afterwards.
    EXPECT_NE(SendMsg(chart, MsgExecuteCommand, 0, reinterpret_cast<MsgParam>("[PLEASE CLOSE]")), 0);
    EXPECT_TRUE(IsWnd(chart));
    ProcessPendingMessages();
    EXPECT_FALSE(IsWnd(chart));
}

TEST_F(ChartStateTest, CommandsOfOtherSubsystemsAreHandedOver) {
    ASSERT_NE(OpenDaily(60), nullptr);
    // Attachments (Ctrl+A) goes to the selected graph, where the drawing module answers it.
    static WindowHandle asked = nullptr;
    // Claims only the attachments request by setting done; for other messages done is left alone.
    // The lambda has no captures, which is why the window it saw is a static variable.
    const PlotExtensionProc attachments = [](WindowHandle plot, unsigned msg, MsgParam, MsgParam, bool* done) {
        if (msg != MsgAttachmentsDialog) return MsgResult{0};
        asked = plot;
        *done = true;
        return MsgResult{0};
    };
    SetPlotExtension(attachments);
    ChartMessages().clear();
    Command(ChartCmdAttachments);
    // Removed as soon as the command has run, so that it does not answer for plots in later tests.
    RemovePlotExtension(attachments);
    EXPECT_NE(asked, nullptr);
    // The extension receives the plot, whose parent is the graph pane; that parent is what must
    // equal the selected graph.
    EXPECT_EQ(GetParentWnd(asked), ChartDataOf(chart)->priceGraph);  // the price graph is selected
    EXPECT_TRUE(ChartMessages().empty());
    // With the hook installed the chart hands the command over instead.
    static WindowHandle printed = nullptr, exported = nullptr;
    static std::string title;
    ChartWindowHooks h;
    h.exportChart = [](WindowHandle w) { exported = w; };
    h.printChart = [](WindowHandle w, const std::string& t) {
        printed = w;
        title = t;
    };
    ChartMessages().clear();
    // The hooks are filled in above but not yet installed, so this first Print runs without them
    // and must stay silent.
    Command(ChartCmdPrint);
    EXPECT_TRUE(ChartMessages().empty()) << "without the printing module, Print does nothing";
    SetChartWindowHooks(h);
    Command(ChartCmdDdePrint);
    EXPECT_EQ(printed, chart);
    EXPECT_EQ(title, "TEST.CSV");
    Command(ChartCmdExport);
    EXPECT_EQ(exported, chart);
    EXPECT_TRUE(ChartMessages().empty());
}

std::vector<std::string> statusTexts;
// Keeps only the texts sent with wParam 144 and leaves the rest to the default procedure. The text
// is copied into a string, because the sender's pointer need not stay valid after the call.
MsgResult StatusBarProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgSetStatusText && wParam == 144) {
        statusTexts.push_back(reinterpret_cast<const char*>(lParam));
        return 0;
    }
    return DefaultWndProc(w, msg, wParam, lParam);
}
WindowHandle statusBar = nullptr;

TEST_F(ChartStateTest, SystemMenuHelpGoesToTheStatusBar) {
    statusBar = CreatePanelWindow("VxStatusBar", StatusBarProc);
    ChartWindowHooks h;
    h.statusBar = [] { return statusBar; };
    SetChartWindowHooks(h);
    ASSERT_NE(OpenDaily(40), nullptr);
    // A null help text means that no status message at all may arrive, not even an empty one. This
    // holds for item 0 and for an entry that opens a popup, whatever its item number.
    const struct {
        int item;
        unsigned flags;
        const char* help;  // nullptr: nothing shown
    } cases[] = {
        {SysSize, MenuSelectSystem, "Change the window size"},
        {SysRestore, MenuSelectSystem, "Restore the window to normal size"},
        {SysTaskList, MenuSelectSystem, "?"},
        {6003, MenuSelectSystem, "Activate this chart"},
        {0, MenuSelectSystem, nullptr},
        {5, MenuSelectSystem | MenuSelectPopup, nullptr},
    };
    for (const auto& k : cases) {
        statusTexts.clear();
        SendMsg(chart, MsgMenuSelect, k.item, static_cast<MsgParam>(k.flags));
        if (k.help) {
            // A fatal check, since the next line reads element 0 and an empty list has none.
            ASSERT_EQ(statusTexts.size(), 1u) << k.item;
            EXPECT_EQ(statusTexts[0], k.help);
        } else {
            EXPECT_TRUE(statusTexts.empty()) << k.item;
        }
    }
    SetChartWindowHooks(ChartWindowHooks{});
    DestroyWnd(statusBar);
}

TEST_F(ChartStateTest, DestructionTellsTheFrame) {
    static int modified = 0, menus = 0;
    ChartWindowHooks h;
    h.markGroupModified = [] { ++modified; };
    h.updateMenuState = [] { ++menus; };
    SetChartWindowHooks(h);
    ASSERT_NE(OpenDaily(60), nullptr);
    // Opening a chart may call both hooks already, so the counters start again just before the
    // close.
    modified = menus = 0;
    Command(ChartCmdClose);
    // The close command destroys the window before it returns, unlike the interpreter's CLOSE,
    // which is posted.
    EXPECT_FALSE(IsWnd(chart));
    EXPECT_GE(modified, 1);
    EXPECT_EQ(menus, 1);
    // Looking up a destroyed chart must give null and not a pointer to its former record.
    EXPECT_EQ(ChartDataOf(chart), nullptr);
}

}  // namespace
