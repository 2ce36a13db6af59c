// Colour swatch lists (owner-drawn lists whose items are palette indexes, shared by
// every dialog that offers a colour) and the "Graph Color Options" dialog that edits
// the default colours of price and indicator graphs.
#pragma once
#include "graph/graph_settings.h"
#include "platform/dialog.h"

// ---- colour swatch lists ----------------------------------------------------------

inline constexpr int SwatchFieldHeight = 20;  // the list's selection field
inline constexpr int SwatchItemHeight = 25;   // each dropped item

// Fills the owner-drawn list `id` with the palette indexes 0 to DisplayColorCount() - 1
// (the item data is the index) and selects `selected` when it is one of them.
void FillColorList(WindowHandle dialog, int id, int selected);
// The palette index of the list's selection, or `fallback` when nothing is selected.
int ColorListSelection(WindowHandle dialog, int id, int fallback);
// MsgMeasureItem of a swatch list.
void MeasureColorItem(MeasureItemInfo& info);
// MsgDrawItem of a swatch list: the palette colour inset by 4 pixels, a 1-pixel frame
// black when selected (else the window colour), and a frame inset by 2 grey when the
// item has the focus (else the window colour).
void DrawColorItem(const DrawItemInfo& info);

// ---- the "Graph Color Options" dialog (139) -----------------------------------------

enum ColorDialogControl : int {
    ColorBackgroundList = 90,
    ColorForegroundList = 91,
    ColorGridList = 135,
    ColorSample = 406,
};

// The sample of a graph in the given colours over `rect`: a background fill, a
// three-segment line in the foreground colour, three grid lines.
void DrawColorSample(DrawContext& dc, const Rect& rect, const DefaultColors& colors);

// Runs the dialog over `owner` with the caption string `captionString` (16 "Price
// Graph Defaults", 17 "Indicator Graphs Defaults"). On "Ok" `colors` holds the choice
// and true is returned; "Cancel" leaves it unchanged.
bool RunGraphColorDialog(WindowHandle owner, int captionString, DefaultColors& colors);

// Frame commands 558 ("&Price...") and 559 ("&Indicators..."): reads "PriceDflt" or
// "AddDflt", runs the dialog and writes the section back on "Ok". Open graphs keep
// their colours; graphs created later without a colour key take the new ones.
void EditDefaultColors(WindowHandle owner, bool priceGraph);
