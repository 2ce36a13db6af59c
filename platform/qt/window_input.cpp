// Input and services of the window layer: cursors, the wait cursor, focus,
// accelerator tables, timers, dropped files and the standard controls.
#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <QWindow>
#include <map>

#include "platform/mdi.h"
#include "platform/qt/qt_window.h"

// ---- Cursors --------------------------------------------------------------------

namespace {
// Serves the input side of windows: cursors, focus, accelerators, timers and scroll bars, with
// Simulate functions that feed in the same kinds of input from code. Cursor ids lead to toolkit
// shapes or to pictures registered in a map. A filter on the application compares keys with the
// table of the top-level window and sends commands before the focused widget sees the key. Timers
// share one relay object that turns toolkit ids back into a window and a program id. Scroll bars
// keep range and position in the window record and copy them to the widget with its signals
// blocked.
std::map<int, QCursor> g_cursors;
// The widget SetCursorShape prefers. A QPointer turns null when the widget is deleted, and the
// widget under the pointer is used instead.
QPointer<QWidget> g_cursorTarget;
// Number of WaitCursor objects alive; the override cursor is there while it is above 0.
int g_waitDepth = 0;
}  // namespace

// Built-in ids are matched before the registered ones, and an id found in neither gives the arrow.
QCursor CursorFor(int id) {
    switch (id) {
        case CursorWait: return QCursor(Qt::WaitCursor);
        case CursorSizeNS: return QCursor(Qt::SizeVerCursor);
        case CursorSizeWE: return QCursor(Qt::SizeHorCursor);
        case CursorCross: return QCursor(Qt::CrossCursor);
        case CursorIBeam: return QCursor(Qt::IBeamCursor);
        case CursorArrow: return QCursor(Qt::ArrowCursor);
        default: {
            auto it = g_cursors.find(id);
            return it != g_cursors.end() ? it->second : QCursor(Qt::ArrowCursor);
        }
    }
}

void SetCursorTarget(QWidget* w) { g_cursorTarget = w; }

// In the rows '#' is black, 'o' is white and any other character is transparent. The first row
// sets the width; a row of another length makes the call fail with nothing registered.
bool RegisterCursor(int id, const std::vector<std::string>& rows, int hotX, int hotY) {
    if (id <= 0 || rows.empty()) return false;
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
    if (w == 0) return false;
    for (const auto& r : rows)
        if (static_cast<int>(r.size()) != w) return false;
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and the loop writes only the black and white ones.
    image.fill(Qt::transparent);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            char c = rows[y][x];
            if (c == '#') image.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (c == 'o') image.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    // Replaces an earlier picture of the same id. Widgets already showing the old one keep it
    // until their cursor is set again.
    g_cursors[id] = QCursor(QPixmap::fromImage(image), hotX, hotY);
    return true;
}

void ApplyCursor(Window* w, int id) {
    if (!IsWnd(w)) return;
    w->cursorShape = id;
    w->widget->setCursor(CursorFor(id));
}

void SetCursorShape(int cursorId) {
    QWidget* target = g_cursorTarget ? g_cursorTarget.data() : QApplication::widgetAt(QCursor::pos());
    if (!target) return;
    // The id is recorded only when the target is the client widget of a window. For other widgets,
    // such as one nested inside, just the toolkit cursor changes and the record keeps its value.
    if (Window* w = WindowFromWidget(target); IsWnd(w) && w->widget == target)
        ApplyCursor(w, cursorId);
    else
        target->setCursor(CursorFor(cursorId));
}

int GetWindowCursorShape(WindowHandle w) { return IsWnd(w) ? w->cursorShape : CursorArrow; }

void MovePointer(WindowHandle w, Point p) {
    if (!IsWnd(w)) return;
    QCursor::setPos(w->widget->mapToGlobal(QPoint(p.x + w->border, p.y + w->border)));
}

// Client coordinates inside the border, the reverse of MovePointer; for a null or dead window the
// position on the screen.
Point GetPointerPosition(WindowHandle w) {
    QPoint g = QCursor::pos();
    if (!IsWnd(w)) return Point{g.x(), g.y()};
    QPoint l = w->widget->mapFromGlobal(g) - QPoint(w->border, w->border);
    return Point{l.x(), l.y()};
}

WaitCursor::WaitCursor() {
    StartPlatform();
    // Only the outermost object sets the override, since the toolkit stacks overrides and each
    // would need its own restore. Two nested objects count 1, 2, 1, 0 and restore once.
    if (g_waitDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
}
WaitCursor::~WaitCursor() {
    if (--g_waitDepth == 0) QApplication::restoreOverrideCursor();
}
bool IsWaitCursorShown() { return g_waitDepth > 0; }

// ---- Mouse (tests) ---------------------------------------------------------------------

void SimulateMouse(WindowHandle w, unsigned msg, Point p, unsigned flags) {
    if (!IsWnd(w)) return;
    QEvent::Type type;
    Qt::MouseButton button = Qt::NoButton;
    switch (msg) {
        case MsgLButtonDown: type = QEvent::MouseButtonPress; button = Qt::LeftButton; break;
        case MsgLButtonUp: type = QEvent::MouseButtonRelease; button = Qt::LeftButton; break;
        case MsgLButtonDblClk: type = QEvent::MouseButtonDblClick; button = Qt::LeftButton; break;
        case MsgRButtonDown: type = QEvent::MouseButtonPress; button = Qt::RightButton; break;
        case MsgRButtonUp: type = QEvent::MouseButtonRelease; button = Qt::RightButton; break;
        case MsgMouseMove: type = QEvent::MouseMove; break;
        default: return;
    }
    Qt::MouseButtons buttons;
    if (flags & MouseLeft) buttons |= Qt::LeftButton;
    if (flags & MouseRight) buttons |= Qt::RightButton;
    // The toolkit reports the buttons as they are after the event: a press includes its own button
    // even when `flags` lacks it, and a release leaves it out even when `flags` has it. A left
    // press with flags 0 therefore carries the left button.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) buttons |= button;
    if (type == QEvent::MouseButtonRelease) buttons &= ~Qt::MouseButtons(button);
    Qt::KeyboardModifiers mods;
    if (flags & MouseShift) mods |= Qt::ShiftModifier;
    if (flags & MouseControl) mods |= Qt::ControlModifier;
    QPointF local(p.x + w->border, p.y + w->border);
    QPointF global = w->widget->mapToGlobal(local);
    QMouseEvent e(type, local, global, button, buttons, mods);
    // Delivered at once, so the window has handled the event when the call returns.
    QApplication::sendEvent(w->widget, &e);
}

// ---- Focus ----------------------------------------------------------------------------

void SetFocusWnd(WindowHandle w) {
    if (!IsWnd(w)) return;
    // A host that takes no focus so far becomes focusable by click, but not by Tab.
    if (w->kind == WindowKind::Host && w->widget->focusPolicy() == Qt::NoFocus) w->widget->setFocusPolicy(Qt::ClickFocus);
    w->widget->setFocus(Qt::OtherFocusReason);
}

void KeepAboveOwner(QWidget* window, QWidget* owner) {
    if (!window || !owner || window == owner) return;
    // Native windows for both, so that the tie reaches the desktop before the first show.
    window->winId();
    owner->winId();
    // The handles exist only once the native windows do; without both, no tie is made.
    if (window->windowHandle() && owner->windowHandle()) window->windowHandle()->setTransientParent(owner->windowHandle());
}

void GiveFocusBack(QWidget* window) {
    // A hidden or minimized window is left as it is.
    if (!window || !window->isVisible() || window->isMinimized()) return;
    window->activateWindow();
}

// Climbs from the record of the active window to the first top-level one; nullptr when the active
// window is not one of ours or the chain ends before that.
WindowHandle GetActiveTopLevel() {
    Window* w = QApplication::activeWindow() ? WindowFromWidget(QApplication::activeWindow()) : nullptr;
    while (IsWnd(w) && w->kind != WindowKind::TopLevel) w = w->parent;
    return IsWnd(w) ? w : nullptr;
}

WindowHandle GetStackingOwner(WindowHandle w) {
    if (!IsWnd(w) || w->kind != WindowKind::TopLevel || !w->outer->windowHandle()) return nullptr;
    // The desktop keeps only dialogs and tool windows above the window they belong to.
    if (w->outer->windowType() != Qt::Dialog && w->outer->windowType() != Qt::Tool) return nullptr;
    QWindow* owner = w->outer->windowHandle()->transientParent();
    // The tie is known to the toolkit by native window only, so the owner's record is found by
    // searching the live windows.
    for (Window* other : LiveWindows())
        if (other->kind == WindowKind::TopLevel && other->outer->windowHandle() == owner) return other;
    return nullptr;
}

WindowHandle GetFocusWnd() {
    QWidget* f = QApplication::focusWidget();
    Window* w = f ? WindowFromWidget(f) : nullptr;
    return IsWnd(w) ? w : nullptr;
}

// ---- Accelerators ----------------------------------------------------------------

namespace {

// Program key code for a toolkit key, 0 for a key the program does not know. Letters and digits
// become their ASCII codes, and F4 becomes KeyF1 + 3.
int KeyFromQt(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return KeyF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Tab:
        // Shift+Tab arrives as a key of its own; it maps to KeyTab here and the filter adds the
        // Shift.
        case Qt::Key_Backtab: return KeyTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return KeyReturn;
        case Qt::Key_Escape: return KeyEscape;
        case Qt::Key_PageUp: return KeyPageUp;
        case Qt::Key_PageDown: return KeyPageDown;
        case Qt::Key_End: return KeyEnd;
        case Qt::Key_Home: return KeyHome;
        case Qt::Key_Left: return KeyLeft;
        case Qt::Key_Up: return KeyUp;
        case Qt::Key_Right: return KeyRight;
        case Qt::Key_Down: return KeyDown;
        case Qt::Key_Delete: return KeyDelete;
        case Qt::Key_Backspace: return KeyBackspace;
        default: return 0;
    }
}

// The reverse of KeyFromQt, 0 for an unknown code. Where two toolkit keys share a code the main
// one is returned, so KeyReturn never gives the keypad's Enter.
int QtFromKey(int key) {
    if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
    if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
    if (key >= KeyF1 && key <= KeyF12) return Qt::Key_F1 + (key - KeyF1);
    switch (key) {
        case KeyTab: return Qt::Key_Tab;
        case KeyReturn: return Qt::Key_Return;
        case KeyEscape: return Qt::Key_Escape;
        case KeyPageUp: return Qt::Key_PageUp;
        case KeyPageDown: return Qt::Key_PageDown;
        case KeyEnd: return Qt::Key_End;
        case KeyHome: return Qt::Key_Home;
        case KeyLeft: return Qt::Key_Left;
        case KeyUp: return Qt::Key_Up;
        case KeyRight: return Qt::Key_Right;
        case KeyDown: return Qt::Key_Down;
        case KeyDelete: return Qt::Key_Delete;
        case KeyBackspace: return Qt::Key_Backspace;
        default: return 0;
    }
}

// Stops at the first window without the child style. In an owned top-level window `parent` is the
// owner, so the climb ends at the window itself.
Window* TopLevelOf(Window* w) {
    while (w && (w->style & StyleChild) && w->parent) w = w->parent;
    return w;
}

// Keys are matched against the accelerator table of the top-level window before
// the focused widget sees them; modal loops translate none.
class AcceleratorFilter : public QObject {
public:
    // The toolkit asks with ShortcutOverride before it sends KeyPress. Accepting the first claims
    // the key, and the message is sent on the second, so one press gives one message. Returning
    // false passes the event on unchanged.
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        // An application filter also sees events for objects that are not widgets; those are let
        // through.
        auto* widget = qobject_cast<QWidget*>(obj);
        if (!widget || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
        Window* w = WindowFromWidget(widget);
        if (!IsWnd(w) || BlockedByModal(w)) return false;
        Window* top = TopLevelOf(w);
        // A modeless owned window (the data window) without a table of its own takes its
        // owner's keys, as one message loop translating through the frame's table does.
        while (IsWnd(top) && top->accelerators.empty() && IsWnd(top->parent) && !BlockedByModal(top->parent))
            top = TopLevelOf(top->parent);
        if (!IsWnd(top) || top->accelerators.empty()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        int key = KeyFromQt(k->key());
        if (!key) return false;
        unsigned mods = 0;
        // Backtab counts as Shift+Tab even when the event does not carry the Shift modifier.
        if (k->modifiers() & Qt::ShiftModifier || k->key() == Qt::Key_Backtab) mods |= ModShift;
        if (k->modifiers() & Qt::ControlModifier) mods |= ModControl;
        if (k->modifiers() & Qt::AltModifier) mods |= ModAlt;
        // The MDI keys come first: Ctrl+F4 closes the active child, Ctrl+F6 moves on.
        if ((mods & ModControl) && (key == KeyF4 || key == KeyF6)) {
            WindowHandle active = MdiGetActive(MdiClientOf(top));
                // Without an active child the key falls through to the accelerator table below.
                if (active) {
                if (e->type() == QEvent::ShortcutOverride) {
                    e->accept();
                    return true;
                }
                // Ctrl+F6 gives SysNextWindow and Ctrl+Shift+F6 SysPrevWindow; for F4 the Shift
                // makes no difference.
                int sys = key == KeyF4 ? SysClose : (mods & ModShift) ? SysPrevWindow : SysNextWindow;
                SendMsg(active, MsgSysCommand, sys, 0);
                return true;
            }
        }
        for (const Accelerator& a : top->accelerators) {
            // The modifiers must be equal, not just included: an entry for Ctrl+S does not answer
            // Ctrl+Shift+S. The first matching entry wins.
            if (a.key == key && a.modifiers == mods) {
                if (e->type() == QEvent::ShortcutOverride) {
                    e->accept();  // keep the key from the toolkit's own shortcuts
                    return true;
                }
                // The 1 marks a command from the keyboard, where SimulateClick passes 0. The
                // handler may replace this very table, so nothing may use `a` or go on with the
                // loop after this call.
                SendMsg(top, MsgCommand, MakeParam(a.command, 1), 0);
                return true;
            }
        }
        return false;
    }
};

}  // namespace

// Parented to the application, which frees it with itself.
void InstallAcceleratorFilter() {
    auto* filter = new AcceleratorFilter;
    filter->setParent(qApp);
    // Installed on the application, not on a window, so that keys are seen whichever widget has
    // the focus.
    qApp->installEventFilter(filter);
}

void SetAccelerators(WindowHandle topLevel, const std::vector<Accelerator>& table) {
    // Replaces the whole table. An empty one lets an owned window use the keys of its owner again.
    if (IsWnd(topLevel)) topLevel->accelerators = table;
}

void SimulateKeyPress(int key, unsigned modifiers) {
    Qt::KeyboardModifiers mods;
    if (modifiers & ModShift) mods |= Qt::ShiftModifier;
    if (modifiers & ModControl) mods |= Qt::ControlModifier;
    if (modifiers & ModAlt) mods |= Qt::AltModifier;
    int qtKey = QtFromKey(key);
    // Matches what the toolkit sends for a real Shift+Tab; the filter turns it back into KeyTab
    // with ModShift.
    if (qtKey == Qt::Key_Tab && (modifiers & ModShift)) qtKey = Qt::Key_Backtab;
    // The focused widget of a live window; failing that, the active window.
    auto live = [](QWidget* q) { return q && q->isVisible() && IsWnd(WindowFromWidget(q)); };
    // Tries the focused widget, then the active window, and in the end prefers the focus widget
    // inside whichever was found.
    QWidget* target = QApplication::focusWidget();
    if (!live(target)) target = QApplication::activeWindow();
    if (!live(target)) target = nullptr;
    if (target && target->focusWidget() && live(target->focusWidget())) target = target->focusWidget();
    if (!target) {
        // No active window (offscreen): the last visible top-level window of ours.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && IsWnd(WindowFromWidget(top))) target = top->focusWidget() ? top->focusWidget() : top;
    }
    if (!target) return;
    // Only letters pressed without Ctrl carry text: 'A' types "a", or "A" with ModShift.
    QString text;
    if (key >= 'A' && key <= 'Z' && !(modifiers & ModControl))
        text = QString(QChar((modifiers & ModShift) ? key : key - 'A' + 'a'));
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    // sendEvent passes the application's filters first, so accelerators act on simulated keys too.
    // No ShortcutOverride comes before it; the filter sends its message on the KeyPress alone.
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(target, &release);
}

// ---- Timers -------------------------------------------------------------------------

namespace {
class TimerRelay : public QObject {
public:
    // Must agree with the `timers` map of each window, which leads from program id to toolkit id;
    // SetTimer and KillTimer change both.
    std::map<int, std::pair<Window*, int>> active;  // toolkit id -> window and program id
protected:
    void timerEvent(QTimerEvent* e) override {
        auto it = active.find(e->timerId());
        if (it == active.end()) return;
        Window* w = it->second.first;
        // Both values are copied out first, because the MsgTimer handler may kill the timer and so
        // erase the entry behind `it`.
        int id = it->second.second;
        // Ticks for a window blocked by a modal loop are dropped, not saved up; the timer itself
        // keeps running.
        if (IsWnd(w) && !BlockedByModal(w))
            SendMsg(w, MsgTimer, id, 0);
    }
};
// Created at the first use and never deleted, so timers can still be stopped late in the program's
// end.
TimerRelay* Relay() {
    static TimerRelay* relay = new TimerRelay;
    return relay;
}
}  // namespace

// Clears the relay's side only; the entry in the window's own `timers` map is left to the caller,
// as KillTimer does it.
void StopToolkitTimer(int toolkitId) {
    Relay()->killTimer(toolkitId);
    Relay()->active.erase(toolkitId);
}

bool SetTimer(WindowHandle w, int id, int ms) {
    if (!IsWnd(w) || ms <= 0) return false;
    // Setting an id again restarts it with the new interval instead of adding a second timer. A
    // rejected interval of 0 or less returns earlier and leaves a running timer alone.
    KillTimer(w, id);
    int t = Relay()->startTimer(ms);
    // The toolkit returns 0 when it cannot start a timer; the earlier timer of this id is gone by
    // then.
    if (!t) return false;
    w->timers[id] = t;
    Relay()->active[t] = {w, id};
    return true;
}

void KillTimer(WindowHandle w, int id) {
    if (!IsWnd(w)) return;
    auto it = w->timers.find(id);
    if (it == w->timers.end()) return;
    // Uses the toolkit id stored in the entry, so it has to come before the erase.
    StopToolkitTimer(it->second);
    w->timers.erase(it);
}

// ---- Dropped files -----------------------------------------------------------------

void AcceptDroppedFiles(WindowHandle w, bool accept) {
    // Drops are taken by the outer widget, which for a top-level window is its frame, menu bar
    // included.
    if (IsWnd(w)) w->outer->setAcceptDrops(accept);
}

void SimulateDrop(WindowHandle w, const std::vector<std::string>& paths, Point clientPoint) {
    if (!IsWnd(w) || paths.empty()) return;
    DroppedFiles drop;
    drop.paths = paths;
    drop.point = clientPoint;
    Rect c = GetClientRect(w);
    // Right and bottom are exclusive: in a client area 200 wide, x = 199 is inside and x = 200 is
    // not.
    drop.inClientArea = clientPoint.x >= c.left && clientPoint.y >= c.top && clientPoint.x < c.right &&
                        clientPoint.y < c.bottom;
    // The message carries the address of a local object, valid only until SendMsg returns; a
    // handler that needs the paths later must copy them.
    SendMsg(w, MsgDropFiles, reinterpret_cast<MsgParam>(&drop), 0);
}

// ---- Standard controls ------------------------------------------------------------

void SetScrollRange(WindowHandle bar, int minimum, int maximum) {
    if (!IsWnd(bar) || bar->kind != WindowKind::ScrollBar) return;
    bar->scrollMin = minimum;
    // A maximum below the minimum is raised to it, so 5 and 2 give the range 5 to 5. This also
    // keeps the clamp below valid, which needs its bounds in order.
    bar->scrollMax = std::max(minimum, maximum);
    // A position outside the new range moves to its nearest end: 80 becomes 50 when the range
    // shrinks to 0 to 50.
    bar->scrollPos = std::clamp(bar->scrollPos, bar->scrollMin, bar->scrollMax);
    auto* s = static_cast<QScrollBar*>(bar->widget);
    // Keeps the widget from signalling a value change, so a range set by the program is not taken
    // for scrolling by the user.
    QSignalBlocker block(s);
    s->setRange(bar->scrollMin, bar->scrollMax);
    s->setValue(bar->scrollPos);
}

// Either pointer may be null; a dead window gives 0 for both.
void GetScrollRange(WindowHandle bar, int* minimum, int* maximum) {
    if (minimum) *minimum = IsWnd(bar) ? bar->scrollMin : 0;
    if (maximum) *maximum = IsWnd(bar) ? bar->scrollMax : 0;
}

void SetScrollPos(WindowHandle bar, int pos) {
    if (!IsWnd(bar) || bar->kind != WindowKind::ScrollBar) return;
    // The record is clamped first and the widget takes its value from there, so the two agree.
    bar->scrollPos = std::clamp(pos, bar->scrollMin, bar->scrollMax);
    auto* s = static_cast<QScrollBar*>(bar->widget);
    QSignalBlocker block(s);
    s->setValue(bar->scrollPos);
    s->setSliderPosition(bar->scrollPos);
}

int GetScrollPos(WindowHandle bar) { return IsWnd(bar) ? bar->scrollPos : 0; }

int ScrollBarExtent() {
    StartPlatform();
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// The message goes to the parent, with the bar's handle to tell which bar it was. The bar's own
// position does not change here; that is left to SetScrollPos.
void SimulateScroll(WindowHandle bar, int code, int pos) {
    if (!IsWnd(bar) || !bar->parent) return;
    unsigned msg = (bar->style & StyleHorizontal) ? MsgHScroll : MsgVScroll;
    SendMsg(bar->parent, msg, MakeParam(code, pos), reinterpret_cast<MsgParam>(bar));
}

void SimulateClick(WindowHandle button) {
    // A disabled button sends nothing, as with a real click.
    if (!IsWnd(button) || !button->parent || !button->outer->isEnabled()) return;
    SendMsg(button->parent, MsgCommand, MakeParam(button->id, 0), reinterpret_cast<MsgParam>(button));
}
