// What the user set on a chart's graphs survives wherever its panes are replaced: OK
// and Apply To All Charts in the Indicators dialog (driven offscreen through the
// modal-dialog hook), a period switch, and a group save and reopen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chartwin/chart_fixture.h"
#include "graph/attachment.h"
#include "graph/drawing_install.h"
#include "graph/plot_window.h"
#include "indicators/catalog.h"
#include "indicators/pointfigure/pf_handler.h"
#include "indicators/price/price_graph.h"
#include "platform/dialog.h"
#include "ui/indicators_dialog.h"

namespace {

// Both SetWhatATraderSets and ExpectRsiAsSet use this value, so what is set and what is checked
// can't drift apart.
constexpr int Cyan = 11;

// Each test opens a chart first, then calls SetWhatATraderSets, replaces the panes in its own way
// and runs the Expect helpers on specs fetched anew.
class KeptPanesTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        InstallDrawing();
        ChartWindowHooks hooks;
        hooks.indicatorsDialog = RunIndicatorsDialog;
        SetChartWindowHooks(hooks);
        group = home.File("TRADER.GRP");
        SetCurrentGroupFile(group);
    }
    // The hook, the group file and the selector are global to the process, so a test must not
    // leave them behind; the modal hook also holds a pointer to this fixture.
    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        SetCurrentGroupFile("");
        ChartTest::TearDown();
    }
    // Ctrl+I with `drive` run inside the dialog; posted messages are delivered after.
    void DriveIndicators(std::function<void(WindowHandle)> drive) {
        // The hook takes a plain function and an untyped pointer, so the callable is parked in a
        // member and reached through `self`.
        driver = std::move(drive);
        SetModalDialogHook(
            [](WindowHandle dialog, void* self) {
                static_cast<KeptPanesTest*>(self)->driver(dialog);
                // A drive that has not ended the dialog leaves it visible; Cancel then lets the
                // modal call in Command return.
                if (IsWndVisible(dialog)) ClickDlgItem(dialog, IdCancelButton);
            },
            this);
        Command(ChartCmdIndicators);
        SetModalDialogHook(nullptr, nullptr);
        ProcessPendingMessages();
    }
    // Looks each code up against the chart's own data format and leaves `keeps` as AddPane made
    // it; a test that wants panes kept by number fills it in afterwards.
    static PaneList ListOf(const ChartData& c, std::initializer_list<const char*> codes) {
        PaneList list;
        for (const char* code : codes) AddPane(list, code, FindIndicator(code, c.format));
        return list;
    }
    void SetPanes(std::initializer_list<const char*> codes) {
        const PaneList list = ListOf(C(), codes);
        // The message carries the address of a local list, so it has to be sent, which finishes
        // before the list goes out of scope, and not posted.
        SendMsg(chart, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));
        ProcessPendingMessages();
    }
    // The pane window hands over its plot window, and that holds the spec. The result refers to
    // the live spec, so assigning to it changes the graph; fetch it again after panes have been
    // replaced.
    static GraphSpec& SpecOf(WindowHandle pane) {
        return *PlotSpec(reinterpret_cast<WindowHandle>(SendMsg(pane, MsgGetPlotWindow)));
    }
    // `k` counts from 0, while a spec's graphNumber counts from 1. Nothing checks the range here,
    // so the tests assert Codes() before they index.
    GraphSpec& Spec(int k) { return SpecOf(C().indicatorGraphs[k]); }
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (int k = 0; k < C().graphCount; ++k) codes.push_back(Spec(k).indicator.code);
        return codes;
    }

    // RSI of 9 units with a 10-unit exponential average in cyan, a white foreground and
    // a trend line; MACD with a horizontal line and its values scrolled; a Point &
    // Figure box of 5.
    void SetWhatATraderSets() {
        SetPanes({"RSI", "MACD", "PTFIG"});
        ASSERT_EQ(Codes(), (std::vector<std::string>{"RSI", "MACD", "PTFIG"}));
        GraphSpec& rsi = Spec(0);
        rsi.days[0] = 9;
        // Changing `days` alters the spec only; the plot window, not the pane, is then told to
        // recompute, and 1 reports success.
        ASSERT_EQ(SendMsg(reinterpret_cast<WindowHandle>(SendMsg(C().indicatorGraphs[0], MsgGetPlotWindow)),
                          MsgRecompute),
                  1);
        rsi.averages[0] = AverageSpec{10, AverageExponential, Cyan, 0, 0.0};
        rsi.foregroundColor = 15;
        Attachment trend;
        trend.kind = AttachLine;
        trend.color = 12;
        trend.points[0].date = static_cast<PackedDate>(C().series[SerDate][20]);
        trend.points[0].value = 30.0;
        trend.points[1].date = static_cast<PackedDate>(C().series[SerDate][90]);
        trend.points[1].value = 70.0;
        rsi.attachments.push_back(trend);
        Attachment level;
        level.kind = AttachHLine;
        level.color = 10;
        level.points[0].date = static_cast<PackedDate>(C().series[SerDate][50]);
        level.points[0].value = 0.5;
        Spec(1).attachments.push_back(level);
        // Both ends move by the same 2000, so the range is scrolled and keeps its height.
        const std::int32_t shifted[2] = {Spec(1).naturalTop + 2000, Spec(1).naturalBottom + 2000};
        SendMsg(C().indicatorGraphs[1], MsgSetValueRange, 0, reinterpret_cast<MsgParam>(shifted));
        // Read back from the pane, so later checks compare with the range it really took and not
        // with the one requested.
        macdRange[0] = Spec(1).valueTop;
        macdRange[1] = Spec(1).valueBottom;
        // If the range were still the natural one, a replacement that fell back to the natural
        // range would pass the later checks unnoticed.
        ASSERT_NE(macdRange[0], Spec(1).naturalTop);
        // The box size is held in thousandths: a box of 5 is 5000.
        PointFigureState(Spec(2))->boxSize = 5000;
        ASSERT_EQ(SendMsg(reinterpret_cast<WindowHandle>(SendMsg(C().indicatorGraphs[2], MsgGetPlotWindow)),
                          MsgRecompute),
                  1);
    }
    static void ExpectRsiAsSet(const GraphSpec& rsi) {
        EXPECT_EQ(rsi.days[0], 9);
        EXPECT_EQ(rsi.averages[0].days, 10);
        EXPECT_EQ(rsi.averages[0].kind, AverageExponential);
        EXPECT_EQ(rsi.averages[0].color, Cyan);
        EXPECT_EQ(rsi.foregroundColor, 15);
        // The size is asserted before attachments[0] is read; a lost trend line then fails the
        // test instead of reading past the end.
        ASSERT_EQ(rsi.attachments.size(), 1u);
        EXPECT_EQ(rsi.attachments[0].kind, AttachLine);
        EXPECT_EQ(rsi.attachments[0].points[1].value, 70.0);
    }
    static void ExpectPointFigureAsSet(const GraphSpec& pf) {
        // Guards the dereference below in case the spec carries no Point & Figure state.
        ASSERT_NE(PointFigureState(pf), nullptr);
        EXPECT_EQ(PointFigureState(pf)->boxSize, 5000);
    }

    std::string group;
    // The MACD pane's top and bottom as shown once SetWhatATraderSets had scrolled it.
    std::int32_t macdRange[2] = {};
    std::function<void(WindowHandle)> driver;
};

TEST_F(KeptPanesTest, IndicatorsOkKeepsEveryPaneItKeepsAsTheUserLeftIt) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetWhatATraderSets();

    // OK with no change: nothing is lost.
    DriveIndicators([](WindowHandle d) { ClickDlgItem(d, IdOkButton); });
    ASSERT_EQ(Codes(), (std::vector<std::string>{"RSI", "MACD", "PTFIG"}));
    ExpectRsiAsSet(Spec(0));
    ASSERT_EQ(Spec(1).attachments.size(), 1u);
    EXPECT_EQ(Spec(1).attachments[0].kind, AttachHLine);
    EXPECT_EQ(Spec(1).valueTop, macdRange[0]);
    EXPECT_EQ(Spec(1).valueBottom, macdRange[1]);
    ExpectPointFigureAsSet(Spec(2));
    EXPECT_EQ(CurrentGroupFile(), group);

    // MACD deleted and a second RSI added: the kept panes move up with what they had;
    // the new RSI starts from the defaults.
    DriveIndicators([](WindowHandle d) {
        // The list counts from 0 and follows the pane order asserted above, so entry 1 is MACD.
        ListSetCurSel(d, IndSelectedList, 1);
        ClickDlgItem(d, IndDelete);
        // The available list shows display names, not codes, so RSI's code is turned into its
        // catalog name and searched for.
        for (int i = 0; i < ListCount(d, IndAvailableList); ++i)
            if (ListGetText(d, IndAvailableList, i) == IndicatorAt(FindIndicator("RSI", "DOHLCV"))->name)
                ListSetCurSel(d, IndAvailableList, i);
        ClickDlgItem(d, IndAdd);
        ClickDlgItem(d, IdOkButton);
    });
    ASSERT_EQ(Codes(), (std::vector<std::string>{"RSI", "PTFIG", "RSI"}));
    ExpectRsiAsSet(Spec(0));
    ExpectPointFigureAsSet(Spec(1));
    // Point & Figure was graph 3; with MACD gone it has to be renumbered to 2.
    EXPECT_EQ(Spec(1).graphNumber, 2);
    // Two entries now share the code RSI. Matching by code alone could give the new one the old
    // pane's 9 units, average, colour or trend line, so each is checked against its default.
    EXPECT_EQ(Spec(2).days[0], 14);
    EXPECT_EQ(Spec(2).averages[0].days, 0);
    EXPECT_EQ(Spec(2).foregroundColor, 14);
    EXPECT_TRUE(Spec(2).attachments.empty());

    // The group saved and reopened holds all of it.
    SendMsg(chart, MsgSaveChart, 1);
    // Drops cached settings so that the reopened chart is read from the saved group file.
    ProfileFlushCache();
    ASSERT_NE(Open("TEST.CSV"), nullptr);
    ASSERT_EQ(Codes(), (std::vector<std::string>{"RSI", "PTFIG", "RSI"}));
    ExpectRsiAsSet(Spec(0));
    ExpectPointFigureAsSet(Spec(1));
    EXPECT_EQ(Spec(2).days[0], 14);
    EXPECT_TRUE(ChartMessages().empty());
}

TEST_F(KeptPanesTest, PeriodSwitchKeepsShownRangesAndEveryGraph) {
    ASSERT_NE(OpenDaily(400), nullptr);
    SetWhatATraderSets();
    // The top goes up and the bottom down by 5000, which widens the range, whereas the MACD range
    // was only shifted.
    const std::int32_t priceRange[2] = {SpecOf(C().priceGraph).naturalTop + 5000,
                                        SpecOf(C().priceGraph).naturalBottom - 5000};
    SendMsg(C().priceGraph, MsgSetValueRange, 0, reinterpret_cast<MsgParam>(priceRange));
    Command(ChartCmdWeekly);
    ProcessPendingMessages();
    ASSERT_EQ(C().period, PeriodWeekly);
    ASSERT_EQ(Codes(), (std::vector<std::string>{"RSI", "MACD", "PTFIG"}));
    ExpectRsiAsSet(Spec(0));
    EXPECT_EQ(Spec(1).valueTop, macdRange[0]);
    ExpectPointFigureAsSet(Spec(2));
    EXPECT_EQ(SpecOf(C().priceGraph).valueTop, priceRange[0]);
    EXPECT_EQ(SpecOf(C().priceGraph).valueBottom, priceRange[1]);
    EXPECT_EQ(CurrentGroupFile(), group);
}

TEST_F(KeptPanesTest, ApplyToAllChartsKeepsEachChartsOwnPanesOfTheSameIndicator) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetWhatATraderSets();
    // A second chart with an RSI of its own, of 5 units.
    WindowHandle first = chart, firstHost = host;
    // The fixture lets go of the first host, so opening OTHER.CSV leaves that window standing;
    // firstHost is used to destroy it at the end.
    host = nullptr;
    data.Write("OTHER.CSV", DailyText(150));
    ASSERT_NE(Open("OTHER.CSV"), nullptr);
    SetPanes({"Vol", "RSI"});
    // The RSI here is pane 2, behind Vol, and its average sits in the second slot, so neither can
    // be mistaken for the first chart's RSI.
    Spec(1).days[0] = 5;
    Spec(1).averages[1] = AverageSpec{20, AverageSimple, 13, 0, 0.0};

    // What Apply To All Charts hands every chart: the first chart's list, its MACD
    // moved last.
    PaneList list = ListOf(C(), {"RSI", "PTFIG", "MACD"});
    // Each number is the 1-based pane of `keptIn` that the entry keeps: RSI was pane 1, PTFIG pane
    // 3, MACD pane 2. Any other chart ignores them and matches by indicator.
    list.keeps[0] = 1;
    list.keeps[1] = 3;
    list.keeps[2] = 2;
    list.keptIn = first;
    for (WindowHandle target : {first, chart}) SendMsg(target, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));

    ASSERT_EQ(Codes(), (std::vector<std::string>{"RSI", "PTFIG", "MACD"}));
    EXPECT_EQ(Spec(0).days[0], 5);
    EXPECT_EQ(Spec(0).averages[1].days, 20);
    EXPECT_EQ(Spec(1).indicator.code, std::string("PTFIG"));
    // The second chart had no MACD, so it gets a fresh one without the first chart's horizontal
    // line.
    EXPECT_TRUE(Spec(2).attachments.empty());

    // C(), Spec and Codes all read through `chart`, so the swap turns the same checks on the first
    // chart.
    std::swap(chart, first);
    ASSERT_EQ(Codes(), (std::vector<std::string>{"RSI", "PTFIG", "MACD"}));
    ExpectRsiAsSet(Spec(0));
    ExpectPointFigureAsSet(Spec(1));
    ASSERT_EQ(Spec(2).attachments.size(), 1u);
    DestroyWnd(firstHost);
}

TEST_F(KeptPanesTest, AKeptSecondaryPriceKeepsItsSecurityWithoutAsking) {
    ASSERT_NE(OpenDaily(120), nullptr);
    data.Write("OTHER.CSV", DailyText(100));
    // The selector is a plain function that cannot capture, hence the statics; they are reset
    // because they outlive one run of the test.
    static int asked = 0;
    static std::string directory;
    asked = 0;
    directory = data.path();
    SetSecuritySelector([](WindowHandle, const char*, OpenRequest& r) {
        ++asked;
        std::snprintf(r.fileName, sizeof r.fileName, "OTHER.CSV");
        std::snprintf(r.symbol, sizeof r.symbol, "OTHER.CSV");
        std::snprintf(r.directory, sizeof r.directory, "%s", directory.c_str());
        r.sourceType = SourceAscii;
        return true;
    });
    SetPanes({"Price2"});
    ASSERT_EQ(Codes(), std::vector<std::string>{"Price2"});
    ASSERT_EQ(asked, 1);

    DriveIndicators([](WindowHandle d) { ClickDlgItem(d, IdOkButton); });
    // Removed before the assertions, since a failing ASSERT would return and leave the selector
    // installed.
    SetSecuritySelector(nullptr);
    ASSERT_EQ(Codes(), std::vector<std::string>{"Price2"});
    EXPECT_EQ(asked, 1) << "the kept pane asked for its security again";
    // rfind with position 0 matches only at the start, so this tests the prefix.
    EXPECT_EQ(std::string(Spec(0).text).rfind("OTHER.CSV,CSV,", 0), 0u) << Spec(0).text;
}

TEST_F(KeptPanesTest, AGraphSkippedOnReopenDoesNotShiftTheKeysOfThoseAfterIt) {
    // Open interest is not in the data: the first graph is skipped, and the Point &
    // Figure graph saved second still reads its own box size.
    home.Write("TRADER.GRP", "[Charts]\nChart1=TEST.CSV,CSV,x\n[TEST.CSV]\nGrfCount=2\nGrf1=12,OI\nGrf2=" +
                                 std::to_string(FindIndicator("PTFIG", "DOHLCV")) +
                                 ",PTFIG\n2_PntFigBoxSize=5000\n2_PntFigReversal=2\n");
    // The group file was written directly, not through the profile functions, so an older cached
    // copy must go.
    ProfileFlushCache();
    ASSERT_NE(OpenDaily(120), nullptr);
    ASSERT_EQ(Codes(), (std::vector<std::string>{"PTFIG"}));
    // The graph is now number 1, yet its keys begin with "2_", its place in the file. Reading by
    // the new number would look for 1_PntFigBoxSize and miss the 5000.
    ExpectPointFigureAsSet(Spec(0));
    EXPECT_EQ(PointFigureState(Spec(0))->reversal, 2);
    EXPECT_EQ(Spec(0).graphNumber, 1);
}

TEST(PanesKept, EntriesKeepTheirOwnPaneOrOneOfTheirIndicator) {
    PaneList list;
    // Every entry gets catalog index 0, so only the code can tell them apart; "RSIWndClass" has to
    // count as RSI.
    for (const char* code : {"RSIWndClass", "PTFIG", "RSI", "Vol"}) AddPane(list, code, 0);
    const std::vector<std::string> current{"MACD", "RSI", "RSI", "PTFIG"};
    struct Case {
        const char* what;
        // Pane numbers from 1, with 0 for none, whereas `expected` holds indexes into `current`
        // from 0, with -1 for none. Keeping pane 3 is therefore expected as 2.
        std::vector<int> keeps;
        // True when the list goes to the chart its numbers refer to; false makes the match go by
        // indicator and order.
        bool own;
        std::vector<int> expected;
    } cases[] = {
        {"the dialog's own chart: each entry its pane", {3, 4, 0, 0}, true, {2, 3, -1, -1}},
        {"a pane named twice is kept once", {2, 4, 2, 0}, true, {1, 3, -1, -1}},
        {"a named pane of another indicator is not kept", {1, 2, 3, 0}, true, {-1, -1, 2, -1}},
        {"another chart: the n-th of a kind for the n-th entry", {0, 0, 0, 0}, false, {1, 3, 2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 4; ++i) list.keeps[i] = c.keeps[i];
        EXPECT_EQ(PanesKept(list, c.own, current), c.expected);
    }
}

}  // namespace
