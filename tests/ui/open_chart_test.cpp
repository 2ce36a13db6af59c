// The Open Chart dialog: its places and directory entries, and the dialog driven as
// a user would through the modal-dialog hook over directories written for the test.
#include "ui/open_chart_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "sources/reader_table.h"
#include "support/temp_dir.h"
#include "tools/datawriter/data_writer.h"
#include "ui/open_chart_places.h"
#include "vocabulary/strings.h"

namespace {

// ---- places and names ------------------------------------------------------------------

TEST(OpenChartPlaces, HomeRootAndTheMountsUnderTheMediaFolders) {
    // Besides home and "/", only mounts below the media folders count. "/mnt" and "/media" are the
    // folders themselves, "/mnt/data/" repeats "/mnt/data" once its slash is dropped, and
    // "/mntx/other" merely begins with the same letters.
    const std::vector<std::string> mounts = {"/", "/proc", "/mnt/data", "/media/usb stick", "/run/media/ann/KEY",
                                             "/mnt", "/media", "/home", "/mnt/data/", "/mntx/other"};
    EXPECT_EQ(DataPlaces("/home/ann/", mounts),
              (std::vector<std::string>{"/home/ann", "/", "/media/usb stick", "/mnt/data", "/run/media/ann/KEY"}));
    // A home of "/" is the root itself and is listed once.
    EXPECT_EQ(DataPlaces("/", {}), (std::vector<std::string>{"/"}));
}

TEST(OpenChartPlaces, TheDirectoryFallsInTheLongestPlaceByWholeComponents) {
    // "/home/ann/quotes" lies in both "/home/ann" and "/", and the longer one wins. "/home/annex"
    // shares only letters with "/home/ann", so it falls to "/"; a relative path has no place and
    // gives -1.
    const std::vector<std::string> places = {"/home/ann", "/", "/mnt/data"};
    struct Case {
        const char* directory;
        int place;
    } cases[] = {{"/home/ann", 0}, {"/home/ann/quotes", 0}, {"/home/annex", 1}, {"/mnt/data/ms", 2},
                 {"/mnt/database", 1}, {"/", 1}, {"relative", -1}};
    for (const Case& c : cases) EXPECT_EQ(PlaceOfDirectory(places, c.directory), c.place) << c.directory;
}

TEST(OpenChartPlaces, DirectoryEntriesHideDotNamesAndOfferTheParent) {
    EXPECT_EQ(DirectoryListEntries("/data", {"zeta", ".cache", "Alpha", "beta"}),
              (std::vector<std::string>{"..", "Alpha", "beta", "zeta"}));
    // The root has no parent, so no ".." is offered.
    EXPECT_EQ(DirectoryListEntries("/", {"usr", "home"}), (std::vector<std::string>{"home", "usr"}));
}

TEST(OpenChartPlaces, NormalisedDirectories) {
    // A relative path is joined to the base and an absolute one replaces it; "." parts,
    // doubled-back parts and a trailing slash disappear. ".." at the root stays at the root, and
    // an empty path gives the base.
    struct Case {
        const char* base;
        const char* path;
        const char* expect;
    } cases[] = {{"/data", "..", "/"},          {"/data/ms", "..", "/data"},  {"/", "..", "/"},
                 {"/data", "sub", "/data/sub"}, {"/data", "/x/./y/", "/x/y"}, {"/data", "a/../b", "/data/b"},
                 {"/data", "", "/data"},        {"/data", "Mixed Case", "/data/Mixed Case"}};
    for (const Case& c : cases) EXPECT_EQ(NormalizeDirectory(c.base, c.path), c.expect) << c.base << " " << c.path;
}

TEST(OpenChartPlaces, TypedNamesPatternsAndLabels) {
    EXPECT_EQ(SplitTypedName("*.prn").directory, "");
    EXPECT_EQ(SplitTypedName("*.prn").name, "*.prn");
    EXPECT_EQ(SplitTypedName("/data/q/*.txt").directory, "/data/q");
    // The directory must come out as "/", since an empty one means that none was typed.
    EXPECT_EQ(SplitTypedName("/*.txt").directory, "/");
    EXPECT_EQ(SplitTypedName("sub/ACME.CSV").name, "ACME.CSV");
    EXPECT_TRUE(HasWildcard("a?.csv"));
    EXPECT_FALSE(HasWildcard("acme.csv"));
    // Source 0 takes the stored pattern, or "*.csv" when there is none. Source 3 has a fixed
    // pattern whatever is stored, and the remaining sources have none, as they list securities and
    // not matching files.
    EXPECT_EQ(SourcePattern(0, "*.prn"), "*.prn");
    EXPECT_EQ(SourcePattern(0, ""), "*.csv");
    EXPECT_EQ(SourcePattern(3, "*.prn"), "*.tt?");
    for (int source : {1, 2, 4}) EXPECT_EQ(SourcePattern(source, "*.csv"), "") << source;
    EXPECT_EQ(ShortenPath("/short", 20), "/short");
    const std::string shortened = ShortenPath("/home/ann/market data/metastock/stocks", 24);
    EXPECT_LE(shortened.size(), 24u);
    // Whole leading components are dropped until the rest fits: ".../metastock/stocks" is 20
    // characters, while keeping "/market data" too would make 32, over the limit of 24.
    EXPECT_EQ(shortened, ".../metastock/stocks");
}

TEST(OpenChartPlaces, MountTableEscapes) {
    // The mount point is the second field, where blanks are written as octal escapes: \040 is a
    // space and \011 a tab. The doubled backslashes put a literal backslash into the text, and the
    // empty line must be skipped.
    const std::string table =
        "proc /proc proc rw 0 0\n"
        "/dev/sdb1 /media/ann/USB\\040STICK vfat rw 0 0\n"
        "\n"
        "server:/x /mnt/tab\\011name nfs rw 0 0\n";
    EXPECT_EQ(ParseMountTable(table), (std::vector<std::string>{"/proc", "/media/ann/USB STICK", "/mnt/tab\tname"}));
}

// ---- the dialog --------------------------------------------------------------------------------

struct Shown {
    std::string text;
    std::string caption;
    unsigned flags = 0;
};
// Global because the message box replacement is a plain function; SetUp empties it for each test.
std::vector<Shown> g_messages;

int CaptureMessage(WindowHandle, const char* text, const char* caption, unsigned flags) {
    g_messages.push_back({text ? text : "", caption ? caption : "", flags});
    // Answers as if the user had pressed OK, so no message box waits for input.
    return IdOk;
}

std::vector<std::string> Items(WindowHandle dialog, int id) {
    std::vector<std::string> items;
    for (int i = 0; i < ListCount(dialog, id); ++i) items.push_back(ListGetText(dialog, id, i));
    return items;
}

// Exact, case-sensitive comparison; -1 when the text is not listed, which the tests also use to
// show that an entry is absent.
int IndexOf(WindowHandle dialog, int id, const std::string& text) {
    for (int i = 0; i < ListCount(dialog, id); ++i)
        if (ListGetText(dialog, id, i) == text) return i;
    return -1;
}

// Types `text` into the name field and presses "&Open".
void TypeAndOpen(WindowHandle dialog, const std::string& text) {
    SetDlgText(dialog, OpenNameEdit, text);
    ClickDlgItem(dialog, IdOkButton);
    // Delivers whatever the click posted, so the caller sees the dialog in its settled state.
    ProcessPendingMessages();
}

void ClickSource(WindowHandle dialog, int source) {
    // The radio buttons' ids follow the source numbers, so the source is simply an offset.
    ClickDlgItem(dialog, OpenFirstSource + source);
    ProcessPendingMessages();  // the dialog rebuilds itself on its posted 1178
}

class OpenChartDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPlatform();
        // Points the program's settings at the temporary directory. The cache is flushed next, or
        // values from the previous test's directory could still be served.
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        ProfileFlushCache();
        g_messages.clear();
        SetMessageBoxImpl(CaptureMessage);
        // Parents come before children, as mkdir makes one level only.
        mkdir(home.File("ascii").c_str(), 0755);
        mkdir(home.File("ascii/Sub Dir").c_str(), 0755);
        mkdir(home.File("ascii/.hidden").c_str(), 0755);
        home.Write("ascii/ACME.CSV", "Date,Close\n20240102,10\n20240103,11\n");
        home.Write("ascii/beta.csv", "Date,Close\n20240102,10\n20240103,11\n");
        home.Write("ascii/notes.prn", "x");
        home.Write("ascii/Sub Dir/inner.csv", "x");
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // its samples.
        ASSERT_TRUE(datawriter::WriteSamples(home.File("data")));
        Main("ASCIIDir", home.File("ascii"));
        Main("MetaStockDir", home.File("data/metastock"));
        Main("CSIDir", home.File("data/csi"));
        Main("TechToolDir", home.File("data/techtools"));
        Main("TC2000Dir", home.File("data/tc2000"));
        // FilePath is the directory the dialog starts in; the other keys are what each source
        // returns to when it is selected.
        Main("FilePath", home.File("ascii"));
    }
    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        SetMessageBoxImpl(nullptr);
    }
    // Writes a key of the settings file's [Main] section, as the program's own settings do;
    // ReadMain reads it back, with "" for a missing key.
    void Main(const char* key, const std::string& value) {
        ProfileWriteText("Main", key, value.c_str(), SettingsFile());
    }
    std::string ReadMain(const char* key) { return ProfileReadText("Main", key, "", SettingsFile()); }

    // Runs the dialog with `drive` called inside it; the dialog must be ended by it
    // (or is cancelled after it returns while still shown).
    bool Run(std::function<void(WindowHandle)> drive, const char* caption = "Open Chart") {
        // Kept in a member because the hook accepts only a plain function and a pointer to the
        // fixture.
        driver = std::move(drive);
        SetModalDialogHook(
            [](WindowHandle dialog, void* self) {
                auto* t = static_cast<OpenChartDialogTest*>(self);
                t->driver(dialog);
                if (IsWndVisible(dialog)) ClickDlgItem(dialog, IdCancelButton);
            },
            this);
        // True when a security was chosen. `request` is filled in by the dialog and is not reset
        // between two calls in one test.
        const bool chosen = RunOpenChartDialog(nullptr, caption, request);
        SetModalDialogHook(nullptr, nullptr);
        return chosen;
    }

    TempDir home;
    // What the dialog hands back; it stays untouched when the dialog is cancelled.
    OpenRequest request;
    std::function<void(WindowHandle)> driver;
};

TEST_F(OpenChartDialogTest, AsciiStartsInFilePathWithItsPatternAndItsFiles) {
    // No "FileType" and no "DefSpec": ASCII with "*.csv".
    bool driven = false;
    EXPECT_FALSE(Run([&](WindowHandle d) {
        // Proves that the drive ran at all; without it a dialog that never opened would pass every
        // check in the lambda.
        driven = true;
        EXPECT_EQ(GetWndText(d), "Open Chart");
        EXPECT_TRUE(IsDlgButtonChecked(d, OpenFirstSource + int{SourceAscii}));
        EXPECT_FALSE(IsDlgButtonChecked(d, OpenFirstSource + int{SourceMetaStock}));
        // The pattern ignores case, so ACME.CSV matches "*.csv"; notes.prn does not match.
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"ACME.CSV", "beta.csv"}));
        // The directory ".hidden" exists on disk but must not be offered.
        EXPECT_EQ(Items(d, OpenDirectoryList), (std::vector<std::string>{"..", "Sub Dir"}));
        EXPECT_EQ(GetDlgText(d, OpenNameEdit), "*.csv");
        EXPECT_TRUE(IsDlgItemEnabled(d, OpenNameEdit));
        EXPECT_EQ(GetDlgFocus(d), OpenNameEdit);
        EXPECT_TRUE(IsDlgItemEnabled(d, OpenStoreDescription));
        EXPECT_EQ(GetDlgText(d, OpenDescription), "");
        // The place of the directory is selected: the directory is under no mount, so "/"
        // unless the test's home lies in the user's home.
        const int place = ListGetCurSel(d, OpenPlaces);
        // Inside the lambda an ASSERT leaves only the lambda; it protects the list read below from
        // an index of -1.
        ASSERT_GE(place, 0);
        const std::string chosen = ListGetText(d, OpenPlaces, place);
        // The chosen place must be a leading part of the test directory's path.
        EXPECT_EQ(home.path().compare(0, chosen.size(), chosen), 0) << chosen;
    }));
    EXPECT_TRUE(driven);
    EXPECT_EQ(request.fileName[0], '\0');  // Cancel leaves the request alone
}

TEST_F(OpenChartDialogTest, ATypedPatternListsItsFilesBecomesDefSpecAndKeepsTheDialogOpen) {
    Run([&](WindowHandle d) {
        TypeAndOpen(d, "*.prn");
        ASSERT_TRUE(IsWndVisible(d));
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"notes.prn"}));
        // Stored as soon as the pattern is applied, while the dialog is still open.
        EXPECT_EQ(ReadMain("DefSpec"), "*.prn");
        EXPECT_EQ(GetDlgText(d, OpenNameEdit), "*.prn");
        // With a directory part the pattern also moves there.
        TypeAndOpen(d, "Sub Dir/*.CSV");
        // The directory part is split off and entered, and only "*.CSV" is stored, in the case it
        // was typed.
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"inner.csv"}));
        EXPECT_EQ(ReadMain("DefSpec"), "*.CSV");
    });
    EXPECT_TRUE(g_messages.empty());
    // The dialog was cancelled, yet the directory it had moved to remains the starting one.
    EXPECT_EQ(ReadMain("FilePath"), home.File("ascii/Sub Dir"));
    // The next opening starts with the kept pattern.
    Run([&](WindowHandle d) { EXPECT_EQ(GetDlgText(d, OpenNameEdit), "*.CSV"); });
}

TEST_F(OpenChartDialogTest, SwitchingToMetaStockListsTheMasterSecuritiesOfItsDirectory) {
    Run([&](WindowHandle d) {
        ClickSource(d, SourceMetaStock);
        EXPECT_TRUE(IsDlgButtonChecked(d, OpenFirstSource + int{SourceMetaStock}));
        EXPECT_FALSE(IsDlgButtonChecked(d, OpenFirstSource + int{SourceAscii}));
        // Names come from the source's own master list, so typing is switched off and the focus
        // moves to the list.
        EXPECT_FALSE(IsDlgItemEnabled(d, OpenNameEdit));
        EXPECT_EQ(GetDlgFocus(d), OpenFileList);
        EXPECT_FALSE(IsDlgItemEnabled(d, OpenStoreDescription));
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"ACME", "BETA CORP"}));
        // The ASCII pattern must not linger once a source without patterns is selected.
        EXPECT_EQ(GetDlgText(d, OpenNameEdit), "");
        EXPECT_NE(GetDlgText(d, OpenDirectoryText).find("metastock"), std::string::npos);
        // A single selection fills in the name and description but does not open anything.
        ChooseDlgListItem(d, OpenFileList, 1);
        EXPECT_EQ(GetDlgText(d, OpenNameEdit), "BETA CORP");
        EXPECT_EQ(GetDlgText(d, OpenDescription), "[W] 01/02/98 to 02/13/98");
    });
    // The source change persists after Cancel.
    EXPECT_EQ(ReadMain("FileType"), "1");
    EXPECT_EQ(ReadMain("FilePath"), home.File("data/metastock"));
    EXPECT_EQ(request.fileName[0], '\0');
}

TEST_F(OpenChartDialogTest, AMetaStockNameIsAcceptedWithoutItsDataFileAndTheLoadFailsWith37) {
    Main("FileType", "1");
    Main("FilePath", home.File("data/metastock"));
    // Removes BETA CORP's data but not its entry in the master list, so the dialog can still offer
    // the name.
    ASSERT_EQ(std::remove(home.File("data/metastock/F2.DAT").c_str()), 0);
    EXPECT_TRUE(Run([&](WindowHandle d) {
        ChooseDlgListItem(d, OpenFileList, 1, true);  // a double click opens
    }));
    EXPECT_TRUE(g_messages.empty());
    EXPECT_EQ(request.sourceType, SourceMetaStock);
    EXPECT_STREQ(request.fileName, "BETA CORP");
    EXPECT_STREQ(request.symbol, "BETA CORP");
    EXPECT_EQ(request.directory, home.File("data/metastock"));
    // LoadChart takes no request as an argument; it works from the current one, so the dialog's
    // result is copied there first.
    CurrentOpenRequest() = request;
    ChartData chart;
    // Returns 0 on failure; the one message expected below comes from the load, since the dialog
    // itself raised none.
    EXPECT_EQ(LoadChart(nullptr, chart, 100, PeriodDaily), 0);
    ReleaseSeries(chart);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].text, StringText(37));
}

TEST_F(OpenChartDialogTest, EverySourceListsAndDescribesItsSecurities) {
    struct Case {
        int source;
        std::vector<std::string> names;
        int choose;
        // Left empty when the exact wording is not fixed; the loop then checks only that some
        // description appears.
        std::string description;
    } cases[] = {
        {SourceCsi, {"CORN", "BONDS"}, 0, ""},
        {SourceTc2000, {"IBM"}, 0, "INTL BUSINESS MACHINES"},
        {SourceTechTools, {"SP___98H.TTD", "SP___98H.TTT"}, 0, "SP, Daily, March 98"},
    };
    for (const Case& c : cases) {
        Run([&](WindowHandle d) {
            ClickSource(d, c.source);
            // CORN before BONDS shows that securities keep the source's order and are not sorted.
            EXPECT_EQ(Items(d, OpenFileList), c.names) << c.source;
            // Of these three, only the source that lists files lets a name be typed.
            EXPECT_EQ(IsDlgItemEnabled(d, OpenNameEdit), c.source == SourceTechTools) << c.source;
            ChooseDlgListItem(d, OpenFileList, c.choose);
            if (!c.description.empty()) EXPECT_EQ(GetDlgText(d, OpenDescription), c.description) << c.source;
            else EXPECT_NE(GetDlgText(d, OpenDescription), "") << c.source;
            ClickDlgItem(d, IdOkButton);
        });
        EXPECT_EQ(request.sourceType, c.source);
        EXPECT_EQ(request.fileName, c.names[c.choose]);
    }
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(OpenChartDialogTest, TheAsciiDescriptionIsShownAndStoredWithPlus) {
    // Stored before the dialog opens, so selecting the file has a description to find.
    ProfileWriteText("ASCII Names", "ACME.CSV", "Acme Widgets", SettingsFile());
    Run([&](WindowHandle d) {
        ChooseDlgListItem(d, OpenFileList, IndexOf(d, OpenFileList, "ACME.CSV"));
        EXPECT_EQ(GetDlgText(d, OpenNameEdit), "ACME.CSV");
        EXPECT_EQ(GetDlgText(d, OpenDescription), "Acme Widgets");
        ChooseDlgListItem(d, OpenFileList, IndexOf(d, OpenFileList, "beta.csv"));
        // A file without a description clears the field, so the text of the one selected before
        // does not stay behind.
        EXPECT_EQ(GetDlgText(d, OpenDescription), "");
        SetDlgText(d, OpenDescription, "Beta Fund, daily");
        // The description is stored at once; the dialog is cancelled afterwards and the entry
        // still holds.
        ClickDlgItem(d, OpenStoreDescription);
    });
    EXPECT_EQ(ProfileReadText("ASCII Names", "beta.csv", "", SettingsFile()), "Beta Fund, daily");
    // The loader looks the description up by the upper-case symbol.
    EXPECT_EQ(ProfileReadText("ASCII Names", "BETA.CSV", "", SettingsFile()), "Beta Fund, daily");
    Run([&](WindowHandle d) {
        ChooseDlgListItem(d, OpenFileList, IndexOf(d, OpenFileList, "beta.csv"));
        EXPECT_EQ(GetDlgText(d, OpenDescription), "Beta Fund, daily");
    });
}

TEST_F(OpenChartDialogTest, MissingAndEmptyNamesAreRefusedAndATypedNameOpensInItsOwnCase) {
    EXPECT_TRUE(Run([&](WindowHandle d) {
        TypeAndOpen(d, "");
        TypeAndOpen(d, "missing.csv");
        // Both refusals must leave the dialog open, or the third name could not be entered.
        ASSERT_TRUE(IsWndVisible(d));
        TypeAndOpen(d, "acme.csv");  // the file on disk is ACME.CSV
    }));
    ASSERT_EQ(g_messages.size(), 2u);
    EXPECT_EQ(g_messages[0].text, "No filename specified.");
    // The message gives the full path, with the bare name resolved against the current directory.
    EXPECT_EQ(g_messages[1].text,
              "File " + home.File("ascii/missing.csv") + " does not exist.  Recheck the file you entered.");
    for (const Shown& m : g_messages) {
        EXPECT_EQ(m.caption, "Error");
        // The flags may carry other bits, so only those of the icon are compared.
        EXPECT_EQ(m.flags & MbIconError, MbIconError);
    }
    EXPECT_EQ(request.sourceType, SourceAscii);
    // The request carries the name as spelled on disk, not as typed, because the file system
    // distinguishes case.
    EXPECT_STREQ(request.fileName, "ACME.CSV");
    EXPECT_EQ(request.directory, home.File("ascii"));
    EXPECT_EQ(ReadMain("FilePath"), home.File("ascii"));
}

// Names beyond ASCII, with blanks: listed as they are, a description written by the
// Windows program (cp1252, under the upper-case symbol) shown as typed, and a name
// typed in another case opens the file in its own.
TEST_F(OpenChartDialogTest, FilesNamedInUtf8AreListedDescribedAndOpenedInAnyCase) {
    mkdir(home.File("ascii/B\xC3\xB6rse").c_str(), 0755);
    home.Write("ascii/B\xC3\xB6rse/Weizen M\xC3\xA4rz 2024.csv", "Date,Close\n20240102,10\n20240103,11\n");
    // Written straight into the settings file in cp1252, where \xC4 and \xE4 are the two cases of
    // a-umlaut and \x96 is an en dash. This bypasses the profile functions, so their cache has to
    // be flushed.
    home.Write("VEXLAR.INI", home.Read("VEXLAR.INI") + "[ASCII Names]\nWEIZEN M\xC4RZ 2024.CSV=Weizen \x96 M\xE4rz\n");
    ProfileFlushCache();
    EXPECT_TRUE(Run([&](WindowHandle d) {
        ChooseDlgListItem(d, OpenDirectoryList, IndexOf(d, OpenDirectoryList, "B\xC3\xB6rse"), true);
        ASSERT_EQ(Items(d, OpenFileList), std::vector<std::string>{"Weizen M\xC3\xA4rz 2024.csv"});
        ChooseDlgListItem(d, OpenFileList, 0);
        // The stored bytes come back as UTF-8: \x96 becomes \xE2\x80\x93 and \xE4 becomes
        // \xC3\xA4.
        EXPECT_EQ(GetDlgText(d, OpenDescription), "Weizen \xE2\x80\x93 M\xC3\xA4rz");
        // Upper case includes the umlaut, \xC3\x84 for the file's \xC3\xA4, so folding ASCII
        // letters alone would not find the file.
        TypeAndOpen(d, "WEIZEN M\xC3\x84RZ 2024.CSV");
    }));
    // An empty list has no first element to print, hence the check before it is indexed.
    EXPECT_TRUE(g_messages.empty()) << (g_messages.empty() ? "" : g_messages[0].text);
    EXPECT_STREQ(request.fileName, "Weizen M\xC3\xA4rz 2024.csv");
    EXPECT_EQ(request.directory, home.File("ascii/B\xC3\xB6rse"));
}

TEST_F(OpenChartDialogTest, DirectoriesAndPlacesChangeTheCurrentDirectory) {
    Run([&](WindowHandle d) {
        ChooseDlgListItem(d, OpenDirectoryList, IndexOf(d, OpenDirectoryList, "Sub Dir"), true);
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"inner.csv"}));
        EXPECT_EQ(Items(d, OpenDirectoryList), (std::vector<std::string>{".."}));
        EXPECT_NE(GetDlgText(d, OpenDirectoryText).find("Sub Dir"), std::string::npos);
        // Entry 0 is "..", the only one here, so this goes back up.
        ChooseDlgListItem(d, OpenDirectoryList, 0, true);
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"ACME.CSV", "beta.csv"}));
        // Choosing the root in "Drives:".
        ChooseDlgListItem(d, OpenPlaces, IndexOf(d, OpenPlaces, "/"));
        EXPECT_EQ(GetDlgText(d, OpenDirectoryText), "/");
        // At the root there is no parent to go to.
        EXPECT_EQ(IndexOf(d, OpenDirectoryList, ".."), -1);
        // Relies on the machine having a /tmp directory.
        EXPECT_GE(IndexOf(d, OpenDirectoryList, "tmp"), 0);
    });
    EXPECT_EQ(ReadMain("FilePath"), "/");
}

// A directory path typed into the name field, or Enter on an entry of the directory
// list, goes into that directory; the dialog stays open without a message.
TEST_F(OpenChartDialogTest, ATypedDirectoryOrEnterOnADirectoryEntryGoesThere) {
    Run([&](WindowHandle d) {
        TypeAndOpen(d, home.File("ascii/Sub Dir"));
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"inner.csv"}));
        EXPECT_EQ(GetDlgText(d, OpenNameEdit), "*.csv") << "the pattern again";
        TypeAndOpen(d, "..");
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"ACME.CSV", "beta.csv"}));
        // The key press goes to the control with the focus, so it must be on the directory list
        // for Enter to act on the entry.
        SetDlgFocus(d, OpenDirectoryList);
        // Selects without the double click, so it is the Enter that follows which enters the
        // directory.
        ChooseDlgListItem(d, OpenDirectoryList, IndexOf(d, OpenDirectoryList, "Sub Dir"));
        SimulateKeyPress(KeyReturn, 0);
        ProcessPendingMessages();
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"inner.csv"}));
        EXPECT_TRUE(IsWndVisible(d));
    });
    // The streamed text is evaluated only when the expectation fails, that is when there is a
    // message to show.
    EXPECT_TRUE(g_messages.empty()) << g_messages.front().text;
    EXPECT_EQ(ReadMain("FilePath"), home.File("ascii/Sub Dir"));
}

// Each source keeps its own directory: back from MetaStock, ASCII is where it was left,
// and a chart opened from a directory makes it the source's directory.
TEST_F(OpenChartDialogTest, EachSourceKeepsItsDirectoryBetweenUses) {
    Run([&](WindowHandle d) {
        ChooseDlgListItem(d, OpenDirectoryList, IndexOf(d, OpenDirectoryList, "Sub Dir"), true);
        ClickSource(d, SourceMetaStock);
        EXPECT_NE(GetDlgText(d, OpenDirectoryText).find("metastock"), std::string::npos);
        ClickSource(d, SourceAscii);
        // "Sub Dir" and not "ascii" shows that leaving the source had stored where it stood.
        EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"inner.csv"}));
    });
    EXPECT_EQ(ReadMain("ASCIIDir"), home.File("ascii/Sub Dir"));
    EXPECT_EQ(ReadMain("MetaStockDir"), home.File("data/metastock"));
    // Set back to the parent, so the value checked at the end can only come from opening the
    // chart.
    Main("ASCIIDir", home.File("ascii"));
    EXPECT_TRUE(Run([&](WindowHandle d) { TypeAndOpen(d, home.File("ascii/Sub Dir/inner.csv")); }));
    EXPECT_EQ(ReadMain("ASCIIDir"), home.File("ascii/Sub Dir"));
}

TEST_F(OpenChartDialogTest, ADirectoryThatDoesNotExistLeavesTheListsEmpty) {
    Main("FilePath", home.File("gone"));
    Run([&](WindowHandle d) {
        EXPECT_EQ(ListCount(d, OpenFileList), 0);
        EXPECT_EQ(ListCount(d, OpenDirectoryList), 0);
        // The places are still offered, which gives the user a way out of the missing directory.
        EXPECT_GT(ListCount(d, OpenPlaces), 0);
    });
}

TEST_F(OpenChartDialogTest, Message1178RebuildsTheDialogWithoutTheCaption) {
    Run(
        [&](WindowHandle d) {
            // Changes the settings behind the open dialog; posting 1178 makes it rebuild itself
            // from them.
            Main("FileType", "2");
            Main("FilePath", home.File("data/csi"));
            PostMsg(d, 1178, 0, 1);
            ProcessPendingMessages();
            // The caption given to Run must survive the rebuild and not fall back to "Open Chart".
            EXPECT_EQ(GetWndText(d), "Secondary Price [Graph #2]");
            EXPECT_TRUE(IsDlgButtonChecked(d, OpenFirstSource + int{SourceCsi}));
            EXPECT_EQ(Items(d, OpenFileList), (std::vector<std::string>{"CORN", "BONDS"}));
        },
        "Secondary Price [Graph #2]");
}

}  // namespace
