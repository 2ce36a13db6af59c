// Numbers of the standard window messages and their codes. The numbers 1 (create),
// 2 (destroy) and 15 (paint) are also request codes of the indicator protocol,
// so these values are fixed.
#pragma once
#include <cstdint>

#include "platform/types.h"

enum StandardMessage : unsigned {
    MsgCreate = 1,           // lParam: const CreateInfo*; reply -1 cancels the creation
    MsgDestroy = 2,
    MsgMove = 3,             // lParam: x | y << 16 (client position in the parent)
    MsgSize = 5,             // wParam: SizeRestored/Minimized/Maximized; lParam: width | height << 16
    MsgActivate = 6,         // wParam: 1 active, 0 inactive
    MsgSetFocus = 7,
    MsgKillFocus = 8,
    MsgEnable = 10,
    MsgSetText = 12,         // lParam: const char*
    MsgGetText = 13,         // wParam: buffer size; lParam: char*; reply: length
    MsgPaint = 15,           // wParam: DrawContext*; lParam: const Rect* (the area to paint)
    MsgClose = 16,
    MsgQueryEndSession = 17,
    MsgEraseBackground = 20, // wParam: DrawContext*; reply nonzero when the background was erased
    MsgSetCursor = 32,       // wParam: the window under the pointer; reply nonzero when a cursor was set
    MsgMouseActivate = 33,
    MsgGetMinMaxInfo = 36,
    MsgKeyDown = 256,        // wParam: key code (Key); reaches only windows with an edit
    MsgChar = 258,
    MsgCommand = 273,        // wParam: id | code << 16 (code 1 = accelerator, 0 = menu); lParam: control or 0
    MsgSysCommand = 274,     // wParam: SysCommand value
    MsgTimer = 275,          // wParam: timer id
    MsgHScroll = 276,        // wParam: ScrollCode | position << 16; lParam: the scroll bar
    MsgVScroll = 277,
    MsgInitMenuPopup = 279,  // wParam: MenuHandle of the popup; lParam: its position in the bar
    MsgMenuSelect = 287,     // wParam: command id (0 for popups and separators); lParam: flags (MenuSelectSystem)
    MsgMouseMove = 512,      // wParam: MouseFlags; lParam: x | y << 16 (client, signed 16-bit)
    MsgLButtonDown = 513,
    MsgLButtonUp = 514,
    MsgLButtonDblClk = 515,
    MsgRButtonDown = 516,
    MsgRButtonUp = 517,
    MsgParentNotify = 528,   // wParam: the event (MsgLButtonDown, MsgRButtonDown); lParam: x | y << 16 in the parent
    MsgMdiActivate = 546,    // to an MDI child: wParam the child losing, lParam the child gaining activation
    MsgDropFiles = 563,      // wParam: const DroppedFiles*
    MsgFileChanged = 800,    // wParam: the watch (WatchFile) whose file changed
};

// MsgMenuSelect lParam flags.
enum MenuSelectFlags : unsigned { MenuSelectPopup = 0x10, MenuSelectSystem = 0x2000, MenuSelectClosed = 0x8000 };

// MsgSize wParam.
enum SizeKind : int { SizeRestored = 0, SizeMinimized = 1, SizeMaximized = 2 };

// Mouse message wParam flags.
enum MouseFlags : unsigned { MouseLeft = 0x1, MouseRight = 0x2, MouseShift = 0x4, MouseControl = 0x8 };

// Scroll codes of MsgHScroll / MsgVScroll.
enum ScrollCode : int {
    ScrollLineUp = 0,  // also "line left"
    ScrollLineDown = 1,
    ScrollPageUp = 2,
    ScrollPageDown = 3,
    ScrollThumbPosition = 4,
    ScrollThumbTrack = 5,
    ScrollTop = 6,     // also "left end"
    ScrollBottom = 7,  // also "right end"
    ScrollEnd = 8,
};

// MsgSysCommand values: the command ids of the system menus, equal to the numbers
// of their help strings.
enum SysCommand : int {
    SysSize = 61184,
    SysMove = 61185,
    SysMinimize = 61186,
    SysMaximize = 61187,
    SysNextWindow = 61188,
    SysPrevWindow = 61189,
    SysClose = 61190,
    SysRestore = 61202,
    SysTaskList = 61203,
};

// Packing helpers for the message parameters.
constexpr MsgParam MakeParam(int low, int high) {
    return static_cast<MsgParam>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                                 ((static_cast<std::uint32_t>(high) & 0xFFFFu) << 16));
}
constexpr int ParamLow(MsgParam p) { return static_cast<std::int16_t>(p & 0xFFFF); }
constexpr int ParamHigh(MsgParam p) { return static_cast<std::int16_t>((p >> 16) & 0xFFFF); }
constexpr int ParamLowUnsigned(MsgParam p) { return static_cast<int>(p & 0xFFFF); }
constexpr int ParamHighUnsigned(MsgParam p) { return static_cast<int>((p >> 16) & 0xFFFF); }
