/*
 * Exchanges pictures and text with the system clipboard through Qt; setting offers both forms in
 * one clipboard entry, and each getter reads its own form.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/qt_draw_internal.h"

void SetClipboardPictureAndText(const Image& picture, const std::string& text) {
    auto* data = new QMimeData;  // the clipboard takes it over
    if (!picture.IsNull()) data->setImageData(picture.data()->image);
    data->setText(QString::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

// With no image on the clipboard the result stays a default-constructed Image.
Image ClipboardPicture() {
    Image out;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasImage())
        out.data()->image = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
    return out;
}

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }
