// A logarithmic value scale: heights proportional to the logarithm of the value
// between the bottom and the top of the shown range, and the round values its labels
// and grid lines stand at. Pure arithmetic, in any value unit (the ratio of two
// values does not depend on the unit).
#pragma once
#include <vector>

// True when a range can be shown on a log scale: both ends positive, top above bottom.
bool LogScaleUsable(double top, double bottom);

// Height of `value` above the bottom edge of a plot `height` high:
// height * ln(value / bottom) / ln(top / bottom). Values at or below zero lie far
// below the plot (a large negative height); 0 when the range is not usable.
double LogHeight(double value, double bottom, double top, double height);

// The value at `h` above the bottom edge (the inverse of LogHeight); `bottom` when
// the range is not usable.
double LogValueAt(double h, double bottom, double top, double height);

// The largest value m x 10^n (m one of 1 to 9) at or below `value`; `value` itself
// when it is not positive. Keeps a rounded bottom positive on a log scale.
double LogRoundDown(double value);

// The round values inside [bottom, top] (display units) for labels on a plot
// `height` pixels high whose labels need `minGap` pixels between them: the finest
// series that keeps every neighbour minGap apart, chosen from multiples of 1, 2 or 5
// times a power of ten within each decade (100, 120, 140 ...), the mantissas 1-9
// (100, 200, ... 900), 1, 2, 5 x 10^n, 1 x 10^n, and then every 2nd, 5th, 10th
// ... decade. Ascending; empty when the range is not usable.
std::vector<double> LogLabelValues(double bottom, double top, int height, int minGap);

// The gap LogLabelValues keeps for labels of a font whose lines are `lineHeight` high
// (the spacing the division count allows a label): lineHeight + lineHeight / 3.
inline int LogLabelGap(int lineHeight) { return lineHeight + lineHeight / 3; }
