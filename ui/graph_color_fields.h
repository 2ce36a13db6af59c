// The fields the parameter and Point & Figure dialogs share: the graph's three colour
// lists (90, 91, 135), the preview (406) drawn from them, and validation messages.
#pragma once
#include "graph/graph_spec.h"
#include "platform/dialog.h"

// Fills the three lists from the graph's colours.
void FillGraphColorLists(WindowHandle dialog, const GraphSpec& spec);
// Stores the three lists' selections into the graph's colours.
void StoreGraphColors(WindowHandle dialog, GraphSpec& spec);

// Measures and draws the swatch lists in `lists` and the preview, and redraws the
// preview when one of the three graph colour lists changes. True when the message was
// one of these (the dialog procedure then returns 1).
bool HandleColorFieldMessage(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam);

// Validation failure: string `stringNumber` in a box captioned "Error" with the warning
// icon, then the focus on `field`. Returns false for the caller to return.
bool RefuseField(WindowHandle dialog, int stringNumber, int field);
