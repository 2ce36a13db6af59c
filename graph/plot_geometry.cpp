/*
 * Gathers what pixel-to-data mapping needs to know from the plot's client rectangle, its pane and
 * the chart options. Only point-and-figure plots go on to measure the title, because their columns
 * begin where it ends.
 */
#include "graph/plot_geometry.h"

#include <memory>

#include "graph/paint.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

int PointFigureColumnsLeft(WindowHandle plot, DrawContext* printer) {
    constexpr int TitleX = 4, Gap = 6;  // the title is drawn 4 pixels in
    char title[TitleSize] = {};
    messages::CompleteTitle(plot, title);
    // The text comes from whoever answers the message, so the last byte is forced to zero before
    // anything measures it.
    title[TitleSize - 1] = '\0';
    if (!title[0]) return 0;
    if (printer) return TitleX + printer->TextExtent(title).cx + Gap;
    // One pixel is enough: the context measures text and draws nothing.
    Image probe(1, 1);
    std::unique_ptr<DrawContext> dc = probe.Draw();
    dc->SetFont(CurrentLabelFont().font);
    return TitleX + dc->TextExtent(title).cx + Gap;
}

PointFigureGeometry PointFigureGeometryOf(WindowHandle plot, const ChartData& chart, int width, DrawContext* printer) {
    const int columns = messages::PointFigureColumns(plot);
    // An unset or negative marker width falls back to 10.
    const int markerWidth = chart.options.pfMarkerWidth > 0 ? chart.options.pfMarkerWidth : 10;
    return MakePointFigureGeometry(width, columns, markerWidth, PointFigureColumnsLeft(plot, printer));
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
