// The plot window's mouse work: the cursor of the current tool, the pointer read-out,
// drawing new lines and texts with a rubber band, picking up and moving drawings,
// their edit dialogs on a double-click, the selection zoom, and the Attachments
// dialog (message 1075). Installed as a plot extension.
#pragma once
#include "platform/types.h"

MsgResult PlotToolsProc(WindowHandle plot, unsigned msg, MsgParam wParam, MsgParam lParam, bool* handled);
