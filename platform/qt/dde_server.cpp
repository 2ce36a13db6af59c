// The service side of the program-to-program service.
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusConnectionInterface>

#include "platform/dde.h"
#include "platform/qt/dde_adaptor.h"
#include "platform/qt/dde_bus.h"

// Made by StartDdeService and freed by StopDdeService. The adaptor has no QObject parent, so it
// must be deleted along with this record.
struct DdeService {
    QString busName;
    DdeAdaptor* adaptor = nullptr;
};

namespace {

std::string Bytes(const QString& s) { return s.toStdString(); }

const char* AnswerWord(DdeAnswer answer) {
    switch (answer) {
    case DdeAnswer::Acknowledged: return "ACK";
    case DdeAnswer::Busy: return "BUSY";
    case DdeAnswer::NotProcessed: break;
    }
    return "NACK";
}

}  // namespace

// Blanks around the name and its case do not matter: " csv " gives DdeFormatCsv. Any unknown name
// becomes DdeFormatOther; ItemTransaction also keeps the name as sent, so the callback can still
// tell such formats apart.
DdeFormat DdeFormatFromName(const std::string& name) {
    QString n = QString::fromStdString(name).trimmed().toUpper();
    if (n == "TEXT") return DdeFormatText;
    if (n == "CSV") return DdeFormatCsv;
    return DdeFormatOther;
}

std::string DdeBusName(const std::string& service) {
    return (QString(vxbus::kDdeNamePrefix) + vxbus::NameElement(service)).toStdString();
}

// The callback runs synchronously and fills in the reply. Without a callback the
// default-constructed reply goes back.
DdeReply DdeAdaptor::Run(const DdeTransaction& transaction) {
    DdeReply reply;
    if (callback_) callback_(transaction, reply, context_);
    return reply;
}

// Two steps: the callback may refuse the topic, and only after it accepts is ConnectConfirm sent
// for the same topic. The reply to the confirmation is ignored.
bool DdeAdaptor::Connect(const QString& topic) {
    DdeTransaction t;
    t.type = DdeTransactionType::Connect;
    t.topic = Bytes(topic);
    if (!Run(t).accepted) return false;
    t.type = DdeTransactionType::ConnectConfirm;
    Run(t);
    return true;
}

void DdeAdaptor::Disconnect(const QString& topic) {
    DdeTransaction t;
    t.type = DdeTransactionType::Disconnect;
    t.topic = Bytes(topic);
    Run(t);
}

QStringList DdeAdaptor::WildConnect(const QString& service, const QString& topic) {
    DdeTransaction t;
    t.type = DdeTransactionType::WildConnect;
    t.service = Bytes(service);
    t.topic = Bytes(topic);
    QStringList flat;
    // Naming a member of the temporary reply in the range keeps the whole reply alive through the
    // loop. Pairs (A, x), (B, y), (empty, empty) give A, x, B, y; a pair with just one empty half
    // is kept.
    for (const DdeTopicPair& p : Run(t).pairs) {
        if (p.service.empty() && p.topic.empty()) break;  // an empty pair closes the list
        flat << QString::fromStdString(p.service) << QString::fromStdString(p.topic);
    }
    return flat;
}

namespace {

// A request or poke: topic, item and format.
DdeTransaction ItemTransaction(DdeTransactionType type, const QString& topic, const QString& item,
                               const QString& format) {
    DdeTransaction t;
    t.type = type;
    t.topic = Bytes(topic);
    t.item = Bytes(item);
    t.formatName = Bytes(format);
    t.format = DdeFormatFromName(t.formatName);
    return t;
}

}  // namespace

// On the bus the non-const reference is a second output, so the caller receives the flag and the
// bytes. A refusal sends empty data, whatever the callback left in the reply.
bool DdeAdaptor::Request(const QString& topic, const QString& item, const QString& format, QByteArray& data) {
    DdeReply r = Run(ItemTransaction(DdeTransactionType::Request, topic, item, format));
    data = r.accepted ? QByteArray(r.data.data(), static_cast<qsizetype>(r.data.size())) : QByteArray();
    return r.accepted;
}

QString DdeAdaptor::Poke(const QString& topic, const QString& item, const QString& format, const QByteArray& data) {
    DdeTransaction t = ItemTransaction(DdeTransactionType::Poke, topic, item, format);
    // The explicit length keeps zero bytes inside the data; a plain C-string assignment would stop
    // at the first one.
    t.data.assign(data.constData(), static_cast<size_t>(data.size()));
    return AnswerWord(Run(t).answer);
}

// The command travels as raw bytes with no item or format. The answer word comes from the reply's
// answer field, not from accepted, which Connect and Request use.
QString DdeAdaptor::Execute(const QString& topic, const QByteArray& command) {
    DdeTransaction t;
    t.type = DdeTransactionType::Execute;
    t.topic = Bytes(topic);
    t.data.assign(command.constData(), static_cast<size_t>(command.size()));
    return AnswerWord(Run(t).answer);
}

// The object goes on the bus before the name is claimed, so a client that sees the name finds the
// object behind it. Each failure undoes the steps already taken, sets *error when given, and
// returns null.
DdeService* StartDdeService(const char* service, DdeCallback callback, void* context, DdeStartError* error) {
    auto fail = [error](DdeStartError e) -> DdeService* {
        if (error) *error = e;
        return nullptr;
    };
    QDBusConnection bus = vxbus::SessionBus();
    if (!bus.isConnected() || !bus.interface()) return fail(DdeStartError::NoBus);

    auto* s = new DdeService;
    s->busName = QString::fromStdString(DdeBusName(service ? service : ""));
    s->adaptor = new DdeAdaptor(callback, context);
    if (!bus.registerObject(vxbus::kDdePath, s->adaptor, QDBusConnection::ExportAllSlots)) {
        delete s->adaptor;
        delete s;
        return fail(DdeStartError::NameTaken);  // this process serves a service already
    }
    // Without queueing, a name in use is reported at once instead of being granted at some later
    // time; without replacement, another process cannot take the name over.
    auto reg = bus.interface()->registerService(s->busName, QDBusConnectionInterface::DontQueueService,
                                                QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply means the call to the bus itself failed and is reported as NoBus; a valid
    // reply other than ServiceRegistered means the name belongs to someone else.
    if (!reg.isValid() || reg.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus.unregisterObject(vxbus::kDdePath);
        delete s->adaptor;
        delete s;
        return fail(reg.isValid() ? DdeStartError::NameTaken : DdeStartError::NoBus);
    }
    // The empty sender name accepts the signal from any program on the bus.
    bus.connect(QString(), vxbus::kDdePath, vxbus::kDdeInterface, "Execute", s->adaptor,
                SLOT(ExecuteSent(QString, QByteArray)));
    bus.connect(QString(), vxbus::kDdePath, vxbus::kDdeInterface, "Poke", s->adaptor,
                SLOT(PokeSent(QString, QString, QString, QByteArray)));
    if (error) *error = DdeStartError::None;
    return s;
}

// Null is allowed. The name is given up before the object, the reverse of the start. The memory is
// freed even when the bus is gone, so the pointer must not be used afterwards.
void StopDdeService(DdeService* service) {
    if (!service) return;
    QDBusConnection bus = vxbus::SessionBus();
    if (bus.isConnected()) {
        bus.interface()->unregisterService(service->busName);
        bus.unregisterObject(vxbus::kDdePath);
    }
    delete service->adaptor;
    delete service;
}
