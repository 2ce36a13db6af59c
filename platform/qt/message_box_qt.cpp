// The message box of the display: QMessageBox with the program's caption, icon and
// buttons. While it is open, posted messages wait, as behind any modal dialog.
#include <QMessageBox>

#include "platform/message_box.h"
#include "platform/qt/qt_modal.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_text.h"

namespace {

// Shows message boxes through QMessageBox and turns its answer back into the program's ids. SetUp
// fills the text and icon for both kinds: the modal box runs its own loop and returns an id, while
// the modeless one returns at once without an answer. InstallQtMessageBox registers both, and
// StartPlatform calls it once the application object exists.
void SetUp(QMessageBox& box, const char* text, const char* caption, unsigned flags) {
    box.setWindowTitle(QtText(caption));
    box.setText(QtText(text));
    switch (flags & 0xF0) {
        case MbIconError: box.setIcon(QMessageBox::Critical); break;
        case MbIconQuestion: box.setIcon(QMessageBox::Question); break;
        case MbIconWarning: box.setIcon(QMessageBox::Warning); break;
        case MbIconInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
}

int QtMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags) {
    QMessageBox box(IsWnd(owner) ? owner->widget->window() : nullptr);
    SetUp(box, text, caption, flags);
    // The low four bits choose the buttons and the next four the icon, so one value carries both.
    // Unknown values give a lone OK.
    switch (flags & 0xF) {
        case MbOkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MbYesNoCancel: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        case MbYesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    int r;
    {
        // The inner block ends the hold as soon as the box closes, before the focus goes back.
        ModalHold hold;
        r = box.exec();
    }
    GiveFocusBack(box.parentWidget());
    switch (r) {
        case QMessageBox::Cancel: return IdCancel;
        case QMessageBox::Yes: return IdYes;
        case QMessageBox::No: return IdNo;
        default: return IdOk;
    }
}

// Shown and left to itself: it goes when closed, or with its owner.
void QtModelessMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags) {
    auto* box = new QMessageBox(IsWnd(owner) ? owner->widget->window() : nullptr);
    SetUp(*box, text, caption, flags);
    box->setStandardButtons(QMessageBox::Ok);
    // Frees the box on closing; without an owner nothing else would.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace

void InstallQtMessageBox() {
    SetMessageBoxImpl(QtMessageBox);
    SetModelessMessageBoxImpl(QtModelessMessageBox);
}
