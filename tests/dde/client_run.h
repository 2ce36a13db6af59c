// Runs a program (the command-line client, or a helper) while the test's own
// event loop keeps serving the bus, and collects its exit code and output.
#pragma once
#include <QtCore/QByteArray>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct ProgramResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProgramResult RunProgram(const QString& program, const QStringList& args,
                         const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// The command-line client built beside the tests.
ProgramResult RunClient(const QStringList& args,
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());
