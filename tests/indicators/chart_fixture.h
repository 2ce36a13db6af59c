// Small charts built in memory for the indicator tests, and a capture of message boxes.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"
#include "platform/message_box.h"

struct Bar {
    PackedDate date;
    double open, high, low, close;
    std::int32_t volume = 0;
    std::int32_t time = 0;
};

// A chart holding `bars` under the working format `format` (series whose letter is
// absent are not created), with the ranges a load would have computed (nonzero values).
inline ChartData MakeChart(const std::vector<Bar>& bars, const char* format, const char* description = "TEST") {
    ChartData c;
    std::strncpy(c.format, format, FormatSize - 1);
    std::strncpy(c.sourceFormat, format, FormatSize - 1);
    std::strncpy(c.description, description, DescriptionSize - 1);
    std::strncpy(c.symbol, "TEST.CSV", SymbolSize - 1);
    c.period = PeriodDaily;
    c.sourcePeriod = PeriodDaily;
    c.count = static_cast<std::int32_t>(bars.size());
    c.capacity = static_cast<std::uint16_t>(bars.size());
    c.requested = c.count;
    auto has = [&](char l) { return std::strchr(format, l) != nullptr; };
    const int present[] = {SerDate, SerClose};
    for (int s : present) c.present[s] = true;
    if (has('O')) c.present[SerOpen] = true;
    if (has('H')) c.present[SerHigh] = true;
    if (has('L')) c.present[SerLow] = true;
    if (has('V')) c.present[SerVolume] = true;
    if (has('T')) c.present[SerTime] = true;
    for (int s = 0; s < SeriesCount; ++s)
        if (c.present[s]) c.series[s].assign(bars.size(), 0);
    for (auto& r : c.ranges) r = {RangeResetMax, RangeResetMin};
    auto store = [&](int series, int range, std::size_t i, std::int32_t v) {
        if (!c.present[series]) return;
        c.series[series][i] = v;
        if (range >= 0 && v != 0) {
            if (v > c.ranges[range].maximum) c.ranges[range].maximum = v;
            if (v < c.ranges[range].minimum) c.ranges[range].minimum = v;
        }
    };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& b = bars[i];
        store(SerDate, -1, i, static_cast<std::int32_t>(b.date));
        store(SerTime, -1, i, b.time);
        store(SerOpen, RngOpen, i, static_cast<std::int32_t>(b.open * 1000));
        store(SerHigh, RngHigh, i, static_cast<std::int32_t>(b.high * 1000));
        store(SerLow, RngLow, i, static_cast<std::int32_t>(b.low * 1000));
        store(SerClose, RngClose, i, static_cast<std::int32_t>(b.close * 1000));
        store(SerVolume, RngVolume, i, b.volume);
    }
    c.firstVisible = 0;
    c.lastVisible = c.count - 1;
    c.visibleCount = c.count;
    return c;
}

// Bars on consecutive January days of 1998 with the given closes; open, high and low
// are close - 0.5, close + 1 and close - 1.
inline std::vector<Bar> BarsFromCloses(const std::vector<double>& closes) {
    std::vector<Bar> bars;
    for (std::size_t i = 0; i < closes.size(); ++i) {
        const double c = closes[i];
        bars.push_back({PackDate(1998, 1, static_cast<int>(i) + 2), c - 0.5, c + 1, c - 1, c, 1000});
    }
    return bars;
}

// A request as the plot window builds it for its graph and chart.
inline GraphRequest MakeRequest(GraphSpec& spec, ChartData& chart, std::uint32_t code, std::int32_t index = 0,
                                void* result = nullptr) {
    GraphRequest r;
    r.request = code;
    r.index = index;
    r.result = result;
    r.spec = &spec;
    r.data = &chart;
    return r;
}

// Records every message box shown while it lives.
class MessageCapture {
public:
    struct Box {
        std::string text, caption;
        unsigned flags;
    };
    MessageCapture() {
        Boxes().clear();
        SetMessageBoxImpl(&Record);
    }
    ~MessageCapture() { SetMessageBoxImpl(nullptr); }
    const std::vector<Box>& boxes() const { return Boxes(); }

private:
    static std::vector<Box>& Boxes() {
        static std::vector<Box> boxes;
        return boxes;
    }
    static int Record(WindowHandle, const char* text, const char* caption, unsigned flags) {
        Boxes().push_back({text ? text : "", caption ? caption : "", flags});
        return IdOk;
    }
};
