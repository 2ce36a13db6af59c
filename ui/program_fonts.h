// The program's fonts as section "Main" stores them ("TextFont", "StatusFont",
// "LabelFont", "DataFont") and as the panels measure them on the screen.
#pragma once
#include <string>

#include "platform/draw.h"

// The font keys: thirteen numbers and the face with blanks written as "_".
// A text that does not parse leaves *font unchanged and returns false.
bool ParseFontKey(const std::string& text, FontSpec* font);
std::string FormatFontKey(const FontSpec& font);
// The default of the four font keys: height -13, weight 400, output precision 1,
// clip precision 2, face "Courier".
FontSpec DefaultFrameFont();

// Character height plus external leading of the font on the screen.
int FontLineHeight(const FontSpec& font);
// Width of `text` in the font on the screen.
int FontTextWidth(const FontSpec& font, const std::string& text);
