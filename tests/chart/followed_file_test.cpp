// What a followed file's new state asks of the chart, the appended bytes cut into
// lines, and where an arriving record goes against the last one.
#include <gtest/gtest.h>

#include "chart/dates.h"
#include "chart/followed_file.h"

namespace {

FileStatus State(std::int64_t size, std::uint64_t inode = 7, std::int64_t modified = 1) {
    FileStatus s;
    s.exists = true;
    s.device = 1;
    s.inode = inode;
    s.size = size;
    s.modified = modified;
    return s;
}

// Follows a file whose content is `text` once loaded; `file` is what it holds later.
struct Follower {
    FollowedFile f;
    std::string file;
    std::int64_t modified = 1;
    explicit Follower(const std::string& text) : file(text) {
        StartFollowing(f, State(size()), size(), file);
    }
    std::int64_t size() const { return static_cast<std::int64_t>(file.size()); }
    // The lines a change to the file's content delivers; `step` the plan's step.
    std::vector<std::string> Change(const std::string& now, FollowStep* step = nullptr) {
        file = now;
        ++modified;
        const FileStatus s = State(size(), 7, modified);
        const FollowPlan plan = NextFollowStep(f, s);
        if (step) *step = plan.step;
        std::vector<std::string> lines;
        if (plan.step == FollowStep::Read) {
            EXPECT_TRUE(TakeAppended(f, s, file.substr(plan.from, plan.length), lines));
        }
        return lines;
    }
};

TEST(FollowedFileTest, AppendedBytesBecomeCompleteLinesAndAPartialLineWaitsForItsEnd) {
    Follower w("DOHLCV\n1/2/98,1,2,3,4,5\n");
    EXPECT_TRUE(w.Change(w.file + "1/5/98,1,2").empty());  // half a line: nothing yet
    EXPECT_EQ(w.Change(w.file + ",3,4,5\r\n1/6/98,1,2,3,4,5\n1/7"),
              (std::vector<std::string>{"1/5/98,1,2,3,4,5", "1/6/98,1,2,3,4,5"}));
    EXPECT_EQ(w.Change(w.file + "/98,9\n"), std::vector<std::string>{"1/7/98,9"});
    FollowStep step{};
    EXPECT_TRUE(w.Change(w.file, &step).empty());  // touched, same length: rewritten in place
    EXPECT_EQ(step, FollowStep::Reload);
}

TEST(FollowedFileTest, ALastLineWithoutItsEndAtLoadIsTakenAgainWhenItEnds) {
    Follower w("DOHLCV\n1/2/98,1,2,3,4,5\n1/5/98,1,2");
    EXPECT_EQ(w.Change(w.file + ",3,4,5\n"), std::vector<std::string>{"1/5/98,1,2,3,4,5"});
}

TEST(FollowedFileTest, ReplacedCutEmptiedRewrittenOrReturningFilesAreReloaded) {
    const std::string text = "DOHLCV\n1/2/98,1,2,3,4,5\n1/5/98,1,2,3,4,5\n";
    struct Case {
        const char* what;
        FileStatus now;
        FollowStep step;
    };
    const Case cases[] = {
        {"replaced by a rename", State(80, 8), FollowStep::Reload},
        {"cut", State(10), FollowStep::Reload},
        {"emptied for a rewrite", State(0), FollowStep::Wait},
        {"unchanged", State(static_cast<std::int64_t>(text.size())), FollowStep::Nothing},
        {"grown", State(80), FollowStep::Read},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Follower w(text);
        EXPECT_EQ(NextFollowStep(w.f, c.now).step, c.step);
    }

    // An emptied file is reloaded once it holds its records again, even when longer.
    Follower emptied(text);
    ASSERT_EQ(NextFollowStep(emptied.f, State(0)).step, FollowStep::Wait);
    EXPECT_EQ(NextFollowStep(emptied.f, State(90)).step, FollowStep::Reload);

    // Rewritten whole and longer on the same inode: the bytes before the last read
    // differ, so nothing is taken and a reload is due.
    Follower rewritten(text);
    const std::string other = "DOHLCV\n2/2/98,1,2,3,4,5\n2/5/98,1,2,3,4,5\n2/6/98,1,2,3,4,5\n";
    const FollowPlan plan = NextFollowStep(rewritten.f, State(static_cast<std::int64_t>(other.size()), 7, 2));
    ASSERT_EQ(plan.step, FollowStep::Read);
    std::vector<std::string> lines;
    EXPECT_FALSE(TakeAppended(rewritten.f, State(static_cast<std::int64_t>(other.size()), 7, 2),
                              other.substr(plan.from, plan.length), lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(NextFollowStep(rewritten.f, State(static_cast<std::int64_t>(other.size()), 7, 2)).step,
              FollowStep::Reload);

    // Gone is said once; the file coming back is reloaded.
    Follower gone(text);
    EXPECT_EQ(NextFollowStep(gone.f, FileStatus{}).step, FollowStep::Gone);
    EXPECT_EQ(NextFollowStep(gone.f, FileStatus{}).step, FollowStep::Nothing);
    EXPECT_EQ(NextFollowStep(gone.f, State(static_cast<std::int64_t>(text.size()))).step, FollowStep::Reload);
}

TEST(FollowedFileTest, LongAppendsAreReadInBoundedPiecesAndEndlessLinesKeptBounded) {
    Follower w("DC\n1/2/98,1\n");
    std::string big = w.file;
    for (int i = 0; i < 200000; ++i) big += "1/5/98,1\n";
    big += std::string(3 * FollowLineLimit, 'x');
    w.file = big;
    std::size_t lines = 0;
    for (int reads = 0;; ++reads) {
        ASSERT_LT(reads, 10);
        const FileStatus s = State(w.size(), 7, 5);
        const FollowPlan plan = NextFollowStep(w.f, s);
        if (plan.step != FollowStep::Read) break;
        EXPECT_LE(plan.length, FollowReadLimit + static_cast<std::int64_t>(FollowTailSize));
        std::vector<std::string> taken;
        ASSERT_TRUE(TakeAppended(w.f, s, w.file.substr(plan.from, plan.length), taken));
        lines += taken.size();
    }
    EXPECT_EQ(lines, 200000u);
    EXPECT_EQ(w.f.read, w.size());
    EXPECT_EQ(w.f.pending.size(), FollowLineLimit);
}

TEST(FollowedFileTest, ArrivalsAgainstTheLastRecord) {
    struct Case {
        PackedDate last, date;
        std::int32_t lastTime, time;  // -1: no time series
        Placement placement;
    };
    const PackedDate d = PackDate(2024, 3, 8);
    const Case cases[] = {
        {d, PackDate(2024, 3, 11), -1, -1, Placement::Append},
        {d, d, -1, -1, Placement::Replace},
        {d, PackDate(2024, 3, 7), -1, -1, Placement::Refuse},
        {d, PackDate(2023, 12, 31), -1, -1, Placement::Refuse},
        {d, d, 93000, 93000, Placement::Replace},
        {d, d, 93000, 93100, Placement::Append},
        {d, d, 93100, 93000, Placement::Refuse},
        {d, PackDate(2024, 3, 9), 160000, 93000, Placement::Append},
    };
    for (const Case& c : cases) {
        ChartData chart;
        chart.count = 2;
        chart.present[SerDate] = true;
        chart.series[SerDate] = {static_cast<std::int32_t>(c.last), static_cast<std::int32_t>(c.date)};
        if (c.time >= 0) {
            chart.present[SerTime] = true;
            chart.series[SerTime] = {c.lastTime, c.time};
        }
        EXPECT_EQ(PlaceArrival(chart), c.placement) << c.date << " " << c.time;
    }
}

}  // namespace
