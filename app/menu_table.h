// The frame's menu 147 and accelerator table "MyAccel" as data, the command
// numbers, and which commands the frame forwards to the active chart.
#pragma once
#include <vector>

#include "platform/menu.h"
#include "platform/window.h"

enum FrameCommand : int {
    // File
    CmdOpenChart = 515,
    CmdCloseChart = 603,
    CmdSaveDefault = 116,
    CmdCopyToGroup = 134,
    CmdExportData = 109,
    CmdPageSetup = 537,
    CmdPrinterSetup = 512,
    CmdPrintChart = 511,
    CmdSaveChartPicture = 572,
    CmdCopyChartPicture = 573,
    CmdExit = 516,
    // Group
    CmdGroupNew = 554,
    CmdGroupOpen = 555,
    CmdGroupSave = 556,
    CmdGroupSaveAs = 557,
    CmdPrintAll = 119,
    CmdRefresh = 132,  // F5: never offered in the menu, does nothing
    // Graph
    CmdAttachments = 108,
    CmdParameters = 506,
    CmdIndicators = 507,
    CmdHighLowBar = 541,
    CmdLine = 542,
    CmdHistogram = 543,
    CmdCandlestick = 123,
    CmdZoomIn = 561,
    CmdZoomOut = 560,
    CmdDaily = 126,
    CmdWeekly = 127,
    CmdMonthly = 128,
    // Tools
    CmdToolNormal = 1027,
    CmdToolSelect = 1031,
    CmdToolTrendLine = 1024,
    CmdToolParallel = 122,
    CmdToolVertical = 1025,
    CmdToolHorizontal = 1026,
    CmdToolSpeedResistance = 117,
    CmdToolText = 1029,
    CmdAutoLineExtension = 118,
    CmdUndoDrawing = 570,
    CmdRedoDrawing = 571,
    // Options
    CmdChartOptions = 517,
    CmdImportOptions = 111,
    CmdFontOptions = 110,
    CmdPriceColors = 558,
    CmdIndicatorColors = 559,
    CmdToolBar = 120,
    CmdStatusBar = 121,
    CmdDataWindow = 125,
    // Window
    CmdCascade = 548,
    CmdTileVertical = 550,
    CmdTileHorizontal = 549,
    CmdArrangeIcons = 551,
    CmdCloseAll = 545,
    // Help
    CmdHelpContents = 562,
    CmdReadme = 129,
    CmdTourGuide = 131,
    CmdAbout = 513,
    // Keys and buttons of the chart window
    CmdZoomButton = 438,
    CmdSelectPrice = 518,
    CmdSelectIndicator1 = 519,
    CmdSelectIndicator8 = 526,
    CmdSlideLeft = 529,
    CmdSlideRight = 530,
    CmdPageLeft = 531,
    CmdPageRight = 532,
    CmdLineLeft = 533,
    CmdLineRight = 534,
    CmdScrollRightEnd = 535,
    CmdScrollLeftEnd = 536,
    CmdNextPane = 538,
    CmdPreviousPane = 539,
    CmdPreviousChart = 552,
    CmdNextChart = 553,
    CmdDdePrint = 602,
};

// First command of the Window menu's chart list; the list's items run to 6064.
inline constexpr int FirstChartListCommand = 6000;
inline constexpr int LastChartListCommand = 6064;
// Position of the Window menu in the bar.
inline constexpr int WindowMenuPosition = 5;

// Menu 147 as a table (without "&Refresh" and "&Real-Time Update", which the menu never offers).
std::vector<MenuItem> FrameMenuTable();

// The accelerator table "MyAccel".
const std::vector<Accelerator>& FrameAccelerators();

// True for the commands the frame passes unchanged to the active chart window.
bool IsChartCommand(int command);

// The commands that are greyed while no chart is open and enabled otherwise.
const std::vector<int>& ChartDependentCommands();

// The items of the Tools menu that choose a drawing tool, in the menu's order.
const std::vector<int>& ToolCommands();
