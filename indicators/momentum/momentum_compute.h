// The momentum computations over plain arrays: the lag indicators (rate of
// change, price momentum) and the moving-average oscillators (price and volume
// oscillators, MACD). Each fills out[0..count-1] and returns the natural range
// after its range rules; the caller has made the data check.
#pragma once
#include <cstdint>

#include "indicators/framework.h"

// value(i) = trunc((x[i] - x[i-n]) / x[i-n] x 100000) for i >= n, 0 where x[i-n] is 0.
// Range over records n and later, symmetric about 0.
NaturalRange ComputeRateOfChange(const std::int32_t* x, int count, int n, std::int32_t* out);

// value(i) = trunc(c[i] / c[i-n] x 100 x 1000) for i >= n (100000 = unchanged),
// 0 where c[i-n] is 0. Range over records n and later, symmetric about 100000.
NaturalRange ComputePriceMomentum(const std::int32_t* c, int count, int n, std::int32_t* out);

// value(i) = trunc(e1 - e2) of two exponential averages seeded with x[0]
// (periods a and b). Range over every record, symmetric about 0.
NaturalRange ComputeAverageOscillator(const std::int32_t* x, int count, int a, int b, std::int32_t* out);
