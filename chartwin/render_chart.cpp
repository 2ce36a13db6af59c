/*
 * Draws one chart to an image file and returns 0, or 1 after a message on stderr and in *error.
 * RenderChartToPng checks the request, opens the chart in a headless host, then switches period,
 * replaces panes, sets the scale and visible range, and writes SVG or PNG by the path's ending.
 * Period and panes change through window messages, so pending ones are processed before the result
 * is checked. Once created, the host is destroyed on each way out.
 */
#include "chartwin/render_chart.h"

#include <cctype>

#include <cstdio>

#include "vocabulary/messages.h"
#include "chartwin/chart_window.h"
#include "chartwin/chart_window_parts.h"
#include "chartwin/headless_chart.h"
#include "graph/plot_window.h"
#include "indicators/catalog.h"
#include "platform/offscreen.h"
#include "platform/window.h"

namespace {

int Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    std::fprintf(stderr, "vexlar: %s\n", text.c_str());
    return 1;
}

// The chart's indicator panes become `codes`, in order; false after the message.
bool ReplacePanes(WindowHandle chart, const ChartData& data, const std::vector<std::string>& codes, std::string* error) {
    PaneList list;
    for (const std::string& code : codes) {
        // Codes are looked up before the message goes out, so an unknown one leaves the chart's
        // panes as they were.
        const int row = FindIndicator(code.c_str(), data.format);
        if (row < 0) {
            Fail(error, "indicator " + code + " is unknown or needs data the file lacks");
            return false;
        }
        AddPane(list, code.c_str(), row);
    }
    messages::ReplacePanes(chart, list);

    ProcessPendingMessages();
    // The chart's own count tells whether it worked: three entries in the list and two panes made
    // is a failure.
    if (data.graphCount != list.count) {
        Fail(error, "an indicator pane could not be created");
        return false;
    }
    return true;
}

}  // namespace

bool IsSvgPath(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    // tolower is undefined for negative values other than EOF, which a plain char may hold, hence
    // the unsigned char.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

int RenderChartToPng(const RenderRequest& request, std::string* error) {
    if (request.width < 100 || request.height < 100 || request.width > 8000 || request.height > 8000)
        return Fail(error, "the size must lie between 100x100 and 8000x8000");
    if (request.period != PeriodDaily && request.period != PeriodWeekly && request.period != PeriodMonthly)
        return Fail(error, "the period must be daily, weekly or monthly");
    if (request.indicators.size() > static_cast<std::size_t>(MaxIndicatorPanes))
        return Fail(error, "at most 8 indicator panes");

    // A local string, so that the reason still reaches stderr when the caller passed no error
    // pointer.
    std::string hostError;
    WindowHandle host = CreateHeadlessHost(request.width, request.height, &hostError);
    if (!host) return Fail(error, hostError);

    WindowHandle chart = OpenHeadlessChart(host, request.source);
    ChartData* data = chart ? ChartDataOf(chart) : nullptr;
    if (!data) {
        DestroyWnd(host);
        return Fail(error, std::string("cannot load ") + request.source.fileName);
    }

    // Data that are not daily (intraday) are shown in their own period unless weekly
    // or monthly bars were asked for, which only daily data can give.
    const bool ownPeriod = request.period == PeriodDaily && data->sourcePeriod != PeriodDaily;
    if (request.setPeriod && request.period != data->period && !ownPeriod) {
        const int command = request.period == PeriodWeekly ? ChartCmdWeekly
                            : request.period == PeriodMonthly ? ChartCmdMonthly
                                                               : ChartCmdDaily;
        SendMsg(chart, MsgCommand, command);
        ProcessPendingMessages();
        // The command's result is not looked at, so the period the chart ended up with decides.
        if (data->period != request.period) {
            DestroyWnd(host);
            return Fail(error, "the data cannot be shown in that period (only daily data can)");
        }
    }

    // ReplacePanes has already reported its failure, so 1 is returned without a second Fail.
    if (request.setPanes && !ReplacePanes(chart, *data, request.indicators, error)) {
        DestroyWnd(host);
        return 1;
    }

    if (request.logScale && data->priceGraph) SetGraphLogScale(messages::GetPlotWindow(data->priceGraph), true);
    if (request.lastRecords > 0) chart_window::ShowLastRecords(chart, *data, request.lastRecords);

    // The window title goes only to the SVG writer and the scale only to the PNG writer.
    const bool written = IsSvgPath(request.outputPath)
                             ? RenderWindowToSvg(chart, request.outputPath, GetWndText(chart))
                             : RenderWindowToPng(chart, request.outputPath, request.scale);
    DestroyWnd(host);
    if (!written) return Fail(error, "cannot write " + request.outputPath);
    return 0;
}
