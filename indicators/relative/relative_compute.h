// Relative strength, performance and standard deviation over plain arrays.
#pragma once
#include <cstdint>

#include "chart/chart_data.h"
#include "indicators/framework.h"

// Ratio x 10000 of this chart's close to the reference close of the same date
// (whole PackedDate equal); dates without a match in the reference stay 0.
NaturalRange ComputeRelativeStrength(const PackedDate* dates, const std::int32_t* close, int count,
                                   const PackedDate* refDates, const std::int32_t* refClose, int refCount,
                                   std::int32_t* out);

// Percentage gain x 1000 from each record to the last record.
NaturalRange ComputePerformance(const std::int32_t* close, int count, std::int32_t* out);

// Rolling population standard deviation of the close over n records, price x 1000,
// from record n-1 on; the natural bottom is 0.
NaturalRange ComputeStandardDeviation(const std::int32_t* close, int count, int n, std::int32_t* out);
