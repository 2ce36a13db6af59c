// The widgets that host windows: they turn the toolkit's events into messages, route
// the mouse to the capture window, and paint each window's canvas.
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_draw_context.h"
#include "platform/qt/qt_draw_internal.h"
#include "platform/qt/qt_window.h"

namespace {

// A plain pointer that can outlive its window, so delivery and GetCapture test it with IsWnd
// first.
Window* g_capture = nullptr;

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
    Window* target = g_capture && IsWnd(g_capture) ? g_capture : w;
    if (!target || BlockedByModal(target)) return;
    QPoint p = e->position().toPoint();
    // The event's position is relative to the widget it happened on. For a capture window
    // elsewhere it goes through screen coordinates into that window's widget.
    if (target != w) p = target->widget->mapFromGlobal(source->mapToGlobal(p));
    // Client coordinates begin inside the border: with a border of 1, widget position 10, 10 is
    // sent as 9, 9.
    p -= QPoint(target->border, target->border);
    // The toolkit gives the buttons still held after the event, so the release of the left button
    // arrives without MouseLeft.
    Qt::MouseButtons buttons = e->buttons();
    unsigned flags = MouseFlagsOf(buttons, e->modifiers());
    if (msg == MsgLButtonDown || msg == MsgRButtonDown || msg == MsgLButtonDblClk) {
        // The parents hear of presses first; the window is activated by the press.
        if (target->style & StyleChild) {
            Point inParent{p.x(), p.y()};
            Window* child = target;
            // Goes up from the target and tells each parent in that parent's own coordinates, up
            // to and including the first window that is not a child. A double click is reported as
            // a plain press.
            for (Window* parent = target->parent; parent && (child->style & StyleChild); parent = parent->parent) {
                inParent = MapPoint(child, parent, inParent);
                SendMsg(parent, MsgParentNotify, msg == MsgLButtonDblClk ? MsgLButtonDown : msg,
                        MakeParam(inParent.x, inParent.y));
                // A handler may have destroyed the target, so it is tested after each message
                // before it is used again.
                if (!IsWnd(target)) return;
                child = parent;
            }
        }
        SendMsg(target, MsgMouseActivate, 0, 0);
        if (!IsWnd(target)) return;
    }
    SendMsg(target, msg, flags, MakeParam(p.x(), p.y()));
}

}  // namespace

// ---- Capture ------------------------------------------------------------------------

void SetCapture(WindowHandle w) { g_capture = IsWnd(w) ? w : nullptr; }
void ReleaseCapture() { g_capture = nullptr; }
// A capture window that no longer exists reads as no capture.
WindowHandle GetCapture() { return IsWnd(g_capture) ? g_capture : nullptr; }

// ---- Host widgets -----------------------------------------------------------------

HostWidget::HostWidget(Window* w, QWidget* parent) : QWidget(parent), win(w) {
    // paintEvent puts the whole canvas on the widget, so the toolkit need not clear it first.
    // Mouse tracking brings moves without a pressed button, which the cursor choice in
    // mouseMoveEvent needs.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

// The canvas holds the client area at the screen's device resolution: its painter
// maps the window's pixels onto ratio x ratio device pixels, so lines stay whole
// pixels and text is drawn at the finer resolution, not enlarged afterwards.
void EnsureCanvas(Window* w) {
    // The canvas is at least 1 x 1, because an image without area cannot be painted on. A client
    // area of 200 x 100 at a ratio of 1.5 gives 300 x 150 device pixels.
    const QSize s = ClientSize(w), area = s.expandedTo(QSize(1, 1));
    const qreal ratio = w->widget ? w->widget->devicePixelRatioF() : 1.0;
    const QSize device(qRound(area.width() * ratio), qRound(area.height() * ratio));
    // A new size or ratio drops the old picture, so the entire client area is marked for erasing
    // and painting again.
    if (w->canvas.size() != device || w->canvas.devicePixelRatio() != ratio) {
        w->canvas = QImage(device, QImage::Format_RGB32);
        w->canvas.setDevicePixelRatio(ratio);
        w->canvas.fill(Qt::white);
        w->invalid = QRegion(0, 0, s.width(), s.height());
        w->erasePending = true;
    }
}

// Brings the canvas up to date through MsgEraseBackground and MsgPaint; nothing reaches the screen
// here. paintEvent copies the canvas afterwards, and UpdateWnd calls this directly for a window
// that is not visible.
void PaintInvalid(Window* w) {
    EnsureCanvas(w);
    if (w->invalid.isEmpty()) return;
    // The pending region is taken and cleared before any message goes out. What a handler
    // invalidates while painting is thus kept for the next round instead of being wiped at the
    // end.
    QRegion region = w->invalid;
    bool erase = w->erasePending;
    w->invalid = QRegion();
    w->erasePending = false;
    QPainter painter(&w->canvas);
    auto dc = MakeQtDrawContext(&painter, &w->canvas, 96);
    dc->impl()->hasBaseClip = true;
    dc->impl()->baseClip = region;
    dc->impl()->ApplyClip();
    if (erase) SendMsg(w, MsgEraseBackground, reinterpret_cast<MsgParam>(dc.get()), 0);
    // The erase handler may have destroyed the window.
    if (!IsWnd(w)) return;
    QRect b = region.boundingRect();
    // Right and bottom lie one past the last pixel. QRect::right() names the last pixel itself:
    // for left 10 and width 20 it gives 29, where 30 is needed.
    Rect bounds{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    SendMsg(w, MsgPaint, reinterpret_cast<MsgParam>(dc.get()), reinterpret_cast<MsgParam>(&bounds));
}

void HostWidget::paintEvent(QPaintEvent* e) {
    if (!win) return;
    Window* w = win;
    EnsureCanvas(w);
    PaintInvalid(w);
    // The messages sent by PaintInvalid may have ended the window, so the member is read again.
    if (!win) return;
    QPainter p(this);
    if (w->border) {
        p.setPen(Qt::black);
        // An outline one pixel wide covers one pixel more than the given size, hence the - 1 to
        // stay inside the widget.
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
    p.drawImage(QPoint(w->border, w->border), w->canvas);
    for (const QRect& r : w->overChildInverts) {
        (void)r;  // drawn by the overlay above the children
    }
}

void HostWidget::resizeEvent(QResizeEvent*) {
    if (!win) return;
    // The canvas gets its new size before the window hears of the change.
    EnsureCanvas(win);
    if (win->overlay) win->overlay->setGeometry(rect());
    ReportSize(win, false);
}

void HostWidget::showEvent(QShowEvent*) {
    if (!win) return;
    InvalidateWnd(win, nullptr, true);
}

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

// The toolkit sends this event in place of the second press. A class that does not ask for double
// clicks gets an ordinary press, and so does the right button; otherwise every second quick click
// would be lost.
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
    // Under capture the cursor is left alone. Otherwise the window is asked first, and the class
    // cursor applies only if it answers 0. The cursor target is this widget just for the length of
    // that exchange.
    if (!g_capture) {
        SetCursorTarget(this);
        if (!SendMsg(win, MsgSetCursor, reinterpret_cast<MsgParam>(win), 0) && win)
            ApplyCursor(win, win->cls->cls.cursor);
        SetCursorTarget(nullptr);
        // The cursor message may have ended the window.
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
    // The toolkit must not close the widget by itself. The window gets MsgClose and decides, and
    // while a modal dialog blocks it the request is dropped.
    e->ignore();
    if (win && !BlockedByModal(win)) SendMsg(win, MsgClose, 0, 0);
}

void TopLevelWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && win) ReportSize(win, false);
    // A window being destroyed also loses activation, which is not reported.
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
    // Only local files are passed on, so the list can be empty when other links are dropped.
    for (const QUrl& url : e->mimeData()->urls())
        if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
    QPoint p = win->widget->mapFrom(this, e->position().toPoint());
    e->acceptProposedAction();
    SimulateDrop(win, paths, Point{p.x(), p.y()});
}

// ---- Painting -----------------------------------------------------------------------------

void InvalidateWnd(WindowHandle w, const Rect* r, bool erase) {
    if (!IsWnd(w) || !w->widget) return;
    // Windows of other kinds have no invalid region to keep here; their widget is repainted whole
    // and `r` is ignored.
    if (w->kind != WindowKind::Host && w->kind != WindowKind::TopLevel && w->kind != WindowKind::MdiChild) {
        w->widget->update();
        return;
    }
    QSize s = ClientSize(w);
    // No rectangle means the whole client area. Anything outside it is cut off, and if nothing
    // remains there is nothing to paint.
    QRect area = r ? QRect(r->left, r->top, r->right - r->left, r->bottom - r->top) : QRect(QPoint(0, 0), s);
    area = area.intersected(QRect(QPoint(0, 0), s));
    if (area.isEmpty()) return;
    w->invalid += area;
    // The flag is only ever set here, so an erase asked for earlier survives a later call without
    // one.
    if (erase) w->erasePending = true;
    w->widget->update(area.translated(w->border, w->border));
}

void UpdateWnd(WindowHandle w) {
    if (!IsWnd(w) || w->invalid.isEmpty()) return;
    // repaint runs paintEvent at once, so the window's paint messages are handled before this
    // returns.
    if (w->widget->isVisible())
        w->widget->repaint(w->invalid.boundingRect().translated(w->border, w->border));
    else
        PaintInvalid(w);  // keeps the canvas current for offscreen rendering
}

std::unique_ptr<DrawContext> GetWindowDrawContext(WindowHandle w) {
    if (!IsWnd(w)) return nullptr;
    EnsureCanvas(w);
    auto impl = std::make_unique<DrawContextImpl>();
    impl->ownedPainter = std::make_unique<QPainter>(&w->canvas);
    impl->painter = impl->ownedPainter.get();
    impl->image = &w->canvas;
    // The widget may go before the drawing ends; the guarded pointer is then null and the update
    // is skipped.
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
        // Clicks pass through to the children below, and without a background of its own the
        // overlay leaves them visible.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    Window* win;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!IsWnd(win)) return;
        QPainter p(this);
        // This mode inverts what is already there, so the fill colour plays no part.
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        for (const QRect& r : win->overChildInverts) p.fillRect(r.translated(win->border, win->border), Qt::black);
    }
};

void InvertOverChildren(WindowHandle w, const Rect& r) {
    if (!IsWnd(w)) return;
    QRect q(r.left, r.top, r.right - r.left, r.bottom - r.top);
    auto& list = w->overChildInverts;
    // Works as a switch: the same rectangle given a second time is removed and the picture returns
    // to normal. Only an exactly equal rectangle matches; two that overlap invert their common
    // part twice, so it looks unchanged.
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
    // Children created after the overlay would lie above it, so it is brought to the front on each
    // call.
    w->overlay->raise();
    w->overlay->update(q.translated(w->border, w->border));
}
