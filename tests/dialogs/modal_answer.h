// Acts on the next modal dialog once it is shown, from inside its own loop.
#pragma once
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

// Calls `act` with the modal widget as soon as one is shown (polling the event
// loop, up to a few thousand turns). `act` usually ends the dialog.
inline void AnswerNextModal(std::function<void(QWidget*)> act, int turns = 5000) {
    QTimer::singleShot(0, [act, turns] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            act(w);
        } else if (turns > 0) {
            AnswerNextModal(act, turns - 1);
        }
    });
}
