// Every family computation over 16,384 records (the most a chart loads), at the
// default periods. CCI and the high/low oscillators rescan their window per record;
// the others are single passes, so their time per record does not grow with the period.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "indicators/momentum/momentum_compute.h"
#include "indicators/oscillators/oscillator_compute.h"
#include "indicators/pointfigure/pf_build.h"
#include "indicators/relative/relative_compute.h"
#include "indicators/volume/volume_compute.h"

namespace {

constexpr int Records = 16384;

struct Data {
    std::vector<std::int32_t> open, high, low, close, volume, interest;
    std::vector<PackedDate> dates;
    Data() {
        std::uint32_t seed = 12345;
        auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
        std::int32_t price = 50000;
        for (int i = 0; i < Records; ++i) {
            price += static_cast<std::int32_t>(next() % 1001) - 500;
            if (price < 1000) price = 1000;
            close.push_back(price);
            high.push_back(price + static_cast<std::int32_t>(next() % 700));
            low.push_back(price - static_cast<std::int32_t>(next() % 700));
            volume.push_back(1000 + static_cast<std::int32_t>(next() % 90000));
            dates.push_back(PackDate(1960 + i / 336, 1 + (i / 28) % 12, 1 + i % 28));
        }
    }
};

const Data& Input() {
    static const Data data;
    return data;
}

template <typename F>
void Run(benchmark::State& state, F compute) {
    std::vector<std::int32_t> out(Records);
    for (auto _ : state) {
        compute(out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

const Data& d = Input();
const int n = Records;

void PriceRoc(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputeRateOfChange(d.close.data(), n, 12, o); }); }
void VolumeRoc(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputeRateOfChange(d.volume.data(), n, 12, o); }); }
void PriceMomentum(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputePriceMomentum(d.close.data(), n, 12, o); }); }
void PriceOscillator(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeAverageOscillator(d.close.data(), n, 12, 25, o); });
}
void VolumeOscillator(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeAverageOscillator(d.volume.data(), n, 12, 25, o); });
}
void Macd(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputeAverageOscillator(d.close.data(), n, 12, 25, o); }); }
void Rsi(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputeRsi(d.close.data(), n, 14, RsiWilder, o); }); }
void RsiRunning(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputeRsi(d.close.data(), n, 14, RsiRunningSums, o); }); }
void Stochastic(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeStochastic(d.high.data(), d.low.data(), d.close.data(), n, 14, 3, o); });
}
void WilliamsR(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeWilliamsR(d.high.data(), d.low.data(), d.close.data(), n, 10, o); });
}
void Cci(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeCci(d.high.data(), d.low.data(), d.close.data(), n, 12, o); });
}
void Obv(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputeOnBalanceVolume(d.close.data(), d.volume.data(), n, o); }); }
void NegativeVolumeTrend(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeNegativeVolumeTrend(d.close.data(), d.volume.data(), n, o); });
}
void PositiveVolumeTrend(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputePositiveVolumeTrend(d.close.data(), d.volume.data(), n, o); });
}
void NegativeVolumeIndex(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeVolumeIndex(d.close.data(), d.volume.data(), n, VolumeIndexNegative, o); });
}
void PositiveVolumeIndex(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeVolumeIndex(d.close.data(), d.volume.data(), n, VolumeIndexPositive, o); });
}
void WeightedClose(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeWeightedClose(d.high.data(), d.low.data(), d.close.data(), n, o); });
}
void VolumeAccumulation(benchmark::State& s) {
    Run(s, [](std::int32_t* o) {
        ComputeVolumeAccumulation(d.high.data(), d.low.data(), d.close.data(), d.volume.data(), n, o);
    });
}
void ForceIndex(benchmark::State& s) {
    Run(s, [](std::int32_t* o) {
        ComputeForceIndex(d.close.data(), d.volume.data(), n, 13, ForceDivisor(d.close.data(), n, 1, 91000), o);
    });
}
void RelativeStrength(benchmark::State& s) {
    Run(s, [](std::int32_t* o) {
        ComputeRelativeStrength(d.dates.data(), d.close.data(), n, d.dates.data(), d.high.data(), n, o);
    });
}
void Performance(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputePerformance(d.close.data(), n, o); }); }
void StandardDeviation(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeStandardDeviation(d.close.data(), n, 14, o); });
}
void PointFigure(benchmark::State& s) {
    std::vector<PfBox> boxes;
    for (auto _ : s) {
        PfState state;
        state.boxSize = 500;
        state.reversal = 3;
        BuildPointFigure(d.dates.data(), d.high.data(), d.low.data(), d.close.data(), n, state, boxes);
        benchmark::DoNotOptimize(boxes.data());
    }
    s.SetItemsProcessed(s.iterations() * Records);
}

// Period scaling: the single passes stay flat, the rescanning ones grow with the period.
void RocByPeriod(benchmark::State& s) {
    const int p = static_cast<int>(s.range(0));
    Run(s, [p](std::int32_t* o) { ComputeRateOfChange(d.close.data(), n, p, o); });
}
void StandardDeviationByPeriod(benchmark::State& s) {
    const int p = static_cast<int>(s.range(0));
    Run(s, [p](std::int32_t* o) { ComputeStandardDeviation(d.close.data(), n, p, o); });
}
void CciByPeriod(benchmark::State& s) {
    const int p = static_cast<int>(s.range(0));
    Run(s, [p](std::int32_t* o) { ComputeCci(d.high.data(), d.low.data(), d.close.data(), n, p, o); });
}

}  // namespace

BENCHMARK(PriceRoc);
BENCHMARK(VolumeRoc);
BENCHMARK(PriceMomentum);
BENCHMARK(PriceOscillator);
BENCHMARK(VolumeOscillator);
BENCHMARK(Macd);
BENCHMARK(Rsi);
BENCHMARK(RsiRunning);
BENCHMARK(Stochastic);
BENCHMARK(WilliamsR);
BENCHMARK(Cci);
BENCHMARK(Obv);
BENCHMARK(NegativeVolumeTrend);
BENCHMARK(PositiveVolumeTrend);
BENCHMARK(NegativeVolumeIndex);
BENCHMARK(PositiveVolumeIndex);
BENCHMARK(WeightedClose);
BENCHMARK(VolumeAccumulation);
BENCHMARK(ForceIndex);
BENCHMARK(RelativeStrength);
BENCHMARK(Performance);
BENCHMARK(StandardDeviation);
BENCHMARK(PointFigure);
BENCHMARK(RocByPeriod)->Arg(12)->Arg(200);
BENCHMARK(StandardDeviationByPeriod)->Arg(14)->Arg(200);
BENCHMARK(CciByPeriod)->Arg(12)->Arg(200);
