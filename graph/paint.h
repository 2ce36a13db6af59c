// Painting a graph: the plot (background, grids, series, overlays, attachments,
// title) and the value labels beside it, on the screen and on a printed page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "graph/graph_spec.h"
#include "graph/value_labels.h"
#include "platform/draw.h"

// ---- the label font -----------------------------------------------------------

// The font of the value labels, the titles and the date axis ("LabelFont"), with the
// metrics the layouts use. One for the program; the frame sets `font` from the
// settings and calls UpdateLabelFontMetrics.
struct LabelFontInfo {
    FontSpec font{-13, 0, 0, 0, 400, false, false, false, 0, 1, 2, 0, 0, "Courier"};
    int lineHeight = 0;  // character height + external leading on the screen
    int labelWidth = 56; // width of "9999999.999", at least 56 pixels
};
LabelFontInfo& CurrentLabelFont();
// Measures the label font on the screen: line height and label width (also into
// the framework's CurrentLabelLineHeights().screen).
void UpdateLabelFontMetrics();
// The screen line height, measured once when no one has measured it yet.
int LabelLineHeight();

// The background of the chart's window classes: light grey, or a darker grey on a
// display of two colours.
Color ChartBackgroundColor();

// ---- the plot -------------------------------------------------------------------

// The reply to message 1080: the x positions of the date labels in the plot's
// coordinates. The date axis allocates the block with `new`; the painter deletes it
// after drawing the vertical grid lines.
struct DateTickBlock {
    std::vector<std::uint16_t> x;
};

// Heights (upward from the bottom edge) of the horizontal grid lines of a plot
// `height` pixels high. `divisions` is the count used in scale mode 0; on a log scale
// the lines stand at the round values the labels of a font with lines
// `labelLineHeight` high show.
std::vector<int> HorizontalGridHeights(const GraphSpec& spec, int height, int divisions, int labelLineHeight = 0);

// Paints one graph. On the screen `rect` is the plot window's client rectangle;
// when printing it is the graph's rectangle on the page and no background is filled.
void PaintGraph(WindowHandle plot, DrawContext& dc, const Rect& rect, int printing);

// Draws the user's attachments of the graph (lines first, texts second) in the
// painter's logical coordinates. Installed by the attachments module.
using AttachmentPainter = void (*)(DrawContext& dc, WindowHandle plot, GraphSpec& spec, const Rect& logical,
                                   int printing);
void SetAttachmentPainter(AttachmentPainter painter);

// ---- the value labels -------------------------------------------------------------

// Label text, raised or sunken on the screen when "3DText" is on: first white one
// pixel up-left ("3DRaisedText" on) or down-right (off), then black at (x, y), the
// top-left of the text. When printing, or with "3DText" off, only the black text.
void DrawLabelText(DrawContext& dc, int x, int y, const std::string& text, int printing);

// The value scale of a label window in `rect`: its edge, then the labels of the
// layout the plot answers to 1028 (through the pane), placed by the scale mode.
void PaintLabels(WindowHandle labelWindow, DrawContext& dc, const Rect& rect, int printing);
