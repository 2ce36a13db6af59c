// Printer contexts over QPrinter. Qt opens the first page when painting begins,
// so the document starts painting and the first StartPrintPage only counts the
// page; later ones call newPage(). A PDF document is made in memory and stored
// when it ends with one checked atomic write, so an aborted or failed job leaves
// the old file whole and no temporary behind.
#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinterInfo>

#include <langinfo.h>
#include <locale.h>

#include <cerrno>
#include <ctime>
#include <cstring>

#include "platform/files.h"
#include "platform/print.h"
#include "platform/qt/print_cups.h"
#include "platform/qt/print_settings.h"
#include "platform/qt/qt_draw_context.h"

namespace {

// Keeps printer settings and runs print jobs on them, to a CUPS printer or to a PDF file. A job
// borrows its settings: StartPrintDocument opens the painter and the drawing context,
// StartPrintPage and EndPrintPage bracket each page, and EndPrintDocument or AbortPrintDocument
// closes everything through CloseDocument. The presence of the context marks a document as open,
// and the other calls test it. ContinuePrinting asks the abort callback at both ends of a page,
// and its refusal lasts until the next document starts.
void UsePdf(QPrinter& printer, const std::string& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    // A file has no unprintable border: the printable area is the whole sheet.
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// The device URI CUPS reports for a destination ("device for NAME: URI" from
// lpstat, its command-line client); "CUPS" when it says nothing.
std::string DeviceUri(const QString& name) {
    QProcess lpstat;
    // The name is passed as its own argument, without a shell, so spaces in it need no quoting.
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), name});
    // This blocks the caller for up to three seconds; a client that can't be started fails the
    // wait as well.
    if (!lpstat.waitForFinished(3000) || lpstat.exitCode() != 0) return "CUPS";
    const QString prefix = QStringLiteral("device for ") + name + QStringLiteral(": ");
    for (const QString& line : QString::fromLocal8Bit(lpstat.readAllStandardOutput()).split('\n'))
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().toStdString();
    return "CUPS";
}

PrinterDescription CupsPrinter(const QString& name) {
    PrinterDescription d;
    // Without a name there is nothing to ask about, so lpstat is not started.
    if (name.isEmpty()) return d;
    d.name = name.toStdString();
    d.driver = "CUPS";
    d.port = DeviceUri(name);
    return d;
}

}  // namespace

PrinterDescription DefaultPrinterDescription() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    return info.isNull() ? PrinterDescription{} : CupsPrinter(info.printerName());
}

bool HasPrinters() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

PrinterSettings* CreatePrinterSettings() {
    auto* s = new PrinterSettings;
    s->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!HasPrinters()) SetPrintToPdf(s, DefaultPdfPath());
    return s;
}

std::string DefaultPdfPath() {
    QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // A documents folder that was never made would refuse the first print.
    if (docs.isEmpty() || !QDir(docs).exists()) docs = QDir::homePath();
    return QDir(docs).filePath("vexlar.pdf").toStdString();
}

// Jobs keep a plain pointer to the settings, so delete them before this call. Null is fine.
void FreePrinterSettings(PrinterSettings* settings) { delete settings; }

PrinterDescription DescribePrinter(const PrinterSettings* s) {
    PrinterDescription d;
    if (!s) return d;
    // The output format decides, not pdfPath. The path is taken from pdfPath because the printer's
    // own file name ends in ".part" while a job runs.
    if (s->printer->outputFormat() == QPrinter::PdfFormat) {
        d.name = "PDF";
        d.driver = "PDF";
        d.port = s->pdfPath;
    } else {
        d = CupsPrinter(s->printer->printerName());
    }
    return d;
}

void SetPrintToPdf(PrinterSettings* s, const std::string& path) {
    s->pdfPath = path;
    UsePdf(*s->printer, path);
}

bool SelectPrinter(PrinterSettings* s, const std::string& name) {
    const QString queue = QString::fromStdString(name);
    if (!s || QPrinterInfo::printerInfo(queue).isNull()) return false;
    s->printer->setOutputFormat(QPrinter::NativeFormat);
    s->printer->setPrinterName(queue);
    s->pdfPath.clear();
    return true;
}

bool IsPrintingToPdf(const PrinterSettings* s) { return s && s->printer->outputFormat() == QPrinter::PdfFormat; }

void SetPrinterResolution(PrinterSettings* s, int dotsPerInch) {
    if (dotsPerInch > 0) s->printer->setResolution(dotsPerInch);
}

// A size within a point of a standard one is that paper (A4, Letter, ...), so that a
// printer queue is asked for its own media rather than a custom sheet.
void SetPaperSize(PrinterSettings* s, double widthInches, double heightInches) {
    s->printer->setPageSize(QPageSize(QSizeF(widthInches, heightInches), QPageSize::Inch, QString(),
                                      QPageSize::FuzzyMatch));
}

void SetPaperLandscape(PrinterSettings* s, bool landscape) {
    s->printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool IsPaperLandscape(const PrinterSettings* s) {
    return s && s->printer->pageLayout().orientation() == QPageLayout::Landscape;
}

bool QueueDefaultPaper(const PrinterSettings* s, double* widthInches, double* heightInches) {
    if (!s || IsPrintingToPdf(s)) return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(s->printer->printerName());
    if (info.isNull()) return false;
    const QPageSize size = info.defaultPageSize();
    if (!size.isValid()) return false;
    const QSizeF inches = size.size(QPageSize::Inch);
    *widthInches = inches.width();
    *heightInches = inches.height();
    return inches.width() > 0 && inches.height() > 0;
}

std::vector<std::string> PrinterNames() {
    std::vector<std::string> names;
    const QString first = QPrinterInfo::defaultPrinterName();
    if (!first.isEmpty()) names.push_back(first.toStdString());
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        if (name != first) names.push_back(name.toStdString());
    return names;
}

void PrintableInches(const PrinterSettings* s, double* widthInches, double* heightInches) {
    const QRectF r = s->printer->pageLayout().paintRect(QPageLayout::Inch);
    *widthInches = r.width();
    *heightInches = r.height();
}

void SystemDefaultPaper(double* widthInches, double* heightInches) {
    *widthInches = 210 / 25.4;  // A4
    *heightInches = 297 / 25.4;
    // The empty name selects the locale from the environment; the process's own locale is left
    // alone.
    locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(nullptr));
    if (!paper) return;
    // glibc answers these items with a number in place of the text pointer (millimetres).
    union Item {
        const char* text;
        unsigned int number;
    };
    Item width{}, height{};
    width.text = nl_langinfo_l(_NL_PAPER_WIDTH, paper);
    height.text = nl_langinfo_l(_NL_PAPER_HEIGHT, paper);
    // The items are already copied as numbers, so they outlive the locale.
    freelocale(paper);
    // Letter in whole millimetres: 8.5 in is 215.9 and 11 in is 279.4. Every other size keeps the
    // A4 values set above.
    if (width.number == 216 && height.number == 279) {
        *widthInches = 8.5;
        *heightInches = 11.0;
    }
}

// ---- Jobs ---------------------------------------------------------------------

struct PrintJob {
    PrinterSettings* settings = nullptr;
    PrintAbortCallback abort = nullptr;
    void* abortContext = nullptr;
    QPainter painter;
    std::unique_ptr<DrawContext> dc;
    // A PDF document: its bytes, the writer painting them, and the file they go to.
    QBuffer pdfBytes;
    std::unique_ptr<QPdfWriter> pdf;
    std::string pdfPath;
    std::string report;   // why the last document was not delivered, or is held
    bool held = false;    // the printer took the last document but holds it
    std::time_t started = 0;
    // Pages started in the current or last document; the count survives the end of the document.
    int pages = 0;
    bool pageOpen = false;
    bool stopped = false;  // the abort callback asked to stop
};

PrintJob* CreatePrintJob(PrinterSettings* settings) {
    if (!settings) return nullptr;
    auto* job = new PrintJob;
    job->settings = settings;
    return job;
}

void SetPrintAbortCallback(PrintJob* job, PrintAbortCallback callback, void* context) {
    job->abort = callback;
    job->abortContext = context;
}

bool StartPrintDocument(PrintJob* job, const std::string& documentName) {
    if (!job || job->dc) return false;
    QPrinter& printer = *job->settings->printer;
    printer.setDocName(QString::fromStdString(documentName));
    job->report.clear();
    job->held = false;
    job->started = std::time(nullptr);
    QPaintDevice* device = &printer;
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        job->pdfPath = printer.outputFileName().toStdString();
        if (job->pdfPath.empty() || !job->pdfBytes.open(QIODevice::WriteOnly)) return false;
        job->pdf = std::make_unique<QPdfWriter>(&job->pdfBytes);
        job->pdf->setResolution(printer.resolution());
        job->pdf->setPageLayout(printer.pageLayout());
        job->pdf->setTitle(printer.docName());
        job->pdf->setCreator(printer.creator());
        device = job->pdf.get();
    }
    if (!job->painter.begin(device)) {
        job->pdf.reset();
        job->pdfBytes.close();
        return false;
    }
    job->dc = MakeQtDrawContext(&job->painter, nullptr, printer.resolution(), true);
    job->pages = 0;
    job->stopped = false;
    return true;
}

bool StartPrintPage(PrintJob* job) {
    if (!job || !job->dc || job->pageOpen || job->stopped) return false;
    if (job->pages > 0 && !(job->pdf ? job->pdf->newPage() : job->settings->printer->newPage())) return false;
    ++job->pages;
    job->pageOpen = true;
    return ContinuePrinting(job);
}

bool EndPrintPage(PrintJob* job) {
    if (!job || !job->pageOpen) return false;
    // Nothing is sent to the printer here; the sheet is finished by the next newPage() or by the
    // end of painting.
    job->pageOpen = false;
    return ContinuePrinting(job);
}

bool ContinuePrinting(PrintJob* job) {
    if (!job || job->stopped) return false;
    // Without a callback printing goes on. Once stopped, the callback is not asked again.
    if (job->abort && !job->abort(job->abortContext)) job->stopped = true;
    return !job->stopped;
}

namespace {

// After a document went to a printer: whether the printing system took it. False
// (with its reason) when the queue refused it; a job it holds is delivered, and held.
bool AskPrinterAboutJob(PrintJob* job) {
    QPrinter& printer = *job->settings->printer;
    if (printer.printerState() == QPrinter::Error) return false;
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()) return true;
    const std::string queue = printer.printerName().toStdString();
    const CupsJobOutcome outcome = AskCupsAboutJob(queue, printer.docName().toStdString(), job->started);
    if (outcome.kind == CupsJobOutcome::Refused) job->report = queue + " refused the job: " + outcome.reason;
    if (outcome.kind == CupsJobOutcome::Held) job->report = queue + " holds the job: " + outcome.reason;
    job->held = outcome.kind == CupsJobOutcome::Held;
    return outcome.kind != CupsJobOutcome::Refused;
}

// Ends the painting; a sent PDF document is stored now. False when the PDF file could
// not be written whole (the old file stays as it was).
bool CloseDocument(PrintJob* job, bool send) {
    QPrinter& printer = *job->settings->printer;
    job->dc.reset();
    if (!send && !job->pdf) printer.abort();
    if (job->painter.isActive()) job->painter.end();
    job->pageOpen = false;
    if (!job->pdf) return !send || AskPrinterAboutJob(job);
    bool stored = true;
    if (send) {
        const QByteArray& bytes = job->pdfBytes.data();
        stored = WriteFileAtomically(job->pdfPath, std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        if (!stored) job->report = job->pdfPath + ": " + std::strerror(errno);
    }
    job->pdf.reset();
    job->pdfBytes.close();
    job->pdfBytes.setData(QByteArray());
    job->pdfPath.clear();
    return stored;
}

}  // namespace

bool EndPrintDocument(PrintJob* job) {
    if (!job || !job->dc) return false;
    return CloseDocument(job, job->pages > 0);
}

void AbortPrintDocument(PrintJob* job) {
    if (job && job->dc) CloseDocument(job, false);
}

void DeletePrintJob(PrintJob* job) {
    if (!job) return;
    // An open document is aborted, not finished; call EndPrintDocument first to keep the output.
    AbortPrintDocument(job);
    delete job;
}

// The context belongs to the job and dies when the document closes; before the start the result is
// null.
DrawContext* PrintContext(PrintJob* job) { return job ? job->dc.get() : nullptr; }

Size PrintPageSize(const PrintJob* job) {
    if (!job) return {};
    const QPrinter& printer = *job->settings->printer;
    // The printable area in printer pixels: 8.5 by 11 inches without margins at 300 dpi gives 2550
    // by 3300.
    QRect r = printer.pageLayout().paintRectPixels(printer.resolution());
    return {r.width(), r.height()};
}

int PrintDotsPerInch(const PrintJob* job) { return job ? job->settings->printer->resolution() : 0; }

int PrintedPageCount(const PrintJob* job) { return job ? job->pages : 0; }

std::string PrintJobReport(const PrintJob* job) { return job ? job->report : std::string(); }
bool PrintJobHeld(const PrintJob* job) { return job && job->held; }
