// The frame: menu state with and without a chart, forwarding of chart commands,
// dropped files, the settings it reads and "WindowPos" on the way in and out,
// exit with the group prompt, and the commands of later issues.
#include "frame_fixture.h"

#include <filesystem>

#include "app/dialog_integration.h"
#include "app/help_text.h"
#include "chart/text.h"
#include "app/menu_table.h"
#include "graph/tools/tool_state.h"
#include "platform/app_files.h"
#include "platform/dialog.h"
#include "platform/program_dir.h"
#include "ui/open_chart_dialog.h"

namespace {

TEST_F(FrameTest, ChartItemsAreGreyedUntilAChartIsOpenAndAfterCloseAll) {
    for (int c : ChartDependentCommands()) EXPECT_FALSE(IsMenuItemEnabled(menu, c)) << c;
    for (int c : {CmdOpenChart, CmdExit, CmdGroupNew, CmdGroupOpen, CmdPageSetup, CmdChartOptions, CmdHelpContents,
                  CmdAbout, CmdReadme})
        EXPECT_TRUE(IsMenuItemEnabled(menu, c)) << c;

    // One open chart is enough to enable the whole list, apart from the two drawing commands,
    // which need something to undo or redo.
    ASSERT_NE(Open(home.File("ACME.CSV")), nullptr);
    // Undo and Redo Drawing wait for a drawing change of the chart.
    for (int c : ChartDependentCommands())
        EXPECT_EQ(IsMenuItemEnabled(menu, c), c != CmdUndoDrawing && c != CmdRedoDrawing) << c;

    Command(CmdCloseAll);
    EXPECT_TRUE(MdiChildren(client).empty());
    for (int c : ChartDependentCommands()) EXPECT_FALSE(IsMenuItemEnabled(menu, c)) << c;
}

TEST_F(FrameTest, MenuStateFollowsAChartClosedBehindTheFrame) {
    WindowHandle chart = Open(home.File("ACME.CSV"));
    ASSERT_NE(chart, nullptr);
    // The frame receives no command in this case, so its menu may be out of date until it is
    // opened. SimulateMenuOpen therefore has to come before the checks.
    MdiDestroyChild(chart);  // as the chart's own system menu does
    SimulateMenuOpen(frame, 0);
    EXPECT_FALSE(IsMenuItemEnabled(menu, CmdCloseChart));
    EXPECT_FALSE(IsMenuItemEnabled(menu, CmdToolTrendLine));
}

TEST_F(FrameTest, RefreshAndRealTimeAreNeverOfferedAndF5DoesNothing) {
    // A null result means that no popup holds the item. The command is sent by hand further down,
    // as the key would do, and must not reach the chart either.
    EXPECT_EQ(FindMenuOf(menu, CmdRefresh), nullptr);
    EXPECT_EQ(FindMenuOf(menu, 136), nullptr);
    WindowHandle chart = Open(home.File("ACME.CSV"));
    Command(CmdRefresh);
    EXPECT_TRUE(FakeCharts()[chart].commands.empty());
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(FrameTest, PeriodItemsAreOfferedOnlyForDailySourceData) {
    struct Case {
        std::int16_t sourcePeriod;
        bool offered;
    };
    for (Case c : {Case{PeriodDaily, true}, Case{PeriodWeekly, false}, Case{PeriodMonthly, false},
                   Case{PeriodIntraday, false}}) {
        // Closes the chart of the previous round, so the menu is judged by the new chart alone.
        Command(CmdCloseAll);
        // Sets the source period the next chart will report, so it has to come before Open.
        NextSourcePeriod() = c.sourcePeriod;
        ASSERT_NE(Open(home.File("ACME.CSV")), nullptr);
        SimulateMenuOpen(frame, 2);  // Graph
        for (int p : {CmdDaily, CmdWeekly, CmdMonthly})
            EXPECT_EQ(IsMenuItemEnabled(menu, p), c.offered) << "source period " << c.sourcePeriod << " item " << p;
        // The restriction concerns the period items only; other chart commands stay available
        // whatever the source data is.
        EXPECT_TRUE(IsMenuItemEnabled(menu, CmdZoomIn));
    }
}

TEST_F(FrameTest, ChartCommandsGoUnchangedToTheActiveChartOnly) {
    WindowHandle first = Open(home.File("ACME.CSV"));
    WindowHandle second = Open(home.File("CORNF.CSV"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The second chart was opened last and is active, so the first is brought forward. A frame
    // that forwarded to the newest chart instead of the active one would fail here.
    MdiActivate(first);
    // The list begins with Close Chart and the commands after it still arrive at the same chart:
    // the fake chart records commands and does not carry them out. The comparison below covers
    // number and order, so a command sent twice or changed on the way shows up.
    const std::vector<int> commands = {CmdCloseChart, CmdSaveDefault, CmdExportData, CmdPrintChart, CmdAttachments,
                                       CmdParameters, CmdIndicators, CmdHighLowBar,  CmdLine,       CmdHistogram,
                                       CmdCandlestick, CmdZoomIn,    CmdZoomOut,     CmdDaily,      CmdWeekly,
                                       CmdMonthly,    CmdZoomButton, CmdSelectPrice, 521,           CmdSelectIndicator8,
                                       CmdSlideLeft,  CmdSlideRight, CmdPageLeft,    CmdPageRight,  CmdLineLeft,
                                       CmdLineRight,  CmdScrollRightEnd, CmdScrollLeftEnd, CmdNextPane,
                                       CmdPreviousPane, CmdPreviousChart, CmdNextChart, CmdDdePrint};
    for (int c : commands) Command(c);
    EXPECT_EQ(FakeCharts()[first].commands, commands);
    EXPECT_TRUE(FakeCharts()[second].commands.empty());
    // An accelerator arrives with code 1 and is forwarded the same way.
    SendMsg(frame, MsgCommand, MakeParam(CmdNextPane, 1), 0);
    EXPECT_EQ(FakeCharts()[first].commands.back(), CmdNextPane);
    // Frame commands are not forwarded.
    Command(CmdToolTrendLine);
    Command(CmdTileVertical);
    // The one extra entry is the accelerator sent above. The two frame commands after it must not
    // add any.
    EXPECT_EQ(FakeCharts()[first].commands.size(), commands.size() + 1);
    EXPECT_TRUE(ShownMessages().empty());
}

// With no active chart there is no window to forward to. The frame has to drop the command quietly
// and stay open.
TEST_F(FrameTest, ChartCommandsWithoutAChartDoNothing) {
    Command(CmdZoomOut);
    Command(CmdNextPane);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(IsWnd(frame));
}

TEST_F(FrameTest, KeysOfTheAcceleratorTableReachTheChart) {
    WindowHandle chart = Open(home.File("ACME.CSV"));
    ASSERT_NE(chart, nullptr);
    // Keys go to the window with the focus, which is the chart. They still have to be translated
    // by the frame's accelerator table and come back to the chart as commands.
    SetFocusWnd(chart);
    SimulateKeyPress(KeyTab, 0);
    SimulateKeyPress(KeyTab, ModShift);
    SimulateKeyPress('Z', ModControl);
    SimulateKeyPress(KeyHome, 0);
    ProcessPendingMessages();
    EXPECT_EQ(FakeCharts()[chart].commands,
              (std::vector<int>{CmdNextPane, CmdPreviousPane, CmdZoomOut, CmdScrollLeftEnd}));
}

TEST_F(FrameTest, ToolsMenuChecksOnlyTheCurrentTool) {
    ASSERT_NE(Open(home.File("ACME.CSV")), nullptr);
    EXPECT_TRUE(IsMenuItemChecked(menu, CmdToolNormal));
    struct Case {
        int command;
        ToolMode tool;
    };
    // Normal is the tool at the start, so it comes last, when another tool is current and choosing
    // it is a real change. It also leaves the shared tool state as it was found.
    for (Case c : {Case{CmdToolTrendLine, ToolTrendLine}, Case{CmdToolSelect, ToolSelect},
                   Case{CmdToolParallel, ToolParallelLines}, Case{CmdToolVertical, ToolVerticalLine},
                   Case{CmdToolHorizontal, ToolHorizontalLine}, Case{CmdToolSpeedResistance, ToolSpeedResistance},
                   Case{CmdToolNormal, ToolNormal}}) {
        ASSERT_TRUE(SimulateMenuCommand(frame, c.command));
        EXPECT_EQ(Tools().tool, c.tool);
        SimulateMenuOpen(frame, 3);
        // Goes through all tool items each time: the chosen one must be checked and the others
        // clear, so a check mark left from the previous tool is caught.
        for (int t : ToolCommands()) EXPECT_EQ(IsMenuItemChecked(menu, t), t == c.command) << c.command << " " << t;
    }
    // This item is a switch of its own and not one of the exclusive tools. Choosing it twice
    // brings it back to off, which later tests expect.
    ASSERT_TRUE(SimulateMenuCommand(frame, CmdAutoLineExtension));
    EXPECT_TRUE(AutoLineExtensionOn());
    EXPECT_TRUE(IsMenuItemChecked(menu, CmdAutoLineExtension));
    ASSERT_TRUE(SimulateMenuCommand(frame, CmdAutoLineExtension));
    EXPECT_FALSE(AutoLineExtensionOn());
}

TEST_F(FrameTest, DroppedFilesOpenByTheirExtension) {
    struct Case {
        const char* name;
        bool opens;
        int source;
        const char* symbol;
    };
    // The extension decides, in either case, and chooses the source type. "CSV" has no dot, so it
    // is a bare name and not an extension. The last entry checks that upper-casing understands
    // UTF-8: the bytes C3 A4 become C3 84, where a conversion byte by byte would leave or damage
    // the letter.
    const Case cases[] = {
        {"IBM.CSV", true, SourceAscii, "IBM.CSV"},     {"ibm.csv", true, SourceAscii, "IBM.CSV"},
        {"GOLD.ASC", true, SourceAscii, "GOLD.ASC"},   {"Corn.txt", true, SourceAscii, "CORN.TXT"},
        {"FUND.TT", true, SourceTechTools, "FUND.TT"}, {"REPORT.DOC", false, 0, ""},
        {"NOEXT", false, 0, ""},                        {"CSV", false, 0, ""},
        {"Weizen M\xC3\xA4rz 2024.csv", true, SourceAscii, "WEIZEN M\xC3\x84RZ 2024.CSV"},  // UTF-8, blanks
    };
    for (const Case& c : cases) {
        Command(CmdCloseAll);
        SimulateDrop(frame, {home.File(c.name)}, Point{50, 50});
        ProcessPendingMessages();
        std::vector<WindowHandle> charts = MdiChildren(client);
        ASSERT_EQ(charts.size(), c.opens ? 1u : 0u) << c.name;
        if (!c.opens) continue;
        const OpenRequest& r = FakeCharts()[charts[0]].request;
        EXPECT_EQ(r.sourceType, c.source) << c.name;
        // The directory is kept without a slash at its end, so it can be compared with the home
        // path as it stands.
        EXPECT_STREQ(r.directory, home.path().c_str()) << c.name;
        EXPECT_STREQ(r.fileName, c.name) << "the file keeps its case";
        EXPECT_STREQ(r.symbol, c.symbol);
        // Title and symbol are the upper-case form, while the file name above keeps its spelling;
        // on a file system that tells case apart, the chart could not be opened again from the
        // symbol.
        EXPECT_EQ(GetWndText(charts[0]), c.symbol);
    }
}

// A file named relative to the working directory (a command-line argument) keeps an
// absolute directory, so that the group it is saved in opens it again from anywhere.
TEST_F(FrameTest, AFileNamedRelativeToTheWorkingDirectoryKeepsAnAbsoluteDirectory) {
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory belongs to the whole process, so it is put back at the end of the
    // test.
    std::filesystem::current_path(home.path());
    // Read back from the system and not taken from home.path(), since the system may report the
    // same directory by another path, for instance with links resolved.
    const std::string here = std::filesystem::current_path().string();
    // Besides plain relative names, the cases cover a path with "..", which is reduced to its
    // shortest form, and a file in the root, whose directory must stay "/" and not become empty.
    // The files need not exist, because the fake charts do not read them.
    const struct {
        const char* path;
        std::string directory;
    } cases[] = {
        {"IBM.CSV", here},           {"./IBM.CSV", here},         {"data/IBM.CSV", here + "/data"},
        {"data/../IBM.CSV", here},   {"/abs/dir/IBM.CSV", "/abs/dir"}, {"/IBM.CSV", "/"},
    };
    for (const auto& c : cases) {
        Command(CmdCloseAll);
        ASSERT_NE(Open(c.path), nullptr) << c.path;
        EXPECT_EQ(FakeCharts()[MdiChildren(client)[0]].request.directory, c.directory) << c.path;
    }
    std::filesystem::current_path(before);
}

TEST_F(FrameTest, SeveralDroppedFilesOpenInOrderAndOthersAreSkipped) {
    // The file in the middle is refused, yet the one after it must still open. The charts are then
    // expected in the order in which the files were dropped.
    SimulateDrop(frame, {home.File("A.CSV"), home.File("NOTES.DOC"), home.File("B.TT")}, Point{10, 10});
    ProcessPendingMessages();
    std::vector<WindowHandle> charts = MdiChildren(client);
    ASSERT_EQ(charts.size(), 2u);
    EXPECT_STREQ(FakeCharts()[charts[0]].request.symbol, "A.CSV");
    EXPECT_STREQ(FakeCharts()[charts[1]].request.symbol, "B.TT");
    EXPECT_TRUE(Frame().groupModified);
    // The file of another kind is not passed over in silence.
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, home.File("NOTES.DOC") + "\nis not a data file the program opens (.CSV, .ASC, .TXT, .TT).");
}

TEST_F(FrameTest, FilesDroppedOutsideTheClientAreaAreIgnored) {
    // Negative coordinates lie above and to the left of the client area, so the drop is not meant
    // for the frame's contents, although the file itself would open.
    SimulateDrop(frame, {home.File("A.CSV")}, Point{-5, -20});
    ProcessPendingMessages();
    EXPECT_TRUE(MdiChildren(client).empty());
}

TEST_F(FrameTest, LongPathsAndNamesOpenWholeWithTheSymbolCutForDisplay) {
    // The directory is 301 characters long, with its slash. It has to be kept whole, since a
    // shortened path would name another file.
    const std::string dir = "/" + std::string(300, 'd');
    const std::string name = "Daily_Prices_Of_The_Acme_Corporation.csv";  // 40 characters
    ASSERT_NE(Open(dir + "/" + name), nullptr);
    const OpenRequest& r = FakeCharts()[MdiChildren(client)[0]].request;
    EXPECT_EQ(r.directory, dir);
    EXPECT_EQ(r.fileName, name);
    // The symbol is a fixed array with one place taken by the terminating zero, so at most sizeof
    // - 1 characters of the upper-case name fit. Directory and file name are compared in full
    // above.
    EXPECT_EQ(std::string(r.symbol), UpperCase(name).substr(0, sizeof r.symbol - 1));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(FrameTest, APathBeyondTheSystemsLimitIsRefusedWithAMessage) {
    // The directory alone is one character longer than PathSize, so the path cannot fit whatever
    // the file is called. It must be refused as a whole, not cut and opened.
    const std::string dir = "/" + std::string(PathSize, 'd');
    EXPECT_EQ(Open(dir + "/IBM.CSV"), nullptr);
    EXPECT_TRUE(MdiChildren(client).empty());
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_NE(ShownMessages()[0].text.find("too long"), std::string::npos);
}

TEST_F(FrameTest, AChartThatFailsToOpenLeavesTheFrameAsItWas) {
    // The fake charts refuse the name FAIL.CSV, which stands for a chart whose creation fails.
    EXPECT_EQ(Open(home.File("FAIL.CSV")), nullptr);
    EXPECT_TRUE(MdiChildren(client).empty());
    // A successful open marks the group as modified. A failed one changes nothing in the group, so
    // Exit must have no reason to ask about saving.
    EXPECT_FALSE(Frame().groupModified);
    EXPECT_FALSE(IsMenuItemEnabled(menu, CmdCloseChart));
}

TEST_F(FrameTest, CloseAllMarksTheGroupModified) {
    Open(home.File("A.CSV"));
    Open(home.File("B.CSV"));
    // Opening the two charts has set the mark already; without clearing it the last check would
    // pass even if Close All did nothing to it.
    Frame().groupModified = false;
    Command(CmdCloseAll);
    EXPECT_TRUE(MdiChildren(client).empty());
    EXPECT_TRUE(Frame().groupModified);
}

TEST_F(FrameTest, ArrangingMarksTheGroupModifiedExceptArrangeIcons) {
    Open(home.File("A.CSV"));
    Open(home.File("B.CSV"));
    for (int c : {CmdCascade, CmdTileVertical, CmdTileHorizontal}) {
        // Cleared before each command, so each one has to set the mark itself and cannot profit
        // from the one before.
        Frame().groupModified = false;
        Command(c);
        EXPECT_TRUE(Frame().groupModified) << c;
    }
    // The same through the service's System topic.
    for (const char* command : {"[CASCADE]", "[TILEVERTICAL]", "[TILEHORIZONTAL]"}) {
        Frame().groupModified = false;
        // The service command goes through the same message an outside request uses. The result 1
        // means that it was recognised and carried out.
        EXPECT_EQ(SendMsg(frame, MsgExecuteCommand, 0, reinterpret_cast<MsgParam>(command)), 1);
        EXPECT_TRUE(Frame().groupModified) << command;
    }
    Frame().groupModified = false;
    Command(CmdArrangeIcons);
    EXPECT_FALSE(Frame().groupModified);
}

TEST_F(FrameTest, TileVerticalPutsTheChartsSideBySide) {
    WindowHandle a = Open(home.File("A.CSV"));
    WindowHandle b = Open(home.File("B.CSV"));
    Command(CmdTileVertical);
    ProcessPendingMessages();
    // Equal tops and different left edges show one row. The check after it compares the smaller
    // right edge with the larger left one, so it holds whichever chart is on the left.
    Rect ra = GetWindowRect(a), rb = GetWindowRect(b);
    EXPECT_EQ(ra.top, rb.top);
    EXPECT_NE(ra.left, rb.left);
    EXPECT_LE(std::min(ra.right, rb.right), std::max(ra.left, rb.left)) << "tiled charts do not overlap";
}

TEST_F(FrameTest, PaneReplacementReachesEveryChartAndMarksTheGroup) {
    WindowHandle a = Open(home.File("A.CSV"));
    WindowHandle b = Open(home.File("B.CSV"));
    Frame().groupModified = false;
    // The list pointer is 0, which works here because the fake charts only count the message. What
    // is tested is that the frame hands it on to both charts, the inactive one included.
    SendMsg(frame, MsgReplacePanes, 0, 0);
    EXPECT_EQ(FakeCharts()[a].paneReplacements, 1);
    EXPECT_EQ(FakeCharts()[b].paneReplacements, 1);
    EXPECT_TRUE(Frame().groupModified);
}

TEST_F(FrameTest, ServiceMessagesOfTheFrame) {
    // Returns the direct result of the command but handles posted messages first, so that effects
    // which come later, such as the end of the frame after CLOSE, are visible to the next check.
    auto execute = [&](const char* command) {
        const MsgResult r = SendMsg(frame, MsgExecuteCommand, 0, reinterpret_cast<MsgParam>(command));
        ProcessPendingMessages();
        return r;
    };
    EXPECT_EQ(execute("[CASCADE]"), 1);
    EXPECT_EQ(execute("[FOO]"), 0);
    // OPEN creates the chart from the command's source, directory and name: the
    // file keeps its case, the symbol and title are upper case.
    Frame().groupModified = false;
    // The source is accepted in lower case, and blanks around an argument are removed while those
    // inside it stay: " /Data/Tech Tools " becomes "/Data/Tech Tools".
    EXPECT_EQ(execute("[OPEN(tt, /Data/Tech Tools ,Corn.tt)]"), 1);
    ASSERT_EQ(MdiChildren(client).size(), 1u);
    const OpenRequest& r = FakeCharts()[MdiChildren(client)[0]].request;
    EXPECT_EQ(r.sourceType, SourceTechTools);
    EXPECT_STREQ(r.directory, "/Data/Tech Tools");
    EXPECT_STREQ(r.fileName, "Corn.tt");
    EXPECT_STREQ(r.symbol, "CORN.TT");
    EXPECT_EQ(GetWndText(MdiChildren(client)[0]), "CORN.TT");
    EXPECT_TRUE(Frame().groupModified);
    EXPECT_EQ(execute("[OPEN(CSV,/d,FAIL.CSV)]"), 0);  // the chart's creation failed
    EXPECT_EQ(MdiChildren(client).size(), 1u);
    EXPECT_EQ(SendMsg(frame, MsgIsBusy), 0) << "start-up has finished";
    // The frame reports itself busy as long as this flag is false. It is set again before CLOSE,
    // so the end of the test runs in the normal state.
    Frame().startupFinished = false;
    EXPECT_NE(SendMsg(frame, MsgIsBusy), 0);
    Frame().startupFinished = true;
    EXPECT_EQ(execute("[CLOSE]"), 1);  // posts Exit: the frame goes
    EXPECT_FALSE(IsWnd(frame));
}

// Without the group commands nothing can be saved: the commands do nothing and
// Exit's "Yes" keeps the program with its charts.
TEST_F(FrameTest, WithoutTheGroupCommandsNothingIsClaimedSavedOrClosed) {
    Open(home.File("A.CSV"));
    for (int c : {CmdCopyToGroup, CmdGroupNew, CmdGroupOpen, CmdGroupSave, CmdGroupSaveAs}) Command(c);
    EXPECT_TRUE(ShownMessages().empty());
    // The answer Yes asks for a save that no hook can carry out. The frame must take that as a
    // failed save and stay open, or the charts would be lost although the user wanted to keep
    // them.
    MessageBoxAnswer() = IdYes;
    Command(CmdExit);
    ASSERT_EQ(ShownMessages().size(), 1u) << "the exit prompt";
    EXPECT_TRUE(IsWnd(frame));
    EXPECT_EQ(MdiChildren(client).size(), 1u);
}

// Options > Graph > Price... and Indicators... run the colour dialog of their graphs'
// defaults; "Ok" writes the section of the settings file.
TEST_F(FrameTest, GraphColorCommandsRunTheColourDialog) {
    struct Case {
        int command;
        const char* caption;
        const char* section;
    } cases[] = {{CmdPriceColors, "Price Graph Defaults", "PriceDflt"},
                 {CmdIndicatorColors, "Indicator Graphs Defaults", "AddDflt"}};
    for (const Case& c : cases) {
        // Static so that the hook, which has no captures, can write to it. It keeps its value from
        // one round to the next and is therefore cleared before use.
        static std::string caption;
        caption.clear();
        ShownMessages().clear();
        SetModalDialogHook(
            [](WindowHandle dialog, void*) {
                caption = GetWndText(dialog);
                ClickDlgItem(dialog, IdOkButton);
            },
            nullptr);
        Command(c.command);
        SetModalDialogHook(nullptr, nullptr);
        EXPECT_EQ(caption, c.caption);
        EXPECT_TRUE(ShownMessages().empty()) << c.command;
        ProfileFlushCache();
        // "<absent>" is the default returned when the key is missing, so any other result proves
        // that OK wrote the section.
        EXPECT_NE(ProfileReadText(c.section, "Background", "<absent>", home.File("VEXLAR.INI")), "<absent>");
    }
}

TEST_F(FrameTest, GroupCommandsGoToTheGroupsHookOnceInstalled) {
    static std::vector<int> received;
    received.clear();
    GroupHooks hooks;
    // Records the command and reports success with 1. The four commands must arrive once each and
    // in order, and with a hook installed the frame shows no message of its own.
    hooks.command = [](WindowHandle, int command) {
        received.push_back(command);
        return 1;
    };
    SetGroupHooks(hooks);
    for (int c : {CmdGroupNew, CmdGroupOpen, CmdGroupSave, CmdGroupSaveAs}) Command(c);
    EXPECT_EQ(received, (std::vector<int>{CmdGroupNew, CmdGroupOpen, CmdGroupSave, CmdGroupSaveAs}));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(FrameTest, ReadmeThatCannotBeShownGivesTheMessage) {
    Command(CmdReadme);  // the program directory holds no README.TXT
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, "Could not display the selected text file.");
    EXPECT_EQ(ShownMessages()[0].caption, "Error");
}

TEST_F(FrameTest, ReadmeWithoutADesktopViewerOpensInTheProgramsTextWindow) {
    home.Write("README.TXT", "Vexlar Charts\nRead me first.\n");
    TempDir noTools;
    // Copied into a string at once: the pointer from getenv may become invalid when setenv changes
    // the variable. A missing PATH is treated as empty, since a null pointer cannot initialise a
    // string.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The new PATH names an empty directory, so no program can be found by name and the frame has
    // to fall back on its own window.
    setenv("PATH", noTools.path().c_str(), 1);  // no viewer can be started
    Command(CmdReadme);
    // Put back before the checks, so a failing one does not leave the process without its PATH.
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_TRUE(IsHelpWindowShown());
    CloseHelpWindow();
}

TEST_F(FrameTest, HelpContentsOpensTheHelpWindow) {
    Command(CmdHelpContents);
    EXPECT_TRUE(IsHelpWindowShown());
    CloseHelpWindow();
}

// Test frames start with the guide off.
TEST_F(FrameTest, TourGuideTogglesItsCheckMarkAndKey) {
    EXPECT_FALSE(IsMenuItemChecked(menu, CmdTourGuide));
    Command(CmdTourGuide);
    EXPECT_TRUE(IsMenuItemChecked(menu, CmdTourGuide));
    // Read without closing the frame first: the key has to be written when the item is toggled and
    // not only at exit.
    EXPECT_EQ(ProfileReadText("Main", "TourGuide", "", home.File("VEXLAR.INI")), "1");
    Command(CmdTourGuide);
    EXPECT_FALSE(IsMenuItemChecked(menu, CmdTourGuide));
    EXPECT_EQ(ProfileReadText("Main", "TourGuide", "", home.File("VEXLAR.INI")), "0");
}

TEST_F(FrameTest, MenuHelpShowsTheTextOfTheItemUnderThePointer) {
    struct Case {
        int command;
        unsigned flags;
        const char* text;
    };
    // The ids 6000 and 6064 stand for entries of the chart list in the Window menu, which share
    // one text. A popup heading has no text of its own, and system commands are recognised by the
    // flag and not by the id alone.
    const Case cases[] = {
        {CmdSlideLeft, 0, "Move the slide cursor left"},
        {CmdZoomOut, 0, "Show all chart data"},
        {CmdCloseAll, 0, "Close all charts in the group"},
        {CmdOpenChart, 0, "Open a chart from a data file"},
        {6000, 0, "Activate this chart"},
        {6064, 0, "Activate this chart"},
        {0, MenuSelectPopup, ""},
        {SysClose, MenuSelectSystem, "Close the application"},
        {SysMinimize, MenuSelectSystem, "Reduce the window to an icon"},
        {SysRestore, MenuSelectSystem, "Restore the window to normal size"},
    };
    for (const Case& c : cases) {
        SendMsg(frame, MsgMenuSelect, c.command, c.flags);
        EXPECT_EQ(CurrentMenuHelp(), c.text) << c.command;
    }
    // With a chart maximised its system menu heads the bar; its items are the chart's.
    WindowHandle chart = Open(home.File("A.CSV"));
    // Maximising changes the meaning of the same message: SysClose gave "Close the application" in
    // the table above and now has to describe the chart window.
    MdiMaximize(chart);
    SendMsg(frame, MsgMenuSelect, SysClose, MenuSelectSystem);
    EXPECT_EQ(CurrentMenuHelp(), "Close the active window");
    SendMsg(frame, MsgMenuSelect, SysMove, MenuSelectSystem);
    EXPECT_EQ(CurrentMenuHelp(), "Change the window position");
    // The closing of the menu must clear the text, or the last item's help would stay on display.
    SendMsg(frame, MsgMenuSelect, 0, MenuSelectClosed);
    EXPECT_EQ(CurrentMenuHelp(), "");
}

// Needs no frame, because the text depends on the command alone. A system command without a text
// gives "?", while 0, which is no command at all, gives an empty text.
TEST(ChartSystemMenuHelp, OtherSystemCommandsGiveAQuestionMark) {
    EXPECT_EQ(ChartSystemMenuHelp(SysNextWindow), "Switch to the next chart window");
    EXPECT_EQ(ChartSystemMenuHelp(SysTaskList), "?");
    EXPECT_EQ(ChartSystemMenuHelp(0), "");
}

TEST_F(FrameTest, TheFrameIsTitledWithTheGroup) {
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [Untitled]");
}

// ---- settings read at start-up -------------------------------------------------

struct SettingsCase {
    const char* lines;
    int maxData;
};

// Hands the lines of the parameter to the fixture through MainSettings. They have to be there
// before the frame starts, because the settings are read at start-up and the test itself only
// looks at the result.
class FrameSettingsTest : public FrameTest, public ::testing::WithParamInterface<SettingsCase> {
protected:
    std::string MainSettings() const override { return GetParam().lines; }
};

TEST_P(FrameSettingsTest, MaxDataIsHeldWithinItsLimits) { EXPECT_EQ(GlobalOptions().maxData, GetParam().maxData); }

// 20000 is cut to the upper limit of 16384, and 16384 itself is still allowed. A negative value is
// not raised to some minimum but gives the default of 512, just like a missing key; 100 is within
// the limits and is kept.
INSTANTIATE_TEST_SUITE_P(MaxData, FrameSettingsTest,
                         ::testing::Values(SettingsCase{"MaxData=20000\n", 16384}, SettingsCase{"MaxData=16384\n", 16384},
                                           SettingsCase{"", 512}, SettingsCase{"MaxData=-1\n", 512},
                                           SettingsCase{"MaxData=100\n", 100}));

class FirstStartTest : public FrameTest {};

TEST_F(FirstStartTest, TheFirstStartPointsEveryDataDirectoryAtTheProgramDirectory) {
    const std::string ini = home.File("VEXLAR.INI");
    for (const char* key : {"ASCIIDir", "MetaStockDir", "CSIDir", "TechToolDir", "TC2000Dir", "FilePath"})
        EXPECT_EQ(ProfileReadText("Main", key, "", ini), home.path()) << key;
    EXPECT_EQ(ProfileReadText("Main", "DefSpec", "", ini), "*.CSV");
}

// The directory already present in the settings marks this as a later start. Start-up must then
// leave the section alone, even where other directory keys are missing.
class LaterStartTest : public FrameTest {
protected:
    std::string MainSettings() const override { return "ASCIIDir=/data/ascii\nDefSpec=*.TXT\n"; }
};

TEST_F(LaterStartTest, ALaterStartKeepsTheDirectories) {
    const std::string ini = home.File("VEXLAR.INI");
    EXPECT_EQ(ProfileReadText("Main", "ASCIIDir", "", ini), "/data/ascii");
    EXPECT_EQ(ProfileReadText("Main", "DefSpec", "", ini), "*.TXT");
    // "absent" is the default passed in, so this proves that the missing key was not filled in, as
    // it would be at a first start.
    EXPECT_EQ(ProfileReadText("Main", "CSIDir", "absent", ini), "absent");
}

// A font key has fourteen fields separated by commas: the first is the height, the fifth the
// weight, the sixth italic, the thirteenth pitch and family and the last the face. Blanks in the
// face are written as underscores. The second key cannot be parsed at all and stands for a damaged
// setting.
class FontSettingsTest : public FrameTest {
protected:
    std::string MainSettings() const override {
        return "LabelFont=-16,0,0,0,700,1,0,0,0,1,2,0,49,DejaVu_Sans_Mono\nTextFont=garbage\n";
    }
};

TEST_F(FontSettingsTest, FontKeysAreReadWithBlanksInTheFaceAndBadOnesGiveTheDefault) {
    EXPECT_EQ(Frame().labelFont.height, -16);
    EXPECT_EQ(Frame().labelFont.weight, 700);
    EXPECT_TRUE(Frame().labelFont.italic);
    EXPECT_EQ(Frame().labelFont.pitchAndFamily, 49);
    EXPECT_EQ(Frame().labelFont.face, "DejaVu Sans Mono");
    // An unreadable key gives the whole default font, not a mixture of default values and whatever
    // could be read.
    EXPECT_EQ(Frame().textFont.face, "Courier");
    EXPECT_EQ(Frame().textFont.height, -13);
    EXPECT_EQ(Frame().textFont.clipPrecision, 2);
    // Formatting has to give back the text that was read, underscores included, so that a font
    // does not change when it is saved and loaded again.
    EXPECT_EQ(FormatFontKey(Frame().labelFont), "-16,0,0,0,700,1,0,0,0,1,2,0,49,DejaVu_Sans_Mono");
}

// ---- "WindowPos" ---------------------------------------------------------------

TEST(WindowPosText, ParsesFourNumbersOrGivesTheDefault) {
    struct Case {
        const char* text;
        int left, top, width, height;
        bool maximized;
    };
    // A height of 0 is enough to mean maximised, even beside a real width as in "5,5,800,0". With
    // only three numbers the whole text is dropped in favour of the default; the numbers that
    // could be read are not used.
    for (Case c : {Case{"10,20,500,400", 10, 20, 500, 400, false}, Case{"-1,-1,0,0", -1, -1, 0, 0, true},
                   Case{"5,5,800,0", 5, 5, 800, 0, true}, Case{"", 0, 0, 640, 480, false},
                   Case{"1,2,3", 0, 0, 640, 480, false}}) {
        WindowPos p = ParseWindowPos(c.text);
        EXPECT_EQ(p.left, c.left) << c.text;
        EXPECT_EQ(p.top, c.top) << c.text;
        EXPECT_EQ(p.width, c.width) << c.text;
        EXPECT_EQ(p.height, c.height) << c.text;
        EXPECT_EQ(p.maximized(), c.maximized) << c.text;
    }
    // The key holds width and height, not the right and bottom edges: 510 - 10 gives 500 and 420 -
    // 20 gives 400. For a maximised window the rectangle is ignored and the fixed text is written.
    EXPECT_EQ(FormatWindowPos(Rect{10, 20, 510, 420}, false), "10,20,500,400");
    EXPECT_EQ(FormatWindowPos(Rect{0, 0, 1024, 768}, true), "-1,-1,0,0");
}

TEST(WindowPosText, TheFrameOpensOnTheScreenAndCentredAtTheFirstStart) {
    const Rect screen{0, 24, 1600, 1024};  // 1600 x 1000 below a panel
    struct Case {
        const char* saved;
        int left, top, width, height;
    };
    // First start: 4/5 of 1600 x 1000 is 1280 x 800, centred at (1600 - 1280) / 2 = 160 and 24 +
    // (1000 - 800) / 2 = 124. A window beyond the right and lower edges moves back to 1600 - 700 =
    // 900 and 1024 - 500 = 524. One that is larger than the screen keeps its size and starts at
    // the upper left corner, so its title bar can be reached.
    for (Case c : {Case{"", 160, 124, 1280, 800},              // first start: centred, four fifths
                   Case{"30,40,700,500", 30, 40, 700, 500},    // on the screen: as saved
                   Case{"3000,2000,700,500", 900, 524, 700, 500},  // off to the right and below
                   Case{"-900,-50,700,500", 0, 24, 700, 500},   // off to the left and above
                   Case{"100,100,2000,1200", 0, 24, 2000, 1200},  // larger than the screen
                   Case{"-1,-1,0,0", -1, -1, 0, 0}}) {           // maximised
        const WindowPos p = FramePlacement(c.saved, screen);
        EXPECT_EQ(p.left, c.left) << c.saved;
        EXPECT_EQ(p.top, c.top) << c.saved;
        EXPECT_EQ(p.width, c.width) << c.saved;
        EXPECT_EQ(p.height, c.height) << c.saved;
    }
}

class WindowPosTest : public FrameTest {
protected:
    std::string MainSettings() const override { return "WindowPos=30,40,700,500\n"; }
};

TEST_F(WindowPosTest, TheFrameOpensAtItsPositionAndWritesItBackOnTheWayOut) {
    Rect r = GetWindowRect(frame);
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.top, 40);
    EXPECT_FALSE(IsWndMaximized(frame));
    // Written back as it was read: a frame left alone keeps its size from run to run.
    DestroyWnd(frame);
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Main", "WindowPos", "", home.File("VEXLAR.INI")), "30,40,700,500");
}

class MaximizedWindowPosTest : public FrameTest {
protected:
    std::string MainSettings() const override { return "WindowPos=-1,-1,0,0\n"; }
};

TEST_F(MaximizedWindowPosTest, AMaximisedFrameOpensAndClosesMaximised) {
    EXPECT_TRUE(IsWndMaximized(frame));
    DestroyWnd(frame);
    ProfileFlushCache();
    // The key must hold the mark for a maximised window and not its size on the screen; otherwise
    // the next start would open a normal window as large as the screen.
    EXPECT_EQ(ProfileReadText("Main", "WindowPos", "", home.File("VEXLAR.INI")), "-1,-1,0,0");
}

TEST_F(WindowPosTest, AMovedFrameWritesItsNewPlace) {
    // Given as edges but saved as a size: 900 - 100 is 800 and 720 - 120 is 600.
    MoveWnd(frame, Rect{100, 120, 900, 720});
    ProcessPendingMessages();
    DestroyWnd(frame);
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Main", "WindowPos", "", home.File("VEXLAR.INI")), "100,120,800,600");
}

TEST_F(WindowPosTest, AMinimisedFrameLeavesTheKeyAsItWas) {
    // A minimised window has no useful position of its own, so the frame must not write one and
    // the value from the last start has to survive.
    ShowWnd(frame, ShowMinimized);
    ProcessPendingMessages();
    ASSERT_TRUE(IsWndMinimized(frame));
    DestroyWnd(frame);
    ProfileFlushCache();
    EXPECT_EQ(ProfileReadText("Main", "WindowPos", "", home.File("VEXLAR.INI")), "30,40,700,500");
}

// ---- exit and the group prompt ------------------------------------------------------

TEST_F(FrameTest, ExitAsksToSaveAModifiedGroup) {
    Open(home.File("A.CSV"));
    ASSERT_TRUE(Frame().groupModified);
    MessageBoxAnswer() = IdNo;
    Command(CmdExit);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0].text, "Do you want to save changes to Group 'Untitled'?");
    EXPECT_EQ(ShownMessages()[0].caption, "Vexlar Charts");
    // The low four bits of the flags hold the set of buttons; the mask removes the other bits,
    // such as the icon. Cancel must be among the buttons, because it is the only answer that keeps
    // the program running without a save.
    EXPECT_EQ(ShownMessages()[0].flags & 0xF, unsigned(MbYesNoCancel));
    EXPECT_FALSE(IsWnd(frame));
}

TEST_F(FrameTest, CancelInTheExitPromptKeepsTheProgramAndItsGroup) {
    static int saves;
    saves = 0;
    GroupHooks hooks;
    hooks.command = [](WindowHandle, int command) {
        // Counts only the save command, so the check at the end shows that Cancel did not save
        // anything on its way out.
        saves += command == CmdGroupSave;
        return 1;
    };
    SetGroupHooks(hooks);
    Open(home.File("A.CSV"));
    MessageBoxAnswer() = IdCancel;
    Command(CmdExit);
    // The title bar sends MsgClose and not the Exit command. Both ways have to pass through the
    // same question, which makes two messages in all.
    SendMsg(frame, MsgClose);  // the title bar's close asks the same
    EXPECT_EQ(ShownMessages().size(), 2u);
    EXPECT_TRUE(IsWnd(frame));
    EXPECT_EQ(MdiChildren(client).size(), 1u);
    EXPECT_TRUE(Frame().groupModified);
    EXPECT_EQ(saves, 0);
}

TEST_F(FrameTest, ExitWithoutChangesDoesNotAsk) {
    Command(CmdExit);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_FALSE(IsWnd(frame));
}

// Switches the question off in the settings. The group below is modified when the frame closes, so
// the missing message is due to this key and not to an unchanged group.
class NoPromptTest : public FrameTest {
protected:
    std::string MainSettings() const override { return "PromptGroup=0\n"; }
};

TEST_F(NoPromptTest, WithPromptGroupOffExitNeverAsks) {
    Open(home.File("A.CSV"));
    SendMsg(frame, MsgClose);
    EXPECT_TRUE(ShownMessages().empty());
    EXPECT_FALSE(IsWnd(frame));
}

TEST_F(FrameTest, YesSavesTheGroupThroughItsHookBeforeTheFrameCloses) {
    static int saves;
    // The result of the hook, changed between the two attempts: 0 says that nothing was saved and
    // must stop the exit, 1 lets it go on. Static, like the counter, because the hook has no
    // captures.
    static int saveResult;
    saves = 0;
    GroupHooks hooks;
    hooks.command = [](WindowHandle, int command) {
        if (command == CmdGroupSave) ++saves;
        return saveResult;
    };
    SetGroupHooks(hooks);
    Open(home.File("A.CSV"));
    MessageBoxAnswer() = IdYes;

    saveResult = 0;  // the save did not happen (Save As cancelled): keep running
    Command(CmdExit);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(IsWnd(frame));

    saveResult = 1;
    // The group is still modified after the failed save, so closing asks and saves a second time.
    // Only now may the frame go.
    SendMsg(frame, MsgClose);
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(IsWnd(frame));
}

TEST_F(FrameTest, TheEndOfTheSessionAsksAndAgrees) {
    Open(home.File("A.CSV"));
    MessageBoxAnswer() = IdNo;
    // The result 1 agrees to the end of the session. The question comes during this message, as it
    // is the last chance to save the group.
    EXPECT_EQ(SendMsg(frame, MsgQueryEndSession), 1);
    EXPECT_EQ(ShownMessages().size(), 1u);
}

TEST_F(FrameTest, ShutDownClosesEveryChart) {
    Open(home.File("A.CSV"));
    Open(home.File("B.CSV"));
    // Set directly in the running options, so that Exit does not stop at the question about the
    // two charts just opened.
    GlobalOptions().promptGroup = 0;
    Command(CmdExit);
    // A fake chart leaves this table when its window is destroyed, so an empty table shows that
    // both were closed along with the frame.
    EXPECT_TRUE(FakeCharts().empty());
}

// ---- the start-up group ---------------------------------------------------------

TEST_F(FrameTest, DefaultGroupWithATildeOpensThatGroupAtStartUp) {
    static int opened;
    opened = 0;
    GroupHooks hooks;
    hooks.openGroupCharts = [](WindowHandle) { ++opened; };
    SetGroupHooks(hooks);
    // The value is the title of the group, a tilde and its file. Split there, "Weekly Stocks" goes
    // into the frame's title and "WEEKLY.GRP" is looked up in the home directory.
    ProfileWriteText("Main", "DefaultGroup", "Weekly Stocks~WEEKLY.GRP", home.File("VEXLAR.INI"));
    ASSERT_TRUE(StartDefaultGroup());
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [Weekly Stocks]");
    EXPECT_EQ(CurrentGroupFile(), home.File("WEEKLY.GRP"));
    // Start-up only posts the opening of the charts. The counter is still 0 until the message is
    // handled, and a second call would show as 2 after that.
    EXPECT_EQ(opened, 0) << "the group opens once start-up has returned";
    ProcessPendingMessages();
    EXPECT_EQ(opened, 1);
}

TEST_F(FrameTest, DefaultGroupWithoutATildeOpensNothing) {
    // Without the tilde there is no file to open. The value must be ignored as a whole, with the
    // title left unchanged, rather than used as a title without a file.
    ProfileWriteText("Main", "DefaultGroup", "Weekly Stocks", home.File("VEXLAR.INI"));
    EXPECT_FALSE(StartDefaultGroup());
    ProcessPendingMessages();
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [Untitled]");
    EXPECT_EQ(CurrentGroupFile(), "");
    EXPECT_TRUE(ShownMessages().empty());
}

}  // namespace

// ---- opening a chart by command ---------------------------------------------------

namespace {

// Takes down what its tests install. This is done in TearDown because a failed ASSERT leaves a
// test early, and the dialog hook or the replaced Open Chart dialog would then act in the next
// one. It comes before the base class closes the frame.
class OpenCommandTest : public FrameTest {
protected:
    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        SetOpenChartDialog(nullptr);
        FrameTest::TearDown();
    }
};

TEST_F(OpenCommandTest, TheInstalledDialogOpensTheChosenFile) {
    home.Write("acme.csv", "Date,Close\n20240102,10\n20240103,11\n");
    // Points the dialog to the directory that holds the file written above; the file must exist,
    // because the hook picks it from the dialog's list.
    ProfileWriteText("Main", "FilePath", home.path().c_str(), SettingsFile());
    InstallDialogs();
    static bool choose;
    SetModalDialogHook(
        [](WindowHandle dialog, void*) {
            // One hook plays both users: with choose set it selects the file and presses OK,
            // otherwise it presses Cancel without touching the list.
            if (choose) {
                for (int i = 0; i < ListCount(dialog, OpenFileList); ++i)
                    if (ListGetText(dialog, OpenFileList, i) == "acme.csv") ChooseDlgListItem(dialog, OpenFileList, i);
            }
            ClickDlgItem(dialog, choose ? IdOkButton : IdCancelButton);
        },
        nullptr);
    choose = true;
    Command(CmdOpenChart);
    std::vector<WindowHandle> charts = MdiChildren(client);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_STREQ(FakeCharts()[charts[0]].request.fileName, "acme.csv");
    EXPECT_STREQ(FakeCharts()[charts[0]].request.symbol, "ACME.CSV");
    EXPECT_EQ(FakeCharts()[charts[0]].request.directory, home.path());
    EXPECT_EQ(GetWndText(charts[0]), "ACME.CSV");

    choose = false;  // Cancel opens nothing and says nothing
    Command(CmdOpenChart);
    EXPECT_EQ(MdiChildren(client).size(), 1u);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(OpenCommandTest, TheOpenChartDialogsSelectionBecomesSymbolAndFileName) {
    // Static because the replacement dialog has no captures. It copies this request out and
    // returns true, as a dialog ended with OK does.
    static OpenRequest chosen;
    SetOpenChartDialog([](WindowHandle, OpenRequest* r) {
        *r = chosen;
        return true;
    });
    struct Case {
        std::int16_t source;
        const char* fileName;
        const char* symbol;
        const char* expectFile;
        const char* expectSymbol;
    };
    // For sources that are files, the dialog gives a file name and the symbol is its upper-case
    // form. For MetaStock it gives a symbol and no file name, so the symbol is used for both. The
    // last two columns hold these results.
    for (Case c : {Case{SourceAscii, "ibm.csv", "", "ibm.csv", "IBM.CSV"},
                   Case{SourceTechTools, "fund.tt", "", "fund.tt", "FUND.TT"},
                   Case{SourceMetaStock, "", "IBM", "IBM", "IBM"}}) {
        Command(CmdCloseAll);
        // Starts from an empty request in each round, so no text of the previous source is left in
        // the fixed arrays.
        chosen = OpenRequest{};
        chosen.sourceType = c.source;
        std::strcpy(chosen.directory, "/data");
        std::strcpy(chosen.fileName, c.fileName);
        std::strcpy(chosen.symbol, c.symbol);
        Command(CmdOpenChart);
        std::vector<WindowHandle> charts = MdiChildren(client);
        ASSERT_EQ(charts.size(), 1u) << c.source;
        const OpenRequest& r = FakeCharts()[charts[0]].request;
        EXPECT_EQ(r.sourceType, c.source);
        EXPECT_STREQ(r.directory, "/data");
        EXPECT_STREQ(r.fileName, c.expectFile);
        EXPECT_STREQ(r.symbol, c.expectSymbol);
        EXPECT_EQ(GetWndText(charts[0]), c.expectSymbol);
    }
}

TEST_F(FrameTest, AboutShowsTheCaptionWithTheVersion) {
    static std::string first, second;
    SetModalDialogHook(
        [](WindowHandle dialog, void*) {
            // The texts are read before the click on OK, because the dialog and its controls are
            // gone once the command returns.
            first = GetDlgText(dialog, 100);
            second = GetDlgText(dialog, 101);
            ClickDlgItem(dialog, IdOkButton);
        },
        nullptr);
    Command(CmdAbout);
    SetModalDialogHook(nullptr, nullptr);
    EXPECT_EQ(first, "Vexlar Charts 2.4");
    EXPECT_EQ(second, "32-Bit Version");
}

}  // namespace
