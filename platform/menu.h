// Menus as data: the menu bar and popups are built from tables of items; items
// are addressed by command id (positions are unaffected by a maximised child).
// Choosing an item sends MsgCommand (id) to the menu's owner window; hovering it
// sends MsgMenuSelect (id) so that the owner can show the item's help text.
#pragma once
#include <string>
#include <vector>

#include "platform/types.h"

struct MenuData;
using MenuHandle = MenuData*;

// The popup named by the wParam of MsgInitMenuPopup.
inline MenuHandle PopupMenuOf(MsgParam wParam) { return reinterpret_cast<MenuHandle>(wParam); }

enum MenuItemFlags : unsigned {
    MenuGrayed = 0x1,
    MenuChecked = 0x8,
    MenuSeparator = 0x800,
    MenuPopup = 0x10,
};

// One row of a menu table. A popup row holds its items in `items`.
struct MenuItem {
    int command = 0;
    const char* text = "";  // "&File", "&Print...\tCtrl+P"
    unsigned flags = 0;
    std::vector<MenuItem> items;
};

// Builds a menu bar (or a popup when `popup`) from a table.
MenuHandle CreateMenuFromTable(const std::vector<MenuItem>& items, bool popup = false);
void DestroyMenu(MenuHandle menu);

// Attaches the menu bar to a top-level window (which then owns it).
void SetWindowMenu(WindowHandle w, MenuHandle menu);
MenuHandle GetWindowMenu(WindowHandle w);

// The popup at `position` of a bar or popup, nullptr when there is none.
MenuHandle GetSubMenu(MenuHandle menu, int position);
// The popup that holds command `command` (searched through every level).
MenuHandle FindMenuOf(MenuHandle menu, int command);

// Item state by command id, searched through every level. False when not found.
bool EnableMenuItem(MenuHandle menu, int command, bool enable);
bool CheckMenuItem(MenuHandle menu, int command, bool check);
bool IsMenuItemEnabled(MenuHandle menu, int command);
bool IsMenuItemChecked(MenuHandle menu, int command);
bool DeleteMenuItem(MenuHandle menu, int command);
// Deletes the item at `position` of `menu` (separators have no command).
bool DeleteMenuItemAt(MenuHandle menu, int position);
bool AppendMenuItem(MenuHandle menu, const MenuItem& item);
int MenuItemCount(MenuHandle menu);
int MenuItemCommand(MenuHandle menu, int position);  // 0 for separators and popups
std::string MenuItemText(MenuHandle menu, int position);

// Shows a popup at a client point of `owner` and waits until it closes; the chosen
// command goes to `commandTarget` as MsgCommand (after the popup has closed).
// Returns the command chosen, 0 when none.
int TrackPopupMenu(MenuHandle popup, WindowHandle owner, Point clientPoint, WindowHandle commandTarget);

// Test hook: when set, TrackPopupMenu does not show the popup but asks the hook
// which command the user chooses (0: none); that command is then delivered as usual.
using PopupMenuHook = int (*)(MenuHandle popup, WindowHandle owner, Point clientPoint);
void SetPopupMenuHook(PopupMenuHook hook);

// Test hook: chooses an item as the user would (MsgCommand to the owner).
bool SimulateMenuCommand(WindowHandle owner, int command);
// Test hook: highlights the item of `command` as the user's pointer would, with the
// notifications the toolkit gives for it.
void SimulateMenuHover(WindowHandle owner, int command);
// Test hook: opens the popup at `position` of the window's bar as the user would
// (MsgInitMenuPopup to the owner first).
void SimulateMenuOpen(WindowHandle owner, int position);
// Test hook: the popup at `position` of the window's bar closes as the toolkit closes it.
void SimulateMenuClose(WindowHandle owner, int position);
