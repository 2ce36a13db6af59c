// The Attachments, Select Line and Select Text dialogs driven through the dialog
// hooks as a user would, and the text tool's set-up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>

#include "graph/attachment_dialogs.h"
#include "graph/palette.h"
#include "graph/tools/tool_state.h"
#include "platform/common_dialogs.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "ui/attachments_dialog.h"
#include "ui/select_line_dialog.h"
#include "ui/select_text_dialog.h"

namespace {

// What to do with each modal dialog as it is shown, in order; the caption is checked.
struct Step {
    // RunStep compares this with the window's title through EXPECT, so a mismatch is reported and
    // the step still acts on the dialog.
    std::string caption;
    std::function<void(WindowHandle)> act;
};
// Steps are queued before the call that opens the dialogs, in opening order. A dialog opened from
// inside another one takes the next step, so the outer dialog's step stands first.
std::deque<Step> g_steps;

// Called for each modal dialog once SetUp has installed it. With no step left it records a failure
// and returns without touching the dialog.
void RunStep(WindowHandle dialog, void*) {
    ASSERT_FALSE(g_steps.empty()) << "an unexpected dialog: " << GetWndText(dialog);
    // Copied and popped before it acts: the action may open a further dialog, which re-enters this
    // function and must find its own step at the front. A reference would dangle after the pop.
    Step step = g_steps.front();
    g_steps.pop_front();
    EXPECT_EQ(GetWndText(dialog), step.caption);
    step.act(dialog);
}

// Fills both points whatever the kind, so a row or dialog that shows too much is noticed. Values
// are in thousandths: 123456.0 is listed as 123.46 and 7500.0 as 7.50. The pixels 40, 50 show up
// once the placement is floating, and the tests rely on colour 12 and pen style 2 as the starting
// selections.
Attachment Make(int kind, int placement = PlacementAnchored) {
    Attachment a;
    a.kind = static_cast<std::uint8_t>(kind);
    a.placement = static_cast<std::uint8_t>(placement);
    a.points[0] = {PackDate(2023, 1, 9), 123456.0, 40, 50, 0};
    a.points[1] = {PackDate(2023, 11, 30), 7500.0, 90, 20, 0};
    a.color = 12;
    a.penStyle = 2;
    return a;
}

// The hooks, drawing defaults, tool state and step queue are shared by the whole process, so SetUp
// resets them before each test; otherwise the outcome would depend on which test ran before.
class DialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartPlatform(); }
    void SetUp() override {
        // Each test has its own home directory, the one MainKey reads VEXLAR.INI from, so settings
        // written by one test are not found by the next.
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        ProfileFlushCache();
        g_steps.clear();
        SetModalDialogHook(RunStep, nullptr);
        SetGroupChangedHook([] { ++Changes(); });
        Changes() = 0;
        // Tests here change these defaults, the text tool's set-up among them, while others expect
        // the initial ones.
        CurrentDrawingDefaults() = DrawingDefaults{};
        Tools() = ToolState{};
    }
    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        SetCommonDialogHook(nullptr, nullptr);
        SetGroupChangedHook(nullptr);
        // A leftover step means its dialog never opened. Without this check such a test could pass
        // although the expectations inside the step never ran.
        EXPECT_TRUE(g_steps.empty()) << g_steps.size() << " dialogs did not open";
        unsetenv("VEXLAR_HOME");
    }
    // A static function holding the counter, so that the hook's lambda can reach it without
    // capturing anything. The reference lets SetUp zero it.
    static int& Changes() {
        static int n = 0;
        return n;
    }
    // The fallback "<absent>" tells a key that was never written from one written with an empty
    // value.
    std::string MainKey(const char* key) { return ProfileReadText("Main", key, "<absent>", home.File("VEXLAR.INI")); }
    TempDir home;
};

// A row is four columns parted by tabs, and an unused column still keeps its tab. Texts of up to
// 16 characters stay whole; the 22 of "Resistance at old high" are cut to 15 and given three dots.
// With the accented text the 15th byte is half a character, so the cut falls back to 14. Of a text
// with several lines the first is shown.
TEST_F(DialogsTest, AttachmentRowsListEachKind) {
    Attachment text = Make(AttachText);
    text.text = "Resistance at old high";
    Attachment lines = Make(AttachText);
    lines.text = "Top\r\nBottom";
    Attachment sixteen = Make(AttachText);
    sixteen.text = "sixteen chars ok";
    Attachment accented = Make(AttachText);
    accented.text = "Resistance at \xC3\xA9t\xC3\xA9 high";  // the 15th byte starts a character
    // A floating line lists its first point in pixels and its second still as date and value. An
    // unknown kind gives a question mark and empty columns.
    struct Case {
        Attachment a;
        const char* row;
    } cases[] = {
        {Make(AttachLine), "LINE\tAnchor\t01/09/2023,123.46\t11/30/2023,  7.50"},
        {text, "TEXT\tAnchor\t01/09/2023,123.46\t\"Resistance at o...\""},
        {lines, "TEXT\tAnchor\t01/09/2023,123.46\t\"Top\""},
        {sixteen, "TEXT\tAnchor\t01/09/2023,123.46\t\"sixteen chars ok\""},
        {accented, "TEXT\tAnchor\t01/09/2023,123.46\t\"Resistance at ...\""},
        {Make(AttachVLine), "VLINE\tAnchor\t01/09/2023\t"},
        {Make(AttachHLine), "HLINE\tAnchor\t123.46\t"},
        {Make(AttachSpeed), "SPEED\tAnchor\t01/09/2023,123.46\t"},
        {Make(AttachLine, PlacementFloating), "LINE\tFloat\tX=40  Y=50\t11/30/2023,  7.50"},
        {Make(7, 0), "?\t\t\t"},
    };
    for (const Case& c : cases) EXPECT_EQ(AttachmentRow(c.a), c.row);
}

TEST_F(DialogsTest, AttachmentsDeletesRowByRowAndAll) {
    GraphSpec spec;
    // The order matters below: deleting row 3 removes the speed line and deleting row 0 the trend
    // line, which leaves the vertical line on top.
    for (int kind : {AttachLine, AttachVLine, AttachHLine, AttachSpeed}) spec.attachments.push_back(Make(kind));
    g_steps.push_back({"Attachments", [](WindowHandle d) {
        EXPECT_EQ(ListCount(d, AttachmentsList), 4);
        EXPECT_EQ(ListGetCurSel(d, AttachmentsList), 0);
        const std::vector<int> stops = ListTabStopPixels(d, AttachmentsList);
        // Guards the indexing in the loop. Four columns need three stops, so heading i is compared
        // with stop i - 1, measured from the first heading.
        ASSERT_EQ(stops.size(), 3u);
        for (int i = 1; i <= 3; ++i)  // the headings stand over the columns
            EXPECT_EQ(GetDlgItemRect(d, AttachmentsHeadings + i).left - GetDlgItemRect(d, AttachmentsHeadings).left,
                      stops[static_cast<std::size_t>(i - 1)]);
        ListSetCurSel(d, AttachmentsList, 3);
        ClickDlgItem(d, AttachmentsDelete);  // the last row: the new last one is selected
        EXPECT_EQ(ListCount(d, AttachmentsList), 3);
        EXPECT_EQ(ListGetCurSel(d, AttachmentsList), 2);
        ListSetCurSel(d, AttachmentsList, 0);
        ClickDlgItem(d, AttachmentsDelete);  // the row at the same place follows
        EXPECT_EQ(ListGetCurSel(d, AttachmentsList), 0);
        EXPECT_EQ(ListGetText(d, AttachmentsList, 0).substr(0, 6), "VLINE\t");
        ListSetCurSel(d, AttachmentsList, -1);
        ClickDlgItem(d, AttachmentsDelete);  // nothing selected: nothing happens
        EXPECT_EQ(ListCount(d, AttachmentsList), 2);
        ClickDlgItem(d, AttachmentsDeleteAll);
        EXPECT_EQ(ListCount(d, AttachmentsList), 0);
        for (int id : {AttachmentsEdit, AttachmentsDelete, AttachmentsDeleteAll}) EXPECT_FALSE(IsDlgItemEnabled(d, id));
        ClickDlgItem(d, IdOkButton);
    }});
    EXPECT_EQ(RunAttachmentsDialog(nullptr, spec), 1);
    EXPECT_TRUE(spec.attachments.empty());
    // One notice for each attachment removed: two single deletions, then two more from Delete All.
    // The click without a selection adds none.
    EXPECT_EQ(Changes(), 4);
}

TEST_F(DialogsTest, AttachmentsWithNothingToListOrNothingDone) {
    GraphSpec spec;
    g_steps.push_back({"Attachments", [](WindowHandle d) {
        for (int id : {AttachmentsEdit, AttachmentsDelete, AttachmentsDeleteAll}) EXPECT_FALSE(IsDlgItemEnabled(d, id));
        SendMsg(d, MsgClose);  // the window's close box, as Escape
    }});
    EXPECT_EQ(RunAttachmentsDialog(nullptr, spec), 0);
    spec.attachments = {Make(AttachLine)};
    g_steps.push_back({"Attachments", [](WindowHandle d) { ClickDlgItem(d, IdOkButton); }});
    // The result tells whether anything changed, not which button closed the dialog: OK on an
    // untouched list returns 0, just like the close box.
    EXPECT_EQ(RunAttachmentsDialog(nullptr, spec), 0) << "nothing changed";
}

TEST_F(DialogsTest, EditFromTheListOpensTheKindsDialogWithoutDelete) {
    GraphSpec spec;
    spec.attachments = {Make(AttachLine), Make(AttachText)};
    spec.attachments[1].text = "note";
    // This action is still running while the two edit dialogs open and close inside it, so its
    // step is queued before theirs.
    g_steps.push_back({"Attachments", [](WindowHandle d) {
        ClickDlgItem(d, AttachmentsEdit);  // row 0, the line
        EXPECT_EQ(ListGetCurSel(d, AttachmentsList), -1) << "the list is filled again";
        ChooseDlgListItem(d, AttachmentsList, 1, true);  // a double-click on the text
        ClickDlgItem(d, IdOkButton);
    }});
    g_steps.push_back({"Select Line", [](WindowHandle d) {
        EXPECT_FALSE(IsDlgItemVisible(d, LineDeleteButton));
        ListSetCurSel(d, LineColorList, 3);
        ListSetCurSel(d, LineStyleList, 4);
        ClickDlgItem(d, IdOkButton);
    }});
    g_steps.push_back({"Select Text", [](WindowHandle d) {
        EXPECT_FALSE(IsDlgItemVisible(d, TextDeleteButton));
        ClickDlgItem(d, IdCancelButton);
    }});
    EXPECT_EQ(RunAttachmentsDialog(nullptr, spec), 1);
    EXPECT_EQ(spec.attachments[0].color, 3);
    EXPECT_EQ(spec.attachments[0].penStyle, 4);
    EXPECT_EQ(spec.attachments[1].text, "note");
    // The line's OK is the one change counted; the cancelled text edit gives no notice.
    EXPECT_EQ(Changes(), 1);
}

TEST_F(DialogsTest, SelectLineResults) {
    struct Case {
        int button;
        bool withDelete;
        // 1 for OK, 0 for Cancel, 2 for Delete. Delete leaves the record as it was, so the caller
        // has to act on the 2.
        int result;
        int color;
    } cases[] = {{IdOkButton, true, 1, 9}, {IdCancelButton, true, 0, 12}, {LineDeleteButton, true, 2, 12}};
    for (const Case& c : cases) {
        Attachment a = Make(AttachLine);
        // Capturing by reference works because the step runs inside EditLine, while c is still
        // alive.
        g_steps.push_back({"Select Line", [&](WindowHandle d) {
            EXPECT_EQ(IsDlgItemVisible(d, LineDeleteButton), c.withDelete);
            EXPECT_EQ(ListGetItemData(d, LineColorList, ListGetCurSel(d, LineColorList)), 12);
            EXPECT_EQ(ListGetItemData(d, LineStyleList, ListGetCurSel(d, LineStyleList)), 2);
            EXPECT_EQ(ListCount(d, LineStyleList), 5);
            // Chosen in every case, so that finding 12 afterwards proves Cancel and Delete dropped
            // the choice.
            ListSetCurSel(d, LineColorList, 9);
            ClickDlgItem(d, c.button);
        }});
        EXPECT_EQ(EditLine(nullptr, a, c.withDelete), c.result);
        EXPECT_EQ(a.color, c.color) << "only OK changes the record";
    }
}

// Stands in for the user in the font dialog: it writes the choice into the caller's font and
// returns true. Other common dialogs get false and are left alone.
bool ChooseBigFont(CommonDialogCall& call, void*) {
    if (call.kind != CommonDialogKind::Font) return false;
    call.font->height = -20;
    call.font->face = "Helvetica";
    return true;
}

TEST_F(DialogsTest, SelectTextShowsTheRecordAndTakesTheChoices) {
    Attachment a = Make(AttachText);
    a.text = "Top\r\nBottom";
    a.align = AlignCenter;
    a.backMode = BackgroundOpaque;
    a.placement = PlacementFloating;
    a.font = CurrentDrawingDefaults().textFont;
    g_steps.push_back({"Select Text", [](WindowHandle d) {
        EXPECT_EQ(GetDlgText(d, TextEdit), "Top\r\nBottom");
        EXPECT_TRUE(IsDlgButtonChecked(d, TextAlignCenter));
        EXPECT_TRUE(IsDlgButtonChecked(d, TextModeOpaque));
        EXPECT_TRUE(IsDlgButtonChecked(d, TextPlaceFloating));
        EXPECT_TRUE(IsDlgItemVisible(d, TextDeleteButton));
        // From here on each choice differs from what the record held, so a field that OK failed to
        // copy back would show.
        SetDlgText(d, TextEdit, "one\r\ntwo\r\nthree");
        CheckRadioButton(d, TextAlignLeft, TextAlignRight, TextAlignRight);
        CheckRadioButton(d, TextModeOpaque, TextModeTransparent, TextModeTransparent);
        CheckRadioButton(d, TextPlaceAnchor, TextPlaceFloating, TextPlaceAnchor);
        ListSetCurSel(d, TextBackgroundList, 7);
        ClickDlgItem(d, IdOkButton);
    }});
    EXPECT_EQ(EditText(nullptr, a, true), 1);
    EXPECT_EQ(a.text, "one\r\ntwo\r\nthree");
    EXPECT_EQ(a.align, AlignRight);
    EXPECT_EQ(a.backMode, BackgroundTransparent);
    EXPECT_EQ(a.placement, PlacementAnchored);
    EXPECT_EQ(a.backColor, 7);
    // OK also updates the drawing defaults: two line breaks make three lines.
    EXPECT_EQ(CurrentDrawingDefaults().textLines, 3);

    // An empty text becomes "X"; a text over 255 characters is cut.
    for (const std::string& typed : {std::string(), std::string(300, 'y')}) {
        g_steps.push_back({"Select Text", [typed](WindowHandle d) {
            SetDlgText(d, TextEdit, typed);
            ClickDlgItem(d, IdOkButton);
        }});
        EXPECT_EQ(EditText(nullptr, a, false), 1);
        EXPECT_EQ(a.text, typed.empty() ? "X" : std::string(255, 'y'));
    }
}

// The 255-byte cut never splits a character or a line break, and an uncut text keeps
// its last character even when that is not ASCII.
TEST_F(DialogsTest, SelectTextCutsOnlyWholeCharacters) {
    const std::string e = "\xC3\xA9";
    const struct {
        // The accented letter takes two bytes. After 253 letters it ends exactly at 255 and stays;
        // after 254 it would end at 256, so all of it goes and 254 bytes remain. A line break
        // after 254 letters would lose its second byte at the limit, so both of its bytes go.
        std::string typed, kept;
    } cases[] = {
        {"Caf" + e, "Caf" + e},
        {std::string(253, 'y') + e, std::string(253, 'y') + e},
        {std::string(254, 'y') + e, std::string(254, 'y')},
        {std::string(254, 'y') + "\r\nz", std::string(254, 'y')},
    };
    Attachment a = Make(AttachText);
    for (const auto& c : cases) {
        g_steps.push_back({"Select Text", [typed = c.typed](WindowHandle d) {
            SetDlgText(d, TextEdit, typed);
            ClickDlgItem(d, IdOkButton);
        }});
        EXPECT_EQ(EditText(nullptr, a, false), 1);
        EXPECT_EQ(a.text, c.kept);
    }
}

TEST_F(DialogsTest, FontIsSavedAtOnceEvenWhenTheDialogIsCancelled) {
    // Static so that the saver's lambda can use it without a capture. It is assigned separately
    // because a static's initializer runs once, while the home directory belongs to each fixture
    // object.
    static std::string file;
    file = home.File("VEXLAR.INI");
    SetTextFontSaver([](const FontSpec& f) { ProfileWriteText("Main", "TextFont", f.face.c_str(), file); });
    SetCommonDialogHook(ChooseBigFont, nullptr);
    Attachment a = Make(AttachText);
    a.text = "t";
    g_steps.push_back({"Select Text", [](WindowHandle d) {
        // The font dialog is answered by ChooseBigFont and not by a queued step, so the saver has
        // already run when Cancel is clicked.
        ClickDlgItem(d, TextFontButton);
        ClickDlgItem(d, IdCancelButton);
    }});
    EXPECT_EQ(EditText(nullptr, a, false), 0);
    EXPECT_EQ(MainKey("TextFont"), "Helvetica");
    EXPECT_EQ(CurrentDrawingDefaults().textFont.height, -20);
    EXPECT_NE(a.font.face, "Helvetica") << "the record keeps its font when cancelled";
    // TearDown does not clear the saver, so it is done here; otherwise later font choices would
    // still be written to this test's file.
    SetTextFontSaver(nullptr);
}

TEST_F(DialogsTest, TextToolSetUpSetsTheDefaultsAndTheTool) {
    g_steps.push_back({"Select Text", [](WindowHandle d) {
        EXPECT_TRUE(IsDlgButtonChecked(d, TextAlignLeft)) << "the defaults 14,12,1,0,10";
        EXPECT_TRUE(IsDlgButtonChecked(d, TextModeTransparent));
        EXPECT_TRUE(IsDlgButtonChecked(d, TextPlaceAnchor));
        EXPECT_FALSE(IsDlgItemVisible(d, TextDeleteButton));
        ClickDlgItem(d, IdCancelButton);
    }});
    // Cancelling leaves the tool as it was and writes no TextAttrib key.
    EXPECT_FALSE(RunTextToolSetup(nullptr));
    EXPECT_EQ(Tools().tool, ToolNormal);
    EXPECT_EQ(MainKey("TextAttrib"), "<absent>");

    g_steps.push_back({"Select Text", [](WindowHandle d) {
        SetDlgText(d, TextEdit, "Buy here");
        CheckRadioButton(d, TextAlignLeft, TextAlignRight, TextAlignCenter);
        CheckRadioButton(d, TextModeOpaque, TextModeTransparent, TextModeOpaque);
        ListSetCurSel(d, TextForegroundList, 4);
        ClickDlgItem(d, IdOkButton);
    }});
    EXPECT_TRUE(RunTextToolSetup(nullptr));
    EXPECT_EQ(Tools().tool, ToolText);
    // Against the defaults 14,12,1,0,10 the second number follows the foreground choice, and the
    // third and fourth change with the mode and alignment. The untouched first and last stay 14
    // and 10.
    EXPECT_EQ(MainKey("TextAttrib"), "14,4,2,6,10");
    EXPECT_EQ(CurrentDrawingDefaults().text, "Buy here");
    // The choices must reach the next text drawn, not just the settings file.
    const Attachment next = TextFromDefaults();
    EXPECT_EQ(next.color, 4);
    EXPECT_EQ(next.align, AlignCenter);
}

}  // namespace
