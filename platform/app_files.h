// Program files shown to the user: a text file in the desktop's viewer, and the
// program's help text in a help window of its own.
#pragma once
#include <string>

#include "platform/types.h"

// Opens a text file with the desktop's viewer (xdg-open, started directly with the
// path as its one argument). False when the file does not exist or no viewer could
// be started; the caller then shows its own message.
bool OpenInTextViewer(const std::string& path);

// Shows `text` in the program's help window (one for the whole program), titled
// `title`; a new help window opens centred over the owner's window, on the screen. With a keyword, the first line holding it (case-insensitively) is
// selected and scrolled into view.
void ShowHelpWindow(WindowHandle owner, const std::string& title, const std::string& text,
                    const std::string& keyword = std::string());
void CloseHelpWindow();
bool IsHelpWindowShown();
// Where the help window is on the screen (its client area); empty when not shown (tests).
Rect HelpWindowRect();
// The line of the help text selected by the last keyword, -1 for none (tests).
int HelpWindowSelectedLine();
