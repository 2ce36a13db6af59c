/*
 * Waits for a child process in a local event loop instead of a blocking call, so objects in the
 * calling process, such as a bus service, go on handling events meanwhile.
 */
#include "client_run.h"

#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QTimer>

ProgramResult RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer guard;  // a hung child must not hang the test run
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    p.start(program, args);
    guard.start(30000);
    // A start that fails at once has already emitted its quit, which a loop not yet running
    // ignores; entering it would wait out the guard.
    if (p.state() != QProcess::NotRunning) loop.exec();
    ProgramResult r;
    // A child still running here is killed, and the caller gets the default result: -1 and no
    // output.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

ProgramResult RunClient(const QStringList& args, const QProcessEnvironment& env) {
    return RunProgram(QStringLiteral(VEXLAR_BINARY_DIR "/vexlar-dde"), args, env);
}
