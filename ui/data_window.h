// The data window (dialog 150): a floating window beside the charts that lists the
// values of every graph of the active chart at the slide cursor. Messages: 1154
// (wParam cursor x, lParam a chart window or 0) fetches the active chart's readout
// (1088) unless lParam is another chart; 1092 empties it. Its place is kept in
// "DataWindowSize" ("%d,%d,%d,%d": left, top, right, bottom on the screen). Closing
// it posts command 125 to the frame, which hides it.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/draw.h"
#include "platform/types.h"

inline constexpr const char* DataWindowClass = "VexlarDataWindow";
inline constexpr int DataWindowCommand = 125;

// Creates and shows the data window owned by `frame` (whose MDI client holds the
// charts) at "DataWindowSize" (without one: FirstDataWindowPlace in the frame's
// workspace), drawing in `*font` (kept by the caller). The window grows to fit its
// readout; without an open chart it is empty and titled "Data". Its destruction
// writes "DataWindowSize" from the window's place.
WindowHandle CreateDataWindow(WindowHandle frame, const FontSpec* font);

// The readout shown now (tests).
std::string DataWindowText(WindowHandle dataWindow);

// "DataWindowSize" as left, top, right, bottom, and the window rectangle (width
// right - left + 1) it gives; a text that does not hold four numbers gives the
// default "0,0,200,300".
Rect ParseDataWindowSize(const std::string& text);
std::string FormatDataWindowSize(const Rect& windowRect);

// The size the readout takes when painted: its widest line, tabs expanded every nine
// average character widths (`width` measures a piece of text in the data font), and
// its lines at the font's line height.
Size ReadoutExtent(std::string_view text, const std::function<int(std::string_view)>& width,
                   const TextMetrics& metrics);

// The place of a data window that has none stored: `width` x `height` at the top
// right of `workspace` (the frame's MDI client on the screen), 8 pixels in from its
// edges, never left of its left edge.
Rect FirstDataWindowPlace(const Rect& workspace, int width, int height);
