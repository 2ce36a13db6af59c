// One record poked through the session bus into a running program until the
// acknowledgement: the client's connect, poke and disconnect, the append, the
// recomputation of eight indicator panes and their repaint (offscreen, 1600 x 1000).
// Run it on a bus of its own: dbus-run-session -- build/bench/service_bench
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "chart/dates.h"
#include "platform/dde.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

std::string RecordLine(int i) {
    const CalendarDate c = DateFromDayNumber(DayNumber(1990, 1, 1) + i);
    const double close = 50.0 + (i % 23) * 0.7 + i * 0.002;
    char line[128];
    std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d", c.month, c.day, c.year + 1900, close - 0.3,
                  close + 0.9, close - 1.1, close, 20000 + 311 * (i % 13));
    return line;
}

// The program with one chart of 2000 records and eight indicator panes.
struct RunningProgram {
    TempDir home;
    pid_t pid = -1;

    explicit RunningProgram(int zoomType) {
        std::string text = "DOHLCV\n";
        for (int i = 0; i < 2000; ++i) text += RecordLine(i) + "\n";
        home.Write("BENCH.CSV", text);
        home.Write("VEXLAR.INI", "[Main]\nMaxData=65000\nPromptGroup=0\nOpenChartMax=1\nWindowPos=0,0,1600,1000\n"
                                 "[DefaultChart]\nGrfCount=8\nGrf1=13,RSI\nGrf2=15,MACD\nGrf3=0,Vol\nGrf4=16,CCI\n"
                                 "Grf5=18,STOCH\nGrf6=7,PROC\nGrf7=1,OBV\nGrf8=23,PCTR\nZoomType=" +
                                     std::to_string(zoomType) + "\n");
        std::vector<std::string> env{"VEXLAR_HOME=" + home.path(), "QT_QPA_PLATFORM=offscreen"};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("VEXLAR_HOME=", 0) != 0 && std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0)
                env.push_back(*e);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = VEXLAR_BINARY_DIR "/vexlar", noSplash = "--no-splash", file = home.File("BENCH.CSV");
        char* argv[] = {program.data(), noSplash.data(), file.data(), nullptr};
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) pid = -1;
    }
    ~RunningProgram() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    // The program's resident memory in kB (0 when unknown).
    long ResidentKb() const {
        char path[64];
        std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
        FILE* f = std::fopen(path, "r");
        if (!f) return 0;
        char line[256];
        long kb = 0;
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
        std::fclose(f);
        return kb;
    }
    // True once the chart's topic answers.
    bool Ready() {
        for (int i = 0; i < 400 && pid > 0; ++i) {
            if (DdeClientRequest("Vexlar", "BENCH.CSV", "Status", "TEXT").status == DdeClientStatus::Ok) return true;
            usleep(25000);
        }
        return false;
    }
};

void BM_PokeToRepaintedChart(benchmark::State& state) {
    RunningProgram program(static_cast<int>(state.range(0)));
    if (!program.Ready()) {
        state.SkipWithError("the program's service did not answer (run under dbus-run-session)");
        return;
    }
    int next = 2000;
    for (auto _ : state) {
        const DdeClientResult r = DdeClientPoke("Vexlar", "BENCH.CSV", "NewData", "TEXT", RecordLine(next++));
        if (r.status != DdeClientStatus::Ok) {
            state.SkipWithError("poke not acknowledged");
            break;
        }
    }
    state.counters["records"] = next;
}
// 1: all data shown (every poke rescales the panes); 0: fixed spacing, scrolled to the newest.
BENCHMARK(BM_PokeToRepaintedChart)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bus alone: a status request to the same program (connect, request, disconnect),
// alternating with a refused execute of a megabyte. The program's memory growth over
// the run is reported: an endless stream of requests must leave it flat.
void BM_StatusRequest(benchmark::State& state) {
    RunningProgram program(1);
    if (!program.Ready()) {
        state.SkipWithError("the program's service did not answer (run under dbus-run-session)");
        return;
    }
    const std::string junk(1 << 20, '[');
    for (int i = 0; i < 50; ++i) DdeClientExecute("Vexlar", "System", junk);  // warm the allocator
    const long before = program.ResidentKb();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DdeClientRequest("Vexlar", "BENCH.CSV", "Status", "TEXT"));
        benchmark::DoNotOptimize(DdeClientExecute("Vexlar", "System", junk));
    }
    state.counters["rss_growth_kb"] = static_cast<double>(program.ResidentKb() - before);
}
BENCHMARK(BM_StatusRequest)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
