// The value-label window ("LabelWndClass"): the value scale to the right of a plot.
// It paints the labels of the layout its pane's plot answers to 1028, and prints
// them in its part of a page (1051).
#pragma once

inline constexpr const char* LabelWindowClass = "LabelWndClass";
inline constexpr int LabelWindowId = 5;

// Registers the class (idempotent).
void RegisterLabelWindowClass();
