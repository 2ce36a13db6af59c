// The slide bar ("SlideWndClass") across the top of a chart: a ruler with a thumb
// whose position moves the vertical cursor line through all panes (1154 to the chart)
// and drives the data window's readout.
#pragma once
#include "platform/types.h"

inline constexpr int SlideThumbWidth = 15;
inline constexpr int SlideThumbHeight = 21;

// Registers "SlideWndClass" (idempotent).
void RegisterSlideBarClass();

// The thumb rectangle of a slide bar (tests); empty for another window.
Rect SlideThumbRect(WindowHandle slide);
