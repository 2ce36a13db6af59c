/*
 * Finds the widget a dialog is shown over: the owner's top-level widget, else the active modal
 * widget, else the active window.
 */
#include "platform/qt/dialog_host.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "platform/qt/qt_window.h"

QWidget* OwnerWidget(WindowHandle owner) {
    if (IsWnd(owner) && owner->outer) return owner->outer->window();
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}
