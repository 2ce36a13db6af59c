/*
 * Runs a print job from request to finished or discarded document. PrintCharts creates the job,
 * sets up the one shared JobState, lets PrintPages draw the pages, then ends or aborts the
 * document and restores the caller. Messages are pumped while printing, so the progress dialog can
 * call CancelPrintJob, whose abort flag the drawing steps check, and windows may close in the
 * middle of a job. The program's own printer settings are created on first use and kept until
 * ReleaseProgramPrinter.
 */
#include "output/print_job.h"

#include <algorithm>

#include "chartwin/chart_window.h"
#include "graph/draw_styles.h"
#include "graph/paint.h"
#include "output/paper_choice.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/mdi.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "vocabulary/messages.h"
#include "vocabulary/strings.h"

namespace {

constexpr const char* PreparingPage = "Preparing Page for Output";
constexpr std::size_t MaxTitle = 127;

// The job state the program has one of: its abort flag, progress dialog and caller.
struct JobState {
    // PrintCharts fills this struct by position, so the order of the fields matters.
    bool running = false;
    bool abort = false;
    WindowHandle caller = nullptr;
    WindowHandle progress = nullptr;
    PrinterDescription printer;
};
JobState& Job() {
    static JobState state;
    return state;
}

PrinterSettings* g_printer = nullptr;
PrintProgressCreator g_progressCreator = nullptr;

// Pumps the waiting messages (the progress dialog's Cancel among them) while the
// job is not cancelled; false stops it.
bool AbortProc(void*) {
    if (!Job().abort) ProcessPendingMessages();
    // Read again after the pumping, because a Cancel handled there sets the flag.
    return !Job().abort;
}

// Does nothing without a progress dialog, which is also the state after a cancel. PrintCharts
// installs it as the print status hook too.
void ShowStatus(const char* text) {
    if (Job().progress && text) SetDlgText(Job().progress, ProgressStatusId, text);
}

void AnnounceChart(const std::string& title) {
    if (!Job().progress) return;
    // copy() adds no terminator. The zeroed array, one longer than MaxTitle, supplies it.
    char text[MaxTitle + 1] = {};
    title.copy(text, MaxTitle);
    messages::ShowPrintingTitle(Job().progress, text);
}

// The print font's measures for the chart's layout on the page.
PrintArea MeasurePrintFont(DrawContext& dc) {
    // Measures whatever font the context holds, so SelectPrintFont must come first.
    const TextMetrics tm = dc.GetTextMetrics();
    PrintArea a;
    a.dc = &dc;
    // Room for a long price label, but at least 56 pixels.
    a.labelWidth = std::max(56, dc.TextExtent("9999999.999").cx);
    a.lineHeight = tm.height + tm.externalLeading;
    a.charWidth = (tm.averageCharWidth + tm.maxCharWidth) / 2;
    return a;
}

void SelectPrintFont(DrawContext& dc, int dpiY) {
    dc.SetFont(PrintFont(CurrentLabelFont().font, dpiY));
    dc.SetBackgroundMode(BackgroundTransparent);
    dc.SetTextColor(ColorBlack);
}

void PrintHeading(DrawContext& dc, const Rect& printable, const std::string& header) {
    if (header.empty()) return;
    dc.SetTextAlign(AlignLeft | AlignTop);
    dc.TextOut(printable.left, printable.top, header);
}

// A frame around the chart's rectangle, then the chart lays itself out and prints
// into it (1051). False once the job was cancelled.
bool PrintChart(WindowHandle chart, PrintArea area, const Rect& r) {
    DrawContext& dc = *area.dc;
    // The old pen is kept and put back before the chart draws itself.
    const Pen pen = dc.SetPen(Pen{PenSolid, 1, ColorBlack});
    dc.MoveTo(r.left, r.top);
    dc.LineTo(r.right, r.top);
    dc.LineTo(r.right, r.bottom);
    dc.LineTo(r.left, r.bottom);
    dc.LineTo(r.left, r.top);
    dc.SetPen(pen);
    // The area was passed by value, so the caller's metrics stay the same for the next chart.
    area.left = r.left;
    area.top = r.top;
    area.right = r.right;
    area.bottom = r.bottom;
    if (IsWnd(chart)) messages::PrintInto(chart, area);

    return !Job().abort;
}

// A failed print call may just be the result of a cancel; the abort flag tells the two apart.
PrintResult Stopped() { return Job().abort ? PrintResult::Cancelled : PrintResult::Failed; }

// Steps 3 to 8 of a job: the document, its pages and the charts on them. Printed
// leaves the document to be ended; anything else to be thrown away.
PrintResult PrintPages(PrintJob* job, const PrintRequest& request) {
    if (!StartPrintDocument(job, PrintJobName(request))) return Stopped();
    DrawContext& dc = *PrintContext(job);
    const Size size = PrintPageSize(job);
    const int dpi = PrintDotsPerInch(job);
    // Gutters of 1/8 inch: 75 pixels at 600 dpi.
    const int gx = dpi / 8, gy = dpi / 8;
    const Rect printable = PrintableRect(PageGeometry{size.cx, size.cy, dpi, dpi}, MarginsOf(request.page));
    SelectPrintFont(dc, dpi);
    const PrintArea metrics = MeasurePrintFont(dc);
    const Rect area = ChartArea(printable, metrics.lineHeight, !request.page.header.empty());
    // The second test catches a heading that uses up the height the margins left. No page has been
    // started yet.
    if (!HasPrintableArea(printable) || !HasPrintableArea(area)) return PrintResult::NoPrintableArea;

    // Only the first chart is printed here, in the whole area. A cancel during PrintChart is
    // caught by the abort test after the page ends.
    if (request.mode != PrintAllCharts) {
        if (request.charts.empty() || !StartPrintPage(job)) return Stopped();
        AnnounceChart(request.title);
        PrintHeading(dc, printable, request.page.header);
        PrintChart(request.charts.front(), metrics, area);
        ShowStatus(PreparingPage);
        if (!EndPrintPage(job) || Job().abort) return Stopped();
        return PrintResult::Printed;
    }

    bool pageOpen = false;
    int k = 0;
    for (WindowHandle chart : request.charts) {
        if (!IsWnd(chart)) continue;  // closed while the job pumped messages
        AnnounceChart(GetWndText(chart));
        // k counts only windows that still exist, so a closed chart leaves no empty slot. In Four,
        // the fifth live chart ends the first page and starts the second.
        const ChartPlacement place = PlaceChart(k++, request.page.layout);
        if (place.startsPage) {
            if (pageOpen) {
                ShowStatus(PreparingPage);
                pageOpen = false;
                if (!EndPrintPage(job)) return Stopped();
            }
            if (!StartPrintPage(job)) return Stopped();
            pageOpen = true;
            // Set again on each page, since the charts drawn before share this context and may
            // have changed it.
            SelectPrintFont(dc, dpi);
            PrintHeading(dc, printable, request.page.header);
        }
        if (!PrintChart(chart, metrics, PageSlot(area, request.page.layout, place.slot, gx, gy))) return Stopped();
    }
    // No page was opened because every chart window had gone; PrintCharts then throws the document
    // away.
    if (!pageOpen) return PrintResult::NotStarted;
    ShowStatus(PreparingPage);
    if (!EndPrintPage(job) || Job().abort) return Stopped();
    return PrintResult::Printed;
}

}  // namespace

// Margins stay as text here; MarginsOf turns them into numbers.
PageSetup ReadPageSetup(const std::string& file) {
    PageSetup p;
    p.header = ProfileReadText("Main", "Header", "", file);
    p.left = ProfileReadText("Main", "LftMargin", "0.25", file);
    p.right = ProfileReadText("Main", "RgtMargin", "0.25", file);
    p.top = ProfileReadText("Main", "TopMargin", "0.25", file);
    p.bottom = ProfileReadText("Main", "BotMargin", "0.25", file);
    p.layout = PageLayoutOfKey(ProfileReadInt("Main", "ChartsPerPage", 1, file));
    return p;
}

PageMargins MarginsOf(const PageSetup& p) {
    // The order must follow the fields of PageMargins: left, right, top, bottom.
    return PageMargins{ParseMargin(p.left), ParseMargin(p.right), ParseMargin(p.top), ParseMargin(p.bottom)};
}

// The pointer remains owned here, so callers must not free it or use it after
// ReleaseProgramPrinter. If creation gives nullptr, the next call tries again.
PrinterSettings* ProgramPrinter() {
    if (!g_printer) {
        g_printer = CreatePrinterSettings();
        ApplyPaperChoice(g_printer, ReadPaperChoice(SettingsFile(), g_printer));
    }
    return g_printer;
}

void ReleaseProgramPrinter() {
    FreePrinterSettings(g_printer);
    g_printer = nullptr;
}

std::vector<WindowHandle> ChartWindowsOf(WindowHandle client) {
    std::vector<WindowHandle> charts;
    if (!client) return charts;
    // Children without chart data are left out; the rest keep the order of MdiChildren.
    for (WindowHandle w : MdiChildren(client))
        if (ChartDataOf(w)) charts.push_back(w);
    return charts;
}

std::string PrintJobName(const PrintRequest& request) {
    const std::string caption = StringText(3);
    return request.title.empty() ? caption : caption + " - " + request.title;
}

PrintResult PrintCharts(const PrintRequest& request, std::string* report) {
    if (report) report->clear();
    JobState& s = Job();
    // The running flag turns away a second job started from a message pumped during the first.
    if (s.running || request.charts.empty()) return PrintResult::NotStarted;
    PrinterSettings* printer = request.printer ? request.printer : ProgramPrinter();
    if (!printer) return PrintResult::Failed;
    // Declining the dialog returns before any job or shared state exists, so there is nothing to
    // undo.
    if (request.askPrinter) {
        PrintDialogOptions options;
        if (!ShowPrintDialog(request.caller, printer, &options)) return PrintResult::NotStarted;
    }
    PrintJob* job = CreatePrintJob(printer);
    if (!job) return PrintResult::Failed;

    // From here on there is no early return: the cleanup below must run to enable the caller and
    // clear the running flag.
    s = JobState{true, false, request.caller, nullptr, DescribePrinter(printer)};
    if (s.caller) EnableWnd(s.caller, false);
    if (request.showProgress && g_progressCreator) s.progress = g_progressCreator(s.caller);
    SetPrintAbortCallback(job, AbortProc, nullptr);
    SetPrintStatusHook(ShowStatus);

    PrintResult result = PrintPages(job, request);
    if (result == PrintResult::Printed && !EndPrintDocument(job)) result = PrintResult::Failed;
    // Asked only once the document has ended successfully. A held job counts as sent and is not
    // aborted.
    if (result == PrintResult::Printed && PrintJobHeld(job)) result = PrintResult::Held;
    if (result != PrintResult::Printed && result != PrintResult::Held) AbortPrintDocument(job);
    // The report has to be taken before DeletePrintJob.
    if (report) *report = PrintJobReport(job);

    SetPrintStatusHook(nullptr);
    // IsWnd is asked for both windows because either may have been destroyed while messages were
    // pumped.
    if (s.caller && IsWnd(s.caller)) EnableWnd(s.caller, true);
    if (s.progress && IsWnd(s.progress)) DestroyDialog(s.progress);
    DeletePrintJob(job);
    s = JobState{};
    return result;
}

void SetPrintProgressCreator(PrintProgressCreator creator) { g_progressCreator = creator; }

// Refers to the shared state, so the description is empty again once the job ends.
const PrinterDescription& PrintingPrinter() { return Job().printer; }

// Only asks for the stop: AbortProc and PrintChart see the flag, and PrintCharts does the cleanup.
// Clearing the progress handle keeps later status texts and that cleanup away from the dialog.
void CancelPrintJob() {
    JobState& s = Job();
    if (!s.running) return;
    s.abort = true;
    if (s.caller && IsWnd(s.caller)) EnableWnd(s.caller, true);
    s.progress = nullptr;  // the dialog destroys itself
}

bool PrintJobRunning() { return Job().running; }
