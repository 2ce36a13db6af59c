// The "Attachments" dialog (113): the list of a graph's drawings with their kind,
// placement and points, to edit or delete them. Also installs the three attachment
// dialogs into the graphs.
#pragma once
#include <string>

#include "graph/graph_spec.h"
#include "platform/dialog.h"

enum AttachmentsControl : int {
    AttachmentsList = 401,
    AttachmentsEdit = 400,
    AttachmentsDelete = 1017,
    AttachmentsDeleteAll = 1002,
    AttachmentsHeadings = 402,  // 402-405: "Type", "Style", "Parameter 1", "Parameter 2"
};

// One row of the list: type, style, parameter 1 and parameter 2, tab-separated.
std::string AttachmentRow(const Attachment& a);

// Runs the dialog for the graph of `plot`; 1 when anything was edited or deleted.
int RunAttachmentsDialog(WindowHandle plot, GraphSpec& spec);

// Installs "Select Line", "Select Text" and "Attachments" for the plot windows.
void InstallAttachmentDialogs();
