/*
 * Keeps the toolbar, status bar and data window arranged around the chart area and in step with
 * their menu items and settings. The handles and shown flags live in the one FrameState that
 * Frame() returns. The two bars keep their windows while hidden, whereas the data window is
 * created and destroyed as it is switched. CreateFramePanels must run before ShowFramePanels, and
 * the layout counts a bar only when its flag is on and its window exists.
 */
#include "app/frame_panels.h"

#include "app/frame.h"
#include "app/main_options.h"
#include "app/menu_table.h"
#include "chartwin/chart_window.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "ui/data_window.h"
#include "ui/status_bar.h"
#include "ui/tool_bar.h"

namespace {

void ShowPanel(WindowHandle panel, bool shown) {
    if (panel) ShowWnd(panel, shown ? ShowNoActivate : ShowHide);
}

void OpenDataWindow() {
    FrameState& f = Frame();
    if (!f.dataWindowPanel) f.dataWindowPanel = CreateDataWindow(f.frame, &f.dataFont);
}

// The data window shows the active chart, as the chart does when it is activated.
void ShowActiveChartReadout() {
    if (Frame().client) ShowChartInDataWindow(MdiGetActive(Frame().client));
}

// A bar's command: its flag, check mark and key, then the frame's layout.
void ToggleBar(bool& shown, int command, const char* key, WindowHandle panel) {
    // `shown` refers to the field in FrameState, and it is flipped first because LayOutFrame reads
    // it again through FrameToolBar or FrameStatusBar.
    shown = !shown;
    CheckMenuItem(GetWindowMenu(Frame().frame), command, shown);
    WriteProfileFlag("Main", key, shown, SettingsFile());
    ShowPanel(panel, shown);
    LayOutFrame(Frame().frame);
}

}  // namespace

void CreateFramePanels(WindowHandle frame) {
    FrameState& f = Frame();
    f.toolBarPanel = CreateToolBar(frame);
    f.statusBarPanel = CreateStatusBar(frame, &f.statusFont);
}

void ShowFramePanels(WindowHandle frame) {
    FrameState& f = Frame();
    ShowPanel(f.toolBarPanel, f.toolBar);
    ShowPanel(f.statusBarPanel, f.statusBar);
    LayOutFrame(frame);
    if (f.dataWindow) {
        OpenDataWindow();
        ShowActiveChartReadout();
        ActivateWnd(frame);
    }
}

void CloseDataWindow() {
    FrameState& f = Frame();
    if (f.dataWindowPanel && IsWnd(f.dataWindowPanel)) DestroyWnd(f.dataWindowPanel);
    // The handle must be cleared, since OpenDataWindow creates a window only when it is null.
    f.dataWindowPanel = nullptr;
}

void LayOutFrame(WindowHandle frame) {
    FrameState& f = Frame();
    if (!frame || IsWndMinimized(frame)) return;
    const Rect c = GetClientRect(frame);
    int top = 0, bottom = c.bottom;
    if (WindowHandle bar = FrameToolBar()) {
        MoveWnd(bar, Rect{0, 0, c.right, ToolBarHeight});
        top = ToolBarHeight;
    }
    if (WindowHandle bar = FrameStatusBar()) {
        const int height = StatusBarHeight(f.statusFont);
        // The status bar never rises above the toolbar's lower edge. With the toolbar at 36 and a
        // status height of 28, a client height of 300 gives 272; a height of 50 would give 22, so
        // 36 is used and the chart area gets no height.
        bottom = c.bottom - height > top ? c.bottom - height : top;
        MoveWnd(bar, Rect{0, bottom, c.right, c.bottom});
    }
    if (f.client) MoveWnd(f.client, Rect{0, top, c.right, bottom});
}

void ToggleToolBar() {
    FrameState& f = Frame();
    ToggleBar(f.toolBar, CmdToolBar, "ToolBar", f.toolBarPanel);
}

void ToggleStatusBar() {
    FrameState& f = Frame();
    ToggleBar(f.statusBar, CmdStatusBar, "StatusBar", f.statusBarPanel);
}

void ToggleDataWindow() {
    FrameState& f = Frame();
    // No LayOutFrame call follows, since the layout gives the data window no room.
    f.dataWindow = !f.dataWindow;
    CheckMenuItem(GetWindowMenu(f.frame), CmdDataWindow, f.dataWindow);
    WriteProfileFlag("Main", "DataWindow", f.dataWindow, SettingsFile());
    if (!f.dataWindow) {
        CloseDataWindow();
        return;
    }
    OpenDataWindow();
    ShowActiveChartReadout();
}

WindowHandle FrameToolBar() {
    const FrameState& f = Frame();
    return f.toolBar && IsWnd(f.toolBarPanel) ? f.toolBarPanel : nullptr;
}

WindowHandle FrameStatusBar() {
    const FrameState& f = Frame();
    return f.statusBar && IsWnd(f.statusBarPanel) ? f.statusBarPanel : nullptr;
}

WindowHandle FrameDataWindow() {
    const FrameState& f = Frame();
    return IsWnd(f.dataWindowPanel) ? f.dataWindowPanel : nullptr;
}
