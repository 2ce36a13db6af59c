// Single instance over a well-known name on the session bus.
#include <QtCore/QFileInfo>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>

#include "platform/instance.h"
#include "platform/qt/dde_bus.h"
#include "platform/qt/instance_adaptor.h"

namespace {

// The one name this process holds, if any.
struct HeldInstance {
    // A non-null adaptor is the sign that the name is held; both are set together, and only after
    // a successful claim.
    QString busName;
    InstanceAdaptor* adaptor = nullptr;
};
HeldInstance g_held;

// Without queueing, a claim on a taken name fails at once instead of waiting for the holder to
// leave.
bool TryRegister(QDBusConnection& bus, const QString& busName) {
    auto reg = bus.interface()->registerService(busName, QDBusConnectionInterface::DontQueueService,
                                                QDBusConnectionInterface::DontAllowReplacement);
    return reg.isValid() && reg.value() == QDBusConnectionInterface::ServiceRegistered;
}

bool AskToComeForward(QDBusConnection& bus, const QString& busName, const std::vector<std::string>& files) {
    // Forward first: a message shown while the files open then stays in front.
    QDBusMessage msg = QDBusMessage::createMethodCall(busName, vxbus::kInstancePath, vxbus::kInstanceInterface, "Activate");
    // No proper reply means there is no holder to hand over to, and the caller may claim the name
    // again. From here on the handover counts as done, even if opening the files fails.
    if (bus.call(msg, QDBus::Block).type() != QDBusMessage::ReplyMessage) return false;
    if (files.empty()) return true;
    QStringList paths;
    // The holder may run in another working directory, so relative paths are resolved here.
    for (const std::string& f : files) paths << QFileInfo(QString::fromStdString(f)).absoluteFilePath();
    QDBusMessage open =
        QDBusMessage::createMethodCall(busName, vxbus::kInstancePath, vxbus::kInstanceInterface, "OpenFiles");
    open << paths;
    bus.call(open, QDBus::Block);
    return true;
}

}  // namespace

InstanceCheck ClaimSingleInstance(const char* name, InstanceActivateCallback activate, void* context,
                                  const std::vector<std::string>& files, InstanceOpenFilesCallback openFiles) {
    QDBusConnection bus = vxbus::SessionBus();
    if (!bus.isConnected() || !bus.interface()) return InstanceCheck::NoBus;
    // A repeated call by the process that holds the name changes nothing: the first callbacks stay
    // in force.
    if (g_held.adaptor) return InstanceCheck::First;

    QString busName = QString(vxbus::kInstanceNamePrefix) + vxbus::NameElement(name ? name : "");
    auto* adaptor = new InstanceAdaptor(activate, openFiles, context);
    // The object is registered before the name is claimed, so a call that arrives as soon as the
    // name is taken finds it.
    if (!bus.registerObject(vxbus::kInstancePath, adaptor, QDBusConnection::ExportAllSlots)) {
        delete adaptor;
        return InstanceCheck::NoBus;
    }
    // Two tries: the holder may end between our failed claim and our call.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (TryRegister(bus, busName)) {
            g_held.busName = busName;
            g_held.adaptor = adaptor;
            return InstanceCheck::First;
        }
        if (AskToComeForward(bus, busName, files)) {
            // This process is not the one to be called, so the object is withdrawn before its
            // adaptor is deleted.
            bus.unregisterObject(vxbus::kInstancePath);
            delete adaptor;
            return InstanceCheck::HandedOver;
        }
    }
    // Neither holder nor name: run alone rather than refuse to start.
    bus.unregisterObject(vxbus::kInstancePath);
    delete adaptor;
    return InstanceCheck::NoBus;
}

// May be called without a claim or twice; it then does nothing. The name goes first, so that new
// callers stop coming before the object disappears, and the adaptor is deleted last. Without a
// connection only the local state is cleared.
void ReleaseSingleInstance() {
    if (!g_held.adaptor) return;
    QDBusConnection bus = vxbus::SessionBus();
    if (bus.isConnected()) {
        bus.interface()->unregisterService(g_held.busName);
        bus.unregisterObject(vxbus::kInstancePath);
    }
    delete g_held.adaptor;
    g_held = HeldInstance{};
}
