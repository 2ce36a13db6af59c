// The plot window ("TechGraph"): one per graph pane. It owns the GraphSpec, offers
// every message to the graph's indicator handler first (through the request
// dispatch) and then applies its own processing: creation and settings, divisions
// on a size change, background and painting, printing, drawing style, saving.
#pragma once
#include <string>

#include "graph/graph_spec.h"
#include "platform/types.h"

inline constexpr const char* PlotWindowClass = "TechGraph";
inline constexpr int PlotWindowId = 6;

// Registers the class (idempotent).
void RegisterPlotWindowClass();

// The graph record of a plot window, or nullptr.
GraphSpec* PlotSpec(WindowHandle plot);

// Announced by the chart window before it creates a pane: the number under which
// the graph's settings were saved and the number the new graph will have (0 and 0
// for the price graph). The next plot window created takes them.
void SetNextGraphNumbers(int savedNumber, int newNumber);

// Set by the chart window while a period switch recreates its panes: a graph whose
// handler cannot compute in the new period keeps its window, settings and place,
// draws what the handler said (its message) in its plot instead of a message box,
// and takes no requests until it is created again in a period that allows it.
void SetRefusedGraphsKept(bool keep);
// True for a graph kept that way; `said` receives its message.
bool IsRefusedGraph(WindowHandle plot, std::string* said = nullptr);

// Mouse interaction, cursors and the Attachments dialog (1075) are handled by the
// modules that install these procedures (the drawing tools). Each sees, in the order
// of installation, every message the plot window does not handle itself (after the
// indicator handler declined) and sets `handled` when it processed it; otherwise the
// next one, then the platform's default applies.
// Installing a procedure twice installs it once; at most four are kept.
using PlotExtensionProc = MsgResult (*)(WindowHandle plot, unsigned msg, MsgParam wParam, MsgParam lParam,
                                        bool* handled);
void SetPlotExtension(PlotExtensionProc proc);
void RemovePlotExtension(PlotExtensionProc proc);

// The graph parameter dialog, run by the default processing of 1038 when the graph's
// handler does not claim it. It works on a copy of `spec` and, when confirmed, copies
// it over `spec`. Returns 0 when cancelled, 1 when confirmed without a change of the
// indicator's periods or reference, 2 when they changed (the handler then recomputes;
// when it cannot, the graph returns to the settings it had before the dialog). A
// confirmed dialog marks the current group as changed. Without a dialog 1038 does
// nothing.
using GraphParametersDialog = int (*)(WindowHandle plot, GraphSpec& spec);

// Turns the graph's log scale on or off as a confirmed Parameters dialog does: the
// handler recomputes (its natural range is rounded for the scale) and the graph shows
// its natural range again.
void SetGraphLogScale(WindowHandle plot, bool on);
void SetGraphParametersDialog(GraphParametersDialog dialog);
