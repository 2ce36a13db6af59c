// The status bar (dialog 115) along the bottom of the frame: six panels, 144 the
// help text of a menu item or toolbar button (or a prompt), 145 and 146 the date
// and value under the mouse, 147 and 148 the second point of a drawing, 149 a clock.
// Messages: 1069 (wParam panel, lParam text) stores and draws a panel's text; 1076
// empties 145 to 148; 1124 updates the clock. The clock is checked every 5 seconds.
#pragma once
#include <ctime>
#include <string>

#include "platform/draw.h"
#include "platform/types.h"

inline constexpr const char* StatusBarClass = "VexlarStatusBar";
inline constexpr int FirstStatusPanel = 144;
inline constexpr int LastStatusPanel = 149;
inline constexpr int StatusPanelCount = LastStatusPanel - FirstStatusPanel + 1;
inline constexpr int StatusTextLimit = 63;  // characters a panel keeps
// Panel 144 keeps longer prompts (the note of records a load left out); while 145 to
// 148 are empty its text runs on across them.
inline constexpr int StatusHelpTextLimit = 127;
// What panel 144 shows when it is set empty.
inline constexpr const char* StatusHint = "Click right mouse button in chart for popup menu";

// Creates the status bar as a hidden child of `frame`; it draws its panels in `*font`
// (kept by the caller for as long as the bar lives).
WindowHandle CreateStatusBar(WindowHandle frame, const FontSpec* font);
// Its height in the frame: the font's line height + 12.
int StatusBarHeight(const FontSpec& font);

// The panels of a bar `width` x `height`, for the widths w1 of "99/99/9999W", w2 of
// "9999999.999" and w3 of "99/99/9999  99:99AMW": all 3 pixels from the top and
// height - 6 high; from x = 4, 144 (5 w1), 145 (w1), 146 (w2), 147 (w1), 148 (w2)
// 4 pixels apart; 149 (w3) 6 pixels from the right edge. A bar too narrow for that
// narrows 144 (to w1 at least) and puts 149 4 pixels after 148, inside the bar while
// there is room.
struct StatusLayout {
    Rect panels[StatusPanelCount];
};
StatusLayout LayOutStatusPanels(int width, int height, int w1, int w2, int w3);

// The clock's text: "%02d/%02d/%04d" month, day, year (day first for date form
// '4'), two blanks, and the time as "%I:%M%p" (hour 01-12, minute, AM or PM).
std::string ClockText(const std::tm& local, char dateForm);

// The text a panel holds now, and where it stands in the bar (tests, the frame).
std::string StatusPanelText(WindowHandle bar, int panel);
Rect StatusPanelRect(WindowHandle bar, int panel);
