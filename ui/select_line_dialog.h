// The "Select Line" dialog (108): the colour and pen style of a line drawing (the style
// list is ui/line_style_list.h).
#pragma once
#include "graph/attachment.h"
#include "platform/dialog.h"

enum SelectLineControl : int {
    LineColorList = 1005,
    LineStyleList = 1007,
    LineDeleteButton = 1017,
};

// Runs the dialog on a copy of `a`; on "OK" the copy replaces it. "&Delete" is offered
// only `withDelete` (opened from the graph by a double-click). Result: 0 cancelled,
// 1 changed, 2 delete requested.
int EditLine(WindowHandle owner, Attachment& a, bool withDelete);

