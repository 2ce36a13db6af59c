// The object the running instance offers on the bus: a later start calls Activate.
#pragma once
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <string>
#include <vector>

#include "platform/instance.h"

class InstanceAdaptor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.vexlar.Instance")
public:
    InstanceAdaptor(InstanceActivateCallback activate, InstanceOpenFilesCallback openFiles, void* context)
        : activate_(activate), openFiles_(openFiles), context_(context) {}

public slots:
    void Activate() {
        if (activate_) activate_(context_);
    }
    // Answers at once; the files open on the next turn of the loop, so that loading
    // them (and any message it shows) never keeps the later start waiting.
    void OpenFiles(const QStringList& paths) {
        if (!openFiles_) return;
        std::vector<std::string> files;
        for (const QString& p : paths) files.push_back(p.toStdString());
        InstanceOpenFilesCallback open = openFiles_;
        void* context = context_;
        QTimer::singleShot(0, [open, context, files] { open(files, context); });
    }

private:
    InstanceActivateCallback activate_;
    InstanceOpenFilesCallback openFiles_;
    void* context_;
};
