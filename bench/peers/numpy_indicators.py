#!/usr/bin/python3
"""numpy's times for the single-pass indicators over the 16,384 records of the
indicator benchmarks (the same seeded random walk as bench/indicators/bench_support.h),
beside build/bench/indicator_bench's own times for them.

    /usr/bin/python3 bench/peers/numpy_indicators.py [build/bench/indicator_bench]

numpy's figure is the median of 15 rounds of timeit, each the best of 200 runs; the
program's the median of 15 repetitions of its benchmark (its own time per run, counter
compute_us, where it runs against a reference loop); in microseconds, "ratio" the
program's time over numpy's. Run it on an otherwise idle machine, or pinned (taskset).
The price oscillator's two averages are a recursion numpy cannot vectorise: it steps
in Python there."""
import json
import os
import statistics
import subprocess
import sys
import timeit

import numpy as np

RECORDS = 16384


def data(seed=12345):
    close, high, low, volume = [], [], [], []
    price = 50000
    for _ in range(RECORDS):
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        price += seed % 1001 - 500
        price = max(price, 1000)
        close.append(price)
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        high.append(price + seed % 700)
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        low.append(price - seed % 700)
        seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
        volume.append(1000 + seed % 90000)
    return (np.array(close, np.int32), np.array(high, np.int32), np.array(low, np.int32),
            np.array(volume, np.int32))


c, h, l, v = data()
cf = c.astype(np.float64)


def roc(x=cf, n=12):
    b = x[:-n]
    out = np.zeros(RECORDS, np.int32)
    out[n:] = np.trunc((x[n:] - b) / b * 100000.0).astype(np.int32)
    return out, out.max(), out.min()


def momentum(x=cf, n=12):
    b = x[:-n]
    out = np.zeros(RECORDS, np.int32)
    out[n:] = np.trunc(x[n:] / b * 100.0 * 1000.0).astype(np.int32)
    return out, out.max(), out.min()


def weighted_close():
    out = ((h.astype(np.int64) + 2 * c.astype(np.int64) + l) // 4).astype(np.int32)
    return out, out.max(), out.min()


def simple_average(n=20):
    s = np.cumsum(cf)
    out = np.empty(RECORDS - n + 1)
    out[0] = s[n - 1]
    out[1:] = s[n:] - s[:-n]
    out = np.trunc(out / n).astype(np.int32)
    return out, out.max(), out.min()


def obv():
    step = np.sign(np.diff(c)).astype(np.int64) * v[1:]
    out = np.zeros(RECORDS, np.int64)
    out[1:] = np.cumsum(step)
    out = out.astype(np.int32)
    return out, out.max(), out.min()


def ema_oscillator(x=cf, a=12, b=25):
    # numpy has no vectorised recursive filter: the two averages step in Python.
    ka, kb = 2.0 / (a + 1), 2.0 / (b + 1)
    sa = sb = x[0]
    out = np.empty(RECORDS, np.int32)
    for i, value in enumerate(x.tolist()):
        sa += (value - sa) * ka
        sb += (value - sb) * kb
        out[i] = int(sa - sb)
    return out, out.max(), out.min()


PEERS = [
    ("PriceRoc", "ROC 12", roc),
    ("PriceMomentum", "momentum 12", momentum),
    ("WeightedClose", "weighted close", weighted_close),
    ("SimpleAverage", "SMA 20", simple_average),
    ("Obv", "OBV", obv),
    ("PriceOscillator", "price oscillator 12-25", ema_oscillator),
]


def numpy_us(fn):
    rounds = [min(timeit.repeat(fn, number=1, repeat=200 if fn is not ema_oscillator else 5))
              for _ in range(15)]
    return statistics.median(rounds) * 1e6


def program_us(binary):
    names = "|".join("^%s$" % name for name, _, _ in PEERS)
    out = subprocess.run([binary, "--benchmark_filter=" + names, "--benchmark_repetitions=15",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            # The computation's own time where it runs against a reference loop.
            times[b["run_name"]] = b.get("compute_us", b["real_time"] / 1000.0)
    return times


def main():
    binary = sys.argv[1] if len(sys.argv) > 1 else os.path.join("build", "bench", "indicator_bench")
    program = program_us(binary) if os.path.exists(binary) else {}
    print("%-24s %12s %12s %8s" % ("indicator", "program us", "numpy us", "ratio"))
    for name, label, fn in PEERS:
        peer = numpy_us(fn)
        own = program.get(name)
        print("%-24s %12s %12.1f %8s" % (label, "%.1f" % own if own else "-", peer,
                                          "%.2f" % (own / peer) if own else "-"))


if __name__ == "__main__":
    main()
