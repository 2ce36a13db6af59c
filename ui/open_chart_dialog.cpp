/*
 * Lets the user pick a data source, a directory and a file or security, and fills an OpenRequest
 * with the choice. The handlers share one OpenChartState, which lives in RunOpenChartDialog and is
 * reached through the dialog data. Initialise builds state and controls from the settings file; a
 * change of source just writes new settings and posts a message that runs Initialise again.
 * ShowDirectory sets the current directory and FillFileList then lists it, so they have to run in
 * that order. Open alone ends the dialog with success, after it has checked the name and written
 * the request.
 */
#include "ui/open_chart_dialog.h"

#include <string>
#include <vector>

#include "chart/text.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "sources/security_lists.h"
#include "ui/open_chart_places.h"
#include "vocabulary/messages.h"
#include "vocabulary/strings.h"

namespace {

constexpr const char* AsciiNamesSection = "ASCII Names";
// Source types run from 0 to 4; this bounds the type read from the settings as well as the range
// of radio buttons.
constexpr int SourceCount = 5;
constexpr std::size_t DirectoryTextChars = 60;  // two lines of the label

// `request` points to the caller's object and is written only when a chart is accepted; the other
// fields are the dialog's own.
struct OpenChartState {
    std::string caption;
    OpenRequest* request = nullptr;
    int source = SourceAscii;
    std::string directory;  // the current directory, as it is on disk
    std::string pattern;    // the pattern the file list was filled by
    std::vector<std::string> places;
};

// Usable only once MsgInitDialog has stored the address, as the pointer is dereferenced without a
// test.
OpenChartState& StateOf(WindowHandle dialog) { return *DialogData<OpenChartState>(dialog); }

// True for the sources whose list comes from ListSecurities instead of a file pattern. For these
// the name edit is disabled and Open does not treat the name as a path.
bool ListsIndex(int source) { return source == SourceMetaStock || source == SourceCsi || source == SourceTc2000; }

void WriteMain(const char* key, const std::string& value) {
    ProfileWriteText("Main", key, value.c_str(), SettingsFile());
}

void ShowError(WindowHandle dialog, const std::string& text) {
    ShowMessageBox(dialog, text.c_str(), "Error", MbOk | MbIconError);
}

void FillFileList(WindowHandle dialog, OpenChartState& s) {
    // Redrawing is off during the refill, so a long list is painted once and not row by row.
    SetDlgRedraw(dialog, OpenFileList, false);
    ListReset(dialog, OpenFileList);
    if (!s.pattern.empty())
        for (const std::string& name : ListFiles(s.directory, s.pattern)) ListAddString(dialog, OpenFileList, name);
    if (ListsIndex(s.source))
        for (const std::string& name : ListSecurities(s.source, s.directory)) ListAddString(dialog, OpenFileList, name);
    SetDlgRedraw(dialog, OpenFileList, true);
    // The edit returns to the pattern, as a name chosen from the old list may no longer be there.
    // With an empty pattern the edit is empty too, and "&Open" shows string 23 until a name is
    // chosen.
    SetDlgText(dialog, OpenNameEdit, s.pattern);
}

// Makes `directory` current: the place it lies in, its subdirectories and 402.
void ShowDirectory(WindowHandle dialog, OpenChartState& s, const std::string& directory) {
    // Expects a directory that is already normalised, because the place lookup compares whole path
    // components. The file list is not refreshed here; the callers do that next.
    s.directory = directory;
    ListSetCurSel(dialog, OpenPlaces, PlaceOfDirectory(s.places, directory));
    SetDlgRedraw(dialog, OpenDirectoryList, false);
    ListReset(dialog, OpenDirectoryList);
    // A directory that does not exist leaves the list empty.
    if (DirectoryExists(directory))
        for (const std::string& entry : DirectoryListEntries(directory, ListSubdirectories(directory)))
            ListAddString(dialog, OpenDirectoryList, entry);
    SetDlgRedraw(dialog, OpenDirectoryList, true);
    SetDlgText(dialog, OpenDirectoryText, ShortenPath(directory, DirectoryTextChars));
}

// Runs when the dialog opens and again for MsgReinitialise, so it clears the lists and sets both
// the enabled and the disabled states outright.
void Initialise(WindowHandle dialog, OpenChartState& s) {
    const std::string file = SettingsFile();
    s.source = ProfileReadInt("Main", "FileType", SourceAscii, file);
    // A stored type such as 7 falls back to ASCII before it can choose a pattern or a radio
    // button.
    if (s.source < 0 || s.source >= SourceCount) s.source = SourceAscii;
    std::string directory = ProfileReadText("Main", "FilePath", "", file);
    if (directory.empty()) directory = ProgramDirectory();
    s.places = DataPlaces(HomeDirectory(), MountPoints());
    ListReset(dialog, OpenPlaces);
    for (const std::string& place : s.places) ListAddString(dialog, OpenPlaces, place);
    // The places must be loaded by now, since ShowDirectory selects one by its index. A relative
    // "FilePath" is taken inside the program directory.
    ShowDirectory(dialog, s, NormalizeDirectory(ProgramDirectory(), directory));
    s.pattern = SourcePattern(s.source, ProfileReadText("Main", "DefSpec", "*.csv", file));
    FillFileList(dialog, s);
    // Names of an index source are chosen and not typed, so the focus goes to the list instead of
    // the edit.
    if (ListsIndex(s.source)) {
        EnableDlgItem(dialog, OpenNameEdit, false);
        SetDlgFocus(dialog, OpenFileList);
    } else {
        EnableDlgItem(dialog, OpenNameEdit, true);
        SelectDlgText(dialog, OpenNameEdit);
        SetDlgFocus(dialog, OpenNameEdit);
    }
    CheckRadioButton(dialog, OpenFirstSource, OpenFirstSource + int{SourceCount} - 1, OpenFirstSource + s.source);
    // Only ASCII descriptions are kept in the settings file; for other sources SelectName asks
    // DescribeSecurity.
    EnableDlgItem(dialog, OpenStoreDescription, s.source == SourceAscii);
    SetDlgText(dialog, OpenDescription, "");
}

// Leaves the state alone: the new source takes effect when the posted message makes Initialise
// read the settings back. "FilePath" is first set to the source's own directory, or to the program
// directory if none is stored, so that the source opens where it was last used.
void ChooseSource(WindowHandle dialog, int source) {
    const char* key = SourceDirectoryKey(source);
    if (!key) return;
    WriteMain("FilePath", ProfileReadText("Main", key, ProgramDirectory().c_str(), SettingsFile()));
    WriteMain("FileType", std::to_string(source));
    messages::PostReinitialise(dialog);

}

// The current directory is kept like a source change, also after "Cancel": as the last
// choice ("FilePath") and as the source's own directory, where a later switch back to
// the source finds it.
void KeepDirectory(const OpenChartState& s) {
    WriteMain("FilePath", s.directory);
    if (const char* key = SourceDirectoryKey(s.source)) WriteMain(key, s.directory);
}

// The file list comes last because it reads the directory that ShowDirectory sets. The pattern is
// unchanged, so the new directory is listed through the same filter.
void ChangeDirectory(WindowHandle dialog, OpenChartState& s, const std::string& directory) {
    ShowDirectory(dialog, s, directory);
    KeepDirectory(s);
    FillFileList(dialog, s);
}

void SelectName(WindowHandle dialog, OpenChartState& s) {
    const int sel = ListGetCurSel(dialog, OpenFileList);
    if (sel < 0) return;
    const std::string name = ListGetText(dialog, OpenFileList, sel);
    SetDlgText(dialog, OpenNameEdit, name);
    SelectDlgText(dialog, OpenNameEdit);
    // ASCII descriptions are looked up by the bare file name, so files of the same name in two
    // directories share one description.
    const std::string description =
        s.source == SourceAscii ? ProfileReadText(AsciiNamesSection, name.c_str(), "", SettingsFile())
                                : DescribeSecurity(s.source, s.directory, name);
    SetDlgText(dialog, OpenDescription, description);
}

void StoreDescription(WindowHandle dialog, const OpenChartState& s) {
    if (s.source != SourceAscii) return;
    const std::string name = GetDlgText(dialog, OpenNameEdit);
    // Without this test a pattern such as "*.csv" in the edit would become a key of the
    // descriptions section.
    if (name.empty() || HasWildcard(name)) return;
    ProfileWriteText(AsciiNamesSection, name.c_str(), GetDlgText(dialog, OpenDescription).c_str(), SettingsFile());
}

// A typed pattern: its directory part (if any) becomes current, the pattern lists the
// files; for ASCII it is kept as "DefSpec".
void ApplyPattern(WindowHandle dialog, OpenChartState& s, const TypedName& typed) {
    if (!typed.directory.empty()) ShowDirectory(dialog, s, NormalizeDirectory(s.directory, typed.directory));
    s.pattern = typed.name;
    if (s.source == SourceAscii) WriteMain("DefSpec", s.pattern);
    KeepDirectory(s);
    FillFileList(dialog, s);
    SelectDlgText(dialog, OpenNameEdit);
    SetDlgFocus(dialog, OpenNameEdit);
}

// The selected entry of the directory list, as a directory; empty for none.
std::string SelectedDirectory(WindowHandle dialog, const OpenChartState& s) {
    const int sel = ListGetCurSel(dialog, OpenDirectoryList);
    // Entries are relative to the current directory: in /data/eod the entry ".." gives /data.
    return sel < 0 ? std::string() : NormalizeDirectory(s.directory, ListGetText(dialog, OpenDirectoryList, sel));
}

// Tries the meanings of the command in turn: enter the selected directory, apply a pattern, go to
// a typed directory, open a file. Each earlier case returns with the dialog still open, as does
// each error.
void Open(WindowHandle dialog, OpenChartState& s) {
    // Enter in the directory list goes into the selected directory.
    if (GetDlgFocus(dialog) == OpenDirectoryList) {
        if (const std::string chosen = SelectedDirectory(dialog, s); !chosen.empty()) {
            ChangeDirectory(dialog, s, chosen);
            SetDlgFocus(dialog, OpenDirectoryList);
            return;
        }
    }
    const std::string text = GetDlgText(dialog, OpenNameEdit);
    TypedName typed = SplitTypedName(text);
    // Only the part after the last '/' is tested, so a '*' in the directory part does not make the
    // text a pattern.
    if (HasWildcard(typed.name)) {
        ApplyPattern(dialog, s, typed);
        return;
    }
    if (text.empty()) {
        ShowError(dialog, StringText(23));
        return;
    }
    std::string directory = s.directory;
    std::string name = text;
    // A security name of an index source skips this block and is used as it stands, with the
    // current directory.
    if (!ListsIndex(s.source)) {
        // A typed path names its own directory; the file must exist there (in any case).
        // A typed directory is gone into, as a double click in the directory list does.
        if (const std::string typedPath = NormalizeDirectory(s.directory, text); DirectoryExists(typedPath)) {
            ChangeDirectory(dialog, s, typedPath);
            SelectDlgText(dialog, OpenNameEdit);
            SetDlgFocus(dialog, OpenNameEdit);
            return;
        }
        // With /data current, "sub/a.csv" gives the directory /data/sub and the name "a.csv".
        if (!typed.directory.empty()) directory = NormalizeDirectory(s.directory, typed.directory);
        name = typed.name;
        // The name is empty when the text ends in '/' and that directory does not exist; it is
        // then reported like a file that was not found.
        const std::string found = name.empty() ? "" : FindFile(directory, name);
        if (found.empty()) {
            char message[4096];
            // String 22 serves as the format, so it has to take exactly one string argument, the
            // path.
            std::snprintf(message, sizeof message, StringText(22), JoinPath(directory, name).c_str());
            ShowError(dialog, message);
            return;
        }
        // The last component of the path found is kept, since its case may differ from what was
        // typed. If the path holds no '/', npos + 1 wraps to 0 and the whole text is used.
        name = found.substr(found.find_last_of('/') + 1);
    }
    // Filled as a local copy, so a path that does not fit leaves the caller's request as it was.
    // The copies must be whole, because a path cut short would name something else.
    OpenRequest request;
    request.sourceType = static_cast<std::int16_t>(s.source);
    if (!CopyWhole(request.directory, sizeof request.directory, directory) ||
        !CopyWhole(request.fileName, sizeof request.fileName, name)) {
        ShowError(dialog, "The path is too long to open as a chart:\n" + JoinPath(directory, name));
        return;
    }
    CopyText(request.symbol, sizeof request.symbol, name);
    // A directory typed along with the file becomes current only now, once the file is accepted,
    // and is then saved for the next run.
    s.directory = directory;
    KeepDirectory(s);
    *s.request = request;
    EndDialog(dialog, 1);
}

void Command(WindowHandle dialog, OpenChartState& s, int id, int code) {
    // The radio ids run from 408 to 412, and subtracting the first gives the source type: 410 is
    // type 2.
    if (id >= OpenFirstSource && id < OpenFirstSource + int{SourceCount}) {
        if (code == NotifyClicked) ChooseSource(dialog, id - OpenFirstSource);
        return;
    }
    switch (id) {
    case OpenDirectoryList:
        if (code == NotifyDoubleClick)
            if (const std::string chosen = SelectedDirectory(dialog, s); !chosen.empty()) ChangeDirectory(dialog, s, chosen);
        return;
    case OpenPlaces:
        if (code == NotifySelChange) {
            const int sel = ListGetCurSel(dialog, OpenPlaces);
            // The row number serves as the index in s.places, which relies on the list keeping the
            // order in which Initialise added them.
            if (sel >= 0 && sel < static_cast<int>(s.places.size())) ChangeDirectory(dialog, s, s.places[sel]);
        }
        return;
    case OpenFileList:
        if (code == NotifySelChange) SelectName(dialog, s);
        // Open reads the name edit and not the list, so it relies on SelectName having copied the
        // row there.
        if (code == NotifyDoubleClick) Open(dialog, s);
        return;
    case OpenStoreDescription: StoreDescription(dialog, s); return;
    case IdOkButton: Open(dialog, s); return;
    case IdCancelButton: EndDialog(dialog, 0); return;
    default: return;
    }
}

MsgResult OpenChartProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    switch (msg) {
    case MsgInitDialog: {
        // The address has to be stored before StateOf is called on the next line.
        SetDialogData(dialog, lParam);
        OpenChartState& s = StateOf(dialog);
        SetWndText(dialog, s.caption);
        Initialise(dialog, s);
        return 1;
    }
    case MsgReinitialise:
        // The same state object is used again: caption and request stay, while source, directory,
        // pattern and places are read anew.
        if (messages::UnpackReinitialise(lParam)) Initialise(dialog, StateOf(dialog));

        return 1;
    case MsgCommand:
        Command(dialog, StateOf(dialog), ParamLowUnsigned(wParam), ParamHighUnsigned(wParam));
        return 1;
    default:
        return 0;
    }
}

DialogTemplate OpenChartTemplate() {
    DialogTemplate t;
    t.caption = "Open Chart";
    t.width = 640;
    t.height = 330;
    t.style = DialogCentred;
    // Left column: name, files, description; middle: directories and places; right:
    // the buttons and the sources. The order is the tab order.
    t.controls = {
        {0, ControlStatic, "Open File &Name:", Rect{12, 12, 236, 28}},
        {OpenNameEdit, ControlEdit, "", Rect{12, 30, 236, 54}},
        {OpenFileList, ControlListBox, "", Rect{12, 62, 236, 250}},
        {0, ControlStatic, "Description:", Rect{12, 262, 236, 278}},
        {OpenDescription, ControlEdit, "", Rect{12, 280, 204, 304}},
        {OpenStoreDescription, ControlPushButton, "+", Rect{210, 280, 236, 304}},
        {0, ControlStatic, "Directories:", Rect{252, 12, 476, 28}},
        {OpenDirectoryText, ControlStatic, "", Rect{252, 28, 476, 60}},
        {OpenDirectoryList, ControlListBox, "", Rect{252, 62, 476, 250}},
        {0, ControlStatic, "Drives:", Rect{252, 262, 476, 278}},
        {OpenPlaces, ControlDropDownList, "", Rect{252, 280, 476, 480}},
        {IdOkButton, ControlDefaultButton, "&Open", Rect{494, 30, 628, 56}},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{494, 64, 628, 90}},
        {0, ControlGroupBox, "Data Source", Rect{494, 104, 628, 250}},
        {OpenFirstSource + int{SourceAscii}, ControlRadioButton, "ASCII", Rect{506, 124, 622, 146}, ControlGroup},
        {OpenFirstSource + int{SourceTc2000}, ControlRadioButton, "TC2000", Rect{506, 148, 622, 170}},
        {OpenFirstSource + int{SourceTechTools}, ControlRadioButton, "Technical Tools", Rect{506, 172, 622, 194}},
        {OpenFirstSource + int{SourceMetaStock}, ControlRadioButton, "MetaStock", Rect{506, 196, 622, 218}},
        {OpenFirstSource + int{SourceCsi}, ControlRadioButton, "CSI", Rect{506, 220, 622, 242}},
    };
    return t;
}

}  // namespace

bool RunOpenChartDialog(WindowHandle owner, const char* caption, OpenRequest& request) {
    OpenChartState state;
    state.caption = caption ? caption : "Open Chart";
    state.request = &request;
    // Only Open ends the dialog with 1, so "Cancel", which ends it with 0, returns false and the
    // request keeps its old values.
    return RunDialog(owner, OpenChartTemplate(), OpenChartProc, &state) == 1;
}

// A null request returns false without showing the dialog.
bool OpenChartForFrame(WindowHandle owner, OpenRequest* request) {
    return request && RunOpenChartDialog(owner, "Open Chart", *request);
}
