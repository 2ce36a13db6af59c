// The colour and pen style of new line drawings: "LineColor" (palette index) and
// "LineStyle" (pen style 0 to 4) of section "Main", chosen in the toolbar's lists.
// The keys are the one place they are kept, so the drawing tools and the toolbar
// always agree, also while the toolbar is hidden.
#pragma once

struct LineDefaults {
    int color = 0;  // palette index 0 to 15
    int style = 0;  // PenSolid to PenDashDotDot
};

// Reads both keys; an absent or out-of-range value gives 0.
LineDefaults NewLineDefaults();

// Write the key as a decimal number.
void SetNewLineColor(int paletteIndex);
void SetNewLineStyle(int penStyle);
