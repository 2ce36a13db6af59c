// Offscreen rendering: a window painted with its children into an image, without
// a display (tests and the program's --render mode).
#pragma once
#include <string>

#include "platform/draw.h"
#include "platform/types.h"

// Paints `w` and its visible children, as they would appear on screen, into an image
// of the window's size (the client area for child windows, the whole window with
// its frame and menu bar for top-level windows) times `scale` in each direction. The
// windows paint at the screens' device pixel ratio; an image of another scale than
// that ratio is resampled, so a sharp render of scale 2 wants SetDisplayScale(2).
Image RenderWindow(WindowHandle w, int scale = 1);
bool RenderWindowToPng(WindowHandle w, const std::string& path, int scale = 1);

// The client area of `w` and its visible children drawn as vectors, each window
// through its own painting: lines and shapes as paths, text as text, the toolkit's
// controls as they draw themselves. The picture is the client area's size, or
// width x height (the drawing scaled to it). An SVG document titled `title`, or
// empty for a window that is not one.
std::string RenderWindowSvg(WindowHandle w, const std::string& title, int width = 0, int height = 0);
// The SVG written to `path` in one atomic write; false when it could not be.
bool RenderWindowToSvg(WindowHandle w, const std::string& path, const std::string& title, int width = 0,
                       int height = 0);
// The same drawing into an image (a picture of a typed size keeps sharp lines and text).
Image RenderWindowPicture(WindowHandle w, int width = 0, int height = 0);

// Before StartPlatform: every screen gets the device pixel ratio `scale`, as on a
// high-density screen (what QT_SCALE_FACTOR does), so that windows paint their
// canvases, lines and text at `scale` device pixels per pixel.
void SetDisplayScale(int scale);
