// Period compression: daily series into one record per week or per month, in place.
// Volume is a flow and is summed over the period; open interest is a level (contracts
// open at the end of a day), so a period takes it from its last record that has one.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "chart/data_reader.h"
#include "chart/dates.h"

namespace {

// The period being gathered. Zero in open or close means no usable price so far, while high and
// low start from extreme markers that emit resolves.
struct Slot {
    PackedDate date = 0;
    std::int32_t open = 0, high = 0, low = 0, close = 0;
    long long volume = 0, openInterest = 0;  // held wide and stored clamped, never wrapped
};

std::int32_t Clamp32(long long v) {
    return static_cast<std::int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// The sum is taken in 64 bits so two large prices cannot overflow; the half is truncated, so 1001
// and 1002 give 1001.
std::int32_t Average(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>((static_cast<long long>(a) + b) / 2);
}

// Only changes between neighbouring records matter to the caller, so the month number or weekday
// alone serves as key.
int PeriodKey(PackedDate date, int period) {
    if (period == PeriodMonthly) return DateMonth(date);
    return Weekday(DayNumber(DateYear(date), DateMonth(date), DateDay(date)));
}

}  // namespace

// Walks the daily records once, gathering each period in a slot and emitting it when the next one
// opens. Other period codes leave the chart untouched. A failed first reservation leaves it
// released with a count of 0, which LoadChartWith reports as nothing to show.
void CompressPeriods(WindowHandle, ChartData& chart, int period) {
    if (period != PeriodWeekly && period != PeriodMonthly) return;
    // These flags describe the daily columns and must be read before chart.format is rewritten
    // below.
    const bool hasOpen = std::strchr(chart.format, 'O') != nullptr;
    const bool hasHigh = std::strchr(chart.format, 'H') != nullptr;
    const bool hasVolume = std::strchr(chart.format, 'V') != nullptr;
    const bool hasInterest = std::strchr(chart.format, 'I') != nullptr;
    if (!hasOpen && !hasHigh)
        for (int r : {RngOpen, RngHigh, RngLow}) chart.ranges[r] = chart.ranges[RngClose];

    // Detach the daily blocks; the output is built in fresh ones.
    std::vector<std::int32_t> daily[SeriesCount];
    // Clearing present along with the swap makes ReserveRecords build zero-filled blocks for just
    // the series in the mask.
    for (int i = 0; i < SeriesCount; ++i) {
        daily[i].swap(chart.series[i]);
        if (!chart.present[i]) daily[i].clear();
        chart.present[i] = false;
    }
    const int inputCount = std::min<int>(chart.count, static_cast<int>(daily[SerDate].size()));
    // An absent or short series reads as 0, which the loop treats as no value.
    auto value = [&](int series, int k) -> std::int32_t {
        return static_cast<std::size_t>(k) < daily[series].size() ? daily[series][k] : 0;
    };

    std::snprintf(chart.format, FormatSize, "%cOHLC%s%s", period == PeriodWeekly ? 'W' : 'M', hasVolume ? "V" : "",
                  hasInterest ? "I" : "");
    unsigned mask = MaskDate | MaskOpen | MaskHigh | MaskLow | MaskClose;
    if (hasVolume) mask |= MaskVolume;
    if (hasInterest) mask |= MaskOpenInterest;
    // Count and capacity must be zero before reserving, or the old capacity would satisfy the
    // request and no block would be allocated.
    chart.count = 0;
    chart.capacity = 0;
    chart.period = period;
    // A first estimate: 250 daily records ask for 84 weeks, which ReserveRecords rounds up to 96,
    // or 26 months, rounded to 32.
    const int reserve = period == PeriodWeekly ? inputCount / 3 + 1 : inputCount / 10 + 1;
    if (!ReserveRecords(chart, static_cast<std::uint16_t>(std::min(reserve, 0xFFF0)), mask)) {
        ReleaseSeries(chart);
        return;
    }
    SeriesPointers out = LockSeries(chart);
    // Summed volumes no longer fit the daily range, so both ranges restart here and emit widens
    // them.
    chart.ranges[RngVolume] = chart.ranges[RngOpenInterest] = SeriesRange{RangeResetMax, RangeResetMin};

    // Stores a finished period at index chart.count and counts it.
    auto emit = [&](Slot s) {
        // A period whose high or low never got a positive value (no such column, or only
        // zeros) takes them from its open and close rather than the reset markers.
        if (s.high <= 0) s.high = std::max(s.open, s.close);
        // With open 5000 and close 4000 the low becomes 4000; with close 0 it becomes the open.
        if (s.low == INT32_MAX) {
            s.low = s.close > 0 && (s.open <= 0 || s.close < s.open) ? s.close : s.open;
        }
        const int k = chart.count;
        out[SerDate][k] = s.date;
        out[SerOpen][k] = s.open;
        out[SerHigh][k] = s.high;
        out[SerLow][k] = s.low;
        out[SerClose][k] = s.close;
        const struct {
            bool present;
            int series, range;
            long long sum;
        } totals[] = {{hasVolume, SerVolume, RngVolume, s.volume},
                      {hasInterest, SerOpenInterest, RngOpenInterest, s.openInterest}};
        for (const auto& t : totals) {
            if (!t.present) continue;
            const std::int32_t v = Clamp32(t.sum);
            out[t.series][k] = v;
            SeriesRange& r = chart.ranges[t.range];
            if (v > r.maximum) r.maximum = v;
            // Zero totals stay out of the minimum, as they do when the loader stores daily values.
            if (v > 0 && v < r.minimum) r.minimum = v;
        }
        ++chart.count;
    };

    Slot slot;
    int inPeriod = 0;
    // Above any weekday number and unlike any month, so the first record opens a period.
    int previousKey = 16;
    bool ok = true;
    for (int k = 0; k < inputCount && ok; ++k) {
        const PackedDate date = value(SerDate, k);
        const std::int32_t o = value(SerOpen, k), h = value(SerHigh, k), l = value(SerLow, k),
                           c = value(SerClose, k), v = hasVolume ? value(SerVolume, k) : 0,
                           oi = hasInterest ? value(SerOpenInterest, k) : 0;
        const int key = PeriodKey(date, period);
        // A week opens when the weekday number drops, a month when its number changes.
        const bool opens = period == PeriodWeekly ? key < previousKey : key != previousKey;
        if (opens) {
            // Zero before the first record; a period with a single record is dropped.
            if (inPeriod > 1) {
                // Sparse data can emit more periods than reserved: grow rather than overrun.
                if (chart.count >= static_cast<int>(chart.capacity)) {
                    // Mask 0 grows the series already present. Resizing may move the blocks, so
                    // the pointers are fetched again.
                    ok = ReserveRecords(chart, 16, 0) != 0;
                    out = LockSeries(chart);
                    if (!ok) break;
                }
                emit(slot);
            }
            slot = Slot{};
            slot.low = INT32_MAX;
            slot.high = INT32_MIN;
            if (hasOpen) {
                if (o > 0) slot.open = o;
                if (h > 0) slot.high = h;
                if (l > 0) slot.low = l;
            } else if (hasHigh) {
                // Without an open column the midpoint stands in: high 11000 and low 10000 give
                // 10500.
                slot.open = Average(h, l);
                if (h > 0) slot.high = h;
                if (l > 0) slot.low = l;
            } else if (c > 0) {
                slot.open = slot.high = slot.low = c;
            }
            if (v > 0) slot.volume = v;
            if (oi != 0) slot.openInterest = oi;
            if (c > 0) slot.close = c;
            inPeriod = 1;
        } else {
            if (hasOpen || hasHigh) {
                if (h > slot.high) slot.high = h;
                if (l > 0 && l < slot.low) slot.low = l;
            } else {
                if (c > slot.high) slot.high = c;
                if (c > 0 && c < slot.low) slot.low = c;
            }
            slot.volume += v;
            if (oi != 0) slot.openInterest = oi;
            if (c > 0) slot.close = c;
            // An open still at zero is filled from the first later record that supplies one.
            if (slot.open == 0) slot.open = hasOpen ? o : hasHigh ? Average(h, l) : c;
            ++inPeriod;
        }
        // The period ends up carrying the date of its last record.
        slot.date = date;
        previousKey = key;
    }
    // No later record closes the final period, so it is emitted here under the same rules.
    if (ok && inPeriod > 1) {
        if (chart.count >= static_cast<int>(chart.capacity)) {
            ok = ReserveRecords(chart, 16, 0) != 0;
            out = LockSeries(chart);
        }
        if (ok) emit(slot);
    }
    chart.firstVisible = 0;
    chart.lastVisible = chart.count - 1;
    chart.visibleCount = chart.count;
    UnlockSeries(chart);
}
