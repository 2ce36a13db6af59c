/*
 * Turns a print command into a PrintRequest, runs it and tells the user about a bad outcome. Both
 * commands fill in caller, mode, title and charts, then hand over to Run, which adds the page
 * settings, calls PrintCharts and picks the message box by its result.
 */
#include "output/print_commands.h"

#include "chart/chart_data.h"
#include "platform/common_dialogs.h"
#include "platform/message_box.h"
#include "platform/program_dir.h"
#include "vocabulary/strings.h"

namespace {

// Printed, Cancelled and NotStarted show no message. The page settings are read here, so each job
// sees the current ones.
PrintResult Run(PrintRequest& request) {
    request.page = ProgramPageSetup();
    std::string report;
    const PrintResult result = PrintCharts(request, &report);
    if (result == PrintResult::NoPrintableArea) {
        ShowMessageBox(request.caller, StringText(35), "Error", MbOk | MbIconWarning);
    } else if (result == PrintResult::Failed) {
        std::string text = "The charts could not be printed on " + DescribePrinter(ProgramPrinter()).name + ".";
        if (!report.empty()) text += "\n" + report;
        ShowMessageBox(request.caller, text.c_str(), StringText(3), MbOk | MbIconError);
    } else if (result == PrintResult::Held) {
        const std::string text = "The charts were sent to " + DescribePrinter(ProgramPrinter()).name +
                                 ", which holds them for now.\n" + report;
        ShowMessageBox(request.caller, text.c_str(), StringText(3), MbOk | MbIconWarning);
    }
    return result;
}

}  // namespace

PageSetup ProgramPageSetup() {
    PageSetup page = ReadPageSetup(SettingsFile());
    const MainOptions& o = GlobalOptions();
    // Replaces the layout that ReadPageSetup took from the file with the one in the global
    // options.
    page.layout = PageLayoutOf(o.chartsPerPage, o.pageArrangement != 0);
    return page;
}

PrintResult PrintChartCommand(WindowHandle caller, WindowHandle chart, const std::string& title) {
    PrintRequest request;
    request.caller = caller;
    // In this mode PrintCharts gives the chart the whole area, whatever the layout.
    request.mode = PrintActiveChart;
    request.title = title;
    request.charts = {chart};
    return Run(request);
}

PrintResult PrintAllChartsCommand(WindowHandle caller, WindowHandle mdiClient, const std::string& title) {
    PrintRequest request;
    request.caller = caller;
    request.mode = PrintAllCharts;
    request.title = title;
    // The list is fixed here; a window closed during the job is skipped when its turn comes.
    request.charts = ChartWindowsOf(mdiClient);
    return Run(request);
}
