// The object the running instance offers on the bus: a later start calls Activate.
#pragma once
#include <QtCore/QObject>

#include "platform/instance.h"

class InstanceAdaptor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexlar.Instance")
public:
    InstanceAdaptor(InstanceActivateCallback activate, void* context) : activate_(activate), context_(context) {}

public slots:
    void Activate() {
        if (activate_) activate_(context_);
    }

private:
    InstanceActivateCallback activate_;
    void* context_;
};
