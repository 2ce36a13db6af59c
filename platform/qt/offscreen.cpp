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
    QPixmap pixmap = target->grab();
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    if (image.devicePixelRatio() != 1.0) image = image.scaled(target->size());
    out = Image(image.width(), image.height());
    out.data()->image = image;
    return out;
}

bool RenderWindowToPng(WindowHandle w, const std::string& path) {
    Image image = RenderWindow(w);
    return !image.IsNull() && image.SavePng(path);
}
