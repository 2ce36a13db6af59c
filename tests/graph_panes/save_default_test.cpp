// "Save Chart As Default": which file and section each choice writes, and that the
// group default is offered only with a current group file.
#include <gtest/gtest.h>

#include <string>

#include "chartwin/chart_settings.h"
#include "platform/dialog.h"
#include "pane_fixture.h"

namespace {

// Carries data both ways through the dialog hook: the test sets `press` to the control id to
// click, and the hook fills in the other two fields while the dialog is open.
struct SaveDrive {
    std::string caption;
    bool groupEnabled = false;
    int press = 0;
};

// Caption and button state are read before the click, since the click may end the dialog and take
// its controls with it.
void PressSaveButton(WindowHandle dialog, void* context) {
    auto& d = *static_cast<SaveDrive*>(context);
    d.caption = GetWndText(dialog);
    d.groupEnabled = IsDlgItemEnabled(dialog, 1072);
    ClickDlgItem(dialog, d.press);
}

class SaveDefaultTest : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        MakeChartWindow(420, 220);
        WindowHandle price = MakePane(nullptr, Rect{0, 0, 400, 200});
        ASSERT_NE(price, nullptr);
        tc.chart.priceGraph = price;
        tc.chart.zoomType = 1;
    }
    void TearDown() override {
        // The hook's context points at a SaveDrive local to the test body, which is gone by now,
        // so the hook must not outlive the test.
        SetModalDialogHook(nullptr, nullptr);
        PaneTest::TearDown();
    }
    int Save(SaveDrive& d) {
        SetModalDialogHook(PressSaveButton, &d);
        return SaveChartAsDefault(chartWindow, tc.chart);
    }
    std::string Key(const std::string& file, const char* key) {
        // The "<absent>" fallback lets a test tell a key that was not written from one holding a
        // value.
        return ProfileReadText("DefaultChart", key, "<absent>", file);
    }
    std::string settings = home.File("VEXLAR.INI");
    std::string group = home.File("GROUP1.GRP");
};

TEST_F(SaveDefaultTest, StandardDefaultWithoutAGroup) {
    SaveDrive d;
    d.press = 1073;
    EXPECT_EQ(Save(d), SaveStandardDefault);
    EXPECT_EQ(d.caption, "Save Chart As Default");
    EXPECT_FALSE(d.groupEnabled);
    EXPECT_EQ(Key(settings, "GrfCount"), "0");
    EXPECT_EQ(Key(settings, "ZoomType"), "1");
    EXPECT_NE(Key(settings, "0_PriceColor"), "<absent>");
}

TEST_F(SaveDefaultTest, GroupDefaultAndCancel) {
    SetCurrentGroupFile(group);
    // Cancel runs first, while both files lack the section; after a real save the absence checks
    // would prove nothing.
    SaveDrive cancel;
    cancel.press = 2;
    EXPECT_EQ(Save(cancel), 0);
    EXPECT_TRUE(cancel.groupEnabled);
    EXPECT_EQ(Key(group, "GrfCount"), "<absent>");
    EXPECT_EQ(Key(settings, "GrfCount"), "<absent>");

    SaveDrive d;
    d.press = 1072;
    EXPECT_EQ(Save(d), SaveGroupDefault);
    EXPECT_EQ(Key(group, "GrfCount"), "0");
    EXPECT_NE(Key(group, "0_PriceStyle"), "<absent>");
    // Still absent after the group save, so the group choice does not also write the standard
    // default.
    EXPECT_EQ(Key(settings, "GrfCount"), "<absent>");
    // No chart list entry for a default.
    EXPECT_EQ(ProfileReadText("Charts", "Chart1", "<absent>", group), "<absent>");
}

}  // namespace
