// A stand-in chart window for pane tests: it answers 1029 with its ChartData, 1066
// with a fixed pixel width per record, 1080 with configured date-tick positions, and
// 1046 by making the pane the active graph (and redrawing every pane's frame).
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vocabulary/messages.h"
#include "chart/chart_data.h"
#include "graph/graph_settings.h"
#include "graph/graph_spec.h"
#include "graph/paint.h"
#include "graph/pane.h"
#include "graph/plot_window.h"
#include "indicators/catalog.h"
#include "graph/graph_request.h"
#include "platform/message_box.h"
#include "platform/offscreen.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"

// Supplies what a pane test runs in: a chart window procedure that answers from a TestChart, a
// handler that draws no series, made-up records, and a gtest fixture that creates and destroys the
// windows. The TestChart pointer travels through the creation parameter into the window's word 0,
// so a test can change `tc` and the next message sees it. SetUp saves the global options and
// resets data and script before each test; panes made by MakePane are remembered for frame redraws
// and for TearDown.
struct TestChart {
    ChartData chart;
    double pixelsPerRecord = 10.0;
    std::vector<std::uint16_t> ticks;  // answer to 1080; empty: no block
    std::vector<WindowHandle> panes;
    int selections = 0;
    std::vector<int> commands;  // MsgCommand ids received (the popup's commands)
};

inline MsgResult TestChartProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    auto* tc = reinterpret_cast<TestChart*>(GetWindowWord(w, 0));
    // Handled before the null check below, since this message stores the pointer that the check
    // looks for; messages arriving earlier get default handling.
    if (msg == MsgCreate) {
        SetWindowWord(w, 0, reinterpret_cast<MsgParam>(reinterpret_cast<const CreateInfo*>(lParam)->createParam));
        return 0;
    }
    if (!tc) return DefaultWndProc(w, msg, wParam, lParam);
    switch (msg) {
    case MsgGetChartData:
        return reinterpret_cast<MsgResult>(&tc->chart);
    case MsgGetPixelsPerRecord:
        *reinterpret_cast<double*>(lParam) = tc->pixelsPerRecord;
        return 0;
    case MsgDateLabelPositions:
        if (tc->ticks.empty()) return 0;
        // The block is handed over as an integer and no pointer to it is kept here, so freeing it
        // falls to the receiver.
        return reinterpret_cast<MsgResult>(new DateTickBlock{tc->ticks});
    case MsgCommand:
        tc->commands.push_back(ParamLowUnsigned(wParam));
        return 0;
    case MsgSelectPane:
        ++tc->selections;
        // Set before the loop, so that a pane looking up the active graph while it redraws its
        // frame finds the new one.
        tc->chart.activeGraph = reinterpret_cast<WindowHandle>(lParam);
        for (WindowHandle p : tc->panes) SendMsg(p, MsgDrawPaneFrame);
        return 0;
    default:
        return DefaultWndProc(w, msg, wParam, lParam);
    }
}

// A handler that draws nothing, so that a plot shows only its background, grids and
// title; its title, readout and parameter answer are scripted.
struct QuietScript {
    std::string title;      // claimed base title when not empty
    int hasParameters = 1;  // answer to 1041
};
inline QuietScript quiet;

inline int QuietHandler(GraphRequest& r) {
    switch (r.request) {
    case ReqTitle:
        if (quiet.title.empty()) return 0;
        std::snprintf(static_cast<char*>(r.result), TitleSize, "%s", quiet.title.c_str());
        return 1;
    case ReqLinePoint:
    case ReqHistogramPoint:
    case ReqBarPoint:
        // Returning 1 claims the request, and the cleared flag says there is no point at this
        // record.
        static_cast<PlotPoint*>(r.result)->valid = 0;
        return 1;
    case ReqReadout:
        std::snprintf(static_cast<char*>(r.result), ReadoutSize, "Test\t%d", r.index);
        return 1;
    case MsgHasParameters:
        // The answer travels in `reply`; the return value only claims the request, so "no
        // parameters" (0) is still an answer.
        r.reply = quiet.hasParameters;
        return 1;
    default:
        return 0;
    }
}
inline const GraphKind kQuiet{"TEST", "Test", QuietHandler};

// A chart of `n` daily records with closes 100, 101, ... and volumes 1000, 1100, ...
inline void FillChart(ChartData& c, int n, const char* format = "DOHLCV") {
    std::strncpy(c.format, format, FormatSize - 1);
    std::strncpy(c.sourceFormat, format, FormatSize - 1);
    std::strncpy(c.symbol, "TEST.CSV", SymbolSize - 1);
    c.period = PeriodDaily;
    c.sourcePeriod = PeriodDaily;
    c.count = n;
    c.capacity = static_cast<std::uint16_t>(n);
    // Only these six series are marked present. CreationByCode relies on the chart lacking what
    // "OI" needs.
    const int series[] = {SerDate, SerVolume, SerOpen, SerHigh, SerLow, SerClose};
    for (int s : series) {
        c.present[s] = true;
        c.series[s].assign(n, 0);
    }
    for (int i = 0; i < n; ++i) {
        // Prices are stored in thousandths, and the closes fall back now and then: record 6 gives
        // 100 + 6 + 1 = 107000, record 7 gives 100 + 0 + 1 = 101000.
        const std::int32_t close = (100 + i % 7 + i / 5) * 1000;
        // Each month gets 28 records, so every day number is valid: record 30 is 3 February.
        // Beyond 336 records the month would pass 12.
        c.series[SerDate][i] = static_cast<std::int32_t>(PackDate(1998, 1 + i / 28, 1 + i % 28));
        c.series[SerClose][i] = close;
        c.series[SerOpen][i] = close - 500;
        c.series[SerHigh][i] = close + 1000;
        c.series[SerLow][i] = close - 1000;
        c.series[SerVolume][i] = 1000 + 100 * (i % 9);
    }
    const int ranged[][2] = {{RngVolume, SerVolume}, {RngOpen, SerOpen}, {RngHigh, SerHigh},
                             {RngLow, SerLow}, {RngClose, SerClose}};
    for (const auto& rs : ranged) {
        SeriesRange& r = c.ranges[rs[0]];
        r = {RangeResetMax, RangeResetMin};
        for (std::int32_t v : c.series[rs[1]]) {
            if (v > r.maximum) r.maximum = v;
            if (v < r.minimum) r.minimum = v;
        }
    }
    c.firstVisible = 0;
    c.lastVisible = n - 1;
    c.visibleCount = n;
}

// Message boxes shown during a test, answered at once with OK.
inline std::vector<std::string>& ShownMessages() {
    static std::vector<std::string> texts;
    return texts;
}
inline int CaptureMessageBox(WindowHandle, const char* text, const char*, unsigned) {
    ShownMessages().push_back(text ? text : "");
    return IdOk;
}

class PaneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StartPlatform();
        SetGraphKindLookup(FindGraphKind);
        RegisterGraphPaneClasses();
        WindowClass cls;
        cls.name = "VxTestChart";
        cls.proc = TestChartProc;
        cls.windowWords = 1;
        RegisterWindowClass(cls);
    }

    void SetUp() override {
        // Each test has its own directory, so entries cached from the previous one must be dropped
        // before settings are read.
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        ProfileFlushCache();
        options = GlobalOptions();
        UpdateLabelFontMetrics();
        // Set after the metrics update so that the update cannot replace it. The layout tests
        // count on a label column of exactly 60 pixels.
        CurrentLabelFont().labelWidth = 60;
        FillChart(tc.chart, 20);
        ShownMessages().clear();
        quiet = QuietScript{};
        SetMessageBoxImpl(CaptureMessageBox);
    }
    void TearDown() override {
        // Tests may destroy panes themselves, and those handles stay in the list; hence the check.
        for (WindowHandle p : tc.panes)
            if (IsWnd(p)) DestroyWnd(p);
        if (chartWindow) DestroyWnd(chartWindow);
        GlobalOptions() = options;
        SetCurrentGroupFile("");
        unsetenv("VEXLAR_HOME");
        SetMessageBoxImpl(nullptr);
        // An unexpected message box fails the test. A test that provokes one on purpose must clear
        // the list before it ends.
        EXPECT_TRUE(ShownMessages().empty()) << ShownMessages().front();
    }

    WindowHandle MakeChartWindow(int width, int height) {
        chartWindow = CreateWnd("VxTestChart", "chart", StyleVisible, Rect{0, 0, width, height}, nullptr, 0, &tc);
        return chartWindow;
    }
    // A pane of the test chart; `code` null makes the price pane.
    WindowHandle MakePane(const char* code, const Rect& r) {
        // Sized for this one pane plus 20 pixels, so a test that stacks panes should call
        // MakeChartWindow first.
        if (!chartWindow) MakeChartWindow(r.right + 20, r.bottom + 20);
        WindowHandle pane = CreateWnd(PaneWindowClass, "", StyleChild | StyleVisible, r, chartWindow,
                                      100 + static_cast<int>(tc.panes.size()), const_cast<char*>(code));
        // Failed creations are not recorded, so TearDown and the frame redraws meet only panes
        // that were really made.
        if (pane) tc.panes.push_back(pane);
        ProcessPendingMessages();
        return pane;
    }
    // The window as painted now: invalidated first, so that it repaints from its records.
    static Image Fresh(WindowHandle w) {
        InvalidateWnd(w);
        return RenderWindow(w);
    }
    WindowHandle PlotOf(WindowHandle pane) { return GetPaneData(pane)->plotWindow; }
    WindowHandle LabelsOf(WindowHandle pane) { return GetPaneData(pane)->labelWindow; }

    TempDir home;
    MainOptions options;
    TestChart tc;
    WindowHandle chartWindow = nullptr;
};
