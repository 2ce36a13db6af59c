/*
 * Resolves palette indexes to colours in two steps: DrawIndex applies the rule for printing
 * without colour, then PaletteColor looks the result up. The display's colour count is kept beside
 * the table and does not affect the lookup.
 */
#include "graph/palette.h"

#include "chart/chart_data.h"

namespace {

constexpr Color Rgb(int r, int g, int b) { return MakeColor(r, g, b); }

// Stored settings such as LineColor are positions in this table, so reordering it would change
// their colours.
constexpr Color kPalette[PaletteSize] = {
    Rgb(0, 0, 0),     Rgb(0, 0, 128),   Rgb(0, 128, 0),   Rgb(0, 128, 128),
    Rgb(128, 0, 0),   Rgb(128, 0, 128), Rgb(128, 128, 0), Rgb(192, 192, 192),
    Rgb(128, 128, 128), Rgb(0, 0, 255), Rgb(0, 255, 0),   Rgb(0, 255, 255),
    Rgb(255, 0, 0),   Rgb(255, 0, 255), Rgb(255, 255, 0), Rgb(255, 255, 255),
};

int displayColors = PaletteSize;

}  // namespace

void SetDisplayColorCount(int colors) { displayColors = colors >= 1 && colors <= PaletteSize ? colors : PaletteSize; }

int DisplayColorCount() { return displayColors; }

Color PaletteColor(int index) {
    return index >= 0 && index < PaletteSize ? kPalette[index] : kPalette[PaletteBlack];
}

int DrawIndex(int index, int printing, int substitute) {
    // The screen is never affected: index 9 with substitute 0 becomes 0 only on a print without
    // colour.
    return printing && GlobalOptions().colorPrinting == 0 ? substitute : index;
}

Color DrawColor(int index, int printing, int substitute) {
    return PaletteColor(DrawIndex(index, printing, substitute));
}
