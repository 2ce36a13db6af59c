// The frame as a user sees it, for a screenshot under a virtual display: two sample
// charts tiled side by side, the first with RSI and MACD panes. Ends after the time
// given (milliseconds, default 5000).
//   xvfb-run -a -s "-screen 0 1280x860x24" tests/app/frame_screenshot.sh BUILD_DIR OUT.png
#include <cstdlib>
#include <string>

#include "app/chart_integration.h"
#include "app/frame.h"
#include "app/menu_table.h"
#include "vocabulary/messages.h"
#include "app/startup.h"
#include "chartwin/chart_window.h"
#include "chartwin/pane_list.h"
#include "indicators/catalog.h"
#include "platform/window.h"

namespace {

MsgResult QuitProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgTimer) {
        GlobalOptions().promptGroup = 0;
        if (Frame().frame) DestroyWnd(Frame().frame);
        return 0;
    }
    return DefaultWndProc(w, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    const int ms = argc > 1 ? std::atoi(argv[1]) : 5000;
    StartPlatform(argc, argv);
    InstallChartIntegration();
    WindowHandle frame = StartFrameForTests();
    if (!frame) return 1;
    const std::string samples = VEXLAR_SOURCE_DIR "/samples/";
    WindowHandle acme = OpenDataFile(samples + "ACME.CSV");
    OpenDataFile(samples + "CORNF.CSV");
    if (!acme) return 1;
    ProcessPendingMessages();
    PaneList list;
    for (const char* code : {"RSI", "MACD"}) AddPane(list, code, FindIndicator(code, ChartDataOf(acme)->format));
    SendMsg(acme, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));
    SendMsg(frame, MsgCommand, CmdTileVertical);

    WindowClass cls;
    cls.name = "ScreenshotQuit";
    cls.proc = QuitProc;
    RegisterWindowClass(cls);
    SetTimer(CreateWnd("ScreenshotQuit", "", 0, Rect{0, 0, 1, 1}, nullptr, 0), 1, ms);
    return RunMessageLoop();
}
