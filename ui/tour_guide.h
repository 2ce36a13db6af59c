// The tour guide (dialog 151): before the frame carries out a command, a note that
// explains the feature behind it, while the guide is on. Its check box "Turn off
// Tour Guide" switches the guide at once.
#pragma once
#include "platform/types.h"

inline constexpr int TourGuideText = 1084;
inline constexpr int TourGuideTurnOff = 1058;

// The note of a command: from the first entry of the table that holds it, the
// first entry with a text (126 and 127 share the note of 128); nullptr for none.
const char* TourGuideNote(int command);

// Shows the note of `command` over `owner` when `*on` and there is one, and returns
// once it is closed. Checking or clearing the box sets `*on` at once (on while it is
// clear) and calls `switched` with the new state.
void RunTourGuide(WindowHandle owner, int command, bool* on, void (*switched)(bool on));
