// Dialogs as data over the window layer: a dialog is a window of the class
// "#VexlarDialog" whose procedure forwards to the dialog procedure; its controls
// are toolkit widgets in the dialog's client area, addressed by id.
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <climits>

#include "platform/dialog.h"
#include "platform/qt/common_dialog_fonts.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_window.h"
#include "platform/window.h"

namespace {

// Builds dialogs from a DialogTemplate and runs them modal or modeless. MakeDialog allocates a
// DialogRecord, which DialogWndProc stores in window word 0 on MsgCreate and deletes on
// MsgDestroy; in between, DialogOf finds the record and ControlOf a control in it. Widget signals
// reach the dialog procedure as MsgCommand through Notify, while the functions that set text,
// checks and list rows hold a Quiet so that their own changes are not reported. EndDialog stores
// the result and hides the window; RunDialog then leaves its loop and destroys it.
constexpr const char* kDialogClass = "#VexlarDialog";
constexpr const char* kTextProperty = "vexlarText";  // a static's text as the program gave it, "&" included

ModalDialogHook g_modalHook = nullptr;
void* g_modalHookContext = nullptr;

// Statics show "&x" as x: the mnemonic marks only buttons and group boxes here.
QString StaticText(const std::string& text) {
    QString in = QString::fromStdString(text), out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        // The character after "&" is copied unseen, so "Save && &Exit" shows as "Save & Exit". An
        // "&" at the very end has nothing to mark and stays.
        if (in[i] == '&' && i + 1 < in.size()) ++i;
        out += in[i];
    }
    return out;
}

// Silences Notify for the guard's lifetime. It counts instead of setting a flag, so guards can
// nest; notifications in that time are dropped and not delivered later. The record must outlive
// the guard.
struct Quiet {
    explicit Quiet(DialogRecord* r) : rec(r) {
        if (rec) ++rec->quiet;
    }
    ~Quiet() {
        if (rec) --rec->quiet;
    }
    DialogRecord* rec;
};

// Enter presses the default button, Escape is Cancel.
class DialogKeys : public QObject {
public:
    DialogKeys(WindowHandle dialog, QObject* parent) : QObject(parent), dialog_(dialog) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || !IsWnd(dialog_)) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Combinations with Ctrl or Alt are left to the widgets.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        // Cancel is sent even when the dialog has no control with that id, so the dialog procedure
        // must be ready for it.
        if (k->key() == Qt::Key_Escape) {
            Notify(dialog_, IdCancelButton, NotifyClicked);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter belongs to the focused widget in two cases: it starts a new line in a
            // multi-line edit and picks the item in an open drop-down list.
            if (qobject_cast<QPlainTextEdit*>(QApplication::focusWidget())) return false;
            if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()); combo && combo->view()->isVisible())
                return false;
            DialogRecord* rec = DialogOf(dialog_);
            // Stays IdOkButton when no default button is enabled and visible. With several such
            // buttons the last one in template order wins.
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

// Creates the widget for one template entry and connects its signals. The handlers capture the
// dialog handle and the id, not the record, so Notify looks the record up afresh each time. The
// caller passes the same radios variable for all controls, since it carries the current radio
// group from one control to the next.
QWidget* MakeControl(WindowHandle dlg, const ControlTemplate& t, QWidget* parent,
                     QButtonGroup*& radios) {
    const int id = t.id;
    QString text = QString::fromStdString(t.text);
    QWidget* w = nullptr;
    // Any other kind of control ends a run of radio buttons: radio, radio, check box, radio makes
    // two groups.
    if (t.kind != ControlRadioButton) radios = nullptr;
    switch (t.kind) {
    case ControlPushButton:
    case ControlDefaultButton: {
        auto* b = new QPushButton(text, parent);
        // Without this, a focused push button would take over the default role from the one the
        // template names.
        b->setAutoDefault(false);
        b->setDefault(t.kind == ControlDefaultButton);
        // The clicked signal comes from a press or from click(), not from setChecked, so checking
        // a button in code does not arrive here.
        QObject::connect(b, &QPushButton::clicked, [dlg, id] { Notify(dlg, id, NotifyClicked); });
        w = b;
        break;
    }
    case ControlCheckBox: {
        auto* b = new QCheckBox(text, parent);
        QObject::connect(b, &QCheckBox::clicked, [dlg, id] { Notify(dlg, id, NotifyClicked); });
        w = b;
        break;
    }
    case ControlRadioButton: {
        auto* b = new QRadioButton(text, parent);
        // Qt's own exclusivity would join all radio buttons with the same parent; the button
        // groups decide instead.
        b->setAutoExclusive(false);
        // A group starts at the first radio button of a run, or inside a run where the style has
        // ControlGroup.
        if (!radios || (t.style & ControlGroup)) {
            radios = new QButtonGroup(parent);
            radios->setExclusive(true);
        }
        radios->addButton(b);
        QObject::connect(b, &QRadioButton::clicked, [dlg, id] { Notify(dlg, id, NotifyClicked); });
        w = b;
        break;
    }
    case ControlEdit: {
        auto* e = new QLineEdit(text, parent);
        e->setReadOnly(t.style & ControlReadOnly);
        if (t.style & ControlRightAlign) e->setAlignment(Qt::AlignRight);
        w = e;
        break;
    }
    case ControlMultiLineEdit: {
        auto* e = new QPlainTextEdit(parent);
        e->setTabChangesFocus(true);
        e->setReadOnly(t.style & ControlReadOnly);
        // The widget works with plain "\n"; GetDlgText turns the line ends back into "\r\n".
        e->setPlainText(QString(text).replace("\r\n", "\n"));
        w = e;
        break;
    }
    case ControlListBox:
    case ControlOwnerDrawListBox: {
        auto* l = new QListWidget(parent);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setUniformItemSizes(true);
        if (t.kind == ControlOwnerDrawListBox)
            l->setItemDelegate(new OwnerDrawDelegate(dlg, id, l));
        else
            l->setItemDelegate(new TabStopDelegate(dlg, id, l));
        // This signal also fires when code moves the current row, which is why the list functions
        // hold a Quiet while they change rows.
        QObject::connect(l, &QListWidget::currentRowChanged, [dlg, id](int) { Notify(dlg, id, NotifySelChange); });
        QObject::connect(l, &QListWidget::itemDoubleClicked, [dlg, id](QListWidgetItem*) { Notify(dlg, id, NotifyDoubleClick); });
        w = l;
        break;
    }
    case ControlDropDownList:
    case ControlOwnerDrawList: {
        QComboBox* c = t.kind == ControlOwnerDrawList ? new OwnerDrawCombo(dlg, id, parent) : new QComboBox(parent);
        c->setEditable(false);
        if (t.kind == ControlOwnerDrawList) c->setItemDelegate(new OwnerDrawDelegate(dlg, id, c));
        // This signal reports a choice by the user, even of the item already selected, and stays
        // silent for setCurrentIndex.
        QObject::connect(c, &QComboBox::activated, [dlg, id](int) { Notify(dlg, id, NotifySelChange); });
        w = c;
        break;
    }
    case ControlOwnerDrawButton: {
        auto* b = new OwnerDrawButton(dlg, id, parent);
        b->setText(text);
        QObject::connect(b, &QAbstractButton::pressed, [dlg, id] { Notify(dlg, id, NotifyPushed); });
        QObject::connect(b, &QAbstractButton::released, [dlg, id] { Notify(dlg, id, NotifyUnpushed); });
        QObject::connect(b, &QAbstractButton::clicked, [dlg, id] { Notify(dlg, id, NotifyClicked); });
        w = b;
        break;
    }
    case ControlStatic: {
        auto* l = new QLabel(StaticText(t.text), parent);
        // The label shows the text without its mnemonic marks, so the original is kept here for
        // GetDlgText.
        l->setProperty(kTextProperty, text);
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);
        Qt::Alignment a = Qt::AlignTop | Qt::AlignLeft;
        if (t.style & ControlCenter) a = Qt::AlignTop | Qt::AlignHCenter;
        // Tested last, so right alignment wins when a static has both styles.
        if (t.style & ControlRightAlign) a = Qt::AlignTop | Qt::AlignRight;
        l->setAlignment(a);
        w = l;
        break;
    }
    case ControlGroupBox: w = new QGroupBox(text, parent); break;
    case ControlFrame: {
        auto* f = new QFrame(parent);
        f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        w = f;
        break;
    }
    case ControlOwnerDrawStatic: w = new OwnerDrawStatic(dlg, id, parent); break;
    }
    return w;
}

// Works in two passes: all controls are created first, then the owner-drawn lists are measured, so
// a dialog procedure answering MsgMeasureItem can already reach every control. The record must be
// in the window word before this runs, or those messages would not get to the procedure.
void BuildControls(WindowHandle dlg, DialogRecord* rec) {
    QWidget* parent = ChildContainer(dlg);
    QButtonGroup* radios = nullptr;
    for (const ControlTemplate& t : rec->tmpl.controls) {
        DialogControl c;
        c.id = t.id;
        c.kind = t.kind;
        c.style = t.style;
        c.widget = MakeControl(dlg, t, parent, radios);
        // CheckDlgButton needs the group to clear a checked radio button.
        if (t.kind == ControlRadioButton) c.radioGroup = radios;
        c.widget->setGeometry(t.rect.left, t.rect.top, t.rect.right - t.rect.left, t.rect.bottom - t.rect.top);
        if (t.style & ControlDisabled) c.widget->setEnabled(false);
        c.widget->setVisible(!(t.style & ControlHidden));
        // Frames lie under the controls they surround.
        if (t.kind == ControlGroupBox || t.kind == ControlFrame) c.widget->lower();
        rec->controls.push_back(c);
    }
    // Owner-drawn lists learn their heights: the closed field (-1) and the items (0).
    for (DialogControl& c : rec->controls) {
        if (c.kind != ControlOwnerDrawList && c.kind != ControlOwnerDrawListBox) continue;
        int fontHeight = QFontMetrics(c.widget->font()).height();
        // The procedure may overwrite the height; otherwise the suggestion stands, 20 for a font
        // height of 16.
        MeasureItemInfo items{c.id, 0, 0, fontHeight + 4};
        SendMsg(dlg, MsgMeasureItem, c.id, reinterpret_cast<MsgParam>(&items));
        // At least 1, because the height is a divisor further down.
        c.itemHeight = std::max(1, items.height);
        if (auto* combo = qobject_cast<QComboBox*>(c.widget)) {
            MeasureItemInfo field{c.id, -1, 0, c.itemHeight};
            SendMsg(dlg, MsgMeasureItem, c.id, reinterpret_cast<MsgParam>(&field));
            // The template's height covers the closed field and the dropped list together. With a
            // height of 120, a field of 20 and items of 20, the field becomes 26 high and (120 -
            // 26) / 20 gives 4 visible rows.
            int dropHeight = combo->height();
            combo->setFixedHeight(std::max(1, field.height) + 6);
            combo->setMaxVisibleItems(std::max(1, (dropHeight - combo->height()) / c.itemHeight));
        }
    }
}

// The dialog procedure sees a message first, and a non-zero result ends the handling. MsgCreate is
// the exception: it is dealt with here and not passed on, since it is what sets the record up.
MsgResult DialogWndProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgCreate) {
        auto* info = reinterpret_cast<const CreateInfo*>(lParam);
        auto* rec = static_cast<DialogRecord*>(info->createParam);
        rec->self = w;
        // Must come before BuildControls, whose messages find the record through this word.
        SetWindowWord(w, 0, reinterpret_cast<MsgParam>(rec));
        BuildControls(w, rec);
        // The filter is a child of the window it watches and is deleted with it.
        w->outer->installEventFilter(new DialogKeys(w, w->outer));
        if (rec->tmpl.style & DialogNoClose)
            w->outer->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        return 0;
    }
    DialogRecord* rec = DialogOf(w);
    // Covers messages that arrive before MsgCreate has stored the record or after MsgDestroy has
    // cleared it.
    if (!rec) return DefaultWndProc(w, msg, wParam, lParam);
    MsgResult r = rec->proc ? rec->proc(w, msg, wParam, lParam) : 0;
    // The procedure has already seen the message, so it can still use the dialog's data there.
    // Clearing the word before the delete makes DialogOf return null for anything that comes
    // later.
    if (msg == MsgDestroy) {
        if (rec->done) *rec->done = true;  // a modal loop ends with its window
        SetWindowWord(w, 0, 0);
        delete rec;
        return 0;
    }
    if (r) return r;
    switch (msg) {
    case MsgClose:
        // Closing is only a request: it is reported as Cancel, and the window stays until the
        // procedure ends the dialog.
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
    // The colour is read once, at the first dialog, and stays with the class.
    QColor face = QApplication::palette().color(QPalette::Window);
    cls.background = MakeColor(face.red(), face.green(), face.blue());
    // The single word holds the pointer to the record.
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
        // On a screen from 0 to 1920, a frame 420 wide starts at x = 750.
        x = screen.left + (screen.right - screen.left - fw) / 2;
        y = screen.top + (screen.bottom - screen.top - fh) / 2;
    } else {
        // The outer maximum wins when the frame is larger than the screen, so the left and top
        // edges stay in view. On a screen from 0 to 1000, a frame 1200 wide ends up at x = 0.
        x = std::max(screen.left, std::min(x, screen.right - fw));
        y = std::max(screen.top, std::min(y, screen.bottom - fh));
    }
    if (x != outer.left || y != outer.top) MoveWnd(dlg, Rect{x, y, x + tmpl.width, y + tmpl.height}, false);
}

// Creates the window and its controls and lets the procedure initialise them, but does not show
// anything. From MsgCreate on, the record belongs to the window. The done and result pointers are
// written while the window lives, so what they point to must last that long.
WindowHandle MakeDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc, MsgParam initParam,
                        bool* done = nullptr, MsgResult* result = nullptr) {
    StartPlatform();
    RegisterDialogClass();
    auto* rec = new DialogRecord;
    rec->proc = proc;
    rec->initParam = initParam;
    // The record keeps its own copy, so the caller's template need not outlive this call.
    rec->tmpl = tmpl;
    rec->done = done;
    rec->resultOut = result;
    // Without a valid owner the child style is dropped and the dialog becomes a window of its own.
    bool child = (tmpl.style & DialogChild) && IsWnd(owner);
    Rect r{0, 0, tmpl.width, tmpl.height};
    if (!child) {
        // A little below the owner's corner (the screen's without an owner).
        Rect screen = GetScreenRect();
        Point at{screen.left + 60, screen.top + 60};
        if (IsWnd(owner)) {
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
    // Sent once the controls exist and before the window is shown. The procedure may already end
    // or destroy the dialog here, so the callers check for both before they show it.
    SendMsg(dlg, MsgInitDialog, 0, initParam);
    return dlg;
}

// Follows template order. It asks isHidden rather than isVisible, because the former tells a
// control's own state even when the dialog itself is not on screen.
void FocusFirstControl(DialogRecord* rec) {
    for (const DialogControl& c : rec->controls)
        if (c.widget->isEnabled() && !c.widget->isHidden() && c.widget->focusPolicy() != Qt::NoFocus &&
            c.kind != ControlStatic && c.kind != ControlGroupBox && c.kind != ControlFrame) {
            c.widget->setFocus(Qt::OtherFocusReason);
            return;
        }
}

template <typename T>
T* As(WindowHandle dlg, int id) {
    DialogControl* c = ControlOf(dlg, id);
    return c ? qobject_cast<T*>(c->widget) : nullptr;
}

}  // namespace

// ---- The record ---------------------------------------------------------------------

DialogRecord* DialogOf(WindowHandle dialog) {
    // The class check keeps word 0 of some other window from being taken for a record. The result
    // may still be null for a dialog whose record is not stored yet or already gone.
    if (!IsWnd(dialog) || !IsWindowClassRegistered(kDialogClass)) return nullptr;
    if (QString::fromStdString(GetWndClassName(dialog)).compare(kDialogClass, Qt::CaseInsensitive) != 0) return nullptr;
    return reinterpret_cast<DialogRecord*>(GetWindowWord(dialog, 0));
}

// The first control with the id wins when several share it. The pointer leads into the record and
// must not be kept beyond the dialog's life.
DialogControl* ControlOf(WindowHandle dialog, int id) {
    DialogRecord* rec = DialogOf(dialog);
    if (!rec) return nullptr;
    for (DialogControl& c : rec->controls)
        if (c.id == id) return &c;
    return nullptr;
}

// The one way from widget signals to the dialog procedure. A signal for a dialog that is gone
// finds no record and is dropped, as is one raised under a Quiet.
void Notify(WindowHandle dialog, int id, int code) {
    DialogRecord* rec = DialogOf(dialog);
    if (!rec || rec->quiet > 0) return;
    SendMsg(dialog, MsgCommand, MakeParam(id, code), 0);
}

// ---- Running -------------------------------------------------------------------------

MsgResult RunDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc, MsgParam initParam) {
    // The loop's flag and the result live here: the record goes with the window.
    bool done = false;
    // Stays -1 when the dialog cannot be created or its window is destroyed without EndDialog.
    MsgResult result = -1;
    WindowHandle dlg = MakeDialog(owner, tmpl, proc, initParam, &done, &result);
    DialogRecord* rec = DialogOf(dlg);
    // Null also when the procedure destroyed the dialog during MsgInitDialog.
    if (!rec) return result;
    // A dialog ended during MsgInitDialog is never shown, and its result is returned at once.
    if (!done) {
        ShowWnd(dlg, ShowNormal);
        if (!(tmpl.style & DialogChild)) PlaceOnScreen(dlg, tmpl);
        FocusFirstControl(rec);
        if (g_modalHook) {
            ModalDialogHook hook = g_modalHook;
            void* context = g_modalHookContext;
            // The zero timer fires once the modal loop is running. The hook and its context are
            // copied first, so a later SetModalDialogHook does not affect this dialog, and the
            // dialog is checked again because it may be gone by then.
            QTimer::singleShot(0, [dlg, hook, context] {
                if (IsDialog(dlg)) hook(dlg, context);
            });
        }
        RunModalLoop(dlg, done);
    }
    // EndDialog has only hidden the window. It is destroyed while done is still in scope, because
    // MsgDestroy writes to that flag.
    if (IsWnd(dlg)) DestroyWnd(dlg);
    return result;
}

WindowHandle CreateModelessDialog(WindowHandle owner, const DialogTemplate& tmpl, DialogProc proc, MsgParam initParam) {
    WindowHandle dlg = MakeDialog(owner, tmpl, proc, initParam);
    DialogRecord* rec = DialogOf(dlg);
    if (!rec) return nullptr;
    // A dialog that ended itself during MsgInitDialog stays hidden, but its handle is still
    // returned and needs DestroyDialog.
    if (!(tmpl.style & DialogHidden) && !rec->ended) {
        // A child dialog appears without taking the activation, and below it also gets no focus,
        // so the user's place in the owner is kept.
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

// Does not destroy anything, so a procedure can call it and go on using its controls. The last
// call before the loop ends decides the result. A modeless dialog has no loop and stays hidden
// until it is destroyed.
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

// ---- Text and numbers -------------------------------------------------------------------

bool HasDlgItem(WindowHandle dialog, int id) { return ControlOf(dialog, id) != nullptr; }

void SetDlgText(WindowHandle dialog, int id, const std::string& text) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return;
    Quiet q(DialogOf(dialog));
    QString t = QString::fromStdString(text);
    QWidget* w = c->widget;
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(t);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(t.replace("\r\n", "\n"));
    else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(StaticText(text));
        l->setProperty(kTextProperty, t);
    }
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
    else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // A combo box cannot take free text, so the item with this text is selected, ignoring
        // case. Without a match the selection stays as it is.
        int i = cb->findText(t, Qt::MatchFixedString);
        if (i >= 0) cb->setCurrentIndex(i);
    }
    w->update();
}

// A missing control gives an empty text. Line ends of a multi-line edit come back as "\r\n", and a
// static returns its text with the "&" marks.
std::string GetDlgText(WindowHandle dialog, int id, int maxLength) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return "";
    QWidget* w = c->widget;
    QString t;
    if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) t = m->toPlainText().replace("\n", "\r\n");
    else if (auto* l = qobject_cast<QLabel*>(w)) t = l->property(kTextProperty).toString();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) t = g->title();
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) t = b->text();
    else if (auto* cb = qobject_cast<QComboBox*>(w)) t = cb->currentText();
    std::string s = t.toStdString();
    // The limit counts a closing zero as a C buffer would: with maxLength 5, "Hello!" becomes
    // "Hell". Zero or less means no limit. The count is in UTF-8 bytes, not characters.
    if (maxLength > 0 && s.size() > static_cast<size_t>(maxLength - 1)) s.resize(static_cast<size_t>(maxLength - 1));
    return s;
}

// The whole text must be a number. Leading blanks are skipped, but "12x", "+5" and "12 " fail. A
// failure returns 0, so only ok tells it from a real zero.
long long ParseDlgInt(const std::string& text, bool* ok, bool isSigned) {
    if (ok) *ok = false;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    // Reached by an empty text, by blanks alone and by a lone "-".
    if (i >= text.size()) return 0;
    unsigned long long v = 0;
    // The negative side reaches one further: as signed numbers "-2147483648" passes and
    // "2147483648" fails. Testing after each digit keeps v small enough that the next
    // multiplication cannot overflow.
    const unsigned long long limit = isSigned ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        if (ch < '0' || ch > '9') return 0;
        v = v * 10 + static_cast<unsigned>(ch - '0');
        if (v > limit) return 0;
    }
    if (ok) *ok = true;
    return negative ? -static_cast<long long>(v) : static_cast<long long>(v);
}

void SetDlgInt(WindowHandle dialog, int id, long long value, bool isSigned) {
    // Wraps into the unsigned 32-bit range, so -1 is shown as 4294967295.
    if (!isSigned) value = static_cast<long long>(static_cast<unsigned int>(value));
    SetDlgText(dialog, id, std::to_string(value));
}

long long GetDlgInt(WindowHandle dialog, int id, bool* ok, bool isSigned) {
    if (!HasDlgItem(dialog, id)) {
        if (ok) *ok = false;
        return 0;
    }
    return ParseDlgInt(GetDlgText(dialog, id), ok, isSigned);
}

// ---- Buttons ---------------------------------------------------------------------------------

void CheckDlgButton(WindowHandle dialog, int id, bool checked) {
    DialogControl* c = ControlOf(dialog, id);
    auto* b = c ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    if (!b) return;
    Quiet q(DialogOf(dialog));
    // An exclusive group refuses to clear its checked button; step out of it for that.
    bool exclusive = c->radioGroup && c->radioGroup->exclusive();
    if (exclusive && !checked) c->radioGroup->setExclusive(false);
    b->setChecked(checked);
    // Exclusivity returns at once, so the group may now have no checked button, but still cannot
    // have two.
    if (exclusive && !checked) c->radioGroup->setExclusive(true);
}

bool IsDlgButtonChecked(WindowHandle dialog, int id) {
    auto* b = As<QAbstractButton>(dialog, id);
    return b && b->isChecked();
}

// The others are cleared one by one because the id range may span several button groups, which do
// not clear each other. The button named by check is set even if it lies outside the range.
void CheckRadioButton(WindowHandle dialog, int firstId, int lastId, int check) {
    DialogRecord* rec = DialogOf(dialog);
    if (!rec) return;
    for (const DialogControl& c : rec->controls)
        if (c.kind == ControlRadioButton && c.id >= firstId && c.id <= lastId && c.id != check)
            CheckDlgButton(dialog, c.id, false);
    CheckDlgButton(dialog, check, true);
}

// ---- Lists ----------------------------------------------------------------------------------

namespace {

// The sorted position of `text` (case-blind) among the items.
int SortedIndex(const QStringList& items, const QString& text) {
    // Equal texts count as smaller, so a new item goes after its equals: adding "PEAR" to "apple",
    // "Pear" gives 2. The items must be in this order already.
    int i = 0;
    while (i < items.size() && items[i].compare(text, Qt::CaseInsensitive) <= 0) ++i;
    return i;
}

// A null widget or one that is not a list gives no items; ListGetText relies on this for a missing
// control.
QStringList Items(QWidget* w) {
    QStringList out;
    if (auto* l = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

}  // namespace

int ListInsertString(WindowHandle dialog, int id, int index, const std::string& text) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return -1;
    Quiet q(DialogOf(dialog));
    QString t = QString::fromStdString(text);
    int count = ListCount(dialog, id);
    // An index outside the list appends, which is how ListAddString uses -1. The return value is
    // the position really taken.
    if (index < 0 || index > count) index = count;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
        auto* item = new QListWidgetItem(t);
        item->setData(Qt::UserRole, 0LL);
        l->insertItem(index, item);
        return index;
    }
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) {
        // Remembered because a combo box selects an item by itself when its empty list gets one.
        int before = cb->currentIndex();
        cb->insertItem(index, t, 0LL);
        if (before < 0) cb->setCurrentIndex(-1);  // adding does not select
        return index;
    }
    return -1;
}

int ListAddString(WindowHandle dialog, int id, const std::string& text) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return -1;
    int index = -1;
    // Only adding sorts; ListInsertString puts an item where it is told, even in a sorted list.
    if (c->style & ControlSorted) index = SortedIndex(Items(c->widget), QString::fromStdString(text));
    return ListInsertString(dialog, id, index, text);
}

bool ListDeleteString(WindowHandle dialog, int id, int index) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c || index < 0 || index >= ListCount(dialog, id)) return false;
    Quiet q(DialogOf(dialog));
    // takeItem hands the item over to the caller, who must delete it.
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) delete l->takeItem(index);
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) cb->removeItem(index);
    return true;
}

void ListReset(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return;
    Quiet q(DialogOf(dialog));
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) l->clear();
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) cb->clear();
}

int ListCount(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return 0;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) return l->count();
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) return cb->count();
    return 0;
}

int ListGetCurSel(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return -1;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
        QListWidgetItem* item = l->currentItem();
        // A list can have a current item that is not selected; that counts as no selection.
        return item && item->isSelected() ? l->row(item) : -1;
    }
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) return cb->currentIndex();
    return -1;
}

// An index outside the list, usually -1, clears the selection and returns false.
bool ListSetCurSel(WindowHandle dialog, int id, int index) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return false;
    Quiet q(DialogOf(dialog));
    bool valid = index >= 0 && index < ListCount(dialog, id);
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
        if (valid) {
            l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            l->scrollToItem(l->item(index));
        } else {
            l->clearSelection();
            // The current row is reset as well, so a later choice of the same row counts as a
            // change and notifies.
            l->setCurrentRow(-1);
        }
    }
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) cb->setCurrentIndex(valid ? index : -1);
    return valid;
}

std::string ListGetText(WindowHandle dialog, int id, int index) {
    QStringList items = Items(ControlOf(dialog, id) ? ControlOf(dialog, id)->widget : nullptr);
    return index >= 0 && index < items.size() ? items[index].toStdString() : std::string();
}

// Looks for the whole text, ignoring case, from the item after start and wraps around, so start
// itself comes last. With four items and start 2 the order is 3, 0, 1, 2; start -1 begins at 0. An
// empty list skips the loop, so n is never zero in the remainder.
int ListFindExact(WindowHandle dialog, int id, const std::string& text, int start) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return -1;
    QStringList items = Items(c->widget);
    QString t = QString::fromStdString(text);
    int n = static_cast<int>(items.size());
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        // The remainder of a negative number is negative or zero, which happens for a start below
        // -1.
        if (i < 0) i += n;
        if (items[i].compare(t, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void ListSetItemData(WindowHandle dialog, int id, int index, MsgParam data) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c || index < 0 || index >= ListCount(dialog, id)) return;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) l->item(index)->setData(Qt::UserRole, static_cast<qlonglong>(data));
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) cb->setItemData(index, static_cast<qlonglong>(data));
    // An owner-drawn item may depend on its data, so the control is repainted.
    c->widget->update();
}

// Returns 0 for a missing item too, so it looks the same as an item whose data was never set.
MsgParam ListGetItemData(WindowHandle dialog, int id, int index) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c || index < 0 || index >= ListCount(dialog, id)) return 0;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) return static_cast<MsgParam>(l->item(index)->data(Qt::UserRole).toLongLong());
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) return static_cast<MsgParam>(cb->itemData(index).toLongLong());
    return 0;
}

void ListSetTabStops(WindowHandle dialog, int id, const std::vector<int>& stops) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return;
    c->tabStops = stops;
    c->widget->update();
}

// Converts the stops from quarters of the base unit to pixels. Several stops are taken as they
// stand: with a base of 8, stops 10 and 50 give 20 and 100.
std::vector<int> ListTabStopPixels(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return {};
    int base = DialogBaseUnitX(c->widget);
    std::vector<int> px;
    if (c->tabStops.size() == 1) {
        // One stop: a stop every that many units.
        int step = std::max(1, c->tabStops[0] * base / 4);
        for (int x = step; x <= 4096; x += step) px.push_back(x);
    } else if (c->tabStops.empty()) {
        // Without stops there is one every 32 units, which is 64 pixels for a base of 8.
        for (int x = 32 * base / 4; x <= 4096; x += 32 * base / 4) px.push_back(x);
    } else {
        for (int du : c->tabStops) px.push_back(du * base / 4);
    }
    return px;
}

// ---- State of controls -------------------------------------------------------------

void SetDlgRedraw(WindowHandle dialog, int id, bool redraw) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return;
    // Switching this off before filling a long list avoids a repaint for each item; the caller
    // must switch it on again.
    c->widget->setUpdatesEnabled(redraw);
    if (redraw) c->widget->update();
}

void InvalidateDlgItem(WindowHandle dialog, int id) {
    if (DialogControl* c = ControlOf(dialog, id)) {
        c->widget->update();
        // Lists paint their items in the viewport, a widget of its own that needs its own update.
        if (auto* l = qobject_cast<QAbstractItemView*>(c->widget)) l->viewport()->update();
    }
}

void EnableDlgItem(WindowHandle dialog, int id, bool enable) {
    if (DialogControl* c = ControlOf(dialog, id)) c->widget->setEnabled(enable);
}
bool IsDlgItemEnabled(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    return c && c->widget->isEnabled();
}

void ShowDlgItem(WindowHandle dialog, int id, bool show) {
    if (DialogControl* c = ControlOf(dialog, id)) c->widget->setVisible(show);
}
bool IsDlgItemVisible(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    // Tells the control's own setting, so a control can count as visible while its dialog is not
    // shown.
    return c && !c->widget->isHidden();
}

void SetDlgFocus(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return;
    c->widget->setFocus(Qt::OtherFocusReason);
    // A window that is not active keeps the choice for when it is.
    if (QWidget* top = c->widget->window(); top && top->focusWidget() != c->widget) c->widget->setFocus();
}

int GetDlgFocus(WindowHandle dialog) {
    DialogRecord* rec = DialogOf(dialog);
    if (!rec || rec->controls.empty()) return 0;
    // The window remembers its focus widget while inactive, so the answer does not depend on
    // activation. The controls share one window, so the first one is enough to find it.
    QWidget* focus = rec->controls.front().widget->window()->focusWidget();
    for (const DialogControl& c : rec->controls)
        if (focus && (c.widget == focus || c.widget->isAncestorOf(focus))) return c.id;
    return 0;
}

void SelectDlgText(WindowHandle dialog, int id) {
    if (auto* e = As<QLineEdit>(dialog, id)) e->selectAll();
    if (auto* m = As<QPlainTextEdit>(dialog, id)) m->selectAll();
}

int GetDlgLineCount(WindowHandle dialog, int id) {
    // Counts paragraphs, so a wrapped line counts once and an empty edit has 1.
    if (auto* m = As<QPlainTextEdit>(dialog, id)) return m->blockCount();
    if (As<QLineEdit>(dialog, id)) return 1;
    return 0;
}

void SetDlgFont(WindowHandle dialog, int id, const FontSpec& font) {
    if (DialogControl* c = ControlOf(dialog, id)) c->widget->setFont(FontFromSpec(font, ScreenDpi()));
}

Rect GetDlgItemRect(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return Rect{};
    QRect g = c->widget->geometry();
    // QRect::right() is one less than left plus width, so the exclusive edge is computed: left 10
    // and width 50 give 60.
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

// ---- Acting as the user (tests) ---------------------------------------------------

void ClickDlgItem(WindowHandle dialog, int id) {
    // No Quiet here: the click should reach the dialog procedure. A disabled button ignores it.
    if (auto* b = As<QAbstractButton>(dialog, id)) b->click();
}

void ChooseDlgListItem(WindowHandle dialog, int id, int index, bool doubleClick) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
        if (index < 0 || index >= l->count()) return;
        l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);  // a change notifies
        // The notification for the new row may have made the procedure destroy the dialog and the
        // list with it, so the window is checked before the list is used again.
        if (doubleClick && IsWnd(dialog)) emit l->itemDoubleClicked(l->item(index));
    } else if (auto* cb = qobject_cast<QComboBox*>(c->widget)) {
        if (index < 0 || index >= cb->count()) return;
        cb->setCurrentIndex(index);
        // setCurrentIndex alone does not send this signal, so it is raised by hand, even when the
        // index was already selected.
        emit cb->activated(index);
    }
}
