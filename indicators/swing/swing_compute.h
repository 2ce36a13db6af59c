// The swing oscillators over plain arrays: the ultimate oscillator, TRIX and the
// Chande momentum oscillator. Prices are x 1000; the results are scaled by 1000
// (100.000 is 100000). Each fills out[0..count-1], 0 before its first value; the
// caller has made the data check.
#pragma once
#include <cstdint>

#include "indicators/framework.h"

// From record 1: buying pressure BP = C - min(L, C[i-1]), true range TR =
// max(H, C[i-1]) - min(L, C[i-1]). For each period p the average is the BP sum over
// records i-p+1..i / their TR sum (0.5 when the TR sum is 0); the oscillator is
// 100 x (4 A(a) + 2 A(b) + A(c)) / 7, from record max(a, b, c) on.
void ComputeUltimateOscillator(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                               int count, int a, int b, int c, std::int32_t* out);
inline int UltimateFirstValid(int a, int b, int c) { return a > b ? (a > c ? a : c) : (b > c ? b : c); }

// Three exponential averages of period n in turn (k = 2 / (n + 1)), each seeded with
// the mean of its first n inputs, so the third has its first value at record
// 3(n-1); TRIX = 100 x its change from the record before / that record's value,
// from record 3(n-1)+1 on (0 where that value is 0). Returns the range of the valid
// records, symmetric about 0.
NaturalRange ComputeTrix(const std::int32_t* close, int count, int n, std::int32_t* out);
inline int TrixFirstValid(int n) { return 3 * (n - 1) + 1; }

// From record n on: U and D, the sums of the rises and falls of the close over
// records i-n+1..i; CMO = 100 x (U - D) / (U + D), 0 when both are 0.
void ComputeChandeMomentum(const std::int32_t* close, int count, int n, std::int32_t* out);
