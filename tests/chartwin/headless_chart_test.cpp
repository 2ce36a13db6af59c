// Charts without a display: a host they fill, and the layout taken from a group file.
#include "chartwin/headless_chart.h"

#include "chart_fixture.h"

namespace {

using HeadlessChartTest = ChartTest;

// TEST.CSV has a section of its own and OTHER.CSV has none, so the second chart falls back to
// DefaultChart.
TEST_F(HeadlessChartTest, GroupFileGivesEachChartItsSectionOrTheGroupDefault) {
    data.Write("TEST.CSV", DailyText(120));
    data.Write("OTHER.CSV", DailyText(80));
    home.Write("G.GRP",
               "[Charts]\nChart1=TEST.CSV,CSV,x\n"
               "[TEST.CSV]\nGrfCount=2\nGrf1=13,RSI\nGrf2=0,Vol\nDataContext=0\n"
               "[DefaultChart]\nGrfCount=1\nGrf1=13,RSI\n");
    std::string error;
    ASSERT_TRUE(UseGroupFile(home.File("G.GRP"), &error)) << error;
    EXPECT_EQ(CurrentGroupFile(), home.File("G.GRP"));
    // Kept in the fixture's host member so that TearDown destroys it along with both charts.
    host = CreateHeadlessHost(700, 500, &error);
    ASSERT_NE(host, nullptr) << error;

    Request("TEST.CSV");
    WindowHandle own = OpenHeadlessChart(host, CurrentOpenRequest());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(ChartDataOf(own)->graphCount, 2);
    // DataContext=0 in the chart's own section makes it weekly; the default section lacks the key,
    // which leaves the other chart daily.
    EXPECT_EQ(ChartDataOf(own)->period, PeriodWeekly);
    EXPECT_EQ(GetWndText(own), "TEST.CSV");
    const Rect r = GetClientRect(own);
    EXPECT_EQ(r.right, 700);
    EXPECT_EQ(r.bottom, 500);

    Request("OTHER.CSV");
    WindowHandle other = OpenHeadlessChart(host, CurrentOpenRequest());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ChartDataOf(other)->graphCount, 1) << "the group's default chart";
    EXPECT_EQ(ChartDataOf(other)->period, PeriodDaily);
}

TEST_F(HeadlessChartTest, MissingOrUnreadableGroupFileChangesNothing) {
    SetCurrentGroupFile("");
    // The three paths are a file that does not exist, a directory and an empty name. Each must
    // fail with a message that mentions the group file and leave the current one as it was.
    for (const std::string& path : {home.File("NONE.GRP"), home.path(), std::string()}) {
        std::string error;
        EXPECT_FALSE(UseGroupFile(path, &error)) << path;
        EXPECT_NE(error.find("group file"), std::string::npos);
        EXPECT_EQ(CurrentGroupFile(), "");
    }
}

}  // namespace
