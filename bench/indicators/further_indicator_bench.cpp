// The trend, money-flow and swing computations over 16,384 records. The single passes
// (ATR, A/D, Chaikin, TRIX, CMO, MFI, SAR) run against an inline reference loop of the
// same arithmetic ("vs_reference"); the windowed ones (Aroon, the Ultimate Oscillator,
// ADX) run at periods 10, 200 and 1000: their time per record stays flat.
#include <cmath>

#include "bench_support.h"
#include "indicators/moneyflow/moneyflow_compute.h"
#include "indicators/swing/swing_compute.h"
#include "indicators/trend/trend_compute.h"

namespace {

using namespace bench;

// Record 0 has no prior close, so its range is high less low. Later a prior close outside the
// record's own range widens it: high 105, low 101 and prior close 98 give 105 - 98 = 7, not 4.
double TrueRangeAt(int i) {
    const std::int32_t *h = d.high.data(), *l = d.low.data(), *c = d.close.data();
    if (i == 0) return static_cast<double>(h[0]) - l[0];
    const double prior = c[i - 1];
    return std::max<double>(h[i], prior) - std::min<double>(l[i], prior);
}

// The first 13 records only add to sum and come out as 0. Record 13 takes the plain average of 14
// true ranges, and from there each new one enters with weight 1/14: atr 140 and a true range of
// 280 give (140 * 13 + 280) / 14 = 150.
void AtrReference(std::int32_t* o) {
    constexpr int p = 14;
    Range r;
    double sum = 0, atr = 0;
    for (int i = 0; i < n; ++i) {
        const double tr = TrueRangeAt(i);
        if (i < p - 1) {
            sum += tr;
            o[i] = 0;
            continue;
        }
        atr = i == p - 1 ? (sum + tr) / p : (atr * (p - 1) + tr) / p;
        // Only the output is truncated; atr keeps its fraction, or the loss would carry into every
        // later record.
        o[i] = static_cast<std::int32_t>(atr);
        r.Take(o[i]);
    }
    g_range = r;
}

// Weights the volume by where the close lies between low and high: high 110, low 100, close 108
// and volume 1000 give (8 - 2) / 10 * 1000 = 600. A record whose high equals its low counts as 0,
// which avoids a division by zero.
double ClvVolume(int i) {
    const double h = d.high[i], l = d.low[i], c = d.close[i];
    return h != l ? ((c - l) - (h - c)) / (h - l) * d.volume[i] : 0.0;
}

void AdReference(std::int32_t* o) {
    Range r;
    double line = 0;
    for (int i = 0; i < n; ++i) {
        line += ClvVolume(i);
        o[i] = static_cast<std::int32_t>(line);
        r.Take(o[i]);
    }
    g_range = r;
}

void ChaikinReference(std::int32_t* o) {
    // 2 / (period + 1) for the periods 3 and 10 that ChaikinOscillator passes; the two places must
    // change together.
    const double kf = 2.0 / 4.0, ks = 2.0 / 11.0;
    Range r;
    double line = 0, fast = 0, slow = 0;
    for (int i = 0; i < n; ++i) {
        line += ClvVolume(i);
        if (i == 0) {
            fast = slow = line;
        } else {
            fast = fast + (line - fast) * kf;
            slow = slow + (line - slow) * ks;
        }
        // Both averages run from record 0, but records 0 to 8 are written as 0 and kept out of the
        // range until the slow period of 10 is filled.
        o[i] = i >= 9 ? static_cast<std::int32_t>(fast - slow) : 0;
        if (i >= 9) r.Take(o[i]);
    }
    g_range = r;
}

// Three exponential averages in a chain, each fed by the one before. A stage starts from the mean
// of its first 15 inputs and passes nothing on until it has them, so the stages become ready at
// records 14, 28 and 42.
void TrixReference(std::int32_t* o) {
    constexpr int p = 15;
    const double k = 2.0 / (p + 1.0);
    const std::int32_t* c = d.close.data();
    double e[3] = {0, 0, 0};
    int taken[3] = {0, 0, 0};
    double prior = 0;
    Range r;
    for (int i = 0; i < n; ++i) {
        o[i] = 0;
        double x = c[i];
        bool ready = true;
        for (int s = 0; s < 3 && ready; ++s) {
            if (taken[s] < p) {
                e[s] += x;
                ready = ++taken[s] == p;
                if (ready) e[s] /= p;
            } else {
                e[s] += (x - e[s]) * k;
            }
            x = e[s];
        }
        if (!ready) continue;
        // Record 42 only supplies the first prior, so output begins at 3 * 14 + 1 = 43. A triple
        // average going from 200 to 201 gives 100000 * 1 / 200 = 500.
        if (i >= 3 * (p - 1) + 1) {
            o[i] = prior != 0 ? static_cast<std::int32_t>(100000.0 * (e[2] - prior) / prior) : 0;
            r.Take(o[i]);
        }
        prior = e[2];
    }
    g_range = r;
}

// Keeps the sums of rises and falls over the last 14 changes in integers, so adding and later
// removing a change leaves no rounding behind. Rises of 300 and falls of 100 give 100000 * 200 /
// 400 = 50000; a window without movement gives 0.
void CmoReference(std::int32_t* o) {
    constexpr int p = 14;
    const std::int32_t* c = d.close.data();
    std::int64_t up = 0, down = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            const std::int64_t x = static_cast<std::int64_t>(c[i]) - c[i - 1];
            if (x > 0) up += x;
            else down -= x;
        }
        // At record 15 the change into record 1 leaves, so the window holds 14 changes again.
        if (i > p) {
            const std::int64_t x = static_cast<std::int64_t>(c[i - p]) - c[i - p - 1];
            if (x > 0) up -= x;
            else down += x;
        }
        const std::int64_t total = up + down;
        o[i] = i < p ? 0 : total != 0 ? static_cast<std::int32_t>(100000.0 * static_cast<double>(up - down) / total) : 0;
    }
}

void MfiReference(std::int32_t* o) {
    constexpr int p = 14;
    // Static, so that no allocation falls inside the timed call. Each entry is rewritten before it
    // is read 14 records later, so values from an earlier run do no harm.
    static std::vector<double> flow(Records);
    double positive = 0, negative = 0, prior = 0;
    for (int i = 0; i < n; ++i) {
        const double typical = (static_cast<double>(d.high[i]) + d.low[i] + d.close[i]) / 3.0;
        flow[i] = 0;
        if (i > 0) {
            const double f = typical * d.volume[i];
            // The sign records which sum the flow went into, so that the same sum gives it back
            // when it leaves the window.
            flow[i] = typical > prior ? f : typical < prior ? -f : 0.0;
            if (flow[i] > 0) positive += flow[i];
            else negative -= flow[i];
        }
        prior = typical;
        if (i > p) {
            if (flow[i - p] > 0) positive -= flow[i - p];
            else negative += flow[i - p];
        }
        // An empty window sits at the midpoint, 50000. The sums are doubles and RunAgainst wants
        // equal outputs, so reordering these additions and subtractions could change a truncated
        // value.
        const double total = positive + negative;
        o[i] = i < p ? 0 : total > 0 ? static_cast<std::int32_t>(100000.0 * positive / total) : 50000;
    }
}

void SarReference(std::int32_t* o) {
    const std::int32_t *hi = d.high.data(), *lo = d.low.data();
    const double step = 0.02, limit = 0.2;
    // Starts falling only if the low dropped, and by more than the high rose: lows 100 then 95
    // with highs 110 then 112 drop 5 against 2, so falling. Ties start rising.
    bool rising = !(lo[0] - lo[1] > 0 && lo[0] - lo[1] > hi[1] - hi[0]);
    double factor = step, extreme = rising ? hi[0] : lo[0], sar = rising ? lo[0] : hi[0];
    o[0] = 0;
    for (int i = 1; i < n; ++i) {
        const double h = hi[i], l = lo[i], ph = hi[i - 1], pl = lo[i - 1];
        // sar was worked out at the previous record. When the price touches it the trend turns:
        // this record shows the old trend's extreme, held beyond the last two records' prices, and
        // the factor starts again from step.
        if (rising && l <= sar) {
            rising = false;
            sar = std::max({extreme, ph, h});
            o[i] = static_cast<std::int32_t>(sar);
            factor = step;
            extreme = l;
            sar = std::max({sar + factor * (extreme - sar), ph, h});
        } else if (!rising && h >= sar) {
            rising = true;
            sar = std::min({extreme, pl, l});
            o[i] = static_cast<std::int32_t>(sar);
            factor = step;
            extreme = h;
            sar = std::min({sar + factor * (extreme - sar), pl, l});
        } else {
            o[i] = static_cast<std::int32_t>(sar);
            // Only a new extreme speeds the approach up, by one step to at most limit; an equal
            // high or low does not.
            if (rising ? h > extreme : l < extreme) {
                extreme = rising ? h : l;
                factor = std::min(factor + step, limit);
            }
            sar = rising ? std::min({sar + factor * (extreme - sar), pl, l})
                         : std::max({sar + factor * (extreme - sar), ph, h});
        }
    }
}

void AverageTrueRange(benchmark::State& s) {
    // The arrays are fetched inside the lambda because RunAgainst swaps d between calls; pointers
    // taken outside would stay on one input.
    RunAgainst(s, [](std::int32_t* o) { ComputeAverageTrueRange(d.high.data(), d.low.data(), d.close.data(), n, 14, o); },
               AtrReference);
}
void AccumulationDistribution(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) {
        ComputeAccumulationDistribution(d.high.data(), d.low.data(), d.close.data(), d.volume.data(), n, o);
    }, AdReference);
}
void ChaikinOscillator(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) {
        ComputeChaikinOscillator(d.high.data(), d.low.data(), d.close.data(), d.volume.data(), n, 3, 10, o);
    }, ChaikinReference);
}
void Trix(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputeTrix(d.close.data(), n, 15, o); }, TrixReference);
}
void ChandeMomentum(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) { ComputeChandeMomentum(d.close.data(), n, 14, o); }, CmoReference);
}
void MoneyFlowIndex(benchmark::State& s) {
    RunAgainst(s, [](std::int32_t* o) {
        ComputeMoneyFlowIndex(d.high.data(), d.low.data(), d.close.data(), d.volume.data(), n, 14, o);
    }, MfiReference);
}
void ParabolicSar(benchmark::State& s) {
    // 20 and 200 pair with the reference's step of 0.02 and limit of 0.2.
    RunAgainst(s, [](std::int32_t* o) { ComputeParabolicSar(d.high.data(), d.low.data(), n, 20, 200, o); },
               SarReference);
}

void AroonByPeriod(benchmark::State& s) {
    const int p = static_cast<int>(s.range(0));
    // Run supplies one output array, so the second one lives here, allocated once and outside the
    // timing.
    static std::vector<std::int32_t> down(Records);
    Run(s, [p](std::int32_t* o) { ComputeAroon(d.high.data(), d.low.data(), n, p, o, down.data()); });
}
void UltimateOscillatorByPeriod(benchmark::State& s) {
    const int p = static_cast<int>(s.range(0));
    Run(s, [p](std::int32_t* o) {
        // The two shorter periods follow p and stay distinct: 10 gives 3, 6 and 10, and 1000 gives
        // 251, 501 and 1000.
        ComputeUltimateOscillator(d.high.data(), d.low.data(), d.close.data(), n, p / 4 + 1, p / 2 + 1, p, o);
    });
}
void DirectionalIndexByPeriod(benchmark::State& s) {
    const int p = static_cast<int>(s.range(0));
    static std::vector<std::int32_t> plus(Records), minus(Records);
    Run(s, [p](std::int32_t* o) {
        ComputeDirectionalMovement(d.high.data(), d.low.data(), d.close.data(), n, p, o, plus.data(), minus.data());
    });
}

}  // namespace

BENCHMARK(AverageTrueRange);
BENCHMARK(AccumulationDistribution);
BENCHMARK(ChaikinOscillator);
BENCHMARK(Trix);
BENCHMARK(ChandeMomentum);
BENCHMARK(MoneyFlowIndex);
BENCHMARK(ParabolicSar);
// Each Arg becomes a separate run, which reads it as s.range(0).
BENCHMARK(AroonByPeriod)->Arg(10)->Arg(200)->Arg(1000);
BENCHMARK(UltimateOscillatorByPeriod)->Arg(10)->Arg(200)->Arg(1000);
BENCHMARK(DirectionalIndexByPeriod)->Arg(10)->Arg(200)->Arg(1000);
