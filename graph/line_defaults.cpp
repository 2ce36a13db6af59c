/*
 * Goes to the profile on each call and holds nothing in between; values are range-checked when
 * read, not when written.
 */
#include "graph/line_defaults.h"

#include <string>

#include "graph/palette.h"
#include "platform/draw.h"
#include "platform/profile.h"
#include "platform/program_dir.h"

namespace {

// The key's value, or -1 when it is absent or out of range.
int ReadIndex(const char* key, int limit) {
    const int v = ProfileReadInt("Main", key, -1, SettingsFile());
    return v >= 0 && v < limit ? v : -1;
}

void WriteNumber(const char* key, int value) {
    ProfileWriteText("Main", key, std::to_string(value).c_str(), SettingsFile());
}

}  // namespace

LineDefaults NewLineDefaults() {
    const int color = ReadIndex("LineColor", PaletteSize);
    // The limit is exclusive, so a stored PenNull counts as out of range and gives style 0.
    const int style = ReadIndex("LineStyle", PenNull);
    // `colorChosen` tells a stored colour 0 from a missing one, as both give 0 in `color`.
    return LineDefaults{color < 0 ? 0 : color, style < 0 ? 0 : style, color >= 0};
}

int NewLineColorOn(const LineDefaults& d, int backgroundIndex) {
    return d.colorChosen ? d.color : StandOutIndex(backgroundIndex);
}

void SetNewLineColor(int paletteIndex) { WriteNumber("LineColor", paletteIndex); }
void SetNewLineStyle(int penStyle) { WriteNumber("LineStyle", penStyle); }
