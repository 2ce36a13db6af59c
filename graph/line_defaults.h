// The colour and pen style of new line drawings: "LineColor" (palette index) and
// "LineStyle" (pen style 0 to 4) of section "Main", chosen in the toolbar's lists.
// The keys are the one place they are kept, so the drawing tools and the toolbar
// always agree, also while the toolbar is hidden.
#pragma once

struct LineDefaults {
    int color = 0;  // palette index 0 to 15
    int style = 0;  // PenSolid to PenDashDotDot
    bool colorChosen = false;  // "LineColor" holds a palette index
};

// Reads both keys; an absent or out-of-range value gives 0.
LineDefaults NewLineDefaults();

// The colour a new line takes on a plot of `backgroundIndex`: the chosen one, or
// while none was ever chosen one that stands out from the background (a black
// line would vanish into the default black plot).
int NewLineColorOn(const LineDefaults& d, int backgroundIndex);

// Write the key as a decimal number.
void SetNewLineColor(int paletteIndex);
void SetNewLineStyle(int penStyle);
