/*
 * Runs the window procedure of a plot. A message goes first to the graph's request handler, then
 * to the built-in answers in the switch, then to the installed extensions and last to the platform
 * default. Create allocates the GraphSpec and hangs it on the window's word, where PlotSpec finds
 * it, and Destroy frees it. The numbers for a new graph and the switch that keeps refused graphs
 * must be set before the window is created. A plot listed in `refusals` bypasses its handler, the
 * extensions and recomputation, and paints the stored message.
 */
#include "graph/plot_window.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

#include "vocabulary/messages.h"
#include "chart/chart_data.h"
#include "graph/attachment.h"
#include "graph/draw_styles.h"
#include "graph/drawing_history.h"
#include "graph/geometry.h"
#include "graph/graph_settings.h"
#include "graph/paint.h"
#include "graph/plot_geometry.h"
#include "graph/visible_range.h"
#include "graph/palette.h"
#include "graph/graph_request.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {

constexpr int SpecWord = 0;

struct GraphNumbers {
    int saved = 0;
    int current = 0;
};
// Consumed by the next Create, so a pair has to be announced again for each plot window that needs
// one.
GraphNumbers nextNumbers;
bool keepRefused = false;
// The graphs kept though their handler refused them, with what it said.
std::map<WindowHandle, std::string> refusals;
// Set only while Create runs a handler with its message boxes captured. It points to a string
// local to Create, so it must be null again before that returns.
std::string* capturedMessages = nullptr;

// Takes the place of the message box while a kept graph is created: texts are collected, one per
// line, and the handler gets its answer at once instead of waiting for the user. The low four bits
// of `flags` select the buttons; boxes offering Yes and No are answered No, the others OK.
int CaptureMessage(WindowHandle, const char* text, const char*, unsigned flags) {
    if (capturedMessages && text && *text) *capturedMessages += (capturedMessages->empty() ? "" : "\n") + std::string(text);
    const unsigned buttons = flags & 0xF;
    return (buttons == MbYesNo || buttons == MbYesNoCancel) ? IdNo : IdOk;
}

// The handler's message in place of its graph.
void PaintRefusal(const GraphSpec& spec, const std::string& said, DrawContext& dc, const Rect& rect, bool printing) {
    // Paper gets black on white, whatever palette colours the graph has on the screen.
    dc.FillRect(rect, printing ? ColorWhite : PaletteColor(spec.backgroundColor));
    if (said.empty()) return;
    const Color text = printing ? ColorBlack : PaletteColor(spec.foregroundColor);
    const Color previous = dc.SetTextColor(text);
    const int mode = dc.SetBackgroundMode(BackgroundTransparent);
    dc.DrawTextInRect(Rect{rect.left + 4, rect.top + 4, rect.right - 4, rect.bottom - 4}, said, TextLeft);
    // The context belongs to the caller, so its text colour and background mode are put back.
    dc.SetBackgroundMode(mode);
    dc.SetTextColor(previous);
}
// The installed extensions, asked in the order of installation.
constexpr int MaxExtensions = 4;
// Filled from the front without gaps, so the first null slot ends the list.
PlotExtensionProc extensions[MaxExtensions] = {};
GraphParametersDialog parametersDialog = nullptr;

ChartData* ChartOf(WindowHandle pane) {
    return messages::GetChartData(pane);
}

// Packs a window message, or a request raised by this module, into a GraphRequest. Callers
// interested only in the reply pass null for `handled`.
MsgResult Dispatch(WindowHandle plot, GraphSpec& spec, unsigned msg, MsgParam wParam, MsgParam lParam,
                   ChartData* data, bool* handled) {
    GraphRequest request;
    request.window = plot;
    request.request = msg;
    request.index = messages::UnpackGraphRequestIndex(wParam);

    request.result = messages::UnpackGraphRequestRecord(lParam);
    request.spec = &spec;
    request.data = data;
    return DispatchGraphRequest(request, handled);
}

// `sizeWord` is the packed client width and height as MsgSize carries them. A fixed number of
// divisions counts only when automatic labels are off and the number is not 0.
void RecomputeDivisions(GraphSpec& spec, MsgParam sizeWord) {
    const std::int32_t size = static_cast<std::int32_t>(sizeWord);
    if (GlobalOptions().autoLabel || spec.fixedDivisions == 0)
        spec.divisions = ComputeDivisions(spec, size, LabelLineHeight());
    else
        spec.divisions = BoundedFixedDivisions(spec.fixedDivisions, size, LabelLineHeight());
}

MsgResult Create(WindowHandle plot, const CreateInfo* info) {
    const GraphKind* kind = info ? static_cast<const GraphKind*>(info->createParam) : nullptr;
    const GraphNumbers numbers = nextNumbers;
    // Reset before the check on `kind`, so a creation that fails here uses up its numbers as well.
    nextNumbers = GraphNumbers{};
    if (!kind) return -1;

    auto* spec = new GraphSpec;
    // Attached before the create request goes out, so PlotSpec already finds the record while the
    // handler is working.
    SetWindowPointer(plot, SpecWord, spec);
    spec->pane = info->parent;
    spec->indicator = *kind;
    spec->graphNumber = numbers.saved;
    ChartData* chart = ChartOf(spec->pane);
    const bool isPrice = kind->code && std::strcmp(kind->code, "Price") == 0;
    ReadGraphSettings(*spec, chart ? chart->symbol : "", kind->code, AverageSlots, isPrice, CurrentSettingsFiles());

    // The handler computes, reading its own keys under the saved number too (a graph
    // skipped before it must not shift them); a reply of -1 refuses the window, unless a
    // period switch keeps it (what the handler says then goes into the plot).
    if (!keepRefused) {
        // Only -1 refuses the window; other replies, 0 included, let it live.
        const MsgResult created = Dispatch(plot, *spec, ReqCreate, 0, 0, chart, nullptr);
        spec->graphNumber = numbers.current;
        return created == -1 ? -1 : 0;
    }
    std::string said;
    const MessageBoxImpl shown = CurrentMessageBoxImpl();
    capturedMessages = &said;
    SetMessageBoxImpl(CaptureMessage);
    const MsgResult created = Dispatch(plot, *spec, ReqCreate, 0, 0, chart, nullptr);
    // Restored right after the one dispatch, because the box shown below for a graph that was
    // accepted must reach the user and not the capture.
    SetMessageBoxImpl(shown);
    capturedMessages = nullptr;
    spec->graphNumber = numbers.current;
    // The refusal is remembered and creation still succeeds. From here on PlotProc recognises the
    // plot by this entry.
    if (created == -1) refusals[plot] = said;
    else if (!said.empty()) ShowMessageBox(plot, said.c_str(), "Error", MbOk | MbIconWarning);
    return 0;
}

// 1038 by default: the parameter dialog; new periods are computed, and a computation
// that fails (its handler has said why) leaves the graph as it was before the dialog.
// After a recompute: the natural range, or with "Scale to visible records" the range of
// the records in view, with its label divisions.
void ShowRecomputedRange(WindowHandle plot, GraphSpec& spec, const ChartData* chart) {
    ResetValueRange(spec);
    if (!chart || !chart->options.scaleToVisible || !FollowVisibleRecords(plot)) return;
    const Rect r = GetClientRect(plot);
    // Divisions are worked out by the size handling, so a size message with the unchanged client
    // size makes them follow the new range.
    SendMsg(plot, MsgSize, SizeRestored, MakeParam(r.right - r.left, r.bottom - r.top));
}

void RunParameters(WindowHandle plot, GraphSpec& spec, ChartData* chart) {
    if (!parametersDialog) return;
    // The dialog writes into `spec` itself, so the copy has to be taken before it runs.
    const GraphSpec saved = spec;
    const int result = parametersDialog(plot, spec);
    if (result != 1 && result != 2) return;
    if (result == 2) {
        // For a recompute a reply of 0 means failure, unlike creation, where it is -1. The whole
        // record goes back, not just the periods.
        if (Dispatch(plot, spec, ReqRecompute, 0, 0, chart, nullptr) == 0) spec = saved;
        ShowRecomputedRange(plot, spec, chart);
    }
    MarkCurrentGroupChanged();
    InvalidateWnd(plot);
    if (spec.pane) messages::RepaintLabels(spec.pane);
}

void Destroy(WindowHandle plot) {
    GraphSpec* spec = PlotSpec(plot);
    if (!spec) return;
    // The handler is told first, while the record is still intact. It gets no chart data with this
    // request.
    Dispatch(plot, *spec, ReqDestroy, 0, 0, nullptr, nullptr);
    if (ChartData* chart = PlotChart(*spec); chart && chart->drawingHistory)
        ForgetDrawingGraph(*chart->drawingHistory, plot);
    refusals.erase(plot);
    // The word is cleared before the delete, so a message arriving later finds no record and goes
    // to the platform default.
    SetWindowWord(plot, SpecWord, 0);
    delete spec;
}

void Print(WindowHandle plot, const PrintArea* area) {
    if (!area || !area->dc) return;
    if (const GraphSpec* spec = PlotSpec(plot); spec && spec->indicator.label)
        ShowPrintStatus((std::string("Printing ") + spec->indicator.label).c_str());
    DrawContext& dc = *area->dc;
    // The area is blanked in white before the graph is painted over it, and the brush the context
    // came with is put back in between.
    const Brush brush = dc.SetBrush(Brush{true, ColorWhite});
    dc.Rectangle(area->left, area->top, area->right, area->bottom);
    dc.SetBrush(brush);
    PaintGraph(plot, dc, Rect{area->left, area->top, area->right, area->bottom}, 1);
}

MsgResult PlotProc(WindowHandle plot, unsigned msg, MsgParam wParam, MsgParam lParam) {
    // Comes before the lookup, since the record does not exist until Create has attached it.
    if (msg == MsgCreate) return Create(plot, CreateInfoOf(lParam));
    GraphSpec* spec = PlotSpec(plot);
    if (!spec) return DefaultWndProc(plot, msg, wParam, lParam);
    if (msg == MsgDestroy) {
        Destroy(plot);
        return 0;
    }

    const auto refusal = refusals.find(plot);
    const bool refused = refusal != refusals.end();
    if (!refused) {
        ChartData* chart = ChartOf(spec->pane);
        bool handled = false;
        const MsgResult reply = Dispatch(plot, *spec, msg, wParam, lParam, chart, &handled);
        // A reply counts only when the handler claimed the message; otherwise it is dropped and
        // the built-in processing below runs.
        if (handled) return reply;
    } else if (msg == MsgPaint || msg == MsgPrintArea) {
        const PrintArea* area = msg == MsgPrintArea ? messages::UnpackPrintArea(lParam) : nullptr;
        // A print request brings its own context and rectangle; a paint message carries the
        // context in `wParam` and covers the client area.
        DrawContext* dc = area ? area->dc : PaintContextOf(wParam);
        if (!dc) return 0;
        const Rect rect = area ? Rect{area->left, area->top, area->right, area->bottom} : GetClientRect(plot);
        PaintRefusal(*spec, refusal->second, *dc, rect, area != nullptr);
        return 0;
    }

    switch (msg) {
    case MsgSize:
        RecomputeDivisions(*spec, lParam);
        return 0;
    case MsgEraseBackground: {
        DrawContext* dc = PaintContextOf(wParam);
        if (dc) dc->FillRect(GetClientRect(plot), PaletteColor(spec->backgroundColor));
        // Tells the platform that the background is done, even when there was no context to fill.
        return 1;
    }
    case MsgPaint: {
        DrawContext* dc = PaintContextOf(wParam);
        if (!dc) return 0;
        PaintGraph(plot, *dc, GetClientRect(plot), 0);
        // Has to follow the graph, which would otherwise be painted over the line.
        messages::DrawSlideLine(spec->pane, dc);
        return 0;
    }
    case MsgVScroll:
        ScrollValueRange(*spec, ParamLowUnsigned(wParam));
        return 0;
    case MsgHasParameters:
    case MsgRecompute:
    case 1043:  // reserved plot request: answered 1 like 1041
        return 1;
    case MsgSaveGraphSettings:
        WriteGraphSettings(*spec, messages::UnpackSaveGraphSettings(lParam), CurrentSettingsFiles());
        return 0;
    case MsgPrintArea:
        Print(plot, messages::UnpackPrintArea(lParam));
        return 0;
    case MsgGetDrawStyle:
        return spec->style;
    case MsgSetDrawStyle:
        spec->style = messages::UnpackSetDrawStyle(wParam);
        InvalidateWnd(plot);
        return 0;
    case MsgGetIndicatorCode:
        if (char* out = messages::UnpackGetIndicatorCode(lParam))
            std::strcpy(out, spec->indicator.code ? spec->indicator.code : "");
        return 0;
    case MsgSetAllowedStyles:
        spec->allowedStyles = messages::UnpackSetAllowedStyles(wParam);
        return 0;
    case MsgGetAllowedStyles:
        return spec->allowedStyles;
    case MsgGraphParameters:
        // A graph kept though its handler refused it has nothing to recompute.
        if (!refused) RunParameters(plot, *spec, ChartOf(spec->pane));
        return 0;
    default:
        break;
    }
    for (PlotExtensionProc extension : extensions) {
        if (!extension || refused) break;  // a refused graph has nothing to point at
        bool done = false;
        const MsgResult result = extension(plot, msg, wParam, lParam, &done);
        if (done) return result;
    }
    return DefaultWndProc(plot, msg, wParam, lParam);
}

}  // namespace

void RegisterPlotWindowClass() {
    if (IsWindowClassRegistered(PlotWindowClass)) return;
    WindowClass cls;
    cls.name = PlotWindowClass;
    cls.proc = PlotProc;
    cls.windowWords = 1;
    // Without this the platform would send a second plain press instead of MsgLButtonDblClk, which
    // the drawing tools use to open their edit dialogs.
    cls.doubleClicks = true;
    RegisterWindowClass(cls);
}

// A null or dead handle gives nullptr. The type of the stored pointer is not checked, so a live
// handle must be that of a plot window.
GraphSpec* PlotSpec(WindowHandle plot) {
    return plot && IsWnd(plot) ? GetWindowPointer<GraphSpec>(plot, SpecWord) : nullptr;

}

void SetNextGraphNumbers(int savedNumber, int newNumber) { nextNumbers = GraphNumbers{savedNumber, newNumber}; }

// Unlike the graph numbers, this is not reset by Create and holds until it is set again.
void SetRefusedGraphsKept(bool keep) { keepRefused = keep; }

bool IsRefusedGraph(WindowHandle plot, std::string* said) {
    const auto it = refusals.find(plot);
    if (it == refusals.end()) return false;
    if (said) *said = it->second;
    return true;
}

// As the table has no gaps, the scan meets each installed procedure before the first empty slot,
// so duplicates are found in time. When all four slots are taken, the table stays as it is.
void SetPlotExtension(PlotExtensionProc proc) {
    for (PlotExtensionProc& slot : extensions) {
        if (slot == proc) return;
        if (!slot) {
            slot = proc;
            return;
        }
    }
}

void RemovePlotExtension(PlotExtensionProc proc) {
    // The remaining procedures move forward in their order and the tail is nulled, which keeps the
    // table free of gaps: A, B, C without B becomes A, C, null, null.
    auto* end = std::remove(std::begin(extensions), std::end(extensions), proc);
    std::fill(end, std::end(extensions), nullptr);
}
void SetGraphParametersDialog(GraphParametersDialog dialog) { parametersDialog = dialog; }

void SetGraphLogScale(WindowHandle plot, bool on) {
    GraphSpec* spec = PlotSpec(plot);
    // A refused graph is left alone, as it takes no requests.
    if (!spec || refusals.count(plot)) return;
    spec->logScale = on ? 1 : 0;
    Dispatch(plot, *spec, ReqRecompute, 0, 0, ChartOf(spec->pane), nullptr);
    ShowRecomputedRange(plot, *spec, ChartOf(spec->pane));
    InvalidateWnd(plot);
    if (spec->pane) messages::RepaintLabels(spec->pane);
}
