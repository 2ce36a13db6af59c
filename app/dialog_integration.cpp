/*
 * Registers dialog functions as callbacks, using lambdas where the caller's signature lacks
 * something, as for the help window, whose caption and text are supplied here.
 */
#include "app/dialog_integration.h"

#include "app/frame.h"
#include "app/help_text.h"
#include "chartwin/chart_window.h"
#include "graph/plot_window.h"
#include "indicators/pointfigure/pf_handler.h"
#include "indicators/price/price_graph.h"
#include "platform/app_files.h"
#include "ui/indicators_dialog.h"
#include "ui/open_chart_dialog.h"
#include "ui/parameters_dialog.h"
#include "ui/point_figure_dialog.h"

void InstallDialogs() {
    SetOpenChartDialog(OpenChartForFrame);
    SetSecuritySelector([](WindowHandle owner, const char* caption, OpenRequest& request) {
        return RunOpenChartDialog(owner, caption, request);
    });
    // The hooks are read, changed in one field and written back, so those set by
    // InstallChartIntegration stay in place.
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
