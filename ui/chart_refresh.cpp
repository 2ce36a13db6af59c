/*
 * Marks every MDI child of the client for repainting and sends it its own client size; a null
 * client is ignored.
 */
#include "ui/chart_refresh.h"

#include "platform/mdi.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

void RefreshChartWindows(WindowHandle mdiClient) {
    if (!mdiClient) return;
    for (WindowHandle chart : MdiChildren(mdiClient)) {
        InvalidateWnd(chart);
        const Rect c = GetClientRect(chart);
        SendMsg(chart, MsgRelayout, 0, MakeParam(c.right, c.bottom));
    }
}
