// The price graphs: "Price" (row 17) draws the chart's own series; "Price (Secondary)"
// (row 20) loads a second security into its own data set and draws it lined up with
// the chart's records by date. This header holds what the two share and the hooks the display
// layer installs.
#pragma once
#include <cstdint>

#include "chart/chart_data.h"
#include "chart/data_reader.h"
#include "graph/graph_request.h"
#include "graph/graph_spec.h"

// ---- hooks installed by the display layer ----

// The data window when it is shown, else null. With a locator installed, painting the
// price graph refreshes the data window's readout (1157 to the slide bar, 1154 posted).
using DataWindowLocator = WindowHandle (*)();
void SetDataWindowLocator(DataWindowLocator locator);

// Runs the Open Chart dialog for the secondary security with the given caption and
// fills `request`; false when the user cancels. Without a selector a secondary graph
// that has no stored security is not created.
using SecuritySelector = bool (*)(WindowHandle owner, const char* caption, OpenRequest& request);
void SetSecuritySelector(SecuritySelector selector);

// Set by the chart window while it re-creates its panes after the Indicators dialog:
// the stored security key is then ignored and the dialog asked instead, and a
// Relative Strength pane without a reference asks for one.
void SetStoredSecurityIgnored(bool ignored);
bool StoredSecurityIgnored();

// ---- shared by both handlers ----

// Natural range, style and allowed styles from a data set's working format and
// ranges. `secondary` selects the secondary graph's style rule (a stored style is
// replaced only when it is 0 or not offered); the price graph replaces the style also
// when no style key was stored. Applies the equal-range rule and rounds outward.
void SetPriceRangeAndStyle(GraphSpec& spec, const ChartData& prices, bool secondary);
// The natural range alone: highest high (or close) to lowest low (or close), rounded
// as the graph's scale rounds.
void SetPriceRange(GraphSpec& spec, const ChartData& prices);
// The lowest low (or close when there are no highs and lows).
std::int32_t LowestPrice(const ChartData& prices);

// The replies to 1054, 1055 and 1056 for record i of `prices` (i must be valid).
void FillPricePoint(std::uint32_t request, const ChartData& prices, std::int32_t i, PlotPoint& point);

// The readout (1089) of record i of `prices` for a graph drawn in `style`.
void WritePriceReadout(const ChartData& prices, std::int32_t i, std::int32_t style, char* out, int size);

// The label layout (1028) of both price graphs: 2 decimals, divisor 1000, with the
// divisions recomputed first when the chart's AutoLabel option is on.
void PriceLabelLayout(GraphRequest& request);

// The secondary graph's data set, or null before it is loaded.
const ChartData* SecondaryData(const GraphSpec& spec);

// True when `format` holds the letter.
inline bool FormatHas(const char* format, char letter) {
    for (const char* p = format; *p; ++p)
        if (*p == letter) return true;
    return false;
}
