// Texts the frame shows about itself: the help window's contents and the menu
// help of a chart's system menu.
#pragma once
#include <string>

// The program's help text, shown by Help > Contents (F1).
std::string HelpContentsText();

// The status-pane text of a chart window's system-menu item: its own text for size,
// move, minimise, maximise, next window, close and restore, "?" for the others.
std::string ChartSystemMenuHelp(int command);
