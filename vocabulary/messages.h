// The program's window messages: the standard numbers it relies on (from the
// platform layer) and its private messages from 1024 upward, grouped by the window
// that receives them. A number may mean different things to different receivers;
// each constant names the meaning for the receiver listed.
#pragma once
#include <cstdint>

#include "platform/window_messages.h"

class DrawContext;

enum PrivateMessage : unsigned {
    // Graph pane ("GraphWndClass").
    MsgPaneScrolled = 1024,      // wParam -4 x records scrolled: erase the slide line, repaint the plot at once
    MsgDrawSlideLine = 1025,     // lParam DrawContext* of the plot or 0: draw the inverted slide-cursor line
    MsgMoveSlideLine = 1026,     // wParam new x: erase the line at the old x, draw it at the new one
    MsgRelayRepaintLabels = 1027,  // chart: relay to every pane; pane: repaint the label window
    MsgFillLabelLayout = 1028,   // wParam 0 screen / 1 print, lParam LabelLayout*
    MsgGetChartData = 1029,      // result: the chart's ChartData
    MsgGetPlotWidth = 1032,      // result: the plot width in pixels
    MsgRefreshDateAxis = 1033,   // invalidate the date axis without erasing and update it at once
    MsgCompleteTitle = 1036,     // lParam text buffer holding the base title
    MsgGraphParameters = 1038,   // open the graph's parameter dialog
    MsgIndicatorsDialog = 1039,  // chart: open the Indicators dialog
    MsgHasParameters = 1041,     // result 1 when the graph has parameters
    MsgDrawPaneFrame = 1045,     // repaint the pane's two-pixel frame
    MsgSelectPane = 1046,        // wParam 1 = select even if selected, lParam the pane
    MsgSaveGraphSettings = 1049, // lParam section name
    MsgGetPlotWindow = 1050,     // result: the pane's plot window
    MsgPrintArea = 1051,         // lParam PrintArea*
    MsgGetDrawStyle = 1052,      // result: the drawing style
    MsgSetDrawStyle = 1053,      // wParam the style value
    MsgLinePoint = 1054,         // wParam record index, lParam PlotPoint*
    MsgHistogramPoint = 1055,    // wParam record index, lParam PlotPoint*
    MsgBarPoint = 1056,          // wParam record index, lParam PlotPoint*
    MsgOverlaySeries = 1057,     // lParam SeriesRef*
    MsgExecuteCommand = 1058,    // lParam command text; result nonzero on success
    MsgIsBusy = 1059,            // result nonzero while busy (resizing, starting up)
    MsgNewData = 1060,           // chart: lParam one record as text; pane and plot: records appended
    MsgGetFormat = 1061,         // lParam buffer of at least 11 characters
    MsgRecompute = 1062,         // result 1 on success
    MsgGetIndicatorCode = 1063,  // lParam buffer
    MsgSetValueRange = 1064,     // lParam int32[2] (top, bottom) or 0 = natural range
    MsgRepaintPlot = 1065,       // repaint the plot at once
    MsgGetPixelsPerRecord = 1066,  // lParam double*
    MsgUpdateScrollBar = 1067,   // recompute the chart scroll bar's range and position
    MsgSetStatusText = 1069,     // status bar: wParam pane 144-149, lParam text
    MsgFormatValue = 1070,       // lParam ValueText*
    MsgOpenGroupCharts = 1073,   // posted to the frame: open the charts of the current group
    MsgSaveChart = 1074,         // wParam chart number n: save as "Chart"n of the group file
    MsgAttachmentsDialog = 1075, // open the Attachments dialog
    MsgClearStatus = 1076,       // status bar: clear panes 145-148
    MsgCanScrollValues = 1079,   // result 1 when the value axis may be scrolled vertically
    MsgDateLabelPositions = 1080,  // wParam 0 screen / nonzero print, lParam Rect* when printing
    MsgGetSymbol = 1081,         // lParam buffer of at least 30 characters
    MsgGetDateRange = 1082,      // lParam buffer: "first,last" dates
    MsgRelayout = 1083,          // lay the child windows out again
    MsgPointFigureColumn = 1084, // wParam column, lParam PlotPoint*
    MsgPointFigureBox = 1085,    // wParam column, lParam PlotPoint*
    MsgReplacePanes = 1086,      // lParam PaneList* (also posted)
    MsgReadoutValue = 1087,      // wParam record index, lParam text buffer
    MsgCollectReadout = 1088,    // wParam cursor x, lParam text buffer
    MsgReadoutLine = 1089,       // wParam cursor x (pane) or record index (plot), lParam text buffer
    MsgSetAllowedStyles = 1090,  // wParam the style set (16-bit)
    MsgGetAllowedStyles = 1091,  // result: the drawing styles the graph allows
    MsgClearDataWindow = 1092,   // data window: clear its text
    MsgRefreshClock = 1124,      // status bar: refresh the date and time pane
    MsgSlideMoved = 1154,        // chart: wParam slide position p; data window: wParam x, lParam chart or 0
    MsgSlideRight = 1155,        // slide bar: one pixel right
    MsgSlideLeft = 1156,         // slide bar: one pixel left
    MsgGetSlidePosition = 1157,  // slide bar: result the slide position (signed 16-bit)
    MsgReinitialise = 1178,      // Open Chart dialog, posted to itself
};

// The same number as seen by the data window: refresh the readout (also posted).
constexpr unsigned MsgRefreshReadout = MsgSlideMoved;

// Private scroll codes the graph pane sends to its plot with MsgVScroll.
enum PrivateScrollCode : int {
    ScrollValuesUp = 1077,
    ScrollValuesDown = 1078,
};

// The record passed with MsgPrintArea: a printer page and the rectangle on it
// given to the receiver.
struct PrintArea {
    DrawContext* dc = nullptr;  // the printer page
    std::int32_t labelWidth = 0;  // width of the value-axis column
    std::int32_t lineHeight = 0;  // text height plus external leading of the printer font
    std::int32_t charWidth = 0;   // (average + maximum character width) / 2 of the printer font
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
