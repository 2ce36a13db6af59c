// The secondary price graph (row 20): a second ASCII file loaded through the loading
// pipeline, aligned on the last record of the main chart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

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

// An ASCII file with a layout line and one record per trading day from 2 January 1998;
// close i is 20 + i, high close + 1, low close - 1, open close - 0.5.
std::string AsciiFile(int records) {
    std::string text = "DOHLC\n";
    for (int i = 0; i < records; ++i) {
        const double c = 20 + i;
        char line[96];
        // The day is i + 2, so at most 30 records fit into January. Record 0 reads
        // 01/02/1998,19.50,21.00,19.00,20.00, in the column order of the layout line.
        std::snprintf(line, sizeof line, "01/%02d/1998,%.2f,%.2f,%.2f,%.2f\n", i + 2, c - 0.5, c + 1, c - 1, c);
        text += line;
    }
    return text;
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

TEST(SecondaryPrice, FewerRecordsThanTheMainChartStartLate) {
    SecondaryFixture f(5);
    f.UseFile("SEC.CSV", 3);
    ASSERT_EQ(f.Send(ReqCreate), 0);
    const ChartData* sec = SecondaryData(f.spec);
    ASSERT_NE(sec, nullptr);
    ASSERT_EQ(sec->count, 3);
    EXPECT_EQ(f.spec.days[0], 2);  // offset = 5 - 3

    // A new secondary graph stays a line; the data offer all four styles.
    EXPECT_EQ(f.spec.style, StyleLine);
    EXPECT_EQ(f.spec.allowedStyles, 23);
    // High max 23000, low min 19000: span 4000, step 500.
    EXPECT_EQ(f.spec.naturalTop, 23500);
    EXPECT_EQ(f.spec.naturalBottom, 19000);
    EXPECT_EQ(f.spec.valueTop, 23500);

    // The first two main records show nothing; record 2 shows secondary record 0.
    for (std::uint32_t code : {ReqLinePoint, ReqHistogramPoint, ReqBarPoint}) {
        EXPECT_EQ(f.Point(code, 0).valid, 0) << code;
        EXPECT_EQ(f.Point(code, 1).valid, 0) << code;
    }
    EXPECT_EQ(f.Point(ReqLinePoint, 2).end1, 20000);
    // Main record 4 minus the offset 2 is secondary record 2: close 22, high 23, low 21, open
    // 21.5.
    const PlotPoint bar = f.Point(ReqBarPoint, 4);
    EXPECT_EQ(bar.valid, 1);
    EXPECT_EQ(bar.end1, 23000);
    EXPECT_EQ(bar.end2, 21000);
    EXPECT_EQ(bar.closeTick, 22000);
    EXPECT_EQ(bar.openTick, 21500);
    const PlotPoint hist = f.Point(ReqHistogramPoint, 3);
    EXPECT_EQ(hist.fromScaleBottom, 1);
    EXPECT_EQ(hist.end2, 21000);

    // A main record with no secondary counterpart reads as 80 blanks and not as an empty string.
    EXPECT_EQ(f.Readout(1), std::string(80, ' '));
    // Unlike the title, the readout follows the display form, so 2 January prints day first.
    // Secondary record 0 has no predecessor, hence a change of 0.
    EXPECT_EQ(f.Readout(2), "Date\t02/01/1998\nClose\t20.00 (0.000)");
    EXPECT_EQ(f.Readout(4), "Date\t04/01/1998\nClose\t22.00 (1.000)");

    // The overlays start at record `offset`.
    SeriesRef ref;
    f.Send(ReqOverlaySeries, 0, &ref);
    EXPECT_EQ(ref.firstValid, 2);
    // The values pointer is not moved, so main record r is found at values[r - shift].
    EXPECT_EQ(ref.shift, 2);
    EXPECT_EQ(ref.values, sec->series[SerClose].data());
    EXPECT_EQ(ref.count, 3);

    // Titles: dates month first whatever the display form; the whole visible range
    // before the secondary data gives the description alone.
    f.chart.firstVisible = 0;
    f.chart.lastVisible = 4;
    // Main record 0 lies before the secondary data, so the title starts at the first secondary
    // date instead.
    EXPECT_EQ(f.Title(), "SEC.CSV - 01/02/1998 to 01/04/1998 [22.00 (1.000)]");
    f.chart.firstVisible = 3;
    EXPECT_EQ(f.Title(), "SEC.CSV - 01/03/1998 to 01/04/1998 [22.00 (1.000)]");
    f.chart.firstVisible = 0;
    f.chart.lastVisible = 1;
    EXPECT_EQ(f.Title(), "SEC.CSV []");

    EXPECT_TRUE(f.capture.boxes().empty());
}

TEST(SecondaryPrice, MoreRecordsThanTheMainChartLineUpTheLastOnes) {
    SecondaryFixture f(4);
    f.chart.requested = 10;  // the record limit of the secondary load
    f.UseFile("LONG.CSV", 6);
    ASSERT_EQ(f.Send(ReqCreate), 0);
    // 4 - 6 = -2: a negative offset skips the oldest secondary records, which have no main record
    // to stand under.
    EXPECT_EQ(f.spec.days[0], -2);
    EXPECT_EQ(f.Point(ReqLinePoint, 0).end1, 22000);  // secondary record 2
    EXPECT_EQ(f.Point(ReqLinePoint, 3).end1, 25000);  // the last records line up
    // Record 4 is past the main chart, and 4 + 2 = 6 is past the six secondary records too.
    EXPECT_EQ(f.Point(ReqLinePoint, 4).valid, 0);
    EXPECT_EQ(f.Readout(0), "Date\t04/01/1998\nClose\t22.00 (1.000)");
    SeriesRef ref;
    f.Send(ReqOverlaySeries, 0, &ref);
    EXPECT_EQ(ref.shift, -2);
    // The shift stays negative, but the first valid record cannot go below 0.
    EXPECT_EQ(ref.firstValid, 0);
    EXPECT_EQ(ref.count, 6);
    f.chart.firstVisible = 1;
    f.chart.lastVisible = 3;
    // Main records 1 to 3 are secondary records 3 to 5, that is 5 to 7 January.
    EXPECT_EQ(f.Title(), "LONG.CSV - 01/05/1998 to 01/07/1998 [25.00 (1.000)]");

    // The main chart's record limit applies: only the last four records are loaded.
    SecondaryFixture limited(4);
    limited.UseFile("LONG.CSV", 6);
    ASSERT_EQ(limited.Send(ReqCreate), 0);
    EXPECT_EQ(SecondaryData(limited.spec)->count, 4);
    EXPECT_EQ(limited.spec.days[0], 0);
    // The same close as above, reached differently: the two oldest records were dropped at
    // loading, so the offset is 0.
    EXPECT_EQ(limited.Point(ReqLinePoint, 0).end1, 22000);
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
    // The section must match chart.symbol and the leading 2 must match graphNumber, or the key is
    // not found.
    group.Write("G.GRP", "[MAIN.CSV]\nGrfCount=1\n2_Security=" + f.Reference("KEYED.CSV") + "\n");
    SetCurrentGroupFile(group.File("G.GRP"));

    ASSERT_EQ(f.Send(ReqCreate), 0);
    EXPECT_STREQ(f.spec.text, f.Reference("KEYED.CSV").c_str());
    ASSERT_NE(SecondaryData(f.spec), nullptr);
    EXPECT_EQ(SecondaryData(f.spec)->count, 4);
    EXPECT_EQ(f.spec.days[0], 0);
    f.Send(ReqDestroy);
    EXPECT_EQ(SecondaryData(f.spec), nullptr);

    // While the chart re-creates its panes the key is ignored and the dialog asked.
    static std::string caption;
    // Static so that the selector lambda, which captures nothing, can still use it; it is assigned
    // separately because a static initialiser runs only once.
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
    // The group file still names KEYED.CSV, so without this flag the stored key would be used and
    // the dialog not asked.
    SetStoredSecurityIgnored(true);
    f.spec.text[0] = '\0';
    ASSERT_EQ(f.Send(ReqCreate), 0);
    SetStoredSecurityIgnored(false);
    EXPECT_EQ(caption, "Secondary Price [Graph #2]");
    EXPECT_STREQ(f.spec.text, f.Reference("CHOSEN.CSV").c_str());  // name and extension only
    EXPECT_EQ(SecondaryData(f.spec)->count, 2);
    EXPECT_EQ(f.spec.days[0], 2);

    // Cancelled: the pane is not created, no message.
    SetSecuritySelector([](WindowHandle, const char*, OpenRequest&) { return false; });
    // Clears the group file so that the stored key cannot supply a security before the selector is
    // reached.
    SetCurrentGroupFile("");
    f.spec.text[0] = '\0';
    // -1 refuses the creation, unlike a failed load, which replies 0 and keeps the pane.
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
    // The file does not exist yet; saving creates it.
    SetCurrentGroupFile(group.File("G.GRP"));
    char target[] = "MAIN.CSV";
    bool handled = false;
    GraphRequest save = f.Request(ReqSaveSettings, 0, target);
    DispatchGraphRequest(save, &handled);
    EXPECT_FALSE(handled);  // declined: the common keys follow
    EXPECT_EQ(ProfileReadText("MAIN.CSV", "2_Security", "", group.File("G.GRP")), f.Reference("SEC.CSV"));
    // The target name decides where the key goes: a symbol writes to its own section of the group
    // file, STDDFLT to DefaultChart in the settings file.
    char standard[] = "STDDFLT";
    save = f.Request(ReqSaveSettings, 0, standard);
    DispatchGraphRequest(save);
    EXPECT_EQ(ProfileReadText("DefaultChart", "2_Security", "", SettingsFile()), f.Reference("SEC.CSV"));

    // A record appended to the main chart: the secondary data set stays, and so does
    // the alignment of the records already shown.
    const ChartData* before = SecondaryData(f.spec);
    f.chart = MakeChart(BarsFromCloses({10, 11, 12, 13, 14}), "DOHLC", "MAIN");
    f.Send(ReqDataAppended);
    EXPECT_EQ(SecondaryData(f.spec), before);
    // The offset is still 4 - 3 = 1. Worked out again for five records it would be 2, and the
    // records already shown would slide by one.
    EXPECT_EQ(f.Point(ReqLinePoint, 1).end1, 20000);
    EXPECT_EQ(f.Point(ReqLinePoint, 3).end1, 22000);
    // 4 - 1 = 3 is past the last secondary record, so the appended record shows nothing.
    EXPECT_EQ(f.Point(ReqLinePoint, 4).valid, 0);
}
