// The program's window messages: the standard numbers it relies on (from the
// platform layer) and its private messages from 1024 upward, grouped by the window
// that receives them. A number may mean different things to different receivers;
// each constant names the meaning for the receiver listed.
//
// Every private message is sent through the typed call below its number and read by
// its receiver through the matching Unpack/Reply function, so the packing of the two
// parameters is written here once and nowhere else.
#pragma once
#include <cstdint>

#include "platform/window.h"
#include "platform/window_messages.h"

class DrawContext;
struct ChartData;      // chart/chart_data.h
struct PaneList;       // chartwin/pane_list.h
struct LabelLayout;    // graph/graph_spec.h
struct PlotPoint;      // graph/graph_request.h
struct SeriesRef;      // graph/graph_request.h
struct ValueText;      // graph/graph_request.h
struct DateTickBlock;  // graph/paint.h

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

// ---- The typed calls ----------------------------------------------------------------
// Senders are named for what they ask; Unpack<Name> reads the parameters of message
// Msg<Name> on the receiving side, Reply<Name> packs its result.

namespace messages {

namespace wire {
template <class T>
inline MsgParam Pointer(T* p) { return reinterpret_cast<MsgParam>(p); }
template <class T>
inline T* ToPointer(MsgParam v) { return reinterpret_cast<T*>(v); }
}  // namespace wire

// Graph pane and plot.

// 1024: the chart scrolled by `records` (negative: towards the start).
inline void NotifyPaneScrolled(WindowHandle pane, int records) { SendMsg(pane, MsgPaneScrolled, -4 * records); }

// 1025: draw the slide line with the plot's context, or a context of its own (dc 0).
inline void DrawSlideLine(WindowHandle pane, DrawContext* dc) { SendMsg(pane, MsgDrawSlideLine, 0, wire::Pointer(dc)); }
inline DrawContext* UnpackDrawSlideLine(MsgParam lParam) { return wire::ToPointer<DrawContext>(lParam); }

// 1026: move the slide line to x.
inline void MoveSlideLine(WindowHandle pane, int x) { SendMsg(pane, MsgMoveSlideLine, x); }
inline int UnpackMoveSlideLine(MsgParam wParam) { return static_cast<int>(wParam); }

// 1027: repaint the label windows (of every pane, sent to the chart).
inline void RepaintLabels(WindowHandle chartOrPane) { SendMsg(chartOrPane, MsgRelayRepaintLabels); }

// 1028: the handler fills the value-axis layout for the screen or a printed page.
inline void FillLabelLayout(WindowHandle paneOrPlot, bool forPrint, LabelLayout& layout) {
    SendMsg(paneOrPlot, MsgFillLabelLayout, forPrint ? 1 : 0, wire::Pointer(&layout));
}

// 1029: the chart's data (also asked of a pane, which asks its chart).
inline ChartData* GetChartData(WindowHandle chartOrPane) {
    return chartOrPane ? wire::ToPointer<ChartData>(SendMsg(chartOrPane, MsgGetChartData)) : nullptr;
}
inline MsgResult ReplyGetChartData(ChartData* chart) { return wire::Pointer(chart); }

// 1032: the plot width in pixels.
inline int GetPlotWidth(WindowHandle pane) { return static_cast<int>(SendMsg(pane, MsgGetPlotWidth)); }

// 1033: repaint the date axis at once.
inline void RefreshDateAxis(WindowHandle chartOrPane) { SendMsg(chartOrPane, MsgRefreshDateAxis); }

// 1036 to a plot: the handler completes the base title in `title` (TitleSize bytes).
inline void CompleteTitle(WindowHandle plot, char* title) { SendMsg(plot, MsgCompleteTitle, 0, wire::Pointer(title)); }
// 1036 to the print progress dialog: show the title of the chart being printed.
inline void ShowPrintingTitle(WindowHandle progress, const char* title) {
    SendMsg(progress, MsgCompleteTitle, 0, wire::Pointer(title));
}
inline const char* UnpackPrintingTitle(MsgParam lParam) { return wire::ToPointer<const char>(lParam); }

// 1038: open the graph's parameter dialog.
inline void OpenGraphParameters(WindowHandle paneOrPlot) { SendMsg(paneOrPlot, MsgGraphParameters); }
// 1039: open the chart's Indicators dialog.
inline void OpenIndicatorsDialog(WindowHandle chart) { SendMsg(chart, MsgIndicatorsDialog); }
// 1041: whether the graph has parameters.
inline bool HasParameters(WindowHandle paneOrPlot) { return SendMsg(paneOrPlot, MsgHasParameters) != 0; }
// 1045: repaint the pane's frame.
inline void DrawPaneFrame(WindowHandle pane) { SendMsg(pane, MsgDrawPaneFrame); }

// 1046 to the chart: select `pane`; evenIfSelected repeats the selection of the active one.
inline void SelectPane(WindowHandle chart, WindowHandle pane, bool evenIfSelected = false) {
    SendMsg(chart, MsgSelectPane, evenIfSelected ? 1 : 0, wire::Pointer(pane));
}
struct SelectPaneCall {
    WindowHandle pane;
    bool evenIfSelected;
};
inline SelectPaneCall UnpackSelectPane(MsgParam wParam, MsgParam lParam) {
    return SelectPaneCall{wire::ToPointer<Window>(lParam), wParam == 1};
}

// 1049: the graph writes its settings into `section`.
inline void SaveGraphSettings(WindowHandle paneOrPlot, const char* section) {
    SendMsg(paneOrPlot, MsgSaveGraphSettings, 0, wire::Pointer(section));
}
inline const char* UnpackSaveGraphSettings(MsgParam lParam) { return wire::ToPointer<const char>(lParam); }

// 1050: the pane's plot window.
inline WindowHandle GetPlotWindow(WindowHandle pane) {
    return wire::ToPointer<Window>(SendMsg(pane, MsgGetPlotWindow));
}
inline MsgResult ReplyGetPlotWindow(WindowHandle plot) { return wire::Pointer(plot); }

// 1051: print into the area of a printer page (chart, pane, plot, labels, date axis).
inline void PrintInto(WindowHandle w, PrintArea& area) { SendMsg(w, MsgPrintArea, 0, wire::Pointer(&area)); }
inline PrintArea* UnpackPrintArea(MsgParam lParam) { return wire::ToPointer<PrintArea>(lParam); }

// 1052, 1053: the drawing style.
inline int GetDrawStyle(WindowHandle paneOrPlot) { return static_cast<int>(SendMsg(paneOrPlot, MsgGetDrawStyle)); }
inline void SetDrawStyle(WindowHandle paneOrPlot, int style) { SendMsg(paneOrPlot, MsgSetDrawStyle, style); }
inline std::int16_t UnpackSetDrawStyle(MsgParam wParam) { return static_cast<std::int16_t>(wParam & 0xFFFF); }

// A plot hands every message to the graph's handler first, as a request (graph/
// graph_request.h): the second parameter is the record the handler fills or reads
// (1028, 1036, 1049, 1054-1057, 1064, 1070, 1084, 1085, 1087, 1089), the first the
// record index of the per-record requests.
inline void* UnpackGraphRequestRecord(MsgParam lParam) { return wire::ToPointer<void>(lParam); }
inline std::int32_t UnpackGraphRequestIndex(MsgParam wParam) { return static_cast<std::int32_t>(wParam); }


// 1054, 1055, 1056: the point of record `index` drawn as a line, histogram or bar.
inline MsgResult GetLinePoint(WindowHandle plot, int index, PlotPoint& point) {
    return SendMsg(plot, MsgLinePoint, index, wire::Pointer(&point));
}
inline MsgResult GetHistogramPoint(WindowHandle plot, int index, PlotPoint& point) {
    return SendMsg(plot, MsgHistogramPoint, index, wire::Pointer(&point));
}
inline MsgResult GetBarPoint(WindowHandle plot, int index, PlotPoint& point) {
    return SendMsg(plot, MsgBarPoint, index, wire::Pointer(&point));
}
// 1057: the series the graph overlays on the price plot.
inline void GetOverlaySeries(WindowHandle plot, SeriesRef& series) {
    SendMsg(plot, MsgOverlaySeries, 0, wire::Pointer(&series));
}
// 1084, 1085: a point & figure column and its boxes.
inline MsgResult GetPointFigureColumn(WindowHandle plot, int column, PlotPoint& point) {
    return SendMsg(plot, MsgPointFigureColumn, column, wire::Pointer(&point));
}
inline MsgResult GetPointFigureBox(WindowHandle plot, int column, PlotPoint& point) {
    return SendMsg(plot, MsgPointFigureBox, column, wire::Pointer(&point));
}
// 1087: the graph's value at record `index` as text.
inline MsgResult GetReadoutValue(WindowHandle plot, int index, char* text) {
    return SendMsg(plot, MsgReadoutValue, index, wire::Pointer(text));
}

// 1058: run a command text; nonzero on success (chart window and frame).
inline MsgResult ExecuteCommand(WindowHandle w, const char* command) {
    return SendMsg(w, MsgExecuteCommand, 0, wire::Pointer(command));
}
inline const char* UnpackExecuteCommand(MsgParam lParam) { return wire::ToPointer<const char>(lParam); }

// 1059: nonzero while the window is busy.
inline bool IsBusy(WindowHandle w) { return SendMsg(w, MsgIsBusy) != 0; }

// 1060 to the chart: append one record given as a line of text; nonzero when taken.
inline MsgResult AppendRecordLine(WindowHandle chart, const char* line) {
    return SendMsg(chart, MsgNewData, 0, wire::Pointer(line));
}
inline const char* UnpackAppendRecordLine(MsgParam lParam) { return wire::ToPointer<const char>(lParam); }
// 1060 with wParam 1 ("UpdateData"): a record of the last record's date (and time)
// replaces it; a later one is appended.
inline MsgResult UpdateRecordLine(WindowHandle chart, const char* line) {
    return SendMsg(chart, MsgNewData, 1, wire::Pointer(line));
}
inline bool UnpackUpdatesLastRecord(MsgParam wParam) { return wParam == 1; }
// 1060 to a pane or plot: records were appended; nonzero when the graph changed.
inline MsgResult NotifyRecordsAppended(WindowHandle paneOrPlot) { return SendMsg(paneOrPlot, MsgNewData); }

// 1061: the chart's data format (at least FormatSize = 11 bytes).
inline void GetFormat(WindowHandle chart, char* format) { SendMsg(chart, MsgGetFormat, 0, wire::Pointer(format)); }
inline char* UnpackGetFormat(MsgParam lParam) { return wire::ToPointer<char>(lParam); }

// 1062: recompute the graph; true on success.
inline bool Recompute(WindowHandle plot) { return SendMsg(plot, MsgRecompute) == 1; }

// 1063: the graph's indicator code.
inline void GetIndicatorCode(WindowHandle plot, char* code) {
    SendMsg(plot, MsgGetIndicatorCode, 0, wire::Pointer(code));
}
inline char* UnpackGetIndicatorCode(MsgParam lParam) { return wire::ToPointer<char>(lParam); }

// 1064: show the values range[0] (top) to range[1] (bottom), or the natural range (nullptr).
inline void SetValueRange(WindowHandle paneOrPlot, const std::int32_t* range) {
    SendMsg(paneOrPlot, MsgSetValueRange, 0, wire::Pointer(range));
}

// 1065: repaint the plot at once.
inline void RepaintPlot(WindowHandle pane) { SendMsg(pane, MsgRepaintPlot); }

// 1066: the width of one record in pixels.
inline double GetPixelsPerRecord(WindowHandle chartOrPane) {
    double perRecord = 0.0;
    SendMsg(chartOrPane, MsgGetPixelsPerRecord, 0, wire::Pointer(&perRecord));
    return perRecord;
}
inline double* UnpackGetPixelsPerRecord(MsgParam lParam) { return wire::ToPointer<double>(lParam); }

// 1067: recompute the chart's scroll bar.
inline void UpdateScrollBar(WindowHandle chartOrPane) { SendMsg(chartOrPane, MsgUpdateScrollBar); }

// 1069: status bar pane 144-149 shows `text`.
inline void SetStatusText(WindowHandle statusBar, int panel, const char* text) {
    SendMsg(statusBar, MsgSetStatusText, panel, wire::Pointer(text));
}
struct SetStatusTextCall {
    int panel;
    const char* text;
};
inline SetStatusTextCall UnpackSetStatusText(MsgParam wParam, MsgParam lParam) {
    return SetStatusTextCall{static_cast<int>(wParam), wire::ToPointer<const char>(lParam)};
}

// 1070: the handler formats a value of the graph.
inline void FormatValue(WindowHandle plot, ValueText& text) { SendMsg(plot, MsgFormatValue, 0, wire::Pointer(&text)); }

// 1073, posted to the frame: open the charts of the current group.
inline void PostOpenGroupCharts(WindowHandle frame) { PostMsg(frame, MsgOpenGroupCharts); }

// 1074: save the chart as "Chart"n of the group file.
inline void SaveChart(WindowHandle chart, int n) { SendMsg(chart, MsgSaveChart, n); }
inline int UnpackSaveChart(MsgParam wParam) { return static_cast<int>(wParam); }

// 1075: open the Attachments dialog of the graph.
inline void OpenAttachmentsDialog(WindowHandle paneOrPlot) { SendMsg(paneOrPlot, MsgAttachmentsDialog); }
// 1076: clear the status bar's panes 145-148.
inline void ClearStatus(WindowHandle statusBar) { SendMsg(statusBar, MsgClearStatus); }
// 1079: whether the value axis may be scrolled.
inline bool CanScrollValues(WindowHandle plot) { return SendMsg(plot, MsgCanScrollValues) != 0; }

// 1080: the x positions of the date labels, for the screen or for a printed page
// whose plot spans pageRect; the caller owns the block (nullptr: no labels).
inline DateTickBlock* DateLabelPositions(WindowHandle chartOrPane, const Rect* pageRect) {
    return wire::ToPointer<DateTickBlock>(
        SendMsg(chartOrPane, MsgDateLabelPositions, pageRect ? 1 : 0, wire::Pointer(pageRect)));
}
struct DateLabelPositionsCall {
    bool printing;
    const Rect* pageRect;
};
inline DateLabelPositionsCall UnpackDateLabelPositions(MsgParam wParam, MsgParam lParam) {
    return DateLabelPositionsCall{wParam != 0, wire::ToPointer<const Rect>(lParam)};
}
inline MsgResult ReplyDateLabelPositions(DateTickBlock* block) { return wire::Pointer(block); }

// 1081: the chart's symbol (at least 30 bytes).
inline void GetSymbol(WindowHandle chart, char* symbol) { SendMsg(chart, MsgGetSymbol, 0, wire::Pointer(symbol)); }
inline char* UnpackGetSymbol(MsgParam lParam) { return wire::ToPointer<char>(lParam); }

// 1082: the chart's first and last dates as "first,last".
inline void GetDateRange(WindowHandle chart, char* range) { SendMsg(chart, MsgGetDateRange, 0, wire::Pointer(range)); }
inline char* UnpackGetDateRange(MsgParam lParam) { return wire::ToPointer<char>(lParam); }

// 1083: lay the chart's windows out again; the options dialogs give the chart's
// client size with it (lParam width | height << 16), which the chart does not read.
inline void Relayout(WindowHandle chart) { SendMsg(chart, MsgRelayout); }
inline void Relayout(WindowHandle chart, const Rect& client) {
    SendMsg(chart, MsgRelayout, 0, MakeParam(client.right - client.left, client.bottom - client.top));
}

// 1085 without a record: the handler answers with its columns in the low 16 bits.
inline int PointFigureColumns(WindowHandle plot) { return static_cast<int>(SendMsg(plot, MsgPointFigureBox) & 0xFFFF); }

// 1086: replace the chart's panes (the frame: of every chart) by `list`. The posted
// form needs a list that lives until the message is delivered.
inline void ReplacePanes(WindowHandle chartOrFrame, const PaneList& list) {
    SendMsg(chartOrFrame, MsgReplacePanes, 0, wire::Pointer(&list));
}
inline void PostReplacePanes(WindowHandle chartOrFrame, const PaneList& list) {
    PostMsg(chartOrFrame, MsgReplacePanes, 0, wire::Pointer(&list));
}
inline const PaneList* UnpackReplacePanes(MsgParam lParam) { return wire::ToPointer<const PaneList>(lParam); }

// 1088 to the chart: collect the readout of every pane at cursor x into `text`.
inline void CollectReadout(WindowHandle chart, int x, char* text) {
    SendMsg(chart, MsgCollectReadout, x, wire::Pointer(text));
}
struct ReadoutCall {
    int at;      // cursor x, or record index (plot)
    char* text;  // the buffer filled
};
inline ReadoutCall UnpackCollectReadout(MsgParam wParam, MsgParam lParam) {
    return ReadoutCall{static_cast<int>(wParam), wire::ToPointer<char>(lParam)};
}
// 1089: the readout line of a pane at cursor x, or of a plot at a record index.
inline MsgResult ReadoutLine(WindowHandle paneOrPlot, int at, char* text) {
    return SendMsg(paneOrPlot, MsgReadoutLine, at, wire::Pointer(text));
}
inline ReadoutCall UnpackReadoutLine(MsgParam wParam, MsgParam lParam) { return UnpackCollectReadout(wParam, lParam); }

// 1090, 1091: the drawing styles the graph allows (a 16-bit set).
inline void SetAllowedStyles(WindowHandle paneOrPlot, int styles) { SendMsg(paneOrPlot, MsgSetAllowedStyles, styles); }
inline std::int16_t UnpackSetAllowedStyles(MsgParam wParam) { return static_cast<std::int16_t>(wParam & 0xFFFF); }
inline int GetAllowedStyles(WindowHandle paneOrPlot) {
    return static_cast<int>(SendMsg(paneOrPlot, MsgGetAllowedStyles));
}


// Data window, status bar, slide bar, Open Chart dialog.

// 1092: the data window clears its text.
inline void ClearDataWindow(WindowHandle dataWindow) { SendMsg(dataWindow, MsgClearDataWindow); }
// 1124: the status bar refreshes its clock.
inline void RefreshClock(WindowHandle statusBar) { SendMsg(statusBar, MsgRefreshClock); }

// 1154 to the chart: the slide bar moved to position p.
inline void NotifySlideMoved(WindowHandle chart, int position) { SendMsg(chart, MsgSlideMoved, position); }
inline int UnpackSlideMoved(MsgParam wParam) { return static_cast<int>(wParam); }
// 1154 to the data window: refresh the readout of `chart` (or of the active chart:
// nullptr) at x, at once or posted.
inline void RefreshReadout(WindowHandle dataWindow, int x, WindowHandle chart) {
    SendMsg(dataWindow, MsgRefreshReadout, x, wire::Pointer(chart));
}
inline void PostRefreshReadout(WindowHandle dataWindow, int x, WindowHandle chart) {
    PostMsg(dataWindow, MsgRefreshReadout, x, wire::Pointer(chart));
}
struct RefreshReadoutCall {
    int x;
    WindowHandle chart;
};
inline RefreshReadoutCall UnpackRefreshReadout(MsgParam wParam, MsgParam lParam) {
    return RefreshReadoutCall{static_cast<int>(wParam), wire::ToPointer<Window>(lParam)};
}

// 1155, 1156: move the slide bar's thumb one pixel.
inline void SlideRight(WindowHandle slideBar) { SendMsg(slideBar, MsgSlideRight); }
inline void SlideLeft(WindowHandle slideBar) { SendMsg(slideBar, MsgSlideLeft); }
// 1157: the slide position (signed 16-bit).
inline int GetSlidePosition(WindowHandle slideBar) {
    return static_cast<std::int16_t>(SendMsg(slideBar, MsgGetSlidePosition));
}

// 1178, posted by the Open Chart dialog to itself: read the file list again.
inline void PostReinitialise(WindowHandle dialog) { PostMsg(dialog, MsgReinitialise, 0, 1); }
// Only the dialog's own request (lParam 1) reinitialises it.
inline bool UnpackReinitialise(MsgParam lParam) { return lParam == 1; }


}  // namespace messages
