#include "platform/qt/dialog_host.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

QWidget* OwnerWidget(WindowHandle owner) {
    (void)owner;
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}
