// The graphs of a chart held while their panes are created again (a new indicator
// list, a period switch): every graph kept is saved, as a group save would, into a
// profile file held in memory that stands in for the current group while the new
// panes read their keys, so that each comes back with its parameters, colours,
// overlays, style and drawings, and with the shown range it had.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "platform/types.h"

class KeptGraphs {
public:
    // `entries[i]` is the pane whose graph entry i + 1 of the new list keeps (nullptr:
    // the entry starts from the defaults); with `price`, the price graph is kept too.
    KeptGraphs(const ChartData& chart, const std::vector<WindowHandle>& entries, bool price);
    ~KeptGraphs();
    KeptGraphs(const KeptGraphs&) = delete;
    KeptGraphs& operator=(const KeptGraphs&) = delete;

    // True when entry `entry` (0 the price graph) keeps a graph.
    bool Holds(int entry) const;

    // Gives the new pane of entry `entry` (0 the price graph) the shown range its
    // graph had, when the user had moved it off the natural range.
    void RestoreShownRange(int entry, WindowHandle pane) const;

private:
    struct ShownRange {
        bool kept = false;
        bool moved = false;
        bool user = false;  // set with Select zoom: kept while the view moves
        std::int32_t top = 0, bottom = 0;
    };
    void Keep(WindowHandle pane, int entry, const char* section);

    std::string group_, memory_;
    std::vector<ShownRange> shown_;
};
