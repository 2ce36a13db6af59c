// What the indicator benchmarks share: 16,384 records (the most a chart loads) of a
// seeded random walk and seven more inputs of the same kind, and the timing of a
// computation against an inline reference loop of the same values ("vs_reference": the
// computation's time over the reference's, both taken in the same iterations, so a
// loaded machine moves both).
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "chart/chart_data.h"

namespace bench {

constexpr int Records = 16384;

struct Data {
    std::vector<std::int32_t> open, high, low, close, volume, interest;
    std::vector<PackedDate> dates;
    explicit Data(std::uint32_t seed = 12345) {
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

inline Data& Input() {
    static Data data;
    return data;
}

// Other inputs of the same kind, which the comparisons with a reference take in turn: on
// one 16,384-record input alone the branch predictor learns a loop's branches by heart,
// and a loop that follows the data is timed on a pattern no chart repeats.
inline std::vector<Data>& OtherInputs() {
    static std::vector<Data> inputs = [] {
        std::vector<Data> made;
        for (std::uint32_t k = 1; k <= 7; ++k) made.emplace_back(12345 + 7919 * k);
        return made;
    }();
    return inputs;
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

inline Data& d = Input();  // the input the computations read: swapped with the others in turn
inline const int n = Records;

// The references: the indicators' arithmetic with a plain cast (the data keep every value
// inside int32, so saturation never applies) and the range kept as the computations keep it.
struct Range {
    std::int32_t top = INT32_MIN, bottom = INT32_MAX;
    void Take(std::int32_t v) {
        top = v > top ? v : top;
        bottom = v < bottom ? v : bottom;
    }
};
inline Range g_range;  // read after each loop so the reference's range is not optimised away

// Times `compute` and `reference` in alternation and reports their ratio. The two must
// fill the same values (of type T): the benchmark fails otherwise.
template <typename T = std::int32_t, typename F, typename R>
void RunAgainst(benchmark::State& state, F compute, R reference) {
    std::vector<T> out(Records), ref(Records);
    std::vector<Data>& others = OtherInputs();
    for (std::size_t k = 0; k <= others.size(); ++k) {
        if (k > 0) std::swap(d, others[k - 1]);
        compute(out.data());
        reference(ref.data());
        if (k > 0) std::swap(d, others[k - 1]);
        if (out != ref) {
            state.SkipWithError("the reference loop computes other values");
            return;
        }
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration inCompute{}, inReference{};
    std::size_t turn = 0;
    for (auto _ : state) {
        Data& input = others[turn++ % others.size()];
        std::swap(d, input);
        const auto t0 = Clock::now();
        compute(out.data());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        const auto t1 = Clock::now();
        reference(ref.data());
        benchmark::DoNotOptimize(ref.data());
        benchmark::DoNotOptimize(g_range);
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        std::swap(d, input);
        inCompute += t1 - t0;
        inReference += t2 - t1;
    }
    state.counters["vs_reference"] =
        static_cast<double>(inCompute.count()) / static_cast<double>(std::max<Clock::rep>(1, inReference.count()));
    // The computation's own time per run (the benchmark's time holds the reference's too).
    state.counters["compute_us"] =
        std::chrono::duration<double, std::micro>(inCompute).count() / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * Records);
}

}  // namespace bench
