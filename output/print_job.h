// Print jobs: one chart on a page of its own (Print Active Chart, the service's
// PRINT) or a list of charts one, two or four to a page (Print All Charts), inside
// the margins of section "Main", with the heading on every page. The job shows
// its progress dialog, pumps messages between the steps so that the dialog's
// Cancel stays responsive, and keeps the calling window disabled meanwhile. One
// job runs at a time.
#pragma once
#include <string>
#include <vector>

#include "output/page_layout.h"
#include "platform/print.h"
#include "platform/types.h"

// Control ids of the progress dialog (dialog 140).
inline constexpr int ProgressTitleId = 426;   // "Sending chart %s\n to the %s on %s"
inline constexpr int ProgressStatusId = 428;  // the status text

// The print modes: 1 the active chart (command 511), 2 a chart asked by the
// service (602), 3 every chart of the list (command 119).
enum PrintMode : int { PrintActiveChart = 1, PrintServiceChart = 2, PrintAllCharts = 3 };

// The page settings of section "Main": "Header", the margins as typed ("LftMargin",
// "RgtMargin", "TopMargin", "BotMargin", default "0.25") and "ChartsPerPage".
struct PageSetup {
    std::string header;
    std::string left = "0.25", right = "0.25", top = "0.25", bottom = "0.25";
    PageLayout layout = PageLayout::One;
};
PageSetup ReadPageSetup(const std::string& settingsFile);
PageMargins MarginsOf(const PageSetup& setup);

// The printer the program keeps for as long as it runs: the choice made in Print
// and Printer Setup stays for later jobs. Created on first use, on the paper and
// orientation of the settings file.
PrinterSettings* ProgramPrinter();
// Frees it (the frame, when it is destroyed).
void ReleaseProgramPrinter();

struct PrintRequest {
    WindowHandle caller = nullptr;   // disabled for the job's length; owner of the dialogs
    int mode = PrintActiveChart;
    std::string title;               // modes 1 and 2: the chart's title
    std::vector<WindowHandle> charts;  // mode 3: in print order; modes 1 and 2: the one chart
    PageSetup page;
    PrinterSettings* printer = nullptr;  // nullptr: ProgramPrinter()
    bool askPrinter = true;          // show the Print dialog first
    bool showProgress = true;        // the progress dialog (when the user interface installed it)
};

enum class PrintResult {
    Printed,
    Held,            // the printer took the job but holds it (a stopped queue)
    NotStarted,      // the Print dialog was cancelled, or another job is running
    Cancelled,       // Cancel in the progress dialog: the document was thrown away
    Failed,          // the printer could not start the document, a page, or end one
    NoPrintableArea  // the margins (and heading) leave no room on the page
};

// The name of the job in the printing system: the application caption, then the chart's
// title (modes 1 and 2) or the group's name (mode 3) when there is one.
std::string PrintJobName(const PrintRequest& request);

// Runs the job. Failures are not shown here; the caller tells the user, with the
// printing system's reason in `report` when it gave one.
PrintResult PrintCharts(const PrintRequest& request, std::string* report = nullptr);

// The chart windows of an MDI client in their child order (other children skipped).
std::vector<WindowHandle> ChartWindowsOf(WindowHandle mdiClient);

// ---- the running job, for its progress dialog --------------------------------------

// Creates the progress dialog (modeless) over `owner`. Installed by the user interface.
using PrintProgressCreator = WindowHandle (*)(WindowHandle owner);
void SetPrintProgressCreator(PrintProgressCreator creator);

// The printer of the running job (name and port for the dialogs' texts).
const PrinterDescription& PrintingPrinter();
// The progress dialog's Cancel: sets the abort flag and re-enables the calling
// window; the dialog destroys itself after calling it.
void CancelPrintJob();
bool PrintJobRunning();
