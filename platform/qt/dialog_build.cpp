// Building a dialog's controls from its template: one toolkit widget per control,
// placed in dialog units, and the heights owner-drawn lists ask for.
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

#include "platform/qt/common_dialog_fonts.h"
#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_window.h"
#include "platform/window.h"

// Statics show "&x" as x: the mnemonic marks only buttons and group boxes here.
QString StaticText(const std::string& text) {
    // An ampersand with a character after it is dropped and that character is copied unseen, so
    // "&Name" gives "Name" and "A && B" gives "A & B". An ampersand at the very end has nothing to
    // mark and stays.
    QString in = QString::fromStdString(text), out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && i + 1 < in.size()) ++i;
        out += in[i];
    }
    return out;
}

namespace {

// Makes the one widget for a template entry and wires its signals to Notify. The lambdas copy the
// dialog handle and the id, so they hold no pointer to the template. `radios` carries the current
// radio group from one call to the next, which means templates must be passed in dialog order.
QWidget* MakeControl(WindowHandle dlg, const ControlTemplate& t, QWidget* parent,
                     QButtonGroup*& radios) {
    const int id = t.id;
    QString text = QString::fromStdString(t.text);
    QWidget* w = nullptr;
    // Any other kind of control ends a run of radio buttons. Radio, radio, edit, radio therefore
    // makes two groups, even if the last one lacks ControlGroup.
    if (t.kind != ControlRadioButton) radios = nullptr;
    switch (t.kind) {
    case ControlPushButton:
    case ControlDefaultButton: {
        auto* b = new QPushButton(text, parent);
        // Qt makes push buttons in a QDialog auto-default, which would let a focused button take
        // over the default role from the one the template names.
        b->setAutoDefault(false);
        b->setDefault(t.kind == ControlDefaultButton);
        QObject::connect(b, &QPushButton::clicked, [dlg, id] { Notify(dlg, id, NotifyClicked); });
        w = b;
        break;
    }
    case ControlCheckBox: {
        auto* b = new QCheckBox(text, parent);
        // Qt emits clicked for the user and for click(), but not for setChecked(), so
        // CheckDlgButton does not trigger this notification.
        QObject::connect(b, &QCheckBox::clicked, [dlg, id] { Notify(dlg, id, NotifyClicked); });
        w = b;
        break;
    }
    case ControlRadioButton: {
        auto* b = new QRadioButton(text, parent);
        // Qt's own exclusion spans all sibling radio buttons, and every control here has the same
        // parent. The button groups keep separate runs independent.
        b->setAutoExclusive(false);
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
        // The editor's lines end in a bare newline; GetDlgText puts the carriage returns back when
        // reading.
        e->setPlainText(QString(text).replace("\r\n", "\n"));
        w = e;
        break;
    }
    case ControlListBox:
    case ControlOwnerDrawListBox: {
        auto* l = new QListWidget(parent);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        // The view may take one item's size for all of them, which suits the single itemHeight
        // kept per control.
        l->setUniformItemSizes(true);
        // A view does not own its delegate, so the list is also passed as the delegate's parent
        // and deletes it.
        if (t.kind == ControlOwnerDrawListBox)
            l->setItemDelegate(new OwnerDrawDelegate(dlg, id, l));
        else
            l->setItemDelegate(new TabStopDelegate(dlg, id, l));
        // The selection, not the current row: focus makes the first row current without
        // choosing it, and a later click on that row must still notify.
        QObject::connect(l, &QListWidget::itemSelectionChanged, [dlg, id] { Notify(dlg, id, NotifySelChange); });
        QObject::connect(l, &QListWidget::itemDoubleClicked, [dlg, id](QListWidgetItem*) { Notify(dlg, id, NotifyDoubleClick); });
        w = l;
        break;
    }
    case ControlDropDownList:
    case ControlOwnerDrawList: {
        // Two painters share an owner-drawn drop-down: OwnerDrawCombo draws the closed field, the
        // delegate draws the rows of the dropped list.
        QComboBox* c = t.kind == ControlOwnerDrawList ? new OwnerDrawCombo(dlg, id, parent) : new QComboBox(parent);
        c->setEditable(false);
        if (t.kind == ControlOwnerDrawList) c->setItemDelegate(new OwnerDrawDelegate(dlg, id, c));
        // activated comes from a user's choice, even of the item already current, and not from
        // setCurrentIndex(). Code that changes the index stays silent here.
        QObject::connect(c, &QComboBox::activated, [dlg, id](int) { Notify(dlg, id, NotifySelChange); });
        w = c;
        break;
    }
    case ControlOwnerDrawButton: {
        auto* b = new OwnerDrawButton(dlg, id, parent);
        b->setText(text);
        // One full click sends NotifyPushed, NotifyUnpushed and NotifyClicked, in that order.
        QObject::connect(b, &QAbstractButton::pressed, [dlg, id] { Notify(dlg, id, NotifyPushed); });
        QObject::connect(b, &QAbstractButton::released, [dlg, id] { Notify(dlg, id, NotifyUnpushed); });
        QObject::connect(b, &QAbstractButton::clicked, [dlg, id] { Notify(dlg, id, NotifyClicked); });
        w = b;
        break;
    }
    case ControlStatic: {
        auto* l = new QLabel(StaticText(t.text), parent);
        // The label shows the text without its mnemonic marks; the property keeps the raw text,
        // which is what GetDlgText returns.
        l->setProperty(kTextProperty, text);
        l->setWordWrap(true);
        // Without this, text that looks like markup would be rendered as rich text.
        l->setTextFormat(Qt::PlainText);
        Qt::Alignment a = Qt::AlignTop | Qt::AlignLeft;
        if (t.style & ControlCenter) a = Qt::AlignTop | Qt::AlignHCenter;
        // Tested after centring, so right alignment wins when both styles are set.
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

}  // namespace

// Works in three passes: create and place every control, then size plain drop-downs, then measure
// owner-drawn lists. Measuring comes last so that every control already has its record in
// rec->controls when the dialog receives MsgMeasureItem.
void BuildControls(WindowHandle dlg, DialogRecord* rec) {
    QWidget* parent = ChildContainer(dlg);
    QButtonGroup* radios = nullptr;
    for (const ControlTemplate& t : rec->tmpl.controls) {
        DialogControl c;
        c.id = t.id;
        c.kind = t.kind;
        c.style = t.style;
        c.widget = MakeControl(dlg, t, parent, radios);
        // Kept so that CheckDlgButton can lift the group's exclusion for a moment.
        if (t.kind == ControlRadioButton) c.radioGroup = radios;
        // The rectangle is used as it stands, without scaling, and its right and bottom edges are
        // exclusive: left 10 and right 60 give a width of 50.
        c.widget->setGeometry(t.rect.left, t.rect.top, t.rect.right - t.rect.left, t.rect.bottom - t.rect.top);
        if (t.style & ControlDisabled) c.widget->setEnabled(false);
        // Set in both cases, because a child added to a parent already on screen stays hidden
        // until it is shown.
        c.widget->setVisible(!(t.style & ControlHidden));
        // Frames lie under the controls they surround.
        if (t.kind == ControlGroupBox || t.kind == ControlFrame) c.widget->lower();
        rec->controls.push_back(c);
    }
    // A drop-down list's rectangle holds the dropped list: the closed field takes its
    // natural height, the rest sets how many items show when dropped.
    for (DialogControl& c : rec->controls) {
        if (c.kind != ControlDropDownList) continue;
        auto* combo = qobject_cast<QComboBox*>(c.widget);
        // The template's full height must be read before the next line shrinks the widget. With a
        // height of 120, a size hint of 24 and a font height of 16, the field becomes 24, a row
        // counts as 20, and (120 - 24) / 20 shows 4 items.
        const int dropHeight = combo->height();
        combo->setFixedHeight(std::min(dropHeight, combo->sizeHint().height()));
        const int row = std::max(1, QFontMetrics(combo->font()).height() + 4);
        combo->setMaxVisibleItems(std::max(1, (dropHeight - combo->height()) / row));
    }
    // Owner-drawn lists learn their heights: the closed field (-1) and the items (0).
    for (DialogControl& c : rec->controls) {
        if (c.kind != ControlOwnerDrawList && c.kind != ControlOwnerDrawListBox) continue;
        int fontHeight = QFontMetrics(c.widget->font()).height();
        // The height goes in as a default and is read back after the message, so a handler that
        // leaves it alone gets the font height plus 4.
        MeasureItemInfo items{c.id, 0, 0, fontHeight + 4};
        SendMsg(dlg, MsgMeasureItem, c.id, reinterpret_cast<MsgParam>(&items));
        // At least 1, since it is a divisor below and OwnerDrawDelegate::sizeHint ignores a height
        // of 0.
        c.itemHeight = std::max(1, items.height);
        if (auto* combo = qobject_cast<QComboBox*>(c.widget)) {
            // The field starts from the item height just measured, so a dialog that answers only
            // for items gets a matching field.
            MeasureItemInfo field{c.id, -1, 0, c.itemHeight};
            SendMsg(dlg, MsgMeasureItem, c.id, reinterpret_cast<MsgParam>(&field));
            int dropHeight = combo->height();
            combo->setFixedHeight(std::max(1, field.height) + 6);
            // With a template height of 150 and field and items both 18, the closed field is 24
            // and (150 - 24) / 18 shows 7 items.
            combo->setMaxVisibleItems(std::max(1, (dropHeight - combo->height()) / c.itemHeight));
        }
    }
}
