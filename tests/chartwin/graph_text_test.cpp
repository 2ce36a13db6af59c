// What a chart's graphs write on themselves and beside them — the title lines and the
// value labels — read back from real chart windows offscreen.
#include "chart_fixture.h"

#include "graph/geometry.h"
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
