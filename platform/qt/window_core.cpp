// The window layer: classes, creation and destruction, the tree, sending and
// posting, geometry, painting and the host widgets that turn toolkit events into
// messages.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <deque>
#include <set>

#include "platform/qt/qt_draw_context.h"
#include "platform/qt/qt_draw_internal.h"
#include "platform/qt/qt_window.h"

// Maps message-style windows onto Qt widgets: a Window record owns the state, while its outer and
// inner widgets do the displaying. CreateWnd builds the pair, enters the record in g_live and
// sends MsgCreate; from then on, toolkit events reach the class procedure through SendMsg, and
// PostMsg queues messages for the dispatcher. Host windows paint into a canvas image that
// paintEvent copies to the screen. DestroyWnd takes a record out of g_live and parks it in a
// graveyard until no procedure is running, so handles are tested against g_live before use.
// StartPlatform has to run before widgets are made.
QCursor CursorFor(int id);

namespace {

// Windows keep raw pointers to these records. Holding each one through a unique_ptr keeps its
// address fixed when the vector grows.
std::vector<std::unique_ptr<ClassRecord>> g_classes;
// The test for a valid handle: a pointer is looked up here by value, without being dereferenced,
// so a stale handle can be checked even after its record was freed.
std::set<Window*> g_live;
// Records already out of g_live but not yet deleted, because a procedure further up the stack may
// still be using them.
std::vector<Window*> g_graveyard;
// Holds both the inner and the outer widget of a window, so a lookup from either one leads to the
// same record.
QHash<QWidget*, Window*> g_widgets;
// Counts the SendMsg calls now on the stack. Records may be freed only while it is zero.
int g_sendDepth = 0;
Window* g_capture = nullptr;

struct Posted {
    Window* target;
    unsigned msg;
    MsgParam wParam, lParam;
};
// Kept apart from Qt's own event queue so that messages for blocked windows can stay here in order
// while later ones for the modal window pass them.
std::deque<Posted> g_posted;
std::vector<Window*> g_modalStack;  // nullptr entries hold every posted message (message boxes)

const QEvent::Type PostedEventType = static_cast<QEvent::Type>(QEvent::User + 101);

// Receives one wake-up event per posted message and delivers the first message
// that may run now.
class PostDispatcher : public QObject {
public:
    void customEvent(QEvent* e) override;
};
PostDispatcher* g_dispatcher = nullptr;

// Does nothing until StartPlatform has made the dispatcher, which is why PostMsg starts the
// platform before it queues.
void Wake() {
    if (g_dispatcher) QCoreApplication::postEvent(g_dispatcher, new QEvent(PostedEventType));
}

// Follows parent links, which also lead from an owned top-level window to its owner. A dialog
// opened by the modal window therefore counts as part of it.
bool IsDescendantOrSelf(Window* w, Window* ancestor) {
    for (Window* p = w; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

// Only the innermost modal entry decides. A null entry on top lets nothing through, and an empty
// stack lets everything through.
bool MayDeliverNow(Window* target) {
    if (g_modalStack.empty()) return true;
    Window* modal = g_modalStack.back();
    return modal && IsDescendantOrSelf(target, modal);
}

// One wake-up handles at most one message. With a blocked message A queued before B for the modal
// window, the wake-up posted for A delivers B, and the one posted for B finds nothing to run; A
// then waits for PopModal to post new wake-ups.
void PostDispatcher::customEvent(QEvent* e) {
    if (e->type() != PostedEventType) return;
    for (auto it = g_posted.begin(); it != g_posted.end(); ++it) {
        if (!g_live.count(it->target) || it->target->destroying) {
            // Dropping a dead message uses up this wake-up, so another is posted to keep the
            // messages behind it from being stranded. The erase invalidates the iterator, hence
            // the return.
            g_posted.erase(it);
            Wake();  // look again for a deliverable message
            return;
        }
        if (MayDeliverNow(it->target)) {
            // The message is copied and removed before it is sent, because the handler may post
            // more or run a nested loop, and either would change the queue under the iterator.
            Posted p = *it;
            g_posted.erase(it);
            SendMsg(p.target, p.msg, p.wParam, p.lParam);
            return;
        }
    }
}

// Compares without regard to case, so "Button" finds "button". A null name finds nothing.
ClassRecord* FindClass(const char* name) {
    if (!name) return nullptr;
    QString n = QString::fromLatin1(name);
    for (auto& c : g_classes)
        if (QString::fromStdString(c->name).compare(n, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

MsgResult ControlProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) { return DefaultWndProc(w, msg, wp, lp); }

// Built from the buttons held after the event: a press includes the button just pressed, a release
// no longer includes the one let go.
unsigned MouseFlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
    unsigned f = 0;
    if (buttons & Qt::LeftButton) f |= MouseLeft;
    if (buttons & Qt::RightButton) f |= MouseRight;
    if (mods & Qt::ShiftModifier) f |= MouseShift;
    if (mods & Qt::ControlModifier) f |= MouseControl;
    return f;
}

// Mouse events go to the capture window when there is one.
void DeliverMouse(Window* w, QWidget* source, QMouseEvent* e, unsigned msg) {
    // A capture window that is no longer live is passed over in favour of the window under the
    // pointer.
    Window* target = g_capture && g_live.count(g_capture) ? g_capture : w;
    if (!target || BlockedByModal(target)) return;
    QPoint p = e->position().toPoint();
    // The event position belongs to the widget that got the event. Going through screen
    // coordinates gives the point relative to the capture window, and it may be negative when the
    // pointer is outside.
    if (target != w) p = target->widget->mapFromGlobal(source->mapToGlobal(p));
    // Messages carry client coordinates, which start inside the border: with a border of 1, widget
    // point (5, 5) becomes (4, 4).
    p -= QPoint(target->border, target->border);
    Qt::MouseButtons buttons = e->buttons();
    unsigned flags = MouseFlagsOf(buttons, e->modifiers());
    if (msg == MsgLButtonDown || msg == MsgRButtonDown || msg == MsgLButtonDblClk) {
        // The parents hear of presses first; the window is activated by the press.
        if (target->style & StyleChild) {
            Point inParent{p.x(), p.y()};
            Window* child = target;
            // Climbs one parent at a time and stops after telling the first window that is not
            // itself a child. The point is remapped at each step, so every parent gets it in its
            // own client coordinates. A double click is announced as a plain press.
            for (Window* parent = target->parent; parent && (child->style & StyleChild); parent = parent->parent) {
                inParent = MapPoint(child, parent, inParent);
                SendMsg(parent, MsgParentNotify, msg == MsgLButtonDblClk ? MsgLButtonDown : msg,
                        MakeParam(inParent.x, inParent.y));
                // A handler may have destroyed the target. A destroyed parent takes its children
                // along, so this one test also covers the parents still to be visited.
                if (!g_live.count(target)) return;
                child = parent;
            }
        }
        SendMsg(target, MsgMouseActivate, 0, 0);
        if (!g_live.count(target)) return;
    }
    SendMsg(target, msg, flags, MakeParam(p.x(), p.y()));
}

}  // namespace

// ---- Bindings -----------------------------------------------------------------

Window* WindowFromWidget(QWidget* widget) {
    for (QWidget* q = widget; q; q = q->parentWidget()) {
        auto it = g_widgets.find(q);
        if (it != g_widgets.end()) return it.value();
    }
    return nullptr;
}
void BindWidget(QWidget* widget, Window* w) { g_widgets.insert(widget, w); }
void UnbindWidget(QWidget* widget) { g_widgets.remove(widget); }

// The children of a QMdiArea live in its viewport, not in the area itself, so controls placed in
// an MDI client need that widget as their parent.
QWidget* ChildContainer(Window* w) {
    if (w->kind == WindowKind::MdiClient) return static_cast<QMdiArea*>(w->widget)->viewport();
    return w->widget;
}

// The border takes its width from both sides: a widget of 100 by 50 with a border of 1 has a
// client area of 98 by 48. Very small widgets give zero instead of a negative size.
QSize ClientSize(const Window* w) {
    QSize s = w->widget->size();
    return QSize(std::max(0, s.width() - 2 * w->border), std::max(0, s.height() - 2 * w->border));
}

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

// Sends MsgSize once per real change. Resize events, state changes and ShowWnd can all report the
// same change, and the remembered size and kind filter out the repeats. With always set, the
// message goes out even if nothing changed, and also while a move is in progress; it never goes
// out during creation or destruction.
void ReportSize(Window* w, bool always) {
    if (!g_live.count(w) || w->creating || w->destroying || (w->moving && !always)) return;
    QSize s = ClientSize(w);
    int kind = SizeKindOf(w);
    if (!always && s.width() == w->lastSize.cx && s.height() == w->lastSize.cy && kind == w->lastSizeKind) return;
    // Stored before sending, because the handler may move windows and come back here; the nested
    // call must compare with the new size.
    w->lastSize = Size{s.width(), s.height()};
    w->lastSizeKind = kind;
    SendMsg(w, MsgSize, kind, MakeParam(s.width(), s.height()));
}

// ---- Start-up and loops -----------------------------------------------------------

void InstallQtMessageBox();
void InstallAcceleratorFilter();

// The icon windows show until the program gives them one: three price bars.
static QIcon DefaultIcon() {
    QPixmap pm(16, 16);
    pm.fill(QColor(255, 255, 255));
    QPainter p(&pm);
    p.setPen(QColor(0, 0, 128));
    p.drawRect(0, 0, 15, 15);
    const int bars[3][3] = {{3, 9, 13}, {7, 4, 10}, {11, 2, 7}};  // x, high, low
    for (const auto& b : bars) {
        p.drawLine(b[0], b[1], b[0], b[2]);
        // The closing tick sits at the middle of the bar: for {3, 9, 13} the bar runs from y 9 to
        // 13 and the tick goes from x 3 to 5 at y 11.
        p.drawLine(b[0], (b[1] + b[2]) / 2, b[0] + 2, (b[1] + b[2]) / 2);
    }
    return QIcon(pm);
}
void RegisterStandardClasses();

// Runs its body once. CreateWnd, PostMsg and GetScreenRect call it too, so a program that wants
// its own arguments passed to Qt has to call it before any of those.
void StartPlatform(int argc, char** argv) {
    static bool started = false;
    if (started) return;
    started = true;
    if (!QApplication::instance()) {
        // QApplication keeps a reference to argc and the argv pointer for its whole life, so both
        // need static storage here. If the caller gives no arguments, a one-entry list stands in,
        // since Qt expects a program name.
        static int s_argc = argc > 0 ? argc : 1;
        static char s_name[] = "vexlar";
        static char* s_default[] = {s_name, nullptr};
        static char** s_argv = argc > 0 ? argv : s_default;
        new QApplication(s_argc, s_argv);
    }
    // Closing or hiding the last window does not end the loop; the program ends it through
    // QuitMessageLoop.
    QApplication::setQuitOnLastWindowClosed(false);
    // The icon is drawn on a QPixmap, which needs the application object to exist already.
    QApplication::setWindowIcon(DefaultIcon());
    g_dispatcher = new PostDispatcher;
    InstallQtMessageBox();
    InstallAcceleratorFilter();
    RegisterStandardClasses();
}

int RunMessageLoop() { return QApplication::exec(); }
void QuitMessageLoop(int exitCode) { QApplication::exit(exitCode); }

void PushModal(Window* modal) { g_modalStack.push_back(modal); }
// Blocked messages have already used up their wake-ups, so one is posted for every message still
// queued. Surplus wake-ups find nothing and do no harm.
void PopModal() {
    if (g_modalStack.empty()) return;
    g_modalStack.pop_back();
    // Messages held during the loop become deliverable again, in their order.
    for (std::size_t i = 0; i < g_posted.size(); ++i) Wake();
}

// Blocks the caller while events go on being handled, until done turns true or the modal window is
// destroyed. The flag is taken by reference because a handler run from this loop sets it; a change
// made outside event handling would be seen only after the next event.
void RunModalLoop(WindowHandle modal, const bool& done) {
    std::vector<QPointer<QWidget>> disabled;
    for (Window* w : g_live) {
        // Every other top-level window, the owner included, takes no input meanwhile.
        if (w->kind == WindowKind::TopLevel && !IsDescendantOrSelf(w, modal) && w->outer->isEnabled()) {
            w->outer->setEnabled(false);
            disabled.emplace_back(w->outer);
        }
    }
    PushModal(modal);
    while (!done && IsWnd(modal)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PopModal();
    for (auto& q : disabled)
        if (q) q->setEnabled(true);
}

// Drains the queues without waiting for new events. The limit of 50 rounds makes it return even
// when a handler posts a new message every time it runs.
void ProcessPendingMessages() {
    // Posted messages may post again; a few rounds drain what is ready.
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::sendPostedEvents();
        // Deferred deletions are asked for by type, because the general call above does not carry
        // them all out when made outside the loop level they belong to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        bool deliverable = false;
        for (auto& p : g_posted)
            if (MayDeliverNow(p.target)) deliverable = true;
        if (!deliverable) break;
    }
}

bool BlockedByModal(Window* w) {
    if (g_modalStack.empty()) return false;
    Window* modal = g_modalStack.back();
    return !modal || !IsDescendantOrSelf(w, modal);
}

// ---- Classes ----------------------------------------------------------------------------

bool RegisterWindowClass(const WindowClass& cls) {
    // A second registration under the same name, in any case, is refused and leaves the first in
    // place.
    if (!cls.name || !cls.proc || FindClass(cls.name)) return false;
    auto rec = std::make_unique<ClassRecord>();
    rec->cls = cls;
    rec->name = cls.name;
    // The caller's string may not outlive this call, so the record keeps its own copy in rec->name
    // and drops the borrowed pointer.
    rec->cls.name = nullptr;
    g_classes.push_back(std::move(rec));
    return true;
}

bool IsWindowClassRegistered(const char* name) { return FindClass(name) != nullptr; }

void RegisterStandardClasses() {
    for (const char* name : {"button", "edit", "scrollbar", "mdiclient"}) {
        WindowClass c;
        c.name = name;
        c.proc = ControlProc;
        c.hasBackground = false;
        RegisterWindowClass(c);
    }
}

// ---- Host widgets -----------------------------------------------------------------

HostWidget::HostWidget(Window* w, QWidget* parent) : QWidget(parent), win(w) {
    // Tells Qt not to clear the widget before painting, since paintEvent covers it with the canvas
    // and border. Mouse tracking brings move events with no button held, which the cursor messages
    // depend on, and NoFocus keeps clicks and the Tab key from moving the focus here.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void EnsureCanvas(Window* w) {
    QSize s = ClientSize(w);
    if (w->canvas.size() != s) {
        QImage old = w->canvas;
        // An empty client area still gets one pixel, because a QImage of zero size is null and
        // cannot be painted on.
        w->canvas = QImage(s.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        w->canvas.fill(Qt::white);
        // The old picture is not carried over, so the whole client area is due for erasing and
        // painting. The region is replaced, not extended, because the old one was measured against
        // the former size.
        w->invalid = QRegion(0, 0, s.width(), s.height());
        w->erasePending = true;
    }
}

// Brings the canvas up to date by sending MsgEraseBackground, if due, and then MsgPaint, both with
// a draw context on the canvas. It works for hidden windows too, since no widget is painted here.
void PaintInvalid(Window* w) {
    EnsureCanvas(w);
    if (w->invalid.isEmpty()) return;
    QRegion region = w->invalid;
    bool erase = w->erasePending;
    // Cleared before any message is sent, so an area invalidated by the handlers is kept for the
    // next pass instead of being wiped out afterwards.
    w->invalid = QRegion();
    w->erasePending = false;
    QPainter painter(&w->canvas);
    auto dc = MakeQtDrawContext(&painter, &w->canvas, 96);
    dc->impl()->hasBaseClip = true;
    dc->impl()->baseClip = region;
    dc->impl()->ApplyClip();
    if (erase) SendMsg(w, MsgEraseBackground, reinterpret_cast<MsgParam>(dc.get()), 0);
    // The erase handler may destroy the window. Its record then waits in the graveyard, so the
    // canvas the painter is using still exists while this function returns.
    if (!g_live.count(w)) return;
    QRect b = region.boundingRect();
    Rect bounds{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    SendMsg(w, MsgPaint, reinterpret_cast<MsgParam>(dc.get()), reinterpret_cast<MsgParam>(&bounds));
}

void HostWidget::paintEvent(QPaintEvent* e) {
    if (!win) return;
    Window* w = win;
    EnsureCanvas(w);
    PaintInvalid(w);
    // Unbind sets win to null when a handler destroys the window. The widget itself is deleted
    // later, so the member can still be read here.
    if (!win) return;
    QPainter p(this);
    if (w->border) {
        p.setPen(Qt::black);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
    p.drawImage(QPoint(w->border, w->border), w->canvas);
    for (const QRect& r : w->overChildInverts) {
        (void)r;  // drawn by the overlay above the children
    }
}

void HostWidget::resizeEvent(QResizeEvent*) {
    if (!win) return;
    EnsureCanvas(win);
    if (win->overlay) win->overlay->setGeometry(rect());
    ReportSize(win, false);
}

void HostWidget::showEvent(QShowEvent*) {
    if (!win) return;
    // A window shown again is erased and painted in full, whatever was valid before it was hidden.
    InvalidateWnd(win, nullptr, true);
}

// Other buttons produce no message. The event stays accepted, so Qt does not offer it to the
// parent widget and no second window reports the same press.
void HostWidget::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        DeliverMouse(win, this, e, MsgLButtonDown);
    else if (e->button() == Qt::RightButton)
        DeliverMouse(win, this, e, MsgRButtonDown);
}

void HostWidget::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        DeliverMouse(win, this, e, MsgLButtonUp);
    else if (e->button() == Qt::RightButton)
        DeliverMouse(win, this, e, MsgRButtonUp);
}

void HostWidget::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!win) return;
    if (e->button() == Qt::LeftButton)
        DeliverMouse(win, this, e, win->cls->cls.doubleClicks ? MsgLButtonDblClk : MsgLButtonDown);
    else if (e->button() == Qt::RightButton)
        DeliverMouse(win, this, e, MsgRButtonDown);
}

void SetCursorTarget(QWidget* w);

void HostWidget::mouseMoveEvent(QMouseEvent* e) {
    if (!win) return;
    // While the mouse is captured the cursor stays as it is. Otherwise the window is asked first,
    // and a zero answer brings in the class cursor. Any of these handlers may destroy the window,
    // hence the repeated tests of win.
    if (!g_capture) {
        SetCursorTarget(this);
        if (!SendMsg(win, MsgSetCursor, reinterpret_cast<MsgParam>(win), 0) && win)
            ApplyCursor(win, win->cls->cls.cursor);
        SetCursorTarget(nullptr);
        if (!win) return;
    }
    DeliverMouse(win, this, e, MsgMouseMove);
}

void HostWidget::focusInEvent(QFocusEvent*) {
    if (win) SendMsg(win, MsgSetFocus, 0, 0);
}
void HostWidget::focusOutEvent(QFocusEvent*) {
    if (win) SendMsg(win, MsgKillFocus, 0, 0);
}

TopLevelWidget::TopLevelWidget(Window* w) : QWidget(nullptr), win(w) {
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void TopLevelWidget::closeEvent(QCloseEvent* e) {
    // The event is refused so that Qt does not hide the window by itself. MsgClose leaves the
    // decision to the program; DefaultWndProc answers it by destroying the window.
    e->ignore();
    if (win && !BlockedByModal(win)) SendMsg(win, MsgClose, 0, 0);
}

void TopLevelWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && win) ReportSize(win, false);
    if (e->type() == QEvent::ActivationChange && win && !win->destroying)
        SendMsg(win, MsgActivate, isActiveWindow() ? 1 : 0, 0);
}

void TopLevelWidget::dragEnterEvent(QDragEnterEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}
void TopLevelWidget::dragMoveEvent(QDragMoveEvent* e) {
    if (e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void TopLevelWidget::dropEvent(QDropEvent* e) {
    if (!win) return;
    std::vector<std::string> paths;
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    // The drop position is relative to the frame, and the host does not have to start at its top
    // left corner.
    QPoint p = win->widget->mapFrom(this, e->position().toPoint());
    e->acceptProposedAction();
    SimulateDrop(win, paths, Point{p.x(), p.y()});
}

// ---- Creation ----------------------------------------------------------------------

static QWidget* MakeControlWidget(Window* w, WindowKind kind, QWidget* parent) {
    switch (kind) {
        case WindowKind::Button: {
            auto* b = new QPushButton(QString::fromLatin1(w->text.c_str()), parent);
            b->setFocusPolicy(Qt::NoFocus);
            b->setDefault(w->style & StyleDefaultButton);
            QObject::connect(b, &QPushButton::clicked, [w]() { SimulateClick(w); });
            return b;
        }
        case WindowKind::Edit: {
            auto* e = new QLineEdit(QString::fromLatin1(w->text.c_str()), parent);
            return e;
        }
        case WindowKind::ScrollBar: {
            auto* s = new QScrollBar((w->style & StyleHorizontal) ? Qt::Horizontal : Qt::Vertical, parent);
            s->setFocusPolicy(Qt::NoFocus);
            s->setRange(0, 0);
            // Qt emits this signal after moving the slider position but before changing the value,
            // so the position can still be taken back here. With the bar at 10 and a page of 5,
            // the program is told 15 while the bar returns to 10, until it sets the new position
            // itself.
            QObject::connect(s, &QAbstractSlider::actionTriggered, [w, s](int action) {
                if (!IsWnd(w)) return;
                int code = -1;
                switch (action) {
                    case QAbstractSlider::SliderSingleStepAdd: code = ScrollLineDown; break;
                    case QAbstractSlider::SliderSingleStepSub: code = ScrollLineUp; break;
                    case QAbstractSlider::SliderPageStepAdd: code = ScrollPageDown; break;
                    case QAbstractSlider::SliderPageStepSub: code = ScrollPageUp; break;
                    case QAbstractSlider::SliderToMinimum: code = ScrollTop; break;
                    case QAbstractSlider::SliderToMaximum: code = ScrollBottom; break;
                    case QAbstractSlider::SliderMove: code = ScrollThumbTrack; break;
                    default: break;
                }
                if (code < 0) return;
                // Has to be read before the position is put back, or the program would be told the
                // old one.
                int pos = s->sliderPosition();
                // The bar moves only when the program sets its position.
                if (code != ScrollThumbTrack) s->setSliderPosition(w->scrollPos);
                SimulateScroll(w, code, pos);
            });
            QObject::connect(s, &QAbstractSlider::sliderReleased, [w, s]() {
                if (!IsWnd(w)) return;
                SimulateScroll(w, ScrollThumbPosition, s->sliderPosition());
                // The handler may destroy the window or set a new scroll position, so the handle
                // is tested again and scrollPos is read only now.
                if (IsWnd(w)) s->setSliderPosition(w->scrollPos);
            });
            return s;
        }
        default: return nullptr;
    }
}

void DestroyAfterFailedCreate(Window* w);

// Returns null for an unknown class, a dead parent, a child without a parent, a MsgCreate handler
// that answers -1, or a window destroyed by one of its own handlers on the way. The caller gets
// the handle only at the end, but the procedure already receives it with MsgCreate.
WindowHandle CreateWnd(const char* className, const char* title, unsigned style, const Rect& rect,
                       WindowHandle parent, int id, void* createParam) {
    StartPlatform();
    ClassRecord* cls = FindClass(className);
    if (!cls) return nullptr;
    if ((style & StyleChild) && !IsWnd(parent)) return nullptr;
    if (parent && !IsWnd(parent)) return nullptr;

    auto* w = new Window;
    w->cls = cls;
    w->parent = parent;
    w->id = id;
    w->style = style;
    w->text = title ? title : "";
    // One zeroed slot per window word; a negative count from the class is taken as none.
    w->words.assign(std::max(0, cls->cls.windowWords), 0);
    w->border = (style & StyleBorder) ? 1 : 0;
    w->pendingRect = rect;
    std::string lower = cls->name;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    if (lower == "button")
        w->kind = WindowKind::Button;
    else if (lower == "edit")
        w->kind = WindowKind::Edit;
    else if (lower == "scrollbar")
        w->kind = WindowKind::ScrollBar;
    else if (lower == "mdiclient")
        w->kind = WindowKind::MdiClient;
    else
        w->kind = (style & StyleChild) ? WindowKind::Host : WindowKind::TopLevel;
    // An ordinary child placed in an MDI client becomes an MDI child with its own frame; the
    // standard controls stay controls there.
    if (parent && parent->kind == WindowKind::MdiClient && (style & StyleChild) && w->kind == WindowKind::Host)
        w->kind = WindowKind::MdiChild;

    // Only host widgets draw the border, so other kinds must not subtract it from their client
    // area.
    if (w->kind != WindowKind::Host && w->kind != WindowKind::TopLevel && w->kind != WindowKind::MdiChild) w->border = 0;

    QWidget* container = parent ? ChildContainer(parent) : nullptr;
    switch (w->kind) {
        case WindowKind::TopLevel: {
            auto* top = new TopLevelWidget(w);
            auto* host = new HostWidget(w, top);
            top->layout->addWidget(host, 1);
            top->setWindowTitle(QString::fromLatin1(w->text.c_str()));
            w->outer = top;
            w->widget = host;
            top->setAttribute(Qt::WA_DontShowOnScreen, false);
            break;
        }
        case WindowKind::MdiChild: {
            auto* sub = new QMdiSubWindow;
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            auto* host = new HostWidget(w, nullptr);
            sub->setWidget(host);
            sub->setWindowTitle(QString::fromLatin1(w->text.c_str()));
            w->outer = sub;
            w->widget = host;
            break;
        }
        case WindowKind::MdiClient: {
            auto* area = new QMdiArea(container);
            area->setBackground(QBrush(QColor(128, 128, 128)));
            area->setActivationOrder(QMdiArea::CreationOrder);
            w->outer = w->widget = area;
            // For this class the creation parameter is read as an MdiClientInfo and copied, so the
            // caller's structure need not outlive the call.
            if (createParam) w->mdiInfo = *static_cast<MdiClientInfo*>(createParam);
            break;
        }
        case WindowKind::Host: w->outer = w->widget = new HostWidget(w, container); break;
        default: w->outer = w->widget = MakeControlWidget(w, w->kind, container); break;
    }
    // Nothing shows before the window has been created; the client area shows with its frame.
    if (w->outer != w->widget && w->kind != WindowKind::MdiChild) w->widget->show();
    w->outer->hide();
    BindWidget(w->widget, w);
    if (w->outer != w->widget) BindWidget(w->outer, w);
    if (w->kind == WindowKind::Host || w->kind == WindowKind::MdiChild || w->kind == WindowKind::TopLevel)
        ApplyCursor(w, cls->cls.cursor);
    if (style & StyleDisabled) w->outer->setEnabled(false);

    // From here the handle counts as valid. This must come before MsgCreate, because SendMsg
    // ignores windows that are not in the set.
    g_live.insert(w);
    if (parent && (style & StyleChild)) parent->children.push_back(w);
    else if (parent) parent->children.push_back(w);  // owned top-level windows are destroyed with their owner

    // Geometry before creation: MsgCreate may read its own rectangle.
    // DefaultPosition fields stand for "the system's choice": they take no part in the arithmetic.
    auto span = [](std::int32_t from, std::int32_t to) {
        if (from == DefaultPosition || to == DefaultPosition) return 0;
        const std::int64_t d = static_cast<std::int64_t>(to) - from;
        return static_cast<int>(std::clamp<std::int64_t>(d, 0, 1 << 20));
    };
    QRect geometry(rect.left == DefaultPosition ? 0 : rect.left, rect.top == DefaultPosition ? 0 : rect.top,
                   span(rect.left, rect.right), span(rect.top, rect.bottom));
    if (w->kind == WindowKind::TopLevel) {
        QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
        // On a screen of 1024 by 768, a window that leaves everything to the system is placed 40
        // pixels in from the top left and is 768 by 576. A default left or top also makes the
        // width or height a default, since no distance can be taken from it.
        if (rect.left == DefaultPosition) geometry.moveLeft(screen.left() + 40);
        if (rect.top == DefaultPosition) geometry.moveTop(screen.top() + 40);
        if (rect.right == DefaultPosition || rect.left == DefaultPosition) geometry.setWidth(screen.width() * 3 / 4);
        if (rect.bottom == DefaultPosition || rect.top == DefaultPosition) geometry.setHeight(screen.height() * 3 / 4);
        w->outer->move(geometry.topLeft());
        w->outer->resize(geometry.size());
        // A layout normally acts when the event loop runs. Activating it now gives the host its
        // size, so MsgCreate sees a real client area.
        w->outer->layout()->activate();
    } else if (w->kind != WindowKind::MdiChild) {
        w->outer->setGeometry(geometry);
    }

    CreateInfo info;
    info.createParam = createParam;
    info.parent = parent;
    info.id = id;
    info.rect = rect;
    info.style = style;
    // Points into the window's own text, so a handler that wants to keep the title has to copy it
    // before the text changes.
    info.title = w->text.c_str();
    MsgResult r = SendMsg(w, MsgCreate, 0, reinterpret_cast<MsgParam>(&info));
    // A handler may also have destroyed the window itself; then there is nothing left to clean up,
    // and w must not be touched.
    if (r == -1 || !g_live.count(w)) {
        if (g_live.count(w)) DestroyAfterFailedCreate(w);
        return nullptr;
    }
    w->creating = false;
    if (w->kind == WindowKind::MdiChild) {
        MdiChildCreated(parent, w);
        if (!g_live.count(w)) return nullptr;
    }
    // Sent even if the size matches what is remembered, so a new window gets its first MsgSize
    // before it is shown.
    ReportSize(w, true);
    if (!g_live.count(w)) return nullptr;
    if (w->kind != WindowKind::MdiChild) {
        // If both style bits are set, maximized wins over minimized. Child windows ignore the two
        // and are simply shown.
        if (style & StyleVisible) {
            if (w->kind == WindowKind::TopLevel)
                ShowWnd(w, (style & StyleMaximized) ? ShowMaximized : (style & StyleMinimized) ? ShowMinimized : ShowNormal);
            else
                w->outer->show();
        }
    }
    return g_live.count(w) ? w : nullptr;
}

// Cuts the widgets of a window (and of its descendants) loose from the records,
// which are freed later; the root's widgets go with the next turn of the loop.
static void Unbind(Window* w) {
    // A widget may still get events before Qt deletes it; with win null, its handlers return
    // without touching the record.
    if (auto* host = dynamic_cast<HostWidget*>(w->widget)) host->win = nullptr;
    if (auto* top = dynamic_cast<TopLevelWidget*>(w->outer)) top->win = nullptr;
    UnbindWidget(w->widget);
    UnbindWidget(w->outer);
    for (Window* c : w->children) Unbind(c);
}

static void ReleaseWidgets(Window* w) {
    Unbind(w);
    QWidget* outer = w->outer;
    if (w->kind == WindowKind::MdiChild) {
        QMdiSubWindow* sub = SubWindowOf(w);
        if (sub && sub->mdiArea()) sub->mdiArea()->removeSubWindow(sub);
    }
    outer->hide();
    outer->setParent(nullptr);
    outer->deleteLater();
}

// Sends MsgDestroy to a window before its children, so a parent can still reach them in its
// handler. The records and widgets stay in place until the whole tree has been told.
static void DestroyTree(Window* w) {
    // Set first: from now on SendMsg lets only MsgDestroy through, PostMsg refuses, and a nested
    // DestroyWnd on this window returns false.
    w->destroying = true;
    if (g_capture == w) g_capture = nullptr;
    SendMsg(w, MsgDestroy, 0, 0);
    // Works on a copy because a handler may destroy a sibling, which changes the real list. Each
    // child is tested for being live before it is used.
    std::vector<Window*> kids = w->children;
    for (Window* c : kids)
        if (g_live.count(c) && !c->destroying) DestroyTree(c);
    for (auto& t : w->timers) {
        extern void StopToolkitTimer(int);
        StopToolkitTimer(t.second);
    }
    w->timers.clear();
    if (w->menu) DetachMenu(w->menu);
}

static void Unlink(Window* w) {
    for (Window* c : w->children) Unlink(c);
    g_live.erase(w);
    g_graveyard.push_back(w);
}

// The order matters: handlers run first, then the parent forgets the child, then the widgets are
// cut loose, and last the records leave g_live. Returns false for a dead handle or one already
// being destroyed.
bool DestroyWnd(WindowHandle w) {
    if (!IsWnd(w) || w->destroying) return false;
    Window* parent = w->parent;
    bool mdiChild = w->kind == WindowKind::MdiChild;
    DestroyTree(w);
    if (parent && g_live.count(parent)) {
        auto& kids = parent->children;
        kids.erase(std::remove(kids.begin(), kids.end(), w), kids.end());
    }
    if (mdiChild && parent && g_live.count(parent)) MdiChildDestroyed(parent, w);
    ReleaseWidgets(w);
    Unlink(w);
    // With no procedure running, nobody on the stack needs the record and it goes at once.
    // Otherwise the outermost SendMsg arranges for it.
    if (g_sendDepth == 0) CollectDestroyedWindows();
    return true;
}

// A window refused by its own MsgCreate still gets MsgDestroy, so a procedure must cope with being
// destroyed half set up.
void DestroyAfterFailedCreate(Window* w) {
    w->creating = false;
    DestroyWnd(w);
}

void CollectDestroyedWindows() {
    // The list is swapped out before anything is deleted, so the graveyard is already empty while
    // the records go.
    std::vector<Window*> dead;
    dead.swap(g_graveyard);
    for (Window* w : dead) delete w;
}

bool IsWnd(WindowHandle w) { return w && g_live.count(w); }

// ---- Tree ---------------------------------------------------------------------------------

WindowHandle GetParentWnd(WindowHandle w) { return IsWnd(w) ? w->parent : nullptr; }

std::vector<WindowHandle> GetChildWindows(WindowHandle w) {
    std::vector<WindowHandle> out;
    if (!IsWnd(w)) return out;
    for (Window* c : w->children)
        if (IsWnd(c) && (c->style & StyleChild)) out.push_back(c);
    return out;
}

WindowHandle GetChildById(WindowHandle parent, int id) {
    if (!IsWnd(parent)) return nullptr;
    for (Window* c : parent->children)
        if (IsWnd(c) && (c->style & StyleChild) && c->id == id) return c;
    return nullptr;
}

int GetWndId(WindowHandle w) { return IsWnd(w) ? w->id : 0; }
std::string GetWndClassName(WindowHandle w) { return IsWnd(w) ? w->cls->name : std::string(); }

WindowHandle ChildFromPoint(WindowHandle parent, Point p) {
    if (!IsWnd(parent)) return nullptr;
    Rect c = GetClientRect(parent);
    if (p.x < c.left || p.y < c.top || p.x >= c.right || p.y >= c.bottom) return nullptr;
    // Goes backwards because later windows lie above earlier ones. A point outside the client area
    // gives null; one inside that hits no child gives the parent itself.
    for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
        Window* k = *it;
        // Asks whether the child is shown within its parent, so the search also works while the
        // whole window is hidden.
        if (!IsWnd(k) || !(k->style & StyleChild) || !k->outer->isVisibleTo(k->outer->parentWidget())) continue;
        Rect r = GetWindowRect(k);
        if (p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom) return k;
    }
    return parent;
}

// ---- Messages ------------------------------------------------------------------------------

MsgResult SendMsg(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (!w || !g_live.count(w)) return 0;
    if (w->destroying && msg != MsgDestroy) return 0;
    ++g_sendDepth;
    MsgResult r = w->cls->cls.proc(w, msg, wParam, lParam);
    if (--g_sendDepth == 0 && !g_graveyard.empty()) {
        // Freed on the next turn of the loop: callers up the stack may still test the handle.
        QTimer::singleShot(0, [] {
            // A procedure may be running a nested loop when this timer fires. The records then
            // wait, and the send that brings the depth back to zero sets a new timer.
            if (g_sendDepth == 0) CollectDestroyedWindows();
        });
    }
    return r;
}

bool PostMsg(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (!IsWnd(w) || w->destroying) return false;
    StartPlatform();
    g_posted.push_back(Posted{w, msg, wParam, lParam});
    Wake();
    return true;
}

MsgResult DefaultWndProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (!IsWnd(w)) return 0;
    switch (msg) {
        case MsgEraseBackground: {
            // Without a background nothing is filled, and the canvas keeps its present pixels.
            if (!w->cls->cls.hasBackground || !wParam) return 0;
            auto* dc = reinterpret_cast<DrawContext*>(wParam);
            Rect c = GetClientRect(w);
            dc->FillRect(c, w->cls->cls.background);
            return 1;
        }
        case MsgClose: DestroyWnd(w); return 0;
        case MsgSize:
            // A frame that lays out nothing itself gives its MDI client the whole client area.
            if (w->kind == WindowKind::TopLevel && wParam != SizeMinimized)
                if (WindowHandle client = MdiClientOf(w)) MoveWnd(client, GetClientRect(w));
            return 0;
        case MsgMouseActivate:
            // Passes the press up from child to parent until it reaches an MDI child, which is
            // activated, or a window that is not a child.
            if ((w->style & StyleChild) && w->parent && w->kind != WindowKind::MdiChild)
                return SendMsg(w->parent, MsgMouseActivate, wParam, lParam);
            if (w->kind == WindowKind::MdiChild) MdiActivate(w);
            return 0;
        case MsgSetCursor:
            if (w->widget) ApplyCursor(w, w->cls->cls.cursor);
            // A non-zero answer tells mouseMoveEvent that the cursor has been dealt with.
            return 1;
        case MsgSetText:
            SetWndText(w, lParam ? reinterpret_cast<const char*>(lParam) : "");
            return 1;
        case MsgGetText: {
            std::string t = GetWndText(w);
            if (!lParam || wParam <= 0) return 0;
            // wParam is the buffer size with the terminator included: "hello" with a size of 4
            // copies "hel", ends it at index 3 and returns 3.
            std::size_t n = std::min<std::size_t>(t.size(), static_cast<std::size_t>(wParam) - 1);
            std::copy_n(t.data(), n, reinterpret_cast<char*>(lParam));
            reinterpret_cast<char*>(lParam)[n] = 0;
            return static_cast<MsgResult>(n);
        }
        case MsgCommand:
            if (w->kind == WindowKind::TopLevel) MdiFrameCommand(w, ParamLowUnsigned(wParam));
            return 0;
        case MsgSysCommand:
            switch (static_cast<int>(wParam)) {
                case SysClose: SendMsg(w, MsgClose, 0, 0); return 0;
                case SysMinimize: ShowWnd(w, ShowMinimized); return 0;
                case SysMaximize: ShowWnd(w, ShowMaximized); return 0;
                case SysRestore: ShowWnd(w, ShowRestore); return 0;
                case SysNextWindow:
                case SysPrevWindow:
                    if (w->kind == WindowKind::MdiChild) MdiNext(w->parent, wParam == SysPrevWindow);
                    return 0;
                default: return 0;
            }
        default: return 0;
    }
}

// ---- Words, text, geometry --------------------------------------------------------

MsgParam GetWindowWord(WindowHandle w, int index) {
    if (!IsWnd(w) || index < 0 || index >= static_cast<int>(w->words.size())) return 0;
    return w->words[index];
}

// Returns the previous value, or 0 when the handle or index is bad.
MsgParam SetWindowWord(WindowHandle w, int index, MsgParam value) {
    if (!IsWnd(w) || index < 0 || index >= static_cast<int>(w->words.size())) return 0;
    return std::exchange(w->words[index], value);
}

void SetWndText(WindowHandle w, const std::string& text) {
    if (!IsWnd(w)) return;
    w->text = text;
    QString q = QString::fromLatin1(text.c_str());
    switch (w->kind) {
        case WindowKind::Button: static_cast<QPushButton*>(w->widget)->setText(q); break;
        case WindowKind::Edit: static_cast<QLineEdit*>(w->widget)->setText(q); break;
        case WindowKind::TopLevel:
        case WindowKind::MdiChild: w->outer->setWindowTitle(q); break;
        default: break;
    }
}

std::string GetWndText(WindowHandle w) {
    if (!IsWnd(w)) return std::string();
    // The user can type into the field without w->text following, so the widget holds the true
    // text.
    if (w->kind == WindowKind::Edit) return static_cast<QLineEdit*>(w->widget)->text().toLatin1().toStdString();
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
    if (w->kind == WindowKind::TopLevel) g.moveTopLeft(w->outer->pos());
    // QRect's own right edge is one less than left plus width. Rect uses exclusive edges: left 10
    // with width 100 gives right 110.
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

// Ends with exactly one forced MsgSize of its own, even if the size stays the same. The moving
// flag holds back the reports that resize events would send along the way.
void MoveWnd(WindowHandle w, const Rect& r, bool repaint) {
    if (!IsWnd(w)) return;
    QRect g(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
    w->moving = true;
    if (w->kind == WindowKind::TopLevel) {
        w->outer->move(g.topLeft());
        w->outer->resize(g.size());
        w->outer->layout()->activate();
    } else if (w->kind == WindowKind::MdiChild) {
        if (QMdiSubWindow* sub = SubWindowOf(w)) {
            // A maximized or minimized frame goes back to normal first, so that the rectangle
            // applies to its normal state.
            if (sub->isMaximized() || sub->isMinimized()) sub->showNormal();
            sub->setGeometry(g);
        }
    } else {
        w->outer->setGeometry(g);
    }
    // Hidden widgets get their resize event only when shown: bring the canvas up to date now.
    if (w->widget->size() != g.size() && w->outer == w->widget) w->widget->resize(g.size());
    w->moving = false;
    // When the size changed, this marks the whole client area invalid, so a call with repaint
    // false still leaves it due for painting.
    EnsureCanvas(w);
    if (repaint) InvalidateWnd(w, nullptr, true);
    ReportSize(w, true);
}

// Converts client coordinates through the screen. A null or dead handle on either side stands for
// the screen itself, so null as the target gives screen coordinates.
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
        ReportSize(w, false);
    }
}

bool IsWndVisible(WindowHandle w) {
    if (!IsWnd(w)) return false;
    // Asks for the window's own state: a child that was shown counts as visible even while its
    // parent is hidden.
    return !w->outer->isHidden();
}
bool IsWndMinimized(WindowHandle w) { return IsWnd(w) && SizeKindOf(w) == SizeMinimized; }
bool IsWndMaximized(WindowHandle w) { return IsWnd(w) && SizeKindOf(w) == SizeMaximized; }

void EnableWnd(WindowHandle w, bool enable) {
    if (!IsWnd(w)) return;
    bool was = w->outer->isEnabled();
    w->outer->setEnabled(enable);
    // MsgEnable is sent only when the requested state differs from the one found before the call.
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

// ---- Painting -----------------------------------------------------------------------------

void InvalidateWnd(WindowHandle w, const Rect* r, bool erase) {
    if (!IsWnd(w) || !w->widget) return;
    if (w->kind != WindowKind::Host && w->kind != WindowKind::TopLevel && w->kind != WindowKind::MdiChild) {
        w->widget->update();
        return;
    }
    QSize s = ClientSize(w);
    QRect area = r ? QRect(r->left, r->top, r->right - r->left, r->bottom - r->top) : QRect(QPoint(0, 0), s);
    area = area.intersected(QRect(QPoint(0, 0), s));
    if (area.isEmpty()) return;
    w->invalid += area;
    // There is one erase flag per window, so a single request with erase makes the next pass erase
    // the entire collected region.
    if (erase) w->erasePending = true;
    w->widget->update(area.translated(w->border, w->border));
}

void UpdateWnd(WindowHandle w) {
    if (!IsWnd(w) || w->invalid.isEmpty()) return;
    // repaint runs paintEvent at once, so MsgPaint has been handled when this returns.
    if (w->widget->isVisible())
        w->widget->repaint(w->invalid.boundingRect().translated(w->border, w->border));
    else
        PaintInvalid(w);  // keeps the canvas current for offscreen rendering
}

// Allows drawing outside MsgPaint, straight onto the canvas. Qt permits one active painter per
// image, so the context must be released before the window paints again. The widget is held by a
// QPointer because the window may go before the context does.
std::unique_ptr<DrawContext> GetWindowDrawContext(WindowHandle w) {
    if (!IsWnd(w)) return nullptr;
    EnsureCanvas(w);
    auto impl = std::make_unique<DrawContextImpl>();
    impl->ownedPainter = std::make_unique<QPainter>(&w->canvas);
    impl->painter = impl->ownedPainter.get();
    impl->image = &w->canvas;
    QPointer<QWidget> widget = w->widget;
    impl->onEnd = [widget]() {
        if (widget) widget->update();
    };
    return std::make_unique<DrawContext>(std::move(impl));
}

// The overlay above a window's children that shows inverted rectangles.
class InvertOverlay : public QWidget {
public:
    InvertOverlay(Window* w, QWidget* parent) : QWidget(parent), win(w) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    Window* win;

protected:
    void paintEvent(QPaintEvent*) override {
        // Unbind does not clear this pointer, so it is checked against the live set before use.
        if (!IsWnd(win)) return;
        QPainter p(this);
        // This mode inverts the pixels already there; the black passed to fillRect plays no part
        // in the result.
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        for (const QRect& r : win->overChildInverts) p.fillRect(r.translated(win->border, win->border), Qt::black);
    }
};

// Works as a toggle: a second call with exactly the same rectangle removes the first. A rectangle
// that differs by one pixel counts as another and is added.
void InvertOverChildren(WindowHandle w, const Rect& r) {
    if (!IsWnd(w)) return;
    QRect q(r.left, r.top, r.right - r.left, r.bottom - r.top);
    auto& list = w->overChildInverts;
    auto it = std::find(list.begin(), list.end(), q);
    if (it != list.end())
        list.erase(it);
    else
        list.push_back(q);
    if (!w->overlay) {
        w->overlay = new InvertOverlay(w, w->widget);
        w->overlay->setGeometry(w->widget->rect());
        w->overlay->show();
    }
    // Child widgets created since the last call lie above the overlay until it is raised again.
    w->overlay->raise();
    w->overlay->update(q.translated(w->border, w->border));
}

// ---- Screen ---------------------------------------------------------------------------

Rect GetScreenRect() {
    StartPlatform();
    QScreen* s = QGuiApplication::primaryScreen();
    QRect g = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

// ---- Capture ------------------------------------------------------------------------

void SetCapture(WindowHandle w) { g_capture = IsWnd(w) ? w : nullptr; }
void ReleaseCapture() { g_capture = nullptr; }
WindowHandle GetCapture() { return IsWnd(g_capture) ? g_capture : nullptr; }

// The limit covers the outer widget, frame contents included, not the client area. Negative values
// become 0, which means no limit.
void SetMinimumTrackSize(WindowHandle w, int cx, int cy) {
    if (IsWnd(w)) w->outer->setMinimumSize(std::max(0, cx), std::max(0, cy));
}

void SetWndIcon(WindowHandle w, const Image& icon) {
    // A null image leaves the present icon in place.
    if (!IsWnd(w) || icon.IsNull()) return;
    w->outer->setWindowIcon(QIcon(QPixmap::fromImage(icon.data()->image)));
}
