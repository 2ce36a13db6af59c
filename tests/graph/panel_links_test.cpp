// What the graphs hand to the panels around them: the status fields reach the
// located status bar (and nothing breaks without one), and the colour and style
// of new lines come from the toolbar's keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graph/line_defaults.h"
#include "graph/status_fields.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "vocabulary/messages.h"

namespace {

struct Received {
    unsigned msg;
    int field;
    std::string text;
};
std::vector<Received> received;
WindowHandle bar = nullptr;

MsgResult RecordingBar(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgSetStatusText) received.push_back({msg, static_cast<int>(wp), reinterpret_cast<const char*>(lp)});
    if (msg == MsgClearStatus) received.push_back({msg, 0, ""});
    return DefaultWndProc(w, msg, wp, lp);
}

TEST(StatusFields, ReachTheLocatedStatusBarOnlyWhileThereIsOne) {
    StartPlatform();
    WindowClass cls;
    cls.name = "TestStatusFieldsBar";
    cls.proc = RecordingBar;
    RegisterWindowClass(cls);
    bar = CreateWnd(cls.name, "", 0, Rect{0, 0, 100, 20}, nullptr, 0);
    ASSERT_NE(bar, nullptr);

    SetStatusBarLocator(nullptr);
    SetStatusField(StatusDateField, "01/05/1999");  // no status bar: nothing to do, no crash
    ClearStatusValueFields();
    EXPECT_TRUE(received.empty());

    SetStatusBarLocator([] { return bar; });
    SetStatusField(StatusValueField, "123.500");
    ClearStatusValueFields();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].field, 146);
    EXPECT_EQ(received[0].text, "123.500");
    EXPECT_EQ(received[1].msg, MsgClearStatus);

    SetStatusBarLocator(nullptr);
    DestroyWnd(bar);
}

TEST(LineDefaults, ComeFromTheKeysAndOutOfRangeValuesGiveZero) {
    TempDir home;
    setenv("VEXLAR_HOME", home.path().c_str(), 1);
    ProfileFlushCache();
    struct Case {
        const char* color;
        const char* style;
        int wantColor, wantStyle;
    } cases[] = {
        {nullptr, nullptr, 0, 0},  // absent
        {"12", "3", 12, 3},
        {"15", "4", 15, 4},
        {"16", "5", 0, 0},  // past the palette, the null pen
        {"-1", "x", 0, 0},
    };
    for (const Case& c : cases) {
        ProfileWriteText("Main", "LineColor", c.color, home.File("VEXLAR.INI"));
        ProfileWriteText("Main", "LineStyle", c.style, home.File("VEXLAR.INI"));
        const LineDefaults d = NewLineDefaults();
        EXPECT_EQ(d.color, c.wantColor) << (c.color ? c.color : "absent");
        EXPECT_EQ(d.style, c.wantStyle) << (c.style ? c.style : "absent");
    }
    SetNewLineColor(9);
    SetNewLineStyle(2);
    EXPECT_EQ(ProfileReadText("Main", "LineColor", "", home.File("VEXLAR.INI")), "9");
    EXPECT_EQ(NewLineDefaults().style, 2);
    unsetenv("VEXLAR_HOME");
}

}  // namespace
