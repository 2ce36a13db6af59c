/*
 * Turns a scale's range into value labels in steps that can be chained: placing them at pixel
 * heights, thinning them to what a low pane can show, and shortening their texts to the column
 * width. Each label carries its number beside its text, so shortening formats from the number and
 * not from digits already rounded. Thinning relies on list order, taking the first and last
 * entries as the edges, which is how the layout builds the list. No state is kept between calls.
 */
#include "graph/value_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "graph/log_scale.h"

namespace {

// The blank flag puts a space where a minus sign would stand, so 12.5 with one decimal gives "
// 12.5", as long as "-12.5".
std::string FormatLabel(int decimals, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "% 1.*lf", decimals, value);
    return text;
}

}  // namespace

std::vector<ValueLabel> LayoutValueLabels(const LabelLayout& layout, const Rect& rect, int charHeight,
                                          int externalLeading) {
    std::vector<ValueLabel> labels;
    if (layout.divisions == 0) return labels;
    const int height = rect.bottom - rect.top;
    const int h = charHeight;
    // Adding a level's offset to this gives the top of a text cell centred on that level, since a
    // label's y is the top of its cell.
    const int mid = rect.top - h / 2;
    auto add = [&](double value, int y, int decimals) { labels.push_back({FormatLabel(decimals, value), y, value}); };
    auto addTop = [&]() { add(layout.top, rect.top + externalLeading, layout.decimals); };
    auto addBottom = [&]() { add(layout.bottom, rect.bottom - h, layout.decimals); };

    switch (layout.scaleMode) {
    case ScaleRsi:
    case ScaleStochastic: {
        // The levels stand at fixed tenths of the pane: with a height of 99, g is 10, so 70 is
        // centred 30 pixels down and 30 is centred 70 down.
        const double g = (height + 1) / 10.0;
        const bool rsi = layout.scaleMode == ScaleRsi;
        add(rsi ? 70 : 80, static_cast<int>((rsi ? 3 : 2) * g) + mid, 0);
        add(rsi ? 30 : 20, static_cast<int>((rsi ? 7 : 8) * g) + mid, 0);
        break;
    }
    case ScaleCci: {
        addTop();
        const double span = layout.top - layout.bottom;
        // An empty range would divide by zero and an inverted one would turn the scale over, so in
        // both cases just the edge labels are placed.
        if (span > 0) {
            const double r = (height + 1) / span;
            add(100, static_cast<int>((layout.top - 100) * r) + mid, layout.decimals);
            add(-100, static_cast<int>((layout.top + 100) * r) + mid, layout.decimals);
        }
        addBottom();
        break;
    }
    default: {
        addTop();
        if (layout.logScale) {
            // Round values of the log scale, at their heights; the edges are labelled as always.
            const int line = charHeight + externalLeading;
            for (double value : LogLabelValues(layout.bottom, layout.top, height, LogLabelGap(line))) {
                // LogHeight is measured up from the bottom edge while y grows downwards, hence the
                // subtraction.
                const int y = rect.top + height - static_cast<int>(LogHeight(value, layout.bottom, layout.top, height));
                if (y - h / 2 > rect.top + externalLeading && y - h / 2 < rect.bottom - h)
                    add(value, y - h / 2, layout.decimals);
            }
        } else if (layout.divisions > 1) {
            // Four divisions from 100 to 0 over a height of 199 give 75, 50 and 25, centred 50,
            // 100 and 150 pixels down.
            const double step = (layout.top - layout.bottom) / layout.divisions;
            const double g = (height + 1) / static_cast<double>(layout.divisions);
            double value = layout.top;
            for (int k = 1; k < layout.divisions; ++k) {
                value -= step;
                add(value, static_cast<int>(k * g) + mid, layout.decimals);
            }
        }
        addBottom();
        break;
    }
    }
    return labels;
}

std::vector<ValueLabel> LegibleValueLabels(const std::vector<ValueLabel>& labels, const Rect& rect, int charHeight,
                                           int minGap) {
    const std::size_t n = labels.size();
    if (n < 2) return labels;
    std::vector<ValueLabel> placed = labels;
    auto apart = [&](const ValueLabel& a, const ValueLabel& b) { return std::abs(a.y - b.y) >= minGap; };
    std::vector<bool> kept(n, false);
    kept[0] = true;
    ValueLabel& first = placed.front();
    ValueLabel& last = placed.back();
    if (!apart(first, last)) {
        // Apart by the gap if the rectangle allows: the bottom one down, then the top one up.
        ValueLabel top = first, bottom = last;
        // In a rectangle from 0 to 20 with cells 10 high and a gap of 10, tops at 2 and 10 are too
        // close; the bottom one is already as low as it can go, so the top one moves up to 0.
        // Copies are moved first, so a failed attempt leaves both positions as they were.
        bottom.y = std::max(bottom.y, std::min(top.y + minGap, static_cast<int>(rect.bottom) - charHeight));
        top.y = std::min(top.y, std::max(static_cast<int>(rect.top), bottom.y - minGap));
        if (apart(top, bottom)) first = top, last = bottom;
    }
    // first and last refer into placed, so this test sees the positions after any move.
    kept[n - 1] = apart(first, last);
    for (std::size_t i = 1; i + 1 < n; ++i) {
        bool fits = true;
        // The bottom label is already decided here, so inner labels give way to it as well as to
        // those kept above. A label's own flag is still false, which keeps it from being compared
        // with itself.
        for (std::size_t k = 0; k < n && fits; ++k) fits = !kept[k] || apart(placed[i], placed[k]);
        kept[i] = fits;
    }
    std::vector<ValueLabel> out;
    for (std::size_t i = 0; i < n; ++i)  // in their order, top to bottom
        if (kept[i]) out.push_back(placed[i]);
    return out;
}

std::vector<std::string> ShortLabelForms(double value) {
    struct Unit {
        double size;
        char letter;
    };
    constexpr Unit units[] = {{1e3, 'K'}, {1e6, 'M'}, {1e9, 'B'}};
    std::vector<std::string> forms;
    const double size = std::fabs(value);
    // Written as a negation so that NaN, which fails the comparison, also gives no forms.
    if (!(size >= 1e3)) return forms;
    std::size_t first = 0;
    while (first + 1 < std::size(units) && size >= units[first + 1].size) ++first;
    auto add = [&](const Unit& unit, int decimals) {
        char text[64];
        std::snprintf(text, sizeof text, "% .*f%c", decimals, value / unit.size, unit.letter);
        forms.push_back(text);
    };
    for (int decimals = 2; decimals >= 0; --decimals) add(units[first], decimals);
    // A larger unit only while two decimals still show the number.
    for (std::size_t u = first + 1; u < std::size(units) && size / units[u].size >= 0.01; ++u) add(units[u], 2);
    return forms;
}

void FitValueLabels(std::vector<ValueLabel>& labels, int maxWidth, const std::function<int(const std::string&)>& width) {
    const bool allFit = std::all_of(labels.begin(), labels.end(),
                                    [&](const ValueLabel& l) { return width(l.text) <= maxWidth; });
    if (allFit) return;
    for (ValueLabel& label : labels) {
        std::vector<std::string> forms = ShortLabelForms(label.value);
        if (forms.empty()) {
            if (width(label.text) <= maxWidth) continue;
            // A small number too wide: fewer decimals.
            const std::size_t point = label.text.find('.');
            if (point == std::string::npos) continue;
            // The text " 12.345" has three decimals, so the forms tried have two, one and none.
            for (int decimals = static_cast<int>(label.text.size() - point - 1) - 1; decimals >= 0; --decimals)
                forms.push_back(FormatLabel(decimals, label.value));
        }
        const auto fitting =
            std::find_if(forms.begin(), forms.end(), [&](const std::string& f) { return width(f) <= maxWidth; });
        label.text = fitting != forms.end()
                         ? *fitting
                         : *std::min_element(forms.begin(), forms.end(), [](const std::string& a, const std::string& b) {
                               // Length is counted in characters here, not measured; on a tie the
                               // earlier form wins. The list is never empty at this point, so
                               // there is always an element to take.
                               return a.size() < b.size();
                           });
    }
}
