// The simple moving average of a series, apart from its drawing.
#pragma once
#include <cstdint>

// out[k] = the mean of values[k .. k+n-1] for k = 0 .. count-n: the window's sum, exact in
// int64, divided by n in double. Writes nothing when n <= 0 or count < n.
void SimpleAverages(const std::int32_t* values, std::int32_t count, std::int32_t n, double* out);
