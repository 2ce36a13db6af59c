// The common dialogs driven through their toolkit widgets.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include "modal_answer.h"
#include "platform/common_dialogs.h"
#include "platform/print.h"
#include "platform/window.h"

namespace {

// The request shared by the file dialog tests. The patterns are upper case on purpose: lower-case
// forms found in the filter must then have been added by the dialog code.
FileNameRequest ExportRequest(const QTemporaryDir& dir) {
    FileNameRequest r;
    r.title = "Export";
    r.filterName = "Text";
    r.patterns = {"*.CSV", "*.ASC", "*.TXT"};
    r.directory = dir.path().toStdString();
    r.defaultExtension = "CSV";
    return r;
}

TEST(FileDialogs, SaveAddsTheDefaultExtensionAndMatchesEitherCase) {
    QTemporaryDir dir;
    QStringList filters;
    QString title;
    // The answer is set up before the dialog is asked for, because ChooseSaveFileName returns only
    // after its dialog has closed. The captured locals carry what the lambda saw out to the checks
    // below.
    AnswerNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        filters = d->nameFilters();
        title = d->windowTitle();
        d->selectFile("ibm");
        // QFileDialog makes accept() protected while QDialog has it public, so the call goes
        // through the base class. It is virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(d)->accept();
    });
    std::string path = "unchanged";
    ASSERT_TRUE(ChooseSaveFileName(nullptr, ExportRequest(dir), &path));
    // The extension is added in the case the request gives it: "ibm" becomes "ibm.CSV".
    EXPECT_EQ(QString::fromStdString(path), dir.filePath("ibm.CSV"));
    EXPECT_EQ(title, "Export");
    ASSERT_FALSE(filters.isEmpty());
    EXPECT_TRUE(filters[0].startsWith("Text ("));
    for (const char* g : {"*.CSV", "*.csv", "*.TXT", "*.txt", "*.asc"}) EXPECT_TRUE(filters[0].contains(g)) << g;
}

TEST(FileDialogs, SaveKeepsATypedExtensionAndCancelChangesNothing) {
    QTemporaryDir dir;
    AnswerNextModal([](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        d->selectFile("ibm.txt");
        static_cast<QDialog*>(d)->accept();
    });
    std::string path;
    ASSERT_TRUE(ChooseSaveFileName(nullptr, ExportRequest(dir), &path));
    EXPECT_EQ(QString::fromStdString(path), dir.filePath("ibm.txt"));

    AnswerNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // A known value is put in first, so that a cancelled dialog which wrote to the path would be
    // noticed.
    path = "kept";
    EXPECT_FALSE(ChooseSaveFileName(nullptr, ExportRequest(dir), &path));
    EXPECT_EQ(path, "kept");
}

// A global, since a window procedure has no context argument. Message 4000 is counted here and the
// rest goes to the default procedure.
int g_received = 0;
MsgResult CountingProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == 4000) return ++g_received;
    return DefaultWndProc(w, msg, wParam, lParam);
}

TEST(FileDialogs, MessagesPostedMeanwhileWaitUntilTheDialogCloses) {
    StartPlatform();
    WindowClass cls;
    cls.name = "CommonDialogOwner";
    cls.proc = CountingProc;
    RegisterWindowClass(cls);
    WindowHandle owner = CreateWnd("CommonDialogOwner", "owner", StyleVisible, Rect{0, 0, 200, 100}, nullptr, 0);
    ASSERT_NE(owner, nullptr);
    QTemporaryDir dir;
    // Starts at -1, so a lambda that did not run cannot be mistaken for one that read a count of
    // zero.
    int receivedInside = -1;
    AnswerNextModal([&](QWidget* w) {
        PostMsg(owner, 4000);
        // Running events here gives the posted message its chance to arrive while the dialog is
        // up. Without this call the zero read next would prove nothing.
        QCoreApplication::processEvents();
        receivedInside = g_received;
        qobject_cast<QDialog*>(w)->reject();
    });
    std::string path;
    EXPECT_FALSE(ChooseSaveFileName(owner, ExportRequest(dir), &path));
    EXPECT_EQ(receivedInside, 0);
    // The message was held back, not dropped: the first pump after the dialog has closed delivers
    // it exactly once.
    ProcessPendingMessages();
    EXPECT_EQ(g_received, 1);
    DestroyWnd(owner);
}

TEST(FileDialogs, OpenReturnsAnExistingFile) {
    QTemporaryDir dir;
    // The file is created before the dialog opens so that there is something to select. Its
    // mixed-case name must come back unchanged.
    QFile f(dir.filePath("Data.Csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    AnswerNextModal([](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        d->selectFile("Data.Csv");
        static_cast<QDialog*>(d)->accept();
    });
    std::string path;
    ASSERT_TRUE(ChooseOpenFileName(nullptr, ExportRequest(dir), &path));
    EXPECT_EQ(QString::fromStdString(path), dir.filePath("Data.Csv"));
}

TEST(FontDialog, StartsFromTheFieldsAndWritesTheChoiceBack) {
    FontSpec spec;
    spec.face = "DejaVu Sans";
    // A negative height is the character height in pixels. 13 pixels at 96 per inch are 9.75
    // points, and the tolerance of 0.5 below also admits a chooser that rounds to 10 points, which
    // is 13.33 pixels.
    spec.height = -13;
    spec.weight = 400;
    spec.quality = 2;  // not the toolkit's business: kept
    QFont shown;
    AnswerNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(d, nullptr);
        shown = d->currentFont();
        QFont f("DejaVu Sans Mono");
        f.setPointSize(12);
        f.setBold(true);
        f.setItalic(true);
        d->setCurrentFont(f);
        static_cast<QDialog*>(d)->accept();
    });
    ASSERT_TRUE(ChooseFont(nullptr, &spec));
    EXPECT_NEAR(shown.pointSizeF() * 96 / 72, 13, 0.5);  // the chooser works in points
    EXPECT_EQ(shown.family(), "DejaVu Sans");
    EXPECT_EQ(spec.face, "DejaVu Sans Mono");
    EXPECT_EQ(spec.height, -16);  // 12 points at 96 pixels per inch
    EXPECT_EQ(spec.weight, 700);
    EXPECT_TRUE(spec.italic);
    EXPECT_EQ(spec.quality, 2);

    // The copy holds the fields as the accepted dialog left them, so the cancelled one is compared
    // with those and not with the starting values.
    FontSpec before = spec;
    AnswerNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(ChooseFont(nullptr, &spec));
    EXPECT_EQ(spec.face, before.face);
    EXPECT_EQ(spec.height, before.height);
}

TEST(PrintDialogs, PageRangeAndSetupOnTheKeptPrinter) {
    // One settings object goes through all three dialogs, so the PDF file chosen here has to
    // survive the set-up dialog and still be there for the print dialog.
    PrinterSettings* s = CreatePrinterSettings();
    SetPrintToPdf(s, "/tmp/vexlar-print-dialog.pdf");
    // Starts true, so the false expected after the set-up dialog must have been read from the
    // dialog itself.
    bool rangeOffered = true;
    QString title;
    AnswerNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QPrintDialog*>(w);
        ASSERT_NE(d, nullptr);
        rangeOffered = d->testOption(QAbstractPrintDialog::PrintPageRange);
        title = d->windowTitle();
        static_cast<QDialog*>(d)->accept();
    });
    PrintDialogOptions setup;
    setup.setupOnly = true;
    ASSERT_TRUE(ShowPrintDialog(nullptr, s, &setup));
    EXPECT_FALSE(rangeOffered);
    EXPECT_EQ(title, "Print Setup");
    EXPECT_EQ(DescribePrinter(s).port, "/tmp/vexlar-print-dialog.pdf") << "the PDF file stays chosen";

    AnswerNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QPrintDialog*>(w);
        rangeOffered = d->testOption(QAbstractPrintDialog::PrintPageRange);
        // As the user would: "Pages from 2 to 3".
        auto* range = d->findChild<QRadioButton*>("printRange");
        auto* from = d->findChild<QSpinBox*>("from");
        auto* to = d->findChild<QSpinBox*>("to");
        ASSERT_TRUE(range && from && to);
        range->setChecked(true);
        // The end goes to 3 before the start goes to 2, so the new start is not above the end when
        // it is set.
        to->setValue(3);
        from->setValue(2);
        static_cast<QDialog*>(d)->accept();
    });
    PrintDialogOptions print;
    print.pageRange = true;
    // Four pages leave room for the range 2 to 3 chosen in the dialog.
    print.maxPage = 4;
    ASSERT_TRUE(ShowPrintDialog(nullptr, s, &print));
    EXPECT_TRUE(rangeOffered);
    EXPECT_EQ(print.fromPage, 2);
    EXPECT_EQ(print.toPage, 3);

    AnswerNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(ShowPrintDialog(nullptr, s, &print));
    FreePrinterSettings(s);
}

TEST(PrintDialogs, PageSetupTurnsThePaperForLaterJobs) {
    PrinterSettings* s = CreatePrinterSettings();
    SetPrintToPdf(s, "/tmp/vexlar-page-setup.pdf");
    SetPrinterResolution(s, 100);
    // Upright paper of 3 by 4 is the starting point, so a page wider than it is high can only come
    // from the landscape button clicked below.
    SetPaperSize(s, 3, 4);  // portrait
    AnswerNextModal([](QWidget* w) {
        auto* landscape = w->findChild<QRadioButton*>("landscape");
        ASSERT_NE(landscape, nullptr);
        landscape->click();
        qobject_cast<QDialog*>(w)->accept();
    });
    ASSERT_TRUE(ShowPageSetupDialog(nullptr, s));
    // The job is created after the dialog was accepted, which shows that the choice was stored in
    // the settings and not just in the dialog.
    PrintJob* job = CreatePrintJob(s);
    Size size = PrintPageSize(job);
    EXPECT_GT(size.cx, size.cy) << "landscape";

    AnswerNextModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(ShowPageSetupDialog(nullptr, s));
    // The job is deleted before the settings it was made from.
    DeletePrintJob(job);
    FreePrinterSettings(s);
}

}  // namespace

namespace {

struct HookLog {
    std::vector<CommonDialogKind> kinds;
    std::string lastPattern;
};

// Stands in for the user: the return value becomes the result of the dialog function, true for
// accepted and false for cancelled. Which pointers of the call are used depends on the kind:
// request and path for saving, print for printing. Page setup falls to the default and counts as
// cancelled.
bool AnswerForTests(CommonDialogCall& call, void* context) {
    auto* log = static_cast<HookLog*>(context);
    log->kinds.push_back(call.kind);
    switch (call.kind) {
    case CommonDialogKind::SaveFileName:
        log->lastPattern = call.request->patterns.empty() ? "" : call.request->patterns[0];
        if (call.path) *call.path = "/data/IBM.CSV";
        return true;
    case CommonDialogKind::Font: return false;  // the user cancels
    case CommonDialogKind::Print:
        call.print->fromPage = 1;
        call.print->toPage = 1;
        return true;
    default: return false;
    }
}

TEST(CommonDialogHook, AnswersWithoutShowingAnything) {
    HookLog log;
    // The hook keeps a pointer to this local log, so it has to be removed before the test ends.
    SetCommonDialogHook(AnswerForTests, &log);
    QTemporaryDir dir;
    std::string path;
    EXPECT_TRUE(ChooseSaveFileName(nullptr, ExportRequest(dir), &path));
    EXPECT_EQ(path, "/data/IBM.CSV");
    EXPECT_EQ(log.lastPattern, "*.CSV");
    FontSpec font;
    font.face = "Courier";
    EXPECT_FALSE(ChooseFont(nullptr, &font));
    EXPECT_EQ(font.face, "Courier");
    PrinterSettings* s = CreatePrinterSettings();
    PrintDialogOptions print;
    EXPECT_TRUE(ShowPrintDialog(nullptr, s, &print));
    EXPECT_EQ(print.toPage, 1);
    EXPECT_FALSE(ShowPageSetupDialog(nullptr, s));
    // The log holds one entry per call in the order made, including the two calls that were
    // answered with a cancel.
    EXPECT_EQ(log.kinds, (std::vector<CommonDialogKind>{CommonDialogKind::SaveFileName, CommonDialogKind::Font,
                                                        CommonDialogKind::Print, CommonDialogKind::PageSetup}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // From here on real dialogs show again, for this test's last step and for tests that run later
    // in the same process.
    SetCommonDialogHook(nullptr, nullptr);
    bool shown = false;
    AnswerNextModal([&](QWidget* w) {
        shown = true;
        qobject_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(ShowPrintDialog(nullptr, s, &print));
    EXPECT_TRUE(shown) << "without the hook the dialog shows again";
    FreePrinterSettings(s);
}

}  // namespace
