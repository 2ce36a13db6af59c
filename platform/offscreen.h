// Offscreen rendering: a window painted with its children into an image, without
// a display (tests and the program's --render mode).
#pragma once
#include <string>

#include "platform/draw.h"
#include "platform/types.h"

// Paints `w` and its visible children, as they would appear on screen, into an image
// of the window's size (the client area for child windows, the whole window with
// its frame and menu bar for top-level windows).
Image RenderWindow(WindowHandle w);
bool RenderWindowToPng(WindowHandle w, const std::string& path);
