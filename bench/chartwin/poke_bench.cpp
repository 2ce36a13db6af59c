// Records poked into a chart window (1060) of 2,000 records, MaxData 2,000, four
// indicator panes, all data shown: 100,000 pokes in a row, the mean cost of the first
// thousand and of the last thousand. The chart holds at most MaxData records, so the
// two must be alike.
#include <benchmark/benchmark.h>

#include <chrono>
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
#include "vocabulary/messages.h"

namespace {

// Measures whether adding records to a full chart gets slower as they accumulate. The benchmark
// writes a file of daily records, opens it in a chart under a plain host window, then sends
// further records one at a time as text and times each send. Line formats both the file's records
// and the sent ones, so the two share one layout.
MsgResult HostProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    return DefaultWndProc(w, msg, wParam, lParam);
}

constexpr int Records = 2000;
constexpr int Pokes = 100000;
constexpr int Window = 1000;

std::string Line(int day, int i) {
    const CalendarDate c = DateFromDayNumber(day);
    // Both terms wrap, so the close stays between 50 and 85.38 however large i grows, and late
    // pokes carry prices like the early ones.
    const double close = 50.0 + (i % 23) * 0.7 + (i % 1000) * 0.02;
    char line[128];
    std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d", c.month, c.day, c.year + 1900, close - 0.3,
                  close + 0.9, close - 1.1, close, 20000 + 311 * (i % 13));
    // No newline here: a poke is one bare record, and the file loop adds its own.
    return line;
}

void BM_PokeCostFirstAndLast(benchmark::State& state) {
    TempDir dir;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("VEXLAR_HOME", dir.path().c_str(), 1);
    std::string text = "DOHLCV\n";
    int day = DayNumber(1995, 1, 2);
    for (int i = 0; i < Records; ++i, ++day) text += Line(day, i) + "\n";
    dir.Write("BENCH.CSV", text);
    dir.Write("VEXLAR.INI", "[DefaultChart]\nGrfCount=4\nGrf1=13,RSI\nGrf2=15,MACD\nGrf3=0,Vol\nGrf4=16,CCI\nZoomType=1\n");
    ProfileFlushCache();
    StartPlatform();
    UpdateLabelFontMetrics();
    RegisterChartWindowClasses();
    if (!IsWindowClassRegistered("VxPokeHost")) {
        WindowClass cls;
        cls.name = "VxPokeHost";
        cls.proc = HostProc;
        RegisterWindowClass(cls);
    }
    GlobalOptions().maxData = Records;
    WindowHandle host = CreateWnd("VxPokeHost", "bench", 0, Rect{0, 0, 1600, 1000}, nullptr, 0);
    OpenRequest& r = CurrentOpenRequest();
    r = OpenRequest{};
    std::snprintf(r.fileName, sizeof r.fileName, "BENCH.CSV");
    std::snprintf(r.directory, sizeof r.directory, "%s", dir.path().c_str());
    std::snprintf(r.symbol, sizeof r.symbol, "BENCH.CSV");
    WindowHandle chart = CreateChartWindow(host, "BENCH.CSV", 0);
    ProcessPendingMessages();
    // Requiring all 2,000 records means the chart is already at its limit at the first poke, so
    // both averages are taken at the same size.
    if (!chart || ChartDataOf(chart)->count != Records) {
        state.SkipWithError("the chart did not open");
        return;
    }
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Clock::duration first{}, last{};
        int pokeDay = DayNumber(2003, 1, 1);
        for (int i = 0; i < Pokes; ++i) {
            // The 100,000 pokes advance the date 6,250 days, from 1 January 2003 to 11 February
            // 2020. The file's own records end in June 2000, before the first poke.
            if (i % 16 == 15) ++pokeDay;  // sixteen records a day keep the dates within reach of today
            // Formatted before the clock starts, so only the send is timed; the string outlives
            // the call that receives its pointer.
            const std::string line = Line(pokeDay, i);
            const auto t0 = Clock::now();
            if (!SendMsg(chart, MsgNewData, 0, reinterpret_cast<MsgParam>(line.c_str()))) {
                state.SkipWithError("a poke was refused");
                return;
            }
            const auto spent = Clock::now() - t0;
            // Pokes 0 to 999 count towards first and 99,000 to 99,999 towards last; those between
            // are sent but not reported.
            if (i < Window) first += spent;
            if (i >= Pokes - Window) last += spent;
        }
        state.counters["first_us"] = std::chrono::duration<double, std::micro>(first).count() / Window;
        state.counters["last_us"] = std::chrono::duration<double, std::micro>(last).count() / Window;
        state.counters["records"] = ChartDataOf(chart)->count;
    }
    DestroyWnd(host);
    unsetenv("VEXLAR_HOME");
}
// One iteration is the whole run; a second would start again from 2003 on a chart already filled
// up to 2020.
BENCHMARK(BM_PokeCostFirstAndLast)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
