/*
 * Connects the frame and the chart windows through function hooks. The frame gets the class
 * registrar, the chart creator and the menu refresh; the charts get routes to the group flag, the
 * frame's menus and panels, printing and export. Menu state flows from a chart's ChartMenuState to
 * the items of the Graph menu. Installation has to come before the frame is created, because the
 * registrar is called during that creation.
 */
#include "app/chart_integration.h"

#include "app/frame.h"
#include "app/frame_panels.h"
#include "app/menu_table.h"
#include "chartwin/chart_window.h"
#include "graph/attachment.h"
#include "graph/drawing_install.h"
#include "graph/paint.h"
#include "graph/tools/tool_state.h"
#include "output/chart_export_command.h"
#include "output/print_commands.h"
#include "output/service_follow_ups.h"
#include "platform/menu.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "ui/export_dialog.h"
#include "ui/print_progress_dialog.h"
#include "ui/attachments_dialog.h"

namespace {

// The text font is one of the frame's fonts: "Font..." of Select Text saves it at once.
void SaveFrameTextFont(const FontSpec& font) {
    // The live font and the stored key change together, so the next reading of TextFont gives the
    // same font.
    Frame().textFont = font;
    ProfileWriteText("Main", "TextFont", FormatFontKey(font).c_str(), SettingsFile());
}

void RefreshFromActiveChart(WindowHandle chart) { ApplyGraphMenuState(GetChartMenuState(chart)); }

// The label font read by the frame sizes the value-axis column and the date axis.
bool RegisterChartClasses() {
    // The order matters: the metrics follow from the current label font, and the classes are
    // registered after both. Frame().labelFont must have been read from the settings by then.
    CurrentLabelFont().font = Frame().labelFont;
    UpdateLabelFontMetrics();
    return RegisterChartWindowClasses();
}

// 511 and 602: the frame is disabled while the chart prints.
void PrintFromChart(WindowHandle chart, const std::string& title) { PrintChartCommand(Frame().frame, chart, title); }

}  // namespace

void ApplyGraphMenuState(const ChartMenuState& s) {
    if (!Frame().frame) return;
    MenuHandle menu = GetWindowMenu(Frame().frame);
    EnableMenuItem(menu, CmdParameters, s.parameters);
    EnableMenuItem(menu, CmdHighLowBar, s.highLowBar);
    EnableMenuItem(menu, CmdLine, s.line);
    EnableMenuItem(menu, CmdHistogram, s.histogram);
    EnableMenuItem(menu, CmdCandlestick, s.candlestick);
    for (int c : {CmdDaily, CmdWeekly, CmdMonthly}) EnableMenuItem(menu, c, s.periods);
}

void InstallChartIntegration() {
    SetChartClassRegistrar(RegisterChartClasses);
    SetChartCreator(CreateChartWindow);
    SetActiveChartMenuRefresh(RefreshFromActiveChart);
    // The present hooks are read first and only some fields replaced, so indicatorsDialog, which
    // InstallDialogs sets, survives whichever of the two runs first.
    ChartWindowHooks hooks = GetChartWindowHooks();
    hooks.markGroupModified = MarkGroupModified;
    hooks.updateMenuState = UpdateMenuState;
    hooks.setGraphMenuState = ApplyGraphMenuState;
    hooks.dataWindow = FrameDataWindow;
    hooks.statusBar = FrameStatusBar;
    hooks.printChart = PrintFromChart;
    hooks.exportChart = RunExportDialog;
    hooks.ddeCommand = RunChartExportCommand;
    hooks.runAfterReply = RunCommandAfterReply;
    SetChartWindowHooks(hooks);
    InstallDrawing();
    InstallAttachmentDialogs();
    SetGroupChangedHook(MarkGroupModified);
    SetTextFontSaver(SaveFrameTextFont);
    SetPrintProgressCreator(CreatePrintProgressDialog);
}
