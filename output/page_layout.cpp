/*
 * Works out where charts go on a printed page, using only the values passed in. Margin texts
 * become numbers, these and the page size give the printable rectangle, a heading takes a strip
 * off its top, and PageSlot divides what is left. ChartsOnPage is the count that PlaceChart and
 * PagesFor both divide by, so page numbers and page totals agree. The paper table at the end
 * serves lookup by name and by size.
 */
#include "output/page_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/text.h"

PageLayout PageLayoutOfKey(int chartsPerPage) {
    switch (chartsPerPage) {
        case 2: return PageLayout::SideBySide;
        case 3: return PageLayout::TopBottom;
        case 4: return PageLayout::Four;
        default: return PageLayout::One;
    }
}

// Takes a count, not the stored key: 3 means TopBottom to PageLayoutOfKey but falls to One here.
// The flag matters only for a count of 2.
PageLayout PageLayoutOf(int chartsPerPage, bool sideBySide) {
    if (chartsPerPage == 4) return PageLayout::Four;
    if (chartsPerPage == 2) return sideBySide ? PageLayout::SideBySide : PageLayout::TopBottom;
    return PageLayout::One;
}

int ChartsOnPage(PageLayout layout) {
    switch (layout) {
        case PageLayout::SideBySide:
        case PageLayout::TopBottom: return 2;
        case PageLayout::Four: return 4;
        default: return 1;
    }
}

double ParseMargin(const std::string& text) {
    // Independent of the locale: margins are written with a decimal point.
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    // from_chars accepts a minus sign but no plus, so a plus is stepped over first.
    if (p < end && *p == '+') ++p;
    double value = 0;
    // The fixed format reads no exponent, so "1e1" gives 1. Text after the number is ignored:
    // "0.5in" gives 0.5.
    const auto result = std::from_chars(p, end, value, std::chars_format::fixed);
    if (result.ec != std::errc() || !std::isfinite(value)) return MinimumMargin;
    return value;
}

bool MarginAllowed(double inches) {
    const double a = std::fabs(inches);
    return a >= MinimumMargin && a <= MaximumMargin;
}

Rect PrintableRect(const PageGeometry& page, const PageMargins& m) {
    // At 600 dpi a margin of 0.25 or -0.25 cuts 150 pixels, so a page 5100 wide runs from 150 to
    // 4950.
    auto cut = [](int dpi, double inches) { return static_cast<int>(dpi * std::fabs(inches)); };
    Rect r;
    r.left = cut(page.dpiX, m.left);
    r.top = cut(page.dpiY, m.top);
    r.right = page.width - cut(page.dpiX, m.right);
    r.bottom = page.height - cut(page.dpiY, m.bottom);
    return r;
}

bool HasPrintableArea(const Rect& r) { return r.right > r.left && r.bottom > r.top; }

Rect ChartArea(const Rect& printable, int lineHeight, bool heading) {
    Rect r = printable;
    if (heading) r.top += lineHeight / 2 + lineHeight;
    return r;
}

// With an area from 0 to 1000 across and gx 10, the left slot ends at 490 and the right one starts
// at 510. In Four, odd slots are on the right and slots 2 and 3 below.
Rect PageSlot(const Rect& a, PageLayout layout, int slot, int gx, int gy) {
    const int mx = (a.left + a.right) / 2;
    const int my = (a.top + a.bottom) / 2;
    const bool right = slot % 2 == 1;
    switch (layout) {
        case PageLayout::SideBySide:
            if (slot == 0) return Rect{a.left, a.top, mx - gx, a.bottom};
            if (slot == 1) return Rect{mx + gx, a.top, a.right, a.bottom};
            break;
        case PageLayout::TopBottom:
            if (slot == 0) return Rect{a.left, a.top, a.right, my - gy};
            if (slot == 1) return Rect{a.left, my + gy, a.right, a.bottom};
            break;
        case PageLayout::Four:
            if (slot < 0 || slot > 3) break;
            return Rect{right ? mx + gx : a.left, slot < 2 ? a.top : my + gy, right ? a.right : mx - gx,
                        slot < 2 ? my - gy : a.bottom};
        default: break;
    }
    return a;
}

// Chart 5 in Four goes to page 1, slot 1, and starts no page; chart 4 did.
ChartPlacement PlaceChart(int k, PageLayout layout) {
    const int n = ChartsOnPage(layout);
    return ChartPlacement{k / n, k % n, k % n == 0};
}

int PagesFor(int charts, PageLayout layout) {
    const int n = ChartsOnPage(layout);
    // Rounds up: 5 charts in Four take (5 + 3) / 4 = 2 pages.
    return charts <= 0 ? 0 : (charts + n - 1) / n;
}

FontSpec PrintFont(const FontSpec& labelFont, int dpiY) {
    FontSpec f = labelFont;
    f.charSet = 0;
    f.outPrecision = 0;
    f.clipPrecision = 0;
    f.quality = 0;
    f.pitchAndFamily = 0;
    // Multiplying first matters, as 8 / 72 is 0 in integers. 600 dpi gives -66.
    f.height = -(dpiY * 8 / 72);
    return f;
}

const std::vector<Paper>& Papers() {
    // Built once and never changed, so the pointers and references that FindPaper and NearestPaper
    // return stay valid.
    static const std::vector<Paper> papers = {
        {"A4", 210 / 25.4, 297 / 25.4},
        {"Letter", 8.5, 11.0},
        {"Legal", 8.5, 14.0},
        {"A3", 297 / 25.4, 420 / 25.4},
    };
    return papers;
}

const Paper* FindPaper(const std::string& name) {
    for (const Paper& p : Papers())
        if (UpperCaseText(name) == UpperCaseText(p.name)) return &p;
    return nullptr;
}

const Paper& NearestPaper(double widthInches, double heightInches) {
    // Sorting the sides lets a sheet of 11 x 8.5 match the upright Letter exactly.
    const double w = std::min(widthInches, heightInches), h = std::max(widthInches, heightInches);
    auto distance = [&](const Paper& p) { return std::fabs(p.width - w) + std::fabs(p.height - h); };
    return *std::min_element(Papers().begin(), Papers().end(),
                             [&](const Paper& a, const Paper& b) { return distance(a) < distance(b); });
}
