/*
 * Holds the drawing tools' state and the defaults for new texts, and translates between them and
 * the settings text, menu commands and cursor numbers. Tools and CurrentDrawingDefaults each
 * return a reference to one static object built on first use, so a change made through it is seen
 * by every later caller. ReadDrawingDefaults fills the defaults that TextFromDefaults later copies
 * into a new attachment.
 */
#include "graph/tools/tool_state.h"

#include <cstdio>

#include "platform/profile.h"
#include "platform/window.h"

namespace {

TextFontSaver textFontSaver = nullptr;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

ToolState& Tools() {
    static ToolState state;
    return state;
}

DrawingDefaults& CurrentDrawingDefaults() {
    static DrawingDefaults defaults;
    return defaults;
}

Attachment TextFromDefaults() {
    const DrawingDefaults& d = CurrentDrawingDefaults();
    Attachment a;
    a.kind = AttachText;
    // The numbers ReadDrawingDefaults accepts are at most 15, so they fit the attachment's
    // eight-bit fields.
    a.backColor = static_cast<std::uint8_t>(d.textBackColor);
    a.color = static_cast<std::uint8_t>(d.textColor);
    a.backMode = static_cast<std::uint8_t>(d.textBackMode);
    a.align = static_cast<std::uint8_t>(d.textAlign);
    a.placement = static_cast<std::uint8_t>(d.textPlacement);
    a.font = d.textFont;
    a.text = d.text.empty() ? "X" : d.text;
    return a;
}

std::string FormatTextAttrib(const DrawingDefaults& d) {
    // Five 32-bit numbers of up to 11 characters, four commas and the terminator take 60 bytes at
    // most.
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", d.textBackColor, d.textColor, d.textBackMode, d.textAlign,
                  d.textPlacement);
    return text;
}

bool ParseTextAttrib(const std::string& text, DrawingDefaults& d) {
    // Parsing into a local array keeps `d` untouched when fewer than five numbers are found.
    // Ranges are left to the caller.
    int v[5];
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d,%d", &v[0], &v[1], &v[2], &v[3], &v[4]) != 5) return false;
    d.textBackColor = v[0];
    d.textColor = v[1];
    d.textBackMode = v[2];
    d.textAlign = v[3];
    d.textPlacement = v[4];
    return true;
}

void ReadDrawingDefaults(const std::string& settingsFile, const FontSpec& textFont) {
    DrawingDefaults& d = CurrentDrawingDefaults();
    d = DrawingDefaults{};
    DrawingDefaults read = d;
    // The value is taken whole or not at all: "14,12,3,0,10" parses, but background mode 3 is out
    // of range, so `d` keeps all its initial values.
    if (ParseTextAttrib(ProfileReadText("Main", "TextAttrib", "14,12,1,0,10", settingsFile), read) &&
        InRange(read.textBackColor, 0, 15) && InRange(read.textColor, 0, 15) && InRange(read.textBackMode, 1, 2) &&
        (read.textAlign == 0 || read.textAlign == 2 || read.textAlign == 6) &&
        (read.textPlacement == 10 || read.textPlacement == 11))
        d = read;
    d.textFont = textFont;
}

// ToolNormal is 0, so a caller must test for a negative result, not for zero.
int ToolOfCommand(int command) {
    switch (command) {
    case 1027: return ToolNormal;
    case 1024: return ToolTrendLine;
    case 1029: return ToolText;
    case 1031: return ToolSelect;
    case 1025: return ToolVerticalLine;
    case 1026: return ToolHorizontalLine;
    case 117: return ToolSpeedResistance;
    case 122: return ToolParallelLines;
    default: return -1;
    }
}

int ToolCursor(ToolMode tool) {
    switch (tool) {
    case ToolTrendLine: return 1004;
    case ToolText: return 1006;
    case ToolSelect:
    case ToolShiftSelect: return 1001;
    case ToolVerticalLine: return 1002;
    case ToolHorizontalLine: return 1003;
    case ToolSpeedResistance: return 120;
    case ToolParallelLines: return 148;
    default: return CursorArrow;
    }
}

void SetTextFontSaver(TextFontSaver saver) { textFontSaver = saver; }

void SaveTextFont(const FontSpec& font) {
    CurrentDrawingDefaults().textFont = font;
    // Without an installed saver the font changes only in memory.
    if (textFontSaver) textFontSaver(font);
}
