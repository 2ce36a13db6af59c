// Watching a file that another program writes: written to, cut, replaced (a rename over
// it included), removed and created again. Each change sends MsgFileChanged (wParam the
// watch) to the window that asked, from the event loop, once for all the changes that
// came while it waited; while a modal dialog blocks the window, it waits for the dialog.
#pragma once
#include <string>

#include "platform/types.h"

// Starts watching `path` (it need not exist yet: its directory is watched too); the
// watch, or 0 when neither the file nor its directory can be watched.
int WatchFile(WindowHandle w, const std::string& path);
// Ends a watch; a change already waiting for delivery is dropped.
void UnwatchFile(int watch);
