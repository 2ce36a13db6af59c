// Shared pieces of the service and single-instance code on the session bus.
#pragma once
#include <QtCore/QString>
#include <string>

class QDBusConnection;

namespace vxbus {

inline constexpr const char* kDdePath = "/org/vexlar/Dde";
inline constexpr const char* kDdeInterface = "org.vexlar.Dde";
inline constexpr const char* kDdeNamePrefix = "org.vexlar.dde.";
inline constexpr const char* kInstancePath = "/org/vexlar/Instance";
inline constexpr const char* kInstanceInterface = "org.vexlar.Instance";
inline constexpr const char* kInstanceNamePrefix = "org.vexlar.instance.";

// A bus-name element from a free text: letters, digits and '_' are kept, anything
// else becomes '_', and a leading digit gets a '_' in front.
QString NameElement(const std::string& text);

// Makes sure a Qt application object exists (the bus needs one); the command-line
// tool has none of its own.
void EnsureApplication();

// The session bus, or a disconnected connection when there is none.
QDBusConnection SessionBus();

}  // namespace vxbus
