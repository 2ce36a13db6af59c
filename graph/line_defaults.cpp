/*
 * Reads and writes both settings through the settings file on each call and keeps no copy, so
 * there is nothing to refresh after a setter has run.
 */
#include "graph/line_defaults.h"

#include <string>

#include "graph/palette.h"
#include "platform/draw.h"
#include "platform/profile.h"
#include "platform/program_dir.h"

namespace {

int ReadIndex(const char* key, int limit) {
    const int v = ProfileReadInt("Main", key, 0, SettingsFile());
    return v >= 0 && v < limit ? v : 0;
}

void WriteNumber(const char* key, int value) {
    ProfileWriteText("Main", key, std::to_string(value).c_str(), SettingsFile());
}

}  // namespace

// Both limits are exclusive: colour 15 is kept, 16 becomes 0.
LineDefaults NewLineDefaults() { return LineDefaults{ReadIndex("LineColor", PaletteSize), ReadIndex("LineStyle", PenNull)}; }

void SetNewLineColor(int paletteIndex) { WriteNumber("LineColor", paletteIndex); }
void SetNewLineStyle(int penStyle) { WriteNumber("LineStyle", penStyle); }
