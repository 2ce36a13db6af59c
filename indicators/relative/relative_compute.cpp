#include "indicators/relative/relative_compute.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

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

}  // namespace

NaturalRange ComputeRelativeStrength(const PackedDate* dates, const std::int32_t* close, int count,
                                   const PackedDate* refDates, const std::int32_t* refClose, int refCount,
                                   std::int32_t* out) {
    // Each record is matched with the first reference record of its date at or after the
    // one after the previous match; after a miss the search starts again at the first.
    // Where the dates run together the next reference record is the match; elsewhere
    // the index answers, so the work stays linear in the records whatever the dates.
    NaturalRange range;
    std::unique_ptr<DateIndex> index;
    int p = 0;
    for (int i = 0; i < count; ++i) {
        out[i] = 0;
        int r = -1;
        if (p < refCount && refDates[p] == dates[i]) {
            r = p;
        } else if (p < refCount) {
            if (!index) index = std::make_unique<DateIndex>(refDates, refCount);
            r = index->Find(dates[i], p);
        }
        if (r >= 0) {
            out[i] = refClose[r] != 0 ? TruncToInt32(static_cast<double>(close[i]) / refClose[r] * 10000.0) : 0;
            range.Take(out[i]);
            p = r + 1;
        } else {
            p = 0;
        }
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    return range;
}

NaturalRange ComputePerformance(const std::int32_t* c, int count, std::int32_t* out) {
    NaturalRange range;
    if (count > 0) {
        const double last = c[count - 1];
        for (int i = 0; i < count; ++i) {
            out[i] = c[i] != 0 ? TruncToInt32((last - c[i]) / c[i] * 100000.0) : 0;
            range.Take(out[i]);
        }
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    return range;
}

NaturalRange ComputeStandardDeviation(const std::int32_t* c, int count, int n, std::int32_t* out) {
    NaturalRange range;
    for (int i = 0; i < count; ++i) out[i] = 0;
    if (n >= 1 && n <= count) {
        double sum = 0, sumsq = 0;
        for (int j = 0; j < n - 1; ++j) {
            double x = c[j] / 1000.0;
            sum += x;
            sumsq += x * x;
        }
        for (int i = n - 1; i < count; ++i) {
            double x = c[i] / 1000.0;
            sum += x;
            sumsq += x * x;
            double var = (n * sumsq - sum * sum) / n;
            double sd = var > 0 ? std::sqrt(var / n) : 0.0;
            out[i] = TruncToInt32((sd + 0.0005) * 1000.0);
            range.Take(out[i]);
            double old = c[i - n + 1] / 1000.0;
            sum -= old;
            sumsq -= old * old;
        }
    }
    ApplyEqualRangeRule(range.top, range.bottom);
    range.bottom = 0;
    return range;
}
