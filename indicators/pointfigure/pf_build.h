// The point-and-figure box list: columns of X (rising) and O (falling) boxes,
// a new column starting only when the price reverses by the reversal count.
#pragma once
#include <cstdint>
#include <vector>

#include "chart/chart_data.h"

// One box, 16 bytes: kind (1 X, 0 O), column number, date of the record that
// created it, bottom of the box (price x 1000). A box spans bottom .. bottom + box size.
struct PfBox {
    std::int32_t kind;
    std::int32_t column;
    PackedDate date;
    std::int32_t bottom;
};
static_assert(sizeof(PfBox) == 16);

// The 32-byte state block kept beside the box list.
struct PfState {
    std::int32_t boxCount = 0;
    std::int32_t boxCapacity = 0;
    std::int32_t column = 1;
    std::int32_t boxSize = 0;
    std::int32_t reversal = 3;
    std::int32_t type = 0;
    std::int32_t reserved = 0;
    std::int32_t usesHighLow = 0;
};
static_assert(sizeof(PfState) == 32);

// The smallest box the build accepts (one price unit x 1000): a smaller box
// would never reach the first close.
inline constexpr std::int32_t PfMinimumBoxSize = 1;

// The most boxes a list holds: the painter's box-count reply (request 1085) carries
// the count in 16 bits. A build that would exceed it stops at this many boxes.
inline constexpr std::int32_t PfMaximumBoxes = 65535;

// What a default box size keeps readable: at most this many columns (500 pixels at
// the default marker width), and at most this many boxes over the price range.
inline constexpr int PfReadableColumns = 50;
inline constexpr int PfReadableBoxes = 100;

// Default box size, while none is saved: the smallest round size (1, 2 or 5 times a
// power of ten, in price units x 1000) of at least a PfReadableBoxes-th of the range
// of the probes (high and low, or the close) whose chart of these records has at most
// PfReadableColumns columns with `reversal`. A tenth of the close range alone gives
// the longest histories two or three columns.
std::int32_t PfDefaultBoxSize(const PackedDate* dates, const std::int32_t* high, const std::int32_t* low,
                              const std::int32_t* close, int count, std::int32_t reversal);

// Builds the box list from the chart's records. state.boxSize and state.reversal
// must be set (a box size below PfMinimumBoxSize is raised to it, a reversal below 1
// to 1); high and low may be null (the close is used for both probes). The list
// grows in steps of 32 boxes from an initial capacity of one box per record.
void BuildPointFigure(const PackedDate* dates, const std::int32_t* high, const std::int32_t* low,
                      const std::int32_t* close, int count, PfState& state, std::vector<PfBox>& boxes);
