// The frame with real chart windows on the sample data: opening, forwarding of
// commands to the chart, the Graph menu by the selected graph, and a frame of two
// tiled charts painted offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/chart_integration.h"
#include "app/dialog_integration.h"
#include "app/frame.h"
#include "app/frame_panels.h"
#include "chart/dates.h"
#include "ui/data_window.h"
#include "ui/chart_refresh.h"
#include "graph/paint.h"
#include "graph/plot_window.h"
#include "ui/status_bar.h"
#include "app/menu_table.h"
#include "vocabulary/messages.h"
#include "app/render_mode.h"
#include "app/startup.h"
#include "chartwin/chart_settings.h"
#include "chartwin/chart_window.h"
#include "chartwin/pane_list.h"
#include "indicators/catalog.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/dialog.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/offscreen.h"
#include "platform/print.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "printing/pdf_pages.h"
#include "ui/indicators_dialog.h"
#include "ui/open_chart_dialog.h"
#include "support/temp_dir.h"

namespace {

// VEXLAR_SOURCE_DIR must be a string literal: the compiler joins it to the adjacent "/samples", so
// a macro that expands to a variable would not build.
const std::string kSamples = VEXLAR_SOURCE_DIR "/samples";

// Runs a real frame with real chart windows in a private home directory. SetUp prepares the
// settings and the message box replacement before it starts the frame, because both have to be in
// place by the time start-up code runs. Tests then act through Open, ReplacePanes and messages
// sent to the frame or a chart, and read results from ChartDataOf, the menu and the recorded
// message texts.
class FrameChartTest : public ::testing::Test {
protected:
    TempDir home;
    WindowHandle frame = nullptr;
    WindowHandle client = nullptr;
    MenuHandle menu = nullptr;
    // Static because the message box replacement is a lambda without captures and can reach
    // nothing else of the fixture. Static members outlive a test, so SetUp resets both; a test may
    // therefore compare them with exact values.
    static inline int messages = 0;
    static inline std::vector<std::string> texts;

    void SetUp() override {
        // Set before the platform and the frame start, so that they find the settings file written
        // next. The last argument 1 replaces the value an earlier test left in the process
        // environment.
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        // The position gives a frame 1200 wide and 800 high, which the width check on the painted
        // image further down relies on. PromptGroup=0 keeps the question about a modified group
        // from adding to the message count.
        home.Write("VEXLAR.INI", "[Main]\nWindowPos=0,0,1200,800\nPromptGroup=0\n");
        // The settings file was written directly, not through the profile functions, so cached
        // settings of the previous test are dropped before the frame reads them.
        ProfileFlushCache();
        StartPlatform();
        messages = 0;
        texts.clear();
        // Answers with OK at once, so no test waits for a user. The text is stored as a
        // std::string copy and stays valid after the caller's buffer is gone.
        SetMessageBoxImpl([](WindowHandle, const char* text, const char*, unsigned) {
            ++messages;
            texts.push_back(text);
            return int(IdOk);
        });
        InstallChartIntegration();
        frame = StartFrameForTests();
        // A fatal failure here makes googletest skip the test body, so tests can use frame without
        // checking it. TearDown still runs.
        ASSERT_NE(frame, nullptr);
        client = MdiClientOf(frame);
        menu = GetWindowMenu(frame);
    }
    void TearDown() override {
        // The frame is still null here if SetUp failed, hence the check.
        if (IsWnd(frame)) DestroyWnd(frame);
        // Messages left over from the destruction are handled while the replacement is still
        // installed, so a message box raised by them is recorded and not shown.
        ProcessPendingMessages();
        SetMessageBoxImpl(nullptr);
    }
    // Takes the name of a sample, not a path. The result is null when the load fails. Pending
    // messages are handled first, so a caller sees the chart after its posted work is done.
    WindowHandle Open(const char* name) {
        WindowHandle chart = OpenDataFile(kSamples + "/" + name);
        ProcessPendingMessages();
        return chart;
    }
    // Replaces the indicator panes of one chart by the given codes, in their order. The lookup
    // takes the format of the chart's own data, so the chart must already be loaded. The list is a
    // local variable passed by address; this works because SendMsg returns only after the chart
    // has handled the message, and posting it instead would leave a dangling pointer.
    void ReplacePanes(WindowHandle chart, std::initializer_list<const char*> codes) {
        PaneList list;
        for (const char* code : codes) AddPane(list, code, FindIndicator(code, ChartDataOf(chart)->format));
        SendMsg(chart, MsgReplacePanes, 0, reinterpret_cast<MsgParam>(&list));
        ProcessPendingMessages();
    }
};

TEST_F(FrameChartTest, ASampleOpensAsAChartAndEnablesTheChartItems) {
    WindowHandle chart = Open("ACME.CSV");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(GetWndText(chart), "ACME.CSV");
    ChartData* data = ChartDataOf(chart);
    ASSERT_NE(data, nullptr);
    // The settings of this fixture name no MaxData, so the default of 512 applies and the older
    // records of ACME are left out.
    EXPECT_EQ(data->count, 512) << "MaxData records of the six years";
    EXPECT_TRUE(IsMenuItemEnabled(menu, CmdCloseChart));
    // The popup at position 2 is the Graph menu. Opening it makes the frame bring the period items
    // up to date for the active chart, as it would for a user.
    SimulateMenuOpen(frame, 2);
    EXPECT_TRUE(IsMenuItemEnabled(menu, CmdWeekly)) << "daily source data";
    EXPECT_EQ(messages, 0);
}

// A chart that shows only the last Data Units records of its file says so in the status
// bar; one that shows the whole file leaves the help panel as it was.
TEST_F(FrameChartTest, OpeningAChartSaysWhenHistoryWasLeftOut) {
    WindowHandle bar = FrameStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(Open("ACME.CSV"), nullptr);
    EXPECT_EQ(StatusPanelText(bar, 144), "Showing the last 512 of 1,554 records: Options > File Import > Data Units");
    SendMsg(bar, MsgSetStatusText, 144, reinterpret_cast<MsgParam>(""));
    // The limit is read when a file is loaded, so the raise affects CORNF, opened next, and not
    // the ACME chart already open. With nothing left out, the panel must show the ordinary hint
    // again.
    GlobalOptions().maxData = 5000;
    ASSERT_NE(Open("CORNF.CSV"), nullptr);
    EXPECT_EQ(StatusPanelText(bar, 144), StatusHint);
}

// At fixed spacing a narrower plot still ends at the newest record, whether a larger
// label font, more BlankSpaces or a smaller window narrows it; a chart scrolled back
// keeps its first record.
TEST_F(FrameChartTest, ANarrowerPlotKeepsTheNewestRecordInView) {
    WindowHandle chart = Open("ACME.CSV");
    ASSERT_NE(chart, nullptr);
    ChartData& data = *ChartDataOf(chart);
    SendMsg(frame, MsgCommand, 561);  // Zoom In: the newest records at fixed spacing
    // These two are the starting point of the test: fixed spacing (0, where 1 shows all data) and
    // a view that ends at the newest record. Without them the checks in the loop would prove
    // nothing about keeping that end in view.
    ASSERT_EQ(data.zoomType, 0);
    ASSERT_EQ(data.lastVisible, data.count - 1);
    // Font and blank spaces belong to the whole process, not to this chart, so copies are kept and
    // put back at the end for the tests that follow.
    const LabelFontInfo savedFont = CurrentLabelFont();
    const std::int16_t savedBlank = GlobalOptions().blankSpaces;
    // The changes add up: none is undone before the next, so the visible count has to fall three
    // times in a row. A new entry must narrow the plot further than the ones before it.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"label font", [] {
             // The label metrics are derived from the font, so changing the height alone is not
             // enough; UpdateLabelFontMetrics has to follow before the charts are refreshed.
             CurrentLabelFont().font.height = -40;
             UpdateLabelFontMetrics();
         }},
        {"BlankSpaces", [] { GlobalOptions().blankSpaces = 120; }},
        {"window size", [&] {
             const Rect r = GetWindowRect(chart);
             // Keeps the left edge and two thirds of the width. A chart from 30 to 630 gets its
             // right edge at 30 + 600 * 2 / 3 = 430; multiplying first avoids the integer 2 / 3,
             // which is 0.
             MoveWnd(chart, Rect{r.left, r.top, r.left + (r.right - r.left) * 2 / 3, r.bottom});
         }},
    };
    for (const auto& c : changes) {
        // Taken before the change, since data refers to the live chart and its count is
        // overwritten by the refresh.
        const int shown = data.visibleCount;
        c.apply();
        RefreshChartWindows(client);
        ProcessPendingMessages();
        EXPECT_LT(data.visibleCount, shown) << c.change << " narrows the plot";
        EXPECT_EQ(data.lastVisible, data.count - 1) << c.change;
        // Both ends are included, hence the + 1: with 512 records and 100 visible, the last is 511
        // and the first 412, and 511 - 412 + 1 is 100.
        EXPECT_EQ(data.lastVisible - data.firstVisible + 1, data.visibleCount) << c.change;
    }
    // Moves the view to the oldest record, so it no longer ends at the newest one. The next
    // narrowing must then hold the first record and let the right end give way.
    SendMsg(chart, MsgHScroll, ScrollTop, 0);
    ASSERT_EQ(data.firstVisible, 0);
    GlobalOptions().blankSpaces = 200;
    RefreshChartWindows(client);
    EXPECT_EQ(data.firstVisible, 0) << "a range scrolled back stays where the user put it";
    CurrentLabelFont() = savedFont;
    UpdateLabelFontMetrics();
    GlobalOptions().blankSpaces = savedBlank;
}

// A failed load must not leave an empty chart window behind: the commands that depend on a chart
// would then be enabled with nothing to work on.
TEST_F(FrameChartTest, AFileThatDoesNotLoadOpensNoChart) {
    EXPECT_EQ(Open("NOSUCH.CSV"), nullptr);
    EXPECT_TRUE(MdiChildren(client).empty());
    EXPECT_EQ(messages, 1) << "the loading pipeline reports the missing file";
    EXPECT_FALSE(IsMenuItemEnabled(menu, CmdCloseChart));
}

TEST_F(FrameChartTest, SeveralFilesAtOnceNameTheFileOfEachMessage) {
    const std::string missing = kSamples + "/NOSUCH.CSV", other = kSamples + "/NOTES.DOC";
    // One bad path must not stop the rest. Of the four, the first and last open; the second has a
    // known extension and fails on loading, and the third is refused for its extension, which
    // gives two texts in the order of the paths.
    OpenDataFiles({kSamples + "/ACME.CSV", missing, other, kSamples + "/CORNF.CSV"});
    ProcessPendingMessages();
    EXPECT_EQ(MdiChildren(client).size(), 2u);
    EXPECT_EQ(texts, (std::vector<std::string>{"Cannot find or open the requested file!\n" + missing,
                                               other + "\nis not a data file the program opens (.CSV, .ASC, .TXT, .TT)."}));

    // One file alone: the message as it stands.
    texts.clear();
    // With one file the user knows which one is meant, so the text carries no path. This also
    // shows that the naming ended with the list before it.
    EXPECT_EQ(Open("NOSUCH.CSV"), nullptr);
    EXPECT_EQ(texts, std::vector<std::string>{"Cannot find or open the requested file!"});
}

// Charts opened by command (a group's charts, the service's OPEN) name the chart of
// a failed load, as the files of one drop do.
TEST_F(FrameChartTest, AChartOpenedByCommandNamesItsFileWhenItFails) {
    // The arguments of OPEN are source, directory and file name, separated by commas. The message
    // names the file by directory and name joined with a slash.
    const std::string command = "[OPEN(CSV," + kSamples + ",NOSUCH.CSV)]";
    EXPECT_EQ(SendMsg(frame, MsgExecuteCommand, 0, reinterpret_cast<MsgParam>(command.c_str())), 0);
    EXPECT_TRUE(MdiChildren(client).empty());
    EXPECT_EQ(texts, std::vector<std::string>{"Cannot find or open the requested file!\n" + kSamples + "/NOSUCH.CSV"});
    texts.clear();
    // A plain open after the failed command must give the short text, so the file name set for the
    // command may not stay behind in the message code.
    EXPECT_EQ(Open("NOSUCH.CSV"), nullptr);
    EXPECT_EQ(texts, std::vector<std::string>{"Cannot find or open the requested file!"}) << "the name is not kept";
}

TEST_F(FrameChartTest, ADialogOfTheActiveChartLeavesThatChartActive) {
    WindowHandle first = Open("ACME.CSV");
    WindowHandle second = Open("CORNF.CSV");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(MdiGetActive(client), second);
    // One way out abandons the dialog and the other carries out its action. Both must give the
    // activation back to the chart that asked, not to the first one.
    for (int button : {int(IdCancelButton), int(SaveDefaultStandardButton)}) {
        // The hook receives the address of the loop variable. SendMsg returns once the dialog has
        // ended, and the hook is removed in the same round, so the pointer is not used after the
        // variable is gone.
        SetModalDialogHook([](WindowHandle dialog, void* b) { ClickDlgItem(dialog, *static_cast<int*>(b)); }, &button);
        SendMsg(frame, MsgCommand, CmdSaveDefault);
        SetModalDialogHook(nullptr, nullptr);
        ProcessPendingMessages();
        EXPECT_EQ(MdiGetActive(client), second) << "button " << button;
    }
}

TEST_F(FrameChartTest, ZoomAndPeriodCommandsReachTheActiveChart) {
    // Opened before ACME, so that ACME is the active chart. This one stays behind it to show that
    // a command leaves inactive charts alone.
    WindowHandle other = Open("GROWTH.CSV");
    WindowHandle chart = Open("ACME.CSV");
    ASSERT_NE(chart, nullptr);
    ASSERT_EQ(MdiGetActive(client), chart);
    ChartData* data = ChartDataOf(chart);
    SendMsg(frame, MsgCommand, CmdZoomIn);
    EXPECT_EQ(data->zoomType, 0);
    EXPECT_LT(data->visibleCount, data->count);
    // The 1 in the high part marks a command that comes from an accelerator key, not from a menu;
    // the frame has to forward both kinds.
    SendMsg(frame, MsgCommand, MakeParam(CmdZoomOut, 1));  // Ctrl+Z
    EXPECT_EQ(data->zoomType, 1);
    EXPECT_EQ(data->visibleCount, data->count);
    SendMsg(frame, MsgCommand, CmdWeekly);
    ProcessPendingMessages();
    EXPECT_EQ(data->period, PeriodWeekly);
    EXPECT_EQ(ChartDataOf(other)->period, PeriodDaily);
}

// The print commands of the menus: Printer Setup shows the print dialog for set-up
// only; Print All Charts and Print Active Chart ask for the printer (here a PDF file)
// and print with the frame disabled meanwhile.
TEST_F(FrameChartTest, PrintCommandsOfTheMenusPrintIntoTheChosenPdf) {
    // Both are static because the dialog hook has no captures. They keep their contents between
    // runs in one process, so they are set afresh below.
    static std::string pdf;
    static std::vector<bool> setupOnly;
    pdf = home.File("menu.pdf");
    setupOnly.clear();
    SetCommonDialogHook(
        [](CommonDialogCall& call, void*) {
            // Returning false leaves other common dialogs to their normal course; true ends the
            // print dialog as if the user had confirmed the values filled in here.
            if (call.kind != CommonDialogKind::Print) return false;
            setupOnly.push_back(call.print->setupOnly);
            SetPrintToPdf(call.printer, pdf);  // the user picks "Print to File (PDF)"
            SetPrinterResolution(call.printer, 50);
            return true;
        },
        nullptr);
    // GROWTH comes last and is therefore the active chart, which the text check on the second PDF
    // depends on.
    for (const char* name : {"ACME.CSV", "CORNF.CSV", "GROWTH.CSV"}) ASSERT_NE(Open(name), nullptr);
    GlobalOptions().chartsPerPage = 2;  // as Page Setup leaves it for "2"
    GlobalOptions().pageArrangement = 1;
    SendMsg(frame, MsgCommand, CmdPrintAll);
    // The frame is disabled while printing runs. If it were not enabled again, the user could no
    // longer reach the program.
    EXPECT_TRUE(IsWndEnabled(frame));
    ASSERT_TRUE(FileExists(pdf));
    TempDir pages;
    // Without the PDF tools the test still checks that the file exists and that the dialog was
    // asked for; page counts and page text are then left out.
    const bool tools = HavePdfTools();
    if (tools) EXPECT_EQ(RenderPdfPages(pdf, pages.path(), 20).size(), 2u) << "three charts two to a page";
    // Print Active Chart writes to the same path. Only with the first file removed does the later
    // check prove that the second command printed something.
    std::remove(pdf.c_str());
    SendMsg(frame, MsgCommand, CmdPrintChart);
    SetCommonDialogHook(nullptr, nullptr);
    // One entry for each of the two print commands, both false: each opened the full print dialog
    // once and not its set-up form.
    EXPECT_EQ(setupOnly, (std::vector<bool>{false, false}));
    ASSERT_TRUE(FileExists(pdf));
    if (tools) {
        EXPECT_EQ(RenderPdfPages(pdf, pages.path(), 20).size(), 1u);
        EXPECT_NE(PdfPageText(pdf, 1).find("GROWTH.CSV"), std::string::npos) << "the active chart";
    }
    EXPECT_EQ(messages, 0);
}

TEST_F(FrameChartTest, TheGraphMenuFollowsTheSelectedGraph) {
    WindowHandle chart = Open("ACME.CSV");
    ASSERT_NE(chart, nullptr);
    ReplacePanes(chart, {"RSI"});
    // Compares the menu with what the chart reports for its selected graph, first for the price
    // and then for the indicator. This shows that the two agree but not that either is right, so
    // fixed expectations follow after the loop.
    for (int pane : {CmdSelectPrice, CmdSelectIndicator1}) {
        SendMsg(frame, MsgCommand, pane);
        SimulateMenuOpen(frame, 2);
        const ChartMenuState s = GetChartMenuState(chart);
        EXPECT_EQ(IsMenuItemEnabled(menu, CmdParameters), s.parameters) << pane;
        EXPECT_EQ(IsMenuItemEnabled(menu, CmdCandlestick), s.candlestick) << pane;
        EXPECT_EQ(IsMenuItemEnabled(menu, CmdHighLowBar), s.highLowBar) << pane;
        EXPECT_EQ(IsMenuItemEnabled(menu, CmdLine), s.line) << pane;
    }
    // The price graph offers candlesticks; RSI is drawn as a line and has a period.
    SendMsg(frame, MsgCommand, CmdSelectPrice);
    // The popup is not opened again here, so the command that selects a graph has to update the
    // menu by itself.
    EXPECT_TRUE(IsMenuItemEnabled(menu, CmdCandlestick));
    SendMsg(frame, MsgCommand, CmdSelectIndicator1);
    EXPECT_FALSE(IsMenuItemEnabled(menu, CmdCandlestick));
    EXPECT_TRUE(IsMenuItemEnabled(menu, CmdParameters));
}

TEST_F(FrameChartTest, TwoTiledChartsOneWithRsiAndMacd) {
    WindowHandle acme = Open("ACME.CSV");
    WindowHandle corn = Open("CORNF.CSV");
    ASSERT_NE(acme, nullptr);
    ASSERT_NE(corn, nullptr);
    ReplacePanes(acme, {"RSI", "MACD"});
    SendMsg(frame, MsgCommand, CmdTileVertical);
    ProcessPendingMessages();
    // graphCount counts the indicator panes only. The price graph is held apart, which is why two
    // here means three stacked panes below.
    EXPECT_EQ(ChartDataOf(acme)->graphCount, 2);
    const Rect a = GetWindowRect(acme), c = GetWindowRect(corn);
    // Two ranges are apart when the smaller right edge does not pass the larger left edge. For 0
    // to 600 and 600 to 1200 that is 600 <= 600, so windows that touch still pass, and it does not
    // matter which chart is on the left.
    EXPECT_LE(std::min(a.right, c.right), std::max(a.left, c.left)) << "side by side, no overlap";
    const Rect area = GetClientRect(client);
    // The client rectangle starts at 0, so its right edge is its width. Up to 8 pixels may be lost
    // to rounding or gaps.
    EXPECT_GE(a.right - a.left + c.right - c.left, area.right - 8) << "the two fill the client's width";

    // The three panes of ACME are stacked without overlapping.
    ChartData* data = ChartDataOf(acme);
    // Starts with the price graph and then moves down pane by pane, so each indicator is compared
    // with its direct neighbour above.
    Rect previous = GetWindowRect(data->priceGraph);
    for (int i = 0; i < data->graphCount; ++i) {
        Rect r = GetWindowRect(data->indicatorGraphs[i]);
        EXPECT_GE(r.top, previous.bottom) << "pane " << i + 1;
        EXPECT_GT(r.bottom - r.top, 40) << "pane " << i + 1;
        previous = r;
    }
    // Written to the build directory and not to the temporary home, so the picture can be looked
    // at after the run.
    const std::string png = std::string(VEXLAR_BINARY_DIR) + "/tests/frame_two_charts.png";
    ASSERT_TRUE(RenderWindowToPng(frame, png));
    Image image;
    ASSERT_TRUE(image.LoadPng(png));
    EXPECT_GT(image.Width(), 1000);
}

// The data window lists every graph of the active chart at the slide cursor and
// follows the cursor and the active chart.
TEST_F(FrameChartTest, TheDataWindowListsThePanesOfTheActiveChartAtTheSlideCursor) {
    WindowHandle acme = Open("ACME.CSV");
    WindowHandle corn = Open("CORNF.CSV");
    ASSERT_TRUE(acme && corn);
    // CORNF was opened last and is active. ACME has to be brought forward first, because the data
    // window follows the active chart.
    MdiActivate(acme);
    ReplacePanes(acme, {"RSI", "MACD"});
    SendMsg(frame, MsgCommand, CmdDataWindow);
    ProcessPendingMessages();
    WindowHandle dataWindow = FrameDataWindow();
    ASSERT_NE(dataWindow, nullptr);

    const ChartData* data = ChartDataOf(acme);
    double perRecord = 0;
    SendMsg(acme, MsgGetPixelsPerRecord, 0, reinterpret_cast<MsgParam>(&perRecord));
    ASSERT_GT(perRecord, 0);
    const int slide = 200;  // the slide bar reports position p; the panes read x = p + 1
    SendMsg(acme, MsgSlideMoved, slide);
    ProcessPendingMessages();
    // The position is divided by the width of a record and cut to a whole number. At 2.5 pixels
    // per record, position 200 is 80 records right of the first visible one.
    const int record = data->firstVisible + static_cast<int>(slide / perRecord);
    char date[24];
    FormatDate(date, DisplayDateForm(), static_cast<PackedDate>(data->series[SerDate][record]));

    std::vector<std::string> rows;
    const std::string text = DataWindowText(dataWindow);
    // Splits the text into rows. The last row has no newline, so end is set to the size; start
    // then becomes size + 1 and the loop stops. With < instead of <= an empty last row would be
    // lost.
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        rows.push_back(text.substr(start, end - start));
    }
    ASSERT_GE(rows.size(), 3u) << text;
    EXPECT_EQ(rows.front(), std::string("Date\t") + date);
    // rfind with position 0 can match only at the start, so a result of 0 means the row begins
    // with this label. The indicator rows come last, in the order of the panes.
    EXPECT_EQ(rows[rows.size() - 2].rfind("RSI\t", 0), 0u) << text;
    EXPECT_EQ(rows.back().rfind("MACD\t", 0), 0u) << text;
    EXPECT_EQ(GetWndText(dataWindow), std::string(data->description) + " Data");

    // Another position, then another chart: the window follows both.
    SendMsg(acme, MsgSlideMoved, 10);
    ProcessPendingMessages();
    EXPECT_NE(DataWindowText(dataWindow), text);
    MdiActivate(corn);
    ProcessPendingMessages();
    EXPECT_EQ(DataWindowText(dataWindow).find("RSI"), std::string::npos) << "CORNF has no RSI pane";
    EXPECT_EQ(DataWindowText(dataWindow).rfind("Date\t", 0), 0u);
    SendMsg(acme, MsgSlideMoved, 50);  // the inactive chart's cursor: ignored
    ProcessPendingMessages();
    EXPECT_EQ(DataWindowText(dataWindow).find("RSI"), std::string::npos);
    // New panes on the inactive chart (Apply To All Charts) leave the window naming
    // the chart whose values it shows.
    const std::string cornTitle = GetWndText(dataWindow);
    // The title begins with the description of CORNF, which shows that the window changed its name
    // with the active chart. The saved copy is compared again after ACME, now inactive, has been
    // given new panes.
    EXPECT_EQ(cornTitle.rfind(ChartDataOf(corn)->description, 0), 0u) << cornTitle;
    ReplacePanes(acme, {"RSI", "MACD", "CCI"});
    ProcessPendingMessages();
    EXPECT_EQ(GetWndText(dataWindow), cornTitle);
    EXPECT_EQ(DataWindowText(dataWindow).find("RSI"), std::string::npos);
}

// Options > Chart on open charts: the panes are laid out again at once, here with
// the vertical scroll bars the option asks for.
TEST_F(FrameChartTest, ChartOptionsApplyToTheOpenCharts) {
    WindowHandle acme = Open("ACME.CSV");
    ASSERT_NE(acme, nullptr);
    // Counts the visible scroll bars directly below the price graph. A hidden one may exist as a
    // child window, so visibility is tested along with the class; the condition adds 1 or 0.
    auto shownScrollBars = [&] {
        int n = 0;
        for (WindowHandle child : GetChildWindows(ChartDataOf(acme)->priceGraph))
            n += GetWndClassName(child) == "scrollbar" && IsWndVisible(child);
        return n;
    };
    EXPECT_EQ(shownScrollBars(), 0);
    SetModalDialogHook(
        [](WindowHandle dialog, void*) {
            // The option is off at this point, so one click on the check box turns it on. OK must
            // come after it, since that click ends the dialog.
            ClickDlgItem(dialog, 114);  // "Vertical Scroll &Bars"
            ClickDlgItem(dialog, IdOkButton);
        },
        nullptr);
    SendMsg(frame, MsgCommand, CmdChartOptions);
    SetModalDialogHook(nullptr, nullptr);
    ProcessPendingMessages();
    EXPECT_EQ(GlobalOptions().vScrollBar, 1);
    EXPECT_EQ(shownScrollBars(), 1) << "the price pane shows its scroll bar";
    // The options outlive this test, so the scroll bar is switched off again for the ones that
    // follow.
    GlobalOptions().vScrollBar = 0;
}

}  // namespace

// ---- the headless render ----------------------------------------------------------

namespace {

// Calls the render mode in this process and returns its exit code. The list starts with the PNG
// path, without a program name. The strings behind the pointers belong to the caller and must live
// until the call returns.
int Render(std::vector<const char*> args) { return RunRender(static_cast<int>(args.size()), args.data()); }

// Counts pixels of a colour in a rectangle of the image.
int CountColor(const Image& image, Color c, int left, int top, int right, int bottom) {
    // Right and bottom are excluded: 0, 30, 500, 400 covers columns 0 to 499 and rows 30 to 399,
    // inside a 640x480 image.
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (image.Pixel(x, y) == c) ++n;
    return n;
}

TEST(RenderMode, EachSampleIsPaintedAtTheSizeAsked) {
    TempDir out;
    setenv("VEXLAR_HOME", out.path().c_str(), 1);
    for (const char* name : {"ACME.CSV", "CORNF.CSV", "GROWTH.CSV", "TNOTE.CSV"}) {
        const std::string png = out.File(std::string(name) + ".png");
        const std::string data = kSamples + "/" + name;
        ASSERT_EQ(Render({png.c_str(), "--size", "640x480", data.c_str()}), 0) << name;
        Image image;
        ASSERT_TRUE(image.LoadPng(png)) << name;
        EXPECT_EQ(image.Width(), 640);
        EXPECT_EQ(image.Height(), 480);
        // The price line is drawn in yellow on the black plot.
        EXPECT_GT(CountColor(image, MakeColor(255, 255, 0), 0, 30, 500, 400), 200) << name;
    }
}

TEST(RenderMode, IndicatorPanesTakeRoomBelowThePrice) {
    TempDir out;
    setenv("VEXLAR_HOME", out.path().c_str(), 1);
    const std::string plain = out.File("plain.png"), panes = out.File("panes.png");
    const std::string data = kSamples + "/ACME.CSV";
    ASSERT_EQ(Render({plain.c_str(), "--size", "800x600", data.c_str()}), 0);
    // The indicator names are given in different case on purpose of the check: "rsi" must be found
    // just like "MACD", or the exit code would not be 0.
    ASSERT_EQ(Render({panes.c_str(), "--size", "800x600", "--indicators", "rsi,MACD", "--period", "weekly",
                      data.c_str()}),
              0);
    Image a, b;
    ASSERT_TRUE(a.LoadPng(plain));
    ASSERT_TRUE(b.LoadPng(panes));
    // Near the bottom of the plot area the plain chart shows price, the other its MACD
    // pane: the two images differ there.
    int differing = 0;
    // Compares a single row, 480 of 600, over the first 700 columns. More than ten differing
    // pixels are asked for, so a few stray ones do not pass as a pane.
    for (int x = 0; x < 700; ++x)
        if (a.Pixel(x, 480) != b.Pixel(x, 480)) ++differing;
    EXPECT_GT(differing, 10);
}

TEST_F(FrameChartTest, ApplyToAllChartsGivesEveryChartTheListItsDataAllows) {
    // SetUp installs the chart integration only; the Indicators dialog has to be installed before
    // the command below can open it.
    InstallDialogs();
    WindowHandle stock = Open("ACME.CSV");    // no open interest
    WindowHandle future = Open("CORNF.CSV");  // with open interest
    ASSERT_NE(stock, nullptr);
    ASSERT_NE(future, nullptr);
    SetModalDialogHook(
        [](WindowHandle dialog, void*) {
            // Selects each indicator by its listed text and adds it. The position is searched anew
            // for both names, so the code does not depend on the order of the list or on whether
            // adding changes it.
            for (const char* name : {"Open Interest", "Relative Strength Index"}) {
                for (int i = 0; i < ListCount(dialog, IndAvailableList); ++i)
                    if (ListGetText(dialog, IndAvailableList, i) == name) ChooseDlgListItem(dialog, IndAvailableList, i);
                ClickDlgItem(dialog, IndAdd);
            }
            ClickDlgItem(dialog, IndApplyToAll);
        },
        nullptr);
    // Opening the two charts has already marked the group as modified, so the mark is cleared to
    // show that Apply To All sets it.
    Frame().groupModified = false;
    SendMsg(future, MsgCommand, ChartCmdIndicators);
    SetModalDialogHook(nullptr, nullptr);
    ProcessPendingMessages();
    // Asks the plot window inside each indicator graph for its code and joins the codes in pane
    // order, with a blank after each: panes OI and RSI give "OI RSI ".
    auto codes = [](WindowHandle chart) {
        std::string list;
        char code[64];
        const ChartData* data = ChartDataOf(chart);
        for (int k = 0; k < data->graphCount; ++k) {
            WindowHandle plot = reinterpret_cast<WindowHandle>(SendMsg(data->indicatorGraphs[k], MsgGetPlotWindow));
            SendMsg(plot, MsgGetIndicatorCode, 0, reinterpret_cast<MsgParam>(code));
            list += std::string(code) + " ";
        }
        return list;
    };
    EXPECT_EQ(codes(future), "OI RSI ");
    EXPECT_EQ(codes(stock), "RSI ");
    EXPECT_TRUE(Frame().groupModified);
}

// Relative Strength added in the Indicators dialog asks for its reference in the Open
// Chart dialog at once; the chosen security opens as a chart (the one that asked stays
// active) and the pane compares with it. Cancel adds no pane.
TEST_F(FrameChartTest, RelativeStrengthAddedInTheIndicatorsDialogAsksForItsReference) {
    InstallDialogs();
    // The file is rewritten after the frame has started, to add the samples as the directory of
    // the Open Chart dialog. The flush makes later reads take the new text.
    home.Write("VEXLAR.INI", "[Main]\nWindowPos=0,0,1200,800\nPromptGroup=0\nFilePath=" + kSamples + "\n");
    ProfileFlushCache();
    WindowHandle acme = Open("ACME.CSV");
    ASSERT_NE(acme, nullptr);
    static std::vector<std::string> captions;
    static bool choose;
    // Cancel goes first: it must leave no pane and no second chart, so the round that chooses a
    // file starts from the same state.
    for (bool chooseIt : {false, true}) {
        SCOPED_TRACE(chooseIt);
        captions.clear();
        choose = chooseIt;
        SetModalDialogHook(
            [](WindowHandle dialog, void*) {
                captions.push_back(GetWndText(dialog));
                // The same hook serves both dialogs, since the second opens while the first is
                // being handled, and tells them apart by caption. Anything that is not the
                // Indicators dialog is taken for the Open Chart dialog, which the comparison of
                // captions confirms afterwards.
                if (GetWndText(dialog) == "ACME.CSV - Technical Indicators") {
                    ClickDlgItem(dialog, IndDeleteAll);
                    for (int i = 0; i < ListCount(dialog, IndAvailableList); ++i)
                        if (ListGetText(dialog, IndAvailableList, i) == "Relative Strength")
                            ChooseDlgListItem(dialog, IndAvailableList, i);
                    ClickDlgItem(dialog, IndAdd);
                    ClickDlgItem(dialog, IdOkButton);
                } else if (choose) {
                    SetDlgText(dialog, OpenNameEdit, "CORNF.CSV");
                    ClickDlgItem(dialog, IdOkButton);
                } else {
                    ClickDlgItem(dialog, IdCancelButton);
                }
            },
            nullptr);
        SendMsg(acme, MsgCommand, ChartCmdIndicators);
        ProcessPendingMessages();
        SetModalDialogHook(nullptr, nullptr);
        EXPECT_EQ(captions, (std::vector<std::string>{"ACME.CSV - Technical Indicators", "Relative Strength [Graph #1]"}));
        const ChartData* data = ChartDataOf(acme);
        std::vector<std::string> titles;
        for (WindowHandle child : MdiChildren(client)) titles.push_back(GetWndText(child));
        if (!chooseIt) {
            EXPECT_EQ(data->graphCount, 0) << "Cancel adds no pane";
            EXPECT_EQ(titles, std::vector<std::string>{"ACME.CSV"});
            continue;
        }
        ASSERT_EQ(data->graphCount, 1);
        EXPECT_EQ(titles.size(), 2u);
        EXPECT_EQ(MdiGetActive(client), acme);
        WindowHandle plot = reinterpret_cast<WindowHandle>(SendMsg(data->indicatorGraphs[0], MsgGetPlotWindow));
        const GraphSpec* spec = PlotSpec(plot);
        ASSERT_NE(spec, nullptr);
        EXPECT_STREQ(spec->text, "CORNF.CSV");
        // A security compared with itself has a constant ratio, stored as 10000, or 0 where there
        // is no value. all_of is also true for an empty list, so a pane without values fails the
        // check as well.
        const bool comparedWithItself =
            std::all_of(spec->values.begin(), spec->values.end(), [](std::int32_t v) { return v == 0 || v == 10000; });
        EXPECT_FALSE(comparedWithItself);
    }
}

TEST(RenderMode, BadInputGivesAnExitCodeAndNoFile) {
    TempDir out;
    setenv("VEXLAR_HOME", out.path().c_str(), 1);
    const std::string png = out.File("x.png");
    const std::string missing = out.File("MISSING.CSV"), doc = out.File("NOTES.DOC");
    const std::string data = kSamples + "/GROWTH.CSV";
    EXPECT_EQ(Render({png.c_str(), missing.c_str()}), 1);
    // Neither this file nor the missing one exists, yet the codes differ: the extension is judged
    // before the file is looked for, and an unsupported kind gives 2 where a failed load gives 1.
    EXPECT_EQ(Render({png.c_str(), doc.c_str()}), 2);
    EXPECT_EQ(Render({png.c_str(), "--indicators", "Vol", data.c_str()}), 1) << "GROWTH has no volume";
    EXPECT_EQ(Render({png.c_str(), "--period", "yearly", data.c_str()}), 2);
    // A group file too large to be read: said, and exit 1 (a sparse file of 16 MB and a byte).
    const std::string big = out.File("BIG.GRP");
    out.Write("BIG.GRP", "[Charts]\n");
    // Extends the file to one byte over the limit without writing the data; the section line at
    // its start stays as it is.
    ASSERT_EQ(truncate(big.c_str(), ProfileMaxFileSize + 1), 0);
    EXPECT_EQ(Render({png.c_str(), "--group", big.c_str(), data.c_str()}), 1);
    // The five calls share one output path, so a single check at the end covers them all.
    EXPECT_NE(access(png.c_str(), F_OK), 0) << "nothing is written on failure";
}

}  // namespace
