// The service on a private session bus, driven through the command-line client.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <QtCore/QProcess>

#include "client_run.h"
#include "platform/dde.h"
#include "platform/dialog.h"
#include "platform/instance.h"
#include "platform/print.h"
#include "platform/window.h"
#include "test_server.h"

namespace {

// Gives each test its own TestServer and a service registered as "Vexlar". The service lives in
// the test process, so a client gets its answer while a loop here handles events: RunClient brings
// one, while the dialog and print tests depend on the loop they are about.
class DdeServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts as an error so that the check for None proves a successful start writes the
        // result.
        DdeStartError error = DdeStartError::NoBus;
        service_ = StartDdeService("Vexlar", &TestServer::Callback, &server_, &error);
        ASSERT_NE(service_, nullptr) << "no private session bus (run under dbus-run-session)";
        EXPECT_EQ(error, DdeStartError::None);
    }
    void TearDown() override {
        // Stopping comes before the checks, so they see the server's final state. TearDown also
        // runs after a failed SetUp, when service_ is still null.
        StopDdeService(service_);
        EXPECT_FALSE(server_.offThread) << "a callback ran off the user-interface thread";
        EXPECT_EQ(server_.connections, 0) << "every conversation must end with a disconnect";
    }
    TestServer server_;
    DdeService* service_ = nullptr;
};

// The client reports the outcome twice, as a word and as an exit code: 0 for ACK, 1 for NACK, 2
// for BUSY. Each row checks the two together.
TEST_F(DdeServiceTest, ExecuteAnswersAcknowledgedNotProcessedAndBusy) {
    struct Case {
        QString topic, text;
        bool busy;
        int exitCode;
        const char* word;
    } cases[] = {
        {"System", "[CASCADE][TILEHORIZONTAL]", false, 0, "ACK"},
        {"system", "[CASCADE]", false, 0, "ACK"},        // topics match in any case
        {"System", "[FOO][CASCADE]", false, 1, "NACK"},  // stops at the unknown command
        {"System", "no bracket", false, 1, "NACK"},
        {"IBM.CSV", "[FOO]", false, 0, "ACK"},           // chart topic accepts anything
        {"System", "[CASCADE]", true, 2, "BUSY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.topic + " " + c.text).toStdString());
        // Set for every row, because all rows share one server and a busy state would carry over.
        server_.busy = c.busy;
        ProgramResult r = RunClient({"execute", c.topic, c.text});
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.out.trimmed().toStdString(), c.word);
    }
    // The list builds up over all rows. The first row adds two entries, one per bracketed command;
    // the refused and busy rows add none, so [CASCADE] after [FOO] never ran. The topic is
    // recorded as the client spelled it, hence "system" in the third entry.
    EXPECT_EQ(server_.executed, (std::vector<std::string>{"System:[CASCADE]", "System:[TILEHORIZONTAL]",
                                                           "system:[CASCADE]", "IBM.CSV:[FOO]"}));
}

TEST_F(DdeServiceTest, RequestInBothFormats) {
    struct Case {
        QStringList args;
        int exitCode;
        // Raw rows give an explicit length so that the closing NUL is compared too: "Ready" is 5
        // bytes plus NUL, 6; "TEXT", a tab and "CSV" plus NUL make 9. Without --raw the expected
        // output ends in a newline and holds no NUL.
        QByteArray out;
    } cases[] = {
        {{"request", "System", "Topics"}, 0, "System\tIBM.CSV\tMSFT\n"},
        {{"--format", "CSV", "request", "System", "Topics"}, 0, "System,IBM.CSV,MSFT\n"},
        {{"--format", "csv", "request", "System", "Formats"}, 0, "TEXT,CSV\n"},
        {{"--raw", "request", "msft", "Status"}, 0, QByteArray("Ready\0", 6)},
        {{"--raw", "request", "System", "Formats"}, 0, QByteArray("TEXT\tCSV\0", 9)},
        {{"--format", "BITMAP", "request", "System", "Topics"}, 1, "NACK\n"},  // other formats are not served
        {{"request", "System", "NoSuchItem"}, 1, "NACK\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        ProgramResult r = RunClient(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(DdeServiceTest, PokeDeliversTheDataExactly) {
    // Spaces, slashes and commas sit in one argument and must arrive as one unsplit string.
    ProgramResult r = RunClient({"poke", "ibm.csv", "NewData", "1/15/98,34 7/8,35,34 1/2,34 3/4"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "ACK\n");
    r = RunClient({"poke", "IBM.CSV", "Topics", "x"});  // not an item that takes data
    EXPECT_EQ(r.exitCode, 1);
    r = RunClient({"poke", "IBM.CSV", "NewData", ""});  // the server refuses an empty record
    EXPECT_EQ(r.exitCode, 1);
    // A single entry shows that neither refused poke was recorded. Unlike execute, the topic
    // arrives in its listed spelling, "IBM.CSV", though the client sent "ibm.csv".
    EXPECT_EQ(server_.poked, std::vector<std::string>{"IBM.CSV:NewData:1/15/98,34 7/8,35,34 1/2,34 3/4"});
}

TEST_F(DdeServiceTest, UnknownTopicIsRefused) {
    // Every kind of transaction must fail the same way on an unknown topic: exit code 3, distinct
    // from 1 for a NACK and 4 for an absent service.
    for (QStringList args : {QStringList{"connect", "GOOG"}, QStringList{"execute", "GOOG", "[CASCADE]"},
                             QStringList{"request", "GOOG", "Status"}, QStringList{"poke", "GOOG", "NewData", "1"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        ProgramResult r = RunClient(args);
        EXPECT_EQ(r.exitCode, 3);
        EXPECT_TRUE(r.err.contains("refused")) << r.err.toStdString();
    }
    EXPECT_TRUE(server_.executed.empty());
    // A known topic in another case still connects, so the refusals above come from the topic and
    // not from a dead service.
    EXPECT_EQ(RunClient({"connect", "Msft"}).exitCode, 0);
}

TEST_F(DdeServiceTest, WildcardListsServiceTopicPairs) {
    ProgramResult all = RunClient({"topics"});
    EXPECT_EQ(all.exitCode, 0) << all.err.toStdString();
    EXPECT_EQ(all.out, "Vexlar\tSystem\nVexlar\tIBM.CSV\nVexlar\tMSFT\n");
    // The filter ignores case, and the output shows the listed spelling.
    ProgramResult one = RunClient({"topics", "msft"});
    EXPECT_EQ(one.out, "Vexlar\tMSFT\n");
    ProgramResult sys = RunClient({"--service", "", "topics", "System"});  // every service on the bus
    EXPECT_EQ(sys.out, "Vexlar\tSystem\n");
    ProgramResult other = RunClient({"--service", "Other", "topics"});
    EXPECT_EQ(other.exitCode, 4);
    EXPECT_TRUE(other.out.isEmpty());
}

TEST_F(DdeServiceTest, CallbacksRunInsideAModalDialog) {
    // The dialog's own loop must serve the bus: the client runs while it is open
    // and its end closes the dialog.
    QDialog dialog;
    QProcess client;
    bool servedWhileOpen = false;
    QObject::connect(&client, &QProcess::finished, &dialog, [&] {
        // Visibility is read before done(), which hides the dialog.
        servedWhileOpen = dialog.isVisible() && server_.executed.size() == 1;
        dialog.done(7);
    });
    // The zero timer fires once an event loop runs, here the one inside exec(), so the client
    // cannot start before the dialog's loop does.
    QTimer::singleShot(0, &dialog, [&] {
        client.start(QStringLiteral(VEXLAR_BINARY_DIR "/vexlar-dde"), {"execute", "System", "[CASCADE]"});
    });
    // The 7 comes from done(7) in the handler above, which shows that the client's end closed the
    // dialog.
    EXPECT_EQ(dialog.exec(), 7);
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_TRUE(servedWhileOpen);
}

// Our own modal dialog: the transaction arrives while its loop runs.
TestServer* g_dialogServer = nullptr;
// ServeInDialogProc is a plain function and cannot capture, so the test shares its server, client
// and result with it through these globals.
bool g_servedInDialog = false;
QProcess* g_dialogClient = nullptr;
// Starts the client on MsgInitDialog and ends the dialog with 3 once that client finishes.
MsgResult ServeInDialogProc(WindowHandle dlg, unsigned msg, MsgParam, MsgParam) {
    if (msg == MsgInitDialog) {
        // The handle is captured by value because this call has long returned when the client
        // finishes.
        QObject::connect(g_dialogClient, &QProcess::finished, [dlg] {
            g_servedInDialog = g_dialogServer->executed.size() == 1 && IsWndVisible(dlg);
            EndDialog(dlg, 3);
        });
        g_dialogClient->start(QStringLiteral(VEXLAR_BINARY_DIR "/vexlar-dde"), {"execute", "System", "[TILEHORIZONTAL]"});
        return 1;
    }
    return 0;
}

TEST_F(DdeServiceTest, CallbacksRunInsideOurModalDialog) {
    StartPlatform();
    g_dialogServer = &server_;
    QProcess client;
    // Both pointers must be set before RunDialog, as the procedure uses them on its first
    // MsgInitDialog.
    g_dialogClient = &client;
    DialogTemplate t;
    t.caption = "Printing";
    t.width = 200;
    t.height = 80;
    t.controls = {{IdCancelButton, ControlPushButton, "Cancel", {60, 40, 140, 70}}};
    EXPECT_EQ(RunDialog(nullptr, t, ServeInDialogProc), 3);
    EXPECT_TRUE(g_servedInDialog);
    EXPECT_EQ(client.exitCode(), 0);
}

TEST_F(DdeServiceTest, CallbacksRunWhileAPrintJobPumpsMessages) {
    QTemporaryDir dir;
    PrinterSettings* settings = CreatePrinterSettings();
    SetPrintToPdf(settings, dir.filePath("job.pdf").toStdString());
    SetPrinterResolution(settings, 72);
    PrintJob* job = CreatePrintJob(settings);
    // The abort callback is the job's only chance to serve the bus.
    SetPrintAbortCallback(job, [](void*) {
        // This pump lets the service answer the client, and lets QProcess notice that the client
        // has ended, which stops the page loop below.
        ProcessPendingMessages();
        return true;
    }, nullptr);
    ASSERT_TRUE(StartPrintDocument(job, "job"));
    QProcess client;
    client.start(QStringLiteral(VEXLAR_BINARY_DIR "/vexlar-dde"), {"execute", "System", "[CASCADE]"});
    // Had the client failed to start, the loop below would end with no page printed; this reports
    // the real cause instead.
    ASSERT_TRUE(client.waitForStarted());
    int pages = 0;
    // Prints pages until the client is done. The page cap ends the loop even if the client is
    // never answered, and the check on executed then fails.
    while (client.state() != QProcess::NotRunning && pages < 100000) {
        ASSERT_TRUE(StartPrintPage(job));
        PrintContext(job)->FillRect(Rect{0, 0, 10, 10}, ColorBlack);
        ASSERT_TRUE(EndPrintPage(job));
        ++pages;
    }
    // Checked before EndPrintDocument, so a command served during or after that call cannot pass
    // for one served while printing.
    EXPECT_EQ(server_.executed, std::vector<std::string>{"System:[CASCADE]"}) << "served before the job ended";
    EXPECT_TRUE(EndPrintDocument(job));
    client.waitForFinished();
    EXPECT_EQ(client.exitCode(), 0);
    // The job goes before the settings it was created from.
    DeletePrintJob(job);
    FreePrinterSettings(settings);
}

TEST_F(DdeServiceTest, SecondServiceWithTheSameNameIsRefused) {
    TestServer other;
    // Starts as None so that NameTaken must have been written by the refused start.
    DdeStartError error = DdeStartError::None;
    EXPECT_EQ(StartDdeService("Vexlar", &TestServer::Callback, &other, &error), nullptr);
    EXPECT_EQ(error, DdeStartError::NameTaken);
    EXPECT_EQ(RunClient({"execute", "System", "[CASCADE]"}).exitCode, 0);  // the first one still serves
}

// Uses no fixture, so no service is running: a well-formed command ends with 4.
TEST(DdeService, AbsentServiceAndUsage) {
    ProgramResult r = RunClient({"execute", "System", "[CASCADE]"});
    EXPECT_EQ(r.exitCode, 4);
    r = RunClient({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.out.contains("execute TOPIC TEXT"));
    // No command, an unknown one, a request without its item, and an option without its value.
    // With no service up, 64 instead of 4 shows that a bad command line takes precedence over the
    // missing service.
    for (QStringList args : {QStringList{}, QStringList{"frobnicate"}, QStringList{"request", "System"},
                             QStringList{"--format"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        EXPECT_EQ(RunClient(args).exitCode, 64);
    }
}

// Counts activations; the claim callbacks reach it through their context pointer.
int g_activations = 0;

TEST(SingleInstance, SecondStartHandsOverToTheFirst) {
    const QString helper = QStringLiteral(VEXLAR_BINARY_DIR "/tests/dde_instance_helper");
    // Run alone, the helper claims the name and releases it, which shows the name is free before
    // this process takes it.
    ProgramResult alone = RunProgram(helper, {});
    EXPECT_EQ(alone.exitCode, 0);
    EXPECT_EQ(alone.out, "first\n");

    ASSERT_EQ(ClaimSingleInstance("VexlarApp", [](void* n) { ++*static_cast<int*>(n); }, &g_activations),
              InstanceCheck::First);
    ProgramResult second = RunProgram(helper, {});
    EXPECT_EQ(second.exitCode, 10);
    EXPECT_EQ(second.out, "handed-over\n");
    // One later start must bring exactly one activation.
    EXPECT_EQ(g_activations, 1);

    ReleaseSingleInstance();
    EXPECT_EQ(RunProgram(helper, {}).exitCode, 0);  // the name is free again
    // Still 1: after the release the helper became first itself and had nobody to activate.
    EXPECT_EQ(g_activations, 1);
}

// One inner list per hand-over, so the outer size counts hand-overs and the inner one holds the
// paths.
std::vector<std::vector<std::string>> g_handedFiles;

TEST(SingleInstance, SecondStartHandsItsFilesOverWithFullPaths) {
    const QString helper = QStringLiteral(VEXLAR_BINARY_DIR "/tests/dde_instance_helper");
    g_handedFiles.clear();
    // The count is global and may hold activations from an earlier test.
    g_activations = 0;
    ASSERT_EQ(ClaimSingleInstance(
                  "VexlarApp", [](void* n) { ++*static_cast<int*>(n); }, &g_activations, {},
                  [](const std::vector<std::string>& paths, void*) { g_handedFiles.push_back(paths); }),
              InstanceCheck::First);
    ProgramResult second = RunProgram(helper, {"Relative Name.CSV", "/data/ms/IBM.TT"});
    EXPECT_EQ(second.exitCode, 10);
    EXPECT_EQ(g_activations, 1);
    ProcessPendingMessages();  // the files open after the later start has its answer
    // The helper inherits this process's working directory, so its relative name must come back
    // joined to it: run from /tmp/build, that is "/tmp/build/Relative Name.CSV". The path that was
    // already absolute stays unchanged.
    const std::string here = QDir::currentPath().toStdString();
    ASSERT_EQ(g_handedFiles.size(), 1u);
    EXPECT_EQ(g_handedFiles[0], (std::vector<std::string>{here + "/Relative Name.CSV", "/data/ms/IBM.TT"}));

    // Without files nothing is handed over; the instance only comes forward.
    EXPECT_EQ(RunProgram(helper, {}).exitCode, 10);
    // Handles pending messages again, so that a hand-over still queued would show up in the count.
    ProcessPendingMessages();
    EXPECT_EQ(g_handedFiles.size(), 1u);
    // Both starts activated the instance, with files or without.
    EXPECT_EQ(g_activations, 2);
    ReleaseSingleInstance();
}

}  // namespace
