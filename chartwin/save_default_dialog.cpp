/*
 * Asks which default a chart's configuration should become and saves it there. The dialog
 * procedure saves nothing itself: it ends the dialog with the id of the pressed button, and
 * RunSaveDefaultDialog turns that id into the scope passed to SaveChartConfig. Any other result is
 * reported as Cancel.
 */
#include "chartwin/save_default_dialog.h"

#include "chartwin/chart_settings.h"
#include "chartwin/chart_window.h"
#include "graph/graph_settings.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace {

DialogTemplate SaveDefaultTemplate() {
    DialogTemplate t;
    t.caption = "Save Chart As Default";
    t.width = 640;
    t.height = 200;
    t.style = DialogCentred;
    // Buttons fill the column from x 16 to 156, and each explaining text starts at 172 beside its
    // button.
    t.controls = {
        {SaveDefaultStandardButton, ControlDefaultButton, "Standard Default", Rect{16, 18, 156, 46}},
        {100, ControlStatic,
         "Saves the selected chart's configuration as the application default.\n"
         "Any chart which has not been previously saved, and does not have\n"
         "a group default, will use this configuration when opened.",
         Rect{172, 12, 628, 72}},
        {SaveDefaultGroupButton, ControlPushButton, "Group Default", Rect{16, 94, 156, 122}},
        {101, ControlStatic,
         "Saves the selected chart's configuration as the group's default.\n"
         "Any chart within this group which has not been previously saved,\n"
         "will use this configuration when opened.",
         Rect{172, 88, 628, 148}},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{16, 160, 156, 188}},
    };
    return t;
}

MsgResult SaveDefaultProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam) {
    switch (msg) {
    case MsgInitDialog:
        EnableDlgItem(dialog, SaveDefaultGroupButton, !CurrentGroupFile().empty());
        return 1;
    case MsgCommand: {
        const int id = ParamLowUnsigned(wParam);
        // Only these three ids close the dialog; a command from any other control leaves it open.
        if (id == SaveDefaultStandardButton || id == SaveDefaultGroupButton || id == IdCancelButton) {
            EndDialog(dialog, id);
            return 1;
        }
        return 0;
    }
    default:
        return 0;
    }
}

// Follows the parent links until a window has none; a window without a parent is returned itself.
WindowHandle TopLevelOf(WindowHandle w) {
    WindowHandle top = w;
    for (WindowHandle p = GetParentWnd(w); p; p = GetParentWnd(p)) top = p;
    return top;
}

}  // namespace

int RunSaveDefaultDialog(WindowHandle chartWindow) {
    ChartData* chart = ChartDataOf(chartWindow);
    // A window that has no chart data counts as cancelled before a dialog is shown.
    if (!chart) return IdCancelButton;
    const int button = static_cast<int>(RunDialog(TopLevelOf(chartWindow), SaveDefaultTemplate(), SaveDefaultProc));
    if (button == SaveDefaultStandardButton) {
        // The group file is tested again after the dialog has closed, so a group default is saved
        // only while there is a file to hold it.
        SaveChartConfig(chartWindow, *chart, chart->symbol, SaveStandardDefault);
    } else if (button == SaveDefaultGroupButton && !CurrentGroupFile().empty()) {
        SaveChartConfig(chartWindow, *chart, chart->symbol, SaveGroupDefault);
    } else {
        return IdCancelButton;
    }
    return button;
}
