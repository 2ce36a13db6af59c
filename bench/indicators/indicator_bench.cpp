// Every family computation over 16,384 records (the most a chart loads), at the
// default periods. All are single passes (CCI keeps its window sums running), so
// their time per record does not grow with the period. The single passes run against a
// plain reference loop of the same arithmetic written inline over the same arrays: the
// counter "vs_reference" is the computation's time over the reference's, both taken in
// the same iterations, so a loaded machine moves both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "indicators/momentum/momentum_compute.h"
#include "indicators/oscillators/oscillator_compute.h"
#include "indicators/pointfigure/pf_build.h"
#include "indicators/relative/relative_compute.h"
#include "indicators/volume/volume_compute.h"
#include "graph/simple_average.h"
#include "bench_support.h"

namespace {

using namespace bench;

void RocReference(const std::int32_t* x, int p, std::int32_t* o) {
    Range r;
    for (int i = 0; i < p; ++i) o[i] = 0;
    for (int i = p; i < n; ++i) {
        const double b = x[i - p];
        o[i] = static_cast<std::int32_t>((b != 0 ? (x[i] - b) / b : 0.0) * 100000.0);
        r.Take(o[i]);
    }
    g_range = r;
}
// The ratio to the close 12 records back, so an unchanged price gives 100000 rather than 0, and
// 40000 going to 50000 gives 1.25 * 100 * 1000 = 125000. The period is written into the loop and
// must match the 12 in PriceMomentum.
void MomentumReference(std::int32_t* o) {
    const std::int32_t* c = d.close.data();
    Range r;
    for (int i = 0; i < 12; ++i) o[i] = 0;
    for (int i = 12; i < n; ++i) {
        const double b = c[i - 12];
        // Keep the two multiplications apart and in this order: merging them into one factor could
        // round differently and change a truncated output, which RunAgainst reports as an error.
        o[i] = static_cast<std::int32_t>((b != 0 ? c[i] / b * 100.0 : 0.0) * 1000.0);
        r.Take(o[i]);
    }
    g_range = r;
}
void AverageOscillatorReference(const std::int32_t* x, int a, int b, std::int32_t* o) {
    const double ka = 2.0 / (a + 1.0), kb = 2.0 / (b + 1.0);
    // Both averages start at the first value, so record 0 gives 0 and there is no warm-up: every
    // record enters the range. They stay in double, and only their difference is truncated.
    double sa = x[0], sb = x[0];
    Range r;
    for (int i = 0; i < n; ++i) {
        sa = sa + (x[i] - sa) * ka;
        sb = sb + (x[i] - sb) * kb;
        o[i] = static_cast<std::int32_t>(sa - sb);
        r.Take(o[i]);
    }
    g_range = r;
}
// A running total that adds the volume on a higher close, subtracts it on a lower one and carries
// over on an equal one: closes 100, 102, 101 with volumes 10, 20, 5 give 0, 20, 15. The starting 0
// counts in the range.
void ObvReference(std::int32_t* o) {
    const std::int32_t *c = d.close.data(), *v = d.volume.data();
    Range r;
    o[0] = 0;
    r.Take(0);
    for (int i = 1; i < n; ++i) {
        // The sum is formed in 64 bits and narrowed only when stored.
        std::int64_t prev = o[i - 1];
        prev += c[i] > c[i - 1] ? v[i] : c[i] < c[i - 1] ? -v[i] : 0;
        o[i] = static_cast<std::int32_t>(prev);
        r.Take(o[i]);
    }
    g_range = r;
}
// One loop for both indexes: negative picks the records whose volume fell, otherwise those whose
// volume rose. The others repeat the previous value, and equal volume moves neither index.
void VolumeIndexReference(bool negative, std::int32_t* o) {
    const std::int32_t *c = d.close.data(), *v = d.volume.data();
    Range r;
    o[0] = 100000;
    r.Take(o[0]);
    for (int i = 1; i < n; ++i) {
        const bool moved = negative ? v[i] < v[i - 1] : v[i] > v[i - 1];
        // Steps are truncated, then added, not compounded. From 100000, a close going from 40000
        // to 50000 adds 25000 and the way back takes off 20000, which leaves 105000 if both
        // records qualify. A zero prior close gives no step.
        const std::int32_t step =
            moved && c[i - 1] != 0 ? static_cast<std::int32_t>((static_cast<double>(c[i]) - c[i - 1]) / c[i - 1] * 100000.0) : 0;
        o[i] = static_cast<std::int32_t>(static_cast<double>(o[i - 1]) + step);
        r.Take(o[i]);
    }
    g_range = r;
}
// Measures from each record forward to the last close, so the last record is 0 and a new last
// close would change every value. With a last close of 50000, a record at 40000 gives 25000.
void PerformanceReference(std::int32_t* o) {
    const std::int32_t* c = d.close.data();
    const double last = c[n - 1];
    Range r;
    for (int i = 0; i < n; ++i) {
        o[i] = c[i] != 0 ? static_cast<std::int32_t>((last - c[i]) / c[i] * 100000.0) : 0;
        r.Take(o[i]);
    }
    g_range = r;
}
void WeightedCloseReference(std::int32_t* o) {
    const std::int32_t *h = d.high.data(), *l = d.low.data(), *c = d.close.data();
    Range r;
    for (int i = 0; i < n; ++i) {
        // The close counts twice. The sum is taken in 64 bits, since four prices could exceed 32,
        // and the integer division drops the fraction: high 103, low 98 and close 101 give 403 / 4
        // = 100.
        o[i] = static_cast<std::int32_t>((static_cast<std::int64_t>(h[i]) + 2 * static_cast<std::int64_t>(c[i]) + l[i]) / 4);
        r.Take(o[i]);
    }
    g_range = r;
}

void PriceRoc(benchmark::State& s) {
    // Both lambdas must ask d for its array on each call: RunAgainst exchanges the contents of d
    // between inputs, and computation and reference have to read the same one.
    RunAgainst(s, [](std::int32_t* o) { ComputeRateOfChange(d.close.data(), n, 12, o); },
               [](std::int32_t* o) { RocReference(d.close.data(), 12, o); });
}
void VolumeRoc(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputeRateOfChange(d.volume.data(), n, 12, o); },
               [](std::int32_t* o) { RocReference(d.volume.data(), 12, o); });
}
void PriceMomentum(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputePriceMomentum(d.close.data(), n, 12, o); }, MomentumReference);
}
void PriceOscillator(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputeAverageOscillator(d.close.data(), n, 12, 25, o); },
               [](std::int32_t* o) { AverageOscillatorReference(d.close.data(), 12, 25, o); });
}
void VolumeOscillator(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputeAverageOscillator(d.volume.data(), n, 12, 25, o); },
               [](std::int32_t* o) { AverageOscillatorReference(d.volume.data(), 12, 25, o); });
}
// The same call as in PriceOscillator, but through Run: timed alone on the one input, with no
// ratio and no check of the values.
void Macd(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputeAverageOscillator(d.close.data(), n, 12, 25, o); }); }
void Rsi(benchmark::State& s) { Run(s, [](std::int32_t* o) { ComputeRsi(d.close.data(), n, 14, RsiWilder, o); }); }
// Same input and period as Rsi, so the two timings differ by the mode alone.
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
void Obv(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputeOnBalanceVolume(d.close.data(), d.volume.data(), n, o); }, ObvReference);
}
void NegativeVolumeTrend(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeNegativeVolumeTrend(d.close.data(), d.volume.data(), n, o); });
}
void PositiveVolumeTrend(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputePositiveVolumeTrend(d.close.data(), d.volume.data(), n, o); });
}
void NegativeVolumeIndex(benchmark::State& s) {
    // The mode constant here and the flag given to the reference must name the same direction, or
    // the comparison of values fails.
    RunAgainst(s, [](std::int32_t* o) { ComputeVolumeIndex(d.close.data(), d.volume.data(), n, VolumeIndexNegative, o); },
               [](std::int32_t* o) { VolumeIndexReference(true, o); });
}
void PositiveVolumeIndex(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputeVolumeIndex(d.close.data(), d.volume.data(), n, VolumeIndexPositive, o); },
               [](std::int32_t* o) { VolumeIndexReference(false, o); });
}
void WeightedClose(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputeWeightedClose(d.high.data(), d.low.data(), d.close.data(), n, o); },
               WeightedCloseReference);
}
void VolumeAccumulation(benchmark::State& s) {
    Run(s, [](std::int32_t* o) {
        ComputeVolumeAccumulation(d.high.data(), d.low.data(), d.close.data(), d.volume.data(), n, o);
    });
}
void ForceIndex(benchmark::State& s) {
    Run(s, [](std::int32_t* o) {
        // ForceDivisor is called inside the lambda, so its time is part of the result.
        ComputeForceIndex(d.close.data(), d.volume.data(), n, 13, ForceDivisor(d.close.data(), n, 1, 91000), o);
    });
}
void RelativeStrength(benchmark::State& s) {
    Run(s, [](std::int32_t* o) {
        // Both sides get the same dates, so every record has a partner; the highs serve as the
        // second security's prices.
        ComputeRelativeStrength(d.dates.data(), d.close.data(), n, d.dates.data(), d.high.data(), n, o);
    });
}
void Performance(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputePerformance(d.close.data(), n, o); }, PerformanceReference);
}
// The price graph's simple moving average of 20 closes, against the running double sum
// it was drawn from before.
void SimpleAverageReference(double* o) {
    const std::int32_t* c = d.close.data();
    double sum = 0;
    // Sums 19 closes ahead, so that each pass below adds the twentieth, writes the average and
    // drops the oldest. Output is packed to the front: o[0] belongs to record 19, and the last 19
    // slots are not written. Sums of 20 such integers are exact in a double, so the running sum
    // does not drift.
    for (int i = 0; i < 19; ++i) sum += c[i];
    for (int i = 19; i < n; ++i) {
        sum += c[i];
        o[i - 19] = sum / 20;
        sum -= c[i - 19];
    }
}
void SimpleAverage(benchmark::State& s) {
    // The template argument makes the buffers double, and the results are compared exactly,
    // without a tolerance.
    RunAgainst<double>(s, [](double* o) { SimpleAverages(d.close.data(), n, 20, o); }, SimpleAverageReference);
}
void StandardDeviation(benchmark::State& s) {
    Run(s, [](std::int32_t* o) { ComputeStandardDeviation(d.close.data(), n, 14, o); });
}
void PointFigure(benchmark::State& s) {
    // The result is a list of boxes, not one integer per record, so Run does not fit and the loop
    // is written out. The vector outlives the iterations, while a new PfState gives each build the
    // same starting point.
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

// Period scaling: the time per record stays flat as the period grows.
void RocByPeriod(benchmark::State& s) {
    // The period comes from the Arg values at the registration; the lambda copies it.
    const int p = static_cast<int>(s.range(0));
    Run(s, [p](std::int32_t* o) { ComputeRateOfChange(d.close.data(), n, p, o); });
}
void StandardDeviationByPeriod(benchmark::State& s) {
    const int p = static_cast<int>(s.range(0));
    Run(s, [p](std::int32_t* o) { ComputeStandardDeviation(d.close.data(), n, p, o); });
}
void WilliamsRByPeriod(benchmark::State& s) {
    const int p = static_cast<int>(s.range(0));
    Run(s, [p](std::int32_t* o) { ComputeWilliamsR(d.high.data(), d.low.data(), d.close.data(), n, p, o); });
}
void StochasticByPeriod(benchmark::State& s) {
    const int p = static_cast<int>(s.range(0));
    Run(s, [p](std::int32_t* o) { ComputeStochastic(d.high.data(), d.low.data(), d.close.data(), n, p, 3, o); });
}
// Relative strength against a security with no date in common, and with every other
// date in common: the matching stays linear in the records.
void RelativeStrengthDisjoint(benchmark::State& s) {
    // These dates run from 2100 to 2148 and the input's from 1960 to 2008, so no record finds a
    // partner. Being static, the list is built once, before the timing, and the lambda can use it
    // without a capture.
    static const std::vector<PackedDate> other = [] {
        std::vector<PackedDate> v;
        for (int i = 0; i < Records; ++i) v.push_back(PackDate(2100 + i / 336, 1 + (i / 28) % 12, 1 + i % 28));
        return v;
    }();
    Run(s, [](std::int32_t* o) {
        ComputeRelativeStrength(d.dates.data(), d.close.data(), n, other.data(), d.high.data(), n, o);
    });
}
void RelativeStrengthAlternate(benchmark::State& s) {
    static const std::vector<PackedDate> other = [] {
        // Works on a copy, since the other benchmarks read the dates in Input(). The even records
        // keep their date and the 8,192 odd ones get one that the input does not contain.
        std::vector<PackedDate> v = Input().dates;
        for (int i = 1; i < Records; i += 2) v[i] = PackDate(2200, 1, 1);
        return v;
    }();
    Run(s, [](std::int32_t* o) {
        ComputeRelativeStrength(d.dates.data(), d.close.data(), n, other.data(), d.high.data(), n, o);
    });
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
BENCHMARK(SimpleAverage);
BENCHMARK(StandardDeviation);
BENCHMARK(PointFigure);
BENCHMARK(RocByPeriod)->Arg(12)->Arg(200);
BENCHMARK(StandardDeviationByPeriod)->Arg(14)->Arg(200);
// The default period of 12 stands beside the others, so this series can be set against Cci.
BENCHMARK(CciByPeriod)->Arg(10)->Arg(12)->Arg(200)->Arg(1000);
BENCHMARK(WilliamsRByPeriod)->Arg(10)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(StochasticByPeriod)->Arg(14)->Arg(50)->Arg(200)->Arg(1000);
BENCHMARK(RelativeStrengthDisjoint);
BENCHMARK(RelativeStrengthAlternate);
