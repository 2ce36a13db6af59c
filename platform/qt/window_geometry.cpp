// Where windows are and what they show: client sizes and size reports, words and
// texts, rectangles, moving, showing, enabling, activating, the screen and icons.
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "platform/qt/qt_draw_internal.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_text.h"

// Reads and changes the size, place, title and state of windows through the two widgets each
// record holds: `widget`, the client area, and `outer`, which is placed in the parent and takes
// titles, visibility and enabling. Client coordinates start inside the border, so a widget 100
// pixels wide with a border of 1 has a client width of 98; a negative result becomes 0. Size
// changes meet in ReportSize, which compares them with the last report and sends MsgSize. MoveWnd
// holds those reports back while it works and sends one at its end.
QSize ClientSize(const Window* w) {
    QSize s = w->widget->size();
    return QSize(std::max(0, s.width() - 2 * w->border), std::max(0, s.height() - 2 * w->border));
}

// Minimized is tested first because the toolkit can keep the maximized flag on a minimized window.
// Kinds other than MDI children and top-level windows count as restored.
static int SizeKindOf(Window* w) {
    if (w->kind == WindowKind::MdiChild) {
        QMdiSubWindow* sub = SubWindowOf(w);
        if (sub && sub->isMinimized()) return SizeMinimized;
        if (sub && sub->isMaximized()) return SizeMaximized;
    } else if (w->kind == WindowKind::TopLevel) {
        if (w->outer->isMinimized()) return SizeMinimized;
        if (w->outer->isMaximized()) return SizeMaximized;
    }
    return SizeRestored;
}

void ReportSize(Window* w, bool always) {
    // While MoveWnd is at work only its own closing call, with `always` set, gets through. Windows
    // being created or destroyed get no report even then.
    if (!IsWnd(w) || w->creating || w->destroying || (w->moving && !always)) return;
    QSize s = ClientSize(w);
    int kind = SizeKindOf(w);
    if (!always && s.width() == w->lastSize.cx && s.height() == w->lastSize.cy && kind == w->lastSizeKind) return;
    // Stored before sending, so that a nested call from the MsgSize handler with the same size and
    // kind stops at the comparison above.
    w->lastSize = Size{s.width(), s.height()};
    w->lastSizeKind = kind;
    SendMsg(w, MsgSize, kind, MakeParam(s.width(), s.height()));
}

// ---- Words, text, geometry --------------------------------------------------------

MsgParam GetWindowWord(WindowHandle w, int index) {
    if (!IsWnd(w) || index < 0 || index >= static_cast<int>(w->words.size())) return 0;
    return w->words[index];
}

// Returns the previous value. A dead window or an index out of range also gives 0, which looks the
// same as an old value of 0.
MsgParam SetWindowWord(WindowHandle w, int index, MsgParam value) {
    if (!IsWnd(w) || index < 0 || index >= static_cast<int>(w->words.size())) return 0;
    return std::exchange(w->words[index], value);
}

void SetWndText(WindowHandle w, const std::string& text) {
    if (!IsWnd(w)) return;
    // The record keeps the bytes as given; only the copy for the widget is converted.
    w->text = text;
    QString q = QtText(text);
    switch (w->kind) {
        case WindowKind::Button: static_cast<QPushButton*>(w->widget)->setText(q); break;
        case WindowKind::Edit: static_cast<QLineEdit*>(w->widget)->setText(q); break;
        case WindowKind::TopLevel:
        case WindowKind::MdiChild: w->outer->setWindowTitle(QtText(text + w->titleMark)); break;
        default: break;
    }
}

void SetWndTitleMark(WindowHandle w, const std::string& mark) {
    if (!IsWnd(w) || w->titleMark == mark) return;
    w->titleMark = mark;
    if (w->kind == WindowKind::TopLevel || w->kind == WindowKind::MdiChild)
        w->outer->setWindowTitle(QtText(w->text + mark));
}

std::string GetShownTitle(WindowHandle w) { return IsWnd(w) ? w->text + w->titleMark : std::string(); }

std::string GetWndText(WindowHandle w) {
    if (!IsWnd(w)) return std::string();
    // What the user typed lives only in the line edit, not in `text`, so it is read from there, as
    // UTF-8.
    if (w->kind == WindowKind::Edit) return static_cast<QLineEdit*>(w->widget)->text().toStdString();
    return w->text;
}

Rect GetClientRect(WindowHandle w) {
    if (!IsWnd(w)) return Rect{};
    QSize s = ClientSize(w);
    return Rect{0, 0, s.width(), s.height()};
}

Rect GetWindowRect(WindowHandle w) {
    if (!IsWnd(w)) return Rect{};
    // Top-level windows: the position MoveWnd places (the window manager's frame
    // corner) and the size MoveWnd gives (menu bar included), so that moving a
    // window to its own rectangle changes nothing.
    QRect g = w->outer->geometry();
    // pos() includes the window manager's frame while geometry() leaves it out; only the corner is
    // replaced, the size stays.
    if (w->kind == WindowKind::TopLevel) g.moveTopLeft(w->outer->pos());
    // Right and bottom are exclusive: left 10 and width 100 give 110, where QRect::right() would
    // say 109.
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void MoveWnd(WindowHandle w, const Rect& r, bool repaint) {
    if (!IsWnd(w)) return;
    QRect g(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
    // The steps below can raise several resize events; the flag keeps them from each sending
    // MsgSize.
    w->moving = true;
    if (w->kind == WindowKind::TopLevel) {
        w->outer->move(g.topLeft());
        w->outer->resize(g.size());
        // Runs the layout now, so the client widget has its final size before the canvas and the
        // report use it.
        w->outer->layout()->activate();
    } else if (w->kind == WindowKind::MdiChild) {
        if (QMdiSubWindow* sub = SubWindowOf(w)) {
            // The rectangle is meant for the normal state, so the child leaves the maximized or
            // minimized one first.
            if (sub->isMaximized() || sub->isMinimized()) sub->showNormal();
            sub->setGeometry(g);
        }
    } else {
        w->outer->setGeometry(g);
    }
    // Hidden widgets get their resize event only when shown: bring the canvas up to date now.
    if (w->widget->size() != g.size() && w->outer == w->widget) w->widget->resize(g.size());
    w->moving = false;
    EnsureCanvas(w);
    if (repaint) InvalidateWnd(w, nullptr, true);
    // Forced, so MsgSize is sent even when the window only changed its place.
    ReportSize(w, true);
}

// Goes through screen coordinates; a null or dead window on either side stands for the screen
// itself. With a border of 1, client point (0,0) is widget point (1,1).
Point MapPoint(WindowHandle from, WindowHandle to, Point p) {
    QPoint q(p.x, p.y);
    QPoint global = q;
    if (IsWnd(from)) global = from->widget->mapToGlobal(q + QPoint(from->border, from->border));
    if (IsWnd(to)) {
        QPoint local = to->widget->mapFromGlobal(global) - QPoint(to->border, to->border);
        return Point{local.x(), local.y()};
    }
    return Point{global.x(), global.y()};
}

void ShowWnd(WindowHandle w, int command) {
    if (!IsWnd(w)) return;
    QWidget* o = w->outer;
    if (w->kind == WindowKind::MdiChild) {
        switch (command) {
            case ShowHide: o->hide(); break;
            case ShowMinimized: MdiMinimize(w); break;
            case ShowMaximized: MdiMaximize(w); break;
            case ShowNormal:
            case ShowRestore: MdiRestore(w); break;
            default: o->show(); break;
        }
        return;
    }
    switch (command) {
        case ShowHide: o->hide(); break;
        case ShowMinimized: o->showMinimized(); break;
        case ShowMaximized: o->showMaximized(); break;
        case ShowNormal:
        case ShowRestore: o->showNormal(); break;
        default: o->show(); break;
    }
    if (w->kind == WindowKind::TopLevel) {
        w->outer->layout()->activate();
        // Sends MsgSize only if showing changed the size or the kind, for example from restored to
        // maximized.
        ReportSize(w, false);
    }
}

bool IsWndVisible(WindowHandle w) {
    if (!IsWnd(w)) return false;
    // Tells whether the window itself was hidden, so a shown child of a hidden parent still counts
    // as visible.
    return !w->outer->isHidden();
}
bool IsWndMinimized(WindowHandle w) { return IsWnd(w) && SizeKindOf(w) == SizeMinimized; }
bool IsWndMaximized(WindowHandle w) { return IsWnd(w) && SizeKindOf(w) == SizeMaximized; }

void EnableWnd(WindowHandle w, bool enable) {
    if (!IsWnd(w)) return;
    bool was = w->outer->isEnabled();
    w->outer->setEnabled(enable);
    // Asking again for the state the window already has sends no message.
    if (was != enable) SendMsg(w, MsgEnable, enable ? 1 : 0, 0);
}
bool IsWndEnabled(WindowHandle w) { return IsWnd(w) && w->outer->isEnabled(); }

void ActivateWnd(WindowHandle w) {
    if (!IsWnd(w)) return;
    if (w->kind == WindowKind::MdiChild) {
        MdiActivate(w);
        return;
    }
    w->outer->raise();
    w->outer->activateWindow();
}

// ---- Screen ---------------------------------------------------------------------------

bool WindowPositionsKnown() {
    StartPlatform();
    // Wayland does not tell a program where its top-level windows are on the screen.
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

Rect GetScreenRect() {
    StartPlatform();
    QScreen* s = QGuiApplication::primaryScreen();
    // The available area leaves out task bars and docks; 1024 x 768 stands in when there is no
    // screen.
    QRect g = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

void SetMinimumTrackSize(WindowHandle w, int cx, int cy) {
    if (IsWnd(w)) w->outer->setMinimumSize(std::max(0, cx), std::max(0, cy));
}

void SetWndIcon(WindowHandle w, const Image& icon) {
    if (!IsWnd(w) || icon.IsNull()) return;
    w->outer->setWindowIcon(QIcon(QPixmap::fromImage(icon.data()->image)));
}
