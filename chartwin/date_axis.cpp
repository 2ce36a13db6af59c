#include "chartwin/date_axis.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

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
    return messages::GetChartData(chart);
}

// (average + maximum character width) / 2 of the label font on the screen.
int ScreenCharWidth() {
    Image probe = Image::ForScreens(1, 1);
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
    return chart.priceGraph ? messages::GetPlotWidth(chart.priceGraph) : 0;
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
    const DateAxisLayout layout = ComputeDateAxis(*chart, PlotWidthOf(*chart), (m.averageCharWidth + m.maxCharWidth) / 2,
                                                  lineHeight, ScreenLabelWidths());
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

MsgResult LabelPositions(WindowHandle axis, bool printing, const Rect* pageRect) {
    const ChartData* chart = ChartOf(axis);
    if (!chart || chart->count <= 0) return 0;
    DateAxisLayout layout;
    if (printing && pageRect) {
        layout = ComputeDateAxis(*chart, pageRect->right - pageRect->left, printMetrics.charWidth,
                                 printMetrics.lineHeight);
    } else {
        layout = ComputeDateAxis(*chart, PlotWidthOf(*chart), ScreenCharWidth(), LabelLineHeight(), ScreenLabelWidths());
    }
    return messages::ReplyDateLabelPositions(new DateTickBlock{std::move(layout.positions)});
}

MsgResult DateAxisProc(WindowHandle axis, unsigned msg, MsgParam wParam, MsgParam lParam) {
    switch (msg) {
    case MsgPaint:
        if (DrawContext* dc = PaintContextOf(wParam)) Paint(axis, *dc);
        return 0;
    case MsgPrintArea:
        Print(axis, messages::UnpackPrintArea(lParam));
        return 0;
    case MsgDateLabelPositions: {
        const messages::DateLabelPositionsCall call = messages::UnpackDateLabelPositions(wParam, lParam);
        return LabelPositions(axis, call.printing, call.pageRect);
    }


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

namespace {

// Label widths measured once per text and label font: every repaint asks for the same
// few dozen texts (day numbers, months, years), once for the axis and once for each
// pane's grid. Cleared when the font changes, and bounded.
struct MeasuredWidths {
    FontSpec font;
    std::unordered_map<std::string, int> widths;
};

MeasuredWidths& LabelWidthCache() {
    static MeasuredWidths cache;
    return cache;
}

bool SameFont(const FontSpec& a, const FontSpec& b) {
    return std::tie(a.height, a.width, a.escapement, a.orientation, a.weight, a.italic, a.underline, a.strikeOut,
                    a.charSet, a.outPrecision, a.clipPrecision, a.quality, a.pitchAndFamily, a.face) ==
           std::tie(b.height, b.width, b.escapement, b.orientation, b.weight, b.italic, b.underline, b.strikeOut,
                    b.charSet, b.outPrecision, b.clipPrecision, b.quality, b.pitchAndFamily, b.face);
}

}  // namespace

DateAxisTextWidth ScreenLabelWidths() {
    const FontSpec font = CurrentLabelFont().font;
    MeasuredWidths& cache = LabelWidthCache();
    if (!SameFont(cache.font, font) || cache.widths.size() > 4096) {
        cache.font = font;
        cache.widths.clear();
    }
    struct Probe {
        Image image{1, 1};
        std::unique_ptr<DrawContext> dc = image.Draw();
    };
    // The measuring context is made only when a text has not been measured before.
    auto probe = std::make_shared<std::unique_ptr<Probe>>();
    return [probe, font](const std::string& text) {
        std::unordered_map<std::string, int>& widths = LabelWidthCache().widths;
        if (const auto it = widths.find(text); it != widths.end()) return it->second;
        if (!*probe) {
            *probe = std::make_unique<Probe>();
            (*probe)->dc->SetFont(font);
        }
        // One pixel more: raised and sunken label text is drawn offset by one.
        const int width = (*probe)->dc->TextExtent(text).cx + 1;
        widths.emplace(text, width);
        return width;
    };
}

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

namespace {

// One labelled place of the axis: its texts (one per row at most), its tick lines
// and the grid positions it gives the plots. A mark is drawn whole or not at all.
struct AxisMark {
    std::vector<DateAxisText> texts;
    std::vector<DateAxisLine> lines;
    std::vector<int> positions;
};

// Keeps the marks whose texts leave a gap to the text kept before them in the same
// row, measured with `width`; a mark without text keeps its tick and grid line only
// at some distance from the last kept one, so that neither smears.
void ThinMarks(const std::vector<AxisMark>& marks, int charWidth, const DateAxisTextWidth& width,
               DateAxisLayout& out) {
    constexpr int Gap = 1;  // pixels between two texts of a row
    const int tickSpacing = std::max(3, charWidth);
    const int gridSpacing = std::max(6, 3 * charWidth);
    // Which labelled marks fit; once any is left out the axis is crowded and the grid
    // keeps only the lines of the labels drawn.
    std::vector<bool> kept(marks.size(), false);
    bool crowded = false;
    {
        int rightEnd[2] = {INT_MIN / 2, INT_MIN / 2};
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const AxisMark& m = marks[i];
            if (m.texts.empty()) continue;
            bool fits = true;
            for (const DateAxisText& t : m.texts) fits = fits && t.x >= rightEnd[t.y == 0 ? 0 : 1] + Gap;
            kept[i] = fits;
            crowded = crowded || !fits;
            if (fits)
                for (const DateAxisText& t : m.texts) rightEnd[t.y == 0 ? 0 : 1] = t.x + width(t.text);
        }
    }
    int lastTick = INT_MIN / 2, lastPosition = INT_MIN / 2;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const AxisMark& m = marks[i];
        if (m.texts.empty()) {
            const int x = !m.lines.empty() ? m.lines.front().x : m.positions.empty() ? 0 : m.positions.front();
            if (!m.lines.empty() && x - lastTick >= tickSpacing) {
                out.lines.insert(out.lines.end(), m.lines.begin(), m.lines.end());
                lastTick = x;
            }
            for (int p : m.positions)
                if (!crowded && p - lastPosition >= gridSpacing) {
                    AddPosition(out, p);
                    lastPosition = p;
                }
            continue;
        }
        if (!kept[i]) continue;
        out.texts.insert(out.texts.end(), m.texts.begin(), m.texts.end());
        out.lines.insert(out.lines.end(), m.lines.begin(), m.lines.end());
        for (const DateAxisLine& l : m.lines) lastTick = std::max(lastTick, l.x);
        for (int p : m.positions) {
            AddPosition(out, p);
            lastPosition = p;
        }
    }
}

// Minutes after midnight of a stored time of day (HHMMSS).
int MinuteOfDay(std::int32_t hhmmss) { return (hhmmss / 10000) * 60 + (hhmmss / 100) % 100; }

// The step of the time labels of an intraday axis, in minutes: the shortest of the
// usual steps whose labels do not crowd each other; 0 when not even hourly ones fit.
int TimeLabelStep(const ChartData& chart, double unit, const DateAxisTextWidth& width) {
    const std::vector<std::int32_t>& times = chart.series[SerTime];
    const std::vector<std::int32_t>& dates = chart.series[SerDate];
    if (!chart.present[SerTime] || times.size() < dates.size()) return 0;
    // The records' own spacing: the smallest step between two records of one day.
    int recordMinutes = 0;
    const int first = chart.firstVisible, last = std::min(chart.lastVisible, chart.firstVisible + 4000);
    for (int k = first + 1; k <= last; ++k) {
        if (dates[k] != dates[k - 1]) continue;
        const int step = MinuteOfDay(times[k]) - MinuteOfDay(times[k - 1]);
        if (step > 0 && (recordMinutes == 0 || step < recordMinutes)) recordMinutes = step;
    }
    if (recordMinutes == 0) return 0;
    const double room = width("00:00") + 2.0 * width("0");
    for (int step : {1, 2, 5, 10, 15, 30, 60}) {
        if (step < recordMinutes) continue;
        if (4.0 * unit * step / recordMinutes >= room) return step;
    }
    return 0;
}

}  // namespace

DateAxisLayout ComputeDateAxis(const ChartData& chart, int plotWidth, int charWidth, int lineHeight,
                               const DateAxisTextWidth& textWidth) {
    DateAxisLayout out;
    const int first = chart.firstVisible;
    const int last = chart.lastVisible;
    const int n = last - first + 1;
    const std::vector<std::int32_t>& dates = chart.series[SerDate];
    if (n <= 0 || first < 0 || last >= static_cast<int>(dates.size())) return out;
    const DateAxisTextWidth width =
        textWidth ? textWidth : [charWidth](const std::string& t) { return charWidth * static_cast<int>(t.size()); };

    const double usable = static_cast<double>(plotWidth) - chart.options.blankSpaces;
    out.unit = usable / (4.0 * n);
    const double u = out.unit;
    // Tick data labels its days as intraday data does (never a day number per trade).
    const int period = chart.period == PeriodTicks ? PeriodIntraday : chart.period;
    out.level = DateAxisLevel(period, u, charWidth);
    const int level = out.level;
    const int L = lineHeight;
    const int timeStep = period == PeriodIntraday ? TimeLabelStep(chart, u, width) : 0;
    // A first day that leaves no room for its date before the next day begins gives
    // its date label to that day.
    bool skipFirstDate = false;
    if (timeStep > 0) {
        int next = first + 1;
        while (next <= last && dates[next] == dates[first]) ++next;
        const PackedDate d0 = static_cast<PackedDate>(dates[first]);
        const std::string firstText = "Www " + std::to_string(DateMonth(d0)) + "/" + std::to_string(DateDay(d0)) + "/" +
                                      std::to_string(DateYear(d0));
        skipFirstDate = next <= last && (4.0 * (next - first) + 2.0) * u < width(firstText) + 4;
    }

    const PackedDate start = static_cast<PackedDate>(dates[first]);
    int currentMonth = DateMonth(start);
    bool firstMonthLabel = true, firstYearLabel = true;
    int previousWeekday = 2;
    int previousDay = -1;
    int previousSlot = -1;
    int labelsWritten = 0;
    int lastLabelX = 0;
    std::vector<AxisMark> marks;

    for (int k = 0; k < n; ++k) {
        const PackedDate date = static_cast<PackedDate>(dates[first + k]);
        const int d = DateDay(date), m = DateMonth(date), y = DateYear(date);
        const int x = static_cast<int>((4.0 * k + 2.0) * u);

        if (period == PeriodYearly) {
            if (y % 5 == 0) marks.push_back({{{x, 0, Number("%d", y)}}, {}, {x - 2}});
            continue;
        }
        if (period == PeriodIntraday && timeStep > 0) {
            // Times in the top row, each new day with its weekday in the bottom row.
            const int minute = MinuteOfDay(chart.series[SerTime][first + k]);
            const int slot = minute / timeStep;
            AxisMark mark;
            if (d != previousDay && !(k == 0 && skipFirstDate)) {
                const int weekday = Weekday(DayNumber(y, m, d));
                char text[40];
                if (labelsWritten == 0) std::snprintf(text, sizeof text, "%.3s %d/%d/%d", WeekdayNames + 3 * (weekday % 7), m, d, y);
                else std::snprintf(text, sizeof text, "%.3s %d/%d", WeekdayNames + 3 * (weekday % 7), m, d);
                mark.texts.push_back({x + 2, L, text});
                mark.lines.push_back({x, L, -1});
                mark.positions.push_back(x - 2);
                ++labelsWritten;
            }
            if (d != previousDay || slot != previousSlot) {
                char text[8];
                std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
                AxisMark time{{{x, 0, text}}, {}, {x - 2}};
                if (mark.texts.empty()) {
                    marks.push_back(time);
                } else {
                    // The day's first time goes with its date, or the date alone.
                    marks.push_back(mark);
                    marks.push_back(AxisMark{time.texts, {}, {}});
                }
            } else if (!mark.texts.empty()) {
                marks.push_back(mark);
            }
            previousDay = d;
            previousSlot = slot;
            continue;
        }
        if (period == PeriodIntraday) {
            if (d != previousDay) {
                const int e = labelsWritten == 1 ? 1 : 0;
                if (labelsWritten == 0 || (x - lastLabelX) > charWidth * (4 + e)) {
                    const int weekday = Weekday(DayNumber(y, m, d));
                    char text[32];
                    if (labelsWritten == 0) std::snprintf(text, sizeof text, "%d/%d/%d", m, d, y);
                    else std::snprintf(text, sizeof text, "%d/%d", m, d);
                    marks.push_back({{{x, 0, std::string(WeekdayNames + 3 * (weekday % 7), 3)}, {x, L, text}}, {}, {x - 2}});
                    ++labelsWritten;
                    lastLabelX = x;
                }
            }
            previousDay = d;
            continue;
        }

        if (level <= 1) {
            if (level == 0) {
                marks.push_back({{{x, 0, Number("%d", d)}}, {}, {}});
            } else {
                const int weekday = Weekday(DayNumber(y, m, d));
                if (weekday < previousWeekday) marks.push_back({{{x, 0, Number("%d", d)}}, {}, {}});
                previousWeekday = weekday;
            }
            if (m != currentMonth) {
                currentMonth = m;
                std::string label = MonthName(m, 3);
                if (firstMonthLabel || m == 1) label += Number(" %d", y);
                firstMonthLabel = false;
                marks.push_back({{{x + 2, L, label}}, {{x, L, -1}}, {x - 2}});
            }
        } else if (level <= 4) {
            if (m != currentMonth) {
                currentMonth = m;
                const bool quarter = m == 1 || m == 4 || m == 7 || m == 10;
                AxisMark month;
                if (level != 4 || quarter) {
                    month.lines.push_back({x, 0, L});
                    month.texts.push_back({x + 2, 0, MonthName(m, level == 3 ? 1 : 3)});
                }
                if (period != PeriodMonthly) month.positions.push_back(x - 2);
                if (firstYearLabel || m == 1) {
                    firstYearLabel = false;
                    // The year goes on whether the month fits or not.
                    marks.push_back(month);
                    marks.push_back({{{x + 2, L, Number("%d", y)}}, {{x, L, -1}}, {x - 2}});
                } else {
                    marks.push_back(month);
                }
            }
        } else {
            if (m != currentMonth) {
                currentMonth = m;
                marks.push_back({{}, {{x, 0, 3}}, period == PeriodDaily ? std::vector<int>{x} : std::vector<int>{}});
                if (firstYearLabel || m == 1) {
                    firstYearLabel = false;
                    marks.push_back({{{x, 0, Number("'%d", y)}}, {}, {x}});
                }
            }
        }
    }
    ThinMarks(marks, charWidth, width, out);
    return out;
}
