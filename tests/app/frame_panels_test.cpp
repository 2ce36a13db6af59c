// The frame's panels: toolbar and status bar around the MDI area and their
// commands, menu and button help in the status bar, the data window (F4) and the
// tour guide before a command.
#include "app/frame_fixture.h"

#include <functional>

#include "app/frame_panels.h"
#include "app/menu_table.h"
#include "graph/status_fields.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "ui/data_window.h"
#include "ui/program_fonts.h"
#include "ui/status_bar.h"
#include "ui/tool_bar.h"
#include "ui/tour_guide.h"

namespace {

// Checks the frame's panels through their windows, the menu's check marks and the keys left in the
// settings file. Commands go in through the frame, toolbar clicks or simulated keys, and posted
// work is run with ProcessPendingMessages before the result is read. Derived fixtures supply other
// start-up settings, while the font and tour guide tests answer modal dialogs through process-wide
// hooks, which must be set before the command that opens the dialog and removed afterwards.
// HelpPanel reads the status panel in which the help texts are expected.
std::string HelpPanel() { return StatusPanelText(FrameStatusBar(), 144); }

TEST_F(FrameTest, ToolbarAtTheTopStatusBarAtTheBottomAndTheChartsBetween) {
    const Rect c = GetClientRect(frame);
    ASSERT_NE(FrameToolBar(), nullptr);
    ASSERT_NE(FrameStatusBar(), nullptr);
    const Rect tools = GetWindowRect(FrameToolBar()), status = GetWindowRect(FrameStatusBar());
    const Rect mdi = GetWindowRect(client);
    EXPECT_EQ(tools.top, 0);
    EXPECT_EQ(tools.bottom, 36);
    EXPECT_EQ(tools.right, c.right);
    EXPECT_EQ(status.bottom, c.bottom);
    EXPECT_EQ(status.bottom - status.top, StatusBarHeight(Frame().statusFont));
    EXPECT_EQ(mdi.top, 36);
    EXPECT_EQ(mdi.bottom, status.top);
    EXPECT_EQ(StatusBarWindow(), FrameStatusBar()) << "the graphs' status fields reach it";

    // A larger frame lays them out again.
    MoveWnd(frame, Rect{0, 0, 900, 700});
    // The client area is read again because the rectangle taken before the move no longer
    // describes the frame.
    const Rect bigger = GetClientRect(frame);
    EXPECT_EQ(GetWindowRect(FrameStatusBar()).bottom, bigger.bottom);
    EXPECT_EQ(GetWindowRect(FrameToolBar()).right, bigger.right);
    EXPECT_EQ(GetWindowRect(client).bottom, GetWindowRect(FrameStatusBar()).top);
}

TEST_F(FrameTest, ToolbarAndStatusBarCommandsHideThemAndGiveTheirRoomToTheCharts) {
    EXPECT_TRUE(IsMenuItemChecked(menu, CmdToolBar));
    EXPECT_TRUE(IsMenuItemChecked(menu, CmdStatusBar));
    Command(CmdToolBar);
    EXPECT_EQ(FrameToolBar(), nullptr);
    EXPECT_FALSE(IsMenuItemChecked(menu, CmdToolBar));
    // With the toolbar gone the MDI area starts at 0 instead of 36, so the room is really handed
    // over and not just left blank.
    EXPECT_EQ(GetWindowRect(client).top, 0);
    Command(CmdStatusBar);
    EXPECT_EQ(FrameStatusBar(), nullptr);
    EXPECT_EQ(StatusBarWindow(), nullptr);
    EXPECT_EQ(GetWindowRect(client).bottom, GetClientRect(frame).bottom);
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Main", "ToolBar", "", home.File("VEXLAR.INI")), "0");
    EXPECT_EQ(ProfileReadText("Main", "StatusBar", "", home.File("VEXLAR.INI")), "0");
    Command(CmdToolBar);
    EXPECT_NE(FrameToolBar(), nullptr);
    EXPECT_EQ(GetWindowRect(client).top, 36);
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Main", "ToolBar", "", home.File("VEXLAR.INI")), "1");
}

// SetUp calls MainSettings after construction has finished, so the virtual call reaches this
// override and both keys are in the file before the frame starts.
class HiddenPanelsTest : public FrameTest {
    std::string MainSettings() const override { return "ToolBar=0\nStatusBar=0\n"; }
};

TEST_F(HiddenPanelsTest, PanelsSwitchedOffInTheSettingsStayHidden) {
    EXPECT_EQ(FrameToolBar(), nullptr);
    EXPECT_EQ(FrameStatusBar(), nullptr);
    EXPECT_FALSE(IsMenuItemChecked(menu, CmdToolBar));
    const Rect mdi = GetWindowRect(client), c = GetClientRect(frame);
    EXPECT_EQ(mdi.top, 0);
    EXPECT_EQ(mdi.bottom, c.bottom);
}

TEST_F(FrameTest, MenuAndButtonHelpShowInTheHelpPanel) {
    EXPECT_EQ(HelpPanel(), StatusHint);
    SendMsg(frame, MsgMenuSelect, CmdOpenChart, 0);
    EXPECT_EQ(HelpPanel(), "Open a chart from a data file");
    SendMsg(frame, MsgMenuSelect, 0, MenuSelectPopup);
    EXPECT_EQ(HelpPanel(), StatusHint) << "a popup has no help text";
    SendMsg(frame, MsgMenuSelect, 0, MenuSelectClosed);
    EXPECT_EQ(HelpPanel(), StatusHint);

    // A toolbar button's command, shown while it is held down.
    WindowHandle bar = FrameToolBar();
    ASSERT_TRUE(HasDlgItem(bar, CmdCascade));
    // A click is a push and a release, so by the time the messages have run the hint is back. The
    // two halves are sent separately below to see the text in between.
    ClickDlgItem(bar, CmdCascade);
    ProcessPendingMessages();
    EXPECT_EQ(HelpPanel(), StatusHint) << "released";
    SendMsg(bar, MsgCommand, MakeParam(CmdTileVertical, NotifyPushed), 0);
    EXPECT_EQ(HelpPanel(), "Arrange the charts side by side");
    SendMsg(bar, MsgCommand, MakeParam(CmdTileVertical, NotifyUnpushed), 0);
    EXPECT_EQ(HelpPanel(), StatusHint);
}

// Every menu item's and toolbar button's help fits the help panel in the default
// status font, so no help line is cut.
TEST(MenuHelpText, FitsTheHelpPanel) {
    // This test has no FrameTest fixture, so it starts the platform itself before measuring text.
    StartPlatform();
    const FontSpec font = DefaultFrameFont();
    // If the sample text measured 70 pixels, the room would be 5 * 70 - 4 = 346 pixels, and a help
    // text of exactly that width still passes.
    const int room = 5 * FontTextWidth(font, "99/99/9999W") - 4;  // the face less the text's inset
    std::vector<int> commands;
    // A std::function is used because the lambda calls itself for nested popups, and it can do so
    // only through a named object captured by reference.
    std::function<void(const std::vector<MenuItem>&)> collect = [&](const std::vector<MenuItem>& items) {
        for (const MenuItem& item : items) {
            // A popup adds just the items below it, and an entry whose command is 0 is left out,
            // as there is no command to look up help for.
            if (item.flags & MenuPopup) collect(item.items);
            else if (item.command) commands.push_back(item.command);
        }
    };
    collect(FrameMenuTable());
    for (const ToolBarItem& item : ToolBarLayout())
        if (item.kind == ToolButton) commands.push_back(item.id);
    for (int command : commands)
        EXPECT_LE(FontTextWidth(font, FrameMenuHelp(command, false)), room) << command << ": "
                                                                             << FrameMenuHelp(command, false);
}

TEST_F(FrameTest, AToolbarButtonCarriesOutItsCommand) {
    WindowHandle a = Open(home.File("A.CSV"));
    WindowHandle b = Open(home.File("B.CSV"));
    ASSERT_TRUE(a && b);
    // Opening the two charts has already marked the group, so the flag is cleared to let the
    // tiling alone set it.
    Frame().groupModified = false;
    ClickDlgItem(FrameToolBar(), CmdTileVertical);
    ProcessPendingMessages();
    EXPECT_TRUE(Frame().groupModified) << "tiling marks the group";
    const Rect ra = GetWindowRect(a), rb = GetWindowRect(b);
    // Two spans do not overlap when the smaller right edge is at or before the larger left edge: 0
    // to 300 and 300 to 600 give 300 <= 300.
    EXPECT_LE(std::min(ra.right, rb.right), std::max(ra.left, rb.left)) << "side by side";
    ClickDlgItem(FrameToolBar(), CmdPreviousChart);
    ProcessPendingMessages();
    // The active chart is asked for here, since the test does not fix which of the two that is.
    EXPECT_EQ(FakeCharts()[MdiGetActive(client)].commands.back(), CmdPreviousChart) << "forwarded to the chart";
}

TEST_F(FrameTest, F4ShowsTheDataWindowAndItsCloseBoxHidesIt) {
    EXPECT_EQ(FrameDataWindow(), nullptr);
    EXPECT_FALSE(IsMenuItemChecked(menu, CmdDataWindow));
    SimulateKeyPress(KeyF4, 0);
    ProcessPendingMessages();
    WindowHandle dataWindow = FrameDataWindow();
    ASSERT_NE(dataWindow, nullptr);
    EXPECT_TRUE(IsWndVisible(dataWindow));
    EXPECT_TRUE(IsMenuItemChecked(menu, CmdDataWindow));
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Main", "DataWindow", "", home.File("VEXLAR.INI")), "1");
    MoveWnd(dataWindow, Rect{20, 30, 270, 330});
    // The place is read back from the window, so the saved key and the reopened window are
    // compared in the same coordinates.
    const Rect where = GetWindowRect(dataWindow);
    SendMsg(dataWindow, MsgClose);  // the close box
    ProcessPendingMessages();
    EXPECT_EQ(FrameDataWindow(), nullptr);
    EXPECT_FALSE(IsMenuItemChecked(menu, CmdDataWindow));
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Main", "DataWindow", "", home.File("VEXLAR.INI")), "0");
    EXPECT_EQ(ProfileReadText("Main", "DataWindowSize", "", home.File("VEXLAR.INI")), FormatDataWindowSize(where));
    Command(CmdDataWindow);
    ASSERT_NE(FrameDataWindow(), nullptr);
    const Rect again = GetWindowRect(FrameDataWindow());
    EXPECT_EQ(again.left, where.left);
    EXPECT_EQ(again.right, where.right);
    EXPECT_EQ(again.bottom, where.bottom);
}

class DataWindowOnTest : public FrameTest {
    std::string MainSettings() const override { return "DataWindow=1\nDataWindowSize=5,6,204,305\n"; }
};

TEST_F(DataWindowOnTest, TheDataWindowOpensAtStartUpWhereItWasAndCloseAllClearsIt) {
    WindowHandle dataWindow = FrameDataWindow();
    ASSERT_NE(dataWindow, nullptr);
    EXPECT_TRUE(IsMenuItemChecked(menu, CmdDataWindow));
    // The key's last two numbers are the right and bottom edges counted inclusively: 204 - 5 + 1 =
    // 200 wide and 305 - 6 + 1 = 300 high.
    const Rect r = GetWindowRect(dataWindow);
    EXPECT_EQ(r.right - r.left, 200);
    EXPECT_EQ(r.bottom - r.top, 300);
    Open(home.File("A.CSV"));
    Command(CmdCloseAll);
    EXPECT_EQ(DataWindowText(dataWindow), "");
    // The frame's end writes its place back.
    MoveWnd(dataWindow, Rect{50, 60, 250, 360});
    // The expected text must be made before DestroyWnd, because the data window has no rectangle
    // to read once it has gone with the frame.
    const std::string expected = FormatDataWindowSize(GetWindowRect(dataWindow));
    DestroyWnd(frame);
    ProcessPendingMessages();
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Main", "DataWindowSize", "", home.File("VEXLAR.INI")), expected);
    // Ending the frame leaves the switch at 1, unlike the close box, so the window comes back at
    // the next start.
    EXPECT_EQ(ProfileReadText("Main", "DataWindow", "", home.File("VEXLAR.INI")), "1");
}

// Options > Fonts: a larger status font makes the status bar taller at once.
TEST_F(FrameTest, ANewStatusFontLaysTheFrameOutAgain) {
    const int before = GetWindowRect(FrameStatusBar()).bottom - GetWindowRect(FrameStatusBar()).top;
    SetCommonDialogHook(
        [](CommonDialogCall& call, void*) {
            call.font->height = -24;
            return true;
        },
        nullptr);
    // Both dialogs run inside Command(CmdFontOptions), so both hooks have to be in place first.
    // This one presses the status bar button, which brings up the font dialog answered by the hook
    // above, and then accepts.
    SetModalDialogHook(
        [](WindowHandle dialog, void*) {
            ClickDlgItem(dialog, 1002);  // "&Status Bar..."
            ClickDlgItem(dialog, IdOkButton);
        },
        nullptr);
    Command(CmdFontOptions);
    SetModalDialogHook(nullptr, nullptr);
    SetCommonDialogHook(nullptr, nullptr);
    const Rect status = GetWindowRect(FrameStatusBar());
    EXPECT_EQ(Frame().statusFont.height, -24);
    EXPECT_GT(status.bottom - status.top, before);
    EXPECT_EQ(status.bottom - status.top, StatusBarHeight(Frame().statusFont));
    EXPECT_EQ(GetWindowRect(client).bottom, status.top);
    // The panel's rectangle is relative to the status bar, so its bottom is compared with the
    // bar's height less 3: a bar 30 high puts it at 27.
    EXPECT_EQ(StatusPanelRect(FrameStatusBar(), 145).bottom, status.bottom - status.top - 3);
}

// What the tour guide's note showed, and what the chart had received by then.
struct TourSeen {
    std::vector<std::string> notes;
    // Starts at a count the test does not expect, so a later 0 proves that the dialog was answered
    // while a chart existed.
    std::size_t chartCommandsThen = 99;
    bool turnOff = false;
};
// The hook is a plain function with no captures, so its results live here; the test resets them
// before use.
TourSeen tourSeen;

void AnswerTourGuide(WindowHandle dialog, void*) {
    tourSeen.notes.push_back(GetDlgText(dialog, TourGuideText));
    if (!FakeCharts().empty()) tourSeen.chartCommandsThen = FakeCharts().begin()->second.commands.size();
    if (tourSeen.turnOff) ClickDlgItem(dialog, TourGuideTurnOff);
    ClickDlgItem(dialog, IdOkButton);
}

TEST_F(FrameTest, WithTheTourGuideOnTheWeeklyCommandShowsItsNoteFirst) {
    tourSeen = TourSeen{};
    Command(CmdTourGuide);  // on
    WindowHandle chart = Open(home.File("A.CSV"));
    SetModalDialogHook(AnswerTourGuide, nullptr);
    Command(CmdWeekly);
    ASSERT_EQ(tourSeen.notes.size(), 1u);
    EXPECT_EQ(tourSeen.notes[0], TourGuideNote(128));
    EXPECT_EQ(tourSeen.chartCommandsThen, 0u) << "the note comes before the chart switches";
    // The exact list shows that the weekly command arrived once, and that neither the note nor the
    // tour guide command reached the chart.
    EXPECT_EQ(FakeCharts()[chart].commands, std::vector<int>{CmdWeekly});

    // Turned off from the note: the check mark and the key follow at once.
    tourSeen.turnOff = true;
    Command(CmdMonthly);
    EXPECT_EQ(tourSeen.notes.size(), 2u);
    EXPECT_FALSE(IsMenuItemChecked(menu, CmdTourGuide));
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Main", "TourGuide", "", home.File("VEXLAR.INI")), "0");
    Command(CmdDaily);
    EXPECT_EQ(tourSeen.notes.size(), 2u) << "no more notes";
    // Switching the guide off from inside the note does not swallow the command that brought the
    // note up: the monthly command is still delivered.
    EXPECT_EQ(FakeCharts()[chart].commands, (std::vector<int>{CmdWeekly, CmdMonthly, CmdDaily}));
    SetModalDialogHook(nullptr, nullptr);
}

}  // namespace
