// The text viewer and the help window.
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/app_files.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/qt/qt_window.h"
#include "platform/qt/qt_text.h"

namespace {
// A closed help window deletes itself, and QPointer then turns null, so a null here means that the
// next ShowHelpWindow has to build a new window.
QPointer<QPlainTextEdit> g_help;
// Block number, counted from 0, of the line the last keyword search selected; -1 when there is
// none.
int g_selectedLine = -1;
}  // namespace

// True means only that xdg-open was started, not that a viewer came up.
bool OpenInTextViewer(const std::string& path) {
    if (!FileExists(path)) return false;
    StartPlatform();
    // No shell: the path reaches the viewer as one argument, whatever it holds.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(path)});
}

// The owner and the placement count only when the window is created: a later call on an open
// window replaces title, text and selection and leaves it where the user put it.
void ShowHelpWindow(WindowHandle owner, const std::string& title, const std::string& text, const std::string& keyword) {
    StartPlatform();
    if (!g_help) {
        QWidget* parent = IsWnd(owner) ? owner->widget->window() : nullptr;
        g_help = new QPlainTextEdit(parent);
        g_help->setWindowFlags(Qt::Window);
        g_help->setReadOnly(true);
        g_help->setAttribute(Qt::WA_DeleteOnClose);
        // The help texts line up their key tables with blanks: a fixed-pitch face keeps
        // the columns straight.
        g_help->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // Over the owner's window, centred on it, and inside the screen.
        QRect place(0, 0, 720, 560);
        const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
        place.moveCenter(parent ? parent->frameGeometry().center() : screen.center());
        // QRect::right() is left + width - 1, hence the + 1. On a screen 1920 wide starting at 0,
        // the largest left is 1919 + 1 - 720 = 1200. The outer max wins on a screen narrower than
        // the window, keeping its left edge visible.
        place.moveLeft(std::max(screen.left(), std::min(place.left(), screen.right() + 1 - place.width())));
        place.moveTop(std::max(screen.top(), std::min(place.top(), screen.bottom() + 1 - place.height())));
        g_help->setGeometry(place);
    }
    g_help->setWindowTitle(QtText(title));
    g_help->setPlainText(QtText(text));
    g_selectedLine = -1;
    if (!keyword.empty()) {
        QString key = QtText(keyword);
        for (QTextBlock b = g_help->document()->begin(); b.isValid(); b = b.next()) {
            if (b.text().contains(key, Qt::CaseInsensitive)) {
                QTextCursor c(b);
                c.select(QTextCursor::LineUnderCursor);
                g_help->setTextCursor(c);
                g_help->centerCursor();
                g_selectedLine = b.blockNumber();
                break;
            }
        }
    }
    g_help->show();
    g_help->raise();
}

// Qt deletes the closed window later, from the event loop, so the selected line is reset here
// without waiting for g_help to turn null.
void CloseHelpWindow() {
    if (g_help) g_help->close();
    g_selectedLine = -1;
}

bool IsHelpWindowShown() { return g_help && g_help->isVisible(); }
Rect HelpWindowRect() {
    if (!IsHelpWindowShown()) return Rect{};
    const QRect r = g_help->geometry();
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}
int HelpWindowSelectedLine() { return g_help ? g_selectedLine : -1; }
