// The status bar's fields as every window below the frame writes them. The plot
// windows report the date and value under the pointer (145, 146) and the second
// point of a drawing in progress (147, 148); anything may put a prompt in 144.
// The frame installs the locator of its status bar; while there is none (hidden,
// or a window outside a frame) the calls do nothing.
#pragma once
#include <string>

#include "platform/types.h"

enum StatusField : int {
    StatusHelpField = 144,         // menu help or a prompt; empty shows the popup-menu hint
    StatusDateField = 145,         // date under the pointer
    StatusValueField = 146,        // value under the pointer
    StatusSecondDateField = 147,   // date of the second point of a drawing
    StatusSecondValueField = 148,  // value of the second point
    StatusClockField = 149,        // date and time
};

using StatusBarLocator = WindowHandle (*)();
void SetStatusBarLocator(StatusBarLocator locator);
// The status bar when shown, else nullptr.
WindowHandle StatusBarWindow();

// Shows `text` in `field` (message 1069 to the status bar).
void SetStatusField(int field, const std::string& text);
// Empties fields 145 to 148 (message 1076).
void ClearStatusValueFields();
