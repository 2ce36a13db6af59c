// The dialogs of the attachments, installed by the dialog module: "Select Line"
// (EditLine), "Select Text" (EditText) and the "Attachments" list. The edits work on
// a copy and write it back on "OK".
#pragma once
#include "graph/graph_spec.h"
#include "platform/types.h"

enum EditResult : int { EditCancelled = 0, EditChanged = 1, EditDelete = 2 };

struct AttachmentDialogs {
    int (*editLine)(WindowHandle owner, Attachment& a, bool withDelete) = nullptr;
    int (*editText)(WindowHandle owner, Attachment& a, bool withDelete) = nullptr;
    // The "Attachments" dialog of a plot's graph; 1 when anything was changed.
    int (*list)(WindowHandle plot, GraphSpec& spec) = nullptr;
};
void SetAttachmentDialogs(const AttachmentDialogs& dialogs);

// The window a dialog opened from `w` (a plot window deep in a chart) belongs to: its
// top-level ancestor, so that the dialog stays above the frame while it runs.
WindowHandle DialogOwnerOf(WindowHandle w);
const AttachmentDialogs& CurrentAttachmentDialogs();
