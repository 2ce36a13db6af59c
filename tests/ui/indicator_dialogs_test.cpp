// The Indicators, graph Parameters and Point & Figure dialogs on real chart windows,
// driven through the modal-dialog hook offscreen: their checks and messages, and what
// they do to the chart's panes and graphs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "chartwin/chart_fixture.h"
#include "graph/attachment.h"
#include "graph/color_dialog.h"
#include "graph/geometry.h"
#include "graph/plot_window.h"
#include "indicators/catalog.h"
#include "indicators/pointfigure/pf_handler.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "vocabulary/messages.h"
#include "ui/indicators_dialog.h"
#include "ui/parameters_dialog.h"
#include "ui/point_figure_dialog.h"

namespace {

// One message box as the dialog asked for it, recorded in place of being shown.
struct Shown {
    std::string text, caption;
    unsigned flags = 0;
    int focus = 0;  // the focused control of the dialog the box came from
};
// These are globals because the hooks that fill them are lambdas without captures. They outlive a
// test, so SetUp resets them.
std::vector<Shown> g_shown;
int g_groupChanges = 0;
std::string g_helpKeyword;

class IndicatorDialogsTest : public ChartTest {
protected:
    // Connects the real dialogs to the chart windows, so that a menu command opens them as in the
    // program, and puts recorders in place of message boxes, help and the group's change notice.
    void SetUp() override {
        ChartTest::SetUp();
        g_shown.clear();
        g_groupChanges = 0;
        g_helpKeyword.clear();
        // Answers OK at once, so no test waits for a user. Null texts become empty strings, since
        // a std::string must not be built from a null pointer. The focus is read at the moment the
        // box appears, which lets tests require that a dialog moves the focus before it shows its
        // message.
        SetMessageBoxImpl([](WindowHandle owner, const char* text, const char* caption, unsigned flags) {
            g_shown.push_back({text ? text : "", caption ? caption : "", flags, IsDialog(owner) ? GetDlgFocus(owner) : 0});
            return static_cast<int>(IdOk);
        });
        ChartWindowHooks hooks;
        hooks.indicatorsDialog = RunIndicatorsDialog;
        SetChartWindowHooks(hooks);
        SetGraphParametersDialog(RunParametersDialog);
        // The graph dialog and the Point & Figure dialog report through separate hooks but raise
        // the same counter, so a test can check for "one change" whichever dialog it drives.
        SetGroupChangedHook([] { ++g_groupChanges; });
        SetPointFigureDialog(RunPointFigureDialog);
        SetPointFigureGroupChanged([] { ++g_groupChanges; });
        SetIndicatorsHelp([](WindowHandle, const char* keyword) { g_helpKeyword = keyword; });
    }
    void TearDown() override {
        // The modal hook carries a pointer to this fixture, which is about to be destroyed, so it
        // is removed first.
        SetModalDialogHook(nullptr, nullptr);
        SetGraphParametersDialog(nullptr);
        SetGroupChangedHook(nullptr);
        SetPointFigureDialog(nullptr);
        SetPointFigureGroupChanged(nullptr);
        SetIndicatorsHelp(nullptr);
        ChartTest::TearDown();
    }

    // Runs whatever dialog `start` opens with `drive` called inside it; a dialog still
    // shown afterwards is cancelled. Posted messages (1086) are delivered after.
    void Drive(std::function<void(WindowHandle)> drive, std::function<void()> start) {
        // Kept in a member because the hook lambda captures nothing and reaches the fixture only
        // through the user pointer passed along with it.
        driver = std::move(drive);
        driven = false;
        SetModalDialogHook(
            [](WindowHandle dialog, void* self) {
                auto* t = static_cast<IndicatorDialogsTest*>(self);
                t->driven = true;
                t->driver(dialog);
                // Lets the modal call return when the script left the dialog open, for instance
                // after a refused OK. Without it start() would not come back.
                if (IsWndVisible(dialog)) ClickDlgItem(dialog, IdCancelButton);
            },
            this);
        start();
        SetModalDialogHook(nullptr, nullptr);
        // Accepted changes reach the chart through posted messages, so the panes may be checked
        // only after these have been delivered. The hook is already gone, so it cannot drive a
        // dialog opened by one of them.
        ProcessPendingMessages();
        // If no dialog opened, none of the script's own expectations ran, and the test would
        // otherwise pass without having checked them.
        EXPECT_TRUE(driven);
    }
    void DriveIndicators(std::function<void(WindowHandle)> drive) {
        Drive(std::move(drive), [this] { Command(ChartCmdIndicators); });
    }
    // Gives the chart exactly these panes, in this order. The list is a local variable passed by
    // address, so the message has to be sent and not posted: it must be handled before the
    // function returns.
    void SetPanes(std::initializer_list<const char*> codes) {
        PaneList list;
        for (const char* code : codes) AddPane(list, code, FindIndicator(code, C().format));
        SendMsg(chart, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));
        ProcessPendingMessages();
    }
    // indicatorGraphs holds the graph windows, and each is asked for the plot window inside it,
    // which owns the settings. k has to be below graphCount.
    WindowHandle Plot(int k) { return reinterpret_cast<WindowHandle>(SendMsg(C().indicatorGraphs[k], MsgGetPlotWindow)); }
    // A reference to the pane's live settings: writing to it changes what the next dialog shows.
    // Tests fetch it anew each time, because replacing the panes or opening a chart puts other
    // windows in their place.
    GraphSpec& Spec(int k) { return *PlotSpec(Plot(k)); }
    std::vector<std::string> PaneCodes() {
        std::vector<std::string> codes;
        for (int k = 0; k < C().graphCount; ++k) codes.push_back(Spec(k).indicator.code);
        return codes;
    }
    // The plot window writes its title into the buffer, which must therefore have TitleSize bytes.
    std::string Title(int k) {
        char title[TitleSize] = {};
        SendMsg(Plot(k), MsgCompleteTitle, 0, reinterpret_cast<MsgParam>(title));
        return title;
    }
    // Selects pane k and presses Ctrl+T (Graph > Parameters).
    void DriveParameters(int k, std::function<void(WindowHandle)> drive) {
        // The price graph has the first selection command and the panes follow it, so pane 0 is
        // ChartCmdSelectPrice + 1.
        Command(ChartCmdSelectPrice + 1 + k);
        Drive(std::move(drive), [this] { Command(ChartCmdParameters); });
    }

    std::function<void(WindowHandle)> driver;
    bool driven = false;
};

// Finds a row by its exact text. -1 means it is not there, which one test uses to show that an
// indicator is not offered.
int IndexOf(WindowHandle dialog, int id, const std::string& text) {
    for (int i = 0; i < ListCount(dialog, id); ++i)
        if (ListGetText(dialog, id, i) == text) return i;
    return -1;
}

std::vector<std::string> Items(WindowHandle dialog, int id) {
    std::vector<std::string> items;
    for (int i = 0; i < ListCount(dialog, id); ++i) items.push_back(ListGetText(dialog, id, i));
    return items;
}

// Adds the way a user does, by selecting the row and pressing Add. The name must be in the
// available list, or the selection is asked for row -1.
void AddByName(WindowHandle dialog, const std::string& name) {
    ChooseDlgListItem(dialog, IndAvailableList, IndexOf(dialog, IndAvailableList, name));
    ClickDlgItem(dialog, IndAdd);
}

// ---- Indicators --------------------------------------------------------------------------------

TEST_F(IndicatorDialogsTest, IndicatorsListsWhatTheDataOffersAndOkReplacesThePanesInOrder) {
    // The dialog edits a list of its own, and the chart's panes change only after OK. The test
    // starts with one pane, adds two in two different ways, deletes the first and then compares
    // the panes with what was left.
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"Vol"});
    DriveIndicators([&](WindowHandle d) {
        EXPECT_EQ(GetWndText(d), "TEST.CSV - Technical Indicators");
        std::vector<std::string> expected;
        // The expected rows come from the catalogue for the same data columns, so a new indicator
        // does not break the test, while a wrong filter or order does.
        for (int row : AvailableIndicators("DOHLCV")) expected.push_back(IndicatorAt(row)->name);
        EXPECT_EQ(Items(d, IndAvailableList), expected);
        EXPECT_EQ(IndexOf(d, IndAvailableList, "Open Interest"), -1);  // no open interest in the data
        EXPECT_EQ(ListGetCurSel(d, IndAvailableList), 0);
        EXPECT_EQ(Items(d, IndSelectedList), (std::vector<std::string>{"Volume"}));
        EXPECT_EQ(GetDlgText(d, IndSelectedLabel), "Selected Indicators (1 of 8):");
        AddByName(d, "Relative Strength Index");
        // A double click adds as well.
        ChooseDlgListItem(d, IndAvailableList, IndexOf(d, IndAvailableList, "MACD"), true);
        EXPECT_EQ(GetDlgText(d, IndSelectedLabel), "Selected Indicators (3 of 8):");
        // Delete the volume pane; the others keep their order.
        ChooseDlgListItem(d, IndSelectedList, 0);
        ClickDlgItem(d, IndDelete);
        EXPECT_EQ(Items(d, IndSelectedList), (std::vector<std::string>{"Relative Strength Index", "MACD"}));
        EXPECT_EQ(GetDlgText(d, IndSelectedLabel), "Selected Indicators (2 of 8):");
        // Help must leave the dialog open, because the OK after it still has to work.
        ClickDlgItem(d, IndHelp);
        ClickDlgItem(d, IdOkButton);
    });
    EXPECT_EQ(PaneCodes(), (std::vector<std::string>{"RSI", "MACD"}));
    EXPECT_EQ(g_helpKeyword, "Technical Indicators");
    // The selection stays readable after the dialog has closed. Each entry has the window class
    // under names and the catalogue row under indexes, in the order of the panes.
    const PaneList& posted = IndicatorSelection();
    ASSERT_EQ(posted.count, 2);
    EXPECT_STREQ(posted.names[0], "RSIWndClass");
    EXPECT_EQ(posted.indexes[1], RowMacd);
}

// Eight panes are the most a chart takes. With the list full nothing can be added, and one
// deletion makes the available list usable again with its first row selected.
TEST_F(IndicatorDialogsTest, EightIndicatorsDisableTheAvailableListUntilOneIsDeleted) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"Vol", "OBV", "RSI", "MACD", "CCI", "PROC", "PMOM", "STOCH"});
    ASSERT_EQ(C().graphCount, 8);
    DriveIndicators([&](WindowHandle d) {
        EXPECT_FALSE(IsDlgItemEnabled(d, IndAvailableList));
        EXPECT_EQ(GetDlgText(d, IndSelectedLabel), "Selected Indicators (8 of 8):");
        // Add is pressed with the list full and must change nothing.
        ClickDlgItem(d, IndAdd);
        EXPECT_EQ(ListCount(d, IndSelectedList), 8);
        ChooseDlgListItem(d, IndSelectedList, 7, true);  // a double click deletes
        EXPECT_EQ(ListCount(d, IndSelectedList), 7);
        EXPECT_TRUE(IsDlgItemEnabled(d, IndAvailableList));
        EXPECT_EQ(ListGetCurSel(d, IndAvailableList), 0);
        // The same indicator twice fills the list again and disables it.
        AddByName(d, "Relative Strength Index");
        EXPECT_FALSE(IsDlgItemEnabled(d, IndAvailableList));
        ClickDlgItem(d, IdOkButton);
    });
    ASSERT_EQ(C().graphCount, 8);
    EXPECT_EQ(Spec(2).indicator.code, std::string("RSI"));
    EXPECT_EQ(Spec(7).indicator.code, std::string("RSI"));
    // The same indicator may appear twice. What tells the two apart is the graph number, so equal
    // numbers would make them share their settings.
    EXPECT_NE(Spec(2).graphNumber, Spec(7).graphNumber);  // two graphs with their own settings
}

// Delete All empties only the dialog's list: Cancel then leaves both panes in place, while OK with
// the empty list removes them all.
TEST_F(IndicatorDialogsTest, DeleteAllAndCancel) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"Vol", "RSI"});
    DriveIndicators([&](WindowHandle d) {
        ClickDlgItem(d, IndDeleteAll);
        EXPECT_EQ(ListCount(d, IndSelectedList), 0);
        EXPECT_EQ(GetDlgText(d, IndSelectedLabel), "Selected Indicators (0 of 8):");
        ClickDlgItem(d, IdCancelButton);
    });
    EXPECT_EQ(PaneCodes(), (std::vector<std::string>{"Vol", "RSI"}));
    DriveIndicators([&](WindowHandle d) {
        ClickDlgItem(d, IndDeleteAll);
        ClickDlgItem(d, IdOkButton);
    });
    EXPECT_EQ(C().graphCount, 0);
}

// ---- Parameters ----------------------------------------------------------------------------------

TEST_F(IndicatorDialogsTest, ANewRsiPeriodRecomputesTheGraphAndChangesTheGroup) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"RSI"});
    ASSERT_EQ(Spec(0).days[0], 14);
    // A copy, because the recalculation replaces the values in the live settings.
    const std::vector<std::int32_t> before = Spec(0).values;
    DriveParameters(0, [&](WindowHandle d) {
        EXPECT_EQ(GetWndText(d), "Relative Strength Index");
        // The RSI has a single period, so the second field and the reference list are hidden. The
        // dialog opens on the first slot of the overlays.
        EXPECT_TRUE(IsDlgItemVisible(d, ParamFirstPeriod));
        EXPECT_EQ(GetDlgText(d, ParamFirstLabel), "Indicator Units:");
        EXPECT_FALSE(IsDlgItemVisible(d, ParamSecondPeriod));
        EXPECT_FALSE(IsDlgItemVisible(d, ParamReferenceList));
        EXPECT_EQ(GetDlgText(d, ParamFirstPeriod), "14");
        EXPECT_TRUE(IsDlgButtonChecked(d, ParamFirstSlot));
        SetDlgText(d, ParamFirstPeriod, "9");
        ClickDlgItem(d, IdOkButton);
    });
    EXPECT_EQ(Spec(0).days[0], 9);
    EXPECT_NE(Spec(0).values, before);
    // rfind with position 0 can match only at the very start, so 0 means the title begins with
    // this text and anything after it is ignored.
    EXPECT_EQ(Title(0).rfind("RSI (9 Units)", 0), 0u) << Title(0);
    // One OK counts as one change of the group, even though the graph was computed anew as well.
    EXPECT_EQ(g_groupChanges, 1);
    EXPECT_TRUE(g_shown.empty());
}

// The dialog itself accepts 60, as it is a whole number above 0. The refusal comes when the
// indicator is computed and finds too little data, so the old period and the old values both have
// to be put back.
TEST_F(IndicatorDialogsTest, APeriodTheDataCannotFeedIsRolledBackAfterTheIndicatorsMessage) {
    ASSERT_NE(OpenDaily(60), nullptr);
    SetPanes({"RSI"});
    const std::vector<std::int32_t> before = Spec(0).values;
    DriveParameters(0, [&](WindowHandle d) {
        SetDlgText(d, ParamFirstPeriod, "60");
        ClickDlgItem(d, IdOkButton);
    });
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].text, "Not enough data for 60 unit RSI.");
    EXPECT_EQ(Spec(0).days[0], 14);
    EXPECT_EQ(Spec(0).values, before);
}

// Each row spoils a single field. Message 19 is for the periods and units, 20 for the horizontal
// shift and 25 for the divisions. 32768 is one above the largest signed 16-bit number, "2x" shows
// that a number with text after it is refused, and an empty shift does not count as 0.
TEST_F(IndicatorDialogsTest, EachCheckShowsItsMessageFocusesItsFieldAndKeepsTheDialogOpen) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"MACD"});
    struct Case {
        int field;
        const char* text;
        int message;
    } cases[] = {
        {ParamFirstPeriod, "0", 19},       {ParamSecondPeriod, "x", 19},      {ParamUnits, "32768", 19},
        {ParamUnits, "-1", 19},            {ParamHorizontalShift, "2x", 20},  {ParamHorizontalShift, "", 20},
        {ParamDivisions, "-1", 25},
    };
    const GraphSpec before = Spec(0);
    // Each case opens the dialog anew, so the bad value of one does not reach the next.
    for (const Case& c : cases) {
        g_shown.clear();
        DriveParameters(0, [&](WindowHandle d) {
            SetDlgText(d, c.field, c.text);
            ClickDlgItem(d, IdOkButton);
            // OK must have left the dialog open here; Drive cancels it afterwards.
            EXPECT_TRUE(IsWndVisible(d)) << c.field;
        });
        ASSERT_EQ(g_shown.size(), 1u) << c.field << " " << c.text;
        EXPECT_EQ(g_shown[0].text, StringText(c.message));
        EXPECT_EQ(g_shown[0].caption, "Error");
        EXPECT_EQ(g_shown[0].flags & MbIconWarning, MbIconWarning);
        // The focus was noted when the box appeared, so this fails if the dialog moves it only
        // after the message.
        EXPECT_EQ(g_shown[0].focus, c.field) << c.text;
    }
    // Every run ended in Cancel, so the settings are as before and the group was not reported as
    // changed.
    EXPECT_EQ(Spec(0).days[0], before.days[0]);
    EXPECT_EQ(Spec(0).days[1], before.days[1]);
    EXPECT_EQ(Spec(0).fixedDivisions, before.fixedDivisions);
    EXPECT_EQ(g_groupChanges, 0);
}

// The dialog is called directly here because the command does not reveal its result. With overlays
// and colours changed but the period still 14 the result is 1, whereas a new reference chart, in a
// later test, gives 2.
TEST_F(IndicatorDialogsTest, OverlaysAndColoursEndWithResultOneAndBollingerStartsSimpleAtTwo) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"RSI"});
    GraphSpec& spec = Spec(0);
    spec.averages[0] = AverageSpec{10, AverageExponential, 12, 0, 0.0};
    // The Bollinger slot is emptied so that the dialog has to fill in its starting values.
    spec.averages[BollingerSlot] = AverageSpec{};
    // The dialog works on this copy, so the changes can be read from it without the pane having
    // been touched.
    GraphSpec copy = spec;
    int result = -1;
    Drive(
        [&](WindowHandle d) {
            EXPECT_EQ(GetDlgText(d, ParamUnits), "10");
            EXPECT_EQ(ListGetCurSel(d, ParamType), AverageExponential);
            SetDlgText(d, ParamUnits, "0");  // switches the first average off
            ChooseDlgListItem(d, ColorBackgroundList, 15);
            // Slot buttons have consecutive ids from ParamFirstSlot. Changing slots first stores
            // the fields of the slot being left, which is how the 0 typed above reaches
            // averages[0].
            ClickDlgItem(d, ParamFirstSlot + BollingerSlot);
            EXPECT_TRUE(IsDlgButtonChecked(d, ParamFirstSlot + BollingerSlot));
            // An empty Bollinger slot comes up as a simple average with 2.00 in the vertical shift
            // field, and only the units have to be typed.
            EXPECT_EQ(ListGetCurSel(d, ParamType), AverageSimple);
            EXPECT_EQ(GetDlgText(d, ParamVerticalShift), "2.00");
            SetDlgText(d, ParamUnits, "20");
            ClickDlgItem(d, IdOkButton);
        },
        [&] { result = RunParametersDialog(Plot(0), copy); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(copy.averages[0].days, 0);
    EXPECT_EQ(copy.backgroundColor, 15);
    EXPECT_EQ(copy.averages[BollingerSlot].days, 20);
    EXPECT_EQ(copy.averages[BollingerSlot].kind, AverageSimple);
    EXPECT_DOUBLE_EQ(copy.averages[BollingerSlot].verticalShift, 2.0);
    EXPECT_EQ(copy.days[0], 14);
}

// The fields show one slot at a time, so they are checked and stored before another slot is
// loaded. A bad value has to keep the user on the slot it belongs to, otherwise it would be lost
// or end up in the wrong slot.
TEST_F(IndicatorDialogsTest, ASlotSwitchThatFailsValidationStaysOnTheSlotAndClearEmptiesIt) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"Vol"});
    // Written straight into the live settings, so that the second slot has values to show: 5
    // units, a shift of 2 to the side and 1.5 vertically.
    Spec(0).averages[1] = AverageSpec{5, AverageWeighted, 3, 2, 1.5};
    DriveParameters(0, [&](WindowHandle d) {
        // Kind 0: no period fields.
        EXPECT_FALSE(IsDlgItemVisible(d, ParamFirstLabel));
        EXPECT_FALSE(IsDlgItemVisible(d, ParamFirstPeriod));
        SetDlgText(d, ParamHorizontalShift, "left");
        ClickDlgItem(d, ParamFirstSlot + 1);
        // The click has already moved the mark to the second button, so the dialog must set it
        // back to the first.
        EXPECT_TRUE(IsDlgButtonChecked(d, ParamFirstSlot));
        EXPECT_FALSE(IsDlgButtonChecked(d, ParamFirstSlot + 1));
        // With a valid number the same click goes through: -3 is stored in the first slot, and the
        // fields now show the second.
        SetDlgText(d, ParamHorizontalShift, "-3");
        ClickDlgItem(d, ParamFirstSlot + 1);
        EXPECT_EQ(GetDlgText(d, ParamUnits), "5");
        EXPECT_EQ(GetDlgText(d, ParamHorizontalShift), "2");
        EXPECT_EQ(GetDlgText(d, ParamVerticalShift), "1.50");
        // Clears only the slot on display; the first keeps its shift of -3.
        ClickDlgItem(d, ParamClearSlot);
        EXPECT_EQ(GetDlgText(d, ParamUnits), "0");
        SetDlgText(d, ParamDivisions, "4");
        ClickDlgItem(d, IdOkButton);
    });
    // The one message is from the refused change of slot. The OK at the end found nothing wrong.
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].text, StringText(20));
    EXPECT_EQ(Spec(0).averages[0].horizontalShift, -3);
    EXPECT_EQ(Spec(0).averages[1].days, 0);
    EXPECT_EQ(Spec(0).fixedDivisions, 4);
    EXPECT_EQ(Spec(0).divisions, 4);  // the graph was resized to the manual count
    EXPECT_EQ(g_groupChanges, 1);
}

// The same fields serve different indicators: two periods with their own labels for the
// stochastic, and a list of open charts in place of the periods for the relative strength.
TEST_F(IndicatorDialogsTest, StochasticLabelsAndTheRelativeStrengthReferenceList) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"STOCH", "RS"});
    DriveParameters(0, [&](WindowHandle d) {
        EXPECT_EQ(GetDlgText(d, ParamFirstLabel), "%K Units:");
        EXPECT_EQ(GetDlgText(d, ParamSecondLabel), "%K Slowdown Units:");
        EXPECT_TRUE(IsDlgItemVisible(d, ParamSecondPeriod));
    });
    // A second chart beside the first offers its title.
    data.Write("OTHER.CSV", DailyText(120));
    Request("OTHER.CSV");
    WindowHandle other = CreateChartWindow(host, "OTHER.CSV", 0);
    ASSERT_NE(other, nullptr);
    int result = -1;
    GraphSpec copy = Spec(1);
    Drive(
        [&](WindowHandle d) {
            EXPECT_EQ(GetDlgText(d, ParamFirstLabel), "Relative To:");
            EXPECT_TRUE(IsDlgItemVisible(d, ParamReferenceList));
            EXPECT_FALSE(IsDlgItemVisible(d, ParamFirstPeriod));
            // The list has the titles of all open charts, the pane's own chart among them.
            EXPECT_EQ(Items(d, ParamReferenceList), (std::vector<std::string>{"TEST.CSV", "OTHER.CSV"}));
            ChooseDlgListItem(d, ParamReferenceList, 1);
            ClickDlgItem(d, IdOkButton);
        },
        [&] { result = RunParametersDialog(Plot(1), copy); });
    // A new reference gives 2 and not the 1 of a change to overlays or colours. The chosen title
    // is stored in the text field of the settings.
    EXPECT_EQ(result, 2);
    EXPECT_STREQ(copy.text, "OTHER.CSV");
}

// The ultimate oscillator uses all three period fields, 7, 14 and 28 at first. The SAR uses two of
// them for numbers that are not periods, its step and maximum in thousandths: 30 and 200 appear in
// the title as 0.030 and 0.200.
TEST_F(IndicatorDialogsTest, ThreePeriodsOfTheUltimateOscillatorAndTheSarPanesStepAndMaximum) {
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"ULTOSC", "SAR"});
    const std::vector<std::int32_t> oscillator = Spec(0).values;
    DriveParameters(0, [&](WindowHandle d) {
        EXPECT_EQ(GetWndText(d), "Ultimate Oscillator");
        EXPECT_EQ(GetDlgText(d, ParamFirstLabel), "Units 1:");
        EXPECT_EQ(GetDlgText(d, ParamSecondLabel), "Units 2:");
        EXPECT_TRUE(IsDlgItemVisible(d, ParamThirdPeriod));
        EXPECT_EQ(GetDlgText(d, ParamThirdPeriod), "28");
        SetDlgText(d, ParamThirdPeriod, "0");
        ClickDlgItem(d, IdOkButton);
        // The dialog is still open after the refused 0, so the message is checked inside the
        // script and the same dialog is then accepted with 21.
        ASSERT_EQ(g_shown.size(), 1u);  // a period must be 1 or more, the third as the others
        EXPECT_EQ(g_shown[0].text, "Number of units/days must be 1 or more.");
        EXPECT_EQ(g_shown[0].focus, ParamThirdPeriod);
        SetDlgText(d, ParamThirdPeriod, "21");
        ClickDlgItem(d, IdOkButton);
    });
    EXPECT_EQ(Spec(0).days[2], 21);
    EXPECT_NE(Spec(0).values, oscillator);
    EXPECT_EQ(Title(0).rfind("Ultimate Oscillator (7,14,21 Units)", 0), 0u) << Title(0);

    const std::vector<std::int32_t> stops = Spec(1).values;
    DriveParameters(1, [&](WindowHandle d) {
        EXPECT_EQ(GetDlgText(d, ParamFirstLabel), "Step (0.001):");
        EXPECT_EQ(GetDlgText(d, ParamSecondLabel), "Maximum (0.001):");
        EXPECT_FALSE(IsDlgItemVisible(d, ParamThirdPeriod));
        EXPECT_EQ(GetDlgText(d, ParamFirstPeriod), "20");
        EXPECT_EQ(GetDlgText(d, ParamSecondPeriod), "200");
        SetDlgText(d, ParamFirstPeriod, "30");
        ClickDlgItem(d, IdOkButton);
    });
    EXPECT_EQ(Spec(1).days[0], 30);
    EXPECT_NE(Spec(1).values, stops);
    EXPECT_EQ(Title(1).rfind("Parabolic SAR (0.030, 0.200)", 0), 0u) << Title(1);
}

// Follows the overlay through its whole life: off, switched on in the dialog, saved, read back by
// a newly opened chart, and switched off again, which must also remove it from the file.
TEST_F(IndicatorDialogsTest, ThePriceGraphsSarOverlayIsSetInItsParametersAndSavedWithTheGroup) {
    home.Write("G.VXG", "[Charts]\n");
    SetCurrentGroupFile(home.File("G.VXG"));
    ProfileFlushCache();
    ASSERT_NE(OpenDaily(120), nullptr);
    // Looks the price graph up on each call, because opening the chart again gives it a new window
    // and new settings.
    auto price = [&]() -> GraphSpec& {
        return *PlotSpec(reinterpret_cast<WindowHandle>(SendMsg(C().priceGraph, MsgGetPlotWindow)));
    };
    EXPECT_EQ(price().sarStep, 0);
    EXPECT_TRUE(price().series2.empty());
    Command(ChartCmdSelectPrice);
    Drive(
        [&](WindowHandle d) {
            EXPECT_EQ(GetDlgText(d, ParamFirstLabel), "SAR Step (0 = Off):");
            EXPECT_EQ(GetDlgText(d, ParamFirstPeriod), "0");
            // The maximum has its starting value of 200 even while the overlay is off, so the user
            // has to type only a step.
            EXPECT_EQ(GetDlgText(d, ParamSecondPeriod), "200");
            SetDlgText(d, ParamFirstPeriod, "20");
            ClickDlgItem(d, IdOkButton);
        },
        [this] { Command(ChartCmdParameters); });
    EXPECT_EQ(price().sarStep, 20);
    EXPECT_EQ(price().sarMaximum, 200);
    // The overlay has one value for each bar of the chart. While it is off the series is empty,
    // not filled with zeros.
    ASSERT_EQ(price().series2.size(), static_cast<std::size_t>(C().count));
    const std::vector<std::int32_t> stops = price().series2;
    EXPECT_EQ(g_groupChanges, 1);

    messages::SaveChart(chart, 1);
    ProfileFlushCache();
    // Step and maximum share one key as whole thousandths, so 0.020 and 0.200 are saved as 20,200.
    EXPECT_EQ(ProfileReadText("TEST.CSV", "0_PriceSAR", "", home.File("G.VXG")), "20,200");
    ASSERT_NE(Open("TEST.CSV"), nullptr);  // reads its own section of the group
    EXPECT_EQ(price().sarStep, 20);
    // Equal stops show that the reopened chart computed the overlay from the saved numbers and did
    // not merely restore the settings.
    EXPECT_EQ(price().series2, stops);

    // A step of 0 switches the overlay off; the saved chart then has no key.
    Command(ChartCmdSelectPrice);
    Drive(
        [&](WindowHandle d) {
            SetDlgText(d, ParamFirstPeriod, "0");
            ClickDlgItem(d, IdOkButton);
        },
        [this] { Command(ChartCmdParameters); });
    EXPECT_EQ(price().sarStep, 0);
    EXPECT_TRUE(price().series2.empty());
    messages::SaveChart(chart, 1);
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("TEST.CSV", "0_PriceSAR", "<none>", home.File("G.VXG")), "<none>");
}

// A logarithm exists only for numbers above 0, so the box is disabled for a volume graph that
// reaches 0, and also for the RSI with its fixed layout. The price graph can use it, and the
// choice has to survive a change of period as well as saving and reopening.
TEST_F(IndicatorDialogsTest, TheLogScaleBoxIsOfferedForPositiveGraphsAndTheScaleComesBackWithTheGroup) {
    home.Write("G.VXG", "[Charts]\n");
    SetCurrentGroupFile(home.File("G.VXG"));
    ProfileFlushCache();
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"RSI", "Vol"});
    auto price = [&]() -> GraphSpec& {
        return *PlotSpec(reinterpret_cast<WindowHandle>(SendMsg(C().priceGraph, MsgGetPlotWindow)));
    };
    // An oscillator with its fixed layout and a volume graph reaching zero keep their linear scale.
    for (int k : {0, 1})
        DriveParameters(k, [&](WindowHandle d) {
            EXPECT_FALSE(IsDlgItemEnabled(d, ParamLogScale)) << k;
            EXPECT_FALSE(IsDlgButtonChecked(d, ParamLogScale)) << k;
            ClickDlgItem(d, IdOkButton);
        });
    EXPECT_EQ(Spec(0).logScale, 0);
    // OK counts as a change of the group even when nothing was altered, hence 2 after two dialogs.
    // The price graph's OK below makes it 3.
    EXPECT_EQ(g_groupChanges, 2);

    Command(ChartCmdSelectPrice);
    Drive(
        [&](WindowHandle d) {
            EXPECT_EQ(GetDlgText(d, ParamLogScale), "Logarithmic scale");
            EXPECT_TRUE(IsDlgItemEnabled(d, ParamLogScale));
            EXPECT_FALSE(IsDlgButtonChecked(d, ParamLogScale));
            CheckDlgButton(d, ParamLogScale, true);
            ClickDlgItem(d, IdOkButton);
        },
        [this] { Command(ChartCmdParameters); });
    EXPECT_EQ(price().logScale, 1);
    // logScale is the stored wish and ShowsLogScale tells whether the graph really uses it, so
    // both are checked.
    EXPECT_TRUE(ShowsLogScale(price()));
    EXPECT_EQ(g_groupChanges, 3);

    // A period switch creates the panes again from the graphs' own keys.
    Command(ChartCmdWeekly);
    ProcessPendingMessages();
    EXPECT_TRUE(ShowsLogScale(price())) << "kept through the weekly panes";
    // Back to daily before saving, so that the chart is stored and reopened with the panes it
    // started with.
    Command(ChartCmdDaily);
    ProcessPendingMessages();

    messages::SaveChart(chart, 1);
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("TEST.CSV", "0_PriceLogScale", "", home.File("G.VXG")), "1");
    // A graph with a linear scale writes no key at all.
    EXPECT_EQ(ProfileReadText("TEST.CSV", "1_RSILogScale", "<none>", home.File("G.VXG")), "<none>");
    ASSERT_NE(Open("TEST.CSV"), nullptr);  // reads its own section of the group
    EXPECT_EQ(price().logScale, 1);
    EXPECT_TRUE(ShowsLogScale(price()));
    EXPECT_EQ(Spec(0).logScale, 0);

    // Off again: the box shows the saved state and unchecking it removes the key.
    Command(ChartCmdSelectPrice);
    Drive(
        [&](WindowHandle d) {
            EXPECT_TRUE(IsDlgButtonChecked(d, ParamLogScale));
            CheckDlgButton(d, ParamLogScale, false);
            ClickDlgItem(d, IdOkButton);
        },
        [this] { Command(ChartCmdParameters); });
    EXPECT_FALSE(ShowsLogScale(price()));
    messages::SaveChart(chart, 1);
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("TEST.CSV", "0_PriceLogScale", "<none>", home.File("G.VXG")), "<none>");
}

// ---- Point & Figure -----------------------------------------------------------------------------

TEST_F(IndicatorDialogsTest, PointAndFigureBoxSizeAndReversal) {
    // First every bad value is tried in a dialog of its own, then a valid pair is entered, and the
    // figure must be built again from it.
    ASSERT_NE(OpenDaily(120), nullptr);
    SetPanes({"PTFIG"});
    // A copy of the state, as the pointer leads to the live one, which the last dialog changes.
    const PfState before = *PointFigureState(Spec(0));
    // Box sizes are kept in whole thousandths, so 0.0001 would be a tenth of the smallest unit and
    // is refused like 0. The reversal is a whole number of boxes, so 1.5 is refused too. Divisions
    // have their own message, 25.
    struct Case {
        int field;
        const char* text;
        int message;
    } cases[] = {{PfBoxSizeField, "0", 19},   {PfBoxSizeField, "abc", 19},   {PfBoxSizeField, "0.0001", 19},
                 {PfReversalField, "1.5", 19}, {PfReversalField, "0", 19},    {PfDivisionsField, "-2", 25}};
    for (const Case& c : cases) {
        g_shown.clear();
        DriveParameters(0, [&](WindowHandle d) {
            SetDlgText(d, c.field, c.text);
            ClickDlgItem(d, IdOkButton);
        });
        ASSERT_EQ(g_shown.size(), 1u) << c.text;
        EXPECT_EQ(g_shown[0].text, StringText(c.message)) << c.text;
        EXPECT_EQ(g_shown[0].focus, c.field) << c.text;
    }
    EXPECT_EQ(PointFigureState(Spec(0))->boxSize, before.boxSize);
    EXPECT_EQ(g_groupChanges, 0);

    DriveParameters(0, [&](WindowHandle d) {
        EXPECT_EQ(GetWndText(d), "Point & Figure");
        char shown[32];
        // The field shows the stored thousandths as a number with three decimals, so 2500 would
        // appear as 2.500.
        std::snprintf(shown, sizeof shown, "%1.3lf", before.boxSize / 1000.0);
        EXPECT_EQ(GetDlgText(d, PfBoxSizeField), shown);
        EXPECT_EQ(GetDlgText(d, PfReversalField), std::to_string(before.reversal));
        SetDlgText(d, PfBoxSizeField, "2.5");
        SetDlgText(d, PfReversalField, "2");
        ChooseDlgListItem(d, ColorGridList, 7);
        ClickDlgItem(d, IdOkButton);
    });
    EXPECT_EQ(PointFigureState(Spec(0))->boxSize, 2500);
    EXPECT_EQ(PointFigureState(Spec(0))->reversal, 2);
    // The state is filled anew by the calculation, so a count above 0 shows that boxes were found
    // with the new size and reversal.
    EXPECT_GT(PointFigureState(Spec(0))->boxCount, 0);
    EXPECT_EQ(Spec(0).gridColor, 7);
    EXPECT_EQ(Title(0).rfind("Point & Figure (2.500 x 2)", 0), 0u) << Title(0);
    // The six refused attempts left the counter at 0, so the single change is from the accepted
    // dialog.
    EXPECT_EQ(g_groupChanges, 1);
}

}  // namespace
