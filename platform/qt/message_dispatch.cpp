// Messages: start-up, sending and posting, the default procedure, the message loop
// and modal loops that hold posted messages for windows behind a modal one.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "platform/qt/qt_window.h"

namespace {

int g_sendDepth = 0;

struct Posted {
    Window* target;
    unsigned msg;
    MsgParam wParam, lParam;
};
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

void Wake() {
    if (g_dispatcher) QCoreApplication::postEvent(g_dispatcher, new QEvent(PostedEventType));
}

bool IsDescendantOrSelf(Window* w, Window* ancestor) {
    for (Window* p = w; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

bool MayDeliverNow(Window* target) {
    if (g_modalStack.empty()) return true;
    Window* modal = g_modalStack.back();
    return modal && IsDescendantOrSelf(target, modal);
}

void PostDispatcher::customEvent(QEvent* e) {
    if (e->type() != PostedEventType) return;
    for (auto it = g_posted.begin(); it != g_posted.end(); ++it) {
        if (!IsWnd(it->target) || it->target->destroying) {
            g_posted.erase(it);
            Wake();  // look again for a deliverable message
            return;
        }
        if (MayDeliverNow(it->target)) {
            Posted p = *it;
            g_posted.erase(it);
            SendMsg(p.target, p.msg, p.wParam, p.lParam);
            return;
        }
    }
}

}  // namespace

int SendDepth() { return g_sendDepth; }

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
        p.drawLine(b[0], (b[1] + b[2]) / 2, b[0] + 2, (b[1] + b[2]) / 2);
    }
    return QIcon(pm);
}
void RegisterStandardClasses();

void StartPlatform(int argc, char** argv) {
    static bool started = false;
    if (started) return;
    started = true;
    if (!QApplication::instance()) {
        static int s_argc = argc > 0 ? argc : 1;
        static char s_name[] = "vexlar";
        static char* s_default[] = {s_name, nullptr};
        static char** s_argv = argc > 0 ? argv : s_default;
        new QApplication(s_argc, s_argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(DefaultIcon());
    // Wayland compositors find the desktop entry (name, icon) by this application id.
    QGuiApplication::setDesktopFileName(QStringLiteral("vexlar"));
    g_dispatcher = new PostDispatcher;
    InstallQtMessageBox();
    InstallAcceleratorFilter();
    RegisterStandardClasses();
}

int RunMessageLoop() {
    const int code = QApplication::exec();
    // What the last messages destroyed is freed before the program ends.
    CollectDestroyedWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
void QuitMessageLoop(int exitCode) { QApplication::exit(exitCode); }

void PushModal(Window* modal) { g_modalStack.push_back(modal); }
void PopModal() {
    if (g_modalStack.empty()) return;
    g_modalStack.pop_back();
    // Messages held during the loop become deliverable again, in their order.
    for (std::size_t i = 0; i < g_posted.size(); ++i) Wake();
}

void RunModalLoop(WindowHandle modal, const bool& done) {
    std::vector<QPointer<QWidget>> disabled;
    for (Window* w : LiveWindows()) {
        // Every other top-level window, the owner included, takes no input meanwhile.
        if (w->kind == WindowKind::TopLevel && !IsDescendantOrSelf(w, modal) && w->outer->isEnabled()) {
            w->outer->setEnabled(false);
            disabled.emplace_back(w->outer);
        }
    }
    QPointer<QWidget> owner = IsWnd(modal) && IsWnd(modal->parent) ? modal->parent->outer->window() : nullptr;
    PushModal(modal);
    while (!done && IsWnd(modal)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PopModal();
    for (auto& q : disabled)
        if (q) q->setEnabled(true);
    GiveFocusBack(owner);
}

void ProcessPendingMessages() {
    // Posted messages may post again; a few rounds drain what is ready.
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::sendPostedEvents();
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

// ---- Messages ------------------------------------------------------------------------------

MsgResult SendMsg(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (!IsWnd(w)) return 0;
    if (w->destroying && msg != MsgDestroy) return 0;
    ++g_sendDepth;
    MsgResult r = w->cls->cls.proc(w, msg, wParam, lParam);
    if (--g_sendDepth == 0 && HasDestroyedWindows()) {
        // Freed on the next turn of the loop: callers up the stack may still test the handle.
        QTimer::singleShot(0, [] {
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
            if ((w->style & StyleChild) && w->parent && w->kind != WindowKind::MdiChild)
                return SendMsg(w->parent, MsgMouseActivate, wParam, lParam);
            if (w->kind == WindowKind::MdiChild) MdiActivate(w);
            return 0;
        case MsgSetCursor:
            if (w->widget) ApplyCursor(w, w->cls->cls.cursor);
            return 1;
        case MsgSetText:
            SetWndText(w, lParam ? reinterpret_cast<const char*>(lParam) : "");
            return 1;
        case MsgGetText: {
            std::string t = GetWndText(w);
            if (!lParam || wParam <= 0) return 0;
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
