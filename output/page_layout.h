// The page layout of a print job: margins, the printable rectangle, the heading
// line, the slots of one, two or four charts to a page and which page and slot
// each chart of a job takes. Pure arithmetic in printer pixels, without a printer.
#pragma once
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/types.h"

// "ChartsPerPage": 1 one chart, 2 two side by side, 3 two one above the other, 4 four.
enum class PageLayout { One = 1, SideBySide = 2, TopBottom = 3, Four = 4 };

// The layout of a "ChartsPerPage" value; anything else (absent, -1) is one chart.
PageLayout PageLayoutOfKey(int chartsPerPage);
// The layout of the frame's charts-per-page count (1, 2 or 4) and side-by-side flag.
PageLayout PageLayoutOf(int chartsPerPage, bool sideBySide);
// Charts on one page: 1, 2 or 4.
int ChartsOnPage(PageLayout layout);

// Margins in inches, as read from the margin texts.
struct PageMargins {
    double left = 0.25, right = 0.25, top = 0.25, bottom = 0.25;
};

inline constexpr double MinimumMargin = 0.25;
inline constexpr double MaximumMargin = 2.0;

// A margin text read as a number (leading blanks skipped, the longest number
// prefix taken); a text that holds no number counts as 0.25.
double ParseMargin(const std::string& text);
// A margin is allowed when its absolute value lies from 0.25 to 2.0 inches.
bool MarginAllowed(double inches);

// The papers offered for printing ("Paper" of section "Main"), upright, in inches.
struct Paper {
    const char* name;
    double width, height;
};
// A4, Letter, Legal, A3.
const std::vector<Paper>& Papers();
// The paper of that name in any case; nullptr for another name.
const Paper* FindPaper(const std::string& name);
// The offered paper nearest to a sheet of w x h inches in either orientation (the
// system's or a queue's default paper as one of the offered ones).
const Paper& NearestPaper(double widthInches, double heightInches);

// The page of a job in pixels and its pixels per inch.
struct PageGeometry {
    int width = 0, height = 0;
    int dpiX = 0, dpiY = 0;
};

// left = dpiX × |left margin|, top = dpiY × |top margin|, right = width − dpiX ×
// |right margin|, bottom = height − dpiY × |bottom margin|, each product truncated.
// A margin counts by its absolute value, as the check of Page Setup does.
Rect PrintableRect(const PageGeometry& page, const PageMargins& margins);
// True when the rectangle has room left (right > left and bottom > top).
bool HasPrintableArea(const Rect& r);

// The rectangle left to the charts: with a heading, the top moves down by
// lineHeight / 2 + lineHeight (the heading is drawn at the old top).
Rect ChartArea(const Rect& printable, int lineHeight, bool heading);

// Slot `slot` of the layout in the chart area (L, T, R, B) with mx = (L + R) / 2,
// my = (T + B) / 2 and the gutters gx, gy (1/8 inch each): side by side the slots
// end at mx − gx and start at mx + gx; one above the other at my − gy and my + gy;
// four to a page both. A slot past the layout's count is the whole area.
Rect PageSlot(const Rect& area, PageLayout layout, int slot, int gx, int gy);

// Where chart k (from 0) of a job goes: page k / n (from 0), slot k mod n; the
// chart starts a new page when its slot is 0.
struct ChartPlacement {
    int page = 0;
    int slot = 0;
    bool startsPage = true;
};
ChartPlacement PlaceChart(int k, PageLayout layout);
// The number of pages `charts` charts take.
int PagesFor(int charts, PageLayout layout);

// The print font: the chart-label font with character set, output precision,
// clipping precision, quality and pitch-and-family 0 and a height of 8 points,
// −(dpiY × 8 / 72).
FontSpec PrintFont(const FontSpec& labelFont, int dpiY);
