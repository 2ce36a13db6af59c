// The window layer's records: the registered classes, the live windows and the
// widgets bound to them, creation and destruction, and the tree of windows.
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "platform/qt/qt_window.h"
#include "platform/qt/qt_text.h"

namespace {

// Each window is a heap record tied to one or two Qt widgets. CreateWnd builds both, enters the
// record in the live set and in its parent's child list, and only then sends MsgCreate. DestroyWnd
// goes the other way: MsgDestroy down the tree, widgets cut loose, records moved from the live set
// to the graveyard, memory freed once SendDepth() is 0. A window procedure may destroy windows
// while it runs, so CreateWnd looks its window up in the live set again after the steps that can
// call one.
std::vector<std::unique_ptr<ClassRecord>> g_classes;
// Membership is what makes a handle valid. The lookup compares addresses and never reads the
// record, so it also works on a pointer whose record is gone.
std::set<Window*> g_live;
// Records out of g_live but not yet deleted, since callers further up the stack may still hold the
// pointer.
std::vector<Window*> g_graveyard;
// A window with a separate frame has two entries here, outer and widget, both leading to the same
// record.
QHash<QWidget*, Window*> g_widgets;

MsgResult ControlProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) { return DefaultWndProc(w, msg, wp, lp); }

}  // namespace

// The returned pointer stays good: entries are held by unique_ptr and none is ever removed, so
// windows can keep it in cls.
ClassRecord* FindClass(const char* name) {
    if (!name) return nullptr;
    QString n = QString::fromLatin1(name);
    for (auto& c : g_classes)
        if (QString::fromStdString(c->name).compare(n, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

// ---- Bindings -----------------------------------------------------------------

Window* WindowFromWidget(QWidget* widget) {
    // Climbing the parents lets an inner widget, such as a viewport, resolve to the nearest bound
    // window around it.
    for (QWidget* q = widget; q; q = q->parentWidget()) {
        auto it = g_widgets.find(q);
        if (it != g_widgets.end()) return it.value();
    }
    return nullptr;
}
void BindWidget(QWidget* widget, Window* w) { g_widgets.insert(widget, w); }
void UnbindWidget(QWidget* widget) { g_widgets.remove(widget); }

QWidget* ChildContainer(Window* w) {
    // QMdiArea is a scroll area, so its content belongs in the viewport and not in the area
    // itself.
    if (w->kind == WindowKind::MdiClient) return static_cast<QMdiArea*>(w->widget)->viewport();
    return w->widget;
}

const std::set<Window*>& LiveWindows() { return g_live; }
bool HasDestroyedWindows() { return !g_graveyard.empty() || MenusAwaitingFree(); }

// ---- Classes ----------------------------------------------------------------------------

bool RegisterWindowClass(const WindowClass& cls) {
    if (!cls.name || !cls.proc || FindClass(cls.name)) return false;
    auto rec = std::make_unique<ClassRecord>();
    rec->cls = cls;
    rec->name = cls.name;
    // The name now lives in rec->name. Clearing the caller's pointer keeps anyone from reading it
    // after the caller's string has gone.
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
        // A name already taken is refused and the result ignored, so a second run changes nothing.
        RegisterWindowClass(c);
    }
}

// ---- Creation ----------------------------------------------------------------------

static QWidget* MakeControlWidget(Window* w, WindowKind kind, QWidget* parent) {
    switch (kind) {
        case WindowKind::Button: {
            auto* b = new QPushButton(QtText(w->text), parent);
            // A click must not pull the keyboard focus away from the window that has it.
            b->setFocusPolicy(Qt::NoFocus);
            b->setDefault(w->style & StyleDefaultButton);
            QObject::connect(b, &QPushButton::clicked, [w]() { SimulateClick(w); });
            return b;
        }
        case WindowKind::Edit: {
            auto* e = new QLineEdit(QtText(w->text), parent);
            return e;
        }
        case WindowKind::ScrollBar: {
            auto* s = new QScrollBar((w->style & StyleHorizontal) ? Qt::Horizontal : Qt::Vertical, parent);
            s->setFocusPolicy(Qt::NoFocus);
            s->setRange(0, 0);
            // Qt emits this signal after moving the slider position but before changing the value,
            // so the handler can still take the step back. With the bar at 10 and a step of 1, pos
            // reads 11, the slider returns to 10, and the program is told ScrollLineDown with 11.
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
                // Actions without a scroll code leave -1 and are not reported.
                if (code < 0) return;
                int pos = s->sliderPosition();
                // The bar moves only when the program sets its position.
                if (code != ScrollThumbTrack) s->setSliderPosition(w->scrollPos);
                // This stays last: the program's handler may destroy the bar, so neither w nor s
                // may be used after it.
                SimulateScroll(w, code, pos);
            });
            // While dragged, the thumb follows the mouse. On release the final position is
            // reported first, then the thumb snaps to whatever scrollPos the program has settled
            // on. The second IsWnd covers a handler that destroyed the bar.
            QObject::connect(s, &QAbstractSlider::sliderReleased, [w, s]() {
                if (!IsWnd(w)) return;
                SimulateScroll(w, ScrollThumbPosition, s->sliderPosition());
                if (IsWnd(w)) s->setSliderPosition(w->scrollPos);
            });
            return s;
        }
        default: return nullptr;
    }
}

void DestroyAfterFailedCreate(Window* w);

WindowHandle CreateWnd(const char* className, const char* title, unsigned style, const Rect& rect,
                       WindowHandle parent, int id, void* createParam) {
    // Must come before FindClass, because start-up registers the standard classes.
    StartPlatform();
    ClassRecord* cls = FindClass(className);
    if (!cls) return nullptr;
    // A child needs a live parent. A top-level window may have none, but an owner that is given
    // must be live too.
    if ((style & StyleChild) && !IsWnd(parent)) return nullptr;
    if (parent && !IsWnd(parent)) return nullptr;

    auto* w = new Window;
    w->cls = cls;
    w->parent = parent;
    w->id = id;
    w->style = style;
    w->text = title ? title : "";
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
    // Only plain child windows placed directly in an MDI client become MDI children; a button or
    // edit there stays a control.
    if (parent && parent->kind == WindowKind::MdiClient && (style & StyleChild) && w->kind == WindowKind::Host)
        w->kind = WindowKind::MdiChild;

    if (w->kind != WindowKind::Host && w->kind != WindowKind::TopLevel && w->kind != WindowKind::MdiChild) w->border = 0;

    QWidget* container = parent ? ChildContainer(parent) : nullptr;
    switch (w->kind) {
        case WindowKind::TopLevel: {
            auto* top = new TopLevelWidget(w);
            auto* host = new HostWidget(w, top);
            top->layout->addWidget(host, 1);
            top->setWindowTitle(QtText(w->text));
            w->outer = top;
            w->widget = host;
            top->setAttribute(Qt::WA_DontShowOnScreen, false);
            if (parent && parent->outer) {
                // An owned window is the desktop's dialog of its owner: kept above it.
                top->setWindowFlags(Qt::Dialog);
                KeepAboveOwner(top, parent->outer->window());
            }
            break;
        }
        case WindowKind::MdiChild: {
            auto* sub = new QMdiSubWindow;
            // Qt must not delete the subwindow on close: the record still points to it, and
            // ReleaseWidgets decides when it goes.
            sub->setAttribute(Qt::WA_DeleteOnClose, false);
            auto* host = new HostWidget(w, nullptr);
            sub->setWidget(host);
            sub->setWindowTitle(QtText(w->text));
            w->outer = sub;
            w->widget = host;
            break;
        }
        case WindowKind::MdiClient: {
            auto* area = new QMdiArea(container);
            area->setBackground(QBrush(QColor(128, 128, 128)));
            area->setActivationOrder(QMdiArea::CreationOrder);
            w->outer = w->widget = area;
            // For this class createParam must be null or point to an MdiClientInfo, whose contents
            // are copied into the record.
            if (createParam) w->mdiInfo = *static_cast<MdiClientInfo*>(createParam);
            break;
        }
        case WindowKind::Host: w->outer = w->widget = new HostWidget(w, container); break;
        default: w->outer = w->widget = MakeControlWidget(w, w->kind, container); break;
    }
    // Nothing shows before the window has been created; the client area shows with its frame.
    if (w->outer != w->widget && w->kind != WindowKind::MdiChild) w->widget->show();
    // An explicit hide also stops Qt from showing a child along with its parent.
    w->outer->hide();
    BindWidget(w->widget, w);
    if (w->outer != w->widget) BindWidget(w->outer, w);
    if (w->kind == WindowKind::Host || w->kind == WindowKind::MdiChild || w->kind == WindowKind::TopLevel)
        ApplyCursor(w, cls->cls.cursor);
    if (style & StyleDisabled) w->outer->setEnabled(false);

    // The window is live and linked before MsgCreate, so its procedure can already use the handle
    // and create children under it.
    g_live.insert(w);
    if (parent && (style & StyleChild)) parent->children.push_back(w);
    else if (parent) parent->children.push_back(w);  // owned top-level windows are destroyed with their owner

    // Geometry before creation: MsgCreate may read its own rectangle.
    // DefaultPosition fields stand for "the system's choice": they take no part in the arithmetic.
    auto span = [](std::int32_t from, std::int32_t to) {
        // A default edge or a reversed pair gives 0: from 10 to 110 is 100, from 10 to 5 is 0. The
        // difference is taken in 64 bits because two extreme 32-bit edges would overflow, and it
        // is capped at 1048576.
        if (from == DefaultPosition || to == DefaultPosition) return 0;
        const std::int64_t d = static_cast<std::int64_t>(to) - from;
        return static_cast<int>(std::clamp<std::int64_t>(d, 0, 1 << 20));
    };
    QRect geometry(rect.left == DefaultPosition ? 0 : rect.left, rect.top == DefaultPosition ? 0 : rect.top,
                   span(rect.left, rect.right), span(rect.top, rect.bottom));
    if (w->kind == WindowKind::TopLevel) {
        QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
        if (rect.left == DefaultPosition) geometry.moveLeft(screen.left() + 40);
        if (rect.top == DefaultPosition) geometry.moveTop(screen.top() + 40);
        // One missing edge is enough to lose the width, so either default selects three quarters
        // of the screen. On a 1920 by 1080 area at the origin, a fully default window sits at 40,
        // 40 and measures 1440 by 810.
        if (rect.right == DefaultPosition || rect.left == DefaultPosition) geometry.setWidth(screen.width() * 3 / 4);
        if (rect.bottom == DefaultPosition || rect.top == DefaultPosition) geometry.setHeight(screen.height() * 3 / 4);
        w->outer->move(geometry.topLeft());
        w->outer->resize(geometry.size());
        // Runs the layout at once, so that the client widget has its size when MsgCreate asks for
        // it.
        w->outer->layout()->activate();
    } else if (w->kind != WindowKind::MdiChild) {
        w->outer->setGeometry(geometry);
    }

    // Lives on the stack: the pointer sent with MsgCreate is valid only during that message.
    CreateInfo info;
    info.createParam = createParam;
    info.parent = parent;
    info.id = id;
    info.rect = rect;
    info.style = style;
    info.title = w->text.c_str();
    MsgResult r = SendMsg(w, MsgCreate, 0, reinterpret_cast<MsgParam>(&info));
    // The procedure may refuse with -1 or may have destroyed the window itself; only a window
    // still live is destroyed here.
    if (r == -1 || !g_live.count(w)) {
        if (g_live.count(w)) DestroyAfterFailedCreate(w);
        return nullptr;
    }
    w->creating = false;
    if (w->kind == WindowKind::MdiChild) {
        MdiChildCreated(parent, w);
        if (!g_live.count(w)) return nullptr;
    }
    ReportSize(w, true);
    if (!g_live.count(w)) return nullptr;
    if (w->kind != WindowKind::MdiChild) {
        if (style & StyleVisible) {
            // With both styles set, maximized wins over minimized.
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
    // The widgets outlive this call, so their back pointers are cleared to keep late events from
    // reaching a freed record. Control widgets are neither type, hence the dynamic casts.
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
    // Deletion is deferred because the call may come from inside one of this widget's own events
    // or signals.
    outer->deleteLater();
}

static void DestroyTree(Window* w) {
    // Set before any message goes out, so a DestroyWnd on the same window from its own MsgDestroy
    // handler returns false.
    w->destroying = true;
    if (GetCapture() == w) ReleaseCapture();
    SendMsg(w, MsgDestroy, 0, 0);
    // Copied because a handler that destroys a child edits w->children. The loop then tests g_live
    // before it reads the child's record.
    std::vector<Window*> kids = w->children;
    for (Window* c : kids)
        if (g_live.count(c) && !c->destroying) DestroyTree(c);
    // Stopped after MsgDestroy, so timers that the handler itself started are caught as well.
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

bool DestroyWnd(WindowHandle w) {
    if (!IsWnd(w) || w->destroying) return false;
    Window* parent = w->parent;
    bool mdiChild = w->kind == WindowKind::MdiChild;
    DestroyTree(w);
    if (parent && g_live.count(parent)) {
        auto& kids = parent->children;
        kids.erase(std::remove(kids.begin(), kids.end(), w), kids.end());
    }
    // Told before ReleaseWidgets, while the subwindow has not yet been taken out of the area.
    if (mdiChild && parent && g_live.count(parent)) MdiChildDestroyed(parent, w);
    // Widgets go before Unlink, since Unbind walks the child records to reach every widget in the
    // tree.
    ReleaseWidgets(w);
    Unlink(w);
    // At depth 0 the record is freed before this returns; inside a message it waits in the
    // graveyard.
    if (SendDepth() == 0) CollectDestroyedWindows();
    return true;
}

void DestroyAfterFailedCreate(Window* w) {
    w->creating = false;
    DestroyWnd(w);
}

void CollectDestroyedWindows() {
    std::vector<Window*> dead;
    // Taking the list first leaves g_graveyard empty, so records added during the deletions wait
    // for the next pass.
    dead.swap(g_graveyard);
    for (Window* w : dead) delete w;
    FreeRetiredMenus();
}

void FreeAfterCurrentMessage() {
    if (SendDepth() == 0) CollectDestroyedWindows();
}

bool IsWnd(WindowHandle w) { return w && g_live.count(w); }

// ---- Tree ---------------------------------------------------------------------------------

WindowHandle GetParentWnd(WindowHandle w) { return IsWnd(w) ? w->parent : nullptr; }

std::vector<WindowHandle> GetChildWindows(WindowHandle w) {
    std::vector<WindowHandle> out;
    if (!IsWnd(w)) return out;
    // The list also holds owned top-level windows; the style test leaves them out.
    for (Window* c : w->children)
        if (IsWnd(c) && (c->style & StyleChild)) out.push_back(c);
    return out;
}

WindowHandle GetChildById(WindowHandle parent, int id) {
    if (!IsWnd(parent)) return nullptr;
    // Searches direct children only; with duplicate ids the one created first is returned.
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
    // Goes backwards so that, where children overlap, the one created last is found.
    for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it) {
        Window* k = *it;
        // Visibility is judged relative to the parent, so a shown child counts even while the
        // parent itself is hidden.
        if (!IsWnd(k) || !(k->style & StyleChild) || !k->outer->isVisibleTo(k->outer->parentWidget())) continue;
        Rect r = GetWindowRect(k);
        // Right and bottom are exclusive: a child from 10 to 20 holds x 10 and 19 but not 20.
        if (p.x >= r.left && p.y >= r.top && p.x < r.right && p.y < r.bottom) return k;
    }
    return parent;
}
