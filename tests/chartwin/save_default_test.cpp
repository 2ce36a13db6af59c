// "Save Chart As Default" (command 116): the chart's configuration goes to the
// standard or the group default, or nowhere on Cancel.
#include "chart_fixture.h"
#include "chartwin/chart_settings.h"
#include "platform/dialog.h"
#include "platform/offscreen.h"

namespace {

// Runs the save-as-default command with a scripted answer to its modal dialog, then reads the
// settings files back to see which one changed. A test names a button, RunWith installs Press as
// the dialog hook with an Answer as its context, and Press notes the dialog's state before it
// clicks. The profile cache is flushed once a group file has been written by hand and again after
// each save, before the keys are read. The last test saves through a message with a chart number,
// without the dialog.
struct Answer {
    int button = IdCancelButton;
    bool groupEnabled = false;
    bool shown = false;
};

void Press(WindowHandle dialog, void* context) {
    auto* a = static_cast<Answer*>(context);
    a->shown = true;
    a->groupEnabled = IsDlgItemEnabled(dialog, SaveDefaultGroupButton);
    if (const char* keep = std::getenv("VEXLAR_KEEP_RENDER")) RenderWindowToPng(dialog, keep);
    ClickDlgItem(dialog, a->button);
}

class SaveDefaultTest : public ChartTest {
protected:
    // The hook goes before the base teardown: if an exception left RunWith early, the hook would
    // still hold the address of a dead Answer.
    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        ChartTest::TearDown();
    }
    Answer RunWith(int button) {
        Answer a;
        a.button = button;
        // The context is a local of this function, so the hook has to be removed again before the
        // return. The modal command finishes in between, which means the answer is complete by
        // then.
        SetModalDialogHook(Press, &a);
        Command(ChartCmdSaveAsDefault);
        SetModalDialogHook(nullptr, nullptr);
        ProfileFlushCache();
        return a;
    }
    std::string Key(const char* key, const std::string& file) {
        return ProfileReadText(DefaultChartSection, key, "<none>", file);
    }
};

TEST_F(SaveDefaultTest, StandardDefaultWritesTheSettingsFile) {
    // MaxData is there to show that saving a default leaves the other sections of the file alone.
    Settings("[Main]\nMaxData=512\n");
    ASSERT_NE(OpenDaily(100), nullptr);
    PaneList list;
    AddPane(list, "RSI", 13);
    SendMsg(chart, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));
    Command(ChartCmdZoomIn);

    const Answer a = RunWith(SaveDefaultStandardButton);
    ASSERT_TRUE(a.shown);
    EXPECT_FALSE(a.groupEnabled);  // no group file
    const std::string ini = home.File("VEXLAR.INI");
    EXPECT_EQ(Key("GrfCount", ini), "1");
    EXPECT_EQ(Key("Grf1", ini), "13,RSI");
    EXPECT_EQ(Key("ZoomType", ini), "0");
    EXPECT_EQ(ProfileReadText("Main", "MaxData", "", ini), "512");

    // A new chart of another file opens with that layout.
    data.Write("OTHER.CSV", DailyText(90));
    ASSERT_NE(Open("OTHER.CSV"), nullptr);
    EXPECT_EQ(C().graphCount, 1);
    EXPECT_EQ(C().zoomType, 0);
}

TEST_F(SaveDefaultTest, GroupDefaultWritesTheGroupFileAndCancelWritesNothing) {
    home.Write("G.VXG", "[Charts]\n");
    SetCurrentGroupFile(home.File("G.VXG"));
    ProfileFlushCache();
    Settings("");
    ASSERT_NE(OpenDaily(100), nullptr);

    Answer a = RunWith(IdCancelButton);
    ASSERT_TRUE(a.shown);
    EXPECT_TRUE(a.groupEnabled);
    EXPECT_EQ(Key("GrfCount", home.File("G.VXG")), "<none>");
    EXPECT_EQ(Key("GrfCount", home.File("VEXLAR.INI")), "<none>");

    a = RunWith(SaveDefaultGroupButton);
    // The chart has no indicator panes, and that is saved as an explicit 0, not as a missing key.
    EXPECT_EQ(Key("GrfCount", home.File("G.VXG")), "0");
    EXPECT_EQ(Key("ZoomType", home.File("G.VXG")), "1");
    EXPECT_EQ(Key("GrfCount", home.File("VEXLAR.INI")), "<none>");
}

TEST_F(SaveDefaultTest, GroupSaveWritesTheChartUnderItsNumberAndReopensIt) {
    home.Write("G.VXG", "[Charts]\n");
    SetCurrentGroupFile(home.File("G.VXG"));
    ProfileFlushCache();
    ASSERT_NE(OpenDaily(400), nullptr);  // 80 weeks: enough for MACD's averages
    PaneList list;
    AddPane(list, "MACD", 15);
    SendMsg(chart, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));
    Command(ChartCmdWeekly);
    ProcessPendingMessages();
    ASSERT_EQ(C().graphCount, 1);
    // The number passed here becomes part of the key: 3 gives "Chart3".
    SendMsg(chart, MsgSaveChart, 3);
    ProfileFlushCache();
    const std::string group = home.File("G.VXG");
    EXPECT_EQ(ProfileReadText("Charts", "Chart3", "", group), "TEST.CSV,CSV," + data.path());
    EXPECT_EQ(ProfileReadText("TEST.CSV", "DataContext", "", group), "0");
    EXPECT_EQ(ProfileReadText("TEST.CSV", "Grf1", "", group), "15,MACD");

    ASSERT_NE(Open("TEST.CSV"), nullptr);  // reads its own section of the group
    EXPECT_EQ(C().period, PeriodWeekly);
    EXPECT_EQ(C().graphCount, 1);
    EXPECT_EQ(C().indicatorIds[0], 15);
}

}  // namespace
