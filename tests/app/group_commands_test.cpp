// The frame's group commands with real chart windows on the sample data: saving,
// reopening, the save prompts, Copy Chart to Group and a group file opened by path.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/chart_integration.h"
#include "app/frame.h"
#include "app/group_commands.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "chartwin/chart_window.h"
#include "chartwin/pane_list.h"
#include "graph/graph_settings.h"
#include "indicators/catalog.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "ui/group_dialog.h"
#include "ui/group_file.h"
#include "vocabulary/messages.h"

namespace {

// Directory of the sample files, joined from a build-time string literal. It carries no trailing
// slash: tests add "/" to build a path, and compare it as it stands with the directory field of a
// group entry, as in "ACME.CSV,CSV," + kSamples.
const std::string kSamples = VEXLAR_SOURCE_DIR "/samples";

// One message box the program tried to show. The strings are copied, so a test can read them after
// the caller's buffers are gone.
struct Box {
    std::string text, caption;
    unsigned flags;
};

// Runs a real frame in a temporary home directory and drives it as a user would, with commands and
// messages. Message boxes and modal dialogs never wait for input: boxes are recorded and answered
// with the current answer, dialogs are handed to the current script. A test sets both before the
// command that needs them, then checks the window titles, the frame's state and the group file on
// disk.
class GroupCommandsTest : public ::testing::Test {
protected:
    TempDir home;
    WindowHandle frame = nullptr, client = nullptr;
    // Static because the hooks installed in SetUp capture nothing and can reach only static state.
    // The values outlive a single test, so SetUp resets all three.
    static inline std::vector<Box> boxes;
    static inline int answer = IdOk;
    // Plays the user in the next modal dialogs. When empty, the dialog is ended with 0, which the
    // tests use as a cancelled dialog.
    static inline std::function<void(WindowHandle)> script;

    // The environment, the INI file and the hooks are all in place before the frame starts, so
    // startup already runs against the temporary home and cannot stop at a real dialog.
    void SetUp() override {
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        home.Write("VEXLAR.INI", "[Main]\nWindowPos=0,0,1200,800\nPromptGroup=1\n");
        // Drops profile data cached by an earlier test, whose home directory was a different one.
        ProfileFlushCache();
        SetCurrentGroupFile("");
        StartPlatform();
        boxes.clear();
        answer = IdOk;
        script = nullptr;
        // Every box gets the same answer until the test changes it, so a command that shows two
        // boxes receives it twice.
        SetMessageBoxImpl([](WindowHandle, const char* text, const char* caption, unsigned flags) {
            boxes.push_back({text, caption, flags});
            return answer;
        });
        // A dialog nobody scripted is closed at once instead of blocking the test run.
        SetModalDialogHook(
            [](WindowHandle dialog, void*) {
                if (script) script(dialog);
                else EndDialog(dialog, 0);
            },
            nullptr);
        InstallChartIntegration();
        InstallGroupCommands();
        frame = StartFrameForTests();
        // A fatal failure here skips the test body, but TearDown still runs, so it must cope with
        // a null frame.
        ASSERT_NE(frame, nullptr);
        client = MdiClientOf(frame);
    }
    // Prompting is switched off before the frame is destroyed, and the box and dialog hooks are
    // removed only after the last messages are processed, so nothing shown on the way out can wait
    // for a user.
    void TearDown() override {
        GlobalOptions().promptGroup = 0;
        // The tests that exit the program have already destroyed the frame, so the handle is
        // checked first.
        if (IsWnd(frame)) DestroyWnd(frame);
        ProcessPendingMessages();
        SetModalDialogHook(nullptr, nullptr);
        SetMessageBoxImpl(nullptr);
        SetGroupHooks(GroupHooks{});
        SetCurrentGroupFile("");
    }

    // Opens a sample by its bare file name and works off the message queue, so the caller sees the
    // window after any posted work is done.
    WindowHandle Open(const char* name) {
        WindowHandle chart = OpenDataFile(kSamples + "/" + name);
        ProcessPendingMessages();
        return chart;
    }
    // The command itself is handled before SendMsg returns; the queue is then emptied for whatever
    // it posted.
    void Command(int command) {
        SendMsg(frame, MsgCommand, command);
        ProcessPendingMessages();
    }
    // Window titles in MDI child order. The tests rely on this being the order in which a group is
    // saved, and index i here matches MdiChildren(client)[i].
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (WindowHandle chart : MdiChildren(client)) titles.push_back(GetWndText(chart));
        return titles;
    }
    // Makes a group current without going through a dialog, so that Save has a file to write and
    // MsgOpenGroupCharts has one to read. It opens no charts and leaves the changed flag alone.
    void MakeCurrent(const std::string& name, const std::string& file) {
        Frame().groupName = name;
        SetCurrentGroupFile(file);
    }
    // The Save As dialog answered with a group name.
    static void SaveAsScript(const char* name) {
        // The script runs long after this call has returned, so the name is kept in a static. A
        // later call replaces the name for any script set earlier.
        static std::string text;
        text = name;
        script = [](WindowHandle d) {
            SetDlgText(d, GroupNameEdit, text);
            ClickDlgItem(d, IdOkButton);
        };
    }
    // Gives a chart exactly these panes, in this order. The list lives on the stack and travels as
    // a pointer, which works only because SendMsg returns after the message is handled; a posted
    // message would outlive the list.
    void ReplacePanes(WindowHandle chart, std::initializer_list<const char*> codes) {
        PaneList list;
        for (const char* code : codes) AddPane(list, code, FindIndicator(code, ChartDataOf(chart)->format));
        SendMsg(chart, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));
        ProcessPendingMessages();
    }
    // Flushes first, so the value comes from the file on disk and not from the cache. The default
    // "<absent>" tells a missing key apart from an empty one.
    std::string Read(const char* section, const char* key, const std::string& file) {
        ProfileFlushCache();
        return ProfileReadText(section, key, "<absent>", file);
    }
};

TEST_F(GroupCommandsTest, SaveWritesTheChartsInChildOrderAndDropsChartsThatLeft) {
    const std::string file = home.File("G.12S");
    // The old file holds one chart that is not open, one that is open but listed with another
    // directory, and a default section that belongs to no chart. The save has to treat each
    // differently.
    home.Write("G.12S",
               "[Charts]\nChart1=OLD.CSV,CSV,/gone\nChart2=ACME.CSV,CSV,/x\n[OLD.CSV]\nGrfCount=2\n"
               "[DefaultChart]\nGrfCount=1\n");
    MakeCurrent("Stocks", file);
    for (const char* name : {"ACME.CSV", "CORNF.CSV", "GROWTH.CSV"}) ASSERT_NE(Open(name), nullptr);
    const std::vector<std::string> order = Titles();
    // Opening charts is enough to mark the group as changed. Without this check, the cleared flag
    // after the save would prove nothing.
    ASSERT_TRUE(Frame().groupModified);

    Command(CmdGroupSave);
    EXPECT_FALSE(Frame().groupModified);
    for (int n = 1; n <= 3; ++n) {
        const std::string key = "Chart" + std::to_string(n);
        // Keys count from 1 and the vector from 0: with ACME.CSV as order[0], Chart1 must read
        // "ACME.CSV,CSV," followed by the samples directory, no longer /x.
        EXPECT_EQ(Read("Charts", key.c_str(), file), order[n - 1] + ",CSV," + kSamples) << key;
        EXPECT_NE(Read(order[n - 1].c_str(), "GrfCount", file), "<absent>");
    }
    EXPECT_EQ(Read("Charts", "Chart4", file), "<absent>");
    EXPECT_EQ(Read("OLD.CSV", "GrfCount", file), "<absent>") << "a chart that left the group";
    EXPECT_EQ(Read("DefaultChart", "GrfCount", file), "1") << "the group default stays";
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GroupCommandsTest, AReopenedGroupBringsBackEveryChartWhereItWasWithItsPanes) {
    const std::string file = home.File("G.12S");
    MakeCurrent("Metals", file);
    WindowHandle acme = Open("ACME.CSV");
    Open("CORNF.CSV");
    Open("TNOTE.CSV");
    // Only this chart gets panes, so a reopen that mixed up the sections would show in the pane
    // counts.
    ReplacePanes(acme, {"RSI", "MACD"});
    MoveWnd(acme, Rect{30, 20, 530, 420});
    ProcessPendingMessages();
    // Places and titles are both taken in child order before the save, so the same index describes
    // the same chart in each.
    std::vector<Rect> places;
    for (WindowHandle chart : MdiChildren(client)) places.push_back(GetWindowRect(chart));
    const std::vector<std::string> titles = Titles();
    Command(CmdGroupSave);

    // The charts go but the group stays current, so the message below reads back the file just
    // written.
    Command(CmdCloseAll);
    ASSERT_TRUE(MdiChildren(client).empty());
    SendMsg(frame, MsgOpenGroupCharts);
    ProcessPendingMessages();
    ASSERT_EQ(Titles(), titles);
    EXPECT_FALSE(Frame().groupModified) << "opening a group clears the changed flag";
    for (std::size_t i = 0; i < titles.size(); ++i) {
        WindowHandle chart = MdiChildren(client)[i];
        const Rect r = GetWindowRect(chart);
        EXPECT_EQ(r.left, places[i].left) << titles[i];
        EXPECT_EQ(r.top, places[i].top) << titles[i];
        EXPECT_EQ(r.right, places[i].right) << titles[i];
        EXPECT_EQ(r.bottom, places[i].bottom) << titles[i];
        // RSI and MACD make 2 for ACME.CSV; the other two charts were saved with no panes and must
        // return with 0.
        EXPECT_EQ(ChartDataOf(chart)->graphCount, titles[i] == "ACME.CSV" ? 2 : 0) << titles[i];
    }
    EXPECT_TRUE(boxes.empty());
}

// A file named beyond ASCII and with blanks, in such directories: it opens, switches
// period, is saved in a group of such a name and comes back from it by its name.
TEST_F(GroupCommandsTest, AFileNamedInUtf8IsSavedInTheGroupAndReopensFromIt) {
    // The names are spelled as UTF-8 bytes. A hex escape swallows any hex digits that follow it,
    // so the next letter must not be one of 0-9 or a-f; "r" and "R" are fine here.
    const std::string dir = home.File("B\xC3\xB6rse/Rohstoffe");
    ASSERT_TRUE(std::filesystem::create_directories(dir));
    std::string content;
    ASSERT_TRUE(ReadWholeFile(kSamples + "/ACME.CSV", content));
    ASSERT_TRUE(WriteFileAtomically(dir + "/Weizen M\xC3\xA4rz 2024.csv", content));
    // The window title is the file name in capitals, and that includes the letter outside ASCII:
    // its second byte goes from A4 to 84.
    const std::string symbol = "WEIZEN M\xC3\x84RZ 2024.CSV";

    WindowHandle chart = OpenDataFile(dir + "/Weizen M\xC3\xA4rz 2024.csv");
    ProcessPendingMessages();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(GetWndText(chart), symbol);
    Command(CmdWeekly);
    ASSERT_EQ(ChartDataOf(chart)->period, PeriodWeekly);
    // Kept so that the reopened chart is compared by its number of weekly bars and not only by its
    // period setting.
    const int weeks = ChartDataOf(chart)->count;
    SaveAsScript("B\xC3\xB6rse \xE2\x80\x93 Getreide");
    Command(CmdGroupSaveAs);
    // Save As chooses the file name itself, so the test asks for the path instead of assuming one.
    const std::string file = CurrentGroupFile();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [B\xC3\xB6rse \xE2\x80\x93 Getreide]");
    // The entry keeps the name as it is spelled on disk, while the title checked above is in
    // capitals.
    EXPECT_EQ(Read("Charts", "Chart1", file), "Weizen M\xC3\xA4rz 2024.csv,CSV," + dir) << "the whole file name";

    Command(CmdCloseAll);
    ASSERT_TRUE(MdiChildren(client).empty());
    SendMsg(frame, MsgOpenGroupCharts);
    ProcessPendingMessages();
    ASSERT_EQ(Titles(), std::vector<std::string>{symbol});
    const ChartData* data = ChartDataOf(MdiChildren(client)[0]);
    EXPECT_EQ(data->period, PeriodWeekly);
    EXPECT_EQ(data->count, weeks);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
}

TEST_F(GroupCommandsTest, AChartWithAReferenceOpensAfterTheOthersAndAMissingKeyEndsTheList) {
    // CORNF.CSV is listed first, but its section has HasReferenceRS=1, so it is opened after
    // ACME.CSV and the titles come out in reverse order.
    home.Write("R.12S", "[Charts]\nChart1=CORNF.CSV," "CSV," + kSamples + "\nChart2=ACME.CSV,CSV," + kSamples +
                            "\n[CORNF.CSV]\nGrfCount=0\nHasReferenceRS=1\n");
    MakeCurrent("Ratios", home.File("R.12S"));
    SendMsg(frame, MsgOpenGroupCharts);
    ProcessPendingMessages();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"ACME.CSV", "CORNF.CSV"}));

    // There is no Chart2, so reading stops after Chart1 and CORNF.CSV under Chart3 is not opened.
    // The single title also shows that the charts of the previous group were closed.
    home.Write("M.12S", "[Charts]\nChart1=ACME.CSV,CSV," + kSamples + "\nChart3=CORNF.CSV,CSV," + kSamples + "\n");
    ProfileFlushCache();
    MakeCurrent("Gap", home.File("M.12S"));
    SendMsg(frame, MsgOpenGroupCharts);
    ProcessPendingMessages();
    EXPECT_EQ(Titles(), std::vector<std::string>{"ACME.CSV"});
}

TEST_F(GroupCommandsTest, ExitOnAnUntitledGroupSavesItThroughSaveAs) {
    Open("ACME.CSV");
    // Yes answers the save prompt. The group has no file yet, so the save goes on to the Save As
    // dialog, which the script fills in.
    answer = IdYes;
    SaveAsScript("Metals");
    Command(CmdExit);
    EXPECT_FALSE(IsWnd(frame)) << "saved, so the program ends";
    const std::vector<GroupEntry> groups = ReadGroupList(home.File("VEXLAR.INI"));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "Metals");
    EXPECT_TRUE(IsGroupFileName(groups[0].file));
    // The group list stores a bare file name, which is resolved against the home directory.
    EXPECT_EQ(Read("Charts", "Chart1", home.File(groups[0].file)), "ACME.CSV,CSV," + kSamples);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Do you want to save changes to Group 'Untitled'?");
}

TEST_F(GroupCommandsTest, SaveAsTitlesTheFrameAndCancellingItKeepsTheProgram) {
    Open("ACME.CSV");
    SaveAsScript("Metals");
    Command(CmdGroupSaveAs);
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [Metals]");
    EXPECT_FALSE(Frame().groupModified);

    Command(CmdGroupNew);  // unchanged: no prompt
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(MdiChildren(client).empty());
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [Untitled]");
    EXPECT_EQ(CurrentGroupFile(), "");

    Open("ACME.CSV");
    // Yes asks for a save, but with no script the Save As dialog ends with 0. No file is written,
    // so the exit is called off and the chart stays open.
    answer = IdYes;
    script = nullptr;  // the Save As dialog cancelled
    Command(CmdExit);
    EXPECT_TRUE(IsWnd(frame)) << "nothing was saved: the program stays";
    EXPECT_EQ(MdiChildren(client).size(), 1u);
}

TEST_F(GroupCommandsTest, NewAndOpenAskFirstAndCancelKeepsTheCharts) {
    // A group list entry is the group's name, a tilde and its file name, here "Grains" and g.12S
    // in the home directory.
    home.Write("VEXLAR.INI", "[Main]\nPromptGroup=1\n[Groups]\nGroup1=Grains~g.12S\n");
    home.Write("g.12S", "[Charts]\nChart1=CORNF.CSV,CSV," + kSamples + "\n");
    ProfileFlushCache();
    // The open chart makes the untitled group a changed one, which is what brings up the prompt.
    Open("ACME.CSV");
    struct Case {
        int command;
        const char* caption;
    } cases[] = {{CmdGroupNew, "New Group"}, {CmdGroupOpen, "Open Group"}};
    for (const Case& c : cases) {
        boxes.clear();
        answer = IdCancel;
        Command(c.command);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, c.caption);
        // The low four bits of the flags hold the button set; the mask removes the icon and other
        // bits before the comparison.
        EXPECT_EQ(boxes[0].flags & 0xF, unsigned(MbYesNoCancel));
        EXPECT_EQ(Titles(), std::vector<std::string>{"ACME.CSV"});
    }
    // No drops the changes and lets the command go on. The script then accepts the dialog's
    // initial selection, the only group listed.
    answer = IdNo;
    script = [](WindowHandle d) { ClickDlgItem(d, IdOkButton); };
    Command(CmdGroupOpen);
    EXPECT_EQ(Titles(), std::vector<std::string>{"CORNF.CSV"});
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [Grains]");
    EXPECT_EQ(CurrentGroupFile(), home.File("g.12S"));
    EXPECT_FALSE(Frame().groupModified);
}

// The current group deleted in the dialog: its charts stay open as an unsaved group,
// so that leaving it asks again.
TEST_F(GroupCommandsTest, DeletingTheCurrentGroupLeavesItsChartsUntitledAndChanged) {
    Open("ACME.CSV");
    SaveAsScript("Metals");
    Command(CmdGroupSaveAs);
    const std::string file = CurrentGroupFile();
    ASSERT_TRUE(FileExists(file));
    // The flag must be clear at this point, so that finding it set at the end can only come from
    // the deletion.
    ASSERT_FALSE(Frame().groupModified);
    answer = IdOk;  // confirms the deletion
    // The dialog is left by Cancel, so no other group is opened; the deletion alone has to turn
    // the current group into an untitled one.
    script = [](WindowHandle d) {
        ClickDlgItem(d, GroupDeleteButton);
        ClickDlgItem(d, IdCancelButton);
    };
    Command(CmdGroupOpen);
    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [Untitled]");
    EXPECT_EQ(CurrentGroupFile(), "");
    EXPECT_EQ(Titles(), std::vector<std::string>{"ACME.CSV"});
    EXPECT_TRUE(Frame().groupModified);
}

TEST_F(GroupCommandsTest, CopyChartToGroupAppendsTheActiveChartAndLeavesTheCurrentGroup) {
    home.Write("VEXLAR.INI", "[Main]\nPromptGroup=1\n[Groups]\nGroup1=Grains~g.12S\n");
    home.Write("g.12S", "[Charts]\nChart1=CORNF.CSV,CSV," + kSamples + "\n[CORNF.CSV]\nGrfCount=0\n");
    ProfileFlushCache();
    WindowHandle acme = Open("ACME.CSV");
    ReplacePanes(acme, {"RSI"});
    script = [](WindowHandle d) { ClickDlgItem(d, IdOkButton); };
    Command(CmdCopyToGroup);
    // The list already ends at Chart1, so the copy is added as Chart2, and its pane goes into a
    // section named after the chart. The existing entry is checked below to be untouched.
    EXPECT_EQ(Read("Charts", "Chart2", home.File("g.12S")), "ACME.CSV,CSV," + kSamples);
    EXPECT_EQ(Read("ACME.CSV", "GrfCount", home.File("g.12S")), "1");
    EXPECT_EQ(Read("Charts", "Chart1", home.File("g.12S")), "CORNF.CSV,CSV," + kSamples);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Chart has been copied to the 'Grains' group.");
    EXPECT_EQ(boxes[0].flags & MbIconInformation, unsigned(MbIconInformation));
    // The copy went into Grains, but the frame still shows the untitled group it had before.
    EXPECT_EQ(CurrentGroupFile(), "");
    EXPECT_EQ(Frame().groupName, "Untitled");
}

TEST_F(GroupCommandsTest, AGroupFileOpenedByPathBecomesTheCurrentGroup) {
    home.Write("VEXLAR.INI", "[Main]\nPromptGroup=1\n[Groups]\nGroup1=Grains~12171025.54S\n");
    home.Write("12171025.54S", "[Charts]\nChart1=CORNF.CSV,CSV," + kSamples + "\n");
    // A second directory outside the home, whose file is not in the group list. With no listed
    // name to use, the title falls back to the file name.
    TempDir elsewhere;
    elsewhere.Write("metals.grp", "[Charts]\nChart1=ACME.CSV,CSV," + kSamples + "\n");
    ProfileFlushCache();

    OpenDataFiles({home.File("12171025.54S")});
    ProcessPendingMessages();
    EXPECT_EQ(Titles(), std::vector<std::string>{"CORNF.CSV"});
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [Grains]") << "a listed file keeps its group's name";

    OpenDataFiles({elsewhere.File("metals.grp")});  // known by its first line
    ProcessPendingMessages();
    EXPECT_EQ(Titles(), std::vector<std::string>{"ACME.CSV"});
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [metals.grp]");
    EXPECT_EQ(CurrentGroupFile(), elsewhere.File("metals.grp"));
    // Prompting is on, so this also shows that a group just opened counts as unchanged when the
    // next one replaces it.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(GroupCommandsTest, ASaveThatCannotBeWrittenSaysSoAndKeepsTheChangedFlag) {
    mkdir(home.File("D.12S").c_str(), 0755);  // a directory where the group file should be
    MakeCurrent("Broken", home.File("D.12S"));
    Open("ACME.CSV");
    Command(CmdGroupSave);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("could not be saved"), std::string::npos);
    EXPECT_TRUE(Frame().groupModified);

    boxes.clear();
    // Yes makes the exit try the same save again. It fails again, and a failed save must stop the
    // exit or the charts would be lost.
    answer = IdYes;
    Command(CmdExit);
    EXPECT_TRUE(IsWnd(frame)) << "the unsaved group keeps the program";
}

// Charts whose file names are longer than the symbol's field, or hold a comma, brackets
// or a line break (in a directory with a comma): each opens, is saved with its panes,
// and comes back from the group by its whole name; the old group file stays readable.
TEST_F(GroupCommandsTest, ChartsOfAnyFileNameAreSavedAndReopenFromTheirGroup) {
    const std::string dir = home.File("Daten, alt");
    ASSERT_TRUE(std::filesystem::create_directories(dir));
    std::string content;
    ASSERT_TRUE(ReadWholeFile(kSamples + "/ACME.CSV", content));
    // Each name strains the group file in its own way: length, a comma, brackets, a line break and
    // a leading blank.
    const std::vector<std::string> names = {"Quarterly_Results_Of_Acme_Industries.csv", "Acme, Inc.csv",
                                            "Acme [B].csv", "Acme\nNew.csv", " Acme padded.csv"};
    std::vector<std::string> titles;
    for (const std::string& name : names) {
        ASSERT_TRUE(WriteFileAtomically(dir + "/" + name, content));
        WindowHandle chart = OpenDataFile(dir + "/" + name);
        ProcessPendingMessages();
        ASSERT_NE(chart, nullptr) << name;
        // One pane per chart serves as a marker: the count of 1 after reopening is possible only
        // if the chart's own section was found.
        ReplacePanes(chart, {"RSI"});
        titles.push_back(GetWndText(chart));
    }
    ASSERT_TRUE(boxes.empty()) << boxes[0].text;
    const std::string file = home.File("N.12S");
    MakeCurrent("Names", file);
    Command(CmdGroupSave);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
    EXPECT_FALSE(Frame().groupModified);
    // The directory holds a comma and is still written plain, since it is the last field. The
    // names that do need quoting are checked by reopening them, not by their written form.
    EXPECT_EQ(Read("Charts", "Chart1", file), names[0] + ",CSV," + dir) << "plain where nothing needs quoting";

    Command(CmdCloseAll);
    SendMsg(frame, MsgOpenGroupCharts);
    ProcessPendingMessages();
    ASSERT_EQ(Titles(), titles);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const ChartData* data = ChartDataOf(MdiChildren(client)[i]);
        // Compared with the original spelling, so a name that was cut, trimmed or put in capitals
        // on its way through the file would fail.
        EXPECT_EQ(std::string(data->fileName), names[i]);
        EXPECT_EQ(std::string(data->directory), dir);
        EXPECT_EQ(data->graphCount, 1) << names[i] << ": its section was found";
    }
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);

    // A second save of the reopened group keeps every chart.
    Command(CmdGroupSave);
    EXPECT_EQ(GroupChartsToOpen(file).size(), names.size());
}

// A chart that cannot be opened again is named; the others open.
TEST_F(GroupCommandsTest, ChartsThatCannotBeReopenedAreNamed) {
    // One slash and PathSize letters come to PathSize + 1 characters, too long before the file
    // name is even added.
    const std::string tooLong = "/" + std::string(PathSize, 'd');
    // One good entry and three that fail for different reasons: an unknown kind, no fields at all
    // and an overlong path. The numbers have no gap, so each entry is reached.
    home.Write("U.12S", "[Charts]\nChart1=ACME.CSV,CSV," + kSamples + "\nChart2=OLD.CSV,??,/x\nChart3=JUNK\n" +
                            "Chart4=FAR.CSV,CSV," + tooLong + "\n");
    ProfileFlushCache();
    MakeCurrent("Leftovers", home.File("U.12S"));
    SendMsg(frame, MsgOpenGroupCharts);
    ProcessPendingMessages();
    EXPECT_EQ(Titles(), std::vector<std::string>{"ACME.CSV"});
    // All three failures are gathered in a single box, which also names the group.
    ASSERT_EQ(boxes.size(), 1u);
    for (const std::string& name : {std::string("OLD.CSV"), std::string("JUNK"), tooLong + "/FAR.CSV"})
        EXPECT_NE(boxes[0].text.find(name), std::string::npos) << name;
    EXPECT_NE(boxes[0].text.find("Leftovers"), std::string::npos);
}

TEST_F(GroupCommandsTest, TheStartupGroupOpensItsCharts) {
    // SetUp started the frame with an INI file that had no DefaultGroup, so the file is rewritten
    // here and the startup group is opened by an explicit call.
    home.Write("VEXLAR.INI", "[Main]\nDefaultGroup=Weekly Stocks~W.12S\n");
    home.Write("W.12S", "[Charts]\nChart1=ACME.CSV,CSV," + kSamples + "\n[ACME.CSV]\nGrfCount=0\nDataContext=0\n");
    ProfileFlushCache();
    ASSERT_TRUE(StartDefaultGroup());
    ProcessPendingMessages();
    EXPECT_EQ(GetWndText(frame), "Vexlar Charts - [Weekly Stocks]");
    ASSERT_EQ(Titles(), std::vector<std::string>{"ACME.CSV"});
    EXPECT_EQ(ChartDataOf(MdiChildren(client)[0])->period, PeriodWeekly);
}

}  // namespace
