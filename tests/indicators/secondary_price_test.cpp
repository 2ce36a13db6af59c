// The secondary price graph (row 20): a second ASCII file loaded through the loading
// pipeline, its records lined up with the main chart's by date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/dates.h"
#include "chart_fixture.h"
#include "graph/graph_request.h"
#include "graph/graph_settings.h"
#include "graph/graph_spec.h"
#include "indicators/catalog.h"
#include "indicators/price/price_graph.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "support/temp_dir.h"

namespace {

// The program directory (settings file) of this test program.
TempDir& Home() {
    // Built on first use, so the initialiser of kHomeSet can call this without relying on the
    // order of globals.
    static TempDir home;
    return home;
}
// Initialised along with the file's globals, so the variable is set before a test here asks for
// the settings file.
const bool kHomeSet = [] {
    setenv("VEXLAR_HOME", Home().path().c_str(), 1);
    return true;
}();

// An ASCII file with a layout line and one record per date "MM/DD/YYYY"; close i is
// 20 + i, high close + 1, low close - 1, open close - 0.5.
std::string DatedFile(const std::vector<std::string>& dates) {
    std::string text = "DOHLC\n";
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const double c = 20 + static_cast<double>(i);
        char line[96];
        std::snprintf(line, sizeof line, "%s,%.2f,%.2f,%.2f,%.2f\n", dates[i].c_str(), c - 0.5, c + 1, c - 1, c);
        text += line;
    }
    return text;
}

// One record per day from 2 January 1998, as the main chart has them.
std::string AsciiFile(int records) {
    std::vector<std::string> dates;
    for (int i = 0; i < records; ++i) dates.push_back("01/" + std::string(i + 2 < 10 ? "0" : "") + std::to_string(i + 2) + "/1998");
    return DatedFile(dates);
}

// A main chart with closes 10, 11 and so on, plus the spec of the secondary graph. A test names
// the second file, through UseFile or a stored key, and then sends ReqCreate; points, readouts and
// titles are asked for after that. The group file and the selector are process-wide, so both
// constructor and destructor reset them to keep one test from affecting the next.
struct SecondaryFixture {
    TempDir data;
    ChartData chart;
    GraphSpec spec;
    MessageCapture capture;

    explicit SecondaryFixture(int mainRecords) {
        SetDisplayDateForm('4');  // the secondary title ignores it
        std::vector<double> closes;
        for (int i = 0; i < mainRecords; ++i) closes.push_back(10 + i);
        chart = MakeChart(BarsFromCloses(closes), "DOHLC", "MAIN");
        // The stored security is looked up in the section with this name, [MAIN.CSV].
        std::strcpy(chart.symbol, "MAIN.CSV");
        spec.indicator = GraphKindOf(IndicatorCatalog[RowSecondaryPrice]);
        spec.style = StyleLine;  // a graph without a stored style
        spec.allowedStyles = StylesDefault;
        // This number forms the key 2_Security and appears in the dialog caption as "Graph #2".
        spec.graphNumber = 2;
        SetCurrentGroupFile("");
        SetSecuritySelector(nullptr);
        SetStoredSecurityIgnored(false);
    }
    ~SecondaryFixture() {
        // Drops the secondary data set that belongs to the spec; the request goes out without a
        // chart.
        GraphRequest r = Request(ReqDestroy);
        r.data = nullptr;
        DispatchGraphRequest(r);
        SetSecuritySelector(nullptr);
        SetCurrentGroupFile("");
    }
    // File name, source type and directory joined by commas, the form in which spec.text and the
    // stored key hold a security.
    std::string Reference(const char* file) const { return std::string(file) + ",CSV," + data.path(); }
    void UseFile(const char* name, int records) {
        data.Write(name, AsciiFile(records));
        std::strcpy(spec.text, Reference(name).c_str());
    }
    GraphRequest Request(std::uint32_t code, std::int32_t index = 0, void* result = nullptr) {
        return MakeRequest(spec, chart, code, index, result);
    }
    MsgResult Send(std::uint32_t code, std::int32_t index = 0, void* result = nullptr) {
        GraphRequest r = Request(code, index, result);
        return DispatchGraphRequest(r);
    }
    // Uses a fresh PlotPoint for each query, so no field is left over from an earlier answer.
    PlotPoint Point(std::uint32_t code, std::int32_t i) {
        PlotPoint p;
        Send(code, i, &p);
        return p;
    }
    std::string Readout(std::int32_t i) {
        char text[ReadoutSize];
        Send(ReqReadout, i, text);
        return text;
    }
    std::string Title() {
        char text[TitleSize];
        Send(ReqTitle, 0, text);
        return text;
    }
};

}  // namespace

// The main chart has 01/02 to 01/06; the secondary file other trading days and another
// end: 12/31, 01/03, 01/05, 01/06, 01/07. Each main record shows the secondary record of
// its date, and nothing where the secondary file has none.
TEST(SecondaryPrice, RecordsAreLinedUpByDate) {
    SecondaryFixture f(5);
    f.data.Write("SEC.CSV", DatedFile({"12/31/1997", "01/03/1998", "01/05/1998", "01/06/1998", "01/07/1998"}));
    std::strcpy(f.spec.text, f.Reference("SEC.CSV").c_str());
    ASSERT_EQ(f.Send(ReqCreate), 0);
    const ChartData* sec = SecondaryData(f.spec);
    ASSERT_NE(sec, nullptr);
    ASSERT_EQ(sec->count, 5);

    // A new secondary graph stays a line; the data offer all four styles.
    EXPECT_EQ(f.spec.style, StyleLine);
    EXPECT_EQ(f.spec.allowedStyles, 23);
    EXPECT_GE(f.spec.naturalTop, 25000);  // the secondary's own range
    EXPECT_LE(f.spec.naturalBottom, 19000);

    const struct {
        int main;
        int secondary;  // -1: none of that date
    } matches[] = {{0, -1}, {1, 1}, {2, -1}, {3, 2}, {4, 3}};
    for (const auto& m : matches) {
        SCOPED_TRACE(m.main);
        if (m.secondary < 0) {
            for (std::uint32_t code : {ReqLinePoint, ReqHistogramPoint, ReqBarPoint})
                EXPECT_EQ(f.Point(code, m.main).valid, 0) << code;
            EXPECT_EQ(f.Readout(m.main), std::string(80, ' '));
            continue;
        }
        EXPECT_EQ(f.Point(ReqLinePoint, m.main).end1, 20000 + 1000 * m.secondary);
        EXPECT_EQ(f.Readout(m.main).substr(0, 15), "Date\t" + std::string(m.main == 1 ? "03" : m.main == 3 ? "05" : "06") +
                                                        "/01/1998");
    }
    const PlotPoint bar = f.Point(ReqBarPoint, 4);
    EXPECT_EQ(bar.valid, 1);
    EXPECT_EQ(bar.end1, 24000);
    EXPECT_EQ(bar.end2, 22000);
    EXPECT_EQ(bar.closeTick, 23000);
    EXPECT_EQ(bar.openTick, 22500);
    EXPECT_EQ(f.Point(ReqHistogramPoint, 3).end2, 22000);

    // The overlays run over the secondary closes lined up with the main records, from
    // the first main record with a secondary one; a gap carries the last close.
    SeriesRef ref;
    f.Send(ReqOverlaySeries, 0, &ref);
    EXPECT_EQ(ref.firstValid, 1);
    EXPECT_EQ(ref.shift, 0);
    ASSERT_EQ(ref.count, 5);
    ASSERT_NE(ref.values, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>(ref.values + 1, ref.values + 5), (std::vector<std::int32_t>{21000, 21000, 22000, 23000}));

    // Titles: the first and last secondary records shown, dates month first whatever the
    // display form; none shown gives the description alone.
    f.chart.firstVisible = 0;
    f.chart.lastVisible = 4;
    EXPECT_EQ(f.Title(), "SEC.CSV - 01/03/1998 to 01/06/1998 [23.00 (1.000)]");
    f.chart.firstVisible = 2;
    f.chart.lastVisible = 3;
    EXPECT_EQ(f.Title(), "SEC.CSV - 01/05/1998 to 01/05/1998 [22.00 (1.000)]");
    f.chart.firstVisible = 0;
    f.chart.lastVisible = 0;
    EXPECT_EQ(f.Title().substr(0, 8), "SEC.CSV ");
    EXPECT_EQ(f.Title().find(" - "), std::string::npos);

    EXPECT_TRUE(f.capture.boxes().empty());
}

TEST(SecondaryPrice, TheMainChartsRecordLimitKeepsTheSecondarysLastRecords) {
    SecondaryFixture f(4);  // 01/02 to 01/05
    f.chart.requested = 10;
    f.UseFile("LONG.CSV", 6);  // 01/02 to 01/07
    ASSERT_EQ(f.Send(ReqCreate), 0);
    EXPECT_EQ(f.Point(ReqLinePoint, 0).end1, 20000);
    EXPECT_EQ(f.Point(ReqLinePoint, 3).end1, 23000);

    SecondaryFixture limited(4);
    limited.UseFile("LONG.CSV", 6);
    ASSERT_EQ(limited.Send(ReqCreate), 0);
    EXPECT_EQ(SecondaryData(limited.spec)->count, 4);  // 01/04 to 01/07
    EXPECT_EQ(limited.Point(ReqLinePoint, 1).valid, 0);
    EXPECT_EQ(limited.Point(ReqLinePoint, 2).end1, 22000);  // the file's third close
    EXPECT_EQ(limited.Point(ReqLinePoint, 3).end1, 23000);
}

TEST(SecondaryPrice, StoredStyleIsReplacedOnlyWhenTheDataCannotDrawIt) {
    struct Case {
        const char* layout;
        int stored, style, allowed;
    };
    // With an open all styles are allowed; without one candles go, and close-only data lose bars
    // as well. A stored style outside the set becomes a bar for DHLC and a line for DC, and so
    // does a stored 0 for DC.
    const Case cases[] = {
        {"DOHLC", StyleCandlestick, StyleCandlestick, 23},
        {"DHLC", StyleCandlestick, StyleBar, 7},
        {"DHLC", StyleLine, StyleLine, 7},
        {"DC", StyleBar, StyleLine, 5},
        {"DC", StyleHistogram, StyleHistogram, 5},
        {"DC", 0, StyleLine, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + std::to_string(c.stored));
        SecondaryFixture f(4);
        std::string text = std::string(c.layout) + "\n";
        for (int i = 0; i < 4; ++i) {
            char line[64];
            if (std::strcmp(c.layout, "DC") == 0)
                std::snprintf(line, sizeof line, "01/%02d/1998,%d\n", i + 2, 20 + i);
            else if (std::strcmp(c.layout, "DHLC") == 0)
                std::snprintf(line, sizeof line, "01/%02d/1998,%d,%d,%d\n", i + 2, 21 + i, 19 + i, 20 + i);
            else
                std::snprintf(line, sizeof line, "01/%02d/1998,%d,%d,%d,%d\n", i + 2, 20 + i, 21 + i, 19 + i, 20 + i);
            text += line;
        }
        f.data.Write("S.CSV", text);
        std::strcpy(f.spec.text, f.Reference("S.CSV").c_str());
        // Replaces the StyleLine set by the fixture, and has to come before ReqCreate, which
        // checks the style against the data.
        f.spec.style = c.stored;
        ASSERT_EQ(f.Send(ReqCreate), 0);
        EXPECT_EQ(f.spec.style, c.style);
        EXPECT_EQ(f.spec.allowedStyles, c.allowed);
    }
}

TEST(SecondaryPrice, SecurityComesFromTheStoredKeyOrTheDialog) {
    SecondaryFixture f(4);
    f.data.Write("KEYED.CSV", AsciiFile(4));
    TempDir group;
    group.Write("G.GRP", "[MAIN.CSV]\nGrfCount=1\n2_Security=" + f.Reference("KEYED.CSV") + "\n");
    SetCurrentGroupFile(group.File("G.GRP"));

    ASSERT_EQ(f.Send(ReqCreate), 0);
    EXPECT_STREQ(f.spec.text, f.Reference("KEYED.CSV").c_str());
    ASSERT_NE(SecondaryData(f.spec), nullptr);
    EXPECT_EQ(SecondaryData(f.spec)->count, 4);
    f.Send(ReqDestroy);
    EXPECT_EQ(SecondaryData(f.spec), nullptr);

    // While the chart re-creates its panes the key is ignored and the dialog asked.
    static std::string caption;
    static std::string dir;
    dir = f.data.path();
    f.data.Write("CHOSEN.CSV", AsciiFile(2));
    SetSecuritySelector([](WindowHandle, const char* text, OpenRequest& request) {
        caption = text;
        std::snprintf(request.fileName, sizeof request.fileName, "%s/CHOSEN.CSV", dir.c_str());
        std::snprintf(request.directory, sizeof request.directory, "%s", dir.c_str());
        request.sourceType = SourceAscii;
        return true;
    });
    SetStoredSecurityIgnored(true);
    f.spec.text[0] = '\0';
    ASSERT_EQ(f.Send(ReqCreate), 0);
    SetStoredSecurityIgnored(false);
    EXPECT_EQ(caption, "Secondary Price [Graph #2]");
    EXPECT_STREQ(f.spec.text, f.Reference("CHOSEN.CSV").c_str());  // name and extension only
    EXPECT_EQ(SecondaryData(f.spec)->count, 2);

    // Cancelled: the pane is not created, no message.
    SetSecuritySelector([](WindowHandle, const char*, OpenRequest&) { return false; });
    SetCurrentGroupFile("");
    f.spec.text[0] = '\0';
    EXPECT_EQ(f.Send(ReqCreate), -1);
    // No dialog available: the same.
    SetSecuritySelector(nullptr);
    EXPECT_EQ(f.Send(ReqCreate), -1);
    EXPECT_TRUE(f.capture.boxes().empty());
}

TEST(SecondaryPrice, FailedLoadLeavesAnEmptyPane) {
    SecondaryFixture f(4);
    std::strcpy(f.spec.text, f.Reference("MISSING.CSV").c_str());
    ASSERT_EQ(f.Send(ReqCreate), 0);  // the pane stays
    ASSERT_EQ(f.capture.boxes().size(), 1u);
    EXPECT_EQ(f.capture.boxes()[0].text, "Cannot find or open the requested file!");
    // A failed load still leaves a data set, with no records, so a non-null pointer alone does not
    // mean there is something to draw.
    ASSERT_NE(SecondaryData(f.spec), nullptr);
    EXPECT_EQ(SecondaryData(f.spec)->count, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.Point(ReqLinePoint, i).valid, 0);
        EXPECT_EQ(f.Point(ReqBarPoint, i).valid, 0);
        EXPECT_EQ(f.Readout(i), std::string(80, ' '));
    }
    SeriesRef ref;
    f.Send(ReqOverlaySeries, 0, &ref);
    EXPECT_EQ(ref.values, nullptr);
    // Even without data the range must keep a positive span.
    EXPECT_GT(f.spec.valueTop, f.spec.valueBottom);
}

TEST(SecondaryPrice, SecurityIsSavedWithTheChartAndSurvivesAnAppend) {
    SecondaryFixture f(4);
    f.UseFile("SEC.CSV", 3);
    ASSERT_EQ(f.Send(ReqCreate), 0);

    TempDir group;
    SetCurrentGroupFile(group.File("G.GRP"));
    char target[] = "MAIN.CSV";
    bool handled = false;
    GraphRequest save = f.Request(ReqSaveSettings, 0, target);
    DispatchGraphRequest(save, &handled);
    EXPECT_FALSE(handled);  // declined: the common keys follow
    EXPECT_EQ(ProfileReadText("MAIN.CSV", "2_Security", "", group.File("G.GRP")), f.Reference("SEC.CSV"));
    char standard[] = "STDDFLT";
    save = f.Request(ReqSaveSettings, 0, standard);
    DispatchGraphRequest(save);
    EXPECT_EQ(ProfileReadText("DefaultChart", "2_Security", "", SettingsFile()), f.Reference("SEC.CSV"));

    // A record appended to the main chart: the secondary data set stays, the records
    // shown keep their dates, and the new one is matched too.
    f.data.Write("SEC.CSV", DatedFile({"01/02/1998", "01/03/1998", "01/06/1998"}));
    f.Send(ReqDestroy);
    ASSERT_EQ(f.Send(ReqCreate), 0);
    const ChartData* before = SecondaryData(f.spec);
    EXPECT_EQ(f.Point(ReqLinePoint, 4).valid, 0);  // no main record 4 yet
    f.chart = MakeChart(BarsFromCloses({10, 11, 12, 13, 14}), "DOHLC", "MAIN");
    f.Send(ReqDataAppended);
    EXPECT_EQ(SecondaryData(f.spec), before);
    EXPECT_EQ(f.Point(ReqLinePoint, 1).end1, 21000);
    EXPECT_EQ(f.Point(ReqLinePoint, 3).valid, 0);
    EXPECT_EQ(f.Point(ReqLinePoint, 4).end1, 22000);  // 01/06, appended
}
