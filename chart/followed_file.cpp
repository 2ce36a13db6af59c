/*
 * Tracks how far a growing text file has been read and decides how to treat each change to it.
 * StartFollowing sets the state after a load, NextFollowStep turns a new file status into a step,
 * and TakeAppended checks and consumes the bytes a Read step asked for. Once gone or reloadDue is
 * set, a file with content gets Reload until StartFollowing resets the state. PlaceArrival stands
 * apart and compares the chart's last two records.
 */
#include "chart/followed_file.h"

#include <algorithm>
#include <string_view>

#include "chart/received_records.h"

namespace {

std::string LastBytes(std::string_view text, std::size_t n) {
    return std::string(text.size() > n ? text.substr(text.size() - n) : text);
}

}  // namespace

void StartFollowing(FollowedFile& f, const FileStatus& now, std::int64_t extent, const std::string& before) {
    f = FollowedFile{};
    f.file = now;
    f.read = extent;
    f.tail = LastBytes(before, FollowTailSize);
    const std::size_t end = before.rfind('\n');
    const std::string_view open = end == std::string::npos ? std::string_view(before) : std::string_view(before).substr(end + 1);
    f.pending = std::string(open.substr(0, FollowLineLimit));
}

FollowPlan NextFollowStep(FollowedFile& f, const FileStatus& now) {
    if (!now.exists) {
        if (f.gone) return {};
        f.gone = true;
        return {FollowStep::Gone};
    }
    if (now.size == 0) {
        // Whatever is written after this is new content, so the old position no longer counts.
        f.reloadDue = true;
        return {FollowStep::Wait};
    }
    if (f.gone || f.reloadDue || now.device != f.file.device || now.inode != f.file.inode || now.size < f.read)
        return {FollowStep::Reload};
    if (now.size == f.read) {
        // Rewritten in place to the same length (a downloader rewriting the last bar).
        if (now.modified != f.file.modified) return {FollowStep::Reload};
        return {};
    }
    FollowPlan plan{FollowStep::Read};
    // Starts early by the tail so that TakeAppended can compare it: with 1000 bytes read, a
    // 64-byte tail and a size of 1050, from is 936 and length 114.
    plan.from = f.read - static_cast<std::int64_t>(f.tail.size());
    plan.length = std::min(now.size - plan.from, FollowReadLimit + static_cast<std::int64_t>(f.tail.size()));
    return plan;
}

bool TakeAppended(FollowedFile& f, const FileStatus& now, const std::string& bytes, std::vector<std::string>& lines) {
    if (bytes.size() < f.tail.size() || bytes.compare(0, f.tail.size(), f.tail) != 0) {
        f.reloadDue = true;
        return false;
    }
    const std::string_view fresh = std::string_view(bytes).substr(f.tail.size());
    for (const char c : fresh) {
        if (c == '\n') {
            // Looks in pending, not in fresh, as the '\r' may have come with an earlier read.
            if (!f.pending.empty() && f.pending.back() == '\r') f.pending.pop_back();
            lines.push_back(std::move(f.pending));
            f.pending.clear();
        } else if (f.pending.size() < FollowLineLimit) {
            f.pending += c;
        }
    }
    // Counts the characters dropped beyond the line limit too, since read is a file position.
    f.read += static_cast<std::int64_t>(fresh.size());
    f.tail = LastBytes(f.tail + std::string(fresh.substr(fresh.size() > FollowTailSize ? fresh.size() - FollowTailSize : 0)),
                       FollowTailSize);
    f.file = now;
    return true;
}

Placement PlaceArrival(const ChartData& chart) {
    // Without an earlier record or dates there is nothing to compare.
    if (chart.count < 2 || !chart.present[SerDate]) return Placement::Append;
    const auto& dates = chart.series[SerDate];
    const std::int64_t last = DateOrder(static_cast<PackedDate>(dates[chart.count - 2]));
    const std::int64_t date = DateOrder(static_cast<PackedDate>(dates[chart.count - 1]));
    if (date != last) return date > last ? Placement::Append : Placement::Refuse;
    if (chart.present[SerTime] && chart.series[SerTime].size() >= static_cast<std::size_t>(chart.count)) {
        const std::int32_t time = chart.series[SerTime][chart.count - 1], lastTime = chart.series[SerTime][chart.count - 2];
        if (time != lastTime) return time > lastTime ? Placement::Append : Placement::Refuse;
    }
    return Placement::Replace;
}
