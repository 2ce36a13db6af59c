/*
 * Turns a price series into point-and-figure boxes, and picks a default box size by building trial
 * charts. BuildPointFigure walks the records once, holding the next level to plot and the level
 * that turns the column; Builder appends each box and updates the caller's state in place.
 * PfDefaultBoxSize runs the same build with growing sizes until the column count is readable.
 */
#include "indicators/pointfigure/pf_build.h"

#include <algorithm>
#include <limits>

namespace {

enum class Trend { Undecided, Rising, Falling };

struct Builder {
    PfState& state;
    std::vector<PfBox>& boxes;
    PackedDate date = 0;

    // Set when a box is refused at the maximum; the loops test it, so the build stops with the
    // boxes it has.
    bool full = false;

    void Add(std::int32_t kind, std::int64_t bottom) {
        if (state.boxCount >= PfMaximumBoxes) {
            full = true;
            return;
        }
        if (state.boxCount >= state.boxCapacity) {
            state.boxCapacity += 32;
            // The vector is as long as boxCapacity, so only its first boxCount entries are plotted
            // boxes.
            boxes.resize(static_cast<std::size_t>(state.boxCapacity));
        }
        boxes[static_cast<std::size_t>(state.boxCount++)] = {kind, state.column, date, static_cast<std::int32_t>(bottom)};
    }
};

}  // namespace

void BuildPointFigure(const PackedDate* dates, const std::int32_t* high, const std::int32_t* low,
                      const std::int32_t* close, int count, PfState& state, std::vector<PfBox>& boxes) {
    if (state.boxSize < PfMinimumBoxSize) state.boxSize = PfMinimumBoxSize;
    if (state.reversal < 1) state.reversal = 1;
    state.column = 1;
    state.boxCount = 0;
    state.boxCapacity = count > 0 ? count : 0;
    boxes.assign(static_cast<std::size_t>(state.boxCapacity), PfBox{});
    if (count <= 0) return;

    // 64-bit levels: a base near the int32 limits stays exact.
    const std::int64_t B = state.boxSize, R = state.reversal;
    std::int64_t g = 0;
    // A first close of 10300 with box size 500 gives 10000. A close of zero or less leaves the
    // base at 0.
    if (close[0] > 0) g = (close[0] / B) * B;  // the largest multiple of B not above the first close
    Builder b{state, boxes};
    Trend trend = Trend::Undecided;
    std::int64_t next = 0, turn = 0;

    // Record 0 only sets the base; plotting starts with record 1.
    for (int i = 1; i < count && !b.full; ++i) {
        const std::int64_t hi = high && low ? high[i] : close[i];
        const std::int64_t lo = high && low ? low[i] : close[i];
        b.date = dates ? dates[i] : 0;
        if (trend == Trend::Undecided) {
            // The rise is tested first, so a record reaching a box both ways starts a rising
            // column.
            if (hi >= g + B) {
                trend = Trend::Rising;
                next = g;
                turn = g - B * R;
            } else if (lo <= g - B) {
                trend = Trend::Falling;
                next = g;
                turn = g + B * R;
            }
        }
        // Not an else of the block above: the record that decides the trend also plots its boxes.
        if (trend == Trend::Rising) {
            // Extending wins over turning: a record that reaches both levels only lengthens the
            // column.
            if (hi >= next) {
                while (hi >= next && !b.full) {
                    b.Add(1, next);
                    next += B;
                    turn += B;
                }
            } else if (lo <= turn) {
                ++state.column;
                // next lies one box above the last one plotted. With size 500 and a last box at
                // 11000 it is 11500, and the new column starts at 10500.
                next -= 2 * B;
                while (lo <= next && !b.full) {
                    b.Add(0, next);
                    next -= B;
                }
                trend = Trend::Falling;
                // next is now one box below the last, so this is R boxes above the last: size 500,
                // reversal 3 and a last box at 9500 give 9000 + 2000 = 11000.
                turn = next + B * (R + 1);
            }
        } else if (trend == Trend::Falling) {
            if (lo <= next) {
                while (lo <= next && !b.full) {
                    b.Add(0, next);
                    next -= B;
                    turn -= B;
                }
            } else if (hi >= turn) {
                ++state.column;
                // The mirror case: from a last box at 9500, next goes from 9000 to 10000.
                next += 2 * B;
                while (hi >= next && !b.full) {
                    b.Add(1, next);
                    next += B;
                }
                trend = Trend::Rising;
                turn = next - B * (R + 1);
            }
        }
    }
}

std::int32_t PfDefaultBoxSize(const PackedDate* dates, const std::int32_t* high, const std::int32_t* low,
                              const std::int32_t* close, int count, std::int32_t reversal) {
    if (!close || count <= 0) return PfMinimumBoxSize;
    std::int64_t top = std::numeric_limits<std::int64_t>::min(), bottom = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < count; ++i) {
        top = std::max<std::int64_t>(top, high && low ? high[i] : close[i]);
        bottom = std::min<std::int64_t>(bottom, high && low ? low[i] : close[i]);
    }
    const std::int64_t least = std::max<std::int64_t>(PfMinimumBoxSize, (top - bottom) / PfReadableBoxes);
    std::vector<PfBox> boxes;
    // The limit keeps 5 x decade within int32.
    for (std::int64_t decade = 1; decade <= std::numeric_limits<std::int32_t>::max() / 5; decade *= 10)
        for (std::int64_t step : {1, 2, 5}) {
            const std::int64_t size = step * decade;
            // Sizes run 1, 2, 5, 10, 20 and so on; a least of 730 makes 1000 the first one tried.
            if (size < least) continue;
            PfState state;
            state.boxSize = static_cast<std::int32_t>(size);
            state.reversal = reversal;
            BuildPointFigure(dates, high, low, close, count, state, boxes);
            if (state.column <= PfReadableColumns) return state.boxSize;
        }
    // Reached when every size tried still gives too many columns.
    return static_cast<std::int32_t>(std::min<std::int64_t>(least, std::numeric_limits<std::int32_t>::max()));
}
