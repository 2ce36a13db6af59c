// The fixed 16-colour palette: every colour of graphs, dialogs and the toolbar is
// an index 0 to 15 into it. A colour is red + 256 * green + 65536 * blue.
#pragma once
#include "platform/draw.h"

inline constexpr int PaletteSize = 16;
inline constexpr int PaletteBlack = 0;
inline constexpr int PaletteWhite = 15;

// Colour of a palette index; an index outside 0-15 (a damaged setting) gives black.
Color PaletteColor(int index);

// Black or white, whichever stands out more from the colour of `background`
// (by the contrast of their relative luminances): white on the dark colours.
int StandOutIndex(int background);

// The colour `index` prints in on white paper: the colours too light to read there
// (yellow, white, light grey, cyan, bright green) take the darker shade of their hue,
// the others stay as they are.
int PrintableShade(int index);

// The index to draw with. When printing with "ColorPrinting" off, `substitute`
// (0 for lines, text and foreground fills, 15 for backgrounds and hollow bodies)
// replaces the chosen index; printing with it on, lines, text and foreground fills
// (substitute 0) take their PrintableShade; on the screen the index is used as it is.
int DrawIndex(int index, int printing, int substitute);
// PaletteColor(DrawIndex(...)).
Color DrawColor(int index, int printing, int substitute);

// The display's colour count, 2 to 16: colour lists offer the first n indexes and
// overlays are drawn dotted on a 2-colour display. Set by the frame at start-up
// (default 16); values outside 1-16 are taken as 16.
void SetDisplayColorCount(int colors);
int DisplayColorCount();
