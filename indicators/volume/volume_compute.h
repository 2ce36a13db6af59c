// The volume family over plain arrays. close/high/low are prices x 1000, volume
// plain shares. Each fills out[0..count-1] and returns the natural range after
// the equal-range rule.
#pragma once
#include <cstdint>

#include "indicators/framework.h"

NaturalRange ComputeOnBalanceVolume(const std::int32_t* close, const std::int32_t* volume, int count, std::int32_t* out);
NaturalRange ComputeNegativeVolumeTrend(const std::int32_t* close, const std::int32_t* volume, int count,
                                      std::int32_t* out);
NaturalRange ComputePositiveVolumeTrend(const std::int32_t* close, const std::int32_t* volume, int count,
                                      std::int32_t* out);

enum VolumeIndexKind { VolumeIndexNegative = 0, VolumeIndexPositive = 1 };
// Starts at 100000; steps by the percentage change x 1000 (no compounding) on the
// records whose volume fell (negative index) or rose (positive index).
NaturalRange ComputeVolumeIndex(const std::int32_t* close, const std::int32_t* volume, int count, VolumeIndexKind kind,
                              std::int32_t* out);

NaturalRange ComputeWeightedClose(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int count,
                                std::int32_t* out);
// The range starts at 0 .. 0 so that it always contains 0.
NaturalRange ComputeVolumeAccumulation(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close,
                                     const std::int32_t* volume, int count, std::int32_t* out);

// The divisor that brings the force (price change x volume) to a readable size:
// half the first nonzero close when the data are not intraday and the largest
// volume exceeds 150; otherwise 1.
std::int32_t ForceDivisor(const std::int32_t* close, int count, int period, std::int32_t volumeMaximum);
NaturalRange ComputeForceIndex(const std::int32_t* close, const std::int32_t* volume, int count, int n,
                             std::int32_t divisor, std::int32_t* out);

// Natural range of the Volume and Open Interest graphs from the chart's stored
// maximum and minimum of the series.
NaturalRange VolumeRange(std::int32_t maximum, std::int32_t minimum);        // equal: +1 / -1
NaturalRange OpenInterestRange(std::int32_t maximum, std::int32_t minimum);  // equal: the equal-range rule
