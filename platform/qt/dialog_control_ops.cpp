// Operations on a dialog's controls by id: texts and numbers, buttons, enabling,
// showing, focus, and acting as the user (for tests).
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>

#include <algorithm>
#include <climits>

#include "platform/qt/common_dialog_fonts.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_window.h"
#include "platform/window.h"

// ---- Text and numbers -------------------------------------------------------------------

bool HasDlgItem(WindowHandle dialog, int id) { return ControlOf(dialog, id) != nullptr; }

// The widget's class decides where the text goes. List boxes match no branch and keep their
// contents, and an unknown id is ignored.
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
        // Stores the raw text beside the stripped one, as MakeControl does, so that GetDlgText
        // returns what was set.
        l->setProperty(kTextProperty, t);
    }
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(t);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(t);
    else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        // For a drop-down the text picks an existing item, ignoring case. Without a match the
        // current choice stays.
        int i = cb->findText(t, Qt::MatchFixedString);
        if (i >= 0) cb->setCurrentIndex(i);
    }
    w->update();
}

// Mirrors SetDlgText by widget class, turning line ends back into "\r\n". An unknown id or a list
// box gives an empty string.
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
    // maxLength counts a terminating null, as a character buffer would: 10 keeps at most 9 bytes
    // of UTF-8, and 1 keeps none. Zero or less means no limit.
    if (maxLength > 0 && s.size() > static_cast<size_t>(maxLength - 1)) s.resize(static_cast<size_t>(maxLength - 1));
    return s;
}

// Accepts leading blanks, a minus sign if signed, then digits up to the very end. " -7" gives -7,
// while "", "-", "+5", "12a" and "12 " fail. A failure returns 0, so only `ok` tells it from a
// real zero.
long long ParseDlgInt(const std::string& text, bool* ok, bool isSigned) {
    // Cleared first, so that every early return below reports failure.
    if (ok) *ok = false;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= text.size()) return 0;
    unsigned long long v = 0;
    // The range is that of a 32-bit integer. The negative side reaches one further, so
    // "-2147483648" is accepted and "2147483648" is not when signed.
    const unsigned long long limit = isSigned ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
    for (; i < text.size(); ++i) {
        char ch = text[i];
        if (ch < '0' || ch > '9') return 0;
        v = v * 10 + static_cast<unsigned>(ch - '0');
        // Tested after each digit, so v stays below 43 thousand million and cannot overflow,
        // however long the text is.
        if (v > limit) return 0;
    }
    if (ok) *ok = true;
    return negative ? -static_cast<long long>(v) : static_cast<long long>(v);
}

void SetDlgInt(WindowHandle dialog, int id, long long value, bool isSigned) {
    // Wraps the value to 32 bits, so -1 is shown as 4294967295.
    if (!isSigned) value = static_cast<long long>(static_cast<unsigned int>(value));
    SetDlgText(dialog, id, std::to_string(value));
}

// A missing control reports the same as unreadable text: 0 with `ok` false.
long long GetDlgInt(WindowHandle dialog, int id, bool* ok, bool isSigned) {
    if (!HasDlgItem(dialog, id)) {
        if (ok) *ok = false;
        return 0;
    }
    return ParseDlgInt(GetDlgText(dialog, id), ok, isSigned);
}

// ---- Buttons ---------------------------------------------------------------------------------

void CheckDlgButton(WindowHandle dialog, int id, bool checked) {
    // An id that is missing or is not a button leaves `b` null, and nothing happens.
    DialogControl* c = ControlOf(dialog, id);
    auto* b = c ? qobject_cast<QAbstractButton*>(c->widget) : nullptr;
    if (!b) return;
    Quiet q(DialogOf(dialog));
    // An exclusive group refuses to clear its checked button; step out of it for that.
    bool exclusive = c->radioGroup && c->radioGroup->exclusive();
    if (exclusive && !checked) c->radioGroup->setExclusive(false);
    b->setChecked(checked);
    // Restored at once, or the group would afterwards let several of its buttons be checked
    // together.
    if (exclusive && !checked) c->radioGroup->setExclusive(true);
}

bool IsDlgButtonChecked(WindowHandle dialog, int id) {
    auto* b = As<QAbstractButton>(dialog, id);
    return b && b->isChecked();
}

// Clears the other radio buttons in the id range one by one, so it also works when they lie in
// different groups. With range 101 to 103 and check 102, it clears 101 and 103, then checks 102.
void CheckRadioButton(WindowHandle dialog, int firstId, int lastId, int check) {
    DialogRecord* rec = DialogOf(dialog);
    if (!rec) return;
    for (const DialogControl& c : rec->controls)
        if (c.kind == ControlRadioButton && c.id >= firstId && c.id <= lastId && c.id != check)
            CheckDlgButton(dialog, c.id, false);
    CheckDlgButton(dialog, check, true);
}

// ---- State of controls -------------------------------------------------------------

void SetDlgRedraw(WindowHandle dialog, int id, bool redraw) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return;
    // While updates are off the widget does not repaint, so many changes can be made without
    // flicker. Each call with false needs a later one with true.
    c->widget->setUpdatesEnabled(redraw);
    if (redraw) c->widget->update();
}

void InvalidateDlgItem(WindowHandle dialog, int id) {
    if (DialogControl* c = ControlOf(dialog, id)) {
        c->widget->update();
        // Item views paint their rows on the viewport, a separate child widget, so updating the
        // outer widget alone would leave the rows as they were.
        if (auto* l = qobject_cast<QAbstractItemView*>(c->widget)) l->viewport()->update();
    }
}

void EnableDlgItem(WindowHandle dialog, int id, bool enable) {
    if (DialogControl* c = ControlOf(dialog, id)) c->widget->setEnabled(enable);
}
bool IsDlgItemEnabled(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    // Qt also reports a control as disabled while its parent is disabled.
    return c && c->widget->isEnabled();
}

void ShowDlgItem(WindowHandle dialog, int id, bool show) {
    if (DialogControl* c = ControlOf(dialog, id)) c->widget->setVisible(show);
}
bool IsDlgItemVisible(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    // Asks for the control's own hidden flag, not isVisible(), which would be false for every
    // control until the dialog itself is on screen.
    return c && !c->widget->isHidden();
}

void SetDlgFocus(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return;
    c->widget->setFocus(Qt::OtherFocusReason);
    // A window that is not active keeps the choice for when it is.
    if (QWidget* top = c->widget->window(); top && top->focusWidget() != c->widget) c->widget->setFocus();
}

// Asks the window for its focus widget, which is remembered even while the window is inactive.
// Focus on an inner child counts for the control around it. Returns 0 if no control has the focus.
int GetDlgFocus(WindowHandle dialog) {
    DialogRecord* rec = DialogOf(dialog);
    if (!rec || rec->controls.empty()) return 0;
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
    // Counts blocks, that is, lines ended by a newline: a long line wrapped on screen counts once,
    // and an empty editor gives 1.
    if (auto* m = As<QPlainTextEdit>(dialog, id)) return m->blockCount();
    if (As<QLineEdit>(dialog, id)) return 1;
    return 0;
}

void SetDlgFont(WindowHandle dialog, int id, const FontSpec& font) {
    if (DialogControl* c = ControlOf(dialog, id)) c->widget->setFont(FontFromSpec(font, ScreenDpi()));
}

void SetDlgItemTip(WindowHandle dialog, int id, const std::string& tip) {
    if (DialogControl* c = ControlOf(dialog, id)) c->widget->setToolTip(QString::fromStdString(tip));
}

std::string GetDlgItemTip(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    return c ? c->widget->toolTip().toStdString() : std::string();
}

Rect GetDlgItemRect(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return Rect{};
    QRect g = c->widget->geometry();
    // QRect::right() is left + width - 1, so the exclusive edges are computed here. Left 10 and
    // width 50 give right 60, and MoveDlgItem accepts the result unchanged.
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void MoveDlgItem(WindowHandle dialog, int id, const Rect& r) {
    DialogControl* c = ControlOf(dialog, id);
    // BuildControls fixed the height of drop-down lists, so for them this changes position and
    // width but not height.
    if (c) c->widget->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// ---- Acting as the user (tests) ---------------------------------------------------

void ClickDlgItem(WindowHandle dialog, int id) {
    // click() runs the same signals as a real click and does nothing on a disabled button.
    if (auto* b = As<QAbstractButton>(dialog, id)) b->click();
}

// Takes the path a user's choice would take, notifications included. An index out of range is
// ignored.
void ChooseDlgListItem(WindowHandle dialog, int id, int index, bool doubleClick) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
        if (index < 0 || index >= l->count()) return;
        // Choosing the row already selected changes nothing and so sends no NotifySelChange.
        l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);  // a change notifies
        // The selection's notification may have closed the dialog, so the handle is checked before
        // the list is touched again.
        if (doubleClick && IsWnd(dialog)) emit l->itemDoubleClicked(l->item(index));
    } else if (auto* cb = qobject_cast<QComboBox*>(c->widget)) {
        if (index < 0 || index >= cb->count()) return;
        cb->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated, the signal MakeControl listens to, so it is
        // emitted by hand.
        emit cb->activated(index);
    }
}
