// Dialogs as data over the window layer: a dialog is a window of the class
// "#VexlarDialog" whose procedure forwards to the dialog procedure; its controls
// are toolkit widgets in the dialog's client area, addressed by id. Here: the class,
// creation and placement, the modal loop, modeless dialogs and the record.
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>

#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_window.h"
#include "platform/window.h"

namespace {

// Runs dialogs as ordinary windows that carry a heap record. MakeDialog fills the record and
// passes it through CreateWnd. DialogWndProc ties it to the window on MsgCreate, hands later
// messages to the dialog procedure and frees it on MsgDestroy. RunDialog adds a modal loop whose
// flag and result sit on its own stack, while CreateModelessDialog returns the live window.
// Clicks, Enter, Escape and the close button all reach the dialog procedure as MsgCommand through
// Notify.
constexpr const char* kDialogClass = "#VexlarDialog";

ModalDialogHook g_modalHook = nullptr;
void* g_modalHookContext = nullptr;
// Enter presses the default button, Escape is Cancel.
class DialogKeys : public QObject {
public:
    DialogKeys(WindowHandle dialog, QObject* parent) : QObject(parent), dialog_(dialog) {}
    // Sits on the dialog's outer widget, so it sees the keys that the focused control left
    // unaccepted and Qt passed up. Returning true ends the key here; false lets it travel on.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !IsWnd(dialog_)) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Shift and the keypad flag are not in the mask, so Enter on the keypad still counts.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        if (k->key() == Qt::Key_Escape) {
            Notify(dialog_, IdCancelButton, NotifyClicked);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // In a multi-line edit Enter is a line break, and in an open combo list it picks the
            // entry, so neither may press a button.
            if (qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())) return false;
            if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()); combo && combo->view()->isVisible())
                return false;
            DialogRecord* rec = DialogOf(dialog_);
            // Without a usable default button the command is still IdOkButton. The loop does not
            // stop at a match, so among several enabled, visible default buttons the last one
            // wins.
            int id = IdOkButton;
            for (const DialogControl& c : rec->controls)
                if (c.kind == ControlDefaultButton && c.widget->isEnabled() && c.widget->isVisible()) id = c.id;
            Notify(dialog_, id, NotifyClicked);
            return true;
        }
        return false;
    }

private:
    WindowHandle dialog_;
};

MsgResult DialogWndProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgCreate) {
        auto* info = reinterpret_cast<const CreateInfo*>(lParam);
        auto* rec = static_cast<DialogRecord*>(info->createParam);
        rec->self = w;
        // Must come before BuildControls: from here on DialogOf finds the record. The dialog
        // procedure never sees MsgCreate; its first chance to set up controls is MsgInitDialog.
        SetWindowWord(w, 0, reinterpret_cast<MsgParam>(rec));
        BuildControls(w, rec);
        w->outer->installEventFilter(new DialogKeys(w, w->outer));
        if (rec->tmpl.style & DialogNoClose) {
            // Replaces the whole flag set, leaving a title without a close button. Qt may make a
            // new native window for this, so the tie to the owner is set afterwards.
            w->outer->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            if (IsWnd(w->parent)) KeepAboveOwner(w->outer, w->parent->outer->window());
        }
        return 0;
    }
    DialogRecord* rec = DialogOf(w);
    // Messages that come before the record is attached or after it is cleared get the default
    // handling.
    if (!rec) return DefaultWndProc(w, msg, wParam, lParam);
    MsgResult r = rec->proc ? rec->proc(w, msg, wParam, lParam) : 0;
    // The dialog procedure has already seen MsgDestroy with its record intact. The word is cleared
    // before the delete, so that DialogOf gives nullptr and not a dangling pointer.
    if (msg == MsgDestroy) {
        if (rec->done) *rec->done = true;  // a modal loop ends with its window
        SetWindowWord(w, 0, 0);
        delete rec;
        return 0;
    }
    // Zero means "not handled": a dialog procedure that returns 0 gets the handling below as well.
    if (r) return r;
    switch (msg) {
    case MsgClose:
        // Closing only asks. The dialog procedure receives Cancel and decides whether to call
        // EndDialog; nothing is destroyed here.
        if (!(rec->tmpl.style & DialogNoClose)) Notify(w, IdCancelButton, NotifyClicked);
        return 0;
    case MsgCommand: return 0;  // never the frame's command handling
    default: return DefaultWndProc(w, msg, wParam, lParam);
    }
}

void RegisterDialogClass() {
    if (IsWindowClassRegistered(kDialogClass)) return;
    WindowClass cls;
    cls.name = kDialogClass;
    cls.proc = DialogWndProc;
    // Read once, at the first registration; a later change of palette does not reach the class.
    QColor face = QApplication::palette().color(QPalette::Window);
    cls.background = MakeColor(face.red(), face.green(), face.blue());
    // The one word, at index 0, holds the DialogRecord pointer.
    cls.windowWords = 1;
    RegisterWindowClass(cls);
}

// Centres the dialog, or keeps it inside the screen, frame included. MoveWnd places
// the frame's corner and sizes the client area. The frame is known only once the
// window is shown, so this runs before and again after showing.
void PlaceOnScreen(WindowHandle dlg, const DialogTemplate& tmpl) {
    Rect screen = GetScreenRect();
    Rect outer = GetWindowRect(dlg);
    int fw = outer.right - outer.left, fh = outer.bottom - outer.top;
    int x = outer.left, y = outer.top;
    if (tmpl.style & DialogCentred) {
        // On a screen 1920 wide starting at 0, a frame of 400 goes to x = 760.
        x = screen.left + (screen.right - screen.left - fw) / 2;
        y = screen.top + (screen.bottom - screen.top - fh) / 2;
    } else {
        // The outer max decides last, so a frame larger than the screen keeps its left and top
        // edges in view. With a 1920 screen and a 400 frame, x = 1700 becomes 1520.
        x = std::max(screen.left, std::min(x, screen.right - fw));
        y = std::max(screen.top, std::min(y, screen.bottom - fh));
    }
    if (x != outer.left || y != outer.top) MoveWnd(dlg, Rect{x, y, x + tmpl.width, y + tmpl.height}, false);
}

// Shared by modal and modeless dialogs; only RunDialog passes done and result. The window may
// already be gone on return, since MsgInitDialog runs the dialog procedure, so callers test
// DialogOf first.
WindowHandle MakeDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc, MsgParam initParam,
                        bool* done = nullptr, MsgResult* result = nullptr) {
    StartPlatform();
    RegisterDialogClass();
    auto* rec = new DialogRecord;
    rec->proc = proc;
    rec->initParam = initParam;
    rec->tmpl = tmpl;
    rec->done = done;
    rec->resultOut = result;
    // DialogChild without a live owner falls back to a top-level dialog.
    bool child = (tmpl.style & DialogChild) && IsWnd(owner);
    Rect r{0, 0, tmpl.width, tmpl.height};
    if (!child) {
        // A little below the owner's corner (the screen's without an owner).
        Rect screen = GetScreenRect();
        Point at{screen.left + 60, screen.top + 60};
        if (IsWnd(owner)) {
            // The corner is that of the owner's client area in screen coordinates: (200, 100) puts
            // the dialog at (230, 130).
            Point corner = MapPoint(owner, nullptr, Point{0, 0});
            at = Point{corner.x + 30, corner.y + 30};
        }
        r = Rect{at.x, at.y, at.x + tmpl.width, at.y + tmpl.height};
    }
    unsigned style = child ? static_cast<unsigned>(StyleChild) : 0u;
    WindowHandle dlg = CreateWnd(kDialogClass, tmpl.caption.c_str(), style, r, owner, 0, rec);
    if (!dlg) {
        delete rec;
        return nullptr;
    }
    if (!child) PlaceOnScreen(dlg, tmpl);
    // Sent when all controls exist but nothing is shown yet, so the procedure can fill them unseen
    // or call EndDialog at once.
    SendMsg(dlg, MsgInitDialog, 0, initParam);
    return dlg;
}

void FocusFirstControl(DialogRecord* rec) {
    for (const DialogControl& c : rec->controls)
        if (c.widget->isEnabled() && !c.widget->isHidden() && c.widget->focusPolicy() != Qt::NoFocus &&
            c.kind != ControlStatic && c.kind != ControlGroupBox && c.kind != ControlFrame) {
            // As when tabbed into: an edit's text is selected, so that typing replaces it.
            c.widget->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(c.widget)) edit->selectAll();
            return;
        }
}

}  // namespace

// ---- The record ---------------------------------------------------------------------

DialogRecord* DialogOf(WindowHandle dialog) {
    if (!IsWnd(dialog) || !IsWindowClassRegistered(kDialogClass)) return nullptr;
    // The class is checked before the word is read, because in a window of another class word 0
    // could be anything.
    if (QString::fromStdString(GetWndClassName(dialog)).compare(kDialogClass, Qt::CaseInsensitive) != 0) return nullptr;
    return reinterpret_cast<DialogRecord*>(GetWindowWord(dialog, 0));
}

// The pointer leads into the record and dies with the dialog. With duplicate ids the first control
// is found.
DialogControl* ControlOf(WindowHandle dialog, int id) {
    DialogRecord* rec = DialogOf(dialog);
    if (!rec) return nullptr;
    for (DialogControl& c : rec->controls)
        if (c.id == id) return &c;
    return nullptr;
}

// Sends synchronously, so the dialog may be ended or destroyed on return. While quiet is above
// zero nothing is sent.
void Notify(WindowHandle dialog, int id, int code) {
    DialogRecord* rec = DialogOf(dialog);
    if (!rec || rec->quiet > 0) return;
    SendMsg(dialog, MsgCommand, MakeParam(id, code), 0);
}

// ---- Running -------------------------------------------------------------------------

MsgResult RunDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc, MsgParam initParam) {
    // The loop's flag and the result live here: the record goes with the window.
    bool done = false;
    // Stays -1 when creation fails or the window is destroyed without EndDialog.
    MsgResult result = -1;
    WindowHandle dlg = MakeDialog(owner, tmpl, proc, initParam, &done, &result);
    DialogRecord* rec = DialogOf(dlg);
    if (!rec) return result;
    // EndDialog during MsgInitDialog has already set the flag; the dialog is then never shown.
    if (!done) {
        ShowWnd(dlg, ShowNormal);
        if (!(tmpl.style & DialogChild)) PlaceOnScreen(dlg, tmpl);
        FocusFirstControl(rec);
        if (g_modalHook) {
            ModalDialogHook hook = g_modalHook;
            void* context = g_modalHookContext;
            // The zero timer fires once the modal loop is running. Hook and context are copied, so
            // a later SetModalDialogHook does not affect this dialog, which may itself be gone by
            // then.
            QTimer::singleShot(0, [dlg, hook, context] {
                if (IsDialog(dlg)) hook(dlg, context);
            });
        }
        RunModalLoop(dlg, done);
    }
    // EndDialog only hides the window; this destroys it and, through MsgDestroy, the record.
    if (IsWnd(dlg)) DestroyWnd(dlg);
    return result;
}

WindowHandle CreateModelessDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc, MsgParam initParam) {
    WindowHandle dlg = MakeDialog(owner, tmpl, proc, initParam);
    DialogRecord* rec = DialogOf(dlg);
    if (!rec) return nullptr;
    // A dialog ended during MsgInitDialog stays hidden, but its handle is still returned and the
    // window lives until it is destroyed.
    if (!(tmpl.style & DialogHidden) && !rec->ended) {
        ShowWnd(dlg, (tmpl.style & DialogChild) ? ShowNoActivate : ShowNormal);
        if (!(tmpl.style & DialogChild)) {
            PlaceOnScreen(dlg, tmpl);
            FocusFirstControl(rec);
        }
    }
    return dlg;
}

void DestroyDialog(WindowHandle dialog) {
    if (DialogOf(dialog)) DestroyWnd(dialog);
}

// Hides and does not destroy, so the dialog procedure that calls it can go on using its window and
// record. A modal dialog is destroyed by RunDialog once its loop ends; a modeless one stays until
// DestroyDialog.
void EndDialog(WindowHandle dialog, MsgResult result) {
    DialogRecord* rec = DialogOf(dialog);
    if (!rec) return;
    rec->result = result;
    rec->ended = true;
    if (rec->resultOut) *rec->resultOut = result;
    if (rec->done) *rec->done = true;
    ShowWnd(dialog, ShowHide);
}

bool IsDialog(WindowHandle w) { return DialogOf(w) != nullptr; }

// There is one hook at a time; nullptr turns it off.
void SetModalDialogHook(ModalDialogHook hook, void* context) {
    g_modalHook = hook;
    g_modalHookContext = context;
}

void SetDialogData(WindowHandle dialog, MsgParam value) {
    if (DialogRecord* rec = DialogOf(dialog)) rec->userData = value;
}
MsgParam GetDialogData(WindowHandle dialog) {
    DialogRecord* rec = DialogOf(dialog);
    return rec ? rec->userData : 0;
}
