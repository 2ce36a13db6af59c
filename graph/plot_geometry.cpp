#include "graph/plot_geometry.h"

#include "platform/window.h"
#include "vocabulary/messages.h"

PointFigureGeometry PointFigureGeometryOf(WindowHandle plot, const ChartData& chart, int width) {
    const int columns = messages::PointFigureColumns(plot);
    const int markerWidth = chart.options.pfMarkerWidth > 0 ? chart.options.pfMarkerWidth : 10;
    return MakePointFigureGeometry(width, columns, markerWidth);
}

PlotGeometry PlotGeometryOf(WindowHandle plot, const GraphSpec& spec, const ChartData& chart) {
    PlotGeometry g;
    const Rect client = GetClientRect(plot);
    g.width = client.right - client.left;
    g.height = client.bottom - client.top;
    g.recordWidth = messages::GetPixelsPerRecord(spec.pane);
    if (spec.style == StylePointFigure) g.pointFigure = PointFigureGeometryOf(plot, chart, g.width);
    return g;
}

ChartData* PlotChart(const GraphSpec& spec) {
    return messages::GetChartData(spec.pane);

}
