// The drawing tools driven through real plot windows offscreen with synthetic mouse
// messages; the attachments, the tool state, the status fields and the pixels are
// read back.
#include <algorithm>
#include <cstring>
#include <map>

#include "chart/dates.h"
#include "graph/attachment_dialogs.h"
#include "graph/geometry.h"

#include "drawing_fixture.h"
#include "graph/line_defaults.h"
#include "graph/palette.h"
#include "graph/status_fields.h"
#include "graph/tools/tool_state.h"
#include "platform/profile.h"
#include "platform/program_dir.h"

namespace {

// Counts the paint requests that reach the graph, which lets a test tell drawing straight on the
// window from a repaint.
int g_paints = 0;
int CountingHandler(GraphRequest& r) {
    if (r.request == ReqPaint) ++g_paints;
    return QuietHandler(r);
}
const GraphKind kCounting{"TEST", "Test", CountingHandler};

// The last text sent to each status field. Reading with [] adds an empty entry, so a test that a
// field was not written at all has to use count().
std::map<int, std::string> g_fields;
// Stands in for the status bar. The text is copied into a string at once, since the pointer in
// lParam belongs to the sender.
MsgResult StatusProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgSetStatusText) {
        g_fields[static_cast<int>(wParam)] = reinterpret_cast<const char*>(lParam);
        return 0;
    }
    return DefaultWndProc(w, msg, wParam, lParam);
}
WindowHandle g_status = nullptr;

class ToolsTest : public DrawingTest {
protected:
    // The base SetUp comes first, because it makes the chart, the plot and the spec that are
    // changed here.
    void SetUp() override {
        DrawingTest::SetUp();
        // 30 records at 10 pixels, values 50.000 to 250.000 over 200 pixels: 1 pixel is 1.000.
        FillChart(tc.chart, 30);
        QuietPlot(200);
        spec->indicator = kCounting;
        spec->valueTop = 250000;
        spec->valueBottom = 50000;
        // A window class stays registered for the whole process while SetUp runs for each test, so
        // it is registered just once.
        if (!IsWindowClassRegistered("VxTestStatus")) {
            WindowClass cls;
            cls.name = "VxTestStatus";
            cls.proc = StatusProc;
            RegisterWindowClass(cls);
        }
        g_status = CreateWnd("VxTestStatus", "", 0, Rect{0, 0, 10, 10}, nullptr, 0);
        // The locator has no captures, so the window it returns has to be a global.
        SetStatusBarLocator([] { return g_status; });
        g_fields.clear();
        // These options are shared by all tests of the process, and some tests change them, so
        // each test starts from the same values.
        GlobalOptions().stickyTools = 0;
        SetNewLineColor(kRedIndex);
    }
    void TearDown() override {
        // The locator is taken away before the window is destroyed, so that no later status text
        // goes to a dead handle.
        SetStatusBarLocator(nullptr);
        DestroyWnd(g_status);
        DrawingTest::TearDown();
    }
    // The pixel row of a value, the reverse of the scale set in SetUp: Y(120000) is 200 - 70 =
    // 130. Higher values lie higher up, at smaller y.
    int Y(double v) const { return 200 - static_cast<int>((v - 50000.0) / 1000.0); }
    // Press, a move to the halfway point, a move to the end and the release, all with the same key
    // flags, so that the band is drawn, taken back and drawn again as with a real mouse.
    void Drag(Point from, Point to, unsigned flags = 0) {
        SimulateMouse(plot, MsgLButtonDown, from, flags);
        SimulateMouse(plot, MsgMouseMove, Point{(from.x + to.x) / 2, (from.y + to.y) / 2}, flags);
        SimulateMouse(plot, MsgMouseMove, to, flags);
        SimulateMouse(plot, MsgLButtonUp, to, flags);
    }
    // Press and release on one point with no move between, as the tools that need a single point
    // expect.
    void Click(Point p) {
        SimulateMouse(plot, MsgLButtonDown, p);
        SimulateMouse(plot, MsgLButtonUp, p);
    }
    // The plot as it stands on the window now, without repainting it.
    Image OnScreen() {
        Image img(300, 200);
        auto dc = GetWindowDrawContext(plot);
        dc->CopyToImage(0, 0, 300, 200, img, 0, 0);
        return img;
    }
    std::vector<Attachment>& List() { return spec->attachments; }
    // Accepts the row above or below, since a slanted line is rounded to whole pixels.
    static bool RedNear(const Image& img, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            if (img.Pixel(x, y + dy) == PaletteColor(kRedIndex)) return true;
        return false;
    }
};

// The press at x 153 falls on record 15 and snaps to x 150; the release at x 62 falls on record 6
// and keeps its x. As the release lies further left, the two points trade places when they are
// stored.
TEST_F(ToolsTest, TrendLineDrawnRightToLeftStoresTheLeftEndFirst) {
    Tools().tool = ToolTrendLine;
    Drag({153, Y(120000)}, {62, Y(180000)});
    ASSERT_EQ(List().size(), 1u);
    const Attachment& a = List()[0];
    EXPECT_EQ(a.kind, AttachLine);
    EXPECT_EQ(a.placement, PlacementAnchored);
    EXPECT_EQ(a.points[0].date, DateOf(6));
    EXPECT_EQ(a.points[0].x, 62);
    EXPECT_DOUBLE_EQ(a.points[0].value, 180000.0);
    EXPECT_EQ(a.points[1].date, DateOf(15));
    EXPECT_EQ(a.points[1].x, 150) << "the press snaps to its record";
    EXPECT_DOUBLE_EQ(a.points[1].value, 120000.0);
    EXPECT_EQ(Tools().tool, ToolNormal) << "StickyTools is off";
    EXPECT_EQ(Tools().drag, DragNone);
    // A capture left behind would send the mouse messages of later actions to this plot.
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_GE(GroupChanges(), 1);
    EXPECT_TRUE(g_fields[StatusSecondDateField].empty()) << "the second point's read-out is cleared";
}

TEST_F(ToolsTest, StickyToolsKeepTheToolForTheNextDrawing) {
    for (int sticky : {0, 1}) {
        GlobalOptions().stickyTools = sticky;
        List().clear();
        Tools().tool = ToolTrendLine;
        Drag({50, 150}, {100, 100});
        // With the normal tool the press at 60,180 is 40 pixels below the first line, which passes
        // through 60,140, so it picks nothing up and the list stays at one.
        Drag({60, 180}, {110, 130});  // a second line, or nothing with the normal tool
        EXPECT_EQ(List().size(), sticky ? 2u : 1u) << sticky;
        EXPECT_EQ(Tools().tool, sticky ? ToolTrendLine : ToolNormal) << sticky;
    }
}

TEST_F(ToolsTest, SpeedResistanceStoresThirdsAndDrawsBothLinesAtOnce) {
    Tools().tool = ToolSpeedResistance;
    g_paints = 0;
    Drag({102, Y(100000)}, {205, Y(130000)});
    ASSERT_EQ(List().size(), 1u);
    const Attachment& a = List()[0];
    EXPECT_EQ(a.kind, AttachSpeed);
    EXPECT_EQ(a.points[0].date, DateOf(10));
    EXPECT_DOUBLE_EQ(a.points[0].value, 100000.0);
    // Both lines end at the release date. The rise from 100.000 to 130.000 is cut in thirds of
    // 10.000, which puts the ends at 110.000 and 120.000.
    for (int i : {1, 2}) EXPECT_EQ(a.points[i].date, DateOf(20)) << i;
    EXPECT_DOUBLE_EQ(a.points[1].value, 110000.0);
    EXPECT_DOUBLE_EQ(a.points[2].value, 120000.0);
    EXPECT_EQ(a.points[1].y, Y(110000));
    EXPECT_EQ(a.points[2].y, Y(120000));

    // Both lines are on the window at once, and no repaint is asked for.
    ProcessPendingMessages();
    // The count was cleared before the drag and the pending messages have been run, so a repaint
    // asked for by the release would show here.
    EXPECT_EQ(g_paints, 0);
    const Image img = OnScreen();
    // x 150 is halfway between the ends at 100 and 200, so each line is looked for at the middle
    // of its two y values: 145 here and 140 in the next check.
    EXPECT_TRUE(RedNear(img, 150, (Y(100000) + Y(110000)) / 2));
    EXPECT_TRUE(RedNear(img, 150, (Y(100000) + Y(120000)) / 2));
    EXPECT_FALSE(RedNear(img, 150, Y(130000) + 3)) << "no line to the release point itself";
}

TEST_F(ToolsTest, NewLinesStandOutFromThePlotUntilAColourIsChosen) {
    struct Case {
        const char* lineColor;  // "LineColor" of section "Main"; nullptr: never chosen
        int background;
        int want;
    } cases[] = {
        {nullptr, kBackground, PaletteWhite},  // fresh settings on the default black plot
        {nullptr, PaletteWhite, PaletteBlack},
        {nullptr, kYellowIndex, PaletteBlack},
        {nullptr, 1, PaletteWhite},  // navy
        {"0", kBackground, PaletteBlack},  // chosen: kept, even where it cannot be seen
        {"9", PaletteWhite, 9},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.lineColor ? c.lineColor : "none") + " on " + std::to_string(c.background);
        // Each case writes its own setting, which replaces the red that SetUp chose.
        ProfileWriteText("Main", "LineColor", c.lineColor, SettingsFile());
        List().clear();
        spec->backgroundColor = c.background;
        // The plot is repainted with the new background first, because OnScreen() reads the window
        // as it is.
        InvalidateWnd(plot);
        ProcessPendingMessages();
        Tools().tool = ToolTrendLine;
        // The line runs from 40,150 to 240,50, so its middle is at 140,100, the row of 150.000
        // that is searched below.
        Drag({40, Y(100000)}, {240, Y(200000)});
        Tools().tool = ToolHorizontalLine;
        Click({150, Y(80000)});
        ASSERT_EQ(List().size(), 2u) << label;
        EXPECT_EQ(List()[0].color, c.want) << label;
        EXPECT_EQ(List()[1].color, c.want) << label;
        // Drawn at the release in that colour, and painted so again.
        const Color want = PaletteColor(c.want);
        const int midY = Y(150000);
        // The braces are evaluated from left to right, so the window is copied before Plot() is
        // asked for its picture.
        for (const Image& img : {OnScreen(), Plot()}) {
            bool seen = false;
            for (int dy = -2; dy <= 2; ++dy) seen = seen || img.Pixel(140, midY + dy) == want;
            EXPECT_TRUE(seen) << label;
            // At x 60 the trend line is at y 140, well away from the horizontal line at y 170, so
            // this pixel belongs to the horizontal line alone.
            EXPECT_EQ(img.Pixel(60, Y(80000)), want) << label;
        }
    }
}

// The rising line gains one pixel in height for each pixel to the right, so from 50,150 it meets
// the top edge at x 200. The flat one runs on to the last column, 299. A vertical line keeps the
// end where the mouse was released.
TEST_F(ToolsTest, AutoExtensionAndCtrlCarryTheSecondPointToTheEdge) {
    struct Case {
        const char* what;
        bool autoExtend;
        unsigned flags;
        Point press, release;
        int endX, endY;
    } cases[] = {
        {"rising, auto", true, 0, {50, 150}, {100, 100}, 200, 0},
        {"rising, Ctrl", false, MouseControl, {50, 150}, {100, 100}, 200, 0},
        {"flat", true, 0, {50, 120}, {100, 120}, 299, 120},
        {"vertical", true, 0, {50, 150}, {50, 100}, 50, 100},
        {"neither", false, 0, {50, 150}, {100, 100}, 100, 100},
    };
    for (const Case& c : cases) {
        List().clear();
        Tools().autoExtend = c.autoExtend;
        Tools().tool = ToolTrendLine;
        Drag(c.press, c.release, c.flags);
        ASSERT_EQ(List().size(), 1u) << c.what;
        const AttachmentPoint& e = List()[0].points[1];
        EXPECT_EQ(e.x, c.endX) << c.what;
        EXPECT_EQ(e.y, c.endY) << c.what;
        // The date has to follow the extended point and not the release: x 200 gives record 20,
        // and x 299 gives 29, the last record.
        EXPECT_EQ(e.date, DateOf(std::min(c.endX / 10, 29))) << c.what << ": converted back to data";
    }
}

TEST_F(ToolsTest, ParallelLinesMakeTwoIdenticalRecordsAndLeaveTheNormalTool) {
    GlobalOptions().stickyTools = 1;  // parallel lines fall back whatever the setting
    Tools().tool = ToolParallelLines;
    Drag({40, 150}, {120, 90});
    // Compared as encoded records, so that all that is stored of the two lines must agree and not
    // just the points.
    ASSERT_EQ(List().size(), 2u);
    std::uint8_t first[AttachmentRecordSize], second[AttachmentRecordSize];
    EncodeAttachment(List()[0], first);
    EncodeAttachment(List()[1], second);
    EXPECT_EQ(std::memcmp(first, second, AttachmentRecordSize), 0);
    EXPECT_EQ(Tools().tool, ToolNormal);

    // The copy is moved away with the normal tool: a press on the line picks up the first
    // in the list (at the first point of its walk within 3 pixels, 77,122), so the two separate.
    Drag({80, 120}, {80, 160});
    // The grabbed point 77,122 is carried to the release at 80,160, so the line moves by 3 and 38
    // and not by the pointer's own 0 and 40.
    EXPECT_EQ(List()[0].points[0].x, 40 + 3);
    EXPECT_EQ(List()[0].points[0].y, 150 + 38);
    EXPECT_EQ(List()[1].points[0].y, 150);
}

// Pressing beside the line must not make it jump. With a distance of 3 the press is at y 123 and
// the release at y 93, and the line moves by the 30 pixels between them, from y 120 to y 90.
TEST_F(ToolsTest, AHorizontalLineIsPickedUpWithinThreePixels) {
    for (int distance : {3, 4, -3, -4}) {
        List().clear();
        Tools().tool = ToolHorizontalLine;
        Click({100, 120});
        ASSERT_EQ(List().size(), 1u);
        ASSERT_EQ(Tools().tool, ToolNormal);
        const double before = List()[0].points[0].value;
        SimulateMouse(plot, MsgLButtonDown, Point{200, 120 + distance});
        // Read while the button is down, because the release ends the drag.
        const bool picked = Tools().drag == DragHLine;
        SimulateMouse(plot, MsgMouseMove, Point{210, 120 + distance - 30});
        SimulateMouse(plot, MsgLButtonUp, Point{210, 120 + distance - 30});
        EXPECT_EQ(picked, std::abs(distance) <= 3) << distance;
        EXPECT_EQ(List()[0].points[0].value, picked ? before + 30000.0 : before) << distance;
        EXPECT_EQ(List()[0].points[0].x, 100) << distance << ": a horizontal line moves in y only";
    }
}

// The band from x 40 to 139 covers records 4 to 13. Its edges at y 40 and 140 read 210.000 and
// 110.000, and the new range may be rounded outwards from there but must stay below the old
// 200.000.
TEST_F(ToolsTest, ShiftSelectsWithTheLineToolsOnly) {
    Tools().tool = ToolTrendLine;
    Drag({40, 40}, {139, 140}, MouseShift);
    EXPECT_TRUE(List().empty());
    EXPECT_EQ(Tools().tool, ToolNormal);
    EXPECT_EQ(tc.chart.firstVisible, 4);
    EXPECT_EQ(tc.chart.lastVisible, 13);
    EXPECT_EQ(tc.chart.zoomType, 2);
    EXPECT_GE(spec->valueTop, 210000);
    EXPECT_LE(spec->valueBottom, 110000);
    EXPECT_LT(spec->valueTop - spec->valueBottom, 200000) << "the value range narrowed";

    // With the text, vertical-line and horizontal-line tools Shift changes nothing.
    FillChart(tc.chart, 30);
    for (ToolMode tool : {ToolText, ToolVerticalLine, ToolHorizontalLine}) {
        List().clear();
        Tools().tool = tool;
        Drag({40, 40}, {139, 140}, MouseShift);
        EXPECT_EQ(List().size(), 1u) << tool;
        EXPECT_EQ(tc.chart.firstVisible, 0) << tool;
    }
}

TEST_F(ToolsTest, SelectOnALogScaleReadsTheBandOnThatScaleAndTheRangeStays) {
    // The whole range is a ratio of 5, and the band's edges lie at 0.8 and 0.3 of the height, so
    // the upper edge reads 50 times 5 to the power 0.8.
    spec->logScale = 1;  // 50 to 250 over 200 pixels, in logarithms
    Tools().tool = ToolSelect;
    Drag({40, 40}, {139, 140});
    // The band's edges read 181.2 (160 pixels up) and 81.1 (60 up), rounded to 200 and 50;
    // on the linear scale they would read 210 and 110.
    EXPECT_EQ(spec->valueTop, 200000);
    EXPECT_EQ(spec->valueBottom, 50000);
    EXPECT_TRUE(ShowsLogScale(*spec));
    EXPECT_EQ(spec->userRange, 1) << "kept while the view moves";
}

// A band without width covers no records. The view stays as it is, but the tool is used up all the
// same.
TEST_F(ToolsTest, AnEmptySelectionDoesNothing) {
    Tools().tool = ToolSelect;
    Drag({40, 40}, {40, 140});
    EXPECT_EQ(tc.chart.lastVisible, 29);
    EXPECT_EQ(Tools().tool, ToolNormal);
}

TEST_F(ToolsTest, NormalToolIsUnavailableWhileZoomedOrScrolled) {
    // The line is flat, so the press at record 10 lies right on it; just the scrolled view keeps
    // it from being picked up.
    List().push_back(Line(5, 150000, 15, 150000));
    tc.chart.firstVisible = 2;
    SimulateMouse(plot, MsgLButtonDown, Point{X(10), Y(150000)});
    EXPECT_EQ(g_fields[StatusHelpField], "Selection Mode Unavailable");
    EXPECT_EQ(Tools().drag, DragNone);
    SimulateMouse(plot, MsgLButtonUp, Point{X(10), Y(150000)});
    EXPECT_EQ(g_fields[StatusHelpField], "") << "the release clears the message";
}

// Over intraday records the date panel shows the record's time with its month and day.
TEST_F(ToolsTest, TheReadOutOfIntradayRecordsShowsTheirTime) {
    tc.chart.present[SerTime] = true;
    // The times are looked up by record number, so this series has to be as long as the dates.
    // Record 12, under x 125, gets 143500 and must read 14:35.
    tc.chart.series[SerTime].assign(tc.chart.series[SerDate].size(), 0);
    tc.chart.series[SerTime][12] = 143500;
    tc.chart.period = PeriodIntraday;
    SimulateMouse(plot, MsgMouseMove, Point{125, Y(123000)});
    const PackedDate d = DateOf(12);
    char expected[32];
    std::snprintf(expected, sizeof expected, "%02d/%02d 14:35", DateMonth(d), DateDay(d));
    EXPECT_EQ(g_fields[StatusDateField], expected);
}

TEST_F(ToolsTest, ThePointerReadOutGoesToTheStatusFields) {
    SimulateMouse(plot, MsgMouseMove, Point{125, Y(123000)});
    char date[32];
    FormatDate(date, DisplayDateForm(), DateOf(12));
    EXPECT_EQ(g_fields[StatusDateField], date);
    EXPECT_EQ(g_fields[StatusValueField], "123.000");
    // With no drag under way there is no second point, and its field must not even be sent an
    // empty text.
    EXPECT_EQ(g_fields.count(StatusSecondDateField), 0u);

    Tools().tool = ToolTrendLine;
    SimulateMouse(plot, MsgLButtonDown, Point{40, 100});
    // The record and the value are read at the clamped point: the last record, 29, and the top of
    // the range, 250.000.
    SimulateMouse(plot, MsgMouseMove, Point{400, -20});  // clamped to 299, 0
    FormatDate(date, DisplayDateForm(), DateOf(29));
    EXPECT_EQ(g_fields[StatusSecondDateField], date);
    EXPECT_EQ(g_fields[StatusSecondValueField], "250.000");
    EXPECT_EQ(Tools().band.x2, 299);
    EXPECT_EQ(Tools().band.y2, 0);
    // Ends the drag, so that no capture or band is left for the next test.
    SimulateMouse(plot, MsgLButtonUp, Point{400, -20});
}

// The edit dialogs as the double-click opens them, answered by a script.
int g_editAnswer = 0;
int g_edits = 0;
// Takes the place of the text dialog. It changes the drawing just for EditChanged; for EditDelete
// it leaves the removal to the caller, which is what the test checks.
int ScriptedEdit(WindowHandle, Attachment& a, bool withDelete) {
    ++g_edits;
    EXPECT_TRUE(withDelete);
    if (g_editAnswer == EditChanged) a.color = 3;
    return g_editAnswer;
}

TEST_F(ToolsTest, TextsMoveWithinThePlotAndOpenTheirDialogOnADoubleClick) {
    // The text tool takes its text from these defaults, so they have to be set before the click.
    CurrentDrawingDefaults().text = "Top\r\nBottom";
    Tools().tool = ToolText;
    Click({100, 120});
    ASSERT_EQ(List().size(), 1u);
    EXPECT_EQ(Tools().tool, ToolNormal);
    EXPECT_EQ(List()[0].text, "Top\r\nBottom");
    const Rect block = List()[0].textRect;
    EXPECT_LT(block.top, 120);
    EXPECT_GT(block.bottom, 120 + 10) << "two lines";

    // A click and release without movement does not repaint.
    ProcessPendingMessages();
    // Cleared after the paint of the new text has run, so that just the second click is counted.
    g_paints = 0;
    Click({block.left + 5, block.top + 5});
    ProcessPendingMessages();
    EXPECT_EQ(g_paints, 0);
    EXPECT_EQ(List()[0].points[0].x, 100);

    // A drag moves it by the pointer's movement and converts it back to data.
    Drag({block.left + 5, block.top + 5}, {block.left + 25, block.top - 5});
    ProcessPendingMessages();
    EXPECT_GT(g_paints, 0);
    // The pointer moved by 20 and -10, so the text goes from 100,120 to 120,110. That is record 12
    // and 50.000 + 90 = 140.000.
    EXPECT_EQ(List()[0].points[0].x, 120);
    EXPECT_EQ(List()[0].points[0].date, DateOf(12));
    EXPECT_DOUBLE_EQ(List()[0].points[0].value, 50000.0 + (200 - 110) * 1000.0);

    // A move that would carry it out of the plot is refused; the band stays.
    const Rect moved = List()[0].textRect;
    SimulateMouse(plot, MsgLButtonDown, Point{moved.left + 5, moved.top + 5});
    SimulateMouse(plot, MsgMouseMove, Point{moved.left + 5, moved.top + 5 - 150});
    // 150 pixels up would put the block above the top edge, so the band stays at the block's old
    // place and the release changes nothing.
    EXPECT_EQ(Tools().band.y1, moved.top);
    SimulateMouse(plot, MsgLButtonUp, Point{moved.left + 5, moved.top + 5 - 150});
    EXPECT_EQ(List()[0].points[0].y, 110);

    AttachmentDialogs dialogs;
    dialogs.editText = ScriptedEdit;
    SetAttachmentDialogs(dialogs);
    // Deleting comes last, as it empties the list that the other answers need.
    for (int answer : {int(EditCancelled), int(EditChanged), int(EditDelete)}) {
        g_editAnswer = answer;
        g_edits = 0;
        const Rect r = List()[0].textRect;
        SimulateMouse(plot, MsgLButtonDblClk, Point{r.left + 5, r.top + 5});
        // A double click is followed by one more release, which must not act on the drawing again.
        SimulateMouse(plot, MsgLButtonUp, Point{r.left + 5, r.top + 5});
        EXPECT_EQ(g_edits, 1) << answer;
        EXPECT_EQ(List().size(), answer == EditDelete ? 0u : 1u) << answer;
        if (answer == EditChanged) EXPECT_EQ(List()[0].color, 3);
    }
    // Takes the script out again, since the dialogs are set for the whole process.
    SetAttachmentDialogs({});
}

TEST_F(ToolsTest, EachToolShowsItsOwnCursor) {
    std::vector<int> shapes;
    for (ToolMode tool : {ToolNormal, ToolTrendLine, ToolText, ToolSelect, ToolVerticalLine, ToolHorizontalLine,
                          ToolSpeedResistance, ToolParallelLines}) {
        Tools().tool = tool;
        SendMsg(plot, MsgSetCursor, reinterpret_cast<MsgParam>(plot));
        shapes.push_back(GetWindowCursorShape(plot));
    }
    std::vector<int> distinct = shapes;
    std::sort(distinct.begin(), distinct.end());
    // unique() finds equal neighbours only, hence the sort before it.
    EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end()) << "no two tools share a cursor";
}

}  // namespace
