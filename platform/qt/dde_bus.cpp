/*
 * Turns arbitrary text into a valid element of a D-Bus name and hands out the session bus, first
 * creating a QCoreApplication if the process has none.
 */
#include "platform/qt/dde_bus.h"

#include <QtCore/QCoreApplication>
#include <QtDBus/QDBusConnection>

namespace vxbus {

QString NameElement(const std::string& text) {
    QString out;
    for (unsigned char c : text) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        out += keep ? QChar(c) : QChar('_');
    }
    // An element may not be empty or start with a digit: "3D-x" becomes "_3D_x", and "" becomes
    // "_".
    if (out.isEmpty() || out[0].isDigit()) out.prepend('_');
    return out;
}

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    // Static because QCoreApplication keeps referring to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "vexlar";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
}

QDBusConnection SessionBus() {
    EnsureApplication();
    return QDBusConnection::sessionBus();
}

}  // namespace vxbus
