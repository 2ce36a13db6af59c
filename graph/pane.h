// The graph pane ("GraphWndClass"): a child of the chart window holding one graph's
// plot window, its value-label window and an optional vertical scroll bar. It lays
// them out, frames itself (yellow when it is the chart's active graph), shows the
// graph's popup menu, draws the inverted slide-cursor line over the plot, relays
// messages between the chart window and the plot, and splits a print request.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/menu.h"
#include "platform/types.h"

inline constexpr const char* PaneWindowClass = "GraphWndClass";
inline constexpr int PaneScrollBarId = 10;

// Registers the pane, plot and label window classes (idempotent).
void RegisterGraphPaneClasses();

// Finds the graph a pane is created for: its name (the create parameter, "Price" when
// none, a trailing "WndClass" cut) under the chart's data format. False refuses the pane.
struct GraphKind;
using GraphKindLookup = bool (*)(const char* name, const char* dataFormat, GraphKind* kind);
// Whoever creates panes hands over the lookup first (the chart window: the catalogue's).
void SetGraphKindLookup(GraphKindLookup lookup);

// The record of a pane.
struct PaneData {
    WindowHandle labelWindow = nullptr;
    WindowHandle plotWindow = nullptr;
    WindowHandle vertScrollBar = nullptr;
    std::uint16_t slideX = 0;  // x of the slide-cursor line in the plot
    std::int32_t isPrice = 0;
    std::int32_t plotWidth = 0;
};

// The record of a pane window, or nullptr.
const PaneData* GetPaneData(WindowHandle pane);

// The popup menu's commands.
enum PaneMenuCommand : int {
    CmdAttachments = 108,
    CmdCandlestick = 123,
    CmdDaily = 126,
    CmdWeekly = 127,
    CmdMonthly = 128,
    CmdCopyToGroup = 134,
    CmdParameters = 506,
    CmdIndicators = 507,
    CmdPrint = 511,
    CmdHighLowBar = 541,
    CmdLine = 542,
    CmdHistogram = 543,
};

// The items of the popup menu for this pane as it is now: "Parameters..." by the
// plot's answer to 1041, the styles by its allowed styles (1091), the periods only
// for daily data.
std::vector<MenuItem> PaneMenuItems(WindowHandle pane);
