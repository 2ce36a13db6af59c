// Graph panes as containers: creation, layout, relaying, the popup menu's items,
// the print split, saving and reading a graph's settings, and a rendered chart.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chartwin/chart_settings.h"
#include "graph/palette.h"
#include "indicators/catalog.h"
#include "pane_fixture.h"

namespace {


// Drives panes with the messages that a chart, a mouse or a print job would send, then checks
// PaneData and GraphSpec, window rectangles, profile text or pixels. The tests create panes with
// MakePane, reach the plot's GraphSpec through GetPaneData and PlotSpec, and often change it in
// place; putting kQuiet there takes the series out. Stored settings depend on order: the group
// file, the chart's symbol and the next graph numbers must be set before MakePane, because the
// pane has read them by the time it returns.
std::string CodeOfPlot(WindowHandle plot) {
    // Zeroed, so that an unanswered message yields an empty string instead of stack contents.
    char code[32] = {};
    SendMsg(plot, MsgGetIndicatorCode, 0, reinterpret_cast<MsgParam>(code));
    return code;
}

using PaneContainerTest = PaneTest;

TEST_F(PaneContainerTest, CreationByCode) {
    MakeChartWindow(400, 400);
    WindowHandle price = MakePane(nullptr, Rect{0, 0, 300, 100});
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(GetPaneData(price)->isPrice, 1);
    EXPECT_EQ(CodeOfPlot(GetPaneData(price)->plotWindow), "Price");

    // The longer class-style name is accepted as well as the bare code that other tests pass; both
    // give a plot whose code is "RSI".
    WindowHandle rsi = MakePane("RSIWndClass", Rect{0, 100, 300, 200});
    ASSERT_NE(rsi, nullptr);
    EXPECT_EQ(GetPaneData(rsi)->isPrice, 0);
    EXPECT_EQ(CodeOfPlot(GetPaneData(rsi)->plotWindow), "RSI");
    EXPECT_EQ(GetWndClassName(GetPaneData(rsi)->labelWindow), "LabelWndClass");
    EXPECT_EQ(GetWndId(GetPaneData(rsi)->labelWindow), 5);
    EXPECT_EQ(GetWndId(GetPaneData(rsi)->plotWindow), 6);
    EXPECT_EQ(GetWndId(GetPaneData(rsi)->vertScrollBar), 10);

    // Unknown codes (the lookup is case-sensitive) and indicators whose data fields
    // the chart lacks make no pane, and leave nothing behind.
    const std::size_t children = GetChildWindows(chartWindow).size();
    for (const char* code : {"rsi", "NOPE", "OI"}) {
        EXPECT_EQ(MakePane(code, Rect{0, 200, 300, 300}), nullptr) << code;
        EXPECT_EQ(GetChildWindows(chartWindow).size(), children) << code;
    }
}

TEST_F(PaneContainerTest, LayoutOfPlotLabelsAndScrollBar) {
    // In a pane 200 pixels high the plot takes 194: 4 are left above it and 2 below. The price
    // pane (null code) has labels one pixel higher than an indicator's.
    struct Case {
        const char* code;
        int vScrollBar;
        int labelHeight;
    } cases[] = {{"Vol", 0, 194}, {nullptr, 0, 195}, {"Vol", 1, 194}, {nullptr, 1, 195}};
    for (const Case& c : cases) {
        // Set before the pane is made, because the layout takes the option into account at
        // creation.
        GlobalOptions().vScrollBar = c.vScrollBar;
        WindowHandle pane = MakePane(c.code, Rect{0, 0, 400, 200});
        ASSERT_NE(pane, nullptr);
        const PaneData& d = *GetPaneData(pane);
        const int s = c.vScrollBar ? ScrollBarExtent() : 0;
        const int plotWidth = 400 - 60 - s - 5;  // 335 without the scroll bar
        EXPECT_EQ(d.plotWidth, plotWidth);
        EXPECT_EQ(SendMsg(pane, MsgGetPlotWidth), plotWidth);
        const Rect plot = GetWindowRect(d.plotWindow);
        EXPECT_EQ(plot.left, 2);
        EXPECT_EQ(plot.top, 4);
        EXPECT_EQ(plot.right - plot.left, plotWidth);
        EXPECT_EQ(plot.bottom - plot.top, 194);
        const Rect labels = GetWindowRect(d.labelWindow);
        // The columns touch: without a scroll bar the plot covers 2 to 337 and the labels 337 to
        // 397. Chart and pane both start at 0,0, so window rectangles can be compared with pane
        // coordinates directly.
        EXPECT_EQ(labels.left, plotWidth + 2);
        EXPECT_EQ(labels.right - labels.left, 60);
        EXPECT_EQ(labels.bottom - labels.top, c.labelHeight);
        EXPECT_EQ(IsWndVisible(d.vertScrollBar), c.vScrollBar != 0);
        if (c.vScrollBar) {
            const Rect bar = GetWindowRect(d.vertScrollBar);
            // The bar begins where the labels end, at 2 + plotWidth + 60.
            EXPECT_EQ(bar.left, plotWidth + 62);
            EXPECT_EQ(bar.bottom - bar.top, c.labelHeight);
            EXPECT_EQ(GetScrollPos(d.vertScrollBar), 50);
        }
        // The next case uses the same rectangle, so this pane must go first.
        DestroyWnd(pane);
    }
    // A pane smaller than its margins gives its children no room, never a negative size.
    GlobalOptions().vScrollBar = 0;
    // The plain sums would be 40 - 60 - 5 = -25 wide and 4 - 6 = -2 high; both must come out as 0,
    // while the division count stays at 1.
    WindowHandle tiny = MakePane("Vol", Rect{0, 0, 40, 4});
    ASSERT_NE(tiny, nullptr);
    EXPECT_EQ(GetPaneData(tiny)->plotWidth, 0);
    const Rect plot = GetWindowRect(GetPaneData(tiny)->plotWindow);
    EXPECT_EQ(plot.right - plot.left, 0);
    EXPECT_EQ(plot.bottom - plot.top, 0);
    EXPECT_EQ(PlotSpec(GetPaneData(tiny)->plotWindow)->divisions, 1);
}

TEST_F(PaneContainerTest, ScrollBarMovesTheValueRange) {
    GlobalOptions().vScrollBar = 1;
    WindowHandle vol = MakePane("Vol", Rect{0, 0, 400, 200});
    WindowHandle rsi = MakePane("RSI", Rect{0, 200, 400, 400});
    ASSERT_TRUE(vol && rsi);
    // RSI forbids scrolling its value axis (1079 answers 0).
    EXPECT_TRUE(IsWndEnabled(GetPaneData(vol)->vertScrollBar));
    EXPECT_FALSE(IsWndEnabled(GetPaneData(rsi)->vertScrollBar));

    GraphSpec& spec = *PlotSpec(GetPaneData(vol)->plotWindow);
    // The range is set by hand so that the shifts are known numbers. Each step moves both ends by
    // 50, here from 1019 and 0 to 1069 and 50, so the span on show keeps its size.
    spec.valueTop = 1019;
    spec.valueBottom = 0;
    SimulateScroll(GetPaneData(vol)->vertScrollBar, ScrollLineUp);
    EXPECT_EQ(spec.valueTop, 1069);
    EXPECT_EQ(spec.valueBottom, 50);
    SimulateScroll(GetPaneData(vol)->vertScrollBar, ScrollPageDown);
    EXPECT_EQ(spec.valueTop, 1019);
    EXPECT_EQ(spec.valueBottom, 0);
    SimulateScroll(GetPaneData(vol)->vertScrollBar, ScrollThumbTrack, 10);  // ignored
    EXPECT_EQ(spec.valueTop, 1019);
}

TEST_F(PaneContainerTest, RelaysBetweenChartAndPlot) {
    WindowHandle pane = MakePane("Vol", Rect{0, 0, 400, 200});
    ASSERT_NE(pane, nullptr);
    WindowHandle plot = GetPaneData(pane)->plotWindow;
    // The quiet handler writes the record index into the readout, which makes the mapping from x
    // to record visible below.
    PlotSpec(plot)->indicator = kQuiet;

    EXPECT_EQ(SendMsg(pane, MsgGetChartData), reinterpret_cast<MsgResult>(&tc.chart));
    EXPECT_EQ(SendMsg(pane, MsgGetPlotWindow), reinterpret_cast<MsgResult>(plot));
    double perRecord = 0;
    // A double does not travel in the message result, so the answer is written through the
    // pointer; the pane has to pass that pointer on unchanged.
    SendMsg(pane, MsgGetPixelsPerRecord, 0, reinterpret_cast<MsgParam>(&perRecord));
    EXPECT_EQ(perRecord, tc.pixelsPerRecord);

    SendMsg(pane, MsgSetDrawStyle, StyleHistogram);
    EXPECT_EQ(SendMsg(pane, MsgGetDrawStyle), StyleHistogram);
    SendMsg(pane, MsgSetAllowedStyles, StylesOpenHighLowClose);
    EXPECT_EQ(SendMsg(pane, MsgGetAllowedStyles), StylesOpenHighLowClose);

    // Readout: x in the plot to a record, (x - 1) / P + firstVisible, capped at lastVisible.
    tc.pixelsPerRecord = 40;
    // With 40 pixels per record, x = 95 gives 94 / 40 = 2, plus 3 is record 5; x = 41 is the first
    // pixel of record 4. x = 5000 would give 124 + 3 = 127 and is held at 12.
    tc.chart.firstVisible = 3;
    tc.chart.lastVisible = 12;
    struct Case {
        int x;
        const char* readout;
    } cases[] = {{95, "Test\t5"}, {1, "Test\t3"}, {41, "Test\t4"}, {5000, "Test\t12"}};
    for (const Case& c : cases) {
        char text[ReadoutSize] = {};
        SendMsg(pane, MsgReadoutLine, c.x, reinterpret_cast<MsgParam>(text));
        EXPECT_STREQ(text, c.readout) << c.x;
    }
}

TEST_F(PaneContainerTest, TitleCarriesTheOverlaySuffix) {
    // The fixture's 20 records are too few for a 20-unit average of a 14-unit RSI; 40 leave values
    // for both averages.
    FillChart(tc.chart, 40);
    WindowHandle pane = MakePane("RSI", Rect{0, 0, 400, 200});
    ASSERT_NE(pane, nullptr);
    GraphSpec& spec = *PlotSpec(GetPaneData(pane)->plotWindow);
    // Slot 1 is left alone between the two, so the expected title also shows that an unused slot
    // adds no text and that the averages appear in slot order.
    spec.averages[0] = {10, AverageSimple, 12, 0, 0.0};
    spec.averages[2] = {20, AverageExponential, 9, 0, 0.0};
    char title[TitleSize] = {};
    SendMsg(pane, MsgCompleteTitle, 0, reinterpret_cast<MsgParam>(title));
    const std::string text = title;
    const std::string head = "RSI (14 Units): 10 sma  20 ema   [";
    EXPECT_EQ(text.substr(0, head.size()), head) << text;
    // Guards the indexing below: there must be a character after the opening bracket besides the
    // closing one.
    ASSERT_GT(text.size(), head.size() + 1) << text;
    EXPECT_EQ(text.back(), ']');
    EXPECT_NE(text[head.size()], ' ');  // the value without its leading blanks
}

TEST_F(PaneContainerTest, PopupMenuItemsFollowTheGraph) {
    WindowHandle pane = MakePane("Vol", Rect{0, 0, 400, 200});
    ASSERT_NE(pane, nullptr);
    GraphSpec& spec = *PlotSpec(GetPaneData(pane)->plotWindow);
    spec.indicator = kQuiet;
    spec.allowedStyles = StylesDefault;
    // Builds the menu anew on each call, so changes to `quiet`, `spec` or the chart show at once.
    // A missing command is reported as a failure, since plain false would look like a grey item.
    auto enabled = [&](int command) {
        for (const MenuItem& m : PaneMenuItems(pane))
            if (m.command == command) return (m.flags & MenuGrayed) == 0;
        ADD_FAILURE() << "no item " << command;
        return false;
    };
    quiet.hasParameters = 0;
    EXPECT_FALSE(enabled(CmdParameters));
    quiet.hasParameters = 1;
    EXPECT_TRUE(enabled(CmdParameters));
    EXPECT_TRUE(enabled(CmdAttachments));
    EXPECT_FALSE(enabled(CmdHighLowBar));
    EXPECT_TRUE(enabled(CmdLine));
    EXPECT_TRUE(enabled(CmdHistogram));
    EXPECT_FALSE(enabled(CmdCandlestick));
    EXPECT_TRUE(enabled(CmdWeekly));
    // Weekly source records turn all three period items grey, the monthly one included.
    tc.chart.sourcePeriod = PeriodWeekly;
    EXPECT_FALSE(enabled(CmdDaily));
    EXPECT_FALSE(enabled(CmdWeekly));
    EXPECT_FALSE(enabled(CmdMonthly));
    const std::vector<MenuItem> items = PaneMenuItems(pane);
    ASSERT_EQ(items.size(), 15u);
    EXPECT_STREQ(items[0].text, "Attachments...");
    EXPECT_STREQ(items[5].text, "Copy Chart to Group...");
}

// The popup as the hook sees it, and the command it chooses.
struct PopupSeen {
    int shown = 0;
    Point at;
    int choose = 0;
};
// The hook is a plain function without a context argument, so the test and the hook share this
// variable.
PopupSeen popupSeen;
int ChoosePopupCommand(MenuHandle popup, WindowHandle, Point p) {
    ++popupSeen.shown;
    popupSeen.at = p;
    return popupSeen.choose;
}

TEST_F(PaneContainerTest, RightPressOnThePlotOpensThePopup) {
    WindowHandle pane = MakePane("Vol", Rect{0, 0, 400, 200});
    ASSERT_NE(pane, nullptr);
    PlotSpec(GetPaneData(pane)->plotWindow)->indicator = kQuiet;
    quiet.hasParameters = 0;
    popupSeen = PopupSeen{};
    SetPopupMenuHook(ChoosePopupCommand);

    // A right press on the label window or the frame selects the pane, without a popup.
    const Rect labels = GetWindowRect(GetPaneData(pane)->labelWindow);
    // The message names only the button and the press point. The pane tells from the point which
    // child was hit: here 10 pixels into the label column.
    SendMsg(pane, MsgParentNotify, MsgRButtonDown, MakeParam(labels.left + 10, 50));
    EXPECT_EQ(popupSeen.shown, 0);
    EXPECT_EQ(tc.selections, 1);
    EXPECT_EQ(tc.chart.activeGraph, pane);

    // On the plot: the popup at the press point; its commands go to the top window.
    popupSeen.choose = CmdLine;
    SendMsg(pane, MsgParentNotify, MsgRButtonDown, MakeParam(100, 50));
    EXPECT_EQ(popupSeen.shown, 1);
    EXPECT_EQ(popupSeen.at.x, 100);
    EXPECT_EQ(popupSeen.at.y, 50);
    // The chart window has no parent, so it is the top window and TestChartProc records the
    // command.
    EXPECT_EQ(tc.commands, std::vector<int>{CmdLine});
    // A grey item cannot be chosen.
    popupSeen.choose = CmdParameters;
    SendMsg(pane, MsgParentNotify, MsgRButtonDown, MakeParam(100, 50));
    EXPECT_EQ(tc.commands.size(), 1u);
    // A left press only selects.
    SendMsg(pane, MsgParentNotify, MsgLButtonDown, MakeParam(100, 50));
    EXPECT_EQ(popupSeen.shown, 2);
    // All four presses select the pane: one on the labels, two right presses on the plot and one
    // left press. Only the two right presses on the plot opened a popup.
    EXPECT_EQ(tc.selections, 4);
    // The hook outlives the fixture, so leaving it set would send popups of later tests to this
    // function.
    SetPopupMenuHook(nullptr);
    quiet.hasParameters = 1;
}

TEST_F(PaneContainerTest, PrintSplitsPlotAndLabelsOnAWhitePage) {
    WindowHandle pane = MakePane("Vol", Rect{0, 0, 400, 200});
    ASSERT_NE(pane, nullptr);
    GraphSpec& spec = *PlotSpec(GetPaneData(pane)->plotWindow);
    spec.indicator = kQuiet;
    // Black, yellow and red on screen, so a colour that reached the paper unchanged would show up
    // in the pixel checks.
    spec.backgroundColor = 0;
    spec.foregroundColor = 14;
    spec.gridColor = 12;
    spec.divisions = 4;
    spec.valueTop = 40000;
    spec.valueBottom = 0;
    CurrentLabelLineHeights().printer = 16;
    GlobalOptions().colorPrinting = 0;

    Image page(600, 400, ColorWhite);
    {
        // The inner block ends the drawing context before the page's pixels are read.
        auto dc = page.Draw();
        PrintArea area;
        area.dc = dc.get();
        area.labelWidth = 60;
        area.lineHeight = 16;
        area.charWidth = 8;
        area.left = 20, area.top = 30, area.right = 420, area.bottom = 230;
        SendMsg(pane, MsgPrintArea, 0, reinterpret_cast<MsgParam>(&area));
        EXPECT_EQ(area.right, 420);  // the request's rectangle is left as it was
    }
    auto blackRun = [&](int y, int x1, int x2) {
        int n = 0;
        for (int x = x1; x < x2; ++x) n += page.Pixel(x, y) == ColorBlack;
        return n;
    };
    // Outline of the pane's rectangle and the border between plot and labels.
    EXPECT_EQ(page.Pixel(20, 120), ColorBlack);
    // The right edge is exclusive, so the outline's last column is 420 - 1. The border between
    // plot and labels lies at 420 - 60 = 360.
    EXPECT_EQ(page.Pixel(419, 120), ColorBlack);
    EXPECT_EQ(page.Pixel(360, 120), ColorBlack);
    EXPECT_EQ(page.Pixel(200, 30), ColorBlack);
    // Grid lines of the printed plot (200 high: g = 50.25) in black at 50, 100 and 150
    // above its bottom edge; no background fill between them.
    for (int y : {180, 130, 80}) EXPECT_GE(blackRun(y, 21, 359) * 4, 338) << y;
    // Row 155 lies midway between the grid lines at 130 and 180, so black here could only come
    // from a filled background.
    EXPECT_EQ(blackRun(155, 100, 350), 0);
    // Colours are replaced by black and white on paper: no pixel has a hue.
    int coloured = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            const Color c = page.Pixel(x, y);
            // Equal red, green and blue make a grey, which is allowed because smoothed text leaves
            // grey edges.
            coloured += ColorRed(c) != ColorGreen(c) || ColorGreen(c) != ColorBlue(c);
        }
    EXPECT_EQ(coloured, 0);
    // The labels are printed in the label column.
    int labelInk = 0;
    // The bounds stay inside the outline and the border, so only label text is counted.
    for (int y = 32; y < 228; ++y) labelInk += blackRun(y, 362, 418);
    EXPECT_GT(labelInk, 50);
    // Nothing outside the pane's rectangle.
    EXPECT_EQ(blackRun(240, 0, 600), 0);
    EXPECT_EQ(blackRun(100, 430, 600), 0);
}

// A fixed division count from a shared group file builds no more value labels than
// the plot has label lines for.
TEST_F(PaneContainerTest, FixedDivisionsFromTheFileAreBoundedByThePlotHeight) {
    // The last number of the colour entry is the fixed division count. The section is found by the
    // chart's symbol and the key's leading 1 by the graph number, so both are set below before the
    // pane is made.
    home.Write("GROUP1.GRP", "[IBM.CSV]\nGrfCount=1\n1_RSIColor=9,0,14,1,2000000000\n");
    SetCurrentGroupFile(home.File("GROUP1.GRP"));
    std::snprintf(tc.chart.symbol, SymbolSize, "IBM.CSV");
    MakeChartWindow(420, 420);
    SetNextGraphNumbers(1, 1);
    WindowHandle rsi = MakePane("RSI", Rect{0, 200, 400, 400});
    ASSERT_NE(rsi, nullptr);
    WindowHandle plot = GetPaneData(rsi)->plotWindow;
    const GraphSpec& spec = *PlotSpec(plot);
    EXPECT_EQ(spec.fixedDivisions, 2000000000);  // kept as read, and written back so
    const int plotHeight = GetClientRect(plot).bottom;
    EXPECT_GE(spec.divisions, 1);
    // The height sets the limit: a plot of 194 pixels with lines of 13 would allow 194 / 13 = 14
    // divisions, whatever the file asks for.
    EXPECT_LE(spec.divisions, plotHeight / LabelLineHeight());
}

TEST_F(PaneContainerTest, GraphSettingsSavedAndReadBackThroughTheWindows) {
    SetCurrentGroupFile(home.File("GROUP1.GRP"));
    std::snprintf(tc.chart.symbol, SymbolSize, "IBM.CSV");
    std::snprintf(tc.chart.directory, DirectorySize, "/data/csv");
    MakeChartWindow(420, 420);
    SetNextGraphNumbers(0, 0);
    WindowHandle price = MakePane(nullptr, Rect{0, 0, 400, 200});
    SetNextGraphNumbers(1, 1);
    WindowHandle rsi = MakePane("RSI", Rect{0, 200, 400, 400});
    ASSERT_TRUE(price && rsi);
    // The test's chart procedure does not enter panes in ChartData, so the fields describing the
    // graphs are filled in by hand before saving.
    tc.chart.priceGraph = price;
    tc.chart.indicatorGraphs[0] = rsi;
    tc.chart.indicatorIds[0] = RowRsi;
    tc.chart.graphCount = 1;
    tc.chart.period = PeriodWeekly;
    tc.chart.zoomType = 2;

    GraphSpec& spec = *PlotSpec(GetPaneData(rsi)->plotWindow);
    spec.backgroundColor = 15;
    spec.foregroundColor = 4;
    spec.gridColor = 8;
    spec.fixedDivisions = 5;
    spec.averages[1] = {10, AverageSimple, 12, 0, 0.0};
    spec.style = StyleHistogram;
    spec.days[0] = 9;
    SaveChartConfig(chartWindow, tc.chart, "IBM.CSV", 1);

    const std::string group = home.File("GROUP1.GRP");
    // The default text tells a missing key from one stored with an empty value.
    auto text = [&](const char* section, const char* key, const std::string& file) {
        return ProfileReadText(section, key, "<absent>", file);
    };
    EXPECT_EQ(text("Charts", "Chart1", group), "IBM.CSV,CSV,/data/csv");
    EXPECT_EQ(text("IBM.CSV", "GrfCount", group), "1");
    EXPECT_EQ(text("IBM.CSV", "Grf1", group), "13,RSI");
    EXPECT_EQ(text("IBM.CSV", "DataContext", group), "0");
    // The chart's zoomType is 2 here, so the stored number is not a plain copy of that field.
    EXPECT_EQ(text("IBM.CSV", "ZoomType", group), "0");
    // The last four numbers are background, foreground, grid and fixed divisions, in that order.
    EXPECT_EQ(text("IBM.CSV", "1_RSIColor", group), "9,15,4,8,5");
    EXPECT_EQ(text("IBM.CSV", "1_RSIAvg1", group), "10,0,12,0,0.00");
    // Days keys count from 1 and hold days[0] under Days1, whereas Avg1 above holds averages[1].
    EXPECT_EQ(text("IBM.CSV", "1_RSIDays1", group), "9");
    EXPECT_NE(text("IBM.CSV", "0_PriceColor", group), "<absent>");

    // A new RSI pane of the saved chart reads the same values back.
    DestroyWnd(rsi);
    // The same numbers as before, so that the new pane looks up the keys beginning with 1_ that
    // were just written.
    SetNextGraphNumbers(1, 1);
    WindowHandle again = MakePane("RSI", Rect{0, 200, 400, 400});
    ASSERT_NE(again, nullptr);
    const GraphSpec& back = *PlotSpec(GetPaneData(again)->plotWindow);
    EXPECT_EQ(back.backgroundColor, 15);
    EXPECT_EQ(back.foregroundColor, 4);
    EXPECT_EQ(back.gridColor, 8);
    EXPECT_EQ(back.fixedDivisions, 5);
    EXPECT_EQ(back.divisions, 5);  // fixed divisions apply after the first size change
    EXPECT_EQ(back.averages[1].days, 10);
    EXPECT_EQ(back.averages[1].kind, AverageSimple);
    EXPECT_EQ(back.style, StyleHistogram);
    EXPECT_EQ(back.days[0], 9);
    EXPECT_EQ(back.graphNumber, 1);

    // The standard default goes to the settings file, without a chart list entry.
    tc.chart.indicatorGraphs[0] = again;
    SaveChartConfig(chartWindow, tc.chart, "IBM.CSV", SaveStandardDefault);
    const std::string settings = home.File("VEXLAR.INI");
    EXPECT_EQ(text("DefaultChart", "GrfCount", settings), "1");
    EXPECT_EQ(text("DefaultChart", "1_RSIColor", settings), "9,15,4,8,5");
    EXPECT_EQ(text("Charts", "Chart1", settings), "<absent>");
    EXPECT_EQ(text("Charts", "Chart2", group), "<absent>");
}

TEST_F(PaneContainerTest, PriceAndTwoIndicatorPanesRenderedToPng) {
    FillChart(tc.chart, 60);
    // 60 records spread over 500 pixels, about 8.3 each, fit inside the plots, which are 600 - 60
    // - 5 = 535 wide without a scroll bar.
    tc.pixelsPerRecord = 500.0 / 60;
    tc.ticks = {40, 140, 240, 340, 440};
    const int width = 600;
    MakeChartWindow(width, 480);
    SetNextGraphNumbers(0, 0);
    WindowHandle price = MakePane(nullptr, Rect{0, 0, width, 240});
    SetNextGraphNumbers(1, 1);
    WindowHandle vol = MakePane("Vol", Rect{0, 240, width, 360});
    SetNextGraphNumbers(2, 2);
    WindowHandle rsi = MakePane("RSI", Rect{0, 360, width, 480});
    ASSERT_TRUE(price && vol && rsi);
    tc.chart.priceGraph = price;
    SendMsg(price, MsgMouseActivate);  // the chart makes it the active graph
    SendMsg(price, MsgSetDrawStyle, StyleBar);

    const std::string path = std::string(VEXLAR_BINARY_DIR) + "/tests/graph_panes_chart.png";
    // The picture is written for people to look at. The checks below render the window again and
    // do not read the file.
    ASSERT_TRUE(RenderWindowToPng(chartWindow, path));
    const Image img = RenderWindow(chartWindow);
    ASSERT_EQ(img.Width(), width);
    // Every plot shows its series in the default yellow below its title line.
    for (WindowHandle pane : {price, vol, rsi}) {
        const Rect r = GetWindowRect(pane);
        int series = 0;
        // The margins leave out the title, the label column and the frame, which is yellow too on
        // the active pane and would otherwise count as series.
        for (int y = r.top + 30; y < r.bottom - 4; ++y)
            for (int x = 4; x < width - 70; ++x) series += img.Pixel(x, y) == PaletteColor(14);
        EXPECT_GT(series, 100) << GetWndClassName(pane);
    }
    // Column 1 lies within the frame at the left edge. Row 100 belongs to the price pane, and row
    // 300 to the volume pane below it, which is not active.
    EXPECT_EQ(img.Pixel(1, 100), MakeColor(255, 255, 0));  // the active price pane's frame
    EXPECT_EQ(img.Pixel(1, 300), ColorBlack);
}

}  // namespace
