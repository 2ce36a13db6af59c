// The "Select Line" dialog (108): the colour and pen style of a line drawing.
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

// An item of the style list: three black lines in pen style itemData, one pixel apart,
// across the middle of the item from 4 pixels after its left edge to 2 before its
// right edge, framed as a swatch item.
void DrawPenStyleItem(const DrawItemInfo& info);
