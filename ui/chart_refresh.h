// Refreshing the open charts after an options change: each chart window (the MDI
// children of the client) is invalidated and sent message 1083 with its client width
// in the low and height in the high 16 bits of lParam, so that it lays out its
// panes again.
#pragma once
#include "platform/types.h"

void RefreshChartWindows(WindowHandle mdiClient);
