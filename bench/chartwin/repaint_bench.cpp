// A chart window of 1600 x 1000 with the price pane and eight indicator panes over
// 16,384 records, painted offscreen: a full repaint of every window of the chart, and a
// scroll by one line (the panes repaint at once). The full repaint runs against a
// reference in the same iterations: Qt's own aliased line drawing puts into an image of
// the same size one polyline per pane through every record (nine of 16,384 points) and
// the price bars as 16,384 vertical lines; "vs_reference" is the repaint's time over
// the reference's.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <vector>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "vocabulary/messages.h"
#include "chart/data_reader.h"
#include "chart/dates.h"
#include "chartwin/chart_window.h"
#include "graph/paint.h"
#include "platform/offscreen.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "bench_chart.h"

namespace {

constexpr int Records = 16384;

// Every window under w, w included.
void InvalidateTree(WindowHandle w) {
    InvalidateWnd(w);
    for (WindowHandle child : GetChildWindows(w)) InvalidateTree(child);
}

// The reference picture: the same count of aliased polylines and bars into 1600 x 1000.
struct ReferencePicture {
    QImage image{1600, 1000, QImage::Format_RGB32};
    std::vector<QPoint> points = std::vector<QPoint>(Records);
    void Paint() {
        image.fill(Qt::black);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(Qt::yellow, 0));
        const int paneHeight = 1000 / 10;
        for (int i = 0; i < Records; ++i) {
            const int x = i * 1500 / Records, y = 300 - (i % 23) * 9;
            p.drawLine(x, y - 20, x, y + 20);
        }
        for (int pane = 0; pane < 9; ++pane) {
            const int top = pane == 0 ? 0 : 300 + (pane - 1) * (700 / 8);
            for (int i = 0; i < Records; ++i)
                points[i] = QPoint(i * 1500 / Records, top + paneHeight / 2 + ((i * 7 + pane * 13) % 41) - 20);
            p.drawPolyline(points.data(), Records);
        }
    }
};

// The chart of every benchmark here: 16,384 records from 2 January 1995.
struct RepaintChart : BenchChart {
    explicit RepaintChart(int zoomType) : BenchChart(zoomType, BenchDailyText(Records, DayNumber(1995, 1, 2)), Records) {}
};

void BM_FullRepaintEightPanes(benchmark::State& state) {
    RepaintChart b(static_cast<int>(state.range(0)));
    if (!b.chart || ChartDataOf(b.chart)->graphCount != 8 || ChartDataOf(b.chart)->count != Records) {
        state.SkipWithError("the chart did not open with eight panes and every record");
        return;
    }
    ReferencePicture reference;
    using Clock = std::chrono::steady_clock;
    Clock::duration inRepaint{}, inReference{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        InvalidateTree(b.chart);
        Image image = RenderWindow(b.chart);
        benchmark::DoNotOptimize(image.Pixel(800, 500));
        const auto t1 = Clock::now();
        reference.Paint();
        benchmark::DoNotOptimize(reference.image.pixel(800, 500));
        inRepaint += t1 - t0;
        inReference += Clock::now() - t1;
    }
    state.counters["vs_reference"] =
        static_cast<double>(inRepaint.count()) / static_cast<double>(std::max<Clock::rep>(1, inReference.count()));
    state.counters["repaint_ms"] =
        std::chrono::duration<double, std::milli>(inRepaint).count() / static_cast<double>(state.iterations());
    state.counters["reference_ms"] =
        std::chrono::duration<double, std::milli>(inReference).count() / static_cast<double>(state.iterations());
    state.SetLabel(state.range(0) ? "all records" : "fixed zoom");
}
BENCHMARK(BM_FullRepaintEightPanes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The eight-pane repaint written as a PNG: "vs_repaint" is the encoding's time (into a
// file in a temporary directory) over the repaint's, both taken in the same iterations.
void BM_PngOfEightPanes(benchmark::State& state) {
    RepaintChart b(1);
    if (!b.chart) {
        state.SkipWithError("the chart did not open");
        return;
    }
    TempDir dir;
    const std::string path = dir.File("chart.png"), qtPath = dir.File("qt.png");
    using Clock = std::chrono::steady_clock;
    Clock::duration inRepaint{}, inEncode{}, inQt{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        InvalidateTree(b.chart);
        Image image = RenderWindow(b.chart);
        const auto t1 = Clock::now();
        if (!image.SavePng(path)) {
            state.SkipWithError("the PNG was not written");
            return;
        }
        const auto t2 = Clock::now();
        // The same picture through Qt's own writer at quality 80 (zlib level 1, its
        // filters): the reference "qt_vs_repaint".
        QImage copy(image.Width(), image.Height(), QImage::Format_RGB32);
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const Color c = image.Pixel(x, y);
                copy.setPixel(x, y, qRgb(ColorRed(c), ColorGreen(c), ColorBlue(c)));
            }
        const auto t3 = Clock::now();
        copy.save(QString::fromStdString(qtPath), "PNG", 80);
        inRepaint += t1 - t0;
        inEncode += t2 - t1;
        inQt += Clock::now() - t3;
    }
    state.counters["qt_vs_repaint"] =
        static_cast<double>(inQt.count()) / static_cast<double>(std::max<Clock::rep>(1, inRepaint.count()));
    state.counters["vs_repaint"] =
        static_cast<double>(inEncode.count()) / static_cast<double>(std::max<Clock::rep>(1, inRepaint.count()));
    state.counters["encode_ms"] =
        std::chrono::duration<double, std::milli>(inEncode).count() / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PngOfEightPanes)->Unit(benchmark::kMillisecond);

void BM_OneLineScrollEightPanes(benchmark::State& state) {
    RepaintChart b(0);
    ChartData* c = b.chart ? ChartDataOf(b.chart) : nullptr;
    if (!c || c->graphCount != 8) {
        state.SkipWithError("the chart did not open with eight panes");
        return;
    }
    SendMsg(b.chart, MsgCommand, ChartCmdLeftEnd);
    bool right = true;
    for (auto _ : state) {
        // Back and forth by one line ("ShortScroll" records): every pane repaints its plot.
        SendMsg(b.chart, MsgCommand, right ? ChartCmdLineRight : ChartCmdLineLeft);
        right = !right;
        ProcessPendingMessages();
    }
    benchmark::DoNotOptimize(c->firstVisible);
}
BENCHMARK(BM_OneLineScrollEightPanes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
