// A small program over the platform layer: a frame with a menu, an MDI client and
// two chart-like children that draw lines, a styled grid and text in a y-up
// mapping. `--render FILE` paints the frame into a PNG and exits; `--quit-after MS`
// ends the loop after a while (screenshots under a virtual display).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/offscreen.h"
#include "platform/window.h"

namespace {

// Runs a frame window, an MDI client and two self-drawing chart children from one message loop.
// main parses the options, builds the windows, then either renders one image or enters the loop.
// Menu picks and shortcut keys reach FrameProc as command numbers, and it arranges the children
// through g_client. Each child receives its variant at creation and reads it back at every paint.
enum Command { CmdExit = 516, CmdCascade = 548, CmdTileHorizontal = 549, CmdTileVertical = 550, CmdNext = 553 };

// Set by main only after the frame exists, because the client is created as the frame's child.
WindowHandle g_client = nullptr;

// Commands without a case, such as menu items 1024 and 1027, leave the inner switch and end in
// DefaultWndProc like unhandled messages.
MsgResult FrameProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    switch (msg) {
        case MsgCommand:
            switch (ParamLowUnsigned(wp)) {
                case CmdExit: QuitMessageLoop(0); return 0;
                case CmdCascade: MdiCascade(g_client); return 0;
                case CmdTileHorizontal: MdiTile(g_client, false); return 0;
                case CmdTileVertical: MdiTile(g_client, true); return 0;
                case CmdNext: MdiNext(g_client, false); return 0;
                default: break;
            }
            break;
        case MsgClose: QuitMessageLoop(0); return 0;
        case MsgTimer: QuitMessageLoop(0); return 0;  // --quit-after
        default: break;
    }
    return DefaultWndProc(w, msg, wp, lp);
}

// Window word 0 holds the child's variant (0 or 1).
MsgResult ChartProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgCreate) {
        auto* info = reinterpret_cast<const CreateInfo*>(lp);
        // createParam carries the number 0 or 1 itself, not an address, so it must never be
        // dereferenced.
        SetWindowWord(w, 0, reinterpret_cast<MsgParam>(info->createParam));
        return 0;
    }
    if (msg == MsgSize) {
        // Grid spacing, curve and label position derive from the client size, so a new size makes
        // the whole picture stale.
        InvalidateWnd(w);
        return 0;
    }
    if (msg != MsgPaint) return DefaultWndProc(w, msg, wp, lp);
    auto* dc = reinterpret_cast<DrawContext*>(wp);
    const int variant = static_cast<int>(GetWindowWord(w, 0));
    Rect c = GetClientRect(w);
    const int width = c.right, height = c.bottom;
    dc->FillRect(c, MakeColor(255, 255, 255));

    // Title in the text mapping.
    FontSpec title;
    title.height = -14;
    title.weight = 700;
    dc->SetFont(title);
    dc->SetBackgroundMode(BackgroundTransparent);
    dc->SetTextAlign(AlignLeft | AlignTop);
    dc->TextOut(6, 4, variant == 0 ? "IBM  Daily  (dashed grid)" : "MSFT  Weekly  (dotted grid)");

    // The plot below the title, y up.
    const int top = 24, plotH = std::max(1, height - top - 4);
    dc->Save();
    dc->SetAnisotropic(true);
    dc->SetWindowExtent(width, plotH);
    // The negative extent makes y grow upwards from the origin set next. With height 200, plotH is
    // 172: y 0 maps to 196 and y 172 to 24, which is top.
    dc->SetViewportExtent(width, -plotH);
    dc->SetViewportOrigin(0, top + plotH);
    dc->SetPen(Pen{variant == 0 ? PenDash : PenDot, 1, MakeColor(128, 128, 128)});
    for (int y = plotH / 5; y < plotH; y += plotH / 5) {
        dc->MoveTo(0, y);
        dc->LineTo(width, y);
    }
    dc->SetPen(Pen{PenSolid, 2, variant == 0 ? MakeColor(0, 0, 192) : MakeColor(192, 0, 0)});
    for (int x = 0; x < width; x += 3) {
        // The amplitudes add up to 0.45 around 0.5, so v stays between 0.05 and 0.95 and the curve
        // inside the plot. With plotH 172, variant 0 starts at y 86; variant 1 starts further
        // along the slow wave, at y 145.
        double v = 0.5 + 0.35 * std::sin((x + variant * 40) / 23.0) + 0.1 * std::sin(x / 5.0);
        int y = static_cast<int>(v * plotH);
        if (x == 0) dc->MoveTo(x, y);
        else dc->LineTo(x, y);
    }
    FontSpec label;
    label.height = -12;
    dc->SetFont(label);
    dc->SetTextColor(MakeColor(0, 110, 0));
    dc->SetTextAlign(AlignRight | AlignBottom);
    dc->TextOut(width - 6, 6, "upright text at the bottom right");
    // The border below is given in client coordinates with y down, so the y-up mapping has to be
    // gone first.
    dc->Restore(-1);

    dc->SetPen(Pen{PenSolid, 1, MakeColor(0, 0, 0)});
    dc->SetBrush(Brush{true, 0});
    dc->Rectangle(0, top, width, height - 3);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* render = nullptr;
    int quitAfter = 0;
    static const char kUsage[] =
        "Usage: platform_demo [--render FILE] [--quit-after MS]\n"
        "\n"
        "A small program over the platform layer: a frame, an MDI client and two children.\n"
        "\n"
        "Options:\n"
        "  --render FILE    paint the frame into a PNG and exit\n"
        "  --quit-after MS  end the message loop after MS milliseconds\n"
        "  --help           show this text\n";
    // Parsing finishes before StartPlatform, so help and usage errors create no window. An option
    // lacking its value fails the i + 1 test and lands in the error branch; a repeated option
    // keeps the last value.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (!std::strcmp(argv[i], "--render") && i + 1 < argc) {
            render = argv[++i];
        } else if (!std::strcmp(argv[i], "--quit-after") && i + 1 < argc) {
            quitAfter = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "platform_demo: unknown or incomplete option %s\n", argv[i]);
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    StartPlatform(argc, argv);
    WindowClass frameClass;
    frameClass.name = "DemoFrame";
    frameClass.proc = FrameProc;
    frameClass.background = MakeColor(128, 128, 128);
    WindowClass chartClass;
    chartClass.name = "DemoChart";
    chartClass.proc = ChartProc;
    // Room for window word 0, where ChartProc keeps the variant.
    chartClass.windowWords = 1;
    RegisterWindowClass(frameClass);
    RegisterWindowClass(chartClass);

    MenuHandle bar = CreateMenuFromTable({
        {0, "&File", MenuPopup, {{515, "&Open Chart...\tCtrl+O", MenuGrayed, {}}, {0, "", MenuSeparator, {}}, {CmdExit, "E&xit", 0, {}}}},
        {0, "&Tools", MenuPopup, {{1027, "&Normal", MenuChecked, {}}, {1024, "Trend &Line", 0, {}}}},
        {0, "&Window", MenuPopup, {{CmdCascade, "&Cascade", 0, {}}, {CmdTileVertical, "Tile &Vertical", 0, {}},
                                   {CmdTileHorizontal, "Tile &Horizontal", 0, {}}}},
    });
    WindowHandle frame = CreateWnd("DemoFrame", "Vexlar Charts - platform demo", 0, Rect{20, 20, 820, 580}, nullptr, 0);
    SetWindowMenu(frame, bar);
    // CmdNext has no menu item; Tab is its trigger.
    SetAccelerators(frame, {{'T', ModControl, CmdTileVertical}, {KeyTab, 0, CmdNext}});
    // Position 2 counts from 0 and means the Window popup; a menu inserted before it shifts this
    // index.
    MdiClientInfo info{GetSubMenu(bar, 2), 6000};
    g_client = CreateWnd("mdiclient", "", StyleChild | StyleVisible, GetClientRect(frame), frame, 1, &info);
    ShowWnd(frame, ShowNormal);
    const Rect any{DefaultPosition, DefaultPosition, DefaultPosition, DefaultPosition};
    MdiCreateChild(g_client, "DemoChart", "IBM.CSV", 0, any, reinterpret_cast<void*>(0));
    MdiCreateChild(g_client, "DemoChart", "MSFT.CSV", 0, any, reinterpret_cast<void*>(1));
    MdiTile(g_client, true);
    ProcessPendingMessages();

    if (render) {
        bool ok = RenderWindowToPng(frame, render);
        std::printf("%s %s\n", ok ? "wrote" : "could not write", render);
        return ok ? 0 : 1;
    }
    // A --render run has already returned, so --quit-after has no effect with it. atoi yields 0
    // for text that is not a number, which sets no timer.
    if (quitAfter > 0) SetTimer(frame, 1, quitAfter);
    return RunMessageLoop();
}
