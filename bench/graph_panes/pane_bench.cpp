// Painting a price pane and saving a chart's graph settings.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vocabulary/messages.h"
#include "chart/chart_data.h"
#include "graph/graph_settings.h"
#include "graph/paint.h"
#include "graph/pane.h"
#include "graph/plot_window.h"
#include "indicators/catalog.h"
#include "platform/profile.h"
#include "platform/window.h"

namespace {

// Shared by both sides of the paint benchmark: FillChart rewrites it, and BenchChartProc hands out
// its address to whichever window asks. At namespace scope it outlives those windows, so the
// pointer stays valid.
ChartData g_chart;

// Answers two messages itself and passes the rest to DefaultWndProc.
MsgResult BenchChartProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgGetChartData) return reinterpret_cast<MsgResult>(&g_chart);
    // The answer goes back through lParam, which must hold the address of a double; the returned 0
    // is not the value.
    if (msg == MsgGetPixelsPerRecord) {
        *reinterpret_cast<double*>(lParam) = 1.0;
        return 0;
    }
    return DefaultWndProc(w, msg, wParam, lParam);
}

// Releases the old series before the record is overwritten. n must be at least 1 and at most
// 65535, because capacity is cast to 16 bits; the largest argument used here is 16384.
void FillChart(int n) {
    ReleaseSeries(g_chart);
    g_chart = ChartData{};
    std::strcpy(g_chart.format, "DOHLCV");
    std::strcpy(g_chart.symbol, "BENCH.CSV");
    g_chart.count = n;
    g_chart.capacity = static_cast<std::uint16_t>(n);
    g_chart.period = g_chart.sourcePeriod = PeriodDaily;
    const int series[] = {SerDate, SerVolume, SerOpen, SerHigh, SerLow, SerClose};
    for (int s : series) {
        // The loop below writes by index, so the six series must have their full length first.
        g_chart.present[s] = true;
        g_chart.series[s].assign(n, 0);
    }
    for (int i = 0; i < n; ++i) {
        // Closes climb by 37 and wrap below 59000: record 243 gives 58991, record 244 gives 50028.
        // With the offsets below, prices run from 49100 to 59699, inside the fixed ranges set
        // after the loop.
        const std::int32_t close = 50000 + (i * 37) % 9000;
        // Months of 28 days make 336 records a year, so dates ascend without repeats: record 335
        // is 28 December 1990 and record 336 is 1 January 1991.
        g_chart.series[SerDate][i] = static_cast<std::int32_t>(PackDate(1990 + i / 336, 1 + (i / 28) % 12, 1 + i % 28));
        g_chart.series[SerClose][i] = close;
        g_chart.series[SerOpen][i] = close - 300;
        g_chart.series[SerHigh][i] = close + 700;
        g_chart.series[SerLow][i] = close - 900;
        g_chart.series[SerVolume][i] = 1000 + i % 500;
    }
    g_chart.ranges[RngHigh] = {60000, 40000};
    g_chart.ranges[RngLow] = {60000, 40000};
    g_chart.ranges[RngClose] = {60000, 40000};
    g_chart.ranges[RngOpen] = {60000, 40000};
    g_chart.ranges[RngVolume] = {1500, 1000};
    g_chart.firstVisible = 0;
    g_chart.lastVisible = n - 1;
    g_chart.visibleCount = n;
}

WindowHandle MakePane(WindowHandle chart, const char* code) {
    return CreateWnd(PaneWindowClass, "", StyleChild | StyleVisible, Rect{0, 0, 800, 300}, chart, 1,
                     const_cast<char*>(code));
}

// One paint of the price graph (bars with two averages) into an offscreen image.
void BM_PaintPricePane(benchmark::State& state) {
    FillChart(static_cast<int>(state.range(0)));
    WindowHandle chart = CreateWnd("VxBenchChart", "", StyleVisible, Rect{0, 0, 820, 320}, nullptr, 0);
    WindowHandle pane = MakePane(chart, nullptr);
    WindowHandle plot = GetPaneData(pane)->plotWindow;
    // A reference, so the style and averages set below change the plot window's own spec and not a
    // copy.
    GraphSpec& spec = *PlotSpec(plot);
    spec.style = StyleBar;
    spec.averages[0] = {10, AverageSimple, 12, 0, 0.0};
    spec.averages[1] = {30, AverageExponential, 9, 0, 0.0};
    const Rect r = GetClientRect(plot);
    Image image(r.right, r.bottom);
    for (auto _ : state) {
        auto dc = image.Draw();
        // The background fill and the drawing context are created anew per iteration and count in
        // the measured time.
        dc->FillRect(r, ColorBlack);
        PaintGraph(plot, *dc, r, 0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    DestroyWnd(chart);
}
BENCHMARK(BM_PaintPricePane)->Arg(512)->Arg(4096)->Arg(16384)->Unit(benchmark::kMillisecond);

// Saving the keys of one graph into a group file that already holds a few charts.
void BM_WriteGraphSettings(benchmark::State& state) {
    const std::string dir = std::string("/tmp/vexlar-bench-") + std::to_string(getpid());
    mkdir(dir.c_str(), 0755);
    const SettingsFiles files{dir + "/VEXLAR.INI", dir + "/GROUP.GRP"};
    GraphSpec spec;
    spec.indicator = GraphKindOf(*IndicatorAt(RowRsi));
    spec.graphNumber = 1;
    // These eight writes are untimed setup; the timed loop then saves the same graph repeatedly
    // under one further chart name.
    for (int c = 0; c < 8; ++c) WriteGraphSettings(spec, ("CHART" + std::to_string(c) + ".CSV").c_str(), files);
    for (auto _ : state) WriteGraphSettings(spec, "IBM.CSV", files);
    // rmdir removes only an empty directory, so both files go first.
    std::remove(files.groupFile.c_str());
    std::remove(files.settingsFile.c_str());
    rmdir(dir.c_str());
}
BENCHMARK(BM_WriteGraphSettings)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a value already set by the caller. Qt reads the variable at
    // startup, so it comes before StartPlatform.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    StartPlatform();
    SetGraphKindLookup(FindGraphKind);
    RegisterGraphPaneClasses();
    WindowClass cls;
    // Must equal the class name that BM_PaintPricePane passes to CreateWnd, and must be registered
    // before the benchmarks run.
    cls.name = "VxBenchChart";
    cls.proc = BenchChartProc;
    RegisterWindowClass(cls);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
