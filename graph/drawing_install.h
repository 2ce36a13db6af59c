// Installs the drawing module into the graphs: the attachment keys of the graph
// settings, the attachment painter, and the plot windows' mouse tools.
#pragma once

void InstallDrawing();
