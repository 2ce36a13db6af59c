// The drawing tools' program-wide state: the active tool, the mouse operation in
// progress with its rubber band and positions, and the defaults new drawings take.
// One tool is active for all charts; the window holding the mouse capture is the
// only one with an operation in progress.
#pragma once
#include <string>

#include "graph/attachment.h"
#include "platform/draw.h"
#include "platform/types.h"

enum ToolMode : int {
    ToolNormal = 0,          // select and move attachments
    ToolTrendLine = 1,
    ToolText = 2,            // place one text
    ToolSelect = 3,          // select a portion to zoom into
    ToolVerticalLine = 5,
    ToolHorizontalLine = 6,
    ToolSpeedResistance = 7,
    ToolShiftSelect = 8,     // a selection started with Shift held
    ToolParallelLines = 9,
};

enum DragState : int {
    DragNone = 0,
    DragNewItem = 1,   // stretching a rubber band for a new drawing or a selection
    DragText = 2,
    DragLine = 3,      // LINE or SPEED
    DragVLine = 4,
    DragHLine = 5,
};

enum BandKind : int { BandRectangle = 1, BandLine = 3 };

struct RubberBand {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // plot-window pixels
    int kind = BandLine;
};

struct ToolState {
    ToolMode tool = ToolNormal;
    bool autoExtend = false;     // "Auto Line Extension", not saved
    DragState drag = DragNone;
    RubberBand band;
    ToolMode pressTool = ToolNormal;  // the tool when the button went down
    Point press{};                    // where the button went down
    Point dragStart{}, last{};        // moves: the start and the last accepted position
    int moving = -1;                  // index of the attachment being moved or completed
};
ToolState& Tools();

// The defaults new texts take (new lines take NewLineDefaults, graph/line_defaults.h,
// and width 0): "TextAttrib" (background colour, text colour, background mode,
// alignment, placement; "14,12,1,0,10"), the text font ("TextFont") and the text
// tool's text and line count (not saved).
struct DrawingDefaults {
    int textBackColor = 14;
    int textColor = 12;
    int textBackMode = 1;
    int textAlign = 0;
    int textPlacement = 10;
    FontSpec textFont{-13, 0, 0, 0, 400, false, false, false, 0, 1, 2, 0, 0, "Courier"};
    std::string text;
    int textLines = 1;
};
DrawingDefaults& CurrentDrawingDefaults();

// A text attachment made from the defaults (its text "X" while the tool has none).
Attachment TextFromDefaults();

// Reads "TextAttrib" of section "Main" into the defaults (a value that does not parse
// or lies outside its range gives "14,12,1,0,10") and takes `textFont`.
void ReadDrawingDefaults(const std::string& settingsFile, const FontSpec& textFont);
// "TextAttrib" as "%d,%d,%d,%d,%d" from the defaults.
std::string FormatTextAttrib(const DrawingDefaults& d);
// Parses "TextAttrib"; false (and `d` unchanged) unless it holds five numbers.
bool ParseTextAttrib(const std::string& text, DrawingDefaults& d);

// The tool of a Tools-menu command (1024-1031, 117, 122); -1 for other commands.
int ToolOfCommand(int command);
// The cursor resource of a tool (a registered cursor number, or the arrow).
int ToolCursor(ToolMode tool);

// The text font is saved as "TextFont" of section "Main" by the frame, which owns the
// fonts: the Select Text dialog's "Font..." calls SaveTextFont, which keeps the default
// and hands the font to the installed saver.
using TextFontSaver = void (*)(const FontSpec& font);
void SetTextFontSaver(TextFontSaver saver);
void SaveTextFont(const FontSpec& font);
