/*
 * Marks each MDI child of the client for repainting, then hands it its current client rectangle to
 * lay out.
 */
#include "ui/chart_refresh.h"

#include "platform/mdi.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

void RefreshChartWindows(WindowHandle mdiClient) {
    if (!mdiClient) return;
    for (WindowHandle chart : MdiChildren(mdiClient)) {
        InvalidateWnd(chart);
        messages::Relayout(chart, GetClientRect(chart));

    }
}
