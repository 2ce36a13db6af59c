// The "Select Text" dialog (105): a text drawing's text, colours, alignment,
// background mode, placement and font; and the text tool's set-up (command 1029).
#pragma once
#include "graph/attachment.h"
#include "platform/dialog.h"

enum SelectTextControl : int {
    TextFontButton = 1000,
    TextForegroundList = 1005,
    TextBackgroundList = 1007,
    TextEdit = 1008,
    TextAlignLeft = 1009,
    TextAlignCenter = 1010,
    TextAlignRight = 1011,
    TextModeOpaque = 1012,
    TextModeTransparent = 1013,
    TextPlaceAnchor = 1014,
    TextPlaceFloating = 1015,
    TextDeleteButton = 1017,
};

// Runs the dialog on a copy of `a`; on "OK" the copy replaces it. "&Delete" only
// `withDelete`. "&Font..." saves the chosen font as "TextFont" at once, whatever the
// dialog's end. Result: 0 cancelled, 1 changed, 2 delete requested.
int EditText(WindowHandle owner, Attachment& a, bool withDelete);

// Command 1029: edits a text made from the text tool's defaults; on "OK" the defaults
// take its colours, modes, alignment, placement, font and text, "TextAttrib" is
// written and the text tool becomes the current tool. False when cancelled.
bool RunTextToolSetup(WindowHandle owner);
