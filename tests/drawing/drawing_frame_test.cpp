// The drawing tools in the program as a user has it: the frame with a real chart of
// the sample data, the Tools menu, a drawing saved with the chart into its group file
// and read back when the chart opens again, and the Graph menu's Attachments.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/chart_integration.h"
#include "app/frame.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "chartwin/chart_window.h"
#include "graph/graph_settings.h"
#include "graph/plot_window.h"
#include "graph/tools/tool_state.h"
#include "platform/dialog.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "ui/attachments_dialog.h"
#include "ui/select_text_dialog.h"
#include "vocabulary/messages.h"

namespace {

const std::string kSamples = VEXLAR_SOURCE_DIR "/samples";

// The action the next modal dialog runs. Lambdas without captures convert to this plain pointer,
// which is why anything they pass on has to go through globals. While it is null, a dialog is
// closed at once with result 0.
void (*g_act)(WindowHandle) = nullptr;
std::string g_caption;
// The hook for modal dialogs. It reads the caption before it runs the action, because the action
// may end the dialog.
void Answer(WindowHandle dialog, void*) {
    g_caption = GetWndText(dialog);
    if (g_act) g_act(dialog);
    else EndDialog(dialog, 0);
}

// Starts the real frame on a settings folder of its own for each test and answers modal dialogs
// and message boxes by code, so that no test waits for a user.
class DrawingFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder and its settings file have to be in place before the frame starts, since the
        // start reads them. LineColor=12 is the colour the first test expects on its drawn line.
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        home.Write("VEXLAR.INI", "[Main]\nWindowPos=0,0,1200,800\nPromptGroup=0\nLineColor=12\n");
        // The settings file was written past the profile functions, so what they still hold from
        // an earlier test has to go.
        ProfileFlushCache();
        StartPlatform();
        SetMessageBoxImpl([](WindowHandle, const char*, const char*, unsigned) { return int(IdOk); });
        InstallChartIntegration();
        frame = StartFrameForTests();
        ASSERT_NE(frame, nullptr);
        SetModalDialogHook(Answer, nullptr);
        g_act = nullptr;
    }
    // Also runs when the ASSERT in SetUp failed, so the frame may be missing here. The message box
    // answer stays in place until the frame is destroyed and its messages are handled, so a
    // question asked while closing still gets its answer.
    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        SetCurrentGroupFile("");
        if (IsWnd(frame)) DestroyWnd(frame);
        ProcessPendingMessages();
        SetMessageBoxImpl(nullptr);
        unsetenv("VEXLAR_HOME");
    }
    // Handles the posted messages before it returns, so that callers meet a chart whose opening is
    // finished. The handle can be null, and each caller checks it.
    WindowHandle OpenAcme() {
        WindowHandle chart = OpenDataFile(kSamples + "/ACME.CSV");
        ProcessPendingMessages();
        return chart;
    }
    // Asks the price graph for its plot window by message; the result is a handle carried as a
    // number. The chart must be open, as its data is used unchecked.
    static WindowHandle PricePlot(WindowHandle chart) {
        return reinterpret_cast<WindowHandle>(SendMsg(ChartDataOf(chart)->priceGraph, MsgGetPlotWindow));
    }
    // Goes the way of a menu choice: the frame gets the command id, then the work it posted is
    // run.
    void Command(int id) {
        SendMsg(frame, MsgCommand, static_cast<MsgParam>(id));
        ProcessPendingMessages();
    }
    TempDir home;
    WindowHandle frame = nullptr;
};

TEST_F(DrawingFrameTest, ATrendLineIsSavedWithTheChartAndReadBackWhenItOpens) {
    WindowHandle chart = OpenAcme();
    ASSERT_NE(chart, nullptr);
    // Cleared first, so that the flag found set below comes from the drawing and not from opening
    // the chart.
    Frame().groupModified = false;
    Command(CmdToolTrendLine);
    WindowHandle plot = PricePlot(chart);
    SimulateMouse(plot, MsgLButtonDown, Point{60, 200});
    SimulateMouse(plot, MsgMouseMove, Point{200, 120});
    SimulateMouse(plot, MsgLButtonUp, Point{300, 80});
    ASSERT_EQ(PlotSpec(plot)->attachments.size(), 1u);
    // A copy, not a reference: the chart is destroyed before these points are compared.
    const Attachment drawn = PlotSpec(plot)->attachments[0];
    EXPECT_EQ(drawn.color, 12) << "the toolbar's line colour";
    EXPECT_TRUE(Frame().groupModified);
    EXPECT_EQ(Tools().tool, ToolNormal);

    const std::string group = home.File("G.GRP");
    SetCurrentGroupFile(group);
    SendMsg(chart, MsgSaveChart, 1);
    EXPECT_EQ(ProfileReadText("ACME.CSV", "0_PriceAttachCount32", "", group), "1");
    // The old window goes first, so the line found after the second opening can only come from the
    // group file.
    DestroyWnd(chart);
    ProcessPendingMessages();

    chart = OpenAcme();
    ASSERT_NE(chart, nullptr);
    const GraphSpec& spec = *PlotSpec(PricePlot(chart));
    ASSERT_EQ(spec.attachments.size(), 1u);
    // Exact comparison, also of the values: saving must not round them.
    for (int i : {0, 1}) {
        EXPECT_EQ(spec.attachments[0].points[i].date, drawn.points[i].date) << i;
        EXPECT_EQ(spec.attachments[0].points[i].value, drawn.points[i].value) << i;
    }
}

TEST_F(DrawingFrameTest, TextToolThroughItsSetUpAndAttachmentsFromTheGraphMenu) {
    WindowHandle chart = OpenAcme();
    ASSERT_NE(chart, nullptr);
    // Set before the command, because the dialog opens and is answered while the command is still
    // running.
    g_act = [](WindowHandle d) {
        SetDlgText(d, TextEdit, "Breakout");
        ClickDlgItem(d, IdOkButton);
    };
    Command(CmdToolText);
    EXPECT_EQ(g_caption, "Select Text");
    EXPECT_EQ(Tools().tool, ToolText);
    WindowHandle plot = PricePlot(chart);
    SimulateMouse(plot, MsgLButtonDown, Point{100, 100});
    SimulateMouse(plot, MsgLButtonUp, Point{100, 100});
    ASSERT_EQ(PlotSpec(plot)->attachments.size(), 1u);
    EXPECT_EQ(PlotSpec(plot)->attachments[0].text, "Breakout");

    // Ctrl+A: the Attachments dialog of the selected graph lists the text; Delete All.
    g_act = [](WindowHandle d) {
        EXPECT_EQ(ListCount(d, AttachmentsList), 1);
        EXPECT_NE(ListGetText(d, AttachmentsList, 0).find("\"Breakout\""), std::string::npos);
        ClickDlgItem(d, AttachmentsDeleteAll);
        ClickDlgItem(d, IdOkButton);
    };
    // Cleared so that the check below sees an empty caption if no dialog opens.
    g_caption.clear();
    Command(CmdAttachments);
    EXPECT_EQ(g_caption, "Attachments");
    EXPECT_TRUE(PlotSpec(plot)->attachments.empty());
}

// The steps are: trend line added, horizontal line added, horizontal line moved, trend line
// deleted. Three undos give lists of 2, 2 and 1 drawings, three redos 2, 2 and 1 again.
TEST_F(DrawingFrameTest, UndoAndRedoDrawingTakeBackAdditionsMovesAndDeletions) {
    WindowHandle chart = OpenAcme();
    ASSERT_NE(chart, nullptr);
    Command(CmdZoomOut);  // the normal tool picks drawings up while all records show
    WindowHandle plot = PricePlot(chart);
    // A reference to the plot's own list, so each check sees its present state. It holds as long
    // as the first chart stays open.
    std::vector<Attachment>& list = PlotSpec(plot)->attachments;
    // The menu state is brought up to date before it is read; otherwise the answer could be that
    // of an earlier moment.
    auto offered = [&](int command) {
        UpdateMenuState();
        return IsMenuItemEnabled(GetWindowMenu(frame), command);
    };
    EXPECT_FALSE(offered(CmdUndoDrawing)) << "nothing drawn yet";
    Command(CmdToolTrendLine);
    SimulateMouse(plot, MsgLButtonDown, Point{60, 200});
    SimulateMouse(plot, MsgLButtonUp, Point{300, 80});
    Command(CmdToolHorizontal);
    SimulateMouse(plot, MsgLButtonDown, Point{150, 150});
    SimulateMouse(plot, MsgLButtonUp, Point{150, 150});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(offered(CmdUndoDrawing));
    EXPECT_FALSE(offered(CmdRedoDrawing));
    // Written straight into the list, past the history. The undo of the deletion must still bring
    // colour 9 back, so the deletion has to keep the list as it stood just before it.
    list[0].color = 9;  // as its Select Line dialog would leave it
    const Attachment trend = list[0];
    const double level = list[1].points[0].value;

    // The horizontal line is moved down with the normal tool.
    SimulateMouse(plot, MsgLButtonDown, Point{200, 150});
    SimulateMouse(plot, MsgMouseMove, Point{200, 160});
    SimulateMouse(plot, MsgLButtonUp, Point{200, 170});
    // Without a real change of value the later checks of undo and redo would prove nothing.
    ASSERT_NE(list[1].points[0].value, level);
    const double moved = list[1].points[0].value;

    // The trend line, first in the list, is deleted from the Attachments dialog.
    g_act = [](WindowHandle d) {
        ListSetCurSel(d, AttachmentsList, 0);
        ClickDlgItem(d, AttachmentsDelete);
        ClickDlgItem(d, IdOkButton);
    };
    Command(CmdAttachments);
    ASSERT_EQ(list.size(), 1u);

    // Cleared to show that undoing, too, marks the group as changed.
    Frame().groupModified = false;
    SimulateKeyPress(KeyBackspace, ModAlt);  // Undo Drawing
    ProcessPendingMessages();
    ASSERT_EQ(list.size(), 2u) << "the deleted line is back";
    EXPECT_EQ(list[0].color, 9) << "at its place, with its colour";
    EXPECT_EQ(list[0].points[1].date, trend.points[1].date);
    EXPECT_EQ(list[0].points[1].value, trend.points[1].value);
    EXPECT_TRUE(Frame().groupModified);

    Command(CmdUndoDrawing);  // the move
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].points[0].value, level);
    Command(CmdUndoDrawing);  // the horizontal line's addition
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, AttachLine);
    EXPECT_TRUE(offered(CmdRedoDrawing));

    SimulateKeyPress(KeyBackspace, ModAlt | ModShift);  // Redo Drawing
    ProcessPendingMessages();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].points[0].value, level);
    Command(CmdRedoDrawing);
    EXPECT_EQ(list[1].points[0].value, moved);
    Command(CmdRedoDrawing);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, AttachHLine);
    EXPECT_FALSE(offered(CmdRedoDrawing));
    Command(CmdRedoDrawing);  // nothing left to redo: nothing changes
    EXPECT_EQ(list.size(), 1u);

    // Delete All is one step: one undo brings every row back.
    Command(CmdUndoDrawing);
    // The undo has brought the trend line back, so Delete All has two rows to clear.
    ASSERT_EQ(list.size(), 2u);
    g_act = [](WindowHandle d) {
        ClickDlgItem(d, AttachmentsDeleteAll);
        ClickDlgItem(d, IdOkButton);
    };
    Command(CmdAttachments);
    ASSERT_TRUE(list.empty());
    Command(CmdUndoDrawing);
    EXPECT_EQ(list.size(), 2u);

    // Each chart has its own history: a second chart has nothing to undo.
    WindowHandle second = OpenAcme();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(offered(CmdUndoDrawing)) << "the new active chart has nothing to undo";
    // Sent straight to the frame, past the disabled menu item, so the command itself must cope
    // with an empty history.
    Command(CmdUndoDrawing);
    EXPECT_EQ(list.size(), 2u) << "the first chart's drawings stay";
    EXPECT_TRUE(PlotSpec(PricePlot(second))->attachments.empty());
}

}  // namespace
