// Painting a graph's attachments on the screen and on a printed page: lines first,
// texts above them, in the painter's logical coordinates (y upward).
#pragma once
#include "graph/graph_spec.h"
#include "platform/draw.h"

// The attachment painter (SetAttachmentPainter). `logical` is the plot's rectangle
// {0, 0, W, H}; on the screen points come from DataToPoint, when printing from
// DataToPrintPoint. Anchored texts store their block in textRect on the screen.
void PaintAttachments(DrawContext& dc, WindowHandle plot, GraphSpec& spec, const Rect& logical, int printing);

// Draws one attachment on the plot window at its stored pixels, as the tools do the
// moment a drawing is finished; a text stores its block in textRect. False when the
// window cannot be drawn on.
bool DrawAttachmentNow(WindowHandle plot, GraphSpec& spec, Attachment& a);

// The text block of a text attachment drawn at `at` (plot pixels) with the font
// selected in `dc`.
Rect MeasureTextBlock(DrawContext& dc, const Attachment& a, Point at);
