// What a chart's graphs write on themselves and beside them — the title lines and the
// value labels — read back from real chart windows offscreen.
#include "chart_fixture.h"

#include <cmath>
#include <map>

#include "graph/drawing_install.h"
#include "graph/geometry.h"
#include "graph/status_fields.h"
#include "indicators/pointfigure/pf_handler.h"
#include "graph/palette.h"
#include "graph/plot_window.h"

namespace {

class GraphTextTest : public ChartTest {
protected:
    WindowHandle PlotOf(WindowHandle pane) { return GetPaneData(pane)->plotWindow; }
    std::vector<WindowHandle> Panes() {
        std::vector<WindowHandle> panes{C().priceGraph};
        for (int i = 0; i < C().graphCount; ++i) panes.push_back(C().indicatorGraphs[i]);
        return panes;
    }
    static std::string TitleOf(WindowHandle plot) {
        char title[TitleSize] = {};
        messages::CompleteTitle(plot, title);
        return title;
    }
};

// The title alone, in `font`, at its place on a plot of `background`: what the cell
// of the title's text must show whatever the graph draws behind it.
Image TitleOnly(int w, int h, const FontSpec& font, const std::string& title, Color text, Color background) {
    Image img(w, h, background);
    std::unique_ptr<DrawContext> dc = img.Draw();
    dc->SetFont(font);
    dc->SetTextColor(text);
    dc->SetBackgroundMode(BackgroundTransparent);
    dc->SetTextAlign(AlignLeft | AlignTop);
    dc->TextOut(4, dc->GetTextMetrics().externalLeading, title);
    return img;
}

// Pixels of the title's text cell (from row `firstRow` down) where `img` differs from
// the title alone.
int CrossingTitle(const Image& img, const Image& alone, const FontSpec& font, const std::string& title,
                  int firstRow = 0) {
    Image probe(1, 1);
    std::unique_ptr<DrawContext> dc = probe.Draw();
    dc->SetFont(font);
    const TextMetrics tm = dc->GetTextMetrics();
    const int right = std::min(img.Width(), 4 + static_cast<int>(dc->TextExtent(title).cx));
    int n = 0;
    for (int y = std::max(firstRow, tm.externalLeading); y < tm.externalLeading + tm.height; ++y)
        for (int x = 4; x < right; ++x) n += img.Pixel(x, y) != alone.Pixel(x, y);
    return n;
}

TEST_F(GraphTextTest, TitlesStandOnTheirPlotsBackgroundOnScreenAndPaper) {
    // Volume bars reach the top of their pane all along it; MACD and the stochastic
    // wander through theirs.
    Settings("[DefaultChart]\nGrfCount=3\nGrf1=0,Vol\nGrf2=15,MACD\nGrf3=18,STOCH\nZoomType=1\n");
    ASSERT_NE(OpenDaily(1500, 700, 600), nullptr);
    const FontSpec screenFont = CurrentLabelFont().font;
    for (WindowHandle pane : Panes()) {
        const WindowHandle plot = PlotOf(pane);
        const GraphSpec& spec = *PlotSpec(plot);
        const std::string title = TitleOf(plot);
        ASSERT_FALSE(title.empty());
        const Rect client = GetClientRect(plot);

        const Image screen = RenderWindow(plot);
        const Image alone = TitleOnly(client.right, client.bottom, screenFont, title,
                                      PaletteColor(spec.foregroundColor), PaletteColor(spec.backgroundColor));
        EXPECT_EQ(CrossingTitle(screen, alone, screenFont, title), 0) << title;

        // On paper, in the print font, black on the white page, inside the graph's
        // outline (its top row; drawn white here).
        FontSpec printFont = screenFont;
        printFont.height = -11;
        Image page(client.right, client.bottom, ColorWhite);
        std::unique_ptr<DrawContext> dc = page.Draw();
        dc->SetFont(printFont);
        dc->SetPen(Pen{PenSolid, 1, ColorWhite});
        PrintArea area;
        area.dc = dc.get();
        area.right = client.right, area.bottom = client.bottom;
        SendMsg(plot, MsgPrintArea, 0, reinterpret_cast<MsgParam>(&area));
        dc.reset();
        const Image paperAlone = TitleOnly(client.right, client.bottom, printFont, title, ColorBlack, ColorWhite);
        EXPECT_EQ(CrossingTitle(page, paperAlone, printFont, title, 1), 0) << "printed " << title;
    }
}

}  // namespace

namespace {

// `n` weekday records rising most days, with volumes of millions: on-balance volume
// climbs into the billions.
std::string HeavyVolumeText(int n) {
    std::string text = "DOHLCV\n";
    int day = DayNumber(1990, 1, 1);
    double close = 20.0;
    for (int i = 0; i < n; ++i) {
        while (Weekday(day) == 0 || Weekday(day) == 1) ++day;
        const CalendarDate c = DateFromDayNumber(day++);
        close += (i % 5 == 4) ? -0.4 : 0.3;
        char line[128];
        std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d\n", c.month, c.day, c.year + 1900, close,
                      close + 0.5, close - 0.5, close, 3000000 + 7919 * (i % 97));
        text += line;
    }
    return text;
}

bool Dark(Color c) { return ColorRed(c) < 100 && ColorGreen(c) < 100 && ColorBlue(c) < 100; }

// Rows of the label window image between y0 and y1 holding text.
int InkRows(const Image& img, int y0, int y1) {
    int rows = 0;
    for (int y = std::max(y0, 2); y < std::min(y1, img.Height() - 2); ++y)
        for (int x = 2; x < img.Width() - 2; ++x)
            if (Dark(img.Pixel(x, y))) {
                ++rows;
                break;
            }
    return rows;
}

TEST_F(GraphTextTest, LargeNumbersAreShortenedToFitTheirLabelColumn) {
    Settings("[DefaultChart]\nGrfCount=2\nGrf1=0,Vol\nGrf2=1,OBV\nZoomType=1\n");
    UpdateLabelFontMetrics();  // the column as wide as the label font makes it
    data.Write("BIG.CSV", HeavyVolumeText(1500));
    ASSERT_NE(Open("BIG.CSV", 700, 500), nullptr);
    for (int i = 0; i < 2; ++i) {
        const WindowHandle labels = GetPaneData(C().indicatorGraphs[i])->labelWindow;
        const Image img = RenderWindow(labels);
        int cut = 0;  // text reaching the column's last pixels runs off it
        for (int y = 2; y < img.Height() - 2; ++y)
            for (int x = img.Width() - 3; x < img.Width() - 1; ++x) cut += Dark(img.Pixel(x, y));
        EXPECT_EQ(cut, 0) << "pane " << i;
        EXPECT_GT(InkRows(img, 0, img.Height() / 2), 0) << "pane " << i << " shows its top label";
        EXPECT_GT(InkRows(img, img.Height() / 2, img.Height()), 0) << "pane " << i << " and its bottom one";
    }
}

TEST_F(GraphTextTest, ALargeLabelFontKeepsEveryIndicatorsLowerLabel) {
    Settings(
        "[DefaultChart]\nGrfCount=8\nGrf1=0,Vol\nGrf2=1,OBV\nGrf3=15,MACD\nGrf4=13,RSI\nGrf5=18,STOCH\n"
        "Grf6=16,CCI\nGrf7=7,PROC\nGrf8=21,PTFIG\nZoomType=1\nGraphSizing=100,40,40,40,40,40,40,40,40\n");
    const FontSpec usual = CurrentLabelFont().font;
    CurrentLabelFont().font.height = -17;  // 13 points at 96 pixels an inch
    UpdateLabelFontMetrics();
    struct Restore {
        FontSpec font;
        ~Restore() {
            CurrentLabelFont().font = font;
            UpdateLabelFontMetrics();
        }
    } restore{usual};
    data.Write("BIG.CSV", HeavyVolumeText(3000));
    ASSERT_NE(Open("BIG.CSV", 1400, 870), nullptr);
    ASSERT_EQ(C().graphCount, 8);
    for (int i = 0; i < 8; ++i) {
        const WindowHandle labels = GetPaneData(C().indicatorGraphs[i])->labelWindow;
        const Image img = RenderWindow(labels);
        const int h = img.Height();
        EXPECT_GT(InkRows(img, 0, h / 2), 0) << "pane " << i << " of " << h << " pixels: its upper label";
        EXPECT_GT(InkRows(img, h / 2 + 2, h), 0) << "pane " << i << " of " << h << " pixels: its lower label";
    }
}

}  // namespace

namespace {

std::map<int, std::string> statusFields;
MsgResult StatusProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgSetStatusText) {
        statusFields[static_cast<int>(wParam)] = reinterpret_cast<const char*>(lParam);
        return 0;
    }
    return DefaultWndProc(w, msg, wParam, lParam);
}
WindowHandle statusBar = nullptr;

// `n` weekday records of a seeded random walk from 40.
std::string RandomWalkText(int n) {
    std::string text = "DOHLCV\n";
    int day = DayNumber(1980, 1, 1);
    unsigned seed = 2024;
    double close = 40.0;
    for (int i = 0; i < n; ++i) {
        while (Weekday(day) == 0 || Weekday(day) == 1) ++day;
        const CalendarDate c = DateFromDayNumber(day++);
        seed = seed * 1103515245u + 12345u;
        const double open = close;
        close = std::max(1.0, close * (1.0 + (static_cast<int>(seed >> 16 & 0x7FFF) - 16300) / 16384.0 * 0.03));
        char line[128];
        std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d\n", c.month, c.day, c.year + 1900, open,
                      std::max(open, close) * 1.004, std::min(open, close) * 0.996, close, 100000 + i);
        text += line;
    }
    return text;
}

TEST_F(GraphTextTest, PointAndFigurePaneReadsRightOfItsTitleWithBoxValues) {
    Settings("[DefaultChart]\nGrfCount=2\nGrf1=15,MACD\nGrf2=21,PTFIG\nZoomType=1\n");
    data.Write("WALK.CSV", RandomWalkText(4000));
    ASSERT_NE(Open("WALK.CSV", 900, 600), nullptr) << (ChartMessages().empty() ? "" : ChartMessages().front());
    const WindowHandle plot = PlotOf(C().indicatorGraphs[1]);
    const GraphSpec& spec = *PlotSpec(plot);
    const PfState* state = PointFigureState(spec);
    ASSERT_NE(state, nullptr);
    EXPECT_GE(state->column, 10) << "the default box gives columns to read, box " << state->boxSize;
    EXPECT_LE(state->column, PfReadableColumns);

    // Every box lies right of the title line.
    const std::string title = TitleOf(plot);
    Image probe(1, 1);
    std::unique_ptr<DrawContext> measure = probe.Draw();
    measure->SetFont(CurrentLabelFont().font);
    const int titleRight = 4 + static_cast<int>(measure->TextExtent(title).cx);
    const Image img = RenderWindow(plot);
    const Color boxes = PaletteColor(spec.foregroundColor);
    int left = img.Width(), right = -1;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.Pixel(x, y) == boxes && y >= LabelLineHeight() + 1) left = std::min(left, x), right = std::max(right, x);
    EXPECT_GT(left, titleRight) << title;
    EXPECT_GT(right - left, state->column * 5) << "the columns are spread, not squeezed";

    // The pointer over the pane reads a column and the bottom of a box, never a date.
    InstallDrawing();  // the mouse tools of the program
    statusBar = CreatePanelWindow("VxGraphTextStatus", StatusProc);
    SetStatusBarLocator([] { return statusBar; });
    statusFields.clear();
    const Rect client = GetClientRect(plot);
    SimulateMouse(plot, MsgMouseMove, Point{(left + right) / 2, client.bottom / 2});
    SetStatusBarLocator(nullptr);
    DestroyWnd(statusBar);
    const std::string column = statusFields[StatusDateField];
    EXPECT_EQ(column.rfind("Col ", 0), 0u) << column;
    const double value = std::atof(statusFields[StatusValueField].c_str()) * 1000.0;
    const double box = state->boxSize;
    EXPECT_NEAR(value / box, std::round(value / box), 1e-6) << statusFields[StatusValueField] << " in boxes of " << box;
    EXPECT_GE(value, spec.valueBottom);
    EXPECT_LE(value, spec.valueTop);
}

}  // namespace
