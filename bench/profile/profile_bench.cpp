// The profile store on a large settings file (about 11 MB, many chart sections): a
// lookup of a key near the end, the first read of the file (parse and index), and
// one save of a chart section as Save Chart As Default makes it (a section deleted
// and 29 keys written in one batch, one replacement of the file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/profile.h"

namespace {

struct BigSettings {
    std::string dir, file;
    BigSettings() {
        char tmpl[] = "/tmp/vexlar-bench-XXXXXX";
        dir = mkdtemp(tmpl);
        file = dir + "/VEXLAR.INI";
        std::string text = "[Main]\nMaxData=512\n";
        for (int s = 0; text.size() < 11u * 1024 * 1024; ++s) {
            text += "[CHART" + std::to_string(s) + ".CSV]\nGrfCount=2\nGrf1=13,RSI\nGrf2=0,Vol\n";
            for (int k = 0; k < 20; ++k) text += std::to_string(k % 3) + "_PriceAvg" + std::to_string(k) + "=10,0,12,0,0.00\n";
        }
        text += "[Last]\nKey=found\n";
        FILE* f = std::fopen(file.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    ~BigSettings() {
        unlink(file.c_str());
        rmdir(dir.c_str());
    }
};

BigSettings& Settings() {
    static BigSettings s;
    return s;
}

void BM_LookupNearTheEnd(benchmark::State& state) {
    const std::string& file = Settings().file;
    ProfileReadText("Last", "Key", "", file);
    for (auto _ : state) benchmark::DoNotOptimize(ProfileReadText("Last", "Key", "", file));
}
BENCHMARK(BM_LookupNearTheEnd);

void BM_FirstReadParsesTheFile(benchmark::State& state) {
    const std::string& file = Settings().file;
    for (auto _ : state) {
        ProfileFlushCache();
        benchmark::DoNotOptimize(ProfileReadText("Last", "Key", "", file));
    }
}
BENCHMARK(BM_FirstReadParsesTheFile)->Unit(benchmark::kMillisecond);

void BM_SaveChartSection(benchmark::State& state) {
    const std::string& file = Settings().file;
    for (auto _ : state) {
        ProfileBatch batch;
        ProfileDeleteSection("DefaultChart", file);
        for (int k = 0; k < 29; ++k)
            ProfileWriteText("DefaultChart", ("Key" + std::to_string(k)).c_str(), "9,0,14,1,0", file);
        benchmark::DoNotOptimize(batch.Commit());
    }
}
BENCHMARK(BM_SaveChartSection)->Unit(benchmark::kMillisecond);

}  // namespace
