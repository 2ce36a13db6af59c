// Dialogs and message boxes over a frame, offscreen: each stays above the frame's
// top-level window whatever window below the frame owns it, and the frame has the
// keyboard focus again once it has closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <vector>
#include <QAbstractButton>

#include "platform/dialog.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {

std::vector<int> frameCommands;

MsgResult Proc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgCommand) frameCommands.push_back(static_cast<int>(ParamLowUnsigned(wp)));
    return DefaultWndProc(w, msg, wp, lp);
}

MsgResult EndAtOnce(WindowHandle, unsigned, MsgParam, MsgParam) { return 0; }

class DialogOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPlatform();
        static bool registered = false;
        if (!registered) {
            WindowClass c;
            c.name = "OwnerTestWnd";
            c.proc = Proc;
            registered = RegisterWindowClass(c);
        }
        frame = CreateWnd("OwnerTestWnd", "frame", StyleVisible, Rect{10, 10, 700, 500}, nullptr, 0);
        MdiClientInfo info{nullptr, 6000};
        client = CreateWnd("mdiclient", "", StyleChild | StyleVisible, Rect{0, 0, 680, 480}, frame, 1, &info);
        const Rect any{DefaultPosition, DefaultPosition, DefaultPosition, DefaultPosition};
        chart = MdiCreateChild(client, "OwnerTestWnd", "chart", 0, any, nullptr);
        plot = CreateWnd("OwnerTestWnd", "", StyleChild | StyleVisible, Rect{0, 0, 100, 100}, chart, 6);
        ASSERT_TRUE(frame && client && chart && plot);
        ActivateWnd(frame);
        ProcessPendingMessages();
        frameCommands.clear();
    }
    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        DestroyWnd(frame);
        ProcessPendingMessages();
    }
    static DialogTemplate Template() {
        DialogTemplate t;
        t.caption = "Owned";
        t.width = 200;
        t.height = 120;
        t.controls = {{IdOkButton, ControlPushButton, "OK", Rect{10, 10, 90, 34}, 0}};
        return t;
    }
    WindowHandle frame = nullptr, client = nullptr, chart = nullptr, plot = nullptr;
};

// A modal dialog owned by the frame, a chart or a plot inside a chart, and a
// modeless one: each is kept above the frame; closing a modal one gives the
// frame the keyboard focus back.
TEST_F(DialogOwnerTest, DialogsStayAboveTheFrameAndGiveItTheFocusBack) {
    for (WindowHandle owner : {frame, chart, plot}) {
        struct Seen {
            WindowHandle frame;
            WindowHandle above = nullptr;
        } seen{frame};
        SetModalDialogHook(
            [](WindowHandle dialog, void* context) {
                static_cast<Seen*>(context)->above = GetStackingOwner(dialog);
                EndDialog(dialog, IdOkButton);
            },
            &seen);
        EXPECT_EQ(RunDialog(owner, Template(), EndAtOnce), IdOkButton);
        ProcessPendingMessages();
        EXPECT_EQ(seen.above, frame) << GetWndText(owner);
        EXPECT_EQ(GetActiveTopLevel(), frame) << "the frame has the keys again after a dialog of " << GetWndText(owner);
    }
    WindowHandle modeless = CreateModelessDialog(chart, Template(), EndAtOnce);
    ASSERT_NE(modeless, nullptr);
    EXPECT_EQ(GetStackingOwner(modeless), frame);
    DestroyDialog(modeless);
    ProcessPendingMessages();
}

TEST_F(DialogOwnerTest, AMessageBoxStaysAboveTheFrameAndGivesItTheFocusBack) {
    QWindow* frameWindow = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == "frame") frameWindow = top->windowHandle();
    ASSERT_NE(frameWindow, nullptr);
    bool above = false;
    QTimer::singleShot(20, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        above = box->windowHandle() && box->windowHandle()->transientParent() == frameWindow;
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ShowMessageBox(plot, "Cannot find or open the requested file!", "Error", MbOk | MbIconError), IdOk);
    ProcessPendingMessages();
    EXPECT_TRUE(above) << "the box is kept above the frame";
    EXPECT_EQ(GetActiveTopLevel(), frame);
}

// A key pressed in a modeless window of the frame (the data window) is the frame's
// accelerator; in a modal dialog it is the dialog's own.
TEST_F(DialogOwnerTest, AModelessOwnedWindowTakesTheFramesKeysAndAModalDialogDoesNot) {
    SetAccelerators(frame, {{KeyF4, 0, 125}});
    WindowHandle modeless = CreateModelessDialog(frame, Template(), EndAtOnce);
    ASSERT_NE(modeless, nullptr);
    ActivateWnd(modeless);
    ProcessPendingMessages();
    SimulateKeyPress(KeyF4, 0);
    EXPECT_EQ(frameCommands, std::vector<int>{125});
    DestroyDialog(modeless);
    frameCommands.clear();
    SetModalDialogHook(
        [](WindowHandle dialog, void*) {
            SimulateKeyPress(KeyF4, 0);
            EndDialog(dialog, IdOkButton);
        },
        nullptr);
    RunDialog(frame, Template(), EndAtOnce);
    ProcessPendingMessages();
    EXPECT_TRUE(frameCommands.empty()) << "no frame command while a modal dialog runs";
}

}  // namespace
