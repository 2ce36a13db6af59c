// The sizer ("SizerWndClass"): the thin bar under the price pane that the user drags
// to change the share of height the price pane gets ("GraphSizing").
#pragma once
#include "platform/types.h"

// Registers "SizerWndClass" (idempotent).
void RegisterSizerClass();

// The inverted drag line in chart coordinates while a drag runs (tests); an empty
// rectangle otherwise.
Rect SizerDragLine();
