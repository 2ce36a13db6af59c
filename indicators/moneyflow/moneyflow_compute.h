// The money-flow computations over plain arrays: the money flow index, the
// accumulation/distribution line and its oscillator. Prices are x 1000, volume
// plain shares. Each fills out[0..count-1], 0 before its first value; the caller has
// made the data check.
#pragma once
#include <cstdint>

#include "indicators/framework.h"

// Typical price t = (H + L + C) / 3, money flow t x V, positive where t rose from
// the record before and negative where it fell. From record n on: MFI = 100 x the
// positive flow of records i-n+1..i / all their flow, x 1000; 50000 when the records
// have no flow at all.
void ComputeMoneyFlowIndex(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                           const std::int32_t* volume, int count, int n, std::int32_t* out);

// The line's running total of ((C - L) - (H - C)) / (H - L) x V, in shares (a record
// whose high equals its low adds nothing). Returns the range of every record after
// the equal-range rule.
NaturalRange ComputeAccumulationDistribution(const std::int32_t* high, const std::int32_t* low,
                                             const std::int32_t* close, const std::int32_t* volume, int count,
                                             std::int32_t* out);

// The oscillator: the fast minus the slow exponential average of the line (both
// seeded with record 0's total), in shares, valid from record max(fast, slow) - 1.
// Returns the range of the valid records, symmetric about 0.
NaturalRange ComputeChaikinOscillator(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                                      const std::int32_t* volume, int count, int fast, int slow, std::int32_t* out);
inline int ChaikinFirstValid(int fast, int slow) { return (fast > slow ? fast : slow) - 1; }
