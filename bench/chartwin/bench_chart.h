// A chart window of 1600 x 1000 over a data file written by the benchmark, with the
// price pane and eight indicator panes, offscreen.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart/data_reader.h"
#include "chart/dates.h"
#include "chartwin/chart_window.h"
#include "graph/paint.h"
#include "platform/offscreen.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"

// Opens a chart window offscreen for benchmarks to measure. A caller passes price text, from
// BenchDailyText or its own, to BenchChart, which writes it beside a settings file in a temporary
// directory and opens it under a plain host window. The chart handle must be checked for null
// before use.
inline MsgResult BenchHostProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    return DefaultWndProc(w, msg, wParam, lParam);
}

// `records` weekday records from `firstDay` (a day number), DOHLCV, as lines of the file.
inline std::string BenchDailyText(int records, int firstDay) {
    std::string text = "DOHLCV\n";
    int day = firstDay;
    // The day advances once per record and again past weekends, so when firstDay is a Friday,
    // record 1 falls on the Monday, three days later.
    for (int i = 0; i < records; ++i, ++day) {
        while (Weekday(day) < 2) ++day;
        const CalendarDate c = DateFromDayNumber(day);
        const double close = 50.0 + (i % 23) * 0.7 + i * 0.02;
        char line[128];
        std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d\n", c.month, c.day, c.year + 1900,
                      close - 0.3, close + 0.9, close - 1.1, close, 20000 + 311 * (i % 13));
        text += line;
    }
    return text;
}

struct BenchChart {
    TempDir dir;
    WindowHandle host = nullptr;
    WindowHandle chart = nullptr;

    // "BENCH.CSV" holding `text`, opened keeping at most `maxData` records.
    BenchChart(int zoomType, const std::string& text, int maxData) {
        // The last argument 0 keeps a platform already set in the environment; VEXLAR_HOME is
        // replaced for each chart.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("VEXLAR_HOME", dir.path().c_str(), 1);
        dir.Write("BENCH.CSV", text);
        dir.Write("VEXLAR.INI", "[DefaultChart]\nGrfCount=8\nGrf1=13,RSI\nGrf2=15,MACD\nGrf3=0,Vol\nGrf4=16,CCI\n"
                                "Grf5=18,STOCH\nGrf6=7,PROC\nGrf7=1,OBV\nGrf8=23,PCTR\nZoomType=" +
                                    std::to_string(zoomType) + "\n");
        ProfileFlushCache();
        StartPlatform();
        UpdateLabelFontMetrics();
        RegisterChartWindowClasses();
        if (!IsWindowClassRegistered("VxBenchHost")) {
            WindowClass cls;
            cls.name = "VxBenchHost";
            cls.proc = BenchHostProc;
            RegisterWindowClass(cls);
        }
        GlobalOptions().maxData = maxData;
        host = CreateWnd("VxBenchHost", "bench", 0, Rect{0, 0, 1600, 1000}, nullptr, 0);
        // CreateChartWindow is not passed the directory, so the shared request must be filled
        // first; the fresh OpenRequest drops fields left by an earlier chart.
        OpenRequest& r = CurrentOpenRequest();
        r = OpenRequest{};
        std::snprintf(r.fileName, sizeof r.fileName, "BENCH.CSV");
        std::snprintf(r.directory, sizeof r.directory, "%s", dir.path().c_str());
        std::snprintf(r.symbol, sizeof r.symbol, "BENCH.CSV");
        chart = CreateChartWindow(host, "BENCH.CSV", 0);
        ProcessPendingMessages();
    }
    // This body runs before dir is destroyed, so the host window goes before the files.
    ~BenchChart() {
        if (host) DestroyWnd(host);
        unsetenv("VEXLAR_HOME");
    }
    std::string Path() const { return dir.path() + "/BENCH.CSV"; }
};
