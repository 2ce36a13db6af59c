/*
 * Turns a text command into an unattended export: the command is parsed, its layout and dates are
 * checked against the chart, and the filled request goes to ExportChart. Each check that fails
 * returns 0 before the file is touched.
 */
#include "output/chart_export_command.h"

#include "chart/chart_data.h"
#include "output/export_writer.h"
#include "output/service_text.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

int RunChartExportCommand(WindowHandle chart, const char* command) {
    const auto* data = chart && command ? messages::GetChartData(chart)
 : nullptr;
    if (!data || data->count <= 0 || data->series[SerDate].empty()) return 0;
    ExportCommandArgs args;
    if (!ParseExportCommand(command, &args)) return 0;
    // The layout passes the dialog's checks: letters the chart has, "$" with a symbol.
    if (args.layout.size() > static_cast<std::size_t>(MaxExportLayout) ||
        CheckAsciiLayout(args.layout, data->format, args.symbol) != 0)
        return 0;
    ExportRequest request;
    request.fileName = args.file;
    request.symbol = args.symbol;
    request.layout = args.layout;
    request.header = args.header;
    request.append = true;
    // With quiet set, a failed write gives 0 without a message box.
    request.quiet = true;
    // These days stand in for an empty from or to, so the records are taken to run in date order.
    const int firstRecord = RecordDayNumber(static_cast<PackedDate>(data->series[SerDate][0]));
    const int lastRecord = RecordDayNumber(static_cast<PackedDate>(data->series[SerDate][data->count - 1]));
    if (!ParseRangeDay(args.from, firstRecord, &request.firstDay) ||
        !ParseRangeDay(args.to, lastRecord, &request.lastDay))
        return 0;
    return ExportChart(chart, *data, request);
}
