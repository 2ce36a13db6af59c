// Print Active Chart on queues of a CUPS scheduler the test starts for itself (on a
// socket of its own, so that the machine's printers are never touched): a queue that
// refuses jobs is reported with its reason and holds no job; a job on a stopped queue
// is reported as held; a queue that takes the job says nothing. Skipped where cupsd
// or its tools are not installed, or the scheduler does not start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "chartwin/chart_fixture.h"
#include "output/print_commands.h"
#include "output/print_job.h"
#include "platform/common_dialogs.h"
#include "platform/files.h"

namespace {

const char* const kPpd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";

class TestScheduler {
public:
    // False (with the reason) when no scheduler could be started here.
    bool Start(std::string* why) {
        for (const char* tool : {"/usr/sbin/cupsd", "/usr/sbin/lpadmin", "/usr/sbin/cupsreject", "/usr/sbin/cupsdisable"})
            if (access(tool, X_OK) != 0) return *why = std::string(tool) + " is not installed", false;
        for (const char* sub : {"state", "cache", "spool", "tmp", "log"}) mkdir(dir_.File(sub).c_str(), 0755);
        socket_ = dir_.File("cups.sock");
        dir_.Write("cupsd.conf", "Listen " + socket_ + "\nLogLevel warn\nBrowsing Off\n"
                                 "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                                 "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
        const std::string root = dir_.path();
        dir_.Write("cups-files.conf", "ServerRoot " + root + "\nStateDir " + root + "/state\nCacheDir " + root +
                                          "/cache\nRequestRoot " + root + "/spool\nTempDir " + root +
                                          "/tmp\nAccessLog " + root + "/log/access_log\nErrorLog " + root +
                                          "/log/error_log\nPageLog " + root + "/log/page_log\nFileDevice Yes\n");
        pid_ = fork();
        if (pid_ == 0) {
            execl("/usr/sbin/cupsd", "cupsd", "-f", "-c", dir_.File("cupsd.conf").c_str(), "-s",
                  dir_.File("cups-files.conf").c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        setenv("CUPS_SERVER", socket_.c_str(), 1);  // before anything in this process asks CUPS
        // "lpstat -r" exits 0 either way: its answer tells.
        for (int i = 0; i < 200; ++i) {
            if (Run("lpstat -r | grep -qx 'scheduler is running'") == 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::string log;
        ReadWholeFile(dir_.File("log/error_log"), log);
        *why = "cupsd did not start: " + log;
        return false;
    }
    ~TestScheduler() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        unsetenv("CUPS_SERVER");
    }
    // A command of the CUPS tools against this scheduler; its exit status.
    int Run(const std::string& command) {
        const std::string line =
            "export CUPS_SERVER='" + socket_ + "'; " + command + " >>'" + dir_.File("log/tools") + "' 2>&1";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool AddQueue(const std::string& name) {
        const std::string driver = access(kPpd, R_OK) == 0 ? std::string(" -P ") + kPpd : std::string();
        return Run("lpadmin -p " + name + " -v file:///dev/null -E" + driver) == 0;
    }
    std::string ToolLog() {
        std::string text;
        ReadWholeFile(dir_.File("log/tools"), text);
        return text;
    }
    // The number of jobs the queue has (any state).
    int Jobs(const std::string& name) {
        const std::string list = dir_.File("jobs");
        std::system(("CUPS_SERVER='" + socket_ + "' lpstat -W all -o " + name + " >'" + list + "' 2>/dev/null").c_str());
        std::string text;
        ReadWholeFile(list, text);
        int n = 0;
        for (std::size_t at = text.find(name + "-"); at != std::string::npos; at = text.find(name + "-", at + 1)) ++n;
        return n;
    }

private:
    TempDir dir_;
    std::string socket_;
    pid_t pid_ = -1;
};

class PrintCupsTest : public ChartTest {
protected:
    void TearDown() override {
        ReleaseProgramPrinter();
        SetCommonDialogHook(nullptr, nullptr);
        ChartTest::TearDown();
    }
    // Print Active Chart on `queue`, the Print dialog confirmed as it stands.
    PrintResult PrintOn(const std::string& queue) {
        ChartMessages().clear();
        EXPECT_TRUE(SelectPrinter(ProgramPrinter(), queue)) << queue;
        SetCommonDialogHook([](CommonDialogCall&, void*) { return true; }, nullptr);
        return PrintChartCommand(host, chart, "TEST.CSV");
    }
};

TEST_F(PrintCupsTest, RefusedAndStoppedQueuesAreReported) {
    TestScheduler cups;
    std::string why;
    if (!cups.Start(&why)) GTEST_SKIP() << why;
    // Queues on a scheduler of the test's own (the tools may need privileges it lacks).
    if (!cups.AddQueue("VexRefuse") || !cups.AddQueue("VexStopped") || !cups.AddQueue("VexReady") ||
        cups.Run("cupsreject -r 'Out of paper for the test' VexRefuse") != 0 ||
        cups.Run("cupsdisable -r 'Stopped for the test' VexStopped") != 0)
        GTEST_SKIP() << "the test's queues could not be set up: " << cups.ToolLog();
    ASSERT_NE(OpenDaily(60), nullptr);

    EXPECT_EQ(PrintOn("VexRefuse"), PrintResult::Failed);
    ASSERT_EQ(ChartMessages().size(), 1u);
    EXPECT_NE(ChartMessages()[0].find("VexRefuse refused the job: Out of paper for the test"), std::string::npos)
        << ChartMessages()[0];
    EXPECT_EQ(cups.Jobs("VexRefuse"), 0);

    EXPECT_EQ(PrintOn("VexStopped"), PrintResult::Held);
    ASSERT_EQ(ChartMessages().size(), 1u);
    EXPECT_NE(ChartMessages()[0].find("holds the job: the queue is stopped (Stopped for the test)"), std::string::npos)
        << ChartMessages()[0];
    EXPECT_EQ(cups.Jobs("VexStopped"), 1);

    EXPECT_EQ(PrintOn("VexReady"), PrintResult::Printed);
    EXPECT_TRUE(ChartMessages().empty()) << ChartMessages()[0];
    EXPECT_EQ(cups.Jobs("VexReady"), 1);
}

}  // namespace
