// Loading speed of ASCII files: records stored per second, and lines read per second
// when most of a long file is skipped to keep the last MaxData records.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "chart/data_reader.h"
#include "sources/reader_table.h"

namespace {

// A file of n records "m/d/yyyy,open,high,low,close,volume,interest" in a private
// directory that also holds an empty settings file.
struct BenchFile {
    std::string dir, name = "BENCH.CSV";
    explicit BenchFile(int n) {
        char tmpl[] = "/tmp/vexlar-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        setenv("VEXLAR_HOME", dir.c_str(), 1);
        FILE* f = std::fopen((dir + "/" + name).c_str(), "w");
        unsigned state = 12345;
        for (int i = 0; i < n; ++i) {
            state = state * 1103515245u + 12345u;
            // A wandering price that stays within a realistic band over any length.
            const double close = 50.0 + 20.0 * std::sin(i / 500.0) + (static_cast<int>((state >> 16) % 2001) - 1000) / 400.0;
            int day = i % 28 + 1, month = i / 28 % 12 + 1, year = 1950 + i / 336;
            std::fprintf(f, "%d/%d/%d,%.3f,%.3f,%.3f,%.3f,%u,%d\n", month, day, year, close * 0.998, close * 1.01,
                         close * 0.99, close, 100000 + (state >> 20), 5000 + i % 777);
        }
        std::fclose(f);
    }
    ~BenchFile() {
        std::remove((dir + "/" + name).c_str());
        rmdir(dir.c_str());
    }
};

void Load(benchmark::State& state, int lines, int maxData) {
    BenchFile file(lines);
    OpenRequest& r = CurrentOpenRequest();
    std::snprintf(r.fileName, sizeof r.fileName, "%s", file.name.c_str());
    std::snprintf(r.directory, sizeof r.directory, "%s", file.dir.c_str());
    std::snprintf(r.symbol, sizeof r.symbol, "%s", file.name.c_str());
    r.sourceType = SourceAscii;
    auto chart = std::make_unique<ChartData>();
    for (auto _ : state) {
        if (!LoadChart(nullptr, *chart, maxData, PeriodDaily)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(chart->count);
    }
    state.counters["records"] = chart->count;
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(chart->count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_Load16384RecordsDOHLCVI(benchmark::State& state) { Load(state, 16384, 16384); }
void BM_Load200000LinesAtMaxData16384(benchmark::State& state) { Load(state, 200000, 16384); }

BENCHMARK(BM_Load16384RecordsDOHLCVI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load200000LinesAtMaxData16384)->Unit(benchmark::kMillisecond);

}  // namespace
