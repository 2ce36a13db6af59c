// The client side of the program-to-program service: one blocking call per
// transaction, wrapped in a connect and a disconnect.
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>

#include "platform/dde.h"
#include "platform/qt/dde_bus.h"

namespace {

// Turns each client request into calls on the session bus and folds the answer into a
// DdeClientResult. Connect, execute, request and poke go through InConversation, which opens the
// topic, runs the caller's body and closes the topic again, so no conversation outlives one
// function call. Invoke makes the call and separates replies from bus errors; the bodies then read
// the reply's values by position. The wildcard connect needs no conversation and gathers service
// and topic pairs from one service or from several. Nothing is remembered between calls.
struct Call {
    bool ok = false;
    QList<QVariant> values;
    // Read only when ok is false; a successful call leaves this initial value standing.
    DdeClientStatus failure = DdeClientStatus::NoService;
    std::string error;
};

// QDBus::Block waits without running an event loop, so the calling thread handles no other events
// until the reply or the error is there.
Call Invoke(QDBusConnection& bus, const QString& busName, const char* method, const QList<QVariant>& args) {
    QDBusMessage msg = QDBusMessage::createMethodCall(busName, vxbus::kDdePath, vxbus::kDdeInterface, method);
    msg.setArguments(args);
    QDBusMessage answer = bus.call(msg, QDBus::Block);
    Call c;
    if (answer.type() == QDBusMessage::ReplyMessage) {
        c.ok = true;
        c.values = answer.arguments();
        return c;
    }
    // These two errors mean that nobody owns the bus name. Any other error, such as a timeout or
    // an unknown method, counts as NotProcessed.
    c.failure = answer.errorName() == "org.freedesktop.DBus.Error.ServiceUnknown" ||
                        answer.errorName() == "org.freedesktop.DBus.Error.NameHasNoOwner"
                    ? DdeClientStatus::NoService
                    : DdeClientStatus::NotProcessed;
    c.error = (answer.errorName() + ": " + answer.errorMessage()).toStdString();
    return c;
}

// Reads the words AnswerWord produces on the service side. "NACK", an unknown word and the empty
// string of a missing value all end as NotProcessed.
DdeClientStatus StatusFromWord(const QString& word) {
    if (word == "ACK") return DdeClientStatus::Ok;
    if (word == "BUSY") return DdeClientStatus::Busy;
    return DdeClientStatus::NotProcessed;
}

// The length is passed along, so zero bytes inside the data survive.
QByteArray ToBytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Runs `body` inside a conversation with `topic`.
template <typename Body>
DdeClientResult InConversation(const std::string& service, const std::string& topic, Body body) {
    DdeClientResult r;
    QDBusConnection bus = vxbus::SessionBus();
    if (!bus.isConnected()) {
        r.status = DdeClientStatus::NoBus;
        r.error = "no session bus";
        return r;
    }
    QString busName = QString::fromStdString(DdeBusName(service));
    QString qtopic = QString::fromStdString(topic);
    Call c = Invoke(bus, busName, "Connect", {qtopic});
    if (!c.ok) {
        r.status = c.failure;
        r.error = c.error;
        return r;
    }
    // A refusal is an answer and not an error: the error text stays empty, and no Disconnect
    // follows because no conversation was opened.
    if (c.values.isEmpty() || !c.values[0].toBool()) {
        r.status = DdeClientStatus::Refused;
        return r;
    }
    body(bus, busName, qtopic, r);
    // Sent even when the body recorded a failure. Its own outcome is dropped, so the status the
    // body set is what the caller sees.
    Invoke(bus, busName, "Disconnect", {qtopic});
    return r;
}

void TakeFailure(const Call& c, DdeClientResult& r) {
    r.status = c.failure;
    r.error = c.error;
}

}  // namespace

// The body only reports success, so this tests whether the service accepts the topic.
DdeClientResult DdeClientConnect(const std::string& service, const std::string& topic) {
    return InConversation(service, topic, [](QDBusConnection&, const QString&, const QString&, DdeClientResult& r) {
        r.status = DdeClientStatus::Ok;
    });
}

DdeClientResult DdeClientExecute(const std::string& service, const std::string& topic, const std::string& command) {
    return InConversation(service, topic, [&](QDBusConnection& bus, const QString& name, const QString& t, DdeClientResult& r) {
        Call c = Invoke(bus, name, "Execute", {t, ToBytes(command)});
        if (!c.ok) return TakeFailure(c, r);
        r.status = StatusFromWord(c.values.value(0).toString());
    });
}

DdeClientResult DdeClientRequest(const std::string& service, const std::string& topic, const std::string& item,
                                 const std::string& format) {
    return InConversation(service, topic, [&](QDBusConnection& bus, const QString& name, const QString& t, DdeClientResult& r) {
        Call c = Invoke(bus, name, "Request", {t, QString::fromStdString(item), QString::fromStdString(format)});
        if (!c.ok) return TakeFailure(c, r);
        // The reply holds the slot's return value first and its output parameter second: accepted,
        // then the bytes.
        if (!c.values.value(0).toBool()) {
            r.status = DdeClientStatus::NotProcessed;
            return;
        }
        QByteArray data = c.values.value(1).toByteArray();
        r.data.assign(data.constData(), static_cast<size_t>(data.size()));
        r.status = DdeClientStatus::Ok;
    });
}

DdeClientResult DdeClientPoke(const std::string& service, const std::string& topic, const std::string& item,
                              const std::string& format, const std::string& data) {
    return InConversation(service, topic, [&](QDBusConnection& bus, const QString& name, const QString& t, DdeClientResult& r) {
        Call c = Invoke(bus, name, "Poke", {t, QString::fromStdString(item), QString::fromStdString(format), ToBytes(data)});
        if (!c.ok) return TakeFailure(c, r);
        r.status = StatusFromWord(c.values.value(0).toString());
    });
}

DdeClientResult DdeClientWildConnect(const std::string& service, const std::string& topic) {
    DdeClientResult r;
    QDBusConnection bus = vxbus::SessionBus();
    if (!bus.isConnected() || !bus.interface()) {
        r.status = DdeClientStatus::NoBus;
        r.error = "no session bus";
        return r;
    }
    // A named service is asked alone; without a name every service on the bus is.
    QStringList names;
    if (!service.empty()) {
        names << QString::fromStdString(DdeBusName(service));
    } else {
        for (const QString& n : bus.interface()->registeredServiceNames().value())
            if (n.startsWith(vxbus::kDdeNamePrefix)) names << n;
        // Sorting makes the order of the pairs independent of the order in which the bus lists its
        // names.
        names.sort();
    }
    // Set before the loop, so finding no service at all is a success with no pairs. Only a named
    // service can turn this into a failure; in a search over all names, one that does not answer
    // is skipped.
    r.status = DdeClientStatus::Ok;
    for (const QString& name : names) {
        Call c = Invoke(bus, name, "WildConnect", {QString::fromStdString(service), QString::fromStdString(topic)});
        if (!c.ok) {
            if (!service.empty()) TakeFailure(c, r);
            continue;
        }
        QStringList flat = c.values.value(0).toStringList();
        // The list alternates service and topic. A leftover string without a partner is ignored:
        // five strings give two pairs.
        for (qsizetype i = 0; i + 1 < flat.size(); i += 2)
            r.pairs.push_back({flat[i].toStdString(), flat[i + 1].toStdString()});
    }
    return r;
}
