// Following a data file as another program writes it: what the file's new state asks
// of the chart (read the bytes appended since the last read, reload it, or wait), the
// appended bytes cut into complete lines (a last line without its end waits for it),
// and where a record that arrives goes against the chart's last one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "platform/files.h"


// What is known of a followed file between two of its changes.
struct FollowedFile {
    FileStatus file;            // as last seen
    std::int64_t read = 0;     // bytes taken from the file (a pending line included)
    std::string tail;          // the last bytes before `read`, to tell that they are still there
    std::string pending;       // the last line read, without its end yet
    bool gone = false;         // the file was missing when last looked at
    bool reloadDue = false;    // the file was cut or replaced: only a reload brings it back
};

// The most bytes kept of the file before `read`, and of a line still waiting for its end.
inline constexpr std::size_t FollowTailSize = 64;
inline constexpr std::size_t FollowLineLimit = 4096;
// The most bytes one read takes; the rest waits for the next.
inline constexpr std::int64_t FollowReadLimit = 1 << 20;

enum class FollowStep {
    Nothing,  // no change that concerns the chart
    Read,     // read `length` bytes at `from` and hand them to TakeAppended
    Reload,   // the file was rewritten, cut, replaced or came back: load it again
    Gone,     // the file is gone (just now: it was there when last seen)
    Wait,     // the file is empty, as while a writer rewrites it; look again at its next change
};
struct FollowPlan {
    FollowStep step = FollowStep::Nothing;
    std::int64_t from = 0, length = 0;
};

// Starts following a file loaded up to `extent` bytes: `before` holds the bytes that end
// at `extent` (at most FollowLineLimit). The bytes after the last line end in it are a
// line without its end: its end makes it a record again (the chart's last, updated).
void StartFollowing(FollowedFile& f, const FileStatus& now, std::int64_t extent, const std::string& before);

// What the file's state `now` asks for, noting it in `f`. A missing file is Gone once; a
// file that comes back, is on another inode, is shorter than what was read, or changed
// without growing is reloaded; an empty one is waited for (and reloaded once written); a
// longer one is read from just before the last read (the bytes kept in `tail`, so that a
// rewrite of the whole file is seen).
FollowPlan NextFollowStep(FollowedFile& f, const FileStatus& now);

// The complete lines of the bytes read as PlanFollow asked (`bytes` starts at its
// `from`), without their line ends; false when the bytes before the last read are no
// longer those read (the file was rewritten): then nothing is taken and a reload is due.
bool TakeAppended(FollowedFile& f, const FileStatus& now, const std::string& bytes, std::vector<std::string>& lines);

// Where a record stored at count - 1 goes against the chart's last record before it.
enum class Placement {
    Append,   // later than the last record
    Replace,  // the same date (and time of day, for intraday data): takes its place
    Refuse,   // earlier
};
Placement PlaceArrival(const ChartData& chart);
