// A chart following its file: the time from the write of one line to the repainted
// chart (16,384 records, price pane and eight indicator panes, 1600 x 1000 offscreen),
// as the median and 99th percentile over the lines written; and the memory of the
// program over 100,000 lines appended to a followed file of 16,384 records (the chart
// keeps MaxData records: its memory stays flat).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench_chart.h"

namespace {

constexpr int Records = 16384;
using Clock = std::chrono::steady_clock;

void AppendToFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
}

PackedDate LastDate(const ChartData& c) { return static_cast<PackedDate>(c.series[SerDate][c.count - 1]); }

// Drives the event loop until the chart's last date is `date`; false after 10 s.
bool WaitForLast(const ChartData& c, PackedDate date) {
    const auto end = Clock::now() + std::chrono::seconds(10);
    while (LastDate(c) != date) {
        if (Clock::now() > end) return false;
        ProcessPendingMessages();
    }
    return true;
}

std::string DailyLine(const CalendarDate& d, int i) {
    char line[128];
    const double close = 60.0 + (i % 19) * 0.5;
    std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d\n", d.month, d.day, d.year + 1900, close - 0.3,
                  close + 0.9, close - 1.1, close, 21000 + 17 * i);
    return line;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void BM_WriteToRepaintedChart(benchmark::State& state) {
    // Ends in 2021, leaving years of weekdays to append before the year-ahead limit.
    BenchChart b(static_cast<int>(state.range(0)), BenchDailyText(Records, DayNumber(1958, 3, 3)), Records);
    ChartData* c = b.chart ? ChartDataOf(b.chart) : nullptr;
    if (!c || c->graphCount != 8 || c->count != Records) {
        state.SkipWithError("the chart did not open with eight panes and every record");
        return;
    }
    int day = DayNumber(DateYear(LastDate(*c)), DateMonth(LastDate(*c)), DateDay(LastDate(*c))) + 1;
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state) {
        while (Weekday(day) < 2) ++day;
        const CalendarDate d = DateFromDayNumber(day++);
        const PackedDate date = PackDate(d.year + 1900, d.month, d.day);
        const auto t0 = Clock::now();
        AppendToFile(b.Path(), DailyLine(d, i++));
        if (!WaitForLast(*c, date)) {
            state.SkipWithError("the line did not reach the chart");
            return;
        }
        Image image = RenderWindow(b.chart);
        benchmark::DoNotOptimize(image.Pixel(800, 500));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    state.counters["median_ms"] = Percentile(ms, 0.5);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["records"] = c->count;
    state.SetLabel(state.range(0) ? "all records" : "fixed zoom");
}
BENCHMARK(BM_WriteToRepaintedChart)->Arg(1)->Arg(0)->Iterations(300)->Unit(benchmark::kMillisecond);

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> kb;
            return kb;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// 100,000 lines of minute bars in writes of 1,000 lines, each taken whole before the next.
void BM_MemoryOverAHundredThousandLines(benchmark::State& state) {
    std::string text = "DTOHLCV\n";
    int minute = 0;
    int day = DayNumber(2020, 1, 2);
    auto line = [&](int i) {
        if (++minute == 24 * 60) {
            minute = 0;
            ++day;
        }
        const CalendarDate d = DateFromDayNumber(day);
        char l[128];
        std::snprintf(l, sizeof l, "%d/%d/%d,%02d%02d00,%.2f,%.2f,%.2f,%.2f,%d\n", d.month, d.day, d.year + 1900,
                      minute / 60, minute % 60, 50.0 + i % 7, 51.0 + i % 7, 49.0 + i % 7, 50.5 + i % 7, 100 + i % 50);
        return std::string(l);
    };
    for (int i = 0; i < Records; ++i) text += line(i);
    for (auto _ : state) {
        BenchChart b(1, text, Records);
        ChartData* c = b.chart ? ChartDataOf(b.chart) : nullptr;
        if (!c || c->count != Records) {
            state.SkipWithError("the chart did not open with every record");
            return;
        }
        std::vector<long> rss{ResidentKb()};
        int written = 0;
        while (written < 100000) {
            std::string batch;
            for (int k = 0; k < 1000; ++k) batch += line(Records + written++);
            AppendToFile(b.Path(), batch);
            const auto end = Clock::now() + std::chrono::seconds(30);
            while (c->series[SerTime][c->count - 1] != (minute / 60) * 10000 + (minute % 60) * 100 &&
                   Clock::now() < end)
                ProcessPendingMessages();
            if (written % 10000 == 0) rss.push_back(ResidentKb());
        }
        state.counters["records"] = c->count;
        state.counters["rss_after_open_mb"] = rss.front() / 1024.0;
        state.counters["rss_after_10k_mb"] = rss[1] / 1024.0;
        state.counters["rss_after_100k_mb"] = rss.back() / 1024.0;
        state.counters["rss_max_mb"] = *std::max_element(rss.begin(), rss.end()) / 1024.0;
    }
}
BENCHMARK(BM_MemoryOverAHundredThousandLines)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
