/*
 * Collects the pixel measures needed to map between screen points and chart data, asking the plot
 * and its pane by message on each call, so a caller gets the values as they are at that moment.
 */
#include "graph/plot_geometry.h"

#include "platform/window.h"
#include "vocabulary/messages.h"

PointFigureGeometry PointFigureGeometryOf(WindowHandle plot, const ChartData& chart, int width) {
    // The handler answers with its columns in the low 16 bits.
    const int columns = static_cast<int>(SendMsg(plot, MsgPointFigureBox) & 0xFFFF);
    // A marker width of zero or less counts as unset and becomes 10.
    const int markerWidth = chart.options.pfMarkerWidth > 0 ? chart.options.pfMarkerWidth : 10;
    return MakePointFigureGeometry(width, columns, markerWidth);
}

PlotGeometry PlotGeometryOf(WindowHandle plot, const GraphSpec& spec, const ChartData& chart) {
    PlotGeometry g;
    const Rect client = GetClientRect(plot);
    g.width = client.right - client.left;
    g.height = client.bottom - client.top;
    SendMsg(spec.pane, MsgGetPixelsPerRecord, 0, reinterpret_cast<MsgParam>(&g.recordWidth));
    if (spec.style == StylePointFigure) g.pointFigure = PointFigureGeometryOf(plot, chart, g.width);
    return g;
}

ChartData* PlotChart(const GraphSpec& spec) {
    return spec.pane ? reinterpret_cast<ChartData*>(SendMsg(spec.pane, MsgGetChartData)) : nullptr;
}
