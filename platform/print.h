// Printing: the printer the program keeps (the choice made in the Print and Print
// Setup dialogs stays for later jobs), and print jobs that draw pages through the
// same DrawContext as the screen. Without any printer, or when the user chooses
// it, the pages go to a PDF file.
#pragma once
#include <string>
#include <vector>

#include "platform/draw.h"

// A printer as the program shows it: "%s on %s" with name and port.
struct PrinterDescription {
    std::string name;    // the CUPS destination's name; "PDF" for a PDF file
    std::string driver;  // "CUPS", or "PDF"
    std::string port;    // the destination's device URI ("CUPS" when CUPS does not say), or the PDF file's path
};

// The system's default printer; empty texts when there is none.
PrinterDescription DefaultPrinterDescription();
// True when at least one printer is installed.
bool HasPrinters();

// The printer settings the program keeps (opaque).
struct PrinterSettings;

// Settings on the default printer, or on a PDF file in the documents folder
// when no printer exists.
PrinterSettings* CreatePrinterSettings();
void FreePrinterSettings(PrinterSettings* settings);
// The PDF file printed to without a printer: "vexlar.pdf" in the documents folder, or
// in the home directory while that folder does not exist.
std::string DefaultPdfPath();

PrinterDescription DescribePrinter(const PrinterSettings* settings);
// Sends the pages to the PDF file `path` from now on.
void SetPrintToPdf(PrinterSettings* settings, const std::string& path);
// Sends the pages to the installed printer `name` from now on; false when there is none.
bool SelectPrinter(PrinterSettings* settings, const std::string& name);
bool IsPrintingToPdf(const PrinterSettings* settings);
// The resolution of the pages in pixels per inch (the printer's own by default).
void SetPrinterResolution(PrinterSettings* settings, int dotsPerInch);
// The paper size in inches (the printer's default paper otherwise); a size within a
// point of a standard paper is that paper.
void SetPaperSize(PrinterSettings* settings, double widthInches, double heightInches);
// The sheet turned a quarter (landscape) or upright (portrait); the paper stays.
void SetPaperLandscape(PrinterSettings* settings, bool landscape);
bool IsPaperLandscape(const PrinterSettings* settings);
// The default paper of the chosen printer queue in inches (upright); false when
// printing to a PDF file or when the queue does not say.
bool QueueDefaultPaper(const PrinterSettings* settings, double* widthInches, double* heightInches);
// The installed printer queues by name, the default one first.
std::vector<std::string> PrinterNames();
// The part of the paper that can be printed on, in inches (the whole sheet for a PDF file).
void PrintableInches(const PrinterSettings* settings, double* widthInches, double* heightInches);

// The system's default paper in inches: Letter (8.5 x 11) where the locale's paper
// (LC_PAPER) is Letter, otherwise A4.
void SystemDefaultPaper(double* widthInches, double* heightInches);

// ---- Print jobs -------------------------------------------------------------------

struct PrintJob;

// Asked between pages and wherever the painting code calls ContinuePrinting; it
// pumps messages so that a cancel dialog stays responsive, and returns false to
// stop the job.
using PrintAbortCallback = bool (*)(void* context);

// A printer context on the printer of `settings` (which must outlive it).
PrintJob* CreatePrintJob(PrinterSettings* settings);
void SetPrintAbortCallback(PrintJob* job, PrintAbortCallback callback, void* context);

// Starts the document. From here on the job's drawing context exists, with the
// printer's fonts and text metrics, so that the program can measure before the
// first page. False when the printer cannot be opened.
bool StartPrintDocument(PrintJob* job, const std::string& documentName);
bool StartPrintPage(PrintJob* job);
// Ends the page; false when the abort callback stopped the job.
bool EndPrintPage(PrintJob* job);
// Ends the document and sends it (a PDF file appears under its name only now, written
// whole and synced, or not at all: a file that was there stays as it was). A document
// without pages sends nothing. False when the document could not be delivered.
bool EndPrintDocument(PrintJob* job);
// A document for a printer is delivered once the printing system has taken the job:
// one its queue refuses fails, with the queue's reason; one it holds (a held job, or a
// stopped queue) is delivered and held.
//
// Why the last document of the job was not delivered ("PATH: No space left on
// device", "NAME refused the job: REASON"), or why it is held ("NAME holds the job:
// the queue is stopped (REASON)"); empty when it went through, or when nothing was said.
std::string PrintJobReport(const PrintJob* job);
bool PrintJobHeld(const PrintJob* job);
// Throws the document away: nothing more is sent and no PDF file is left.
void AbortPrintDocument(PrintJob* job);
void DeletePrintJob(PrintJob* job);

// The drawing context of the job (nullptr before StartPrintDocument and after
// its end). Device units are printer pixels with (0, 0) at the printable area's corner.
DrawContext* PrintContext(PrintJob* job);
// The printable area in pixels and the pixels per inch (the same in x and y).
Size PrintPageSize(const PrintJob* job);
int PrintDotsPerInch(const PrintJob* job);
// Calls the abort callback; false once the job was stopped.
bool ContinuePrinting(PrintJob* job);
int PrintedPageCount(const PrintJob* job);
