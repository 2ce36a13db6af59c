// The Group dialog (dialog 112): choosing a group to open, to save as, or to copy
// the active chart into; deleting groups and choosing the start-up group.
#pragma once
#include <ctime>
#include <string>

#include "platform/types.h"
#include "ui/group_file.h"

enum GroupDialogMode : int { GroupOpenMode = 1, GroupSaveAsMode = 2, GroupCopyMode = 3 };

enum GroupDialogControl : int {
    GroupNameEdit = 1033,
    GroupListBox = 1034,
    GroupChartsList = 1035,
    GroupDeleteButton = 1017,
    GroupStartupButton = 1076,
    GroupNoStartupButton = 1077,
};

struct GroupDialogRequest {
    GroupDialogMode mode = GroupOpenMode;
    std::string settingsFile;  // "Groups" and "DefaultGroup"
    std::string directory;     // where the group files are
    // The current group (file as a full path, empty for "Untitled"). Open and Save As
    // make the chosen group current; deleting the current group, or the last one,
    // makes it "Untitled".
    GroupEntry current{UntitledGroupName, ""};
    GroupEntry chosen;         // Copy mode: the group chosen (file as a full path)
    std::time_t (*clock)(std::time_t*) = std::time;  // names new group files
};

// Runs the dialog; 1 when it ended with OK (Open: `current` is the group to open;
// Save As: `current` is the group to save, its file created when new; Copy: `chosen`
// is the group to copy into), 0 otherwise. Open and Copy without any saved group only
// say so and return 0.
int RunGroupDialog(WindowHandle owner, GroupDialogRequest* request);
