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

// Mouse interaction, cursors and the graph's dialogs (1038, 1075) are handled by
// the modules that install these procedures (the drawing tools, the parameter
// dialog). Each sees, in the order of installation, every message the plot window
// does not handle itself (after the indicator handler declined) and sets `handled`
// when it processed it; otherwise the next one, then the platform's default applies.
// Installing a procedure twice installs it once; at most four are kept.
using PlotExtensionProc = MsgResult (*)(WindowHandle plot, unsigned msg, MsgParam wParam, MsgParam lParam,
                                        bool* handled);
void SetPlotExtension(PlotExtensionProc proc);
void RemovePlotExtension(PlotExtensionProc proc);
