// Internal: the record behind a dialog and the toolkit widgets of its controls.
#pragma once
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

#include "platform/dialog.h"

class QButtonGroup;

struct DialogControl {
    int id = 0;
    ControlKind kind = ControlStatic;
    unsigned style = 0;
    QWidget* widget = nullptr;
    QButtonGroup* radioGroup = nullptr;  // radio buttons: the group they belong to
    std::vector<int> tabStops;           // list boxes, in dialog units
    int itemHeight = 0;                  // owner-drawn lists
};

struct DialogRecord {
    DialogProc proc = nullptr;
    MsgParam initParam = 0;
    MsgParam userData = 0;
    DialogTemplate tmpl;
    std::vector<DialogControl> controls;
    WindowHandle self = nullptr;
    bool ended = false;
    MsgResult result = 0;
    bool* done = nullptr;            // modal: the flag its loop watches
    MsgResult* resultOut = nullptr;  // modal: where the result goes
    int quiet = 0;  // > 0 while the program itself changes a control: no notifications
};

// The record of a dialog window, or nullptr.
DialogRecord* DialogOf(WindowHandle dialog);
DialogControl* ControlOf(WindowHandle dialog, int id);
// Sends MsgCommand id | code << 16 to the dialog unless the change is the program's own.
void Notify(WindowHandle dialog, int id, int code);
// Pixels of one horizontal dialog unit times four (the average character width).
int DialogBaseUnitX(const QWidget* w);

inline constexpr const char* kTextProperty = "vexlarText";  // a static's text as the program gave it, "&" included

// Statics show "&x" as x: the mnemonic marks only buttons and group boxes here.
QString StaticText(const std::string& text);

// Creates the controls of the record's template in the dialog's client area.
void BuildControls(WindowHandle dlg, DialogRecord* rec);

struct Quiet {
    explicit Quiet(DialogRecord* r) : rec(r) {
        if (rec) ++rec->quiet;
    }
    ~Quiet() {
        if (rec) --rec->quiet;
    }
    DialogRecord* rec;
};

template <typename T>
T* As(WindowHandle dlg, int id) {
    DialogControl* c = ControlOf(dlg, id);
    return c ? qobject_cast<T*>(c->widget) : nullptr;
}

// Paints the items of owner-drawn lists by MsgDrawItem to the dialog.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(WindowHandle dialog, int id, QObject* parent)
        : QStyledItemDelegate(parent), dialog_(dialog), id_(id) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    WindowHandle dialog_;
    int id_;
};

// Draws list-box lines with tab characters expanded to the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(WindowHandle dialog, int id, QObject* parent)
        : QStyledItemDelegate(parent), dialog_(dialog), id_(id) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    WindowHandle dialog_;
    int id_;
};

// An owner-drawn drop-down list: the closed field is painted by MsgDrawItem too.
class OwnerDrawCombo : public QComboBox {
public:
    OwnerDrawCombo(WindowHandle dialog, int id, QWidget* parent) : QComboBox(parent), dialog_(dialog), id_(id) {}

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    WindowHandle dialog_;
    int id_;
};

// A push button or a static painted by MsgDrawItem.
class OwnerDrawButton : public QAbstractButton {
public:
    OwnerDrawButton(WindowHandle dialog, int id, QWidget* parent) : QAbstractButton(parent), dialog_(dialog), id_(id) {}

protected:
    void paintEvent(QPaintEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    WindowHandle dialog_;
    int id_;
};

class OwnerDrawStatic : public QWidget {
public:
    OwnerDrawStatic(WindowHandle dialog, int id, QWidget* parent) : QWidget(parent), dialog_(dialog), id_(id) {}

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    WindowHandle dialog_;
    int id_;
};
