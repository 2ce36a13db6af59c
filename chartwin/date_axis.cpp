#include "chartwin/date_axis.h"

#include <cstdio>
#include <memory>

#include "vocabulary/messages.h"
#include "chart/dates.h"
#include "chartwin/chart_window.h"
#include "graph/paint.h"
#include "platform/window.h"

namespace {

struct PrintMetrics {
    int charWidth = 0;
    int lineHeight = 0;
};
PrintMetrics printMetrics;

ChartData* ChartOf(WindowHandle axis) {
    WindowHandle chart = GetParentWnd(axis);
    return chart ? reinterpret_cast<ChartData*>(SendMsg(chart, MsgGetChartData)) : nullptr;
}

// (average + maximum character width) / 2 of the label font on the screen.
int ScreenCharWidth() {
    Image probe(1, 1);
    std::unique_ptr<DrawContext> dc = probe.Draw();
    dc->SetFont(CurrentLabelFont().font);
    const TextMetrics m = dc->GetTextMetrics();
    return (m.averageCharWidth + m.maxCharWidth) / 2;
}

std::string MonthName(int month, int letters) {
    if (month < 1 || month > 12) return "";
    return std::string(MonthNames + 3 * (month - 1), static_cast<std::size_t>(letters));
}

std::string Number(const char* format, int value) {
    char text[24];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Pushes a grid position, skipping positions left of the plot and beyond the block's room.
void AddPosition(DateAxisLayout& out, int x) {
    if (x < 0 || x > 0xFFFF) return;
    if (static_cast<int>(out.positions.size()) >= MaxDatePositions) return;
    if (!out.positions.empty() && out.positions.back() == x) return;
    out.positions.push_back(static_cast<std::uint16_t>(x));
}

int PlotWidthOf(const ChartData& chart) {
    return chart.priceGraph ? static_cast<int>(SendMsg(chart.priceGraph, MsgGetPlotWidth)) : 0;
}

void DrawLayout(DrawContext& dc, const DateAxisLayout& layout, int width, int height, int lineHeight, int printing) {
    const Pen previous = dc.SetPen(Pen{PenSolid, 1, ColorBlack});
    dc.MoveTo(0, lineHeight);
    dc.LineTo(width, lineHeight);
    for (const DateAxisLine& line : layout.lines) {
        dc.MoveTo(line.x, line.y1);
        dc.LineTo(line.x, line.y2 < 0 ? height : line.y2);
    }
    dc.SetPen(previous);
    const int mode = dc.SetBackgroundMode(BackgroundTransparent);
    const Color color = dc.SetTextColor(ColorBlack);
    for (const DateAxisText& t : layout.texts) DrawLabelText(dc, t.x, t.y, t.text, printing);
    dc.SetTextColor(color);
    dc.SetBackgroundMode(mode);
}

void Paint(WindowHandle axis, DrawContext& dc) {
    const ChartData* chart = ChartOf(axis);
    if (!chart || chart->count <= 0) return;
    const Rect client = GetClientRect(axis);
    // The axis is repainted without an erase after every scroll and zoom: the whole
    // client is drawn afresh so that no label of the previous range is left behind.
    dc.FillRect(client, ChartBackgroundColor());
    const FontSpec font = dc.SetFont(CurrentLabelFont().font);
    const TextMetrics m = dc.GetTextMetrics();
    const int lineHeight = m.height + m.externalLeading;
    const DateAxisLayout layout =
        ComputeDateAxis(*chart, PlotWidthOf(*chart), (m.averageCharWidth + m.maxCharWidth) / 2, lineHeight);
    DrawLayout(dc, layout, client.right, client.bottom, lineHeight, 0);
    dc.SetFont(font);
}

void Print(WindowHandle axis, const PrintArea* area) {
    const ChartData* chart = ChartOf(axis);
    if (!chart || !area || !area->dc || chart->count <= 0) return;
    DrawContext& dc = *area->dc;
    const int width = area->right - area->left;
    const int height = area->bottom - area->top;
    dc.Save();
    const Brush brush = dc.SetBrush(Brush{true, ColorWhite});
    dc.SetPen(Pen{PenSolid, 1, ColorBlack});
    dc.Rectangle(area->left, area->top, area->right, area->bottom);
    dc.SetBrush(brush);
    dc.SetViewportOrigin(area->left, area->top);
    const DateAxisLayout layout = ComputeDateAxis(*chart, width, area->charWidth, area->lineHeight);
    DrawLayout(dc, layout, width, height, area->lineHeight, 1);
    dc.Restore();
}

MsgResult LabelPositions(WindowHandle axis, MsgParam printing, const Rect* pageRect) {
    const ChartData* chart = ChartOf(axis);
    if (!chart || chart->count <= 0) return 0;
    DateAxisLayout layout;
    if (printing && pageRect) {
        layout = ComputeDateAxis(*chart, pageRect->right - pageRect->left, printMetrics.charWidth,
                                 printMetrics.lineHeight);
    } else {
        layout = ComputeDateAxis(*chart, PlotWidthOf(*chart), ScreenCharWidth(), LabelLineHeight());
    }
    return reinterpret_cast<MsgResult>(new DateTickBlock{std::move(layout.positions)});
}

MsgResult DateAxisProc(WindowHandle axis, unsigned msg, MsgParam wParam, MsgParam lParam) {
    switch (msg) {
    case MsgPaint:
        if (auto* dc = reinterpret_cast<DrawContext*>(wParam)) Paint(axis, *dc);
        return 0;
    case MsgPrintArea:
        Print(axis, reinterpret_cast<const PrintArea*>(lParam));
        return 0;
    case MsgDateLabelPositions:
        return LabelPositions(axis, wParam, reinterpret_cast<const Rect*>(lParam));
    default:
        return DefaultWndProc(axis, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterDateAxisClass() {
    if (IsWindowClassRegistered(DateWindowClass)) return;
    WindowClass cls;
    cls.name = DateWindowClass;
    cls.proc = DateAxisProc;
    cls.windowWords = 1;
    cls.doubleClicks = true;
    RegisterWindowClass(cls);
}

void SetDateAxisPrintMetrics(int charWidth, int lineHeight) { printMetrics = PrintMetrics{charWidth, lineHeight}; }

int DateAxisLevel(int period, double unit, int charWidth) {
    double r1 = 4 * unit, r4 = 16 * unit, rm = 80 * unit;
    if (period == PeriodWeekly) {
        r4 = 0;
        rm = 16 * unit;
    } else if (period == PeriodMonthly) {
        r1 = 0;
        r4 = 0;
        rm = 4 * unit;
    }
    const double c = charWidth;
    if (2 * c < r1) return 0;
    if (2 * c < r4) return 1;
    if (3 * c < rm) return 2;
    if (2 * c < rm) return 3;
    if (c < rm) return 4;
    return 5;
}

DateAxisLayout ComputeDateAxis(const ChartData& chart, int plotWidth, int charWidth, int lineHeight) {
    DateAxisLayout out;
    const int first = chart.firstVisible;
    const int last = chart.lastVisible;
    const int n = last - first + 1;
    const std::vector<std::int32_t>& dates = chart.series[SerDate];
    if (n <= 0 || first < 0 || last >= static_cast<int>(dates.size())) return out;

    const double usable = static_cast<double>(plotWidth) - chart.options.blankSpaces;
    out.unit = usable / (4.0 * n);
    const double u = out.unit;
    const int period = chart.period;
    out.level = DateAxisLevel(period, u, charWidth);
    const int level = out.level;
    const int L = lineHeight;

    const PackedDate start = static_cast<PackedDate>(dates[first]);
    int currentMonth = DateMonth(start);
    bool firstMonthLabel = true, firstYearLabel = true;
    int previousWeekday = 2;
    int previousDay = -1;
    int labelsWritten = 0;
    int lastLabelX = 0;

    for (int k = 0; k < n; ++k) {
        const PackedDate date = static_cast<PackedDate>(dates[first + k]);
        const int d = DateDay(date), m = DateMonth(date), y = DateYear(date);
        const int x = static_cast<int>((4.0 * k + 2.0) * u);

        if (period == PeriodYearly) {
            if (y % 5 == 0) {
                out.texts.push_back({x, 0, Number("%d", y)});
                AddPosition(out, x - 2);
            }
            continue;
        }
        if (period == PeriodIntraday) {
            if (d != previousDay) {
                const int e = labelsWritten == 1 ? 1 : 0;
                if (labelsWritten == 0 || (x - lastLabelX) > charWidth * (4 + e)) {
                    const int weekday = Weekday(DayNumber(y, m, d));
                    out.texts.push_back({x, 0, std::string(WeekdayNames + 3 * (weekday % 7), 3)});
                    char text[32];
                    if (labelsWritten == 0) std::snprintf(text, sizeof text, "%d/%d/%d", m, d, y);
                    else std::snprintf(text, sizeof text, "%d/%d", m, d);
                    out.texts.push_back({x, L, text});
                    AddPosition(out, x - 2);
                    ++labelsWritten;
                    lastLabelX = x;
                }
            }
            previousDay = d;
            continue;
        }

        if (level <= 1) {
            if (level == 0) {
                out.texts.push_back({x, 0, Number("%d", d)});
            } else {
                const int weekday = Weekday(DayNumber(y, m, d));
                if (weekday < previousWeekday) out.texts.push_back({x, 0, Number("%d", d)});
                previousWeekday = weekday;
            }
            if (m != currentMonth) {
                currentMonth = m;
                std::string label = MonthName(m, 3);
                if (firstMonthLabel || m == 1) label += Number(" %d", y);
                firstMonthLabel = false;
                out.lines.push_back({x, L, -1});
                out.texts.push_back({x + 2, L, label});
                AddPosition(out, x - 2);
            }
        } else if (level <= 4) {
            if (m != currentMonth) {
                currentMonth = m;
                const bool quarter = m == 1 || m == 4 || m == 7 || m == 10;
                if (level != 4 || quarter) {
                    out.lines.push_back({x, 0, L});
                    out.texts.push_back({x + 2, 0, MonthName(m, level == 3 ? 1 : 3)});
                }
                if (period != PeriodMonthly) AddPosition(out, x - 2);
                if (firstYearLabel || m == 1) {
                    firstYearLabel = false;
                    out.lines.push_back({x, L, -1});
                    out.texts.push_back({x + 2, L, Number("%d", y)});
                    AddPosition(out, x - 2);
                }
            }
        } else {
            if (m != currentMonth) {
                currentMonth = m;
                out.lines.push_back({x, 0, 3});
                if (period == PeriodDaily) AddPosition(out, x);
                if (firstYearLabel || m == 1) {
                    firstYearLabel = false;
                    out.texts.push_back({x, 0, Number("'%d", y)});
                    AddPosition(out, x);
                }
            }
        }
    }
    return out;
}
