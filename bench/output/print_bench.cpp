// Printing eight charts of 16,384 daily records each (price and volume panes), four
// to a page, into a PDF on A4 at 300 dots per inch: the whole job, from the start
// of the document to the renamed file.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "chart/dates.h"
#include "chartwin/chart_window.h"
#include "chartwin/headless_chart.h"
#include "output/print_job.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"

namespace {

constexpr int Records = 16384;
constexpr int Charts = 8;

// Builds a CSV text whose seed shifts both the random sequence and the opening price: seed 0
// starts from 40, seed 7 from 89. The same seed yields the same text.
std::string DailyData(int seed) {
    std::string text = "DOHLCV\n";
    // A size estimate of 48 bytes a line to avoid repeated growth; longer text would still be
    // stored correctly.
    text.reserve(Records * 48);
    int day = DayNumber(1960, 1, 4);
    double close = 40.0 + seed * 7;
    unsigned state = 12345u + seed;
    // The day advances once per record and again past the weekday codes 0 and 1, so dates ascend
    // without repeats and the text still has exactly Records lines.
    for (int i = 0; i < Records; ++i, ++day) {
        while (Weekday(day) < 2) ++day;
        state = state * 1103515245u + 12345u;
        // The shift discards the low bits, which repeat quickly in this kind of generator. The
        // change is at most 1% either way: a remainder of 150 gives +0.5%, taking 40.00 to 40.20.
        close *= 1.0 + ((static_cast<int>(state >> 16) % 201) - 100) / 10000.0;
        const CalendarDate c = DateFromDayNumber(day);
        char line[96];
        // CalendarDate holds the year less 1900, whereas DayNumber above takes it in full.
        std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d\n", c.month, c.day, c.year + 1900,
                      close * 0.998, close * 1.01, close * 0.99, close, 10000 + static_cast<int>(state % 50000));
        text += line;
    }
    return text;
}

void BM_PrintEightChartsFourToAPage(benchmark::State& state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TempDir dir;
    setenv("VEXLAR_HOME", dir.path().c_str(), 1);
    dir.Write("VEXLAR.INI", "[Main]\nMaxData=16384\n[DefaultChart]\nGrfCount=1\nGrf1=0,Vol\n");
    // Comes after the write, so that settings cached earlier don't hide the new file.
    ProfileFlushCache();
    GlobalOptions().maxData = Records;
    std::string error;
    WindowHandle host = CreateHeadlessHost(1000, 700, &error);
    if (!host) {
        state.SkipWithError(error.c_str());
        return;
    }
    PrintRequest request;
    request.mode = PrintAllCharts;
    request.askPrinter = false;
    request.showProgress = false;
    request.page.header = "Eight charts";
    request.page.layout = PageLayout::Four;
    for (int k = 0; k < Charts; ++k) {
        const std::string name = "C" + std::to_string(k) + ".CSV";
        dir.Write(name, DailyData(k));
        OpenRequest source;
        std::snprintf(source.fileName, sizeof source.fileName, "%s", name.c_str());
        std::snprintf(source.directory, sizeof source.directory, "%s", dir.path().c_str());
        std::snprintf(source.symbol, sizeof source.symbol, "%s", name.c_str());
        WindowHandle chart = OpenHeadlessChart(host, source);
        // A chart cut short would make the job look faster, so the run stops unless all 16,384
        // records are there.
        if (!chart || ChartDataOf(chart)->count != Records) {
            state.SkipWithError("a chart did not load all its records");
            return;
        }
        request.charts.push_back(chart);
    }
    const std::string pdf = dir.File("eight.pdf");
    PrinterSettings* printer = CreatePrinterSettings();
    SetPrintToPdf(printer, pdf);
    SetPrinterResolution(printer, 300);
    // Millimetres to inches: 210 by 297 becomes about 8.27 by 11.69.
    SetPaperSize(printer, 210 / 25.4, 297 / 25.4);
    request.printer = printer;
    for (auto _ : state) {
        // Each iteration prints to the same path, so the size read below is that of the last job.
        if (PrintCharts(request) != PrintResult::Printed) {
            state.SkipWithError("the job failed");
            break;
        }
    }
    struct stat st {};
    if (stat(pdf.c_str(), &st) == 0) state.counters["pdf_kB"] = static_cast<double>(st.st_size) / 1024.0;
    // The library multiplies this by the iterations and divides by the time: 16384 * 8 = 131072
    // records a job become records per second.
    state.counters["records"] = benchmark::Counter(static_cast<double>(Records) * Charts, benchmark::Counter::kIsIterationInvariantRate);
    // The request holds this pointer throughout the loop, so it is freed only after the last job.
    FreePrinterSettings(printer);
    DestroyWnd(host);
}
BENCHMARK(BM_PrintEightChartsFourToAPage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
