// The trend computations over plain arrays: average true range, the directional
// movement system, Aroon and the parabolic stop-and-reverse. Prices are x 1000;
// the directional lines and Aroon are scaled by 1000 (100.000 is 100000). Each fills
// its outputs for every record, 0 before its first value; the caller has made the
// data check. Smoothing follows Wilder: s := (s x (n - 1) + x) / n.
#pragma once
#include <cstdint>

#include "indicators/framework.h"

// True range: H - L for record 0, then max(H, C[i-1]) - min(L, C[i-1]). ATR from
// record n-1 on: the mean true range of records 0..n-1, then Wilder's smoothing.
// Returns the range of the values from record n-1 on, after the equal-range rule.
NaturalRange ComputeAverageTrueRange(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                                     int count, int n, std::int32_t* out);

// +DM = H - H[i-1] when it exceeds L[i-1] - L and 0, -DM the same the other way
// round (from record 1). +DM, -DM and the true range are summed over records
// 1..n-1 and then kept as Wilder sums s := s - s / n + x; +DI = 100 x +DM sum / TR
// sum and -DI likewise from record n-1 on; DX = 100 x |+DI - -DI| / (+DI + -DI);
// ADX from record 2n-2 on: the mean DX of records n-1..2n-2, then Wilder's
// smoothing. A zero divisor gives 0.
void ComputeDirectionalMovement(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                                int count, int n, std::int32_t* adx, std::int32_t* plusDi, std::int32_t* minusDi);
inline int DirectionalFirstDi(int n) { return n - 1; }
inline int DirectionalFirstAdx(int n) { return 2 * n - 2; }

// Aroon over the n + 1 records i-n..i, from record n on: Up = 100 x (n - records
// since the highest high) / n, Down the same with the lowest low; of equal extremes
// the latest counts.
void ComputeAroon(const std::int32_t* high, const std::int32_t* low, int count, int n, std::int32_t* up,
                  std::int32_t* down);

// Parabolic SAR with the acceleration step and maximum in thousandths (20 and 200
// are 0.02 and 0.2), from record 1 on. The first trend is long unless the low falls
// further from record 0 to 1 than the high rises; it starts with the stop at record
// 0's low (high when short) and the extreme at record 0's high (low). Each record:
// a low at or under a long stop (a high at or over a short one) reverses the trend,
// the stop becoming the extreme and the extreme the record's price; otherwise a new
// extreme raises the factor by the step up to the maximum. The next stop moves by
// factor x (extreme - stop) and never beyond the lows (highs) of this and the
// previous record.
void ComputeParabolicSar(const std::int32_t* high, const std::int32_t* low, int count, int step, int maximum,
                         std::int32_t* out);
