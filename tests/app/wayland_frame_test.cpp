// The program as a native Wayland client, run by wayland_frame.sh under a headless
// compositor: the frame opens a chart and a dialog, and "WindowPos" keeps the
// position it was read with (a Wayland client is told none) beside the new size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/chart_integration.h"
#include "app/frame.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "chartwin/chart_window.h"
#include "platform/dialog.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "support/temp_dir.h"

namespace {

TEST(WaylandFrame, OpensAChartAndADialogAndKeepsNoMadeUpPosition) {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    // A prefix test, so platform names that merely begin with "wayland" pass too. Under another
    // platform the test fails here instead of checking the wrong thing.
    ASSERT_TRUE(platform && std::string(platform).rfind("wayland", 0) == 0) << "run by wayland_frame.sh";
    TempDir home;
    setenv("VEXLAR_HOME", home.path().c_str(), 1);
    // Written before the frame starts, since the frame takes its position from here and the last
    // checks expect 100,200 back.
    home.Write("VEXLAR.INI", "[Main]\nWindowPos=100,200,900,600\nPromptGroup=0\nTourGuide=0\n");
    ProfileFlushCache();
    StartPlatform();
    EXPECT_FALSE(WindowPositionsKnown()) << "a Wayland client is told no window position";
    // Static, so the handler can count without capturing anything. It answers OK at once; a real
    // box would wait for a user who is not there.
    static int messages = 0;
    SetMessageBoxImpl([](WindowHandle, const char*, const char*, unsigned) { return ++messages, int(IdOk); });
    InstallChartIntegration();
    WindowHandle frame = StartFrameForTests();
    ASSERT_NE(frame, nullptr);
    ProcessPendingMessages();

    WindowHandle chart = OpenDataFile(VEXLAR_SOURCE_DIR "/samples/ACME.CSV");
    ProcessPendingMessages();
    ASSERT_NE(chart, nullptr);
    EXPECT_NE(ChartDataOf(chart), nullptr);

    static bool shown = false;
    // The hook must be in place before the command is sent, because a modal dialog holds up
    // SendMsg until it closes. It notes the visibility first, as the click on OK ends the dialog.
    SetModalDialogHook(
        [](WindowHandle dialog, void*) {
            shown = IsWndVisible(dialog);
            ClickDlgItem(dialog, IdOkButton);
        },
        nullptr);
    SendMsg(frame, MsgCommand, CmdChartOptions);
    SetModalDialogHook(nullptr, nullptr);
    ProcessPendingMessages();
    EXPECT_TRUE(shown) << "Options > Chart was shown";

    // The origin 0,0 asked for here must not reach the settings; only the size may change.
    MoveWnd(frame, Rect{0, 0, 1000, 640});
    ProcessPendingMessages();
    DestroyWnd(frame);
    ProcessPendingMessages();
    SetMessageBoxImpl(nullptr);
    EXPECT_EQ(messages, 0);
    // Read after the frame is destroyed and its messages are handled, so the position has been
    // saved by then.
    const std::string saved = ProfileReadText("Main", "WindowPos", "", SettingsFile());
    int l = 0, t = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(saved.c_str(), "%d,%d,%d,%d", &l, &t, &w, &h), 4) << saved;
    EXPECT_EQ(l, 100) << saved;
    EXPECT_EQ(t, 200) << saved;
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
}

}  // namespace
