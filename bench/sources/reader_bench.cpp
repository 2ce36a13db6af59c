// Loading speed of the binary readers: 16,384 records of each format (the most a
// chart loads) stored through the pipeline, and compressed ticks unpacked.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "chart/data_reader.h"
#include "platform/message_box.h"
#include "sources/reader_table.h"
#include "tools/datawriter/data_writer.h"

using namespace datawriter;

namespace {

constexpr int Records = 16384;

// Temporary directory for one benchmark, which also becomes VEXLAR_HOME. It has to exist before
// the data are written and stay alive until Load returns, since its destructor deletes the files.
struct BenchDir {
    std::string path;
    BenchDir() {
        // mkdtemp writes the final name into this buffer, so it must be a writable array.
        char pattern[] = "/tmp/vexlar-reader-bench-XXXXXX";
        path = mkdtemp(pattern);
        setenv("VEXLAR_HOME", path.c_str(), 1);
    }
    ~BenchDir() { std::system(("rm -rf '" + path + "'").c_str()); }
};

// Steps of a sixteenth from 40 to 102.25, which float holds exactly; the cycle restarts after 997
// records.
float Price(int i) { return 40.0f + static_cast<float>(i % 997) / 16.0f; }

// The timed half of each benchmark: the caller first writes the files, then this fills the open
// request and loads repeatedly into one ChartData.
void Load(benchmark::State& state, int sourceType, const std::string& dir, const std::string& name) {
    OpenRequest& r = CurrentOpenRequest();
    // The request is shared between benchmarks, so it is reset to drop fields left by the one
    // before.
    r = OpenRequest{};
    std::snprintf(r.fileName, sizeof r.fileName, "%s", name.c_str());
    std::snprintf(r.directory, sizeof r.directory, "%s", dir.c_str());
    std::snprintf(r.symbol, sizeof r.symbol, "%s", name.c_str());
    r.sourceType = static_cast<std::int16_t>(sourceType);
    GlobalOptions().maxData = Records;
    auto chart = std::make_unique<ChartData>();
    for (auto _ : state) {
        if (!LoadChart(nullptr, *chart, Records, PeriodDaily)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(chart->count);
    }
    // Uses the count actually loaded, read after the last iteration, rather than the number
    // written.
    state.SetItemsProcessed(state.iterations() * chart->count);
}

void MetaStock(benchmark::State& state) {
    BenchDir dir;
    MsSecurity s{1, 7, "BENCH", 'D', 0, 0, {}};
    for (int i = 0; i < Records; ++i) {
        float c = Price(i);
        // The date is a number with the month in hundreds: record 0 is 1000101, record 28 is
        // 1000201, and the cycle repeats after 336. Such values are below 2^24, so float keeps
        // them exact.
        s.records.push_back({static_cast<float>(1000101 + i % 28 + (i / 28 % 12) * 100), c, c + 1, c - 1, c, 1000.0f + i, 7});
    }
    WriteMetaStock(dir.path, {s});
    Load(state, SourceMetaStock, dir.path, "BENCH");
}
BENCHMARK(MetaStock)->Unit(benchmark::kMillisecond);

void Csi(benchmark::State& state) {
    BenchDir dir;
    CsiSeries s;
    s.name = "BENCH";
    s.code = -3;
    for (int i = 0; i < Records; ++i) {
        // Runs from 9800 to 9830; being unsigned, it must stay above 0 for the c - 1 below.
        unsigned c = 9800 + static_cast<unsigned>(i % 31);
        s.records.push_back({static_cast<float>(980101 + i % 28), false, c, c + 1, c - 1, c, 70000u + i, 9});
    }
    WriteCsi(dir.path, {s});
    Load(state, SourceCsi, dir.path, "BENCH");
}
BENCHMARK(Csi)->Unit(benchmark::kMillisecond);

void Tc2000(benchmark::State& state) {
    BenchDir dir;
    NdxFile f{"BENCH", 300, 7, {}};
    for (int i = 0; i < Records; ++i) {
        float c = Price(i);
        f.records.push_back({static_cast<float>(980101 + i % 28), c + 1, c - 1, c, 1000.0f + i, c, 3});
    }
    // The file name here and the one given to Load must agree.
    WriteBytes(dir.path + "/BENCH.NDX", Tc2000Ndx(f));
    Load(state, SourceTc2000, dir.path, "BENCH.NDX");
}
BENCHMARK(Tc2000)->Unit(benchmark::kMillisecond);

void TechToolsFixedRecords(benchmark::State& state) {
    BenchDir dir;
    std::vector<TtRecord> records;
    for (int i = 0; i < Records; ++i) {
        // At least 1000, so c - 5 can't wrap around in unsigned arithmetic.
        unsigned c = 1000 + static_cast<unsigned>(i % 500);
        records.push_back({20000u + static_cast<unsigned>(i), c, c + 5, c - 5, c, 300u + i, 12});
    }
    WriteBytes(dir.path + "/BENCH98H.TTD", TechToolsFixed(2, records));
    Load(state, SourceTechTools, dir.path, "BENCH98H.TTD");
}
BENCHMARK(TechToolsFixedRecords)->Unit(benchmark::kMillisecond);

// 20 blocks of 1,000 ticks: the last 17 are unpacked for 16,384 ticks.
void TechToolsTicks(benchmark::State& state) {
    BenchDir dir;
    std::vector<TtBlock> blocks;
    // Sixteen blocks hold only 16,000 ticks, so a seventeenth is needed to reach 16,384; the
    // earlier three are extra.
    for (unsigned b = 0; b < 20; ++b) {
        TtBlock block{35000 + b, 2000, 34200, 1, Packing(3, 12, 4, 16), {}};
        // Starts at 1 because the block itself holds the first tick, and 999 steps make up the
        // thousand. The second value stays within -6 to 6: step 1 gives 7 - 6 = 1.
        for (int i = 1; i < 1000; ++i) block.steps.push_back({static_cast<std::uint32_t>(i % 9), (i * 7) % 13 - 6});
        blocks.push_back(block);
    }
    // The namespace must be spelled out, because this benchmark has the same name as the writer
    // function and would be found first.
    WriteBytes(dir.path + "/BENCH98H.TTT", datawriter::TechToolsTicks(2, blocks));
    Load(state, SourceTechTools, dir.path, "BENCH98H.TTT");
}
BENCHMARK(TechToolsTicks)->Unit(benchmark::kMillisecond);

}  // namespace
