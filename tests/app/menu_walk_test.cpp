// Every item of menu 147 chosen as a user would, with a chart open: each does its
// work (a dialog is cancelled, a file chooser declined) and none answers that it is
// not available.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/chart_integration.h"
#include "app/dialog_integration.h"
#include "app/frame.h"
#include "app/group_commands.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "platform/app_files.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"

namespace {

// Drives the real frame in the test's own process, with hooks in place of the user: message boxes,
// modal dialogs and file choosers are answered by code, so the walk needs nobody at the keyboard.
// SetUp installs the hooks before it starts the frame, and TearDown takes them out again. The test
// flattens the menu table into command ids and sends them one after another. The hooks leave what
// they saw in shown and dialogs, current ties a message to the command being run, and the test
// judges these records after the walk.
const std::string kSamples = VEXLAR_SOURCE_DIR "/samples";

// One message box, stamped with the value of current when it appeared. A message raised while the
// sample is reopened carries the previous command, or 0 before the first one.
struct Shown {
    int command = 0;
    std::string text;
};
std::vector<Shown> shown;
std::vector<std::string> dialogs;
int current = 0;

// Ends whatever modal dialog a command opens, as a user who changes their mind.
void CancelDialog(WindowHandle dialog, void*) {
    // The caption is read first, since the steps below may destroy the window. They go from mild
    // to forced: Cancel if there is such a button, then a close message and at last EndDialog, the
    // later two only while the dialog is still up.
    dialogs.push_back(GetWndText(dialog));
    if (HasDlgItem(dialog, IdCancelButton)) ClickDlgItem(dialog, IdCancelButton);
    if (IsDialog(dialog) && IsWndVisible(dialog)) SendMsg(dialog, MsgClose);
    if (IsDialog(dialog) && IsWndVisible(dialog)) EndDialog(dialog, IdCancelButton);
}

void CollectCommands(const std::vector<MenuItem>& items, std::vector<int>& out) {
    for (const MenuItem& item : items) {
        // A popup adds its children but not itself.
        if (item.flags & MenuPopup) CollectCommands(item.items, out);
        else if (!(item.flags & MenuSeparator) && item.command != 0) out.push_back(item.command);
    }
}

class MenuWalkTest : public ::testing::Test {
protected:
    TempDir home, noTools;
    std::string path;
    WindowHandle frame = nullptr;

    void SetUp() override {
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        home.Write("VEXLAR.INI", "[Main]\nWindowPos=0,0,1000,700\nPromptGroup=0\n");
        ProfileFlushCache();
        // No desktop viewer or printer tool can be started from here.
        path = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", noTools.path().c_str(), 1);
        StartPlatform();
        shown.clear();
        dialogs.clear();
        SetMessageBoxImpl([](WindowHandle, const char* text, const char*, unsigned flags) {
            shown.push_back({current, text});
            // Yes/No boxes are answered No and the others Cancel, so the walk confirms nothing.
            return static_cast<int>((flags & MbYesNo) == MbYesNo ? IdNo : IdCancel);
        });
        SetModalDialogHook(CancelDialog, nullptr);
        SetCommonDialogHook([](CommonDialogCall&, void*) { return false; }, nullptr);
        InstallChartIntegration();
        InstallDialogs();
        InstallGroupCommands();
        frame = StartFrameForTests();
        ASSERT_NE(frame, nullptr);
    }
    void TearDown() override {
        setenv("PATH", path.c_str(), 1);
        // The Exit step has already destroyed the frame; this is for a test that stopped early.
        if (IsWnd(frame)) DestroyWnd(frame);
        ProcessPendingMessages();
        CloseHelpWindow();
        SetModalDialogHook(nullptr, nullptr);
        SetCommonDialogHook(nullptr, nullptr);
        SetMessageBoxImpl(nullptr);
    }
    WindowHandle OpenSample() {
        WindowHandle chart = OpenDataFile(kSamples + "/ACME.CSV");
        ProcessPendingMessages();
        return chart;
    }
};

TEST_F(MenuWalkTest, EveryMenuItemDoesItsWorkAndNoneIsUnavailable) {
    ASSERT_NE(OpenSample(), nullptr);
    std::vector<int> commands;
    CollectCommands(FrameMenuTable(), commands);
    ASSERT_GT(commands.size(), 50u);
    int chosen = 0;
    for (int command : commands) {
        if (command == CmdExit) continue;  // last
        // An earlier command may have closed the last chart. Without a new one the chart commands
        // would be greyed and drop out of the walk.
        if (!MdiGetActive(MdiClientOf(frame))) ASSERT_NE(OpenSample(), nullptr) << "before " << command;
        current = command;
        SimulateMenuOpen(frame, 0);  // the menu state of an open menu
        if (!SimulateMenuCommand(frame, command)) continue;  // greyed for this chart
        ++chosen;
        ProcessPendingMessages();
        ASSERT_TRUE(IsWnd(frame)) << command;
    }
    EXPECT_GT(chosen, 50);
    for (const char* caption : {"Open Chart", "Chart Options", "File Import Options", "Font Options", "About"})
        EXPECT_NE(std::find(dialogs.begin(), dialogs.end(), caption), dialogs.end()) << caption;
    for (const Shown& s : shown)
        EXPECT_EQ(s.text.find("not available"), std::string::npos) << "command " << s.command << ": " << s.text;

    current = CmdExit;
    EXPECT_TRUE(SimulateMenuCommand(frame, CmdExit));
    ProcessPendingMessages();
    EXPECT_FALSE(IsWnd(frame)) << "Exit ends the program";
}

}  // namespace
