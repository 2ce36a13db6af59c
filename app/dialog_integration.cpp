#include "app/dialog_integration.h"

#include <strings.h>

#include <string>

#include "app/frame.h"
#include "app/help_text.h"
#include "chartwin/chart_window.h"
#include "graph/plot_window.h"
#include "indicators/pointfigure/pf_handler.h"
#include "indicators/price/price_graph.h"
#include "indicators/relative/relative_strength.h"
#include "platform/app_files.h"
#include "platform/mdi.h"
#include "platform/window.h"
#include "ui/indicators_dialog.h"
#include "ui/open_chart_dialog.h"
#include "ui/parameters_dialog.h"
#include "ui/point_figure_dialog.h"

namespace {

// The open chart titled `title` (case aside), or null.
WindowHandle ChartTitled(const std::string& title) {
    for (WindowHandle child : MdiChildren(Frame().client))
        if (GetWndClassName(child) == ChartClassName && strcasecmp(GetWndText(child).c_str(), title.c_str()) == 0)
            return child;
    return nullptr;
}

// Relative Strength's reference: the security chosen in the Open Chart dialog, opened
// as a chart unless one of its title is open already; the chart that asked stays the
// active one.
bool ChooseReferenceChart(WindowHandle owner, WindowHandle chartWindow, const char* caption, std::string* title) {
    OpenRequest request;
    if (!RunOpenChartDialog(owner, caption, request)) return false;
    const std::string chosen = ChosenChartTitle(request);
    WindowHandle reference = ChartTitled(chosen);
    if (!reference) {
        // The new chart's own panes come from its layout, not from the Indicators dialog.
        const bool adding = StoredSecurityIgnored();
        SetStoredSecurityIgnored(false);
        reference = OpenChart(request, chosen);
        SetStoredSecurityIgnored(adding);
        if (reference && IsWnd(chartWindow)) MdiActivate(chartWindow);
    }
    if (!reference) return false;
    *title = GetWndText(reference);
    return true;
}

}  // namespace

void InstallDialogs() {
    SetOpenChartDialog(OpenChartForFrame);
    SetSecuritySelector([](WindowHandle owner, const char* caption, OpenRequest& request) {
        return RunOpenChartDialog(owner, caption, request);
    });
    SetReferenceChooser(ChooseReferenceChart);
    ChartWindowHooks hooks = GetChartWindowHooks();
    hooks.indicatorsDialog = RunIndicatorsDialog;
    SetChartWindowHooks(hooks);
    SetIndicatorsHelp([](WindowHandle owner, const char* keyword) {
        ShowHelpWindow(owner, Frame().caption + " Help", HelpContentsText(), keyword);
    });
    SetGraphParametersDialog(RunParametersDialog);
    SetPointFigureDialog(RunPointFigureDialog);
    SetPointFigureGroupChanged(MarkGroupModified);
}
