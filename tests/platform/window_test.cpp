// Window layer tests on real windows, offscreen.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"
#include "platform/offscreen.h"
#include "platform/window.h"

namespace {

// Every test window logs what it receives; behaviour is chosen per message by the test.
struct Log {
    // Filled by handlers that call Add, not by TestProc itself. SetUp empties it, so order checks
    // start clean in each test.
    std::vector<std::string> entries;
    void Add(const std::string& s) { entries.push_back(s); }
};
Log g_log;
// Behaviour of the current test. It usually captures test locals by reference, so it must not
// outlive the test body's last message.
std::function<MsgResult(WindowHandle, unsigned, MsgParam, MsgParam)> g_handler;

// Offers each message to the hook first and goes on to DefaultWndProc if there is no hook or it
// answers with the sentinel.
MsgResult TestProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (g_handler) {
        MsgResult r = g_handler(w, msg, wp, lp);
        // This literal must equal Unhandled, declared below. No handler can return this number as
        // a real result, while 0 counts as handled and stops default processing.
        if (r != -12345) return r;
    }
    return DefaultWndProc(w, msg, wp, lp);
}
constexpr MsgResult Unhandled = -12345;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPlatform();
        static bool registered = false;
        if (!registered) {
            WindowClass c;
            c.name = "TestWnd";
            c.proc = TestProc;
            // Two words give the valid indexes 0 and 1; the first test reads index 2 to check the
            // range.
            c.windowWords = 2;
            // The pixel tests depend on this blue: it marks unpainted areas and turns yellow when
            // inverted.
            c.background = MakeColor(0, 0, 255);
            registered = RegisterWindowClass(c);
        }
        g_log.entries.clear();
        g_handler = nullptr;
    }
    void TearDown() override {
        // Must come before the windows are destroyed: destruction sends messages, and the hook's
        // captured locals are already gone.
        g_handler = nullptr;
        // A test may have destroyed some of these itself, so each handle is checked before use.
        for (WindowHandle w : made)
            if (IsWnd(w)) DestroyWnd(w);
        ProcessPendingMessages();
    }
    // Creates a 400 by 300 window without a parent and records it for TearDown. Pass style 0 for
    // one that stays hidden. Children made directly with CreateWnd are not recorded, as they go
    // with their parent.
    WindowHandle Top(const char* title = "top", unsigned style = StyleVisible) {
        WindowHandle w = CreateWnd("TestWnd", title, style, Rect{0, 0, 400, 300}, nullptr, 0);
        made.push_back(w);
        return w;
    }
    std::vector<WindowHandle> made;
};

TEST_F(WindowTest, SendNestsReentersAndReturnsResults) {
    WindowHandle a = Top("a", 0);
    WindowHandle b = CreateWnd("TestWnd", "b", StyleChild, Rect{0, 0, 10, 10}, a, 5);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(GetParentWnd(b), a);
    EXPECT_EQ(GetChildById(a, 5), b);
    int depth = 0, maxDepth = 0;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        if (msg == 2000) {  // a asks b, b asks a back until the count runs out
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            // The innermost call, with wp 0, returns 1 and each of the five callers doubles it: 1,
            // 2, 4, 8, 16, 32. The wp values 5 down to 0 make six nested calls, hence maxDepth 6.
            MsgResult r = wp == 0 ? 1 : SendMsg(w == a ? b : a, 2000, wp - 1, 0) * 2;
            --depth;
            return r;
        }
        return Unhandled;
    };
    EXPECT_EQ(SendMsg(a, 2000, 5, 0), 32);
    EXPECT_EQ(maxDepth, 6);
    // A message to something that is not a window is answered with 0.
    EXPECT_EQ(SendMsg(nullptr, 2000, 3, 0), 0);

    // Window words are pointer-sized.
    MsgParam big = static_cast<MsgParam>(0x123456789abcLL);
    // The value needs more than 32 bits; cut to 32 it would read back as 0x56789abc. Index 1 is
    // the last valid word.
    SetWindowWord(b, 1, big);
    EXPECT_EQ(GetWindowWord(b, 1), big);
    EXPECT_EQ(GetWindowWord(b, 2), 0);  // out of range reads 0
}

TEST_F(WindowTest, PostRunsAfterTheCurrentMessageInOrder) {
    WindowHandle a = Top("a", 0);
    WindowHandle b = Top("b", 0);
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        if (msg == 3000) {
            // The targets alternate to show that posts to different windows share one queue: b1,
            // a2, b3 come out in posting order, not grouped by window.
            PostMsg(b, 3001, 1);
            PostMsg(a, 3001, 2);
            PostMsg(b, 3001, 3);
            g_log.Add("3000 done");
            return 7;
        }
        if (msg == 3001) {
            g_log.Add(std::string(w == a ? "a" : "b") + std::to_string(wp));
            if (wp == 1) PostMsg(a, 3001, 4);  // queued behind the ones already waiting
            return 0;
        }
        return Unhandled;
    };
    // The sent message returns its 7 directly, and nothing posted during it has run by then.
    EXPECT_EQ(SendMsg(a, 3000), 7);
    EXPECT_EQ(g_log.entries, (std::vector<std::string>{"3000 done"}));
    // One call also delivers a4, which is posted while the queue is being drained.
    ProcessPendingMessages();
    EXPECT_EQ(g_log.entries, (std::vector<std::string>{"3000 done", "b1", "a2", "b3", "a4"}));

    // Messages posted to a window destroyed meanwhile are dropped.
    g_log.entries.clear();
    // Queued while b is still alive, so this tests dropping at delivery; the post after DestroyWnd
    // tests refusal at posting time.
    PostMsg(b, 3001, 9);
    DestroyWnd(b);
    EXPECT_FALSE(PostMsg(b, 3001, 10));
    ProcessPendingMessages();
    EXPECT_TRUE(g_log.entries.empty());
}

TEST_F(WindowTest, PostsDuringAModalLoopWaitUntilItEnds) {
    WindowHandle owner = Top("owner", 0);
    WindowHandle dialog = Top("dialog", 0);
    bool done = false;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        if (msg == 4000) {
            g_log.Add((w == dialog ? "dialog" : "owner") + std::to_string(wp));
            // The two windows are unrelated top-level ones, so the loop disables the owner without
            // any parent link to the dialog.
            if (w == dialog) EXPECT_FALSE(IsWndEnabled(owner));  // no input to the owner meanwhile
            // The loop watches this variable while it runs, so setting it from inside a message
            // handler is what lets RunModalLoop return.
            if (w == dialog && wp == 2) done = true;  // the dialog ends itself
            return 0;
        }
        return Unhandled;
    };
    PostMsg(owner, 4000, 0);   // waiting before the loop starts
    PostMsg(dialog, 4000, 1);  // the dialog's own messages run inside the loop
    PostMsg(owner, 4000, 1);
    PostMsg(dialog, 4000, 2);
    // The queue holds owner0, dialog1, owner1, dialog2. The loop picks out the dialog's two and
    // leaves the owner's in their original order for the later pump.
    RunModalLoop(dialog, done);
    EXPECT_EQ(g_log.entries, (std::vector<std::string>{"dialog1", "dialog2"}));
    EXPECT_TRUE(IsWndEnabled(owner));
    EXPECT_TRUE(IsWndEnabled(dialog));
    ProcessPendingMessages();
    EXPECT_EQ(g_log.entries, (std::vector<std::string>{"dialog1", "dialog2", "owner0", "owner1"}));
}

TEST_F(WindowTest, FailedCreationLeavesNoWindowBehind) {
    WindowHandle parent = Top("parent", 0);
    WindowHandle inner = nullptr;
    bool destroyed = false;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam, MsgParam lp) -> MsgResult {
        // CreateWnd has not returned yet, so the new window can be recognised only by its id,
        // which is already readable during MsgCreate.
        if (msg == MsgCreate && GetWndId(w) == 9) {
            auto* info = reinterpret_cast<const CreateInfo*>(lp);
            // The last argument of CreateWnd arrives here unchanged; the address of a local serves
            // as a unique value to compare.
            EXPECT_EQ(info->createParam, &destroyed);
            // It makes a child of its own, then refuses.
            inner = CreateWnd("TestWnd", "inner", StyleChild, Rect{0, 0, 5, 5}, w, 1);
            // A result of -1 from MsgCreate refuses the window: CreateWnd then destroys what
            // exists so far and returns null.
            return -1;
        }
        // The id must still be readable while the window is being destroyed, otherwise this would
        // not match.
        if (msg == MsgDestroy && GetWndId(w) == 9) destroyed = true;
        return Unhandled;
    };
    WindowHandle w = CreateWnd("TestWnd", "failing", StyleChild | StyleVisible, Rect{0, 0, 50, 50}, parent, 9,
                               &destroyed);
    EXPECT_EQ(w, nullptr);
    EXPECT_TRUE(destroyed);
    // Ensures the inner child really was created; with a null handle the IsWnd check that follows
    // would prove nothing.
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(IsWnd(inner));
    // The parent must not keep a stale entry, neither in its child list nor in the lookup by id.
    EXPECT_TRUE(GetChildWindows(parent).empty());
    EXPECT_EQ(GetChildById(parent, 9), nullptr);
    // Unknown classes and bad parents fail too.
    EXPECT_EQ(CreateWnd("NoSuchClass", "", 0, Rect{}, nullptr, 0), nullptr);
    // The class exists here, so it is the child style without a parent that makes this fail.
    EXPECT_EQ(CreateWnd("TestWnd", "", StyleChild, Rect{}, nullptr, 0), nullptr);
}

TEST_F(WindowTest, SizeMessageArrivesOnUnchangedSizeAndForHiddenWindows) {
    WindowHandle parent = Top("parent");
    std::vector<std::pair<int, int>> sizes;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam, MsgParam lp) -> MsgResult {
        // The low word of lp is the width and the high word the height. Filtering on id 3 keeps
        // the parent's own size messages out.
        if (msg == MsgSize && GetWndId(w) == 3) sizes.emplace_back(ParamLow(lp), ParamHigh(lp));
        return Unhandled;
    };
    // Created hidden: it still hears its size at creation and on every move.
    WindowHandle child = CreateWnd("TestWnd", "c", StyleChild, Rect{0, 0, 30, 20}, parent, 3);
    ASSERT_TRUE(child);
    MoveWnd(child, Rect{5, 5, 65, 45});
    // An identical rectangle on purpose: the size message must be sent even though nothing
    // changes.
    MoveWnd(child, Rect{5, 5, 65, 45});
    MoveWnd(child, Rect{10, 10, 70, 50});  // moved, same size
    // One from creation at 30 by 20 and one from each of three moves, all 60 by 40 (65 - 5 and 45
    // - 5).
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0], std::make_pair(30, 20));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(sizes[i], std::make_pair(60, 40));
    EXPECT_FALSE(IsWndVisible(child));
    Rect r = GetWindowRect(child);
    // The child's rectangle reads back in the coordinates MoveWnd was given, with right exclusive:
    // 70 - 10 is the width of 60.
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 70);
    // A top-level window moved to its own rectangle stays where it is.
    MoveWnd(parent, Rect{30, 40, 430, 340});
    // GetWindowRect and MoveWnd must agree on what the rectangle covers. If one counted the window
    // decorations and the other did not, each round trip would shift or resize the window.
    Rect before = GetWindowRect(parent);
    MoveWnd(parent, before);
    Rect after = GetWindowRect(parent);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, 400);
    EXPECT_EQ(after.bottom - after.top, 300);
    // A bordered window's client area is one pixel in on each side.
    WindowHandle bordered = CreateWnd("TestWnd", "b", StyleChild | StyleBorder, Rect{0, 0, 30, 20}, parent, 4);
    Rect c = GetClientRect(bordered);
    // 30 less one pixel left and right is 28; 20 less one at top and bottom is 18.
    EXPECT_EQ(c.right, 28);
    EXPECT_EQ(c.bottom, 18);
    // Showing it does not repeat a size it has already reported.
    ShowWnd(child, ShowNormal);
    // Pumping gives a late size message from the toolkit the chance to arrive, so a duplicate
    // would be caught here.
    ProcessPendingMessages();
    EXPECT_EQ(sizes.size(), 4u);
    // A visible window hears each move once, with the new size.
    MoveWnd(child, Rect{0, 0, 90, 70});
    ProcessPendingMessages();
    ASSERT_EQ(sizes.size(), 5u);
    // The count went from 4 to exactly 5, so the direct report of the move and the toolkit's own
    // resize handling do not both send one.
    EXPECT_EQ(sizes[4], std::make_pair(90, 70));
}

TEST_F(WindowTest, TimerFiresUntilKilled) {
    WindowHandle w = Top("timer", 0);
    int fired = 0;
    g_handler = [&](WindowHandle, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        // The timer's id arrives in wp.
        if (msg == MsgTimer && wp == 7) ++fired;
        return Unhandled;
    };
    ASSERT_TRUE(SetTimer(w, 7, 5));
    // Caps the wait at five seconds, so a timer that never fires fails the test instead of hanging
    // it. Each pass blocks for at most 50 ms.
    QElapsedTimer clock;
    clock.start();
    while (fired < 2 && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(fired, 2);
    KillTimer(w, 7);
    int after = fired;
    // With a 5 ms period, 60 ms would leave room for about a dozen more ticks if the timer were
    // still running.
    clock.restart();
    while (clock.elapsed() < 60) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(fired, after);
    EXPECT_FALSE(SetTimer(w, 9, 0));  // no period, no timer
}

TEST_F(WindowTest, AcceleratorReachesTheFrameWhileAnEditHasFocus) {
    WindowHandle frame = Top("frame");
    WindowHandle edit = CreateWnd("edit", "", StyleChild | StyleVisible, Rect{10, 10, 200, 40}, frame, 100);
    ASSERT_TRUE(edit);
    // Each entry is a key, its modifiers and a command id. Tab appears twice, told apart by Shift
    // alone.
    SetAccelerators(frame, {{KeyTab, 0, 538}, {KeyTab, ModShift, 539}, {'O', ModControl, 515}, {KeyHome, 0, 536}});
    std::vector<int> commands;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        // Packs both halves of wp into one number: id 538 with a high word of 1 becomes 5381. The
        // trailing 1 in the expected values is thus the high word sent for an accelerator.
        if (msg == MsgCommand && w == frame) commands.push_back(ParamLowUnsigned(wp) * 10 + ParamHighUnsigned(wp));
        return Unhandled;
    };
    ActivateWnd(frame);
    // The focus has to be in the edit, since the point is that the frame's table is consulted
    // before the focused child gets the key.
    SetFocusWnd(edit);
    ProcessPendingMessages();
    SetWndText(edit, "ab");
    SimulateKeyPress(KeyTab, 0);
    SimulateKeyPress(KeyTab, ModShift);
    SimulateKeyPress('O', ModControl);
    SimulateKeyPress(KeyHome, 0);
    SimulateKeyPress('X', 0);  // not in the table: the edit gets it
    EXPECT_EQ(commands, (std::vector<int>{5381, 5391, 5151, 5361}));
    // The x landing at the end also shows that Home never reached the edit, where it would have
    // moved the caret to the front.
    EXPECT_EQ(GetWndText(edit), "abx");
    EXPECT_EQ(GetFocusWnd(), edit);
}

TEST_F(WindowTest, PaintingIsDeferredUntilUpdateAndRendersOffscreen) {
    WindowHandle top = Top("paint");
    int paints = 0;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        if (msg == MsgPaint) {
            // For MsgPaint, wp carries a pointer to the drawing context.
            auto* dc = reinterpret_cast<DrawContext*>(wp);
            // The top-level window also returns 0 but draws nothing, so it shows just its class
            // background.
            if (GetWndId(w) == 1) {
                ++paints;
                dc->FillRect(Rect{0, 0, 20, 20}, MakeColor(255, 0, 0));
            }
            return 0;
        }
        return Unhandled;
    };
    WindowHandle child = CreateWnd("TestWnd", "child", StyleChild | StyleVisible, Rect{50, 40, 150, 100}, top, 1);
    // Lets the first paint after creation finish. The checks then compare with the count so far,
    // as the number of initial paints is not fixed.
    ProcessPendingMessages();
    int before = paints;
    InvalidateWnd(child);
    EXPECT_EQ(paints, before);  // deferred
    UpdateWnd(child);
    EXPECT_EQ(paints, before + 1);  // at once
    UpdateWnd(child);
    EXPECT_EQ(paints, before + 1);  // nothing left to paint

    Image img = RenderWindow(top);
    ASSERT_FALSE(img.IsNull());
    Image childImg = RenderWindow(child);
    // The child spans x 50 to 150, so its image is 100 wide and has its own origin at 0,0.
    EXPECT_EQ(childImg.Width(), 100);
    EXPECT_EQ(childImg.Pixel(0, 0), MakeColor(255, 0, 0));
    // The right and bottom edges of a filled rectangle are exclusive: 19,19 is the last red pixel
    // and 20,20 is already background.
    EXPECT_EQ(childImg.Pixel(19, 19), MakeColor(255, 0, 0));
    EXPECT_EQ(childImg.Pixel(20, 20), MakeColor(0, 0, 255));  // class background
    // Drawing outside painting stays on the window; inverting it twice restores it.
    {
        // The block ends the context's lifetime before the window is rendered.
        auto dc = GetWindowDrawContext(child);
        dc->InvertRect(Rect{10, 10, 30, 30});
    }
    Image inverted = RenderWindow(child);
    // The inverted square spans 10 to 30 and overlaps the red one, which ends at 20. Pixel 25,25
    // was blue and turns yellow; 15,15 was red and turns cyan.
    EXPECT_EQ(inverted.Pixel(25, 25), MakeColor(255, 255, 0));
    EXPECT_EQ(inverted.Pixel(15, 15), MakeColor(0, 255, 255));
    {
        auto dc = GetWindowDrawContext(child);
        dc->InvertRect(Rect{10, 10, 30, 30});
    }
    Image restored = RenderWindow(child);
    // Compares the whole image with the one taken before the first inversion, so stray changes
    // outside the square fail too.
    for (int y = 0; y < restored.Height(); ++y)
        for (int x = 0; x < restored.Width(); ++x) ASSERT_EQ(restored.Pixel(x, y), childImg.Pixel(x, y));
    // Inverting above the children (a sizer line) shows over the child and toggles off.
    InvertOverChildren(top, Rect{0, 60, 400, 62});
    Image over = RenderWindow(top);
    // The child's origin is 50,40 in the top window, so 30,20 maps to 80,60: on the inverted line,
    // and just outside the child's red square.
    Point inTop = MapPoint(child, top, Point{30, 20});
    // The rendered image can be taller than the client area, for example by a menu bar. The height
    // difference converts a client row into an image row.
    EXPECT_EQ(over.Pixel(inTop.x, 60 + (over.Height() - GetClientRect(top).bottom)), MakeColor(255, 255, 0));
    InvertOverChildren(top, Rect{0, 60, 400, 62});
    Image back = RenderWindow(top);
    // The second inversion of the same strip must cancel the first, giving the child's blue again.
    EXPECT_EQ(back.Pixel(inTop.x, 60 + (back.Height() - GetClientRect(top).bottom)), MakeColor(0, 0, 255));
}

TEST_F(WindowTest, ScrollBarsReportEveryCodeAndMoveOnlyWhenSet) {
    WindowHandle parent = Top("scroll");
    WindowHandle bar = CreateWnd("scrollbar", "", StyleChild | StyleVisible | StyleHorizontal, Rect{0, 280, 400, 296},
                                 parent, 10);
    ASSERT_TRUE(bar);
    std::vector<std::pair<int, int>> got;
    g_handler = [&](WindowHandle, unsigned msg, MsgParam wp, MsgParam lp) -> MsgResult {
        // The low word of wp is the scroll code, the high word the thumb position, and lp the
        // handle of the bar that sent it.
        if (msg == MsgHScroll && reinterpret_cast<WindowHandle>(lp) == bar) got.emplace_back(ParamLow(wp), ParamHigh(wp));
        return Unhandled;
    };
    SetScrollRange(bar, 0, 50);
    SetScrollPos(bar, 70);
    EXPECT_EQ(GetScrollPos(bar), 50);  // clamped to the range
    SetScrollPos(bar, 20);
    for (int code : {ScrollLineUp, ScrollLineDown, ScrollPageUp, ScrollPageDown, ScrollTop, ScrollBottom})
        SimulateScroll(bar, code);
    SimulateScroll(bar, ScrollThumbTrack, 33);
    SimulateScroll(bar, ScrollThumbPosition, 34);
    // Six codes from the loop plus the two thumb messages, each delivered once and synchronously.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0].first, ScrollLineUp);
    EXPECT_EQ(got[5].first, ScrollBottom);
    EXPECT_EQ(got[6], std::make_pair(static_cast<int>(ScrollThumbTrack), 33));
    EXPECT_EQ(got[7], std::make_pair(static_cast<int>(ScrollThumbPosition), 34));
    // The thumb messages reported 33 and 34, yet the bar still stands at 20: the receiver has to
    // call SetScrollPos to move it.
    EXPECT_EQ(GetScrollPos(bar), 20);
    EXPECT_GT(ScrollBarExtent(), 0);

    // Buttons send their command to the parent.
    WindowHandle button = CreateWnd("button", "Zoom", StyleChild | StyleVisible, Rect{0, 0, 40, 20}, parent, 438);
    int clicked = 0;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) -> MsgResult {
        // A button's command carries its id in the low word of wp and its own handle in lp.
        if (msg == MsgCommand && w == parent && ParamLowUnsigned(wp) == 438 && reinterpret_cast<WindowHandle>(lp) == button)
            ++clicked;
        return Unhandled;
    };
    SimulateClick(button);
    EnableWnd(button, false);
    // A disabled button must stay silent, so the count remains at the one click made before.
    SimulateClick(button);
    EXPECT_EQ(clicked, 1);
}

TEST_F(WindowTest, DroppedFilesCarryTheirPathsAndPoint) {
    WindowHandle frame = Top("drop");
    AcceptDroppedFiles(frame, true);
    std::vector<std::string> paths;
    Point at;
    g_handler = [&](WindowHandle, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        if (msg == MsgDropFiles) {
            // wp points to the drop's data. The handler copies the paths and point out, so the
            // checks below do not depend on how long that structure lives.
            auto* d = reinterpret_cast<const DroppedFiles*>(wp);
            paths = d->paths;
            at = d->point;
            EXPECT_TRUE(d->inClientArea);
            return 0;
        }
        return Unhandled;
    };
    SimulateDrop(frame, {"/data/Master.CSV", "/data/ibm.tt"}, Point{12, 34});
    // Order and letter case are kept. No pump is needed before this, as the simulated drop
    // delivers its message directly.
    EXPECT_EQ(paths, (std::vector<std::string>{"/data/Master.CSV", "/data/ibm.tt"}));
    EXPECT_EQ(at.x, 12);
    EXPECT_EQ(at.y, 34);
}

TEST_F(WindowTest, MousePressesNotifyParentsAndCaptureRedirects) {
    WindowHandle top = Top("mouse");
    WindowHandle pane = CreateWnd("TestWnd", "pane", StyleChild | StyleVisible, Rect{20, 10, 220, 160}, top, 1);
    WindowHandle plot = CreateWnd("TestWnd", "plot", StyleChild | StyleVisible, Rect{5, 5, 105, 85}, pane, 2);
    ASSERT_TRUE(pane && plot);
    std::vector<std::string> got;
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) -> MsgResult {
        // Turns the handle into a name so that the log shows which window received what.
        std::string who = w == top ? "top" : w == pane ? "pane" : "plot";
        switch (msg) {
            case MsgParentNotify:
                got.push_back(who + " notify " + std::to_string(wp) + " " + std::to_string(ParamLow(lp)) + "," +
                              std::to_string(ParamHigh(lp)));
                return 0;
            // Breaks out to Unhandled rather than returning 0: it is DefaultWndProc that passes
            // the request on to the parent.
            case MsgMouseActivate: got.push_back(who + " activate"); break;
            case MsgLButtonDown:
            case MsgLButtonUp:
            case MsgLButtonDblClk:
            case MsgRButtonDown:
            case MsgMouseMove:
                got.push_back(who + " " + std::to_string(msg) + " " + std::to_string(wp) + " " +
                              std::to_string(ParamLow(lp)) + "," + std::to_string(ParamHigh(lp)));
                return 0;
            default: break;
        }
        return Unhandled;
    };
    SimulateMouse(plot, MsgRButtonDown, Point{10, 20});
    // Notifications run up the chain in parent coordinates, then the activation
    // request passes from the plot to its parents, then the press itself.
    EXPECT_EQ(got, (std::vector<std::string>{"pane notify 516 15,25", "top notify 516 35,35", "plot activate",
                                             "pane activate", "top activate", "plot 516 2 10,20"}));
    got.clear();
    // Without the double-click flag a second click is a press.
    SimulateMouse(plot, MsgLButtonDblClk, Point{1, 2}, MouseShift);
    // 513 is MsgLButtonDown, not the double-click that was simulated, and 5 combines the left
    // button's 1 with Shift's 4. Only the last entry is compared because notifications and
    // activation requests come before it.
    EXPECT_EQ(got.back(), "plot 513 5 1,2");
    got.clear();
    // While captured, another window's mouse messages go to the capture, in its coordinates.
    SetCapture(plot);
    EXPECT_EQ(GetCapture(), plot);
    // Sent to the pane at 150,100 but received by the plot, whose origin in the pane is 5,5: hence
    // 145,95.
    SimulateMouse(pane, MsgMouseMove, Point{150, 100}, MouseLeft);
    ReleaseCapture();
    // The same move after the release goes to the pane again, with its own coordinates and no
    // button in wp.
    SimulateMouse(pane, MsgMouseMove, Point{150, 100});
    EXPECT_EQ(got, (std::vector<std::string>{"plot 512 1 145,95", "pane 512 0 150,100"}));
    // The class cursor shows until a window sets another; the tool cursors are registered by number.
    RegisterToolCursors();
    EXPECT_EQ(GetWindowCursorShape(plot), CursorArrow);
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam, MsgParam) -> MsgResult {
        if (msg == MsgSetCursor && w == plot) {
            SetCursorShape(1004);
            // Any value but Unhandled keeps the message from DefaultWndProc, so the shape just set
            // is not replaced by the class cursor.
            return 1;
        }
        return Unhandled;
    };
    SimulateMouse(plot, MsgMouseMove, Point{3, 3});
    EXPECT_EQ(GetWindowCursorShape(plot), 1004);
    // The rows are 2 and 1 characters wide; a cursor needs rows of equal length, so registration
    // is refused.
    EXPECT_FALSE(RegisterCursor(2000, {"##", "#"}, 0, 0));  // ragged rows
}

TEST_F(WindowTest, WaitCursorNestsAndRestores) {
    EXPECT_FALSE(IsWaitCursorShown());
    {
        WaitCursor outer;
        EXPECT_TRUE(IsWaitCursorShown());
        {
            WaitCursor inner;
        }
        // The inner object has gone but the outer one still holds the cursor. Restoring at the
        // first destructor would end it too early.
        EXPECT_TRUE(IsWaitCursorShown());
    }
    EXPECT_FALSE(IsWaitCursorShown());
}

TEST_F(WindowTest, MessageBoxAnswersWithTheButtonAndHoldsPostedMessages) {
    WindowHandle w = Top("owner", 0);
    int delivered = 0;
    g_handler = [&](WindowHandle, unsigned msg, MsgParam, MsgParam) -> MsgResult {
        if (msg == 5000) ++delivered;
        return Unhandled;
    };
    struct Seen {
        std::string caption, text;
        // Starts at -1 so that the check for 0 fails if the callback never looked at the box.
        int deliveredDuring = -1;
        bool question = false;
    } seen;
    // Posted before the box opens, so it is already waiting when the box's own event loop starts.
    PostMsg(w, 5000);
    // ShowMessageBox blocks until answered, so the answer is scheduled beforehand and runs inside
    // the box's loop. The captured locals are still alive then, since the test body is waiting in
    // that call.
    QTimer::singleShot(20, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.caption = box->windowTitle().toStdString();
        seen.text = box->text().toStdString();
        seen.question = box->icon() == QMessageBox::Question;
        seen.deliveredDuring = delivered;
        // Clicking is what closes the box and lets ShowMessageBox return, here with IdNo.
        box->button(QMessageBox::No)->click();
    });
    // UTF-8 as the user named it, shown as such (not as Latin-1 bytes).
    int r = ShowMessageBox(w, "Do you want to save changes to Group 'B\xC3\xB6rse'?", "Vexlar Charts \xE2\x80\x93 \xC3\x9C",
                           MbYesNo | MbIconQuestion);
    EXPECT_EQ(r, IdNo);
    EXPECT_EQ(seen.caption, "Vexlar Charts \xE2\x80\x93 \xC3\x9C");
    // C3 B6 is the two-byte UTF-8 form of one letter. A hex escape runs on through any hex digits
    // that follow, so it matters that the next character is r.
    EXPECT_EQ(seen.text, "Do you want to save changes to Group 'B\xC3\xB6rse'?");
    EXPECT_TRUE(seen.question);
    EXPECT_EQ(seen.deliveredDuring, 0);
    ProcessPendingMessages();
    // The held message is delivered once after the box has closed, neither lost nor repeated.
    EXPECT_EQ(delivered, 1);
}

TEST_F(WindowTest, AcceleratorsMatchTheirModifiersExactly) {
    WindowHandle frame = Top("keys");
    // Modifiers of 0 mean that none may be held, not that any are accepted: F5 alone sends 132,
    // Ctrl+F5 does not.
    SetAccelerators(frame, {{KeyF5, 0, 132}});
    int commands = 0;
    g_handler = [&](WindowHandle, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        if (msg == MsgCommand && ParamLowUnsigned(wp) == 132) ++commands;
        return Unhandled;
    };
    ActivateWnd(frame);
    SimulateKeyPress(KeyF5, 0);
    SimulateKeyPress(KeyF5, ModControl);  // modifiers must match
    EXPECT_EQ(commands, 1);
}

TEST_F(WindowTest, HiddenWindowsRenderWithTheirChildren) {
    // The --render mode paints a frame that was never shown.
    WindowHandle top = Top("hidden", 0);
    g_handler = [&](WindowHandle w, unsigned msg, MsgParam wp, MsgParam) -> MsgResult {
        if (msg == MsgPaint && GetWndId(w) == 2) {
            // Fills the child's whole client area, so any pixel inside it should come out red.
            reinterpret_cast<DrawContext*>(wp)->FillRect(GetClientRect(w), MakeColor(255, 0, 0));
            return 0;
        }
        return Unhandled;
    };
    // The child has the visible style although its parent is hidden, and rendering has to draw it
    // all the same.
    WindowHandle child = CreateWnd("TestWnd", "c", StyleChild | StyleVisible, Rect{100, 50, 200, 150}, top, 2);
    ASSERT_TRUE(child);
    Image img = RenderWindow(top);
    ASSERT_EQ(img.Width(), 400);
    // Rows of the image above the client area, if any; added to each client row below.
    int menuOffset = img.Height() - GetClientRect(top).bottom;
    // The child covers 100 to 200 by 50 to 150, so 150,100 is its centre. The next pixel, 50,20,
    // lies outside it and shows the parent's class background.
    EXPECT_EQ(img.Pixel(150, 100 + menuOffset), MakeColor(255, 0, 0));
    EXPECT_EQ(img.Pixel(50, 20 + menuOffset), MakeColor(0, 0, 255));
    // Rendering must not show the window as a side effect.
    EXPECT_FALSE(IsWndVisible(top));
}

}  // namespace
