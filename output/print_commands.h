// The print commands as the frame and the chart window run them: Print Active
// Chart (511), the service's PRINT (602) and Print All Charts (119). The page
// settings are those of section "Main" at the time of the job, the layout the
// frame's charts-per-page count; failures are told in a message box.
#pragma once
#include <string>

#include "output/print_job.h"
#include "platform/types.h"

// The one chart of `chart` on a page of its own; `caller` (the frame) is disabled
// meanwhile. The job's result.
PrintResult PrintChartCommand(WindowHandle caller, WindowHandle chart, const std::string& title);
// Every chart window of the MDI client in its child order.
PrintResult PrintAllChartsCommand(WindowHandle caller, WindowHandle mdiClient, const std::string& title);

// The page settings of a job started from the program: "Header" and the margins
// of the settings file, the layout of the frame's charts-per-page count and flag.
PageSetup ProgramPageSetup();
