// The page arithmetic of a print job: margins, printable rectangle, heading, slots
// and the page and slot of each chart.
#include <gtest/gtest.h>

#include "output/page_layout.h"

// Feeds fixed pages, margins and chart counts to the layout functions and compares the rectangles
// and numbers they return; no printer or window is needed. The values build on each other as in a
// job: page and margins give the printable rectangle, a heading takes a strip off its top, and the
// rest is divided into slots to which charts are assigned by number. Paper lookup and the print
// font are checked separately.
bool operator==(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// GoogleTest uses this to show a Rect in a failed comparison as left, top, right, bottom; without
// it the message would hold raw bytes.
void PrintTo(const Rect& r, std::ostream* os) { *os << r.left << "," << r.top << "," << r.right << "," << r.bottom; }

namespace {

// A4 at 300 pixels per inch; the gutters are 1/8 inch.
constexpr PageGeometry A4{2480, 3508, 300, 300};
// Integer division makes this 37, not 37.5, so the gap between two slots is 74 pixels.
constexpr int G = 300 / 8;

// The margins are given as left, right, top, bottom, unlike the order in Rect. In the second case
// 0.33 * 150 = 49.5 gives left 49, 1000 - 150 gives right 850, 0.5 * 96 gives top 48 and 1000 - 24
// gives bottom 976.
TEST(PageLayout, QuarterInchMarginsAtThreeHundredDpi) {
    const Rect r = PrintableRect(A4, PageMargins{});
    EXPECT_EQ(r, (Rect{75, 75, 2480 - 75, 3508 - 75}));
    // Fractions of a pixel are cut off; a margin counts by its absolute value.
    EXPECT_EQ(PrintableRect(PageGeometry{1000, 1000, 150, 96}, PageMargins{0.33, 1.0, 0.5, -0.25}),
              (Rect{49, 48, 850, 976}));
}

TEST(PageLayout, MarginTextsAndTheirRange) {
    // Leading blanks, a sign and trailing text are accepted, and a text without a number gives the
    // default 0.25. "0" is a number, so it stays 0 and is refused. The range runs from 0.25 to 2.0
    // with both ends included and goes by the absolute value: -0.5 passes, -2.01 does not.
    const struct {
        const char* text;
        double value;
        bool allowed;
    } cases[] = {
        {"0.25", 0.25, true},   {"2.0", 2.0, true},    {"2.5", 2.5, false},  {"0.24", 0.24, false},
        {" 1.5", 1.5, true},    {"-0.5", -0.5, true},  {"-2.01", -2.01, false}, {"abc", 0.25, true},
        {"", 0.25, true},       {"1.25in", 1.25, true}, {"+1", 1.0, true},    {"0", 0.0, false},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ParseMargin(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(MarginAllowed(ParseMargin(c.text)), c.allowed) << '"' << c.text << '"';
    }
}

TEST(PageLayout, MarginsOverlappingOnASmallPageLeaveNoArea) {
    // A 3 x 3 inch card at 100 dpi: 1.5 + 1.5 inches meet, 2 + 1.5 cross.
    const PageGeometry card{300, 300, 100, 100};
    EXPECT_TRUE(HasPrintableArea(PrintableRect(card, PageMargins{1.0, 1.0, 1.0, 1.0})));
    // Left and right both fall on 150, and a width of zero counts as no area.
    EXPECT_FALSE(HasPrintableArea(PrintableRect(card, PageMargins{1.5, 1.5, 0.25, 0.25})));
    // Top is 200 and bottom 150, so the rectangle is inverted. One such direction is enough,
    // although the width from 25 to 275 is fine.
    EXPECT_FALSE(HasPrintableArea(PrintableRect(card, PageMargins{0.25, 0.25, 2.0, 1.5})));
}

TEST(PageLayout, HeadingTakesOneAndAHalfLines) {
    const Rect printable{75, 75, 2405, 3433};
    EXPECT_EQ(ChartArea(printable, 40, false), printable) << "no heading: the whole rectangle";
    // The odd line height shows the rounding: half of 41 is cut to 20, so the chart starts at 75 +
    // 61 = 136.
    EXPECT_EQ(ChartArea(printable, 41, true), (Rect{75, 75 + 20 + 41, 2405, 3433}));
}

TEST(PageLayout, SlotsOfEachLayout) {
    const Rect a{100, 200, 1100, 2200};  // mx = 600, my = 1200
    // Slots count from left to right, then downwards. The gutter is taken off only at the inner
    // edges; the outer edges stay on the area's border.
    const struct {
        PageLayout layout;
        int slot;
        Rect expected;
    } cases[] = {
        {PageLayout::One, 0, a},
        {PageLayout::SideBySide, 0, {100, 200, 600 - G, 2200}},
        {PageLayout::SideBySide, 1, {600 + G, 200, 1100, 2200}},
        {PageLayout::TopBottom, 0, {100, 200, 1100, 1200 - G}},
        {PageLayout::TopBottom, 1, {100, 1200 + G, 1100, 2200}},
        {PageLayout::Four, 0, {100, 200, 600 - G, 1200 - G}},
        {PageLayout::Four, 1, {600 + G, 200, 1100, 1200 - G}},
        {PageLayout::Four, 2, {100, 1200 + G, 600 - G, 2200}},
        {PageLayout::Four, 3, {600 + G, 1200 + G, 1100, 2200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageSlot(a, c.layout, c.slot, G, G), c.expected)
            << "layout " << static_cast<int>(c.layout) << " slot " << c.slot;
    // Two charts top and bottom: a quarter inch between them.
    const Rect top = PageSlot(a, PageLayout::TopBottom, 0, G, G);
    const Rect bottom = PageSlot(a, PageLayout::TopBottom, 1, G, G);
    // The upper slot ends at 1200 - 37 = 1163 and the lower starts at 1237, 74 pixels on.
    EXPECT_EQ(bottom.top - top.bottom, 2 * G);
}

TEST(PageLayout, ChartsToPagesAndSlots) {
    // Five charts at four per page: two pages, the fifth alone in slot 0 of the second.
    EXPECT_EQ(PagesFor(5, PageLayout::Four), 2);
    for (int k = 0; k < 4; ++k) {
        const ChartPlacement p = PlaceChart(k, PageLayout::Four);
        EXPECT_EQ(p.page, 0);
        EXPECT_EQ(p.slot, k);
        EXPECT_EQ(p.startsPage, k == 0);
    }
    // Charts count from 0, so the fifth has number 4: 4 / 4 is page 1 and the remainder 0 is the
    // slot.
    const ChartPlacement fifth = PlaceChart(4, PageLayout::Four);
    EXPECT_EQ(fifth.page, 1);
    EXPECT_EQ(fifth.slot, 0);
    EXPECT_TRUE(fifth.startsPage);
    // A page that is only partly filled still counts, so 3 charts at two per page need 2 pages.
    EXPECT_EQ(PagesFor(3, PageLayout::TopBottom), 2);
    EXPECT_EQ(PagesFor(3, PageLayout::One), 3);
    EXPECT_EQ(PagesFor(0, PageLayout::Four), 0);
}

TEST(PageLayout, LayoutKeysAndTheFramesCount) {
    EXPECT_EQ(PageLayoutOfKey(3), PageLayout::TopBottom);
    // Keys outside the known layouts fall back to one chart per page.
    EXPECT_EQ(PageLayoutOfKey(-1), PageLayout::One);
    EXPECT_EQ(PageLayoutOfKey(7), PageLayout::One);
    // Two charts fit in either direction, so the flag decides between columns and rows.
    EXPECT_EQ(PageLayoutOf(2, true), PageLayout::SideBySide);
    EXPECT_EQ(PageLayoutOf(2, false), PageLayout::TopBottom);
    EXPECT_EQ(PageLayoutOf(4, false), PageLayout::Four);
    EXPECT_EQ(ChartsOnPage(PageLayout::TopBottom), 2);
}

TEST(PageLayout, LandscapeSlotsAndThePapersOffered) {
    // Letter turned a quarter at 300 dpi: 3300 x 2550. Two charts side by side get
    // slots wider than tall, each as wide as a portrait page's chart area is tall.
    const PageGeometry landscape{3300, 2550, 300, 300};
    const Rect area = PrintableRect(landscape, PageMargins{});
    EXPECT_EQ(area, (Rect{75, 75, 3225, 2475}));
    EXPECT_EQ(PageSlot(area, PageLayout::SideBySide, 0, G, G), (Rect{75, 75, 1650 - G, 2475}));
    EXPECT_EQ(PageSlot(area, PageLayout::SideBySide, 1, G, G), (Rect{1650 + G, 75, 3225, 2475}));
    EXPECT_EQ(PageSlot(area, PageLayout::Four, 3, G, G), (Rect{1650 + G, 1275 + G, 3225, 2475}));
    const Rect top = PageSlot(area, PageLayout::TopBottom, 0, G, G);
    // The slot is 3225 - 75 = 3150 wide and 1238 - 75 = 1163 high, so its width exceeds twice its
    // height, 2326.
    EXPECT_GT(top.right - top.left, 2 * (top.bottom - top.top)) << "one above the other: wide bands";

    // The lookup ignores case and returns the paper under its proper name; unknown and empty names
    // give null.
    const Paper* letter = FindPaper("letter");
    ASSERT_NE(letter, nullptr);
    EXPECT_STREQ(letter->name, "Letter");
    EXPECT_EQ(FindPaper("B5"), nullptr);
    EXPECT_EQ(FindPaper(""), nullptr);
    // Sizes are in inches. Letter is found lying on its side as well, and 7.8 x 12.2, which is
    // none of the listed sizes, goes to the closest one, A4.
    const struct {
        double w, h;
        const char* nearest;
    } sheets[] = {{8.27, 11.69, "A4"}, {11.0, 8.5, "Letter"}, {8.5, 14.0, "Legal"}, {11.7, 16.5, "A3"}, {7.8, 12.2, "A4"}};
    for (const auto& s : sheets) EXPECT_STREQ(NearestPaper(s.w, s.h).name, s.nearest) << s.w << " x " << s.h;
}

TEST(PageLayout, PrintFontIsEightPointsOfTheLabelFace) {
    FontSpec label{-13, 0, 0, 0, 700, false, false, false, 2, 1, 2, 1, 49, "Courier"};
    const FontSpec f = PrintFont(label, 300);
    // 8 points at 300 dpi are 8 * 300 / 72 = 33.3 pixels, cut to 33. The sign stays negative, as
    // in the label's height.
    EXPECT_EQ(f.height, -33);
    EXPECT_EQ(f.face, "Courier");
    EXPECT_EQ(f.weight, 700);
    // The label's own values here add up to 55, so a sum of 0 shows that they were not carried
    // over with the face and weight.
    EXPECT_EQ(f.charSet + f.outPrecision + f.clipPrecision + f.quality + f.pitchAndFamily, 0);
}

}  // namespace
