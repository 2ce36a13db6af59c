#include "chart/chart_data.h"

#include <new>

namespace {

// Series mask bit of each entry of ChartData::series.
constexpr unsigned kSeriesBit[SeriesCount] = {MaskDate,  MaskTime, MaskVolume, MaskOpen,
                                              MaskHigh,  MaskLow,  MaskClose,  MaskOpenInterest};

constexpr unsigned kMaxCapacity = 0xFFFFu;  // the width of ChartData::capacity

}  // namespace

int ReserveRecords(ChartData& chart, std::uint16_t n, unsigned mask) {
    const unsigned count = chart.count < 0 ? 0u : static_cast<unsigned>(chart.count);
    if (count + n <= chart.capacity) return 1;
    // More records than the 16-bit capacity can describe are refused; nothing changes.
    if (count + n > kMaxCapacity) return 0;
    unsigned capacity = chart.capacity + ((n + 15u) / 16u) * 16u;
    if (capacity > kMaxCapacity) capacity = kMaxCapacity;
    chart.capacity = static_cast<std::uint16_t>(capacity);
    try {
        for (int i = 0; i < SeriesCount; ++i) {
            bool grow = mask ? (mask & kSeriesBit[i]) != 0 : chart.present[i];
            if (!grow) continue;
            chart.series[i].resize(capacity, 0);  // a new tail is zero-filled
            chart.present[i] = true;
        }
    } catch (const std::bad_alloc&) {
        return 0;  // the blocks obtained so far stay; the caller releases them
    }
    return 1;
}

SeriesPointers LockSeries(ChartData& chart) {
    SeriesPointers p;
    for (int i = 0; i < SeriesCount; ++i) p.p[i] = chart.present[i] ? chart.series[i].data() : nullptr;
    return p;
}

void UnlockSeries(ChartData&) {}

void ReleaseSeries(ChartData& chart) {
    for (int i = 0; i < SeriesCount; ++i) {
        std::vector<std::int32_t>().swap(chart.series[i]);
        chart.present[i] = false;
    }
    chart.count = 0;
    chart.capacity = 0;
}

MainOptions& GlobalOptions() {
    static MainOptions options;
    return options;
}
