/*
 * Keeps the frame's menu bar, its shortcut keys and two groupings of commands as plain tables,
 * with no behaviour of their own. A command number is what ties a menu item, an accelerator row
 * and the groupings together. The shortcut text after the tab in a label is written separately
 * from the accelerator row, so changing a key means editing both. The menu is built anew on each
 * call, while the other lists are built on first use and then shared by reference. The list of
 * chart-dependent commands takes in the tool list, so that one is built first.
 */
#include "app/menu_table.h"

#include <algorithm>

namespace {

// Separators and popups carry command 0, a number no FrameCommand uses, so a lookup by command
// number cannot take one for a real item.
MenuItem Item(int command, const char* text) { return MenuItem{command, text, 0, {}}; }
MenuItem Separator() { return MenuItem{0, "", MenuSeparator, {}}; }
// Takes the list by value and moves it into the item, which spares a second copy of the whole
// submenu.
MenuItem Popup(const char* text, std::vector<MenuItem> items) { return MenuItem{0, text, MenuPopup, std::move(items)}; }

}  // namespace

// The order of the popups is fixed by WindowMenuPosition: counting File as 0, Window is at 5. A
// popup inserted before Window needs that constant raised as well.
std::vector<MenuItem> FrameMenuTable() {
    // The caller gets its own copy, so items it adds or checks do not show up in a later call.
    return {
        Popup("&File", {Item(CmdOpenChart, "&Open Chart...\tCtrl+O"), Item(CmdCloseChart, "&Close Chart"), Separator(),
                        Item(CmdSaveDefault, "Save Chart &as Default...\tCtrl+S"),
                        Item(CmdCopyToGroup, "Copy Chart to &Group...\tF2"),
                        Item(CmdExportData, "&Export Chart Data..."),
                        Item(CmdSaveChartPicture, "Save Chart P&icture..."),
                        Item(CmdCopyChartPicture, "Cop&y Chart Picture\tCtrl+C"), Separator(),
                        Item(CmdPageSetup, "Page Se&tup..."), Item(CmdPrinterSetup, "P&rinter Setup..."),
                        Item(CmdPrintChart, "&Print Active Chart...\tCtrl+P"), Separator(),
                        Item(CmdExit, "E&xit")}),
        Popup("&Group", {Item(CmdGroupNew, "&New"), Item(CmdGroupOpen, "&Open..."), Item(CmdGroupSave, "&Save"),
                         Item(CmdGroupSaveAs, "Save &As..."), Separator(),
                         Item(CmdPrintAll, "&Print All Charts...\tCtrl+Shift+P")}),
        Popup("G&raph", {Item(CmdAttachments, "&Attachments...\tCtrl+A"), Item(CmdParameters, "&Parameters...\tCtrl+T"),
                         Item(CmdIndicators, "&Indicators...\tCtrl+I"), Separator(),
                         Item(CmdHighLowBar, "&High/Low Bar"), Item(CmdLine, "&Line"),
                         Item(CmdHistogram, "Hi&stogram"), Item(CmdCandlestick, "&Candlestick"), Separator(),
                         Item(CmdZoomIn, "&Zoom In"), Item(CmdZoomOut, "Zoom &Out\tCtrl+Z"), Separator(),
                         Item(CmdDaily, "&Daily\tCtrl+D"), Item(CmdWeekly, "&Weekly\tCtrl+W"),
                         Item(CmdMonthly, "&Monthly\tCtrl+M")}),
        Popup("&Tools", {Item(CmdToolNormal, "&Normal"), Item(CmdToolSelect, "&Select"),
                         Item(CmdToolTrendLine, "Trend &Line"), Item(CmdToolParallel, "&Parallel Trend Lines"),
                         Item(CmdToolVertical, "&Vertical Line"), Item(CmdToolHorizontal, "&Horizontal Line"),
                         Item(CmdToolSpeedResistance, "Speed &Resistance"), Item(CmdToolText, "&Text..."),
                         Separator(), Item(CmdAutoLineExtension, "&Auto Line Extension"), Separator(),
                         Item(CmdUndoDrawing, "&Undo Drawing\tAlt+Backspace"),
                         Item(CmdRedoDrawing, "R&edo Drawing\tAlt+Shift+Backspace")}),
        Popup("&Options", {Item(CmdChartOptions, "&Chart..."), Item(CmdImportOptions, "File &Import..."),
                           Item(CmdFontOptions, "&Fonts..."),
                           Popup("&Graph", {Item(CmdPriceColors, "&Price..."), Item(CmdIndicatorColors, "&Indicators...")}),
                           Separator(), Item(CmdToolBar, "&Toolbar"), Item(CmdStatusBar, "&Status Bar"),
                           Item(CmdDataWindow, "&Data Window\tF4")}),
        Popup("&Window", {Item(CmdCascade, "&Cascade"), Item(CmdTileVertical, "Tile &Vertical"),
                          Item(CmdTileHorizontal, "Tile &Horizontal"), Item(CmdArrangeIcons, "&Arrange Icons"),
                          Item(CmdCloseAll, "C&lose All")}),
        Popup("&Help", {Item(CmdHelpContents, "&Contents\tF1"), Item(CmdReadme, "&README.TXT"),
                        Item(CmdTourGuide, "&Tour Guide"), Separator(), Item(CmdAbout, "&About...")}),
    };
}

// A key may stand in several rows that differ only in modifiers: P with Control prints the active
// chart, P with Control and Shift prints all of them. Rows such as the arrow, page and Tab keys
// have no menu item, so this table is where their keys are set.
const std::vector<Accelerator>& FrameAccelerators() {
    // Built on the first call; the reference stays valid for the rest of the run.
    static const std::vector<Accelerator> table = {
        {'O', ModControl, CmdOpenChart},
        {'C', ModControl, CmdCopyChartPicture},
        {'S', ModControl, CmdSaveDefault},
        {KeyF2, 0, CmdCopyToGroup},
        {'P', ModControl, CmdPrintChart},
        {'P', ModControl | ModShift, CmdPrintAll},
        {'A', ModControl, CmdAttachments},
        {'T', ModControl, CmdParameters},
        {'I', ModControl, CmdIndicators},
        {'Z', ModControl, CmdZoomOut},
        {'D', ModControl, CmdDaily},
        {'W', ModControl, CmdWeekly},
        {'M', ModControl, CmdMonthly},
        {KeyLeft, ModControl, CmdSlideLeft},
        {KeyRight, ModControl, CmdSlideRight},
        {KeyUp, 0, CmdLineLeft},
        {KeyDown, 0, CmdLineRight},
        {KeyF4, 0, CmdDataWindow},
        {KeyF1, 0, CmdHelpContents},
        {KeyF5, 0, CmdRefresh},
        {KeyTab, 0, CmdNextPane},
        {KeyTab, ModShift, CmdPreviousPane},
        {KeyPageUp, 0, CmdPageLeft},
        {KeyPageDown, 0, CmdPageRight},
        {KeyEnd, 0, CmdScrollRightEnd},
        {KeyHome, 0, CmdScrollLeftEnd},
        {KeyBackspace, ModAlt, CmdUndoDrawing},
        {KeyBackspace, ModAlt | ModShift, CmdRedoDrawing},
    };
    return table;
}

// This set differs from ChartDependentCommands. Copy to group, the two picture commands, Print
// All, the tools and the window arrangement are greyed without a chart yet give false here, while
// scrolling and pane keys give true here and are not in the other list.
bool IsChartCommand(int command) {
    static const int commands[] = {
        CmdCloseChart, CmdSaveDefault, CmdExportData, CmdPrintChart, CmdAttachments, CmdParameters,
        CmdIndicators, CmdHighLowBar, CmdLine, CmdHistogram, CmdCandlestick, CmdZoomIn, CmdZoomOut,
        CmdDaily, CmdWeekly, CmdMonthly, CmdZoomButton, CmdSlideLeft, CmdSlideRight, CmdPageLeft,
        CmdPageRight, CmdLineLeft, CmdLineRight, CmdScrollRightEnd, CmdScrollLeftEnd, CmdNextPane,
        CmdPreviousPane, CmdPreviousChart, CmdNextChart, CmdDdePrint, CmdUndoDrawing, CmdRedoDrawing,
    };
    // The selection commands are tested as a range, 518 for the price graph and 519 to 526 for the
    // eight indicators, so these numbers must stay contiguous. 521 has no name of its own in the
    // enum but still gives true; 527 falls through to the search and gives false.
    if (command >= CmdSelectPrice && command <= CmdSelectIndicator8) return true;
    return std::find(std::begin(commands), std::end(commands), command) != std::end(commands);
}

// The tools' numbers are neither contiguous nor in menu order (1027, 1031, 1024, 122, ...), so
// they have to be listed rather than tested as a range.
const std::vector<int>& ToolCommands() {
    static const std::vector<int> tools = {CmdToolNormal,   CmdToolSelect,     CmdToolTrendLine,
                                           CmdToolParallel, CmdToolVertical,   CmdToolHorizontal,
                                           CmdToolSpeedResistance, CmdToolText};
    return tools;
}

const std::vector<int>& ChartDependentCommands() {
    // The lambda runs once, on the first call, and leaves a constant list of 36 commands: 20 named
    // here, 8 tools, 3 drawing commands and 5 for windows.
    static const std::vector<int> commands = [] {
        std::vector<int> c = {CmdExportData, CmdSaveChartPicture, CmdCopyChartPicture, CmdCloseChart, CmdSaveDefault, CmdCopyToGroup, CmdPrintChart,
                              CmdPrintAll,   CmdAttachments, CmdParameters, CmdIndicators, CmdHighLowBar,
                              CmdLine,       CmdHistogram,  CmdCandlestick, CmdZoomIn,     CmdZoomOut,
                              CmdDaily,      CmdWeekly,     CmdMonthly};
        // Taking the tools from ToolCommands means that a tool added there is greyed without a
        // chart too.
        for (int t : ToolCommands()) c.push_back(t);
        c.push_back(CmdAutoLineExtension);
        c.push_back(CmdUndoDrawing);
        c.push_back(CmdRedoDrawing);
        // These are the five fixed items of the Window menu; the chart list numbered from 6000 is
        // not included.
        for (int w : {CmdCascade, CmdTileVertical, CmdTileHorizontal, CmdArrangeIcons, CmdCloseAll}) c.push_back(w);
        return c;
    }();
    return commands;
}
