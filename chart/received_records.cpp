/*
 * Keeps a chart's series, count, value ranges and visible window in step as records are added,
 * replaced or dropped. AppendReceived stores a record at the end and widens the ranges;
 * CheckArrival and ReplaceLastRecord then work on that record, at count - 1, against the one
 * before it. Removing a value can shrink a range, so both removing functions note which ranges are
 * affected before they overwrite values, and rescan after count has changed. Zero counts as no
 * value in the ranges.
 */
#include "chart/received_records.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "chart/dates.h"

namespace {

// The ranged series and the format letter that says the chart keeps them.
struct RangedSeries {
    char letter;
    int series;
    int range;
};
constexpr RangedSeries kRanged[] = {{'V', SerVolume, RngVolume}, {'O', SerOpen, RngOpen},
                                    {'H', SerHigh, RngHigh},     {'L', SerLow, RngLow},
                                    {'C', SerClose, RngClose},   {'I', SerOpenInterest, RngOpenInterest}};

// The length is bounded by FormatSize, so a format without a terminating null is read no further.
bool Holds(const ChartData& chart, char letter) {
    return std::memchr(chart.format, letter, strnlen(chart.format, FormatSize)) != nullptr;
}

bool HasSeries(const ChartData& chart, int s) {
    return chart.present[s] && chart.series[s].size() >= static_cast<std::size_t>(chart.count);
}

// The extremes of a series over the records kept; zeros are no values (as when loaded).
SeriesRange ScanRange(const ChartData& chart, int s) {
    // These limits come back unchanged when the series has no nonzero value.
    SeriesRange r{RangeResetMax, RangeResetMin};
    for (std::int32_t i = 0; i < chart.count; ++i) {
        const std::int32_t v = chart.series[s][i];
        if (v == 0) continue;
        r.minimum = std::min(r.minimum, v);
        r.maximum = std::max(r.maximum, v);
    }
    return r;
}

}  // namespace

// Year, month and day become one number that sorts by time: year 98, month 1, day 5 gives 980105.
std::int64_t DateOrder(PackedDate date) {
    return static_cast<std::int64_t>(DateYear(date)) * 10000 + DateMonth(date) * 100 + DateDay(date);
}

ArrivalRefusal CheckArrival(const ChartData& chart, PackedDate today) {
    if (chart.count < 1 || !HasSeries(chart, SerDate)) return ArrivalRefusal::Accepted;
    const std::int64_t date = DateOrder(static_cast<PackedDate>(chart.series[SerDate][chart.count - 1]));
    // A zero today turns this limit off.
    if (today) {
        const int year = DateYear(today) + 1, month = DateMonth(today);
        int day = DateDay(today);
        std::int64_t limit = static_cast<std::int64_t>(year) * 10000 + month * 100 + day;
        // A year after 29 February 2024 there is no such day, so the limit moves to 1 March,
        // written 301.
        if (!IsCalendarDate(year, month, day)) limit = static_cast<std::int64_t>(year) * 10000 + 301;
        if (date > limit) return ArrivalRefusal::TooFarAhead;
    }
    if (chart.count < 2) return ArrivalRefusal::Accepted;
    const std::int64_t last = DateOrder(static_cast<PackedDate>(chart.series[SerDate][chart.count - 2]));
    // An equal date and time passes, as it can be an update of the last record.
    if (date < last) return ArrivalRefusal::OlderThanLast;
    if (date == last && HasSeries(chart, SerTime) &&
        chart.series[SerTime][chart.count - 1] < chart.series[SerTime][chart.count - 2])
        return ArrivalRefusal::OlderThanLast;
    return ArrivalRefusal::Accepted;
}

void DropOldestRecords(ChartData& chart, std::int32_t n) {
    if (n <= 0 || chart.count <= 0) return;
    n = std::min(n, chart.count);
    bool rescan[RangeCount] = {};
    for (const RangedSeries& r : kRanged) {
        if (!HasSeries(chart, r.series) || !Holds(chart, r.letter)) continue;
        const SeriesRange& range = chart.ranges[r.range];
        for (std::int32_t i = 0; i < n && !rescan[r.range]; ++i) {
            const std::int32_t v = chart.series[r.series][i];
            // Only losing a value at an end of the range can change it; others spare the scan.
            rescan[r.range] = v != 0 && (v <= range.minimum || v >= range.maximum);
        }
    }
    for (int s = 0; s < SeriesCount; ++s) {
        if (!HasSeries(chart, s)) continue;
        auto& values = chart.series[s];
        // Moves toward the front, where std::copy allows the overlap: with 5 records and n 2,
        // records 2 to 4 land in 0 to 2 and slots 3 and 4 are cleared.
        std::copy(values.begin() + n, values.begin() + chart.count, values.begin());
        std::fill(values.begin() + (chart.count - n), values.begin() + chart.count, 0);
    }
    chart.count -= n;
    for (const RangedSeries& r : kRanged)
        if (rescan[r.range]) chart.ranges[r.range] = ScanRange(chart, r.series);
    // Shifts the window with the records so that it shows the same ones, stopping at 0.
    chart.firstVisible = std::max(chart.firstVisible - n, 0);
    chart.lastVisible = std::max(chart.lastVisible - n, 0);
}

void ReplaceLastRecord(ChartData& chart) {
    if (chart.count < 2) return;
    const std::int32_t last = chart.count - 2, fresh = chart.count - 1;
    bool rescan[RangeCount] = {};
    for (const RangedSeries& r : kRanged) {
        if (!HasSeries(chart, r.series) || !Holds(chart, r.letter)) continue;
        const SeriesRange& range = chart.ranges[r.range];
        const std::int32_t v = chart.series[r.series][last];
        // Only the outgoing value is tested; the new record's values must already be in the range,
        // as AppendReceived leaves them.
        rescan[r.range] = v != 0 && (v <= range.minimum || v >= range.maximum);
    }
    for (int s = 0; s < SeriesCount; ++s) {
        if (!HasSeries(chart, s)) continue;
        chart.series[s][last] = chart.series[s][fresh];
        chart.series[s][fresh] = 0;
    }
    --chart.count;
    for (const RangedSeries& r : kRanged)
        if (rescan[r.range]) chart.ranges[r.range] = ScanRange(chart, r.series);
    chart.lastVisible = std::min(chart.lastVisible, std::max(chart.count - 1, 0));
}

ReceivedRecord RecordAt(const ChartData& chart, std::int32_t i) {
    ReceivedRecord record;
    if (i < 0 || i >= chart.count) return record;
    for (int s = 0; s < SeriesCount; ++s)
        if (HasSeries(chart, s)) record.values[s] = chart.series[s][i];
    return record;
}

bool AppendReceived(ChartData& chart, const ReceivedRecord& record) {
    if (!chart.present[SerClose] || !ReserveRecords(chart, 1, 0)) return false;
    const std::int32_t i = chart.count;
    // The slot at count must exist here, so the size test is stricter than the one in HasSeries.
    for (int s = 0; s < SeriesCount; ++s)
        if (chart.present[s] && chart.series[s].size() > static_cast<std::size_t>(i)) chart.series[s][i] = record.values[s];
    for (const RangedSeries& r : kRanged) {
        const std::int32_t v = record.values[r.series];
        if (!chart.present[r.series] || !Holds(chart, r.letter) || v == 0) continue;
        SeriesRange& range = chart.ranges[r.range];
        range.minimum = std::min(range.minimum, v);
        range.maximum = std::max(range.maximum, v);
    }
    ++chart.count;
    return true;
}

PackedDate LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return PackDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}
