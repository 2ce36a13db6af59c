/*
 * Runs the Group dialog in its three modes over one DialogState, which the dialog procedure
 * reaches through the dialog's data. Start reads the group list from the settings file and fills
 * the list box; after that a row number is also an index into DialogState::groups, and the
 * handlers rely on it. Results go back through the request: Open and Save As set `current`, Copy
 * sets `chosen`. Deletions and the start-up choice are written to the settings file at once, so
 * Cancel does not take them back.
 */
#include "ui/group_dialog.h"

#include <vector>

#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"

namespace {

// Lives on the stack of RunGroupDialog for as long as RunDialog runs. Row i of the group list box
// must stay groups[i], so whatever changes one has to change the other.
struct DialogState {
    GroupDialogRequest* request = nullptr;
    std::vector<GroupEntry> groups;  // in the order of the list
};

const char* CaptionOf(GroupDialogMode mode) {
    switch (mode) {
    case GroupSaveAsMode: return "Save as Group";
    case GroupCopyMode: return "Copy Chart To Group";
    default: return "Open Group";
    }
}

DialogTemplate GroupTemplate(GroupDialogMode mode) {
    DialogTemplate t;
    t.caption = CaptionOf(mode);
    t.width = 520;
    t.height = 300;
    t.style = DialogCentred;
    // Only Save As lets a name be typed; in the other modes the edit just shows the name of the
    // selected group.
    const unsigned nameStyle = mode == GroupSaveAsMode ? 0u : unsigned(ControlDisabled);
    t.controls = {
        {0, ControlStatic, "Group &Name:", Rect{12, 14, 100, 32}, 0},
        {GroupNameEdit, ControlEdit, "", Rect{104, 10, 320, 34}, nameStyle},
        {0, ControlStatic, "&Groups:", Rect{12, 44, 166, 62}, 0},
        {GroupListBox, ControlListBox, "", Rect{12, 64, 166, 288}, 0},
        {0, ControlStatic, "Charts in Group:", Rect{178, 44, 320, 62}, 0},
        {GroupChartsList, ControlListBox, "", Rect{178, 64, 320, 288}, 0},
        {IdOkButton, ControlDefaultButton, "OK", Rect{334, 10, 508, 38}, 0},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{334, 46, 508, 74}, 0},
        {GroupDeleteButton, ControlPushButton, "&Delete", Rect{334, 96, 508, 124}, 0},
        {GroupStartupButton, ControlPushButton, "&Save As Startup Group", Rect{334, 214, 508, 244}, 0},
        {GroupNoStartupButton, ControlPushButton, "&No Startup Group", Rect{334, 252, 508, 282}, 0},
    };
    return t;
}

DialogState* StateOf(WindowHandle dialog) { return DialogData<DialogState>(dialog); }

// Listed entries hold a bare file name, while the request's `current` and `chosen` hold full
// paths. Go through this function before comparing the two or handing a listed file to the file
// functions.
std::string PathOf(const DialogState& s, const GroupEntry& entry) {
    return JoinPath(s.request->directory, entry.file);
}

void EnableGroupButtons(WindowHandle dialog, bool enable) {
    for (int id : {int(GroupDeleteButton), int(GroupStartupButton), int(GroupNoStartupButton)})
        EnableDlgItem(dialog, id, enable);
}

// The selected group's name in the name edit, its charts' symbols in the charts list.
void ShowGroup(WindowHandle dialog, DialogState& s) {
    const int at = ListGetCurSel(dialog, GroupListBox);
    // Cleared before the range check, so without a selection no charts of an earlier group remain.
    // The name edit keeps its text in that case.
    ListReset(dialog, GroupChartsList);
    if (at < 0 || at >= static_cast<int>(s.groups.size())) return;
    SetDlgText(dialog, GroupNameEdit, s.groups[at].name);
    // The numbers shown are counted here and are not part of the entries: the first chart of a
    // group reads "1. " and its symbol.
    int n = 0;
    for (const std::string& entry : GroupChartEntries(PathOf(s, s.groups[at])))
        ListAddString(dialog, GroupChartsList, std::to_string(++n) + ". " + GroupChartSymbol(entry));
}

void FillList(WindowHandle dialog, const DialogState& s) {
    ListReset(dialog, GroupListBox);
    // The tab sets the file name off from the group name, and the tab stop set in Start pushes it
    // out of view.
    for (const GroupEntry& g : s.groups) ListAddString(dialog, GroupListBox, FormatGroupEntry(g, '\t'));
}

// False when the dialog ends at once (Open or Copy without groups).
bool Start(WindowHandle dialog, DialogState& s) {
    const GroupDialogMode mode = s.request->mode;
    s.groups = ReadGroupList(s.request->settingsFile);
    // One stop far to the right keeps the file names out of view.
    ListSetTabStops(dialog, GroupListBox, {400});
    FillList(dialog, s);
    if (s.groups.empty()) {
        if (mode == GroupOpenMode) {
            ShowMessageBox(dialog, "There are no saved Groups to open!", "Open Group", MbOk | MbIconError);
            return false;
        }
        if (mode == GroupCopyMode) {
            ShowMessageBox(dialog, "There are no saved Groups to copy the chart into!", "Copy Chart To Group",
                           MbOk | MbIconError);
            return false;
        }
        // Save As works without any group, since a name can be typed, but there is nothing to
        // delete or to make the start-up group.
        EnableGroupButtons(dialog, false);
        return true;
    }
    // In Save As these three buttons stay disabled for the whole run, as no later call enables
    // them.
    EnableGroupButtons(dialog, mode != GroupSaveAsMode);
    ListSetCurSel(dialog, GroupListBox, 0);
    // Selecting from code is followed by an explicit refresh here and in DeleteSelected. In Save
    // As this also means that the name edit starts out with the first group's name.
    ShowGroup(dialog, s);
    return true;
}

void MakeUntitled(GroupDialogRequest& r) { r.current = GroupEntry{UntitledGroupName, ""}; }

// Removes the selected group from the vector, the list box and the settings file, and its file
// from disk unless another entry names it. Without a selection, or when the question is not
// answered with OK, nothing changes.
void DeleteSelected(WindowHandle dialog, DialogState& s) {
    const int at = ListGetCurSel(dialog, GroupListBox);
    if (at < 0 || at >= static_cast<int>(s.groups.size())) return;
    // A copy, not a reference: the entry is erased from the vector below, but its name and file
    // are still needed afterwards.
    const GroupEntry gone = s.groups[at];
    const std::string question = "Confirm the deletion of Group '" + gone.name + "'";
    if (ShowMessageBox(dialog, question.c_str(), "Delete Group", MbOkCancel | MbIconQuestion) != IdOk) return;
    // Another listed group may name the same file: it keeps its charts.
    const bool shared = GroupFileSharedByAnother(s.groups, static_cast<std::size_t>(at));
    // Erased only after the sharing test, which takes `at` as an index into the list that still
    // holds the group. The list box row goes in the next step to keep rows and indexes equal.
    s.groups.erase(s.groups.begin() + at);
    ListDeleteString(dialog, GroupListBox, at);
    ListReset(dialog, GroupChartsList);
    const std::string path = PathOf(s, gone);
    if (!shared) RemoveFile(path);
    WriteGroupList(s.groups, s.request->settingsFile);
    // The current group, once deleted, is no saved group any more.
    if (s.request->current.name == gone.name && s.request->current.file == path) MakeUntitled(*s.request);
    if (s.groups.empty()) {
        EnableGroupButtons(dialog, false);
        SetDlgText(dialog, GroupNameEdit, "");
        MakeUntitled(*s.request);
        return;
    }
    // The group that moved up into the deleted row is selected, or the new last one when the last
    // row went: with three groups, deleting row 2 selects row 1, deleting row 0 selects row 0
    // again.
    ListSetCurSel(dialog, GroupListBox, at < static_cast<int>(s.groups.size()) ? at : static_cast<int>(s.groups.size()) - 1);
    ShowGroup(dialog, s);
}

// Stores the selected group as "name~file", the form used in the group list. With `none` the
// selection does not matter and the key is written with an empty value. The dialog stays open
// either way.
void WriteStartupGroup(WindowHandle dialog, DialogState& s, bool none) {
    const int at = ListGetCurSel(dialog, GroupListBox);
    std::string value;
    if (!none) {
        if (at < 0 || at >= static_cast<int>(s.groups.size())) return;
        value = FormatGroupEntry(s.groups[at], '~');
    }
    ProfileWriteText("Main", "DefaultGroup", value.c_str(), s.request->settingsFile);
}

// Save As: an existing name (case counts) reuses its file; a new one gets a file of
// its own from the clock, created empty, and joins the list.
bool SaveAs(WindowHandle dialog, DialogState& s) {
    GroupDialogRequest& r = *s.request;
    const std::string name = GetDlgText(dialog, GroupNameEdit, MaxGroupNameLength + 1);
    // Without a name the dialog stays open, as Ok ends it only when this function returns true.
    if (name.empty()) return false;
    for (const GroupEntry& g : s.groups) {
        if (g.name == name) {
            // The list is unchanged here, so it is not written again, and the existing file is
            // left as it is.
            r.current = GroupEntry{g.name, PathOf(s, g)};
            return true;
        }
    }
    // Both tests are needed: a listed group may have no file on disk, and a file on disk may
    // belong to no listed group.
    const auto taken = [&s](const std::string& file) {
        for (const GroupEntry& g : s.groups)
            if (g.file == file) return true;
        return FileExists(JoinPath(s.request->directory, file));
    };
    const GroupEntry entry{name, NewGroupFileName(r.clock(nullptr), taken)};
    // A file that cannot be created leaves the group without one on disk; it is listed.
    WriteFileAtomically(PathOf(s, entry), "");
    s.groups.push_back(entry);
    WriteGroupList(s.groups, r.settingsFile);
    r.current = GroupEntry{entry.name, PathOf(s, entry)};
    return true;
}

// Turns the selection or the typed name into the request's result and ends the dialog. IdOkButton
// as the result is what makes RunGroupDialog return 1.
void Ok(WindowHandle dialog, DialogState& s) {
    GroupDialogRequest& r = *s.request;
    const int at = ListGetCurSel(dialog, GroupListBox);
    const bool selected = at >= 0 && at < static_cast<int>(s.groups.size());
    switch (r.mode) {
    case GroupOpenMode:
        // Without a selection `current` keeps its value, yet the dialog still ends with OK.
        if (selected) r.current = GroupEntry{s.groups[at].name, PathOf(s, s.groups[at])};
        EndDialog(dialog, IdOkButton);
        return;
    case GroupCopyMode:
        if (!selected) {
            // Ending with 0 tells the caller that `chosen` was not set.
            EndDialog(dialog, 0);
            return;
        }
        r.chosen = GroupEntry{s.groups[at].name, PathOf(s, s.groups[at])};
        EndDialog(dialog, IdOkButton);
        return;
    case GroupSaveAsMode:
        if (SaveAs(dialog, s)) EndDialog(dialog, IdOkButton);
        return;
    }
}

MsgResult GroupDialogProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgInitDialog) {
        // The data has to be set before Start runs, because StateOf reads the state back from the
        // dialog.
        SetDialogData(dialog, lParam);
        if (!Start(dialog, *StateOf(dialog))) EndDialog(dialog, 0);
        return 1;
    }
    if (msg != MsgCommand) return 0;
    DialogState& s = *StateOf(dialog);
    const int id = ParamLowUnsigned(wParam);
    const int notification = ParamHighUnsigned(wParam);
    switch (id) {
    case GroupListBox:
        // A selection change refreshes the name and the charts; a double click counts as selecting
        // and pressing OK.
        if (notification == NotifySelChange) ShowGroup(dialog, s);
        else if (notification == NotifyDoubleClick) Ok(dialog, s);
        return 1;
    case IdOkButton: Ok(dialog, s); return 1;
    case IdCancelButton: EndDialog(dialog, 0); return 1;
    case GroupDeleteButton: DeleteSelected(dialog, s); return 1;
    case GroupStartupButton: WriteStartupGroup(dialog, s, false); return 1;
    case GroupNoStartupButton: WriteStartupGroup(dialog, s, true); return 1;
    default: return 0;
    }
}

}  // namespace

int RunGroupDialog(WindowHandle owner, GroupDialogRequest* request) {
    if (!request) return 0;
    DialogState state;
    state.request = request;
    const MsgResult result =
        RunDialog(owner, GroupTemplate(request->mode), GroupDialogProc, &state);
    return result == IdOkButton ? 1 : 0;
}
