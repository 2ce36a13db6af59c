// Chart groups on disk (the group list, new file names, the "Charts" section) and the
// Group dialog in its three modes, driven through the modal-dialog hook offscreen.
#include <algorithm>
#include <functional>

#include "chart/text.h"
#include "graph/graph_settings.h"
#include "ui/group_dialog.h"
#include "ui/group_file.h"
#include "platform/files.h"
#include "ui_fixture.h"

namespace {

// Turns wall-clock fields of 2026 into a time_t. Month and day are given as they are spoken, so
// month 12 is stored as tm_mon 11 and the year as an offset from 1900. Going through the local
// zone matters because the expected names below are spelled in local time.
std::time_t LocalTime(int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // -1 leaves it to mktime to find out whether daylight time applies on that date. A fixed 0 or
    // 1 could move the hour by one in some zones, and with it the expected file name.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// The name is month, day, hour and minute, then a dot, the seconds and S: 12, 17, 10, 25 and 54
// give 12171025.54S. When that name is taken, the next second is tried until a free one is found.
TEST(GroupFileName, IsMadeFromTheClockAndNeverReusesATakenName) {
    std::tm when{};
    // tm_mon counts from 0, so 11 stands for December and shows up as 12 in the name.
    when.tm_mon = 11;
    when.tm_mday = 17;
    when.tm_hour = 10;
    when.tm_min = 25;
    when.tm_sec = 54;
    EXPECT_EQ(GroupFileNameAt(when), "12171025.54S");

    // Each row gives the clock's second, the names already in use and the name expected. The row
    // for second 59 shows that the step is made on the time and not on the digits: after .59S
    // comes minute 26 with .00S, never .60S.
    struct Case {
        int second;
        std::vector<std::string> taken;
        const char* expected;
    } cases[] = {
        {54, {}, "12171025.54S"},
        {54, {"12171025.54S"}, "12171025.55S"},  // two groups within one second
        {54, {"12171025.54S", "12171025.55S"}, "12171025.56S"},
        {59, {"12171025.59S"}, "12171026.00S"},  // into the next minute
        {54, {"12171025.55S"}, "12171025.54S"},  // a later name taken changes nothing
    };
    for (const Case& c : cases) {
        // Stands in for the lookup on disk and in the group list, so the search for a free name is
        // tested without files.
        const auto taken = [&c](const std::string& name) {
            return std::find(c.taken.begin(), c.taken.end(), name) != c.taken.end();
        };
        EXPECT_EQ(NewGroupFileName(LocalTime(12, 17, 10, 25, c.second), taken), c.expected) << c.second;
    }
}

// A group's name may itself contain the separator, so only the last one counts: "Gold ~
// Silver~01020304.05S" gives the name "Gold ~ Silver". Text without a separator is refused. The
// separator is a parameter because the settings file uses '~' and the dialog's list box a tab.
TEST(GroupEntryText, SplitsAtTheLastSeparator) {
    GroupEntry e;
    ASSERT_TRUE(ParseGroupEntry("Metals~12171025.54S", '~', &e));
    EXPECT_EQ(e, (GroupEntry{"Metals", "12171025.54S"}));
    ASSERT_TRUE(ParseGroupEntry("Gold ~ Silver~01020304.05S", '~', &e));
    EXPECT_EQ(e, (GroupEntry{"Gold ~ Silver", "01020304.05S"}));
    EXPECT_FALSE(ParseGroupEntry("Weekly Stocks", '~', &e));
    EXPECT_EQ(FormatGroupEntry({"Metals", "X.12S"}, '\t'), "Metals\tX.12S");
}

class GroupFileTest : public UiTest {
protected:
    // The settings file, whose [Groups] section lists the groups. Group() names one group's own
    // file, with its [Charts] list and a section for each saved chart.
    std::string Ini() const { return home.File("VEXLAR.INI"); }
    std::string Group(const char* name = "G.12S") const { return home.File(name); }
};

// The empty Group3 ends the list just as a missing key would, so Group4 is not read although it is
// well formed.
TEST_F(GroupFileTest, TheGroupListIsReadToItsFirstGapAndRewrittenWithoutGaps) {
    home.Write("VEXLAR.INI", "[Groups]\nGroup1=A~a.01S\nGroup2=B~b.02S\nGroup3=\nGroup4=D~d.04S\n");
    EXPECT_EQ(ReadGroupList(Ini()), (std::vector<GroupEntry>{{"A", "a.01S"}, {"B", "b.02S"}}));

    // B was Group2 and is written as Group1: numbers are given afresh from 1, and the old Group2
    // to Group4 must not survive, or a later read would pick up Group2 again.
    ASSERT_TRUE(WriteGroupList({{"B", "b.02S"}}, Ini()));
    // Writes go through a cache, so it is flushed before the raw text of the file is compared.
    ProfileFlushCache();
    EXPECT_EQ(home.Read("VEXLAR.INI"), "[Groups]\nGroup1=B~b.02S\n") << "the whole section is replaced";
    // The index names the entry being asked about, and only the other entries are searched for its
    // file. Deleting a group depends on this answer, since a file that another group still names
    // has to stay.
    EXPECT_TRUE(GroupFileSharedByAnother({{"A", "x.01S"}, {"B", "x.01S"}}, 0));
    EXPECT_FALSE(GroupFileSharedByAnother({{"A", "x.01S"}, {"B", "y.01S"}}, 0));
}

// An entry is file, type and directory. Blanks around the parts are dropped, and quotes keep the
// comma of "Acme, Inc.csv" inside the file name. An entry that cannot be used is skipped and
// reported, while a missing number ends the list.
TEST_F(GroupFileTest, OpeningRunsChartsWithAReferenceLastAndStopsAtTheFirstMissingKey) {
    home.Write("G.12S",
               "[Charts]\nChart1=RATIO.CSV,CSV,/data\nChart2=  acme.csv , CSV , /data/us  \n"
               "Chart3=OLD,??,/x\nChart4=IBM,MS,/ms\nChart5=JUNK\nChart6=\"Acme, Inc.csv\",CSV,/d\n"
               "[RATIO.CSV]\nGrfCount=1\nHasReferenceRS=1\n[ACME.CSV]\nGrfCount=0\n");
    std::vector<std::string> unopenable;
    // RATIO.CSV is Chart1 but comes last, because its section has HasReferenceRS=1. The other
    // charts keep the order of their numbers.
    EXPECT_EQ(GroupChartsToOpen(Group(), &unopenable),
              (std::vector<ChartListEntry>{{"acme.csv", "CSV", "/data/us"},
                                           {"IBM", "MS", "/ms"},
                                           {"Acme, Inc.csv", "CSV", "/d"},
                                           {"RATIO.CSV", "CSV", "/data"}}));
    // OLD has an unknown type and JUNK has no type or directory. Both are reported by name in file
    // order, and neither stops the charts after it from being returned.
    EXPECT_EQ(unopenable, (std::vector<std::string>{"OLD", "JUNK"}));
    // Unusable entries still occupy their numbers: Chart1 to Chart6 all exist, so the next one is
    // 7.
    EXPECT_EQ(NextGroupChartNumber(Group()), 7);

    // Chart2 is missing, so C.CSV is out of reach for the reader, and 2 is the number a new chart
    // gets. Numbering by the highest key would give 4 and leave the gap open.
    home.Write("H.12S", "[Charts]\nChart1=A.CSV,CSV,/d\nChart3=C.CSV,CSV,/d\n");
    EXPECT_EQ(GroupChartsToOpen(Group("H.12S")), (std::vector<ChartListEntry>{{"A.CSV", "CSV", "/d"}}));
    EXPECT_EQ(NextGroupChartNumber(Group("H.12S")), 2) << "Chart2 is the first missing key";
    EXPECT_TRUE(GroupChartsToOpen(Group("NONE.12S")).empty());
}

// Clearing drops [Charts] and the section of each chart listed there. Section names are in upper
// case, so the entry a.csv has to find [A.CSV]. [C.CSV] has no entry in the list and therefore
// stays, as does [DefaultChart].
TEST_F(GroupFileTest, ClearingRemovesTheListedChartsAndKeepsTheDefaultChart) {
    home.Write("G.12S",
               "[Charts]\nChart1=a.csv,CSV,/d\nChart2=B.CSV,CSV,/d\n[A.CSV]\nGrfCount=1\n[B.CSV]\nGrfCount=2\n"
               "[DefaultChart]\nGrfCount=3\n[C.CSV]\nGrfCount=4\n");
    ClearGroupCharts(Group());
    ProfileFlushCache();
    EXPECT_EQ(home.Read("G.12S"), "[DefaultChart]\nGrfCount=3\n[C.CSV]\nGrfCount=4\n");

    // The sections of long and bracketed names are those their charts save into.
    const std::string longName = "Quarterly_Results_Of_Acme_Industries.csv";
    // The long name's section comes from ChartSectionName, the brackets of the other are written
    // as %5B and %5D, since a plain ']' would end the section header early. If clearing looked for
    // the plain names instead, these sections would be left behind and the file would not end up
    // empty.
    home.Write("L.12S", "[Charts]\nChart1=" + longName + ",CSV,/d\nChart2=Acme [B].csv,CSV,/d\n[" +
                            ChartSectionName(UpperCase(longName).c_str()) + "]\nGrfCount=1\n[ACME %5BB%5D.CSV]\nGrfCount=2\n");
    ClearGroupCharts(Group("L.12S"));
    ProfileFlushCache();
    EXPECT_EQ(home.Read("L.12S"), "");
}

// A name ending in a dot, two digits and a capital S is enough, without the file being there. Any
// other name is decided by the first line, which must be [Charts]; a file that does not exist then
// counts as no group.
TEST_F(GroupFileTest, GroupFilesAreKnownByNameOrFirstLine) {
    home.Write("named.txt", "[Charts]\nChart1=A,CSV,/d\n");
    home.Write("other.txt", "[Main]\n");
    struct Case {
        std::string path;
        bool group;
    } cases[] = {
        {"/home/ann/12171025.54S", true}, {"/x/A.01S", true}, {"/x/A.01s", false},
        {"/x/A.1S", false}, {home.File("named.txt"), true}, {home.File("other.txt"), false},
        {home.File("absent.csv"), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsGroupFile(c.path), c.group) << c.path;
}

// ---- the Group dialog ------------------------------------------------------------------

std::time_t FixedClock(std::time_t* out) {
    // Has the shape of std::time: the time is returned and also stored when a pointer is given.
    // Every new group file made by these tests therefore starts from the name 12171025.54S.
    const std::time_t t = LocalTime(12, 17, 10, 25, 54);
    if (out) *out = t;
    return t;
}

// Runs the real dialog on settings and group files in the test's home directory. A test builds a
// Request, hands Run a script that acts as the user, and then checks the request, which carries
// the dialog's answer back, and the files.
class GroupDialogTest : public GroupFileTest {
protected:
    using Script = std::function<void(WindowHandle)>;

    // The current and chosen groups keep their defaults, so a test that needs a current group sets
    // it before Run.
    GroupDialogRequest Request(GroupDialogMode mode) const {
        GroupDialogRequest r;
        r.mode = mode;
        r.settingsFile = Ini();
        r.directory = home.path();
        r.clock = FixedClock;
        return r;
    }

    // Runs the dialog with `script` acting on it once shown; -1 when it never showed.
    int Run(GroupDialogRequest* r, Script script) {
        // Cleared on each run because some tests open several dialogs, and an earlier one must not
        // count for a later one.
        shown = false;
        // The hook lambda captures nothing, so it finds the script and the flag through these
        // statics. They are assigned in separate statements because a static initialiser would run
        // only once and leave the second Run with the first script's address.
        static Script* current;
        current = &script;
        static bool* seen;
        seen = &shown;
        SetModalDialogHook(
            [](WindowHandle dialog, void*) {
                *seen = true;
                (*current)(dialog);
            },
            nullptr);
        // Returns only when the dialog has ended, so the script has to end it itself, by a button,
        // a double click or EndDialog.
        const int result = RunGroupDialog(nullptr, r);
        // The hook goes before Run returns, since it points at the script parameter, which ends
        // with this call.
        SetModalDialogHook(nullptr, nullptr);
        ProfileFlushCache();
        return result;
    }

    bool shown = false;
};

// With no groups listed there is nothing to open or copy into, so a message box takes the dialog's
// place and the result is 0. The script would press on if the dialog did appear, and the flag
// shows that it did not.
TEST_F(GroupDialogTest, OpenAndCopyWithoutGroupsSaySoAndEnd) {
    home.Write("VEXLAR.INI", "[Main]\n");
    struct Case {
        GroupDialogMode mode;
        const char* text;
        const char* caption;
    } cases[] = {{GroupOpenMode, "There are no saved Groups to open!", "Open Group"},
                 {GroupCopyMode, "There are no saved Groups to copy the chart into!", "Copy Chart To Group"}};
    for (const Case& c : cases) {
        Recorded().boxes.clear();
        GroupDialogRequest r = Request(c.mode);
        EXPECT_EQ(Run(&r, [](WindowHandle d) { EndDialog(d, IdOkButton); }), 0);
        EXPECT_FALSE(shown);
        ASSERT_EQ(Recorded().boxes.size(), 1u);
        EXPECT_EQ(Recorded().boxes[0].text, c.text);
        EXPECT_EQ(Recorded().boxes[0].caption, c.caption);
        // Only the icon bits are compared, so the box may carry other flags as well.
        EXPECT_EQ(Recorded().boxes[0].flags & MbIconError, unsigned(MbIconError));
    }
}

// The name can be edited only when saving, while deleting and the startup choice are offered only
// when opening or copying. In all three modes the selected group fills the name field and the list
// of its charts.
TEST_F(GroupDialogTest, ModesSetCaptionNameEditAndButtonsAndShowTheSelectedGroup) {
    home.Write("VEXLAR.INI", "[Groups]\nGroup1=Metals~m.01S\nGroup2=Grains~g.02S\n");
    home.Write("m.01S", "[Charts]\nChart1=GOLD.CSV,CSV,/d\nChart2=SILVER.CSV,CSV,/d\n");
    home.Write("g.02S", "[Charts]\nChart1=CORNF.CSV,CSV,/d\n");
    struct Case {
        GroupDialogMode mode;
        const char* caption;
        bool nameEnabled, buttonsEnabled;
    } cases[] = {{GroupOpenMode, "Open Group", false, true},
                 {GroupSaveAsMode, "Save as Group", true, false},
                 {GroupCopyMode, "Copy Chart To Group", false, true}};
    for (const Case& c : cases) {
        GroupDialogRequest r = Request(c.mode);
        Run(&r, [&c](WindowHandle d) {
            EXPECT_EQ(GetWndText(d), c.caption);
            EXPECT_EQ(IsDlgItemEnabled(d, GroupNameEdit), c.nameEnabled);
            for (int id : {int(GroupDeleteButton), int(GroupStartupButton), int(GroupNoStartupButton)})
                EXPECT_EQ(IsDlgItemEnabled(d, id), c.buttonsEnabled) << c.caption << " " << id;
            // A row is the group's name, a tab and its bare file name, the form FormatGroupEntry
            // makes with a tab.
            EXPECT_EQ(ListGetText(d, GroupListBox, 1), "Grains\tg.02S");
            EXPECT_EQ(GetDlgText(d, GroupNameEdit), "Metals");
            EXPECT_EQ(ListCount(d, GroupChartsList), 2);
            // Selecting another group must empty the chart list before filling it: one row is
            // expected afterwards, not the three that appending to Metals' two would give.
            ChooseDlgListItem(d, GroupListBox, 1);
            EXPECT_EQ(GetDlgText(d, GroupNameEdit), "Grains");
            ASSERT_EQ(ListCount(d, GroupChartsList), 1);
            EXPECT_NE(ListGetText(d, GroupChartsList, 0).find("CORNF.CSV"), std::string::npos);
            EndDialog(d, 0);
        });
        EXPECT_TRUE(shown);
    }
}

// Opening makes the selected group the current one. Copying reports it as chosen and leaves the
// current one alone, because the user goes on working in the same group.
TEST_F(GroupDialogTest, OpenAndCopyChooseTheSelectedGroupByDoubleClick) {
    home.Write("VEXLAR.INI", "[Groups]\nGroup1=Metals~m.01S\nGroup2=Grains~g.02S\n");
    GroupDialogRequest open = Request(GroupOpenMode);
    // The last argument makes it a double click, which selects the row and accepts the dialog at
    // once. The answer holds the file's full path, although the list has only g.02S.
    EXPECT_EQ(Run(&open, [](WindowHandle d) { ChooseDlgListItem(d, GroupListBox, 1, true); }), 1);
    EXPECT_EQ(open.current, (GroupEntry{"Grains", home.File("g.02S")}));

    GroupDialogRequest copy = Request(GroupCopyMode);
    // Nothing is selected by the script, so OK takes the first group, which is selected when the
    // dialog opens.
    EXPECT_EQ(Run(&copy, [](WindowHandle d) { ClickDlgItem(d, IdOkButton); }), 1);
    EXPECT_EQ(copy.chosen, (GroupEntry{"Metals", home.File("m.01S")}));
    EXPECT_EQ(copy.current.name, UntitledGroupName) << "copying leaves the current group";
}

// The clock offers .54S, which Metals uses, then .55S, which exists on disk without being listed,
// so Grains gets .56S. Looking at the list alone would give it a file that is already there.
TEST_F(GroupDialogTest, SaveAsANewNameCreatesAFileOfItsOwnAndAnExistingNameReusesItsFile) {
    home.Write("VEXLAR.INI", "[Groups]\nGroup1=Metals~12171025.54S\n");
    home.Write("12171025.54S", "[Charts]\nChart1=GOLD.CSV,CSV,/d\n");
    home.Write("12171025.55S", "");  // a file of that name exists already, listed or not

    GroupDialogRequest r = Request(GroupSaveAsMode);
    EXPECT_EQ(Run(&r, [](WindowHandle d) {
        SetDlgText(d, GroupNameEdit, "Grains");
        ClickDlgItem(d, IdOkButton);
    }), 1);
    EXPECT_EQ(r.current, (GroupEntry{"Grains", home.File("12171025.56S")}));
    EXPECT_TRUE(FileExists(home.File("12171025.56S")));
    EXPECT_EQ(ReadGroupList(Ini()), (std::vector<GroupEntry>{{"Metals", "12171025.54S"}, {"Grains", "12171025.56S"}}));
    EXPECT_EQ(home.Read("12171025.54S"), "[Charts]\nChart1=GOLD.CSV,CSV,/d\n") << "Metals keeps its charts";

    // An existing name leads back to its own file, and the list still has two entries.
    GroupDialogRequest again = Request(GroupSaveAsMode);
    EXPECT_EQ(Run(&again, [](WindowHandle d) {
        SetDlgText(d, GroupNameEdit, "Metals");
        ClickDlgItem(d, IdOkButton);
    }), 1);
    EXPECT_EQ(again.current, (GroupEntry{"Metals", home.File("12171025.54S")}));
    EXPECT_EQ(ReadGroupList(Ini()).size(), 2u);

    // An empty name does nothing; the case of a name counts.
    GroupDialogRequest other = Request(GroupSaveAsMode);
    Run(&other, [](WindowHandle d) {
        SetDlgText(d, GroupNameEdit, "");
        ClickDlgItem(d, IdOkButton);
        EXPECT_TRUE(IsWnd(d)) << "still open";
        SetDlgText(d, GroupNameEdit, "metals");
        ClickDlgItem(d, IdOkButton);
    });
    EXPECT_EQ(other.current.name, "metals");
    EXPECT_EQ(ReadGroupList(Ini()).size(), 3u);
}

// The shown name starts out focused and selected, so the first key replaces it whole. Without that
// the typed letters would be mixed into "Five Sources".
TEST_F(GroupDialogTest, SaveAsTypingReplacesTheShownName) {
    home.Write("VEXLAR.INI", "[Groups]\nGroup1=Five Sources~12171025.54S\n");
    GroupDialogRequest r = Request(GroupSaveAsMode);
    EXPECT_EQ(Run(&r, [](WindowHandle d) {
        EXPECT_EQ(GetDlgText(d, GroupNameEdit), "Five Sources");
        // Keys are given by their capital letters, and only T is pressed with Shift, so the text
        // becomes "Tech".
        for (int key : {'T', 'E', 'C', 'H'}) SimulateKeyPress(key, key == 'T' ? ModShift : 0);
        ClickDlgItem(d, IdOkButton);
    }), 1);
    EXPECT_EQ(r.current.name, "Tech");
}

// A has a file to itself, which goes with it. B and C share one, so deleting C removes only its
// entry. After a deletion the selection stays at the same row, or moves to the new last row when
// the last one went.
TEST_F(GroupDialogTest, DeletingRemovesTheEntryAndItsUnsharedFile) {
    home.Write("VEXLAR.INI", "[Groups]\nGroup1=A~a.01S\nGroup2=B~shared.02S\nGroup3=C~shared.02S\n");
    for (const char* f : {"a.01S", "shared.02S"}) home.Write(f, "[Charts]\nChart1=X.CSV,CSV,/d\n");
    GroupDialogRequest r = Request(GroupOpenMode);
    // The current group carries a full path and the list a bare name, and the dialog must still
    // see that deleting A removes the current group.
    r.current = GroupEntry{"A", home.File("a.01S")};
    Run(&r, [](WindowHandle d) {
        ClickDlgItem(d, GroupDeleteButton);  // A, the first and current group
        ASSERT_EQ(ListCount(d, GroupListBox), 2);
        EXPECT_EQ(ListGetCurSel(d, GroupListBox), 0);
        EXPECT_EQ(GetDlgText(d, GroupNameEdit), "B");
        ChooseDlgListItem(d, GroupListBox, 1);
        ClickDlgItem(d, GroupDeleteButton);  // C: B still names its file
        EXPECT_EQ(ListGetCurSel(d, GroupListBox), 0) << "the last entry went: the new last is selected";
        EndDialog(d, 0);
    });
    EXPECT_FALSE(FileExists(home.File("a.01S")));
    EXPECT_TRUE(FileExists(home.File("shared.02S")));
    EXPECT_EQ(ReadGroupList(Ini()), (std::vector<GroupEntry>{{"B", "shared.02S"}}));
    EXPECT_EQ(r.current, (GroupEntry{UntitledGroupName, ""})) << "the current group was deleted";
    // One confirmation for each deletion, also for the one that keeps its file.
    ASSERT_EQ(Recorded().boxes.size(), 2u);
    EXPECT_EQ(Recorded().boxes[0].text, "Confirm the deletion of Group 'A'");
    EXPECT_EQ(Recorded().boxes[0].caption, "Delete Group");
}

// The current group is "Other", not the deleted A, and yet it becomes untitled, because no group
// is left in the list.
TEST_F(GroupDialogTest, DeletingTheOnlyGroupEmptiesTheListAndMakesTheGroupUntitled) {
    home.Write("VEXLAR.INI", "[Groups]\nGroup1=A~a.01S\n[Main]\nPromptGroup=1\n");
    home.Write("a.01S", "[Charts]\n");
    GroupDialogRequest r = Request(GroupOpenMode);
    r.current = GroupEntry{"Other", home.File("o.01S")};
    Run(&r, [](WindowHandle d) {
        ClickDlgItem(d, GroupDeleteButton);
        EXPECT_EQ(ListCount(d, GroupListBox), 0);
        EXPECT_EQ(GetDlgText(d, GroupNameEdit), "");
        for (int id : {int(GroupDeleteButton), int(GroupStartupButton), int(GroupNoStartupButton)})
            EXPECT_FALSE(IsDlgItemEnabled(d, id)) << id;
        EndDialog(d, 0);
    });
    EXPECT_TRUE(ReadGroupList(Ini()).empty());
    // The default text comes back only if the key is gone; a Group1 left with an empty value would
    // read as "".
    EXPECT_EQ(ProfileReadText("Groups", "Group1", "<absent>", Ini()), "<absent>");
    EXPECT_EQ(r.current, (GroupEntry{UntitledGroupName, ""}));
}

// The startup group is kept in [Main] as name~file, like a list entry. Both buttons write at once,
// so the value is read while the dialog is still open.
TEST_F(GroupDialogTest, StartupButtonsWriteTheSelectedGroupOrNone) {
    home.Write("VEXLAR.INI", "[Groups]\nGroup1=Metals~m.01S\nGroup2=Grains~g.02S\n");
    GroupDialogRequest r = Request(GroupOpenMode);
    Run(&r, [this](WindowHandle d) {
        ChooseDlgListItem(d, GroupListBox, 1);
        ClickDlgItem(d, GroupStartupButton);
        EXPECT_EQ(ProfileReadText("Main", "DefaultGroup", "", Ini()), "Grains~g.02S");
        ClickDlgItem(d, GroupNoStartupButton);
        // Choosing no startup group leaves the key with an empty value instead of removing it,
        // which is why the default "<absent>" must not come back.
        EXPECT_EQ(ProfileReadText("Main", "DefaultGroup", "<absent>", Ini()), "");
        EndDialog(d, 0);
    });
}

}  // namespace
