// Painting cost of a full chart (16,384 records, all visible) in each dated style,
// and of the five overlay slots over it, into an offscreen image.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "graph/draw_styles.h"
#include "graph/palette.h"
#include "indicators/catalog.h"

namespace {

// The image is far narrower than the record count: about ten records share each pixel column
// (16384 / 1600).
constexpr int kRecords = 16384, kWidth = 1600, kHeight = 600;

struct Fixture {
    ChartData chart;
    std::vector<std::int32_t> close, high, low, open;

    // Builds a random walk in which each open lies near the previous close. High and low are taken
    // outside both open and close, so each bar is consistent.
    Fixture() {
        std::int32_t c = 50000;
        // A fixed seed repeats the same series on each run with the same C library, which keeps
        // timings comparable.
        std::srand(7);
        for (int i = 0; i < kRecords; ++i) {
            const std::int32_t o = c + std::rand() % 1000 - 500;
            // The floor of 1000 keeps closes positive however far the walk falls.
            c = std::max<std::int32_t>(1000, o + std::rand() % 1500 - 740);
            open.push_back(o);
            close.push_back(c);
            high.push_back(std::max(o, c) + std::rand() % 400);
            low.push_back(std::min(o, c) - std::rand() % 400);
        }
        chart.count = kRecords;
        chart.firstVisible = 0;
        chart.lastVisible = kRecords - 1;
    }
};

// Built on first use and then shared by the benchmarks, so they draw the same prices.
Fixture& Data() {
    static Fixture f;
    return f;
}

// Answers the drawing code's requests from the fixture: 1 means the result was filled in, 0 that
// the request is not handled. The request decides which type r.result is cast to.
int BenchHandler(GraphRequest& r) {
    Fixture& f = Data();
    auto* p = static_cast<PlotPoint*>(r.result);
    switch (r.request) {
    case ReqLinePoint:
        p->valid = 1;
        p->end1 = f.close[r.index];
        return 1;
    case ReqBarPoint:
        *p = PlotPoint{1, 0, f.high[r.index], f.low[r.index], f.close[r.index], f.open[r.index], 0};
        return 1;
    case ReqOverlaySeries: {
        auto* ref = static_cast<SeriesRef*>(r.result);
        // Hands out the fixture's own array without copying, so the vector must not change size
        // while a series is in use.
        ref->values = f.close.data();
        ref->count = kRecords;
        return 1;
    }
    default:
        return 0;
    }
}

const GraphKind kBenchDef{"BENCH", "Bench", BenchHandler};

// The value range is fixed at 0 to 200000, so a price of 50000 lies a quarter of the way up.
GraphSpec Spec(std::int32_t style) {
    GraphSpec g;
    g.indicator = kBenchDef;
    g.style = style;
    g.valueTop = 200000;
    g.valueBottom = 0;
    g.foregroundColor = 1;
    g.backgroundColor = 15;
    return g;
}

// The negative height and the origin at the bottom make y grow upwards at one unit per pixel:
// logical 0 maps to device 600, and 600 to 0.
std::unique_ptr<DrawContext> Begin(Image& image) {
    auto dc = image.Draw();
    dc->SetAnisotropic(true);
    dc->SetWindowExtent(kWidth, kHeight);
    dc->SetViewportExtent(kWidth, -kHeight);
    dc->SetViewportOrigin(0, kHeight);
    return dc;
}

// Each iteration sets up a fresh context but reuses the image, so allocating the image is not
// timed.
void BM_DrawSeries(benchmark::State& state) {
    GraphSpec spec = Spec(static_cast<std::int32_t>(state.range(0)));
    Image image(kWidth, kHeight);
    for (auto _ : state) {
        auto dc = Begin(image);
        DrawSeries(*dc, nullptr, spec, Data().chart, Rect{0, 0, kWidth, kHeight}, 0);
    }
    // Gives a rate in records per second, each pass counting as 16,384 items.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DrawSeries)->Arg(StyleLine)->Arg(StyleBar)->Arg(StyleCandlestick)->Unit(benchmark::kMillisecond);

void BM_DrawOverlays(benchmark::State& state) {
    // Fills three averages, the channel and the Bollinger slot, so one pass exercises all five
    // overlays.
    GraphSpec spec = Spec(StyleLine);
    spec.averages[0] = AverageSpec{10, AverageSimple, 12, 0, 0.0};
    spec.averages[1] = AverageSpec{50, AverageWeighted, 2, 0, 0.0};
    spec.averages[2] = AverageSpec{200, AverageExponential, 9, 0, 0.0};
    spec.averages[ChannelSlot] = AverageSpec{20, AverageSimple, 4, 0, 5.0};
    spec.averages[BollingerSlot] = AverageSpec{20, AverageSimple, 5, 0, 2.0};
    Image image(kWidth, kHeight);
    for (auto _ : state) {
        auto dc = Begin(image);
        // The series is requested inside the loop, so its cost is part of the measured time.
        DrawOverlays(*dc, spec, RequestOverlaySeries(nullptr, spec, Data().chart), Rect{0, 0, kWidth, kHeight},
                     Data().chart, 0);
    }
    // A record counts once per pass, not once per overlay.
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DrawOverlays)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of the library's macro so that the Qt platform is chosen before a benchmark
// creates an image. The final 0 of setenv keeps a value already set in the environment.
int main(int argc, char** argv) {
    // Offscreen images need no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
