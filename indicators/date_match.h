// Lines the records of one chart up with those of another by date.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "chart/chart_data.h"

// The reference records ordered by date, then by index: the first reference record of a
// date at or after index `from` is one binary search away.
struct DateIndex {
    std::vector<std::pair<PackedDate, int>> entries;
    DateIndex(const PackedDate* dates, int count) {
        entries.reserve(count > 0 ? count : 0);
        for (int r = 0; r < count; ++r) entries.push_back({dates[r], r});
        std::sort(entries.begin(), entries.end());
    }
    int Find(PackedDate date, int from) const {
        auto it = std::lower_bound(entries.begin(), entries.end(), std::make_pair(date, from));
        return it != entries.end() && it->first == date ? it->second : -1;
    }
};

// Calls take(i, r) for each record i in order, r the reference record of the same date
// (whole PackedDate equal) or -1. Each record is matched with the first reference record
// of its date at or after the one after the previous match; after a miss the search
// starts again at the first, so repeated dates pair up in order. Where the dates run
// together the next reference record is the match; elsewhere the index answers, so the
// work stays linear in the records whatever the dates.
template <class Take>
void ForEachDateMatch(const PackedDate* dates, int count, const PackedDate* refDates, int refCount, Take take) {
    std::unique_ptr<DateIndex> index;
    int p = 0;
    for (int i = 0; i < count; ++i) {
        int r = -1;
        if (p < refCount && refDates[p] == dates[i]) {
            r = p;
        } else if (p < refCount) {
            if (!index) index = std::make_unique<DateIndex>(refDates, refCount);
            r = index->Find(dates[i], p);
        }
        take(i, r);
        p = r >= 0 ? r + 1 : 0;
    }
}
