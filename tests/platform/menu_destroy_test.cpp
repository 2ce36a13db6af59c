// A menu item's command may destroy the menu it was chosen from (File > Exit
// destroys the frame with its menu bar; closing a maximised child removes its
// system popup from the bar). The toolkit is still inside that item's activation
// then: its menu must outlive the command and go only after the current message.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>

#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace {

// Hook that both window classes consult. The tests store lambdas here that capture their locals by
// reference, so it must be empty again before any message can arrive after the test body has
// returned.
std::function<MsgResult(WindowHandle, unsigned, MsgParam, MsgParam)> g_handler;

// There is no fall-through value here: once a hook is set, its result is final, so each hook calls
// DefaultWndProc itself for what it does not handle.
MsgResult Proc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (g_handler) return g_handler(w, msg, wp, lp);
    return DefaultWndProc(w, msg, wp, lp);
}

// Finds the toolkit's bar through the visible top-level window titled "Frame". The title given in
// SetUp must stay the same, or this returns null.
QMenuBar* BarOf(WindowHandle frame) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->windowTitle() == "Frame")
            if (auto* bar = top->findChild<QMenuBar*>()) return bar;
    return nullptr;
}

// Compares the raw text, ampersand included: "E&xit" matches, "Exit" would not.
QAction* ActionIn(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Chooses the item with the keyboard in the open popup, as a user does: the
// toolkit runs the item's activation, and the command, inside its key handling.
void ChooseInPopup(QMenu* menu, QAction* item) {
    // popup() returns at once, where exec() would block in a loop of its own and the key could not
    // be sent.
    menu->popup(QPoint(10, 10));
    menu->setActiveAction(item);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Delivery is synchronous: when this returns the command has run, but deletions deferred to
    // the event loop are still pending.
    QApplication::sendEvent(menu, &press);
}

class MenuDestroyTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPlatform();
        static bool registered = false;
        if (!registered) {
            WindowClass cls;
            cls.name = "MenuDestroyFrame";
            cls.proc = Proc;
            WindowClass child = cls;
            child.name = "MenuDestroyChild";
            // Registration lasts for the process, so it happens once; if either class fails, the
            // flag stays false and the next SetUp tries again.
            registered = RegisterWindowClass(cls) && RegisterWindowClass(child);
        }
        g_handler = nullptr;
        // Positions matter: File is submenu 0 and Window is submenu 1, and the code below and the
        // tests look them up by index.
        MenuHandle bar = CreateMenuFromTable({
            {0, "&File", MenuPopup, {{515, "&Open", 0, {}}, {516, "E&xit", 0, {}}}},
            {0, "&Window", MenuPopup, {{548, "&Cascade", 0, {}}}},
        });
        frame = CreateWnd("MenuDestroyFrame", "Frame", StyleVisible, Rect{0, 0, 640, 480}, nullptr, 0);
        SetWindowMenu(frame, bar);
        MdiClientInfo info{GetSubMenu(bar, 1), 6000};
        client = CreateWnd("mdiclient", "", StyleChild | StyleVisible, Rect{0, 0, 600, 400}, frame, 1, &info);
        ASSERT_TRUE(frame && client);
        ProcessPendingMessages();
    }
    void TearDown() override {
        g_handler = nullptr;
        // The Exit test has already destroyed the frame by now.
        if (IsWnd(frame)) DestroyWnd(frame);
        ProcessPendingMessages();
    }
    WindowHandle frame = nullptr, client = nullptr;
};

TEST_F(MenuDestroyTest, ExitChosenFromTheBarDestroysTheFrameAfterTheItemsActivation) {
    QMenuBar* bar = BarOf(frame);
    ASSERT_TRUE(bar);
    // QPointer turns null when its object is deleted, so survival can be checked without touching
    // freed memory.
    QPointer<QMenuBar> barAlive = bar;
    QPointer<QMenu> fileAlive = bar->actions().at(0)->menu();
    ASSERT_TRUE(fileAlive);
    bool destroyedInCommand = false, menusAliveInCommand = false;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) -> MsgResult {
        if (w == frame && msg == MsgCommand && ParamLowUnsigned(wp) == 516) {
            // The window handle must be dead at once, inside the command; just the toolkit's menu
            // objects may linger.
            destroyedInCommand = DestroyWnd(w) && !IsWnd(w);
            menusAliveInCommand = barAlive && fileAlive;
            return 0;
        }
        return DefaultWndProc(w, msg, wp, lp);
    };
    ChooseInPopup(fileAlive, ActionIn(fileAlive, "E&xit"));
    EXPECT_TRUE(destroyedInCommand);
    EXPECT_TRUE(menusAliveInCommand) << "the menu was freed inside its own item's activation";
    ProcessPendingMessages();
    EXPECT_FALSE(fileAlive) << "the destroyed menu is freed once the message is done";
    EXPECT_FALSE(barAlive);
}

TEST_F(MenuDestroyTest, MaximisedChildClosedFromItsSystemPopupInTheBar) {
    WindowHandle child = MdiCreateChild(client, "MenuDestroyChild", "Chart", StyleMaximized,
                                        Rect{DefaultPosition, DefaultPosition, DefaultPosition, DefaultPosition}, nullptr);
    ASSERT_TRUE(child);
    ProcessPendingMessages();
    MenuHandle menu = GetWindowMenu(frame);
    // Three entries: the system popup at index 0, then File and Window, each shifted by one.
    ASSERT_EQ(MenuItemCount(menu), 3) << "the maximised child's system popup leads the bar";
    QMenuBar* bar = BarOf(frame);
    ASSERT_TRUE(bar);
    QPointer<QMenu> systemAlive = bar->actions().at(0)->menu();
    ASSERT_TRUE(systemAlive);
    QAction* close = nullptr;
    for (QAction* a : systemAlive->actions())
        if (a->text().startsWith("&Close")) close = a;
    ASSERT_TRUE(close);
    bool closedInCommand = false, popupAliveInCommand = false;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) -> MsgResult {
        // Default processing runs first because it does the closing; the lines after it see the
        // state just after the child is gone, still inside the activation.
        MsgResult r = DefaultWndProc(w, msg, wp, lp);
        if (w == child && msg == MsgSysCommand && wp == SysClose) {
            closedInCommand = !IsWnd(child);
            popupAliveInCommand = static_cast<bool>(systemAlive);
        }
        return r;
    };
    ChooseInPopup(systemAlive, close);
    EXPECT_TRUE(closedInCommand);
    EXPECT_TRUE(popupAliveInCommand) << "the system popup was freed inside its own Close";
    // Checked before the pump: the handle-level menu shrinks from 3 to 2 immediately, while the
    // popup object is freed later.
    EXPECT_EQ(MenuItemCount(menu), 2) << "the bar drops the system popup at once";
    ProcessPendingMessages();
    EXPECT_FALSE(systemAlive);
    EXPECT_TRUE(IsWnd(frame));
}

TEST_F(MenuDestroyTest, ItemDeletedByItsOwnCommandGoesAfterTheMessage) {
    QMenu* file = BarOf(frame)->actions().at(0)->menu();
    QPointer<QAction> openAlive = ActionIn(file, "&Open");
    ASSERT_TRUE(openAlive);
    bool aliveInCommand = false;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) -> MsgResult {
        if (w == frame && msg == MsgCommand && ParamLowUnsigned(wp) == 515) {
            // The bar's handle is passed although item 515 sits in the File popup, so the deletion
            // has to find the id inside submenus.
            EXPECT_TRUE(DeleteMenuItem(GetWindowMenu(w), 515));
            aliveInCommand = static_cast<bool>(openAlive);
            return 0;
        }
        return DefaultWndProc(w, msg, wp, lp);
    };
    ChooseInPopup(file, openAlive);
    EXPECT_TRUE(aliveInCommand);
    EXPECT_FALSE(file->actions().contains(openAlive.data())) << "the item leaves the menu at once";
    // Of Open and Exit, only Exit is left.
    EXPECT_EQ(MenuItemCount(GetSubMenu(GetWindowMenu(frame), 0)), 1);
    ProcessPendingMessages();
    EXPECT_FALSE(openAlive);
}

}  // namespace
