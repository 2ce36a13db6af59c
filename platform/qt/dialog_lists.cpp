// List boxes and drop-down lists of a dialog: items, selection, item data, tab stops.
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

#include <algorithm>

#include "platform/dialog.h"
#include "platform/qt/dialog_controls.h"
#include "platform/qt/qt_window.h"
#include "platform/window.h"

// ---- Lists ----------------------------------------------------------------------------------

namespace {

// The sorted position of `text` (case-blind) among the items.
int SortedIndex(const QStringList& items, const QString& text) {
    // The scan goes past equal items, so a duplicate lands after those already there. With
    // "alpha", "Beta", "gamma", adding "beta" passes the first two and returns 2. The result is a
    // sorted place only if the items are in order already; an empty list gives 0.
    int i = 0;
    while (i < items.size() && items[i].compare(text, Qt::CaseInsensitive) <= 0) ++i;
    return i;
}

// A null widget, or one that is neither kind of list, fails both casts and gives an empty list.
// ListGetText relies on that when the control is not found.
QStringList Items(QWidget* w) {
    QStringList out;
    if (auto* l = qobject_cast<QListWidget*>(w))
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

}  // namespace

// An index outside 0..count means "append". Returns the index really used, or -1 when there is no
// such control or it is not a list. The sorted style is not looked at here: ListAddString works
// out the position first.
int ListInsertString(WindowHandle dialog, int id, int index, const std::string& text) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return -1;
    // Holds back notifications until the function returns, as inserting can change the toolkit's
    // current item.
    Quiet q(DialogOf(dialog));
    QString t = QString::fromStdString(text);
    int count = ListCount(dialog, id);
    if (index < 0 || index > count) index = count;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
        auto* item = new QListWidgetItem(t);
        // Data starts as a 64-bit 0 under the role that ListGetItemData reads.
        item->setData(Qt::UserRole, 0LL);
        l->insertItem(index, item);
        return index;
    }
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) {
        int before = cb->currentIndex();
        cb->insertItem(index, t, 0LL);
        // QComboBox makes the first item put into an empty box current by itself, so a box without
        // a selection has to be set back to -1.
        if (before < 0) cb->setCurrentIndex(-1);  // adding does not select
        return index;
    }
    return -1;
}

int ListAddString(WindowHandle dialog, int id, const std::string& text) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return -1;
    // Without the sorted style the -1 goes on to ListInsertString, which takes it as "at the end".
    int index = -1;
    if (c->style & ControlSorted) index = SortedIndex(Items(c->widget), QString::fromStdString(text));
    return ListInsertString(dialog, id, index, text);
}

bool ListDeleteString(WindowHandle dialog, int id, int index) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c || index < 0 || index >= ListCount(dialog, id)) return false;
    Quiet q(DialogOf(dialog));
    // takeItem only detaches the item and passes its ownership to the caller, so it has to be
    // deleted here. The combo box frees its own.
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
        // A list widget can have a current item that is not selected, so the current row counts
        // only when it is selected too.
        return item && item->isSelected() ? l->row(item) : -1;
    }
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) return cb->currentIndex();
    return -1;
}

// An index out of range, -1 included, clears the selection and returns false. For a caller that
// wants to deselect, false is thus the normal answer.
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
            // Selection and current row are separate states in the toolkit, so both are cleared.
            l->clearSelection();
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

// Compares whole texts without regard to case, beginning after `start` and wrapping round, so
// `start` itself is tried last. With 3 items, start 1 tries 2, 0, 1, and start -1 tries 0, 1, 2.
int ListFindExact(WindowHandle dialog, int id, const std::string& text, int start) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return -1;
    QStringList items = Items(c->widget);
    QString t = QString::fromStdString(text);
    int n = static_cast<int>(items.size());
    for (int k = 1; k <= n; ++k) {
        int i = (start + k) % n;
        // The remainder of a negative number is negative or zero: start -5 with 3 items gives -4 %
        // 3 = -1 at first, which becomes 2.
        if (i < 0) i += n;
        if (items[i].compare(t, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

void ListSetItemData(WindowHandle dialog, int id, int index, MsgParam data) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c || index < 0 || index >= ListCount(dialog, id)) return;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) l->item(index)->setData(Qt::UserRole, static_cast<qlonglong>(data));
    // setItemData without a role uses Qt::UserRole, the same one as for list boxes and for the
    // data given at insertion.
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) cb->setItemData(index, static_cast<qlonglong>(data));
    c->widget->update();
}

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

// The base is four times one dialog unit, hence the division by 4: with a base of 8, a stop at 40
// units lies at 80 pixels.
std::vector<int> ListTabStopPixels(WindowHandle dialog, int id) {
    DialogControl* c = ControlOf(dialog, id);
    if (!c) return {};
    int base = DialogBaseUnitX(c->widget);
    std::vector<int> px;
    if (c->tabStops.size() == 1) {
        // One stop: a stop every that many units.
        int step = std::max(1, c->tabStops[0] * base / 4);
        // A step of at least 1 makes sure that the loop reaches its end even for a stop of 0. With
        // a base of 8, a single stop of 20 gives 40, 80, 120 and so on up to 4080.
        for (int x = step; x <= 4096; x += step) px.push_back(x);
    } else if (c->tabStops.empty()) {
        // No stops set: one every 32 units, which is every 64 pixels with a base of 8.
        for (int x = 32 * base / 4; x <= 4096; x += 32 * base / 4) px.push_back(x);
    } else {
        // Several stops are taken as they are, in the given order, and nothing is repeated after
        // the last one.
        for (int du : c->tabStops) px.push_back(du * base / 4);
    }
    return px;
}
