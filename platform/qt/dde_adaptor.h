// The object a registered service puts on the bus: each method becomes one
// transaction for the service's callback, run on the thread the object lives in
// (the user-interface thread). Execute and Poke sent as signals to the object
// (what dbus-send sends unless it is asked to wait for a reply) are carried out as
// well, with nobody to answer.
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "platform/dde.h"

class DdeAdaptor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexlar.Dde")
public:
    DdeAdaptor(DdeCallback callback, void* context) : callback_(callback), context_(context) {}

public slots:
    bool Connect(const QString& topic);
    void Disconnect(const QString& topic);
    // The pairs flattened: service, topic, service, topic, ...
    QStringList WildConnect(const QString& service, const QString& topic);
    bool Request(const QString& topic, const QString& item, const QString& format, QByteArray& data);
    QString Poke(const QString& topic, const QString& item, const QString& format, const QByteArray& data);
    QString Execute(const QString& topic, const QByteArray& command);

private slots:  // not methods on the bus
    // The same sent as signals: carried out, with nobody to answer.
    void ExecuteSent(const QString& topic, const QByteArray& command) { Execute(topic, command); }
    void PokeSent(const QString& topic, const QString& item, const QString& format, const QByteArray& data) {
        Poke(topic, item, format, data);
    }

private:
    DdeReply Run(const DdeTransaction& transaction);

    DdeCallback callback_;
    void* context_;
};
