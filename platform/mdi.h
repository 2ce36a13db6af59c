// The MDI frame, client and child windows. The frame is an ordinary top-level
// window of the program's class; the client ("mdiclient") is its child and keeps
// the chart windows. Every child keeps a stable place in the child order: the
// order in which the children were created (saving, printing and the service walk
// it).
#pragma once
#include <vector>

#include "platform/types.h"

struct MenuData;
using MenuHandle = MenuData*;

// The createParam of the "mdiclient" class.
struct MdiClientInfo {
    MenuHandle windowMenu = nullptr;  // the popup that lists the children (or null)
    int firstChildId = 6000;          // command id of the first child in that list
};

// Creates a child of class `className` in the client. style: StyleMinimized or
// StyleMaximized as asked; rect fields may be DefaultPosition. The child receives
// MsgCreate with CreateInfo::createParam = createParam; nullptr when creation fails.
WindowHandle MdiCreateChild(WindowHandle client, const char* className, const char* title, unsigned style,
                            const Rect& rect, void* createParam);
// Destroys a child (MsgDestroy to it and its descendants) and activates the next.
void MdiDestroyChild(WindowHandle child);

// The active child, or nullptr.
WindowHandle MdiGetActive(WindowHandle client);
// Activates a child; the losing and gaining children get MsgMdiActivate.
void MdiActivate(WindowHandle child);
// Activates the next child in the child order (previous when `previous`), wrapping.
void MdiNext(WindowHandle client, bool previous);

// Children in the stable child order.
std::vector<WindowHandle> MdiChildren(WindowHandle client);

// Cascade: stepped rectangles from the top-left, the active child in front.
void MdiCascade(WindowHandle client);
// Tile: `sideBySide` places the children in columns (vertical tiling), otherwise
// in rows (horizontal tiling). Minimised children are left where they are.
void MdiTile(WindowHandle client, bool sideBySide);
// Places the minimised children in a row along the bottom of the client.
void MdiArrangeIcons(WindowHandle client);

void MdiMaximize(WindowHandle child);
void MdiRestore(WindowHandle child);
void MdiMinimize(WindowHandle child);

// The client of a frame window, or nullptr.
WindowHandle MdiClientOf(WindowHandle frame);
