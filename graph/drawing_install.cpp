/*
 * Plugs the drawing functions into the graph code through setters, handing the key reader and
 * writer over together in one struct.
 */
#include "graph/drawing_install.h"

#include "graph/attachment_keys.h"
#include "graph/attachment_paint.h"
#include "graph/graph_settings.h"
#include "graph/paint.h"
#include "graph/plot_window.h"
#include "graph/tools/plot_mouse.h"

void InstallDrawing() {
    AttachmentKeyOps ops;
    ops.read = ReadAttachmentKeys;
    ops.write = WriteAttachmentKeys;
    SetAttachmentKeyOps(ops);
    SetAttachmentPainter(PaintAttachments);
    SetPlotExtension(PlotToolsProc);
}
