// The toolbar (dialog 110) across the top of the frame: buttons for the frame's
// commands, each showing its icon and naming its command in a tooltip, and
// the two lists that choose the colour and the line style of new drawings
// ("LineColor", "LineStyle"). Pressing a button, or resting the pointer on it, shows
// the command's help text in the status bar (a menu-select notification to the
// frame); a click is the command.
#pragma once
#include <vector>

#include "platform/draw.h"
#include "platform/types.h"

inline constexpr int ToolBarHeight = 36;
inline constexpr int ToolButtonWidth = 30;
inline constexpr int ToolButtonHeight = 28;
inline constexpr int ToolListWidth = 60;
inline constexpr int ToolGap = 5;
inline constexpr int ToolImageWidth = ToolButtonWidth - 6;  // one strip of bitmap 122
inline constexpr int ToolLineColorList = 1028;
inline constexpr int ToolLineStyleList = 1032;

enum ToolBarItemKind { ToolButton, ToolList, ToolSpace };

// One row of the layout table.
struct ToolBarItem {
    ToolBarItemKind kind;
    int id = 0;                      // the command of a button, the list's control id
    const char* shortText = "";      // what the button shows where it has no icon
    const char* tip = "";            // the tooltip: the command's name
    int dropHeight = 0;              // lists: the height with the list dropped
    const char* icon = "";           // buttons: the freedesktop name of the icon
};
const std::vector<ToolBarItem>& ToolBarLayout();

// The control rectangles of the layout, in its order (gaps left out): from x = 2,
// all at y = 2, buttons 30 x 28, lists 60 wide, a gap 5 pixels.
std::vector<Rect> ToolBarControlRects();

// Bitmap 122: the images of every button side by side, 24 pixels wide each, in the
// order of the buttons (gaps and lists not counted): button k from x = 24 k. Each is
// the button's icon (the desktop theme's, else the program's own), or its short text
// where there is neither.
Image ToolButtonImages();

// Creates the toolbar as a hidden child of `frame`, its lists set from the keys.
WindowHandle CreateToolBar(WindowHandle frame);
