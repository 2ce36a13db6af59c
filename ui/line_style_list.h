// Owner-drawn lists of the five pen styles (the grid styles of Chart Options and
// the toolbar's style of new lines): each item is a black line sample of its style.
#pragma once
#include "platform/dialog.h"

inline constexpr int LineStyleFieldHeight = 20;  // the list's selection field
inline constexpr int LineStyleItemHeight = 25;   // each dropped item
inline constexpr int LineStyleCount = 5;         // solid, dash, dot, dash-dot, dash-dot-dot

// Fills list `id` with the items 0 to 4 (the item data is the style) and selects
// `selected` when it is one of them.
void FillLineStyleList(WindowHandle dialog, int id, int selected);
// The style selected, or `fallback` when nothing is.
int LineStyleSelection(WindowHandle dialog, int id, int fallback);
// MsgMeasureItem: 20 for the selection field, 25 for the items.
void MeasureLineStyleItem(MeasureItemInfo& info);
// MsgDrawItem. A whole redraw paints the line (three one-pixel lines of the item's
// style at the vertical centre and one pixel above and below it, from 4 pixels
// inside the left edge to 2 inside the right), the selection frame (black when
// selected, else the window colour) and the focus frame 2 pixels inside it (grey
// with the focus, else the window colour); a selection change only the first frame,
// a focus change only the second.
void DrawLineStyleItem(const DrawItemInfo& info);
