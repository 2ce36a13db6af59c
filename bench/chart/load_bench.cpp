// Loading speed of ASCII files: records stored per second, and lines read per second
// when most of a long file is skipped to keep the last MaxData records. Each load runs
// against a minimal reference parser in the same iterations: it reads the same bytes and
// parses them with std::from_chars into the same arrays (dates packed, prices times
// 1000); "vs_reference" is the load's time over the reference's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <vector>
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

// The reference: the whole file read at once, every line split at its commas and parsed
// with std::from_chars; only the last maxData lines are parsed, the others only counted.
struct Reference {
    std::vector<std::uint32_t> date;
    std::vector<std::int32_t> open, high, low, close, volume, interest;
    std::vector<char> bytes;

    int Load(const std::string& path, int maxData) {
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return 0;
        std::fseek(f, 0, SEEK_END);
        bytes.resize(static_cast<size_t>(std::ftell(f)));
        std::rewind(f);
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        const char* p = bytes.data();
        const char* end = p + got;
        std::vector<const char*> starts;
        starts.reserve(got / 40 + 1);
        for (const char* q = p; q < end;) {
            starts.push_back(q);
            const void* nl = std::memchr(q, '\n', static_cast<size_t>(end - q));
            q = nl ? static_cast<const char*>(nl) + 1 : end;
        }
        const size_t first = starts.size() > static_cast<size_t>(maxData) ? starts.size() - maxData : 0;
        const size_t n = starts.size() - first;
        for (auto* v : {&open, &high, &low, &close, &volume, &interest}) v->resize(n);
        date.resize(n);
        for (size_t k = 0; k < n; ++k) {
            const char* q = starts[first + k];
            int m = 0, d = 0, y = 0;
            q = std::from_chars(q, end, m).ptr + 1;
            q = std::from_chars(q, end, d).ptr + 1;
            q = std::from_chars(q, end, y).ptr + 1;
            date[k] = static_cast<std::uint32_t>(y) | (static_cast<std::uint32_t>(m) << 16) | (static_cast<std::uint32_t>(d) << 24);
            double v = 0;
            for (auto* series : {&open, &high, &low, &close}) {
                q = std::from_chars(q, end, v).ptr + 1;
                (*series)[k] = static_cast<std::int32_t>(v * 1000.0);
            }
            q = std::from_chars(q, end, volume[k]).ptr + 1;
            std::from_chars(q, end, interest[k]);
        }
        return static_cast<int>(n);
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
    Reference reference;
    const std::string path = file.dir + "/" + file.name;
    using Clock = std::chrono::steady_clock;
    Clock::duration inLoad{}, inReference{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!LoadChart(nullptr, *chart, maxData, PeriodDaily)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(chart->count);
        const auto t1 = Clock::now();
        if (reference.Load(path, maxData) != chart->count) state.SkipWithError("the reference read other records");
        benchmark::DoNotOptimize(reference.close.data());
        inLoad += t1 - t0;
        inReference += Clock::now() - t1;
    }
    state.counters["records"] = chart->count;
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(chart->count), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["vs_reference"] =
        static_cast<double>(inLoad.count()) / static_cast<double>(std::max<Clock::rep>(1, inReference.count()));
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(inLoad).count() / static_cast<double>(state.iterations());
    state.counters["reference_ms"] =
        std::chrono::duration<double, std::milli>(inReference).count() / static_cast<double>(state.iterations());
}

void BM_Load16384RecordsDOHLCVI(benchmark::State& state) { Load(state, 16384, 16384); }
void BM_Load1000000LinesAtMaxData16384(benchmark::State& state) { Load(state, 1000000, 16384); }

void BM_Load16Records(benchmark::State& state) { Load(state, 16, 16384); }
BENCHMARK(BM_Load16Records)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load16384RecordsDOHLCVI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load1000000LinesAtMaxData16384)->Unit(benchmark::kMillisecond);

}  // namespace
