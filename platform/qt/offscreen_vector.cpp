// Pictures of a window drawn as vectors: every window of the tree paints through
// its own paint messages straight onto the picture's painter (an SVG generator or an
// image), so lines stay paths and text stays text; the toolkit's own controls
// (buttons, scroll bars, edits) draw themselves.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgGenerator>

#include <vector>

#include "platform/files.h"
#include "platform/offscreen.h"
#include "platform/qt/qt_draw_context.h"
#include "platform/qt/qt_draw_internal.h"
#include "platform/qt/qt_window.h"

namespace {

// Paints `w` at its place in the client area of `root`, then its visible children over it.
void PaintTree(Window* w, Window* root, QPainter& p) {
    if (!IsWnd(w) || !w->widget) return;
    const QPoint origin = w->widget->mapTo(root->widget, QPoint(0, 0)) - QPoint(root->border, root->border);
    const QSize client = ClientSize(w);
    const bool ownControl = w->kind == WindowKind::Button || w->kind == WindowKind::Edit ||
                            w->kind == WindowKind::ScrollBar;
    p.save();
    if (ownControl) {
        w->widget->render(&p, origin, QRegion(), QWidget::DrawChildren);
    } else {
        if (w->border) {
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(origin, w->widget->size()).adjusted(0, 0, -1, -1));
        }
        // The window paints into a recording of its own (its drawing context sets the
        // painter up afresh), played back at its place on the picture.
        QPicture recording;
        {
            QPainter r(&recording);
            auto dc = MakeQtDrawContext(&r, nullptr, 96);
            dc->impl()->vector = true;
            dc->impl()->hasBaseClip = true;
            dc->impl()->baseClip = QRegion(0, 0, client.width(), client.height());
            dc->impl()->ApplyClip();
            SendMsg(w, MsgEraseBackground, reinterpret_cast<MsgParam>(dc.get()), 0);
            Rect bounds{0, 0, client.width(), client.height()};
            if (IsWnd(w)) SendMsg(w, MsgPaint, reinterpret_cast<MsgParam>(dc.get()), reinterpret_cast<MsgParam>(&bounds));
        }
        p.translate(origin + QPoint(w->border, w->border));
        p.setClipRect(QRect(QPoint(0, 0), client), Qt::IntersectClip);
        p.drawPicture(0, 0, recording);
    }
    p.restore();
    if (ownControl) return;
    for (Window* child : std::vector<Window*>(w->children))
        if (IsWnd(child) && (child->style & StyleChild) && child->widget && child->widget->isVisibleTo(root->widget))
            PaintTree(child, root, p);
}

// The picture's painter maps the window's client area onto `size`.
void PaintScaled(Window* w, QPainter& p, QSize size) {
    const QSize client = ClientSize(w);
    if (client.width() > 0 && client.height() > 0)
        p.scale(double(size.width()) / client.width(), double(size.height()) / client.height());
    PaintTree(w, w, p);
}

QSize PictureSize(Window* w, int width, int height) {
    return width > 0 && height > 0 ? QSize(width, height) : ClientSize(w);
}

}  // namespace

std::string RenderWindowSvg(WindowHandle w, const std::string& title, int width, int height) {
    if (!IsWnd(w) || !w->widget) return {};
    const QSize size = PictureSize(w, width, height);
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&bytes);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(QString::fromStdString(title));
    svg.setResolution(96);
    {
        QPainter p(&svg);
        PaintScaled(w, p, size);
    }
    return bytes.data().toStdString();
}

bool RenderWindowToSvg(WindowHandle w, const std::string& path, const std::string& title, int width, int height) {
    const std::string svg = RenderWindowSvg(w, title, width, height);
    return !svg.empty() && WriteFileAtomically(path, svg);
}

Image RenderWindowPicture(WindowHandle w, int width, int height) {
    Image out;
    if (!IsWnd(w) || !w->widget) return out;
    const QSize size = PictureSize(w, width, height);
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        PaintScaled(w, p, size);
    }
    out.data()->image = std::move(image);
    return out;
}
