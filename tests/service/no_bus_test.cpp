// Without a session bus the service cannot start: string 36, told once start-up has
// gone on (the charts open first), and the program goes on.
#include "output/service.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/chart_integration.h"
#include "app/frame.h"
#include "app/startup.h"
#include "chartwin/chart_window.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "vocabulary/messages.h"

namespace {

// Collects each message box the program asks for in one shared list, so the test can check how
// many there were and what they said. The service start must fail with the list still empty; the
// one notice may arrive only when pending messages are processed, after a chart has opened and a
// command has run.
struct Shown {
    std::string text, caption;
    unsigned flags;
};
std::vector<Shown>& Messages() {
    static std::vector<Shown> shown;
    return shown;
}

TEST(ServiceWithoutBus, WarnsAndTheProgramGoesOn) {
    TempDir home;
    setenv("VEXLAR_HOME", home.path().c_str(), 1);
    home.Write("VEXLAR.INI", "[Main]\nPromptGroup=0\n");
    home.Write("A.CSV", "DC\n1/5/98,10\n1/6/98,11\n");
    // The settings were written straight to disk, so cached profile data must go before start-up
    // reads them.
    ProfileFlushCache();
    InstallChartIntegration();
    WindowHandle frame = StartFrameForTests();
    ASSERT_NE(frame, nullptr);
    SetMessageBoxImpl([](WindowHandle, const char* text, const char* caption, unsigned flags) {
        Messages().push_back({text, caption, flags});
        return 1;
    });
    // The added 0x1000 bit records that the modeless route was taken; the modal replacement above
    // passes flags unchanged.
    SetModelessMessageBoxImpl([](WindowHandle, const char* text, const char* caption, unsigned flags) {
        Messages().push_back({text, caption, flags | 0x1000u});
    });
    EXPECT_FALSE(StartProgramService(frame));
    EXPECT_TRUE(Messages().empty()) << "the start must not wait for the user";
    // Charts open, and the frame's interpreter runs, as ever.
    WindowHandle chart = OpenDataFile(home.File("A.CSV"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(ChartDataOf(chart)->count, 2);
    EXPECT_EQ(SendMsg(frame, MsgExecuteCommand, 0, reinterpret_cast<MsgParam>("[CASCADE]")), 1);
    ProcessPendingMessages();
    // Fatal on a mismatch, because the checks below index element 0.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].text, "DDE Services cannot be established.");
    EXPECT_EQ(Messages()[0].caption, "Vexlar Charts");
    // The mask keeps bits 4 to 7, so the added 0x1000 cannot disturb the icon comparison.
    EXPECT_EQ(Messages()[0].flags & 0xF0u, static_cast<unsigned>(MbIconWarning));
    EXPECT_TRUE(Messages()[0].flags & 0x1000u) << "the notice must not stop the program";
    StopProgramService();  // nothing to stop
    DestroyWnd(frame);
    ProcessPendingMessages();
    // Both recorders stay installed through shutdown, so a second notice raised there would still
    // be counted below.
    SetMessageBoxImpl(nullptr);
    SetModelessMessageBoxImpl(nullptr);
    EXPECT_EQ(Messages().size(), 1u);
}

}  // namespace
