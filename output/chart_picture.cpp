#include "output/chart_picture.h"

#include "chartwin/chart_window.h"
#include "chartwin/render_chart.h"
#include "output/export_writer.h"
#include "platform/clipboard.h"
#include "platform/offscreen.h"
#include "platform/window.h"

namespace {

struct CsvColumn {
    int series;
    const char* layout;  // the export writer's letter
    const char* title;
};
constexpr CsvColumn Columns[] = {
    {SerDate, "D", "Date"},   {SerTime, "T", "Time"},     {SerOpen, "O", "Open"},     {SerHigh, "H", "High"},
    {SerLow, "L", "Low"},     {SerClose, "C", "Close"},   {SerVolume, "V", "Volume"}, {SerOpenInterest, "I", "OpenInt"},
};

}  // namespace

std::string VisibleRecordsCsv(const ChartData& chart) {
    std::string layout, text;
    for (const CsvColumn& c : Columns) {
        if (!chart.present[c.series]) continue;
        if (!layout.empty()) text += ",";
        layout += c.layout;
        text += c.title;
    }
    text += "\r\n";
    const int last = std::min(chart.lastVisible, chart.count - 1);
    for (int i = std::max(0, chart.firstVisible); i <= last; ++i) text += ExportLine(chart, i, layout, "") + "\r\n";
    return text;
}

bool SaveChartPicture(WindowHandle chart, const std::string& path, int width, int height) {
    if (IsSvgPath(path)) return RenderWindowToSvg(chart, path, GetWndText(chart), width, height);
    // At its own size the picture is the window's pixels as shown; at another size the
    // window is drawn anew onto the picture, so lines and text stay sharp.
    if (width <= 0 || height <= 0) return RenderWindowToPng(chart, path);
    return RenderWindowPicture(chart, width, height).SavePng(path);
}

void CopyChartPicture(WindowHandle chart) {
    const ChartData* data = ChartDataOf(chart);
    if (!data) return;
    SetClipboardPictureAndText(RenderWindow(chart), VisibleRecordsCsv(*data));
}
