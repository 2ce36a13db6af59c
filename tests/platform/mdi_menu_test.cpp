// MDI frame, client and children, and menus, on real windows offscreen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <functional>
#include <string>
#include <vector>

#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/window.h"

namespace {

// Drives the platform layer's MDI windows and menus and checks the outcome through its handles
// and, in places, through the Qt widgets behind them. The fixture gives each test a new frame,
// menu bar and MDI client; the tests add children, then issue calls or simulated menu commands and
// keys. The frame and the children share one window procedure, which offers every message to the
// handler a test has installed before the default processing. Handlers record what they see and
// let the message go on, so a test can compare both the messages and the resulting state.
std::function<MsgResult(WindowHandle, unsigned, MsgParam, MsgParam)> g_handler;
// A handler returns this to watch a message without answering it. Any other result, 0 included,
// ends the processing in Proc.
constexpr MsgResult Unhandled = -12345;

MsgResult Proc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (g_handler) {
        MsgResult r = g_handler(w, msg, wp, lp);
        if (r != Unhandled) return r;
    }
    return DefaultWndProc(w, msg, wp, lp);
}

// The comparisons are strict and right and bottom are exclusive, so neighbours sharing an edge,
// such as 0..300 and 300..600, do not overlap. Tiled children touch in just this way.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
long Area(const Rect& r) { return static_cast<long>(r.right - r.left) * (r.bottom - r.top); }

class MdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPlatform();
        // SetUp runs for each test but the classes are registered once per process. If a
        // registration fails the flag stays false and the next SetUp tries again.
        static bool registered = false;
        if (!registered) {
            WindowClass frame;
            frame.name = "TestFrame";
            frame.proc = Proc;
            WindowClass child;
            child.name = "TestChild";
            child.proc = Proc;
            registered = RegisterWindowClass(frame) && RegisterWindowClass(child);
        }
        g_handler = nullptr;
        windowMenu = nullptr;
        // Each entry holds a command, a text, flags and the items below it. Popups have command 0,
        // so the tests reach them by position: 0 File, 1 Tools, 2 Window. The command test relies
        // on 1027 starting checked and 1024 starting greyed.
        bar = CreateMenuFromTable({
            {0, "&File", MenuPopup, {{515, "&Open Chart...\tCtrl+O", 0, {}}, {0, "", MenuSeparator, {}}, {516, "E&xit", 0, {}}}},
            {0, "&Tools", MenuPopup, {{1027, "&Normal", MenuChecked, {}}, {1024, "Trend &Line", MenuGrayed, {}}}},
            {0, "&Window", MenuPopup, {{548, "&Cascade", 0, {}}, {550, "Tile &Vertical", 0, {}}}},
        });
        // Must come before the client is created, because the client is told through its creation
        // data which menu lists the children.
        windowMenu = GetSubMenu(bar, 2);
        frame = CreateWnd("TestFrame", "Frame", StyleVisible, Rect{0, 0, 640, 480}, nullptr, 0);
        SetWindowMenu(frame, bar);
        // 6000 is the command of the first child listed in the menu; a second child gets 6001.
        MdiClientInfo info{windowMenu, 6000};
        client = CreateWnd("mdiclient", "", StyleChild | StyleVisible, Rect{0, 0, 600, 400}, frame, 1, &info);
        ASSERT_TRUE(frame && client);
        EXPECT_EQ(MdiClientOf(frame), client);
    }
    void TearDown() override {
        // A handler captures locals of the test body by reference, and those are gone by now. It
        // has to be cleared before DestroyWnd, whose messages would otherwise still reach it.
        g_handler = nullptr;
        DestroyWnd(frame);
        ProcessPendingMessages();
    }
    // Creates a child at the default place with the default size. The new child also becomes the
    // active one, so after several calls the last is active.
    WindowHandle Child(const char* title, unsigned style = 0) {
        return MdiCreateChild(client, "TestChild", title, style, Rect{DefaultPosition, DefaultPosition, DefaultPosition, DefaultPosition}, nullptr);
    }
    MenuHandle bar = nullptr;
    MenuHandle windowMenu = nullptr;
    WindowHandle frame = nullptr, client = nullptr;
};

TEST_F(MdiTest, TileGivesNonOverlappingRectanglesThatFillTheClient) {
    // The counts include ones that make no even grid, such as 3 and 5, where the rectangles cannot
    // all come from one simple division.
    for (int n : {1, 2, 3, 4, 5}) {
        std::vector<WindowHandle> kids;
        for (int i = 0; i < n; ++i) kids.push_back(Child(("c" + std::to_string(i)).c_str()));
        for (bool sideBySide : {true, false}) {
            MdiTile(client, sideBySide);
            Rect area = GetClientRect(client);
            long total = 0;
            for (int i = 0; i < n; ++i) {
                // A child's rectangle is in client coordinates, so it is compared directly with 0
                // and the client's right and bottom.
                Rect r = GetWindowRect(kids[i]);
                EXPECT_GE(r.left, 0);
                EXPECT_GE(r.top, 0);
                EXPECT_LE(r.right, area.right);
                EXPECT_LE(r.bottom, area.bottom);
                total += Area(r);
                for (int j = 0; j < i; ++j) EXPECT_FALSE(Overlap(r, GetWindowRect(kids[j]))) << n << " " << i << " " << j;
            }
            // The rectangles lie inside the client and do not overlap, so an equal sum of areas
            // means there is no gap either, not even a pixel column lost in rounding.
            EXPECT_EQ(total, Area(area)) << n;
            // The checks above would pass for columns and rows alike; with two children the shared
            // edge tells which direction was used.
            if (n == 2) {
                Rect a = GetWindowRect(kids[0]), b = GetWindowRect(kids[1]);
                if (sideBySide)
                    EXPECT_EQ(a.top, b.top);  // columns
                else
                    EXPECT_EQ(a.left, b.left);  // rows
            }
        }
        // The next count needs an empty client, or the children of this round would be tiled too.
        for (WindowHandle k : kids) MdiDestroyChild(k);
    }
}

// A child at the default place: the first fills the client less one cascade step, the
// next ones step down and right to the same bottom-right corner, and the steps start
// again before a child gets smaller than two thirds of the client.
TEST_F(MdiTest, DefaultPlacesCascadeFromTheWholeClientLessOneStep) {
    const Rect area = GetClientRect(client);
    const Rect first = GetWindowRect(Child("a"));
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 0);
    // The step is measured from the first child instead of being fixed here; the test only demands
    // that it is between 1 and 59 pixels and the same in both directions.
    const int step = area.right - first.right;
    EXPECT_GT(step, 0);
    EXPECT_LT(step, 60);
    EXPECT_EQ(area.bottom - first.bottom, step);
    const Rect second = GetWindowRect(Child("b"));
    EXPECT_EQ(second.left, step);
    EXPECT_EQ(second.top, step);
    EXPECT_EQ(second.right, first.right);
    EXPECT_EQ(second.bottom, first.bottom);
    // Two children exist already, so the count goes on from 2. A left edge of 0 means the steps
    // started again and ends the test well; running out of the loop is the failure. For a client
    // 600 wide and a step of 25, no child may be narrower than 400 - 25 = 375.
    for (int i = 2; i < 20; ++i) {
        const Rect r = GetWindowRect(Child("c"));
        EXPECT_GE(r.right - r.left, (area.right - area.left) * 2 / 3 - step) << i;
        EXPECT_EQ(r.right, first.right) << i;
        if (r.left == 0) return;  // started again
    }
    ADD_FAILURE() << "the steps never start again";
}

// Icons come forward: a child minimised, another activated over it, and Arrange Icons
// puts the icon in front of every restored child again.
TEST_F(MdiTest, ArrangedIconsStandInFrontOfTheRestoredChildren) {
    std::vector<WindowHandle> kids{Child("icon"), Child("b"), Child("c")};
    // The order matters: activating the other two after minimising the first raises them over the
    // icon, so that arranging has something to change.
    MdiMinimize(kids[0]);
    MdiActivate(kids[1]);
    MdiActivate(kids[2]);
    MdiArrangeIcons(client);
    // The platform handles do not give the Qt objects, so the area is found through the subwindow
    // with the title "icon". That title must therefore be unique among the widgets.
    QMdiArea* area = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && sub->windowTitle() == "icon") area = sub->mdiArea();
    ASSERT_NE(area, nullptr);
    // Qt lists the stacking order from back to front, so the last entry is the topmost window.
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    ASSERT_FALSE(stack.isEmpty());
    EXPECT_EQ(stack.last()->windowTitle(), "icon") << "the icon is in front";
    EXPECT_TRUE(IsWndMinimized(kids[0]));
}

TEST_F(MdiTest, CascadeStepsTheChildrenWithTheActiveOneInFront) {
    std::vector<WindowHandle> kids{Child("a"), Child("b"), Child("c")};
    // The middle child is made active, since the last one created would already be at the end of
    // the order and its move to the last step would not show.
    MdiActivate(kids[1]);
    MdiCascade(client);
    // Stacked in the child order with the active child moved to the last step.
    std::vector<WindowHandle> order{kids[0], kids[2], kids[1]};
    Rect first = GetWindowRect(order[0]), second = GetWindowRect(order[1]), third = GetWindowRect(order[2]);
    int step = second.left - first.left;
    EXPECT_GT(step, 0);
    EXPECT_EQ(second.top - first.top, step);
    EXPECT_EQ(third.left - second.left, step);
    EXPECT_EQ(third.top - second.top, step);
    EXPECT_EQ(first.right - first.left, third.right - third.left);
    EXPECT_EQ(MdiGetActive(client), kids[1]);
}

TEST_F(MdiTest, ChildOrderIsStableAndNextPreviousFollowIt) {
    std::vector<std::pair<WindowHandle, WindowHandle>> activations;
    // MsgMdiActivate carries the child losing the activation in wp and the one gaining it in lp.
    // Recording only when the receiver is the one in lp leaves out a message sent to the child
    // that is losing it.
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) -> MsgResult {
        if (msg == MsgMdiActivate && w == reinterpret_cast<WindowHandle>(lp))
            activations.emplace_back(reinterpret_cast<WindowHandle>(wp), w);
        return Unhandled;
    };
    WindowHandle a = Child("a"), b = Child("b"), c = Child("c");
    EXPECT_EQ(MdiGetActive(client), c);  // a new child is activated
    MdiActivate(a);
    MdiActivate(c);
    MdiActivate(b);
    // The activations ran a, c, b, yet the list keeps the order of creation.
    EXPECT_EQ(MdiChildren(client), (std::vector<WindowHandle>{a, b, c}));
    ASSERT_FALSE(activations.empty());
    EXPECT_EQ(activations.back(), std::make_pair(c, b));
    // With false the step goes forward in the child order, b to c and then round the end to a;
    // with true it goes back, from a round the start to c.
    MdiNext(client, false);
    EXPECT_EQ(MdiGetActive(client), c);
    MdiNext(client, false);
    EXPECT_EQ(MdiGetActive(client), a);
    MdiNext(client, true);
    EXPECT_EQ(MdiGetActive(client), c);
    // b is not active here, so its removal must change the list without touching the activation.
    MdiDestroyChild(b);
    EXPECT_EQ(MdiChildren(client), (std::vector<WindowHandle>{a, c}));
    MdiDestroyChild(c);  // the active one: another child becomes active
    EXPECT_EQ(MdiGetActive(client), a);
}

TEST_F(MdiTest, ChildrenCreatedMinimisedOrMaximisedAndTheMenuShift) {
    WindowHandle small = Child("small", StyleMinimized);
    EXPECT_TRUE(IsWndMinimized(small));
    // A minimised child adds nothing to the bar, which keeps its three popups.
    EXPECT_EQ(MenuItemCount(bar), 3);
    WindowHandle big = Child("big", StyleMaximized);
    EXPECT_TRUE(IsWndMaximized(big));
    // The maximised child's system menu comes first in the bar: positions shift by one.
    EXPECT_EQ(MenuItemCount(bar), 4);
    EXPECT_EQ(GetSubMenu(bar, 3), windowMenu);
    // Looking up a popup by one of its commands gives the same menu whatever its position, so it
    // holds while the bar is shifted.
    EXPECT_EQ(FindMenuOf(bar, 548), windowMenu);
    MdiRestore(big);
    EXPECT_FALSE(IsWndMaximized(big));
    EXPECT_EQ(MenuItemCount(bar), 3);
    EXPECT_EQ(GetSubMenu(bar, 2), windowMenu);
    // The system menu's commands reach the child as system commands.
    MdiMaximize(big);
    std::vector<int> sys;
    // Returning Unhandled is essential: the default processing of the system command does the
    // restoring that is checked below.
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        if (msg == MsgSysCommand && w == big) sys.push_back(static_cast<int>(wp));
        return Unhandled;
    };
    // The command is given to the frame, but the handler must see it arrive at the maximised
    // child.
    EXPECT_TRUE(SimulateMenuCommand(frame, SysRestore));
    EXPECT_EQ(sys, (std::vector<int>{SysRestore}));
    EXPECT_FALSE(IsWndMaximized(big));
    MdiArrangeIcons(client);
    Rect icon = GetWindowRect(small), area = GetClientRect(client);
    EXPECT_EQ(icon.bottom, area.bottom);
    EXPECT_EQ(icon.left, 0);
}

TEST_F(MdiTest, WindowMenuListsTheChildrenAndActivatesThem) {
    WindowHandle a = Child("IBM.CSV"), b = Child("MSFT.CSV");
    (void)b;
    // The list is read only after the menu is opened, and it is opened again after a child is
    // destroyed, so that it shows the current children.
    SimulateMenuOpen(frame, 2);
    ASSERT_EQ(MenuItemCount(windowMenu), 5);  // two commands, a separator, two charts
    EXPECT_EQ(MenuItemText(windowMenu, 3), "&1 IBM.CSV");
    EXPECT_EQ(MenuItemCommand(windowMenu, 4), 6001);
    EXPECT_TRUE(IsMenuItemChecked(windowMenu, 6001));  // the active chart
    // 6000 stands for the first child listed, so choosing it moves the activation from b back to
    // a.
    EXPECT_TRUE(SimulateMenuCommand(frame, 6000));
    EXPECT_EQ(MdiGetActive(client), a);
    MdiDestroyChild(a);
    SimulateMenuOpen(frame, 2);
    EXPECT_EQ(MenuItemCount(windowMenu), 4);
    // The remaining child moves up and is numbered from 1 again.
    EXPECT_EQ(MenuItemText(windowMenu, 3), "&1 MSFT.CSV");
}

// Names beyond ASCII reach the toolkit as UTF-8: the child's title, its entry in the
// Window menu, and an edit's text both ways.
TEST_F(MdiTest, TitlesMenuEntriesAndEditsShowUtf8Names) {
    // A hex escape runs on as long as hex digits follow. The R after \x84 ends it here; a letter
    // from A to F in that place would be swallowed and need a split string.
    const char* name = "WEIZEN M\xC3\x84RZ 2024.CSV";
    const QString shown = QString::fromUtf8(name);
    WindowHandle chart = Child(name);
    SimulateMenuOpen(frame, 2);
    ASSERT_EQ(MenuItemText(windowMenu, 3), std::string("&1 ") + name);
    bool titled = false, listed = false;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) titled |= sub->windowTitle() == shown;
        if (auto* menu = qobject_cast<QMenu*>(w))
            for (QAction* a : menu->actions()) listed |= a->text() == "&1 " + shown;
    }
    EXPECT_TRUE(titled);
    EXPECT_TRUE(listed);
    // Renaming must reach the widget too. The flag is reset before the second search, or the first
    // title's success would hide a failure.
    SetWndText(chart, "K\xC3\xB6ln");
    titled = false;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) titled |= sub->windowTitle() == QString::fromUtf8("K\xC3\xB6ln");
    EXPECT_TRUE(titled);

    WindowHandle edit = CreateWnd("edit", "", StyleChild | StyleVisible, Rect{0, 0, 200, 24}, frame, 7);
    ASSERT_NE(edit, nullptr);
    SetWndText(edit, "B\xC3\xB6rse");
    QLineEdit* line = nullptr;
    // The edit's widget is found by its text, which at the same time proves that SetWndText
    // converted the bytes properly.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->text() == QString::fromUtf8("B\xC3\xB6rse")) line = e;
    ASSERT_NE(line, nullptr);
    // The other direction: the text is set on the Qt widget and must come back as UTF-8 bytes,
    // including the three bytes of the euro sign.
    line->setText(QString::fromUtf8("Z\xC3\xBCrich \xE2\x82\xAC"));
    EXPECT_EQ(GetWndText(edit), "Z\xC3\xBCrich \xE2\x82\xAC");
}

TEST_F(MdiTest, MenuItemsByCommandEnableCheckDeleteAndHelp) {
    std::vector<int> commands, help, popups;
    std::vector<unsigned> helpFlags;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) -> MsgResult {
        // Children share the window procedure, so messages to other windows are left out of the
        // records.
        if (w != frame) return Unhandled;
        if (msg == MsgCommand) commands.push_back(ParamLowUnsigned(wp));
        if (msg == MsgMenuSelect) {
            help.push_back(static_cast<int>(wp));
            helpFlags.push_back(static_cast<unsigned>(lp));
        }
        if (msg == MsgInitMenuPopup) popups.push_back(static_cast<int>(lp));
        return Unhandled;
    };
    // The greyed item is refused and sends nothing. The list compared below would start with an
    // additional 1024 if it did.
    EXPECT_FALSE(SimulateMenuCommand(frame, 1024));  // greyed
    EXPECT_TRUE(EnableMenuItem(bar, 1024, true));
    EXPECT_TRUE(SimulateMenuCommand(frame, 1024));
    EXPECT_TRUE(SimulateMenuCommand(frame, 515));
    EXPECT_EQ(commands, (std::vector<int>{1024, 515}));
    EXPECT_TRUE(IsMenuItemChecked(bar, 1027));
    CheckMenuItem(bar, 1027, false);
    CheckMenuItem(bar, 1024, true);
    EXPECT_FALSE(IsMenuItemChecked(bar, 1027));
    EXPECT_TRUE(IsMenuItemChecked(bar, 1024));
    MenuHandle file = GetSubMenu(bar, 0);
    EXPECT_EQ(MenuItemCount(file), 3);
    EXPECT_TRUE(DeleteMenuItemAt(file, 1));  // the separator
    // Given the bar, the call finds the command inside the File popup. The file menu goes from
    // three items to one, and a second deletion of 516 reports false.
    EXPECT_TRUE(DeleteMenuItem(bar, 516));
    EXPECT_EQ(MenuItemCount(file), 1);
    EXPECT_FALSE(DeleteMenuItem(bar, 516));
    EXPECT_FALSE(EnableMenuItem(bar, 9999, true));
    // The message's lp holds the position of the popup in the bar, here 1 for Tools.
    SimulateMenuOpen(frame, 1);
    EXPECT_EQ(popups, (std::vector<int>{1}));
    // A highlighted item's help is the last word, not the bar's echo of it.
    help.clear();
    SimulateMenuHover(frame, 515);
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), 515);
    // Closing the menu says so, so that the help goes with it.
    helpFlags.clear();
    SimulateMenuClose(frame, 0);
    ASSERT_EQ(helpFlags.size(), 1u);
    EXPECT_TRUE(helpFlags[0] & MenuSelectClosed);
    // A popup of our own, built from a table, sends its command to the target.
    MenuHandle popup = CreateMenuFromTable({{108, "Attachments...", 0, {}}, {506, "Parameters...", MenuGrayed, {}}}, true);
    EXPECT_FALSE(IsMenuItemEnabled(popup, 506));
    EXPECT_TRUE(IsMenuItemEnabled(popup, 108));
    // The hook takes the place of the user's choice: a menu tracked at x = 1 yields 108, at any
    // other x the greyed 506.
    SetPopupMenuHook([](MenuHandle, WindowHandle, Point p) { return p.x == 1 ? 108 : 506; });
    commands.clear();
    EXPECT_EQ(TrackPopupMenu(popup, client, Point{1, 1}, frame), 108);
    EXPECT_EQ(TrackPopupMenu(popup, client, Point{2, 1}, frame), 0);  // greyed: nothing chosen
    // The hook outlives this test unless it is removed.
    SetPopupMenuHook(nullptr);
    EXPECT_EQ(commands, (std::vector<int>{108}));
    DestroyMenu(popup);
}

TEST_F(MdiTest, MdiKeysCloseAndSwitchTheActiveChild) {
    WindowHandle a = Child("a"), b = Child("b"), c = Child("c");
    // None of the keys pressed below is in this table, so the MDI keys have to work beside the
    // frame's own accelerators.
    SetAccelerators(frame, {{KeyTab, 0, 538}});
    std::vector<int> sys;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        if (msg == MsgSysCommand && (w == a || w == b || w == c)) sys.push_back(static_cast<int>(wp));
        return Unhandled;
    };
    ActivateWnd(frame);
    MdiActivate(b);
    // From b, Ctrl+F6 goes forward to c, with Shift it goes back to b, and Ctrl+F4 then closes b.
    // Each key must arrive as a system command at a child and, left unhandled, take effect through
    // the default processing.
    SimulateKeyPress(KeyF6, ModControl);
    EXPECT_EQ(MdiGetActive(client), c);
    SimulateKeyPress(KeyF6, ModControl | ModShift);
    EXPECT_EQ(MdiGetActive(client), b);
    SimulateKeyPress(KeyF4, ModControl);
    EXPECT_EQ(sys, (std::vector<int>{SysNextWindow, SysPrevWindow, SysClose}));
    EXPECT_FALSE(IsWnd(b));
    EXPECT_EQ(MdiChildren(client), (std::vector<WindowHandle>{a, c}));
}

}  // namespace
