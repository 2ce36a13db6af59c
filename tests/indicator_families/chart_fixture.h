// A ChartData filled directly from arrays, and a graph of one catalogue row driven
// through the request protocol, for the handler tests.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"
#include "indicators/catalog.h"
#include "platform/message_box.h"

// Leaves a series out when its vector is empty, so a test can build a chart that lacks, say,
// volume. `format` is copied as given and not compared with the vectors, so the caller must keep
// the two in step.
struct ChartFixture {
    ChartData chart;

    // `format` names the series given: C close, H high, L low, V volume, I open interest.
    ChartFixture(const char* format, const std::vector<std::int32_t>& close, const std::vector<std::int32_t>& high = {},
                 const std::vector<std::int32_t>& low = {}, const std::vector<std::int32_t>& volume = {},
                 const std::vector<std::int32_t>& interest = {}) {
        const int n = static_cast<int>(close.size());
        chart.count = n;
        chart.capacity = static_cast<std::uint16_t>(n);
        chart.period = PeriodDaily;
        chart.sourcePeriod = PeriodDaily;
        std::strcpy(chart.format, format);
        std::strcpy(chart.symbol, "TEST.CSV");
        std::vector<std::int32_t> dates;
        // Uses 28 days in each month so that no month length matters: record 27 is 28 January and
        // record 28 is 1 February. The month passes 12 from record 336 on, so keep charts shorter
        // than that.
        for (int i = 0; i < n; ++i) dates.push_back(static_cast<std::int32_t>(PackDate(1998, 1 + i / 28, 1 + i % 28)));
        Put(SerDate, dates, -1);
        Put(SerClose, close, RngClose);
        if (!high.empty()) Put(SerHigh, high, RngHigh);
        if (!low.empty()) Put(SerLow, low, RngLow);
        if (!volume.empty()) Put(SerVolume, volume, RngVolume);
        if (!interest.empty()) Put(SerOpenInterest, interest, RngOpenInterest);
    }

    // Stores one series and, unless `range` is negative as it is for dates, works out its maximum
    // and minimum.
    void Put(int series, const std::vector<std::int32_t>& values, int range) {
        chart.series[series] = values;
        chart.present[series] = true;
        if (range < 0) return;
        SeriesRange r{RangeResetMax, RangeResetMin};
        for (std::int32_t v : values) {
            // Zeros stay in the series but do not count towards the range. Values 10000, 12000, 0
            // give a range of 10000 to 12000, where counting the zero would pull the minimum down
            // to 0. A series of zeros alone keeps the reset values.
            if (v == 0) continue;
            if (v > r.maximum) r.maximum = v;
            if (v < r.minimum) r.minimum = v;
        }
        chart.ranges[range] = r;
    }
};

// Captures message boxes instead of printing them.
struct MessageCapture {
    // A function-local static, because Impl is installed as a plain function and has no object to
    // write to. Captures therefore share one list, which the constructor empties.
    static std::vector<std::string>& Texts() {
        static std::vector<std::string> texts;
        return texts;
    }
    static int Impl(WindowHandle, const char* text, const char* caption, unsigned) {
        Texts().push_back(std::string(caption) + ": " + text);
        // Answers as if OK had been pressed, so the code under test carries on without a user.
        return IdOk;
    }
    MessageCapture() {
        Texts().clear();
        SetMessageBoxImpl(Impl);
    }
    ~MessageCapture() { SetMessageBoxImpl(nullptr); }
};

// Keeps a pointer to the caller's ChartData, which must outlive the graph. Create has to be sent
// by the test itself; the constructor only fills in the spec.
struct Graph {
    GraphSpec spec;
    ChartData* data;

    Graph(int row, ChartData& chart, std::int32_t d1 = 0, std::int32_t d2 = 0) : data(&chart) {
        spec.indicator = GraphKindOf(IndicatorCatalog[row]);
        spec.graphNumber = 1;
        spec.allowedStyles = 5;
        spec.days[0] = d1;
        spec.days[1] = d2;
    }
    MsgResult Send(std::uint32_t code, std::int32_t index = 0, void* result = nullptr, bool* handled = nullptr) {
        GraphRequest r;
        r.request = code;
        r.index = index;
        r.result = result;
        r.spec = &spec;
        r.data = data;
        return DispatchGraphRequest(r, handled);
    }
    // A create request answers -1 when the graph is refused, for example when the data check
    // fails.
    bool Create() { return Send(ReqCreate) != -1; }
    PlotPoint Line(int i) {
        PlotPoint p;
        // The point comes back through `result`; a handler that writes nothing leaves the
        // default-constructed point to be returned.
        Send(ReqLinePoint, i, &p);
        return p;
    }
    PlotPoint Bar(int i) {
        PlotPoint p;
        Send(ReqHistogramPoint, i, &p);
        return p;
    }
    std::string Title() {
        char text[TitleSize] = {};
        GraphRequest r;
        r.request = ReqTitle;
        r.result = text;
        r.spec = &spec;
        r.data = data;
        spec.indicator.handler(r);  // the base title only, as the handler writes it
        return text;
    }
    std::string Readout(int i) {
        char text[ReadoutSize] = {};
        Send(ReqReadout, i, text);
        return text;
    }
    std::string ValueString(double v) {
        char text[ValueTextSize] = {};
        // The handler gets the number and the output buffer in one struct, and writes its text
        // into `text` through it.
        ValueText vt{v, text, ValueTextSize};
        Send(ReqValueText, 0, &vt);
        return text;
    }
};
