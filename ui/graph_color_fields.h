// The fields the parameter and Point & Figure dialogs share: the graph's three colour
// lists (90, 91, 135), the preview (406) drawn from them, and validation messages.
#pragma once
#include <vector>

#include "graph/graph_spec.h"
#include "platform/dialog.h"

// Appends the three labelled colour lists side by side from (left, top) to `right`, and
// below them the preview, 56 pixels under `top` down to `previewBottom`.
void AddGraphColorControls(std::vector<ControlTemplate>& controls, int left, int top, int right, int previewBottom);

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
