#include "app/dialog_integration.h"

#include "app/frame.h"
#include "indicators/price/price_graph.h"
#include "ui/open_chart_dialog.h"

void InstallDialogs() {
    SetOpenChartDialog(OpenChartForFrame);
    SetSecuritySelector([](WindowHandle owner, const char* caption, OpenRequest& request) {
        return RunOpenChartDialog(owner, caption, request);
    });
}
