// Owner-drawn controls and tab-stop lists: the painting half of the dialogs.
#include "platform/qt/dialog_controls.h"

#include <QtGui/QPainter>
#include <QtGui/QTextOption>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QStylePainter>

#include "platform/qt/qt_draw_context.h"
#include "platform/window.h"

namespace {

// Right and bottom are exclusive, unlike QRect::right(): a QRect at 10, 20 of size 100 x 30
// becomes {10, 20, 110, 50}.
Rect ToRect(const QRect& r) { return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// Sends MsgDrawItem with a drawing context over `painter`.
void DrawItem(WindowHandle dialog, QPainter* painter, DrawItemInfo& info) {
    if (!IsWnd(dialog)) return;
    painter->save();
    std::unique_ptr<DrawContext> dc = MakeQtDrawContext(painter, nullptr, 96);
    // info and its drawing context live only for this synchronous message; the dialog must not
    // keep either pointer.
    info.dc = dc.get();
    SendMsg(dialog, MsgDrawItem, info.controlId, reinterpret_cast<MsgParam>(&info));
    // The context is destroyed while it still has its painter; restore() then drops whatever pen,
    // font or clipping the dialog left set, so the next item starts unaffected.
    dc.reset();
    painter->restore();
}

MsgParam ItemData(const QModelIndex& index) { return static_cast<MsgParam>(index.data(Qt::UserRole).toLongLong()); }

}  // namespace

// The alphabet has 52 letters, so dividing by 26 gives twice the average width, and (n + 1) / 2
// halves it with rounding. A total of 390 pixels gives 15, then 8; 364 gives 14, then 7. A null
// widget means the application's font.
int DialogBaseUnitX(const QWidget* w) {
    QFontMetrics fm(w ? w->font() : QApplication::font());
    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return (fm.horizontalAdvance(kAlphabet) / 26 + 1) / 2;
}

void OwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    DrawItemInfo info;
    info.controlId = id_;
    info.item = index.row();
    info.itemData = ItemData(index);
    info.action = DrawEntire;
    if (option.state & QStyle::State_Selected) info.state |= ItemSelected;
    if (option.state & QStyle::State_HasFocus) info.state |= ItemFocus;
    if (!(option.state & QStyle::State_Enabled)) info.state |= ItemDisabled;
    info.rect = ToRect(option.rect);
    DrawItem(dialog_, painter, info);
}

QSize OwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    DialogControl* c = ControlOf(dialog_, id_);
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // A fixed item height replaces only the height; the width still comes from Qt. 0 leaves both
    // to Qt.
    if (c && c->itemHeight > 0) s.setHeight(c->itemHeight);
    return s;
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QString text = opt.text;
    // With the text taken out, the style paints just the background, selection and the like; the
    // text is drawn below, where the tab stops can be applied. Left in, it would appear twice.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    QTextOption to(Qt::AlignLeft | Qt::AlignVCenter);
    to.setWrapMode(QTextOption::NoWrap);
    // An empty list leaves QTextOption at its default tab distance.
    QList<qreal> stops;
    for (int px : ListTabStopPixels(dialog_, id_)) stops << px;
    if (!stops.isEmpty()) to.setTabArray(stops);
    painter->save();
    // The style picked its colours for a text it did not draw, so the pen repeats the choice:
    // highlighted text on a selected row, and the disabled group for a disabled list.
    painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                      opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(QRectF(r), text, to);
    painter->restore();
}

void OwnerDrawCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Text and icon are cleared so that the style draws only the frame and the arrow; the dialog
    // fills the edit field.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    DrawItemInfo info;
    info.controlId = id_;
    info.item = currentIndex();
    // With nothing chosen currentIndex() is -1: the dialog still gets the message, with item -1
    // and item data 0.
    info.itemData = info.item >= 0 ? static_cast<MsgParam>(itemData(info.item).toLongLong()) : 0;
    info.action = DrawEntire;
    // ItemComboField tells the dialog that this is the closed field and not a row of the open
    // list, which OwnerDrawDelegate paints.
    info.state = ItemComboField;
    if (hasFocus()) info.state |= ItemSelected | ItemFocus;
    if (!isEnabled()) info.state |= ItemDisabled;
    info.rect = ToRect(field);
    DrawItem(dialog_, &painter, info);
}

namespace {

// Asks the dialog to draw the whole of an owner-drawn control in the given state.
void DrawWholeControl(QWidget* control, WindowHandle dialog, int id, unsigned state) {
    // The painter is opened on the control itself, which Qt permits only during its paint event,
    // so call this from paintEvent alone.
    QPainter painter(control);
    DrawItemInfo info;
    info.controlId = id;
    info.action = DrawEntire;
    info.state = state | (control->isEnabled() ? 0u : static_cast<unsigned>(ItemDisabled));
    info.rect = ToRect(control->rect());
    DrawItem(dialog, &painter, info);
}

}  // namespace

void OwnerDrawButton::paintEvent(QPaintEvent*) {
    // A button held down is reported as ItemSelected.
    DrawWholeControl(this, dialog_, id_, (isDown() ? ItemSelected : 0u) | (hasFocus() ? ItemFocus : 0u));
}

// Qt's own handling runs first, then the dialog is told; leaveEvent keeps the same order.
void OwnerDrawButton::enterEvent(QEnterEvent* e) {
    QAbstractButton::enterEvent(e);
    Notify(dialog_, id_, NotifyHovered);
}

void OwnerDrawButton::leaveEvent(QEvent* e) {
    QAbstractButton::leaveEvent(e);
    Notify(dialog_, id_, NotifyUnhovered);
}

// A static passes no state of its own, so ItemDisabled is the only flag the dialog can see.
void OwnerDrawStatic::paintEvent(QPaintEvent*) { DrawWholeControl(this, dialog_, id_, 0); }
