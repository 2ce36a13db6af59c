#include "app/group_commands.h"

#include <filesystem>

#include "app/frame.h"
#include "app/menu_table.h"
#include "graph/graph_settings.h"
#include "output/frame_commands.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "ui/group_dialog.h"
#include "ui/group_file.h"
#include "vocabulary/messages.h"

namespace {

enum class Prompt { NotAsked, Saved, NotSaved, Cancelled };

int SaveGroup(WindowHandle frame);

void Tell(WindowHandle frame, const std::string& text, unsigned icon) {
    ShowMessageBox(frame, text.c_str(), Frame().caption.c_str(), MbOk | icon);
}

bool AnyChartOpen() { return Frame().client && !MdiChildren(Frame().client).empty(); }

void MakeCurrent(const GroupEntry& group) {
    FrameState& f = Frame();
    // The current group deleted in the dialog: its open charts are no saved group now.
    if (!CurrentGroupFile().empty() && group.file.empty() && AnyChartOpen()) f.groupModified = true;
    f.groupName = group.name.substr(0, MaxGroupNameLength);
    SetCurrentGroupFile(group.file);
    UpdateFrameTitle();
}

GroupDialogRequest RequestFor(GroupDialogMode mode) {
    GroupDialogRequest r;
    r.mode = mode;
    r.settingsFile = SettingsFile();
    r.directory = ProgramDirectory();
    r.current = GroupEntry{Frame().groupName, CurrentGroupFile()};
    return r;
}

// Before a command leaves the current group: Yes saves it (a save that did not
// happen counts as Cancel, so that nothing unsaved is closed), No goes on, Cancel
// stops the command.
Prompt SavePrompt(WindowHandle frame, const char* caption) {
    const FrameState& f = Frame();
    if (!f.groupModified || GlobalOptions().promptGroup != 1) return Prompt::NotAsked;
    const std::string text = "Do you want to save changes to Group '" + f.groupName + "'?";
    switch (ShowMessageBox(frame, text.c_str(), caption, MbYesNoCancel | MbIconQuestion)) {
    case IdYes: return SaveGroup(frame) ? Prompt::Saved : Prompt::Cancelled;
    case IdNo: return Prompt::NotSaved;
    default: return Prompt::Cancelled;
    }
}

void CloseAllCharts(WindowHandle frame) { SendMsg(frame, MsgCommand, CmdCloseAll); }

int SaveGroupAs(WindowHandle frame) {
    GroupDialogRequest r = RequestFor(GroupSaveAsMode);
    const int ok = RunGroupDialog(frame, &r);
    MakeCurrent(r.current);
    return ok ? SaveGroup(frame) : 0;
}

// Each chart writes itself as "Chart"n in the order of the client's children, after
// the sections of the charts listed before are gone; all of it one replacement of
// the file, so that a crash leaves the old group or the new one.
int SaveGroup(WindowHandle frame) {
    const std::string file = CurrentGroupFile();
    if (file.empty()) return SaveGroupAs(frame);
    bool written;
    {
        WaitCursor wait;
        if (!FileExists(file)) WriteFileAtomically(file, "");
        ProfileBatch batch;
        ClearGroupCharts(file);
        int n = 0;
        for (WindowHandle chart : MdiChildren(Frame().client)) messages::SaveChart(chart, ++n);
        written = batch.Commit() && FileExists(file);
    }
    if (!written) {
        Tell(frame, "The group '" + Frame().groupName + "' could not be saved to\n" + file, MbIconWarning);
        return 0;
    }
    Frame().groupModified = false;
    return 1;
}

int NewGroup(WindowHandle frame) {
    if (SavePrompt(frame, "New Group") == Prompt::Cancelled) return 0;
    CloseAllCharts(frame);
    MakeCurrent(GroupEntry{UntitledGroupName, ""});
    Frame().groupModified = false;
    return 1;
}

int OpenGroup(WindowHandle frame) {
    const Prompt prompt = SavePrompt(frame, "Open Group");
    if (prompt == Prompt::Cancelled) return 0;
    if (prompt != Prompt::NotAsked) CloseAllCharts(frame);
    GroupDialogRequest r = RequestFor(GroupOpenMode);
    const int ok = RunGroupDialog(frame, &r);
    MakeCurrent(r.current);
    if (!ok) return 0;
    // Every group deleted in the dialog leaves nothing to open.
    if (!r.current.file.empty()) messages::PostOpenGroupCharts(frame);
    Frame().groupModified = false;
    return 1;
}

int CopyChartToGroup(WindowHandle frame) {
    WindowHandle chart = Frame().client ? MdiGetActive(Frame().client) : nullptr;
    if (!chart) return 0;
    GroupDialogRequest r = RequestFor(GroupCopyMode);
    const int ok = RunGroupDialog(frame, &r);
    MakeCurrent(r.current);
    if (!ok) return 0;
    // The chart saves into the current group file: the chosen one for the moment.
    const std::string current = CurrentGroupFile();
    SetCurrentGroupFile(r.chosen.file);
    bool written;
    {
        ProfileBatch batch;
        messages::SaveChart(chart, NextGroupChartNumber(r.chosen.file));
        written = batch.Commit();
    }
    SetCurrentGroupFile(current);
    if (!written) {
        Tell(frame, "The chart could not be copied to\n" + r.chosen.file, MbIconWarning);
        return 0;
    }
    Tell(frame, "Chart has been copied to the '" + r.chosen.name + "' group.", MbIconInformation);
    return 1;
}

int GroupCommand(WindowHandle frame, int command) {
    switch (command) {
    case CmdGroupNew: return NewGroup(frame);
    case CmdGroupOpen: return OpenGroup(frame);
    case CmdGroupSave: return SaveGroup(frame);
    case CmdGroupSaveAs: return SaveGroupAs(frame);
    case CmdCopyToGroup: return CopyChartToGroup(frame);
    default: return 0;
    }
}

// Message 1073: the charts of the current group file through the frame's command
// interpreter, those that refer to another chart last.
// The entries go to the interpreter's OPEN whole, so that a name holding a comma, a
// bracket or a line break opens as it was saved. A chart that cannot be opened again
// is named afterwards (one whose load fails has been named by the load).
void OpenGroupCharts(WindowHandle frame) {
    CloseAllCharts(frame);
    const std::string file = CurrentGroupFile();
    std::vector<std::string> unopened;
    if (!file.empty())
        for (const ChartListEntry& entry : GroupChartsToOpen(file, &unopened)) {
            bool unfit = false;
            RunOpenCommand(SourceTypeFromCode(entry.tag.c_str()), entry.directory, entry.name, &unfit);
            if (unfit) unopened.push_back(JoinPath(entry.directory, entry.name));
        }
    Frame().groupModified = false;
    UpdateMenuState();
    if (!unopened.empty()) {
        std::string text = "These charts of the group '" + Frame().groupName + "' could not be opened:";
        for (const std::string& name : unopened) text += "\n" + name;
        Tell(frame, text, MbIconWarning);
    }
}

std::string CanonicalPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    return error ? path : canonical.string();
}

bool TakeGroupFile(WindowHandle frame, const std::string& path) {
    if (!IsGroupFile(path)) return false;
    OpenGroupFile(frame, path);
    return true;
}

}  // namespace

bool OpenGroupFile(WindowHandle frame, const std::string& path) {
    if (SavePrompt(frame, "Open Group") == Prompt::Cancelled) return false;
    const std::string file = CanonicalPath(path);
    GroupEntry group{std::filesystem::path(file).filename().string(), file};
    for (const GroupEntry& listed : ReadGroupList(SettingsFile()))
        if (CanonicalPath(JoinPath(ProgramDirectory(), listed.file)) == file) {
            group.name = listed.name;
            break;
        }
    MakeCurrent(group);
    messages::PostOpenGroupCharts(frame);

    Frame().groupModified = false;
    return true;
}

void InstallGroupCommands() {
    GroupHooks hooks;
    hooks.command = GroupCommand;
    hooks.openGroupCharts = OpenGroupCharts;
    hooks.openGroupFile = TakeGroupFile;
    SetGroupHooks(hooks);
}
