#include "graph/palette.h"

#include <algorithm>
#include <cmath>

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

// Relative luminance 0 (black) to 1 (white) of a colour, from its linearised channels.
double Luminance(Color c) {
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(ColorRed(c)) + 0.7152 * linear(ColorGreen(c)) + 0.0722 * linear(ColorBlue(c));
}

// Contrast ratio 1 to 21 of two luminances.
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

}  // namespace

void SetDisplayColorCount(int colors) { displayColors = colors >= 1 && colors <= PaletteSize ? colors : PaletteSize; }

int DisplayColorCount() { return displayColors; }

Color PaletteColor(int index) {
    return index >= 0 && index < PaletteSize ? kPalette[index] : kPalette[PaletteBlack];
}

int StandOutIndex(int background) {
    const double l = Luminance(PaletteColor(background));
    return Contrast(l, 1.0) >= Contrast(l, 0.0) ? PaletteWhite : PaletteBlack;
}

int PrintableShade(int index) {
    // The darker colour of the same hue; white and light grey darken to grey.
    constexpr int darker[PaletteSize] = {0, 1, 2, 3, 4, 5, 6, 8, 8, 1, 2, 3, 4, 5, 6, 8};
    constexpr double MinimumContrastOnWhite = 2.0;
    int shade = index >= 0 && index < PaletteSize ? index : PaletteBlack;
    while (Contrast(Luminance(PaletteColor(shade)), 1.0) < MinimumContrastOnWhite) shade = darker[shade];
    return shade;
}

int DrawIndex(int index, int printing, int substitute) {
    if (!printing) return index;
    if (GlobalOptions().colorPrinting == 0) return substitute;
    // In colour on white paper, lines, text and foreground fills must stay readable.
    return substitute == PaletteBlack ? PrintableShade(index) : index;
}

Color DrawColor(int index, int printing, int substitute) {
    return PaletteColor(DrawIndex(index, printing, substitute));
}
