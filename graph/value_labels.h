// The value labels of a label window as texts at heights: where each label stands
// for a scale mode, which of them a low pane can show, and how a number too wide for
// the label column is shortened.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "graph/graph_spec.h"
#include "platform/types.h"

// One value label: its text ("% 1.*lf" of the value) and the top of its text cell.
struct ValueLabel {
    std::string text;
    int y = 0;
    double value = 0.0;
};

// The labels of a layout in a label rectangle, for a font `charHeight` pixels high
// with `externalLeading`; empty when the layout has no divisions.
std::vector<ValueLabel> LayoutValueLabels(const LabelLayout& layout, const Rect& rect, int charHeight,
                                          int externalLeading);

// The labels that can be read: labels whose tops lie less than `minGap` apart would
// overlap. The top and bottom labels (the first and the last) are kept first; where
// they would overlap they move apart inside `rect` (text cells `charHeight` high),
// and the bottom one goes only when the rectangle cannot hold both. Then the inner
// ones, in order, while they fit.
std::vector<ValueLabel> LegibleValueLabels(const std::vector<ValueLabel>& labels, const Rect& rect, int charHeight,
                                           int minGap);

// The shortened forms of a number, in the order they are tried: in thousands (K),
// millions (M) or billions (B) by its size with two, one and no decimals, then in
// each larger unit with two ("% .2f" and the letter: 1893104337 gives " 1.89B",
// 414549057 " 414.55M" to " 415M", then " 0.41B"). Empty below a thousand.
std::vector<std::string> ShortLabelForms(double value);

// Fits a column's labels into `maxWidth` as `width` measures texts. When every label
// fits they stay as they are. Otherwise every label of a thousand or more (in size)
// takes the longest of its shortened forms that fits, so the column reads in one
// style; a smaller label that does not fit loses decimals; what fits in no form takes
// its shortest one.
void FitValueLabels(std::vector<ValueLabel>& labels, int maxWidth, const std::function<int(const std::string&)>& width);
