// Internal: the program's logical-font fields to and from toolkit fonts.
#pragma once
#include <QtGui/QFont>

#include "platform/draw.h"

// The pixel density of the screen (96 offscreen).
int ScreenDpi();
// A font for the fields: height < 0 is a character height in pixels, > 0 a cell
// height (taken as the pixel size), 0 the default size.
QFont FontFromSpec(const FontSpec& spec, int dpi);
// The fields of `font`; those the toolkit does not know (width, escapement,
// precisions, quality) come from `base`. The height is negative (character height).
FontSpec SpecFromFont(const QFont& font, int dpi, const FontSpec& base);
