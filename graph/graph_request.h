// The request protocol between a plot window and the graph's handler.
//
// Whoever creates a graph finds its handler in the catalogue and hands it to the plot
// window at creation (GraphKind). The plot window offers every message to the handler
// as a GraphRequest before its own processing. A handler that returns nonzero claims
// the request and the plot window returns `reply`; a handler that returns 0 declines
// and the plot window applies its default (DispatchGraphRequest below does both).
#pragma once
#include <cstdint>

#include "platform/types.h"

struct GraphSpec;  // graph/graph_spec.h
struct ChartData;  // chart/chart_data.h

// Request codes: the message numbers the handlers answer. 1, 2 and 15 are the
// standard create, destroy and paint messages.
enum GraphRequestCode : std::uint32_t {
    ReqCreate = 1,
    ReqDestroy = 2,
    ReqPaint = 15,
    ReqLabelLayout = 1028,     // index: printing flag, result: LabelLayout*
    ReqTitle = 1036,           // result: char* title buffer (TitleSize)
    ReqParameters = 1038,      // "Change graph parameters"
    ReqSaveSettings = 1049,    // result: const char* target name
    ReqLinePoint = 1054,       // index: record, result: PlotPoint*
    ReqHistogramPoint = 1055,  // index: record, result: PlotPoint*
    ReqBarPoint = 1056,        // index: record, result: PlotPoint* (bar and candlestick)
    ReqOverlaySeries = 1057,   // result: SeriesRef*
    ReqDataAppended = 1060,    // reply nonzero when the shown range changed
    ReqRecompute = 1062,       // reply 1 on success, 0 on failure
    ReqSetRange = 1064,        // result: std::int32_t[2] {top, bottom} or nullptr
    ReqValueText = 1070,       // result: ValueText*
    ReqVerticalScroll = 1079,  // reply 0 = no vertical scrolling
    ReqPfColumn = 1084,        // index: column, result: PlotPoint*
    ReqPfLayout = 1085,        // columns in the low 16 bits, boxes in the high 16 bits
    ReqLastValue = 1087,       // index: record, result: char* buffer (ValueTextSize)
    ReqReadout = 1089,         // index: record, result: char* readout buffer (ReadoutSize)
    // result: FurtherLines*. Asked directly by the painter and the headless dump, never
    // sent as a window message; a handler that declines draws nothing further.
    ReqFurtherLines = 1179,
};

// Sizes of the text buffers passed with 1036 and 1089. Callers provide at least this
// many characters; handlers write at most size - 1 and always terminate.
inline constexpr int TitleSize = 256;
inline constexpr int ReadoutSize = 256;

// Built by the plot window for each message.
struct GraphRequest {
    WindowHandle window = nullptr;  // the plot window
    std::uint32_t request = 0;      // message number
    std::int32_t index = 0;         // first parameter: the record index for per-record requests
    void* result = nullptr;         // second parameter: the record to fill, or a text buffer
    GraphSpec* spec = nullptr;      // the graph's record
    ChartData* data = nullptr;      // the chart's data; null for request 2
    std::int32_t reply = 0;         // returned to the sender when the handler claims
};

// The graph's handler: returns nonzero when it claims the request.
using GraphHandler = int (*)(GraphRequest& request);

// What the plot window knows of the catalogue row it shows, handed over at creation
// (its create parameter) by whoever creates the graph: the code that names the graph
// in settings keys and graph lists, the label of its readout line, and its handler.
struct GraphKind {
    const char* code = nullptr;
    const char* label = nullptr;
    GraphHandler handler = nullptr;
};

// One record as the painter draws it (zeroed by the painter before each request).
struct PlotPoint {
    std::int32_t valid = 0;            // nonzero: draw this record
    std::int32_t fromScaleBottom = 0;  // histogram: the bar starts at the bottom of the shown range
    std::int32_t end1 = 0;             // line value; bar high; histogram base; P&F box column bottom
    std::int32_t end2 = 0;             // bar low; histogram value; P&F column number
    std::int32_t closeTick = 0;        // bar close; P&F: 1 for an X column
    std::int32_t openTick = 0;         // bar open (0 = no open tick); P&F box height
    std::int32_t marker = 0;           // P&F: draw the column filled
};

// The series the overlays are computed over (reply to 1057). Element e of `values`
// belongs to chart record e + shift. `values` null means no overlays.
struct SeriesRef {
    std::int32_t firstValid = 0;           // first chart record index with a value
    std::int32_t shift = 0;                // chart record index minus series element index
    const std::int32_t* values = nullptr;  // the series
    std::int32_t count = 0;                // number of elements of `values`
};

// A line a graph draws beside its own series (reply to ReqFurtherLines): one value
// per chart record, drawn from record `firstValid` on in palette colour `color`, as a
// line or as one dot per record.
struct GraphLine {
    const std::int32_t* values = nullptr;
    std::int32_t count = 0;       // number of elements of `values`
    std::int32_t firstValid = 0;  // first chart record with a value
    std::int32_t color = 0;
    std::int32_t dots = 0;        // nonzero: a dot per record instead of a line
};

inline constexpr int MaxFurtherLines = 2;
inline constexpr int MaxGuides = 2;

// Reply to ReqFurtherLines: the further lines, and levels (in series units) where a
// dotted guide crosses the graph. Zeroed by the asker.
struct FurtherLines {
    GraphLine lines[MaxFurtherLines];
    std::int32_t lineCount = 0;
    std::int32_t guides[MaxGuides] = {};
    std::int32_t guideCount = 0;
};

// Argument of 1070: a value in series units and the buffer for its text.
struct ValueText {
    double value = 0.0;
    char* text = nullptr;
    std::int32_t size = 0;  // capacity of `text` in characters (0 = ValueTextSize)
};
inline constexpr int ValueTextSize = 64;

// Writes at most size - 1 characters of the printf-style text into `out` (always
// terminated when size > 0). Handlers use it for titles, readouts and value texts.
void WriteText(char* out, int size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Offers the request to the graph's handler and, when the handler
// declines, applies the plot window's default answer. Returns the value to hand back to
// the sender of the message. The plot window calls this for every message it receives.
// `handled` (optional) is set to whether a handler claimed it or a default was applied;
// messages with no default (for example 15 when declined) leave it false so that the
// plot window performs its own processing.
MsgResult DispatchGraphRequest(GraphRequest& request, bool* handled = nullptr);

// The title suffix the plot window appends to a handler's base title (1036): ": "
// before the first enabled overlay slot, each slot's days and kind (" sma  ", " wma  ",
// " ema  ", " Channel", " Bollinger"), then " [" the last visible record's value "]".
void AppendTitleSuffix(GraphRequest& request, char* title, int size);

// Whether the graph has a value at record i: its handler (or the default) answers 1054
// with a valid point there. A readout leaves the value of any other record blank.
bool ValueDefinedAt(const GraphRequest& request, std::int32_t i);

// The value part of record `record`'s readout (1089): the text after its last tab,
// without surrounding blanks; empty when the readout is empty, blank or has no tab.
void LastValueText(GraphRequest& request, std::int32_t record, char* out, int size);

// Line heights of the value-label font, on the screen and on the printer, in pixels
// (character height plus external leading). The display layer keeps them current;
// the label layouts of 1028 use them.
struct LabelLineHeights {
    int screen = 0;
    int printer = 0;
};
LabelLineHeights& CurrentLabelLineHeights();
