// The lines of 16,384 daily records as File > Export Chart Data writes them (layout
// DOHLCV: prices as "105.250", the date as 01/15/1998) against the same records' lines
// of --dump (stored integers, YYYYMMDD): "vs_reference" is the export's time over the
// dump's, both taken in the same iterations, so a loaded machine moves both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/dump.h"
#include "chart/chart_data.h"
#include "output/export_writer.h"

namespace {

constexpr int Records = 16384;

// Builds the chart in memory from a fixed seed, so each run formats the same records. The format,
// the present flags and the series filled below must name the same six fields.
std::unique_ptr<ChartData> DailyChart() {
    auto chart = std::make_unique<ChartData>();
    std::snprintf(chart->format, sizeof chart->format, "DOHLCV");
    for (int s : {SerDate, SerOpen, SerHigh, SerLow, SerClose, SerVolume}) chart->present[s] = true;
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    std::int32_t price = 50000;
    for (int i = 0; i < Records; ++i) {
        price += static_cast<std::int32_t>(next() % 1001) - 500;
        // The floor of 1000 keeps the lows, at most 699 beneath, above zero.
        if (price < 1000) price = 1000;
        // Months of 28 days keep every date valid: record 400 becomes 1961-03-09.
        chart->series[SerDate].push_back(static_cast<std::int32_t>(PackDate(1960 + i / 336, 1 + (i / 28) % 12, 1 + i % 28)));
        chart->series[SerOpen].push_back(price + static_cast<std::int32_t>(next() % 300));
        chart->series[SerHigh].push_back(price + static_cast<std::int32_t>(next() % 700));
        chart->series[SerLow].push_back(price - static_cast<std::int32_t>(next() % 700));
        chart->series[SerClose].push_back(price);
        chart->series[SerVolume].push_back(1000 + static_cast<std::int32_t>(next() % 900000));
    }
    // Must equal the length of each series filled above.
    chart->count = Records;
    return chart;
}

void ExportLinesAgainstDump(benchmark::State& state) {
    const auto chart = DailyChart();
    const std::string layout = "DOHLCV", symbol;
    using Clock = std::chrono::steady_clock;
    Clock::duration inExport{}, inDump{};
    std::string exported, dumped;
    // Reserves 1 MiB for each text, and clear() keeps it, so that growing the strings weighs
    // little on either side.
    exported.reserve(Records * 64);
    dumped.reserve(Records * 64);
    for (auto _ : state) {
        exported.clear();
        dumped.clear();
        const auto t0 = Clock::now();
        for (int i = 0; i < Records; ++i) {
            exported += ExportLine(*chart, i, layout, symbol);
            exported += '\n';
        }
        // Taken before the clock is read, so the export's text has to exist by then.
        benchmark::DoNotOptimize(exported.data());
        const auto t1 = Clock::now();
        for (int i = 0; i < Records; ++i) {
            dumped += DumpRecordLine(*chart, i);
            dumped += '\n';
        }
        benchmark::DoNotOptimize(dumped.data());
        const auto t2 = Clock::now();
        inExport += t1 - t0;
        inDump += t2 - t1;
    }
    // Totals over all iterations are divided, not averaged ratios, so one disturbed iteration
    // weighs less.
    state.counters["vs_reference"] = static_cast<double>(inExport.count()) / static_cast<double>(inDump.count());
    // The benchmark's own time covers both loops, so this rate is not the export's alone.
    state.SetItemsProcessed(state.iterations() * Records);
}

}  // namespace

BENCHMARK(ExportLinesAgainstDump);
// Supplies main, which runs the benchmark registered above.
BENCHMARK_MAIN();
