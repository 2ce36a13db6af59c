// The panels around the frame's MDI area: the toolbar at the top and the status bar
// at the bottom, created with the frame and shown after "ToolBar" and "StatusBar";
// the data window, created while "DataWindow" is on. Their show/hide commands (120,
// 121, 125) and the frame's layout.
#pragma once
#include <string>

#include "platform/types.h"

// Creates toolbar and status bar (hidden) once the MDI client exists.
void CreateFramePanels(WindowHandle frame);
// Shows the panels their keys ask for, the data window included, and lays out the frame.
void ShowFramePanels(WindowHandle frame);
// Destroys the data window (which writes "DataWindowSize").
void CloseDataWindow();

// The toolbar, when shown, 36 pixels high at the top; the status bar, when shown,
// the status font's line height + 12 at the bottom; the MDI client the rest.
void LayOutFrame(WindowHandle frame);

// Commands 120, 121 and 125: toggle the panel, its check mark and its key.
void ToggleToolBar();
void ToggleStatusBar();
void ToggleDataWindow();

// The panels while shown, else nullptr.
WindowHandle FrameToolBar();
WindowHandle FrameStatusBar();
WindowHandle FrameDataWindow();
