#include "chartwin/kept_graphs.h"

#include "graph/graph_settings.h"
#include "graph/plot_window.h"
#include "platform/profile.h"
#include "vocabulary/messages.h"

KeptGraphs::KeptGraphs(const ChartData& chart, const std::vector<WindowHandle>& entries, bool price)
    : group_(CurrentGroupFile()), memory_(ProfileCreateMemoryFile()), shown_(entries.size() + 1) {
    SetCurrentGroupFile(memory_);
    // "GrfCount" marks the chart's section as its own: the new graphs read nothing else.
    ProfileWriteText(chart.symbol, "GrfCount", std::to_string(entries.size()).c_str(), memory_);
    if (price && chart.priceGraph) Keep(chart.priceGraph, 0, chart.symbol);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i]) Keep(entries[i], static_cast<int>(i) + 1, chart.symbol);
}

KeptGraphs::~KeptGraphs() {
    SetCurrentGroupFile(group_);
    ProfileDiscardMemoryFile(memory_);
}

// Saved under the number of its entry in the new list, which the new graph reads.
void KeptGraphs::Keep(WindowHandle pane, int entry, const char* section) {
    GraphSpec* spec = PlotSpec(messages::GetPlotWindow(pane));
    if (!spec) return;
    const std::int32_t number = spec->graphNumber;
    spec->graphNumber = entry;
    messages::SaveGraphSettings(pane, section);
    spec->graphNumber = number;

    ShownRange& shown = shown_[static_cast<std::size_t>(entry)];
    shown.kept = true;
    shown.moved = spec->valueTop != spec->naturalTop || spec->valueBottom != spec->naturalBottom;
    shown.top = spec->valueTop;
    shown.bottom = spec->valueBottom;
    shown.user = spec->userRange != 0;
}

bool KeptGraphs::Holds(int entry) const {
    return entry >= 0 && static_cast<std::size_t>(entry) < shown_.size() && shown_[entry].kept;
}

void KeptGraphs::RestoreShownRange(int entry, WindowHandle pane) const {
    if (entry < 0 || static_cast<std::size_t>(entry) >= shown_.size() || !shown_[entry].moved || !pane) return;
    const std::int32_t range[2] = {shown_[entry].top, shown_[entry].bottom};
    messages::SetValueRange(pane, range);
    // A range chosen with Select zoom stays the user's while the view moves.
    if (GraphSpec* spec = PlotSpec(messages::GetPlotWindow(pane))) spec->userRange = shown_[entry].user ? 1 : 0;
}
