// The chart window ("VexlarAppChild"): the MDI child that shows one chart. It owns
// the chart's ChartData, loads it when it is created, lays out its children (slide
// bar, price pane, sizer, indicator panes, date axis, scroll bar, "Zoom" and "Ind"),
// keeps the visible range, scrolls, zooms, selects panes, switches periods,
// replaces its indicator panes (1086), appends records (1060) and lays itself out
// for printing (1051).
#pragma once
#include <string>

#include "chart/chart_data.h"
#include "chartwin/pane_list.h"
#include "platform/types.h"

inline constexpr const char* ChartWindowClass = "VexlarAppChild";
inline constexpr const char* DateWindowClass = "DateWndClass";
inline constexpr const char* SizerWindowClass = "SizerWndClass";
inline constexpr const char* SlideWindowClass = "SlideWndClass";

// Control ids of the chart's children.
inline constexpr int DateAxisId = 7;
inline constexpr int ChartScrollBarId = 8;
inline constexpr int SlideBarId = 9;
inline constexpr int SizerId = 11;
inline constexpr int FirstPaneId = 100;  // price pane; indicator pane k is FirstPaneId + k

// The buffer of message 1088 (the readout of every pane) holds this many characters.
inline constexpr int ChartReadoutSize = (MaxIndicatorPanes + 1) * 256;

// Layout constants.
inline constexpr int SlideBarHeight = 21;
inline constexpr int SizerHeight = 5;
inline constexpr int FixedPixelsPerRecord = 4;

// Commands the chart window handles (MsgCommand, low word). The frame forwards
// these to the active chart with SendMsg(chart, MsgCommand, wParam, lParam).
enum ChartCommand : int {
    ChartCmdAttachments = 108,
    ChartCmdExport = 109,
    ChartCmdSaveAsDefault = 116,
    ChartCmdCandlestick = 123,
    ChartCmdDaily = 126,
    ChartCmdWeekly = 127,
    ChartCmdMonthly = 128,
    ChartCmdZoomButton = 438,
    ChartCmdIndButton = 439,
    ChartCmdParameters = 506,
    ChartCmdIndicators = 507,
    ChartCmdPrint = 511,
    ChartCmdSelectPrice = 518,   // 519 to 526: indicator pane 1 to 8
    ChartCmdSlideLeft = 529,
    ChartCmdSlideRight = 530,
    ChartCmdPageLeft = 531,
    ChartCmdPageRight = 532,
    ChartCmdLineLeft = 533,
    ChartCmdLineRight = 534,
    ChartCmdRightEnd = 535,
    ChartCmdLeftEnd = 536,
    ChartCmdNextPane = 538,
    ChartCmdPreviousPane = 539,
    ChartCmdHighLowBar = 541,
    ChartCmdLine = 542,
    ChartCmdHistogram = 543,
    ChartCmdPreviousChart = 552,
    ChartCmdNextChart = 553,
    ChartCmdZoomOut = 560,
    ChartCmdZoomIn = 561,
    ChartCmdUndoDrawing = 570,
    ChartCmdRedoDrawing = 571,
    ChartCmdDdePrint = 602,
    ChartCmdClose = 603,
};

// True for the commands above (the frame forwards them to the active chart).
bool IsChartWindowCommand(int command);

// The commands of the chart's service topic (1058). The first of the words EXPORT,
// CLOSE, PRINT, UPDATE, SHOW, MINIMIZE and MAXIMIZE that occurs anywhere in the
// command, in any case, decides; any other command is Other.
enum class ChartTopicCommand { Other, Export, Close, Print, Update, Show, Minimize, Maximize };
ChartTopicCommand FindChartTopicCommand(const std::string& command);

// Registers "VexlarAppChild", "DateWndClass", "SizerWndClass", "SlideWndClass" and
// the graph classes below them (idempotent; true when all are registered). Matches
// the frame's ChartClassRegistrar.
bool RegisterChartWindowClasses();

// Creates a chart window in the MDI client from CurrentOpenRequest(): loads the
// data (MaxData records, the period of "DataContext"), reads the chart's section,
// creates and lays out its children. `style` may hold StyleMaximized or
// StyleMinimized. nullptr when the load failed (the pipeline showed its message).
WindowHandle CreateChartWindow(WindowHandle mdiClient, const std::string& title, unsigned style);

// The chart's record, or nullptr when `chart` is not a chart window.
ChartData* ChartDataOf(WindowHandle chart);

// The data window titled with the chart's description and showing its readout at
// the slide cursor, as activating the chart does; nothing for another window.
void ShowChartInDataWindow(WindowHandle chart);

// What the frame's Graph menu shows for a chart (all false for nullptr).
struct ChartMenuState {
    bool periods = false;      // Daily, Weekly, Monthly: the source data are daily
    int period = PeriodDaily;  // the period shown
    bool parameters = false;   // the active graph answers 1041 with nonzero
    bool highLowBar = false;   // the active graph's allowed styles (1091) hold 2
    bool line = false;         // ... 1
    bool histogram = false;    // ... 4
    bool candlestick = false;  // ... 16
    int zoomType = 1;
};
ChartMenuState GetChartMenuState(WindowHandle chart);

// What the chart needs of the frame and of later subsystems. The frame installs the
// hooks at start-up; an absent hook does nothing, except the commands marked "not
// available", which then tell the user so in a message box.
struct ChartWindowHooks {
    void (*markGroupModified)() = nullptr;
    void (*updateMenuState)() = nullptr;           // the frame's Graph and chart items
    // The Graph-menu items by this chart's state, after a pane selection.
    void (*setGraphMenuState)(const ChartMenuState& state) = nullptr;
    WindowHandle (*dataWindow)() = nullptr;        // the data window when shown, else null
    WindowHandle (*statusBar)() = nullptr;         // the status bar when shown, else null
    void (*indicatorsDialog)(WindowHandle chart) = nullptr;  // 1039 (Indicators dialog)
    // Printing and the Export Chart Data dialog (nothing while absent).
    void (*printChart)(WindowHandle chart, const std::string& title) = nullptr;  // 511, 602
    void (*exportChart)(WindowHandle chart) = nullptr;       // 109
    void (*saveAsDefault)(WindowHandle chart) = nullptr;     // 116; absent: dialog 138 of this module
    // The service's commands of the chart beyond the built-in ones (1058: "EXPORT"):
    // nonzero on success; without it they fail.
    int (*ddeCommand)(WindowHandle chart, const char* command) = nullptr;
    // Runs a command of the chart (CLOSE's 603, PRINT's 602) once the service has
    // answered the call that asked for it; absent: the command is posted.
    bool (*runAfterReply)(WindowHandle chart, int command) = nullptr;
};
void SetChartWindowHooks(const ChartWindowHooks& hooks);
const ChartWindowHooks& GetChartWindowHooks();
