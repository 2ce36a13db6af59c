// The service answers every call at once: what the user must be told or asked comes
// after the reply, one box at a time, and executes are answered busy until the last
// box has closed (real frame and chart windows, offscreen, no bus).
#include "output/service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/chart_integration.h"
#include "app/frame.h"
#include "app/startup.h"
#include "chartwin/chart_window.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"

namespace {

struct Box {
    std::string text;
    int depth;  // boxes open at the time, this one included
};

// The display's message box, recorded; `whileOpen` runs as if the user waited.
struct Boxes {
    std::vector<Box> shown;
    int open = 0;
    int answer = IdOk;
    std::function<void()> whileOpen;
};
Boxes& Recorded() {
    static Boxes boxes;
    return boxes;
}

int RecordBox(WindowHandle, const char* text, const char*, unsigned) {
    Boxes& b = Recorded();
    ++b.open;
    b.shown.push_back({text, b.open});
    if (b.whileOpen) b.whileOpen();
    --b.open;
    return b.answer;
}

class ServiceFollowUps : public ::testing::Test {
public:
    void SetUp() override {
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        home.Write("VEXLAR.INI", "[Main]\nPromptGroup=1\n");
        home.Write("A.CSV", "DC\n1/5/98,10\n1/6/98,11\n");
        ProfileFlushCache();
        InstallChartIntegration();
        frame = StartFrameForTests();
        ASSERT_NE(frame, nullptr);
        Recorded() = Boxes{};
        SetMessageBoxImpl(RecordBox);
    }
    void TearDown() override {
        Recorded().whileOpen = nullptr;
        Recorded().answer = IdNo;
        if (IsWnd(frame)) DestroyWnd(frame);
        ProcessPendingMessages();
        SetMessageBoxImpl(nullptr);
        unsetenv("VEXLAR_HOME");
    }
    DdeAnswer Execute(const std::string& topic, const std::string& text) {
        DdeTransaction t;
        t.type = DdeTransactionType::Execute;
        t.topic = topic;
        t.data = text;
        DdeReply reply;
        ServeTransaction(frame, t, reply);
        return reply.answer;
    }
    std::string Status(const std::string& topic) {
        DdeTransaction t;
        t.type = DdeTransactionType::Request;
        t.topic = topic;
        t.item = "Status";
        t.formatName = "TEXT";
        t.format = DdeFormatText;
        DdeReply reply;
        ServeTransaction(frame, t, reply);
        return reply.data.c_str();
    }
    std::vector<WindowHandle> Charts() { return MdiChildren(MdiClientOf(frame)); }

    TempDir home;
    WindowHandle frame = nullptr;
};

TEST_F(ServiceFollowUps, AFailedOpenIsAnsweredAtOnceAndToldAfterTheReply) {
    const std::string failing = "[OPEN(CSV," + home.path() + "/no/such,X.CSV)]";
    Frame().groupModified = false;
    EXPECT_EQ(Execute("System", failing + "[CASCADE]"), DdeAnswer::NotProcessed);
    EXPECT_TRUE(Recorded().shown.empty()) << "a box was shown inside the call";
    // Until the user has read it, executes are busy; requests are answered.
    EXPECT_EQ(Execute("System", "[CASCADE]"), DdeAnswer::Busy);
    EXPECT_EQ(Status("System"), "Busy");

    // Calls that arrive while the box is open are answered busy and raise no box of their own.
    std::vector<DdeAnswer> meanwhile;
    Recorded().whileOpen = [&] {
        for (int i = 0; i < 50; ++i) meanwhile.push_back(Execute("System", failing));
        meanwhile.push_back(Execute("System", "[CASCADE]"));
    };
    ProcessPendingMessages();
    ASSERT_EQ(Recorded().shown.size(), 1u);
    EXPECT_EQ(Recorded().shown[0].depth, 1);
    EXPECT_NE(Recorded().shown[0].text.find("X.CSV"), std::string::npos) << Recorded().shown[0].text;
    EXPECT_EQ(meanwhile, std::vector<DdeAnswer>(51, DdeAnswer::Busy));
    EXPECT_TRUE(Charts().empty());
    EXPECT_FALSE(Frame().groupModified) << "the group is as it was";

    Recorded().whileOpen = nullptr;
    EXPECT_EQ(Status("System"), "Ready");
    EXPECT_EQ(Execute("System", "[OPEN(CSV," + home.path() + ",A.CSV)]"), DdeAnswer::Acknowledged);
    EXPECT_EQ(Charts().size(), 1u);
}

TEST_F(ServiceFollowUps, CloseAsksAboutTheGroupAfterTheReply) {
    ASSERT_NE(OpenDataFile(home.File("A.CSV")), nullptr);  // the group has changed
    EXPECT_EQ(Execute("System", "[CLOSE]"), DdeAnswer::Acknowledged);
    EXPECT_TRUE(Recorded().shown.empty()) << "the save prompt ran inside the call";
    EXPECT_TRUE(IsWnd(frame));

    DdeAnswer meanwhile = DdeAnswer::NotProcessed;
    Recorded().whileOpen = [&] { meanwhile = Execute("A.CSV", "[UPDATE]"); };
    Recorded().answer = IdCancel;  // stay
    ProcessPendingMessages();
    ASSERT_EQ(Recorded().shown.size(), 1u);
    EXPECT_NE(Recorded().shown[0].text.find("Do you want to save changes"), std::string::npos);
    EXPECT_EQ(meanwhile, DdeAnswer::Busy);
    EXPECT_TRUE(IsWnd(frame));
    EXPECT_EQ(Execute("A.CSV", "[UPDATE]"), DdeAnswer::Acknowledged);
}

// PRINT's Print dialog (here a stand-in that serves a call while it is open) comes after the reply.
TEST_F(ServiceFollowUps, PrintAsksForThePrinterAfterTheReply) {
    WindowHandle chart = OpenDataFile(home.File("A.CSV"));
    ASSERT_NE(chart, nullptr);
    static ServiceFollowUps* self = nullptr;
    static std::vector<DdeAnswer> duringDialog;
    self = this;
    duringDialog.clear();
    ChartWindowHooks hooks = GetChartWindowHooks();
    const ChartWindowHooks saved = hooks;
    hooks.printChart = [](WindowHandle, const std::string&) { duringDialog.push_back(self->Execute("A.CSV", "[UPDATE]")); };
    SetChartWindowHooks(hooks);
    EXPECT_EQ(Execute("A.CSV", "[PRINT]"), DdeAnswer::Acknowledged);
    EXPECT_TRUE(duringDialog.empty()) << "the Print dialog ran inside the call";
    ProcessPendingMessages();
    EXPECT_EQ(duringDialog, std::vector<DdeAnswer>{DdeAnswer::Busy});
    EXPECT_EQ(Execute("A.CSV", "[UPDATE]"), DdeAnswer::Acknowledged);
    SetChartWindowHooks(saved);
}

// The chart's commands are found anywhere in the text; CLOSE runs after the reply.
TEST_F(ServiceFollowUps, ChartTopicCommandsAnywhereInTheText) {
    WindowHandle chart = OpenDataFile(home.File("A.CSV"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(Execute("a.csv", "[]"), DdeAnswer::Acknowledged);
    EXPECT_EQ(Execute("a.csv", "[123][ 4 ]"), DdeAnswer::Acknowledged);
    EXPECT_EQ(Execute("a.csv", "[please close]"), DdeAnswer::Acknowledged);
    EXPECT_TRUE(IsWnd(chart)) << "the chart went inside the call";
    ProcessPendingMessages();
    EXPECT_FALSE(IsWnd(chart));
    EXPECT_TRUE(Recorded().shown.empty());
}

}  // namespace
