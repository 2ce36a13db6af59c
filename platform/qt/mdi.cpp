// MDI client and children over QMdiArea. The child order is the creation order;
// activation, tiling, cascading and icon arrangement are done here so that their
// geometry is the same on every desktop.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "platform/menu.h"
#include "platform/qt/qt_window.h"

namespace {

// Keeps the MDI children of a client in step with a QMdiArea. The client holds the shared state:
// mdiOrder, the creation order that tiling, cycling and the window list follow, and mdiActive, the
// child last told it is active. MdiChildCreated wires each subwindow's events to program messages,
// and MdiChildDestroyed takes the child out and picks a successor. Activation from the program or
// from a click meets in NotifyActivation, which also refreshes the frame's menu.
Window* FrameOf(Window* client) { return client ? client->parent : nullptr; }

// Closing a child through its title bar goes through the program's system command.
class SubWindowFilter : public QObject {
public:
    SubWindowFilter(Window* child, QObject* owner) : QObject(owner), child(child) {}
    Window* child;
    // The event is swallowed in every case, so Qt never closes the subwindow by itself. The child
    // goes only if its procedure acts on SysClose, and behind a modal window the request is
    // dropped.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) {
            e->ignore();
            if (IsWnd(child) && !BlockedByModal(child)) SendMsg(child, MsgSysCommand, SysClose, 0);
            return true;
        }
        return false;
    }
};

// Both children get the same pair, loser in wParam and gainer in lParam, and tell their role by
// comparing themselves with it. mdiActive changes before the messages, so a handler that asks sees
// the new child and a nested call for the same child returns at once. Each handler may destroy
// windows, hence the fresh IsWnd tests.
void NotifyActivation(Window* client, Window* gaining) {
    Window* losing = client->mdiActive;
    if (losing == gaining) return;
    client->mdiActive = gaining;
    if (IsWnd(losing))
        SendMsg(losing, MsgMdiActivate, reinterpret_cast<MsgParam>(losing), reinterpret_cast<MsgParam>(gaining));
    if (IsWnd(gaining))
        SendMsg(gaining, MsgMdiActivate, reinterpret_cast<MsgParam>(losing), reinterpret_cast<MsgParam>(gaining));
    if (IsWnd(client)) MdiUpdateMenuShift(client);
}

// The step for cascades and the strip left for icons. A title bar of 20 pixels gives 24, which is
// also the value without a style. Callers divide by it, so it must not be zero.
int TitleHeight() {
    return QApplication::style() ? QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4 : 24;
}

QRect Viewport(Window* client) { return MdiAreaOf(client)->viewport()->rect(); }

void PlaceNormal(Window* child, const QRect& r) {
    QMdiSubWindow* sub = SubWindowOf(child);
    if (!sub) return;
    // A maximized or minimized child has to return to its normal state first, so that the
    // rectangle applies to the normal window.
    if (sub->isMaximized() || sub->isMinimized()) sub->showNormal();
    sub->setGeometry(r);
    ReportSize(child, false);
}

}  // namespace

QMdiArea* MdiAreaOf(Window* client) {
    // The cast is valid only for this kind of window; anything else, nullptr included, gives
    // nullptr.
    return client && client->kind == WindowKind::MdiClient ? static_cast<QMdiArea*>(client->widget) : nullptr;
}

QMdiSubWindow* SubWindowOf(Window* child) {
    return child && child->kind == WindowKind::MdiChild ? static_cast<QMdiSubWindow*>(child->outer) : nullptr;
}

WindowHandle MdiClientOf(WindowHandle frame) {
    if (!IsWnd(frame)) return nullptr;
    for (Window* c : frame->children)
        if (IsWnd(c) && c->kind == WindowKind::MdiClient) return c;
    return nullptr;
}

WindowHandle MdiCreateChild(WindowHandle client, const char* className, const char* title, unsigned style,
                            const Rect& rect, void* createParam) {
    if (!IsWnd(client) || client->kind != WindowKind::MdiClient) return nullptr;
    // The id is taken from the number of children at creation and is not renumbered when others
    // go. MdiFrameCommand therefore counts positions and does not look at ids.
    int id = client->mdiInfo.firstChildId + static_cast<int>(client->mdiOrder.size());
    // A child is always visible and enabled at creation, whatever style the caller gives.
    return CreateWnd(className, title, (style | StyleChild | StyleVisible) & ~StyleDisabled, rect, client, id,
                     createParam);
}

void MdiChildCreated(Window* client, Window* child) {
    QMdiArea* area = MdiAreaOf(client);
    QMdiSubWindow* sub = SubWindowOf(child);
    sub->installEventFilter(new SubWindowFilter(child, sub));  // deleted with the subwindow
    area->addSubWindow(sub);
    // Added before any geometry or activation below, which count on the child being in the order.
    client->mdiOrder.push_back(child);

    // Our own system menu, so that its commands reach the program first.
    auto* sys = new QMenu(sub);
    struct Entry { int command; const char* text; };
    for (Entry e : {Entry{SysRestore, "&Restore"}, Entry{SysMove, "&Move"}, Entry{SysSize, "&Size"},
                    Entry{SysMinimize, "Mi&nimize"}, Entry{SysMaximize, "Ma&ximize"}, Entry{0, nullptr},
                    Entry{SysClose, "&Close\tCtrl+F4"}, Entry{0, nullptr}, Entry{SysNextWindow, "Nex&t\tCtrl+F6"}}) {
        // An entry without text stands for a separator.
        if (!e.text) {
            sys->addSeparator();
            continue;
        }
        // The part after the tab is only displayed as a key hint; no shortcut is set here.
        QAction* a = sys->addAction(QString::fromLatin1(e.text));
        int command = e.command;
        QObject::connect(a, &QAction::triggered, [child, command]() {
            // The program may have destroyed the child while its menu was open.
            if (IsWnd(child)) SendMsg(child, MsgSysCommand, command, 0);
        });
        QObject::connect(a, &QAction::hovered, [child, command]() {
            if (IsWnd(child)) SendMsg(child, MsgMenuSelect, command, MenuSelectSystem);
        });
    }
    sub->setSystemMenu(sys);

    // Catches state changes made by the user or Qt as well as those from the functions below, so
    // that the child's reported size and the frame's menu follow both.
    QObject::connect(sub, &QMdiSubWindow::windowStateChanged, [client, child, sub](Qt::WindowStates, Qt::WindowStates now) {
        if (!IsWnd(child)) return;
        // An icon is never hidden behind the restored windows.
        if (now & Qt::WindowMinimized) sub->raise();
        ReportSize(child, false);
        if (IsWnd(client)) MdiUpdateMenuShift(client);
    });
    // The signal belongs to the area and not to a child. The property marks it as connected;
    // without it each new child would add another handler.
    if (!area->property("vx_connected").toBool()) {
        area->setProperty("vx_connected", true);
        QObject::connect(area, &QMdiArea::subWindowActivated, [client](QMdiSubWindow* s) {
            // Qt sends nullptr when no subwindow is active any more; mdiActive then keeps the last
            // child.
            if (!IsWnd(client) || !s) return;
            Window* gaining = WindowFromWidget(s);
            if (IsWnd(gaining)) NotifyActivation(client, gaining);
        });
    }

    // Default geometry, as desktop MDI programs give it: the first child fills the
    // workspace less one cascade step; each next one starts a step further down and
    // right and ends at the same corner, until it would be smaller than two thirds of
    // the workspace, when the steps start again at the top left.
    QRect vp = Viewport(client);
    const int step = TitleHeight();
    // The new child is already in the order, so the first one gets 0. In a 900 by 600 workspace
    // with steps of 24 there are 600 / 3 / 24 = 8 steps: the third child starts at 48 and measures
    // 828 by 528, and the ninth starts at 0 again.
    const int n = static_cast<int>(client->mdiOrder.size()) - 1;
    const int maxSteps = std::max(1, std::min(vp.width(), vp.height()) / 3 / step);
    const int off = (n % maxSteps) * step;
    QRect r(off, off, std::max(160, vp.width() - step - off), std::max(120, vp.height() - step - off));
    if (child->pendingRect.left != DefaultPosition && child->pendingRect.right != DefaultPosition)
        r = QRect(child->pendingRect.left, child->pendingRect.top, child->pendingRect.right - child->pendingRect.left,
                  child->pendingRect.bottom - child->pendingRect.top);
    // Set before showing, so that a child created maximized or minimized has a normal rectangle to
    // return to.
    sub->setGeometry(r);
    if (child->style & StyleMaximized)
        sub->showMaximized();
    else if (child->style & StyleMinimized)
        sub->showMinimized();
    else
        sub->show();
    // A child that starts as an icon does not take the activation, so the menu refresh that
    // activation brings is asked for directly.
    if (!(child->style & StyleMinimized)) MdiActivate(child);
    else MdiUpdateMenuShift(client);
}

// The child leaves the order before a successor is picked, so its old index now names the next
// child, or is cut back to the last one. With A, B, C and B active, C follows; with C active, B
// does.
void MdiChildDestroyed(Window* client, Window* child) {
    auto& order = client->mdiOrder;
    auto it = std::find(order.begin(), order.end(), child);
    std::size_t index = it == order.end() ? 0 : static_cast<std::size_t>(it - order.begin());
    if (it != order.end()) order.erase(it);
    if (client->mdiActive == child) {
        // Cleared first, so that the dying child gets no MsgMdiActivate and the successor is told
        // of no loser.
        client->mdiActive = nullptr;
        if (!order.empty()) MdiActivate(order[std::min(index, order.size() - 1)]);
    }
    MdiUpdateMenuShift(client);
}

void MdiDestroyChild(WindowHandle child) {
    if (IsWnd(child) && child->kind == WindowKind::MdiChild) DestroyWnd(child);
}

WindowHandle MdiGetActive(WindowHandle client) {
    if (!IsWnd(client) || client->kind != WindowKind::MdiClient) return nullptr;
    return IsWnd(client->mdiActive) ? client->mdiActive : nullptr;
}

// The program's messages go first, then Qt follows. The subWindowActivated signal this raises
// comes back to NotifyActivation, which finds mdiActive already set and stops. The child is tested
// again because a handler may have destroyed it.
void MdiActivate(WindowHandle child) {
    if (!IsWnd(child) || child->kind != WindowKind::MdiChild) return;
    Window* client = child->parent;
    QMdiSubWindow* sub = SubWindowOf(child);
    NotifyActivation(client, child);
    if (IsWnd(child) && sub && MdiAreaOf(client)->activeSubWindow() != sub) {
        MdiAreaOf(client)->setActiveSubWindow(sub);
        sub->raise();
    }
}

void MdiNext(WindowHandle client, bool previous) {
    if (!IsWnd(client) || client->mdiOrder.empty()) return;
    auto& order = client->mdiOrder;
    auto it = std::find(order.begin(), order.end(), client->mdiActive);
    long n = static_cast<long>(order.size());
    long i = it == order.end() ? 0 : (it - order.begin());
    // Adding n before the remainder keeps the index from going negative: of three children, the
    // one before index 0 is (0 + 2) % 3 = 2.
    i = previous ? (i + n - 1) % n : (i + 1) % n;
    MdiActivate(order[static_cast<std::size_t>(i)]);
}

// Returns a copy, so the caller can activate or destroy children while walking it.
std::vector<WindowHandle> MdiChildren(WindowHandle client) {
    std::vector<WindowHandle> out;
    if (!IsWnd(client)) return out;
    for (Window* c : client->mdiOrder)
        if (IsWnd(c)) out.push_back(c);
    return out;
}

void MdiCascade(WindowHandle client) {
    if (!IsWnd(client)) return;
    std::vector<Window*> list;
    for (Window* c : client->mdiOrder)
        if (IsWnd(c) && !IsWndMinimized(c)) list.push_back(c);
    if (list.empty()) return;
    // The active child ends on top, at the last step.
    auto act = std::find(list.begin(), list.end(), client->mdiActive);
    // Moves only the active child to the end and keeps the rest in order: A, B, C, D with B active
    // becomes A, C, D, B.
    if (act != list.end()) std::rotate(act, act + 1, list.end());
    QRect vp = Viewport(client);
    int step = TitleHeight();
    int n = static_cast<int>(list.size());
    // Each window gives up one step per further window, but stays at two thirds of the workspace
    // or more. At 900 by 600 with steps of 24, four windows measure 828 by 528 at offsets 0 to 72.
    // Twelve would measure 636 by 400, and the height leaves room for nine offsets, so the tenth
    // starts at 0 again.
    int w = std::max(160, vp.width() - step * (n - 1)), h = std::max(120, vp.height() - step * (n - 1));
    w = std::max(w, vp.width() * 2 / 3);
    h = std::max(h, vp.height() * 2 / 3);
    int maxSteps = std::max(1, std::min((vp.width() - w) / step, (vp.height() - h) / step) + 1);
    for (int i = 0; i < n; ++i) {
        int off = (i % maxSteps) * step;
        PlaceNormal(list[i], QRect(off, off, w, h));
        SubWindowOf(list[i])->raise();
    }
}

void MdiTile(WindowHandle client, bool sideBySide) {
    if (!IsWnd(client)) return;
    std::vector<Window*> list;
    bool icons = false;
    for (Window* c : client->mdiOrder) {
        if (!IsWnd(c)) continue;
        if (IsWndMinimized(c))
            icons = true;
        else
            list.push_back(c);
    }
    if (list.empty()) return;
    QRect vp = Viewport(client);
    // Keeps a strip of one title height free at the bottom for the icons.
    if (icons) vp.setHeight(std::max(1, vp.height() - TitleHeight()));
    int n = static_cast<int>(list.size());
    // Up to three children share one row (side by side) or one column; more form a grid.
    int major = n <= 3 ? n : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    // Rounds up. Five children give major = 3 and two lines: three windows in the first, two wider
    // or taller ones in the last, so no cell stays empty.
    int lines = (n + major - 1) / major;  // rows of columns, or columns of rows
    int index = 0;
    for (int line = 0; line < lines; ++line) {
        int inLine = std::min(major, n - index);
        if (line == lines - 1) inLine = n - index;
        for (int k = 0; k < inLine; ++k, ++index) {
            QRect r;
            if (sideBySide) {
                // Both edges come from the same formula, so neighbours meet without gaps despite
                // the rounding: three windows across 1000 pixels have edges at 0, 333, 666 and
                // 1000.
                int x0 = vp.width() * k / inLine, x1 = vp.width() * (k + 1) / inLine;
                int y0 = vp.height() * line / lines, y1 = vp.height() * (line + 1) / lines;
                r = QRect(x0, y0, x1 - x0, y1 - y0);
            } else {
                int y0 = vp.height() * k / inLine, y1 = vp.height() * (k + 1) / inLine;
                int x0 = vp.width() * line / lines, x1 = vp.width() * (line + 1) / lines;
                r = QRect(x0, y0, x1 - x0, y1 - y0);
            }
            PlaceNormal(list[index], r);
        }
    }
}

// Fills rows from the bottom left upwards. In a workspace 500 wide, icons of 200 land at 0 and
// 200, and the third starts the row above.
void MdiArrangeIcons(WindowHandle client) {
    if (!IsWnd(client)) return;
    QRect vp = Viewport(client);
    int x = 0, row = 0;
    for (Window* c : client->mdiOrder) {
        if (!IsWnd(c) || !IsWndMinimized(c)) continue;
        QMdiSubWindow* sub = SubWindowOf(c);
        QSize s = sub->size();
        // The test for x > 0 lets an icon wider than the workspace keep its row instead of leaving
        // an empty one.
        if (x > 0 && x + s.width() > vp.width()) {
            x = 0;
            ++row;
        }
        sub->move(x, vp.height() - (row + 1) * s.height());
        sub->raise();
        x += s.width();
    }
}

void MdiMaximize(WindowHandle child) {
    // A dead handle becomes nullptr before SubWindowOf would read its kind.
    if (QMdiSubWindow* sub = SubWindowOf(IsWnd(child) ? child : nullptr)) {
        sub->showMaximized();
        MdiActivate(child);
        ReportSize(child, false);
    }
}

void MdiRestore(WindowHandle child) {
    if (QMdiSubWindow* sub = SubWindowOf(IsWnd(child) ? child : nullptr)) {
        sub->showNormal();
        ReportSize(child, false);
    }
}

void MdiMinimize(WindowHandle child) {
    if (QMdiSubWindow* sub = SubWindowOf(IsWnd(child) ? child : nullptr)) {
        sub->showMinimized();
        ReportSize(child, false);
    }
}

bool MdiFrameCommand(Window* frame, int command) {
    Window* client = MdiClientOf(frame);
    if (!client) return false;
    int first = client->mdiInfo.firstChildId;
    if (command < first || command >= first + 1000) return false;
    std::vector<WindowHandle> kids = MdiChildren(client);
    // The command is a position among the live children: with firstChildId 5000, command 5002
    // picks the third. False tells the caller that the command was not one of the list.
    std::size_t i = static_cast<std::size_t>(command - first);
    if (i >= kids.size()) return false;
    // Activation alone would leave an icon an icon.
    if (IsWndMinimized(kids[i])) MdiRestore(kids[i]);
    MdiActivate(kids[i]);
    return true;
}

// Has to run whenever the active child or its maximized state changes, since the frame's menu
// depends on both. Without an active child the flag is false.
void MdiUpdateMenuShift(Window* client) {
    Window* frame = FrameOf(client);
    if (!IsWnd(frame) || !frame->menu) return;
    Window* active = MdiGetActive(client);
    EnsureSystemPopupAtFront(frame->menu, active && IsWndMaximized(active), active);
}

// The Window menu lists the children whenever it opens.
void MdiBeforeMenuOpens(Window* frame, MenuData* popup) {
    Window* client = MdiClientOf(frame);
    // Only the popup named in mdiInfo is rebuilt; other menus open unchanged.
    if (client && popup && popup == client->mdiInfo.windowMenu) RebuildWindowList(popup, client);
}
