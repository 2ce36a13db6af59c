// The bounded oscillators over plain arrays: RSI, stochastic, Williams %R and the
// Commodity Channel Index. Values are scaled by 1000 (100.000 is 100000). Each
// fills out[0..count-1]; the caller has made the data check (period < count).
#pragma once
#include <cstdint>

#include "indicators/framework.h"

enum RsiSmoothing { RsiWilder = 0, RsiRunningSums = 1 };

// RSI of period n from record n on; records 0..n-1 hold 0.
void ComputeRsi(const std::int32_t* close, int count, int n, RsiSmoothing smoothing, std::int32_t* out);

// Stochastic %K of k units from record k-1 on, smoothed from record k on with the
// factor 2 / (s + 1) over the previous (already smoothed) int32 value.
void ComputeStochastic(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int count,
                       int k, int s, std::int32_t* out);

// Williams %R of n units from record n-1 on: 0 at the highest high, 100000 at the lowest low.
void ComputeWilliamsR(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int count,
                      int n, std::int32_t* out);

// Commodity Channel Index of n units from record 2n-2 on. The typical price is
// (H + L + C) / 3 when high and low are given (non-null), else the close. Returns
// the natural range: the values, at least 200000 .. -200000, symmetric about 0.
NaturalRange ComputeCci(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int count,
                      int n, std::int32_t* out);
