// The common dialogs over Qt's own: QFileDialog, QFontDialog, QPrintDialog and
// QPageSetupDialog, always the toolkit's widgets (not a desktop portal) so that
// they behave the same everywhere, offscreen included.
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QFontInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrintDialog>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>

#include "platform/common_dialogs.h"
#include "platform/qt/common_dialog_fonts.h"
#include "platform/qt/dialog_host.h"
#include "platform/qt/print_settings.h"
#include "platform/qt/qt_modal.h"
#include "platform/qt/qt_window.h"

namespace {

// While set, the hook stands in for the dialogs: each entry point describes its call in a
// CommonDialogCall and returns the hook's answer without building a dialog. The null checks on
// font and settings come before it, so the hook does not see those pointers null.
CommonDialogHook g_hook = nullptr;
void* g_hookContext = nullptr;

// Runs a toolkit dialog modally: messages posted meanwhile wait, in order, until it closes.
int Exec(QDialog& dialog) {
    int result;
    {
        // The hold covers exec() alone; the block ends it before the focus is handed back.
        ModalHold hold;
        result = dialog.exec();
    }
    GiveFocusBack(dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr);
    return result;
}

// "Text (*.CSV *.csv ...)": Linux file names are case-sensitive, the patterns are not.
QString NameFilter(const FileNameRequest& r) {
    // With filter name "Text", the pattern "*.csv" gives "Text (*.csv *.CSV)", while "*.Csv" gives
    // three globs. The contains() test drops repeats, so "*" appears once. No patterns give an
    // empty string, and the caller then sets no filter at all.
    QStringList globs;
    for (const std::string& p : r.patterns) {
        QString q = QString::fromStdString(p);
        for (const QString& v : {q, q.toUpper(), q.toLower()})
            if (!globs.contains(v)) globs << v;
    }
    if (globs.isEmpty()) return QString();
    QString name = r.filterName.empty() ? QStringLiteral("Files") : QString::fromStdString(r.filterName);
    return name + " (" + globs.join(' ') + ")";
}

// Shared by open and save. Without a hook, *path is written only when a file was accepted; a null
// path is allowed and merely drops the name.
bool RunFileDialog(WindowHandle owner, const FileNameRequest& r, bool save, std::string* path) {
    if (g_hook) {
        CommonDialogCall call;
        call.kind = save ? CommonDialogKind::SaveFileName : CommonDialogKind::OpenFileName;
        call.request = &r;
        call.path = path;
        return g_hook(call, g_hookContext);
    }
    QFileDialog dialog(OwnerWidget(owner));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // setOption switches an option on by default, so this turns Qt's overwrite question off.
    if (!r.confirmOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!r.title.empty()) dialog.setWindowTitle(QString::fromStdString(r.title));
    QString filter = NameFilter(r);
    if (!filter.isEmpty()) dialog.setNameFilters({filter, QStringLiteral("All files (*)")});
    if (!r.directory.empty()) dialog.setDirectory(QString::fromStdString(r.directory));
    if (!r.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(r.defaultExtension));
    if (!r.fileName.empty()) dialog.selectFile(QString::fromStdString(r.fileName));
    if (Exec(dialog) != QDialog::Accepted) return false;
    QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files[0].isEmpty()) return false;
    if (path) *path = QDir::cleanPath(files[0]).toStdString();
    return true;
}

}  // namespace

bool ChooseOpenFileName(WindowHandle owner, const FileNameRequest& request, std::string* path) {
    return RunFileDialog(owner, request, false, path);
}

bool ChooseSaveFileName(WindowHandle owner, const FileNameRequest& request, std::string* path) {
    return RunFileDialog(owner, request, true, path);
}

// *font is both the starting choice and the result. It also serves as the base for the fields a
// QFont cannot carry, so those survive the round trip. Cancelling leaves it untouched.
bool ChooseFont(WindowHandle owner, FontSpec* font) {
    if (!font) return false;
    if (g_hook) {
        CommonDialogCall call;
        call.kind = CommonDialogKind::Font;
        call.font = font;
        return g_hook(call, g_hookContext);
    }
    // One density serves both conversions; a different value on the way back would change the
    // height of a font the user had only confirmed.
    int dpi = ScreenDpi();
    // The chooser lists installed families only: it starts from the family a face
    // such as "Courier" resolves to, the one the user sees.
    QFont initial = FontFromSpec(*font, dpi);
    initial.setFamily(QFontInfo(initial).family());
    QFontDialog dialog(initial, OwnerWidget(owner));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (Exec(dialog) != QDialog::Accepted) return false;
    *font = SpecFromFont(dialog.selectedFont(), dpi, *font);
    return true;
}

// options may be null: a local default then takes its place, and the page numbers chosen are
// dropped with it. The dialog works directly on settings->printer, so the printer choice needs no
// copying back.
bool ShowPrintDialog(WindowHandle owner, PrinterSettings* settings, PrintDialogOptions* options) {
    if (!settings) return false;
    PrintDialogOptions none;
    PrintDialogOptions& o = options ? *options : none;
    if (g_hook) {
        CommonDialogCall call;
        call.kind = CommonDialogKind::Print;
        call.printer = settings;
        call.print = &o;
        return g_hook(call, g_hookContext);
    }
    QPrinter& printer = *settings->printer;
    QPrintDialog dialog(&printer, OwnerWidget(owner));
    QAbstractPrintDialog::PrintDialogOptions opts = QAbstractPrintDialog::PrintToFile;
    printer.setPrintRange(QPrinter::AllPages);  // each job starts from "all pages"
    // Setup alone prints nothing, so the page range is not offered there even when the caller asks
    // for it.
    if (o.pageRange && !o.setupOnly) {
        opts |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(o.minPage, o.maxPage);
    }
    dialog.setOptions(opts);
    if (o.setupOnly) dialog.setWindowTitle(QStringLiteral("Print Setup"));
    if (Exec(dialog) != QDialog::Accepted) return false;
    // 0 and 0 stand for "no range chosen". Choosing pages 2 to 5 gives fromPage 2 and toPage 5.
    // After a cancel the earlier values stay, as this line is not reached.
    o.fromPage = o.toPage = 0;
    if (o.pageRange && printer.printRange() == QPrinter::PageRange) {
        o.fromPage = printer.fromPage();
        o.toPage = printer.toPage();
    }
    // The dialog may have switched between a printer and a file.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        // A PDF choice without a file name falls back to the path remembered in the settings; the
        // next line then remembers whichever name is in force.
        if (printer.outputFileName().isEmpty()) printer.setOutputFileName(QString::fromStdString(settings->pdfPath));
        settings->pdfPath = printer.outputFileName().toStdString();
    } else {
        // Cleared so that an old file path does not outlast the switch to a real printer.
        settings->pdfPath.clear();
    }
    return true;
}

bool ShowPageSetupDialog(WindowHandle owner, PrinterSettings* settings) {
    if (!settings) return false;
    if (g_hook) {
        CommonDialogCall call;
        call.kind = CommonDialogKind::PageSetup;
        call.printer = settings;
        return g_hook(call, g_hookContext);
    }
    // The dialog edits the caller's own QPrinter, so accepted page settings are already in place
    // on return.
    QPageSetupDialog dialog(settings->printer.get(), OwnerWidget(owner));
    return Exec(dialog) == QDialog::Accepted;
}

// A null hook brings the real dialogs back. The context is passed to the hook unchanged and is not
// owned here.
void SetCommonDialogHook(CommonDialogHook hook, void* context) {
    g_hook = hook;
    g_hookContext = context;
}
