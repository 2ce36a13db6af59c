// The status bar on the pointer's path: every mouse move over a graph sets the date
// and value panels (two 1069 messages) and the bar repaints them. Offscreen, a bar of
// 1600 pixels in the default status font.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "graph/status_fields.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "ui/program_fonts.h"
#include "ui/status_bar.h"

namespace {

MsgResult HostProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    return DefaultWndProc(w, msg, wParam, lParam);
}

WindowHandle g_bar = nullptr;

void BM_PointerReadout(benchmark::State& state) {
    TempDir home;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("VEXLAR_HOME", home.path().c_str(), 1);
    StartPlatform();
    WindowClass cls;
    cls.name = "VxBenchFrame";
    cls.proc = HostProc;
    RegisterWindowClass(cls);
    const FontSpec font = DefaultFrameFont();
    WindowHandle frame = CreateWnd("VxBenchFrame", "bench", 0, Rect{0, 0, 1600, 1000}, nullptr, 0);
    g_bar = CreateStatusBar(frame, &font);
    MoveWnd(g_bar, Rect{0, 0, 1600, StatusBarHeight(font)});
    ShowWnd(g_bar, ShowNoActivate);
    SetStatusBarLocator([] { return g_bar; });
    int i = 0;
    char date[16], value[16];
    for (auto _ : state) {
        std::snprintf(date, sizeof date, "%02d/%02d/2024", 1 + i % 12, 1 + i % 28);
        std::snprintf(value, sizeof value, "%d.%03d", 100 + i % 500, i % 1000);
        SetStatusField(StatusDateField, date);
        SetStatusField(StatusValueField, value);
        UpdateWnd(g_bar);
        ++i;
    }
    SetStatusBarLocator(nullptr);
    DestroyWnd(frame);
}
BENCHMARK(BM_PointerReadout);

}  // namespace

BENCHMARK_MAIN();
