#include "indicators/volume/volume_compute.h"

#include <cstdint>

static NaturalRange Finish(NaturalRange range) {
    ApplyEqualRangeRule(range.top, range.bottom);
    return range;
}

namespace {

// The volume added, taken or left by masks rather than branches, which would miss on
// closes that go up and down at random.
inline std::int64_t ObvStep(std::int32_t close, std::int32_t previous, std::int32_t volume) {
    const std::int64_t fell = -static_cast<std::int64_t>(close < previous);
    const std::int64_t moved = -static_cast<std::int64_t>(close != previous);
    return ((volume ^ fell) - fell) & moved;
}

// Each record's step (into out, from record 1 on), vectorised; false when a volume of
// INT32_MIN could be taken away, whose negation int32 does not hold.
VX_SINGLE_PASS bool ObvSteps(const std::int32_t* __restrict c, const std::int32_t* __restrict v, int count,
                             std::int32_t* __restrict out) {
    std::int32_t lowest = INT32_MAX;
    for (int i = 1; i < count; ++i) {
        lowest = v[i] < lowest ? v[i] : lowest;
        const std::int32_t fell = -static_cast<std::int32_t>(c[i] < c[i - 1]);
        const std::int32_t moved = -static_cast<std::int32_t>(c[i] != c[i - 1]);
        out[i] = static_cast<std::int32_t>((static_cast<std::uint32_t>(v[i] ^ fell) - static_cast<std::uint32_t>(fell))) & moved;
    }
    return lowest != INT32_MIN;
}

// The running total of the steps in 64 bits, the only chain from record to record a
// single add; false when it left the int32 range somewhere.
bool ObvTotalsWithinInt32(int count, std::int32_t* out) {
    std::int64_t total = 0;
    bool within = true;
    for (int i = 1; i < count; ++i) {
        total += out[i];
        out[i] = static_cast<std::int32_t>(total);
        within &= total == out[i];
    }
    return within;
}

}  // namespace

NaturalRange ComputeOnBalanceVolume(const std::int32_t* c, const std::int32_t* v, int count, std::int32_t* out) {
    NaturalRange range;
    if (count <= 0) return Finish(range);
    out[0] = 0;
    if (!ObvSteps(c, v, count, out) || !ObvTotalsWithinInt32(count, out)) {
        // A total beyond 32 bits is held at the limit it passed and goes on from there.
        std::int32_t total = 0;
        for (int i = 1; i < count; ++i) {
            const std::int64_t sum = total + ObvStep(c[i], c[i - 1], v[i]);
            total = sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(sum);
            out[i] = total;
        }
    }
    TakeRange(range, out, 0, count);
    return Finish(range);
}

// value(i) = prev + trunc(step(i)), value(0) = 0; step is 0 unless C[i], C[i-1] and V[i] are nonzero.
template <typename Step>
static NaturalRange Trend(const std::int32_t* c, const std::int32_t* v, int count, std::int32_t* out, Step step) {
    NaturalRange range;
    if (count <= 0) return Finish(range);
    out[0] = 0;
    range.Take(0);
    for (int i = 1; i < count; ++i) {
        double t = 0;
        // The step gets the change as a fraction of the previous close. The zero tests protect
        // both that division and the division by volume in the negative trend.
        if (c[i] != 0 && c[i - 1] != 0 && v[i] != 0) t = step(static_cast<double>(c[i] - static_cast<double>(c[i - 1])) / c[i - 1], v[i]);
        // The step is cut to an integer before it is added, so fractions are dropped at each
        // record and do not build up.
        out[i] = TruncToInt32(static_cast<double>(out[i - 1]) + TruncToInt32(t));
        range.Take(out[i]);
    }
    return Finish(range);
}

NaturalRange ComputeNegativeVolumeTrend(const std::int32_t* c, const std::int32_t* v, int count, std::int32_t* out) {
    // Divides by volume, so quiet records weigh more: a close going from 10000 to 15000 on volume
    // 5000 gives 0.5 x 10000 / 5000 x 10000 = 10000.
    return Trend(c, v, count, out, [](double change, double vol) {
        double t = change * 10000.0;
        t = t / vol;
        return t * 10000.0;
    });
}

NaturalRange ComputePositiveVolumeTrend(const std::int32_t* c, const std::int32_t* v, int count, std::int32_t* out) {
    // Multiplies by volume, so busy records weigh more: the same rise from 10000 to 15000 on
    // volume 5000 gives 2500000.
    return Trend(c, v, count, out, [](double change, double vol) {
        double t = vol * change;
        return t * 1000.0;
    });
}

NaturalRange ComputeVolumeIndex(const std::int32_t* c, const std::int32_t* v, int count, VolumeIndexKind kind,
                              std::int32_t* out) {
    NaturalRange range;
    if (count <= 0) return Finish(range);
    out[0] = 100000;
    range.Take(out[0]);
    for (int i = 1; i < count; ++i) {
        // Both comparisons are strict, so equal volume moves neither index and the value is
        // carried on.
        bool moved = kind == VolumeIndexNegative ? v[i] < v[i - 1] : v[i] > v[i - 1];
        std::int32_t step = 0;
        if (moved && c[i - 1] != 0)
            step = TruncToInt32((static_cast<double>(c[i]) - c[i - 1]) / c[i - 1] * 100000.0);
        // Two rises of 25 percent give 125000 and then 150000, not 156250, since each step is
        // added to the value and not multiplied into it.
        out[i] = TruncToInt32(static_cast<double>(out[i - 1]) + step);
        range.Take(out[i]);
    }
    return Finish(range);
}

namespace {

// (H + 2C + L) / 4 truncated: in double, where the sum of 32-bit prices is exact and a
// quarter of it truncates as the integer division would, so that the loop vectorises.
VX_SINGLE_PASS void WeightedClosePass(const std::int32_t* __restrict h, const std::int32_t* __restrict l,
                                      const std::int32_t* __restrict c, int count, std::int32_t* __restrict out,
                                      NaturalRange& range) {
    for (int i = 0; i < count; ++i)
        out[i] = TruncFiniteToInt32((static_cast<double>(h[i]) + 2.0 * c[i] + l[i]) * 0.25);
    TakeRange(range, out, 0, count);
}

}  // namespace

NaturalRange ComputeWeightedClose(const std::int32_t* h, const std::int32_t* l, const std::int32_t* c, int count,
                                std::int32_t* out) {
    NaturalRange range;
    WeightedClosePass(h, l, c, count, out, range);
    return Finish(range);
}

NaturalRange ComputeVolumeAccumulation(const std::int32_t* h, const std::int32_t* l, const std::int32_t* c,
                                     const std::int32_t* v, int count, std::int32_t* out) {
    NaturalRange range{0, 0};
    if (count <= 0) return Finish(range);
    out[0] = 0;
    for (int i = 1; i < count; ++i) {
        std::int32_t step = 0;
        // A record with equal high and low has no span to divide by, so it adds nothing.
        if (h[i] != l[i]) {
            // High 12, low 10 and close 11.5 give (1.5 - 0.5) / 2 = 0.5, so half the volume is
            // added. A close at the high adds all of it and one at the low subtracts all of it.
            double num = (static_cast<double>(c[i]) - l[i]) - (static_cast<double>(h[i]) - c[i]);
            double q = num / (static_cast<double>(h[i]) - l[i]);
            step = TruncToInt32(v[i] * q);
        }
        out[i] = TruncToInt32(static_cast<double>(out[i - 1]) + step);
        range.Take(out[i]);
    }
    return Finish(range);
}

std::int32_t ForceDivisor(const std::int32_t* c, int count, int period, std::int32_t volumeMaximum) {
    if (period == 4 || volumeMaximum <= 150) return 1;
    // Tests the half, not the close itself, so a close of 1 is skipped as well; its half would be
    // a divisor of 0.
    for (int j = 0; j < count; ++j)
        if (c[j] / 2 != 0) return c[j] / 2;
    return 1;
}

NaturalRange ComputeForceIndex(const std::int32_t* c, const std::int32_t* v, int count, int n, std::int32_t divisor,
                             std::int32_t* out) {
    NaturalRange range;
    if (count <= 0) return Finish(range);
    if (divisor == 0) divisor = 1;
    out[0] = 0;
    range.Take(0);
    ExpSmoother force = ExpSmoother::From(n, 0.0, true);  // s is the previous stored value
    for (int i = 1; i < count; ++i) {
        // In 64 bits: price change x volume overflows int32 for ordinary volumes.
        std::int64_t f = (static_cast<std::int64_t>(c[i]) - c[i - 1]) * v[i];
        // Integer division drops the fraction before smoothing: a change of 500 on volume 100000
        // with divisor 12500 gives 4000.
        f /= divisor;
        out[i] = TruncToInt32(force.Next(static_cast<double>(f)));
        range.Take(out[i]);
    }
    return Finish(range);
}

NaturalRange VolumeRange(std::int32_t maximum, std::int32_t minimum) {
    NaturalRange range{maximum, minimum};
    if (range.Empty()) range = {0, 0};  // no nonzero value stored: the reset values
    if (range.top == range.bottom) {
        // The limit tests keep the widening from overflowing int32. A range of 0 to 0 becomes -1
        // to 1.
        range.top = range.top == INT32_MAX ? INT32_MAX : range.top + 1;
        range.bottom = range.bottom == INT32_MIN ? INT32_MIN : range.bottom - 1;
    }
    return range;
}

NaturalRange OpenInterestRange(std::int32_t maximum, std::int32_t minimum) {
    NaturalRange range{maximum, minimum};
    ApplyEqualRangeRule(range.top, range.bottom);
    return range;
}
