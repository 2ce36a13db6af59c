// Transcripts of the service: build/vexlar runs on this test's private session bus
// (offscreen, its own program directory) and vexlar-dde drives it as a script would.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCall>
#include <QtDBus/QDBusPendingReply>

#include <vector>

#include "client_run.h"
#include "platform/dde.h"

namespace {

const QString kProgram = QStringLiteral(VEXLAR_BINARY_DIR "/vexlar");

// A running program over a data directory "Data" holding ibm.csv (DOHLC, fractions
// on) and MSFT (no extension).
class Transcript : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkdir("Data");
        dataDir = home.filePath("Data");
        Write("VEXLAR.INI", "[Main]\nPromptGroup=0\nSupportFraction=1\nMaxData=5000\n");
        Write("Data/ibm.csv", "DOHLC\n1/5/98,30,31,29,30.5\n1/6/98,30.5,32,30,31\n1/7/98,31,33,30.5,32.25\n"
                              "1/8/98,32,33,31,32\n1/9/98,32,34,31.5,33.5\n");
        Write("Data/MSFT", "DC\n2/2/98,80\n2/3/98,81\n2/4/98,82.5\n");
    }
    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }
    void Write(const QString& name, const QByteArray& text) {
        QFile f(home.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray Read(const QString& name) {
        QFile f(home.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
    }
    // Starts the program and waits until its service answers.
    void Start(bool splash = false) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VEXLAR_HOME", home.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        QStringList args{"--quit-after", "120000"};
        if (!splash) args.prepend("--no-splash");
        program.start(kProgram, args);
        ASSERT_TRUE(program.waitForStarted());
        for (int i = 0; i < 200; ++i) {
            if (RunClient({"request", "System", "Status"}).exitCode == 0) return;
            QThread::msleep(25);
        }
        FAIL() << "the service did not come up";
    }
    // Runs vexlar-dde; its standard output.
    QByteArray Dde(const QStringList& args, int expectedExit = 0) {
        ProgramResult r = RunClient(args);
        EXPECT_EQ(r.exitCode, expectedExit) << args.join(' ').toStdString() << ": " << r.out.toStdString()
                                            << r.err.toStdString();
        return r.out;
    }
    QString Open(const QString& name) { return "[OPEN(CSV," + dataDir + "," + name + ")]"; }
    bool Exited(int ms) {
        if (program.state() == QProcess::NotRunning) return true;
        QEventLoop loop;
        QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return program.state() == QProcess::NotRunning;
    }

    QTemporaryDir home;
    QString dataDir;
    QProcess program;
};

TEST_F(Transcript, OpenTopicsAndItems) {
    Start();
    // OPEN and TILEHORIZONTAL in one text; the file keeps its case, the topic is upper case.
    EXPECT_EQ(Dde({"execute", "System", Open("ibm.csv") + "[TILEHORIZONTAL]"}), "ACK\n");
    // A failed OPEN stops the text: nothing after it runs, not processed.
    EXPECT_EQ(Dde({"execute", "System", "[OPEN(XYZ," + dataDir + ",MSFT)][CASCADE]"}, 1), "NACK\n");
    EXPECT_EQ(Dde({"execute", "SYSTEM", "[\"open\"(csv,\t" + dataDir + " , MSFT )]"}), "ACK\n");

    EXPECT_EQ(Dde({"--raw", "request", "System", "Topics"}), QByteArray("System\tIBM.CSV\tMSFT\0", 20));
    EXPECT_EQ(Dde({"--raw", "--format", "CSV", "request", "System", "Topics"}), QByteArray("System,IBM.CSV,MSFT\0", 20));
    EXPECT_EQ(Dde({"topics"}), "Vexlar\tSystem\nVexlar\tIBM.CSV\nVexlar\tMSFT\n");
    EXPECT_EQ(Dde({"topics", "msft"}), "Vexlar\tMSFT\n");
    EXPECT_EQ(Dde({"request", "System", "SysItems"}), "Topics\tSysItems\tFormats\tStatus\n");
    EXPECT_EQ(Dde({"--format", "CSV", "request", "System", "Formats"}), "TEXT,CSV\n");
    EXPECT_EQ(Dde({"request", "ibm.csv", "TopicItemList"}), "TopicItemList\tStatus\tFieldDef\tDateRange\tNewData\tUpdateData\n");
    EXPECT_EQ(Dde({"--raw", "request", "Ibm.Csv", "FieldDef"}), QByteArray("DOHLC\0\0\0\0\0\0", 11));
    EXPECT_EQ(Dde({"--raw", "request", "ibm.csv", "Status"}), QByteArray("Ready\0", 6));
    EXPECT_EQ(Dde({"--raw", "request", "msft", "DateRange"}), QByteArray("19980202,19980204\0", 18));

    // Refused and not handled.
    Dde({"connect", "GOOG"}, 3);
    Dde({"request", "System", "TopicItemList"}, 1);  // chart items only on chart topics
    Dde({"request", "ibm.csv", "SysItems"}, 1);
    Dde({"--format", "BITMAP", "request", "ibm.csv", "Status"}, 1);
    Dde({"poke", "System", "NewData", "1/12/98,1,2,1,1"}, 1);
    EXPECT_EQ(Dde({"execute", "System", "[FOO]"}, 1), "NACK\n");
    EXPECT_EQ(Dde({"execute", "System", "CASCADE"}, 1), "NACK\n");  // no "]": no command
}

// A file named beyond ASCII, with blanks, in such a directory: OPEN finds it, its
// topic is its name in upper case letter by letter, and the topic answers in any case.
TEST_F(Transcript, OpenAndTopicsOfAFileNamedInUtf8) {
    ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromUtf8("B\xC3\xB6rse/Rohstoffe")));
    Write(QString::fromUtf8("B\xC3\xB6rse/Rohstoffe/Weizen M\xC3\xA4rz 2024.csv"), "DC\n1/5/98,30\n1/6/98,31\n");
    Start();
    const QString dir = home.filePath(QString::fromUtf8("B\xC3\xB6rse/Rohstoffe"));
    EXPECT_EQ(Dde({"execute", "System", "[OPEN(CSV," + dir + QString::fromUtf8(",Weizen M\xC3\xA4rz 2024.csv)]")}), "ACK\n");
    EXPECT_EQ(Dde({"request", "System", "Topics"}), QByteArray("System\tWEIZEN M\xC3\x84RZ 2024.CSV\n"));
    const QString lower = QString::fromUtf8("weizen m\xC3\xA4rz 2024.csv");
    EXPECT_EQ(Dde({"poke", lower, "NewData", "1/7/98,32.5"}), "ACK\n");
    EXPECT_EQ(Dde({"request", lower, "DateRange"}), "19980105,19980107\n");
}

TEST_F(Transcript, PokesAppendRecordsAndExportWritesThem) {
    Start();
    ASSERT_EQ(Dde({"execute", "System", Open("ibm.csv")}), "ACK\n");
    EXPECT_EQ(Dde({"poke", "ibm.csv", "NewData", "1/15/98,34 7/8,35,34 1/2,34 3/4"}), "ACK\n");
    EXPECT_EQ(Dde({"request", "IBM.CSV", "DateRange"}), "19980105,19980115\n");
    EXPECT_EQ(Dde({"execute", "ibm.csv", "[FOO]"}), "ACK\n");  // anything else succeeds doing nothing

    const QString out = home.filePath("Out/range.csv");
    QDir(home.path()).mkdir("Out");
    EXPECT_EQ(Dde({"execute", "ibm.csv", "[EXPORT(" + out + ",IBM,$D7C,980107,19980115,Y)]"}), "ACK\n");
    EXPECT_EQ(Read("Out/range.csv"), "$D7C\nIBM,19980107,32.250\nIBM,19980108,32.000\nIBM,19980109,33.500\n"
                                     "IBM,19980115,34.750\n");
    // EXPORT appends; a range with nothing in it writes no line and is not processed.
    EXPECT_EQ(Dde({"execute", "ibm.csv", "[export(" + out + ",IBM,dc,19980110,19980114,N)]"}, 1), "NACK\n");
    EXPECT_EQ(Read("Out/range.csv").count('\n'), 5);
    EXPECT_EQ(Dde({"execute", "ibm.csv", "[EXPORT(" + out + ",IBM,DC,980107)]"}, 1), "NACK\n");  // a part missing

    // Too long for the service: refused whole, nothing appended or opened.
    Dde({"poke", "ibm.csv", "NewData", "1/16/98,35,36,34,35" + QString(120, ' ')}, 1);
    Dde({"execute", "System", Open("MSFT") + QString(130, ' ')}, 1);
    const std::string junk(4 << 20, '[');  // megabytes of junk, straight through the client calls
    EXPECT_EQ(DdeClientExecute("Vexlar", "System", junk).status, DdeClientStatus::NotProcessed);
    EXPECT_EQ(DdeClientPoke("Vexlar", "ibm.csv", "NewData", "TEXT", junk).status, DdeClientStatus::NotProcessed);
    Dde({"poke", "ibm.csv", "NewData", ""}, 1);
    EXPECT_EQ(Dde({"request", "System", "Topics"}), "System\tIBM.CSV\n");
    EXPECT_EQ(Dde({"request", "ibm.csv", "DateRange"}), "19980105,19980115\n");
}

// "UpdateData": the last record's date replaces it, a later one follows it, an earlier
// one is refused (exit 1); the records are those the chart exports.
TEST_F(Transcript, UpdateDataReplacesAppendsAndRefuses) {
    Start();
    ASSERT_EQ(Dde({"execute", "System", Open("ibm.csv")}), "ACK\n");
    EXPECT_EQ(Dde({"poke", "ibm.csv", "UpdateData", "1/9/98,32,35,31.5,34.5"}), "ACK\n");
    EXPECT_EQ(Dde({"request", "ibm.csv", "DateRange"}), "19980105,19980109\n");
    EXPECT_EQ(Dde({"poke", "ibm.csv", "UpdateData", "1/12/98,34,36,33,35"}), "ACK\n");
    EXPECT_EQ(Dde({"poke", "ibm.csv", "UpdateData", "1/12/98,34,37,33,36.25"}), "ACK\n");
    Dde({"poke", "ibm.csv", "UpdateData", "1/8/98,1,2,1,1"}, 1);
    Dde({"poke", "ibm.csv", "UpdateData", ""}, 1);
    const QString out = home.filePath("update.csv");
    EXPECT_EQ(Dde({"execute", "ibm.csv", "[EXPORT(" + out + ",IBM,D7HC,980108,980112,N)]"}), "ACK\n");
    EXPECT_EQ(Read("update.csv"), "19980108,33.000,32.000\n19980109,35.000,34.500\n19980112,37.000,36.250\n");
}

TEST_F(Transcript, ChartCloseAndProgramClose) {
    Start();
    ASSERT_EQ(Dde({"execute", "System", Open("ibm.csv") + Open("MSFT")}), "ACK\n");
    EXPECT_EQ(Dde({"execute", "msft", "[MAXIMIZE][UPDATE][SHOW][CLOSE]"}), "ACK\n");
    EXPECT_EQ(Dde({"request", "System", "Topics"}), "System\tIBM.CSV\n");
    EXPECT_EQ(Dde({"execute", "System", "[SHOW][MAXIMIZE][CASCADE][TILEVERTICAL][MINIMIZE]"}), "ACK\n");
    EXPECT_EQ(Dde({"execute", "System", "[CLOSE]"}), "ACK\n");
    EXPECT_TRUE(Exited(10000)) << "CLOSE must end the program";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    Dde({"request", "System", "Status"}, 4);  // the service went with it
}

TEST_F(Transcript, BusyUntilStartUpHasFinished) {
    Start(true);  // the splash keeps start-up going for three seconds
    EXPECT_EQ(Dde({"--raw", "request", "System", "Status"}), QByteArray("Busy\0\0", 6));
    EXPECT_EQ(Dde({"execute", "System", "[CASCADE]"}, 2), "BUSY\n");
    QByteArray answer;
    for (int i = 0; i < 400 && answer != "ACK\n"; ++i) {
        QThread::msleep(25);
        answer = RunClient({"execute", "System", "[CASCADE]"}).out;
    }
    EXPECT_EQ(answer, "ACK\n");
}

// Hundreds of failing OPENs sent without waiting: the first is answered not processed
// and tells its error after the reply (a box that nobody closes here); every other
// is answered busy at once, requests are answered, and the program and its charts
// stay as they were.
TEST_F(Transcript, FailingOpensSentWithoutWaitingAreAnsweredAtOnce) {
    Start();
    ASSERT_EQ(Dde({"execute", "System", Open("ibm.csv")}), "ACK\n");
    const QByteArray failing = "[OPEN(CSV," + dataDir.toUtf8() + "/no/such,X.CSV)]";
    QDBusConnection bus = QDBusConnection::sessionBus();
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < 500; ++i) {
        QDBusMessage m = QDBusMessage::createMethodCall("org.vexlar.dde.Vexlar", "/org/vexlar/Dde", "org.vexlar.Dde",
                                                        "Execute");
        m << QString("System") << failing;
        calls.push_back(bus.asyncCall(m));
    }
    int nack = 0, busy = 0;
    for (QDBusPendingCall& call : calls) {
        QDBusPendingReply<QString> reply(call);
        reply.waitForFinished();
        ASSERT_TRUE(reply.isValid()) << reply.error().message().toStdString();
        if (reply.value() == "NACK") ++nack;
        if (reply.value() == "BUSY") ++busy;
    }
    EXPECT_EQ(nack, 1);
    EXPECT_EQ(busy, 499);
    EXPECT_EQ(Dde({"--raw", "request", "System", "Status"}), QByteArray("Busy\0\0", 6));
    EXPECT_EQ(Dde({"request", "System", "Topics"}), "System\tIBM.CSV\n");
    EXPECT_EQ(Dde({"execute", "ibm.csv", "[UPDATE]"}, 2), "BUSY\n");
    EXPECT_EQ(program.state(), QProcess::Running);
}

// Without a session bus the program opens its file and runs on: the notice that the
// service is not available waits for nobody (here the program ends itself).
TEST_F(Transcript, WithoutASessionBusTheProgramRunsOn) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.remove("DISPLAY");
    env.insert("VEXLAR_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(kProgram, {"--no-splash", "--quit-after", "1500", dataDir + "/ibm.csv"});
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(Exited(60000)) << "the program waited";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

// dbus-send without --print-reply sends the call as a signal; it is carried out.
TEST_F(Transcript, CallsSentWithoutWaitingForAReply) {
    Start();
    auto send = [](const QString& member, const QStringList& args) {
        QStringList all{"--session", "--dest=org.vexlar.dde.Vexlar", "/org/vexlar/Dde", "org.vexlar.Dde." + member};
        EXPECT_EQ(RunProgram("dbus-send", all + args).exitCode, 0);
    };
    auto bytes = [](const QString& text) {
        QStringList hex;
        for (char c : text.toUtf8()) hex << QString::number(static_cast<unsigned char>(c));
        return "array:byte:" + hex.join(',');
    };
    send("Execute", {"string:System", bytes(Open("ibm.csv"))});
    QByteArray topics;
    for (int i = 0; i < 400 && topics != "System\tIBM.CSV\n"; ++i) {
        QThread::msleep(25);
        topics = RunClient({"request", "System", "Topics"}).out;
    }
    EXPECT_EQ(topics, "System\tIBM.CSV\n");
    send("Poke", {"string:IBM.CSV", "string:NewData", "string:TEXT", bytes("1/15/98,34,35,33,34.5")});
    QByteArray range;
    for (int i = 0; i < 400 && range != "19980105,19980115\n"; ++i) {
        QThread::msleep(25);
        range = RunClient({"request", "ibm.csv", "DateRange"}).out;
    }
    EXPECT_EQ(range, "19980105,19980115\n");
    // A method call that asks for no reply is carried out as well.
    EXPECT_EQ(RunProgram("dbus-send", {"--session", "--type=method_call", "--dest=org.vexlar.dde.Vexlar",
                                       "/org/vexlar/Dde", "org.vexlar.Dde.Execute", "string:ibm.csv",
                                       bytes("[CLOSE]")}).exitCode, 0);
    for (int i = 0; i < 400 && topics != "System\n"; ++i) {
        QThread::msleep(25);
        topics = RunClient({"request", "System", "Topics"}).out;
    }
    EXPECT_EQ(topics, "System\n");
}

}  // namespace
