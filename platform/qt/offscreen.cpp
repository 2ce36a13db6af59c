// Offscreen rendering of a window and its children.
#include <QApplication>
#include <QByteArray>
#include <QLayout>
#include <QPixmap>
#include <QWidget>

#include "platform/offscreen.h"
#include "platform/qt/qt_draw_internal.h"
#include "platform/qt/qt_window.h"

void SetDisplayScale(int scale) {
    if (QCoreApplication::instance() || scale < 1) return;  // the screens are made once
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
}

Image RenderWindow(WindowHandle w, int scale) {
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
    const QSize size = target->size() * std::max(1, scale);
    if (image.size() != size) image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1.0);
    out.data()->image = std::move(image);
    return out;
}

bool RenderWindowToPng(WindowHandle w, const std::string& path, int scale) {
    Image image = RenderWindow(w, scale);
    return !image.IsNull() && image.SavePng(path);
}
