// Offscreen rendering of a window and its children.
#include <QLayout>
#include <QPixmap>
#include <QWidget>

#include "platform/offscreen.h"
#include "platform/qt/qt_draw_internal.h"
#include "platform/qt/qt_window.h"

Image RenderWindow(WindowHandle w) {
    Image out;
    if (!IsWnd(w)) return out;
    QWidget* target = w->kind == WindowKind::TopLevel ? w->outer : w->widget;
    if (w->kind == WindowKind::TopLevel) target->layout()->activate();
    QImage image;
    {
        // The pixmap is let go as soon as its pixels are taken, and the result moves into
        // the Image without a canvas of its own: a large render holds one copy, not three.
        QPixmap pixmap = target->grab();
        image = pixmap.toImage();
    }
    if (image.format() != QImage::Format_RGB32) image = std::move(image).convertToFormat(QImage::Format_RGB32);
    if (image.devicePixelRatio() != 1.0) image = image.scaled(target->size());
    out.data()->image = std::move(image);
    return out;
}

bool RenderWindowToPng(WindowHandle w, const std::string& path) {
    Image image = RenderWindow(w);
    return !image.IsNull() && image.SavePng(path);
}
