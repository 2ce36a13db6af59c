// The trend, money-flow and swing indicators against the published reference tables
// of ../shared/data/golden/atoz.txt, end to end: each table's inputs are written to a
// CSV file, loaded by `--dump` as the program loads a chart (prices truncated to
// thousandths), and every value of the table is compared with the dumped column from
// the record where the table starts; the record before must not be drawn. Each
// tolerance covers what the truncated inputs move (for the money flow index, a
// typical price that truncation makes equal to or lower than the one before turns
// that record's flow around) and the program's truncated thousandths; the worst
// difference found is printed. golden_exact_test.cpp holds the formulas to the
// tables with exact inputs. Skips when the reference data are absent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/dump.h"
#include "series_fixture.h"

namespace {

struct Inputs {
    std::vector<double> high, low, close, volume;
};

// One column of the dump: its cells ("-" or an integer), one per record.
using Column = std::vector<std::string>;

class GoldenDump : public GoldenTableTest {
protected:
    void SetUp() override {
        GoldenTableTest::SetUp();
        if (IsSkipped()) return;
        dir = std::filesystem::path(VEXLAR_BINARY_DIR) / "tests" / "golden_dump_home" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        setenv("VEXLAR_HOME", dir.c_str(), 1);
    }

    // Writes the records as "date,open,high,low,close,volume" (the open is the close;
    // absent series repeat the close, absent volume is 0).
    void WriteData(const Inputs& in) {
        std::ofstream out(dir / "G.CSV");
        out.precision(12);  // every digit of the table (the default six would round)
        const std::size_t n = in.close.empty() ? in.high.size() : in.close.size();
        for (std::size_t i = 0; i < n; ++i) {
            const double c = in.close.empty() ? in.low[i] : in.close[i];
            const double h = in.high.empty() ? c : in.high[i];
            const double l = in.low.empty() ? c : in.low[i];
            out << 1 + i / 28 << '/' << 1 + i % 28 << "/2019," << c << ',' << h << ',' << l << ',' << c << ','
                << (in.volume.empty() ? 0.0 : in.volume[i]) << '\n';
        }
        records = static_cast<int>(n);
    }

    // Runs the dump with one --indicator per selector; the columns after the series.
    std::vector<Column> Dump(const std::vector<std::string>& selectors) {
        std::vector<std::string> args;
        for (const std::string& s : selectors) {
            args.push_back("--indicator");
            args.push_back(s);
        }
        args.push_back((dir / "G.CSV").string());
        std::vector<const char*> argv;
        for (const std::string& a : args) argv.push_back(a.c_str());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int rc = RunDump(static_cast<int>(argv.size()), argv.data());
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 0) << err;
        std::vector<Column> columns(selectors.size());
        std::stringstream lines(out);
        std::string line;
        int seen = 0;
        while (std::getline(lines, line)) {
            if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
            std::vector<std::string> cells;
            std::stringstream fields(line);
            std::string cell;
            while (std::getline(fields, cell, '\t')) cells.push_back(cell);
            // the date, the series the loader kept (it drops a volume of 0 throughout and
            // high, low and open equal to the close), then the columns
            const std::size_t series = cells.size() - selectors.size();
            EXPECT_GE(series, 2u) << line;
            for (std::size_t k = 0; k < selectors.size(); ++k) columns[k].push_back(cells[series + k]);
            ++seen;
        }
        EXPECT_EQ(seen, records);
        return columns;
    }

    // Compares the column (in `unit` per display unit) with the table, which ends at
    // the last record. Returns the worst difference.
    double Compare(const Column& column, const std::vector<double>& expected, double unit, double tolerance,
                   const char* what) {
        const int first = records - static_cast<int>(expected.size());
        double worst = 0.0;
        EXPECT_EQ(static_cast<int>(column.size()), records) << what;
        if (static_cast<int>(column.size()) != records) return worst;
        if (first > 0) EXPECT_EQ(column[first - 1], "-") << what << ": drawn before the table starts";
        for (std::size_t j = 0; j < expected.size(); ++j) {
            const std::string& cell = column[first + j];
            if (cell == "-") {
                ADD_FAILURE() << what << " output " << j << " not drawn";
                continue;
            }
            const double d = std::fabs(std::stod(cell) / unit - expected[j]);
            worst = std::max(worst, d);
            EXPECT_LE(d, tolerance) << what << " output " << j << ": " << cell << " vs " << expected[j];
        }
        RecordProperty(std::string(what) + "_worst", std::to_string(worst));
        std::printf("worst difference %-8s %.6f\n", what, worst);
        return worst;
    }

    std::filesystem::path dir;
    int records = 0;
};

TEST_F(GoldenDump, AverageTrueRangeAndTrueRange) {
    const GoldenEntry& e = Entry("atr");
    WriteData({e.arrays[0], e.arrays[1], e.arrays[2], {}});
    // A period of 1 makes the average the true range itself.
    const std::vector<Column> c = Dump({"ATR:" + e.header[1], "ATR:1"});
    Compare(c[0], e.arrays[3], 1000.0, 0.0015, "atr");
    Compare(c[1], Entry("tr").arrays[3], 1000.0, 0.0015, "tr");
}

TEST_F(GoldenDump, DirectionalIndexAndItsLines) {
    const GoldenEntry& adx = Entry("adx");
    const GoldenEntry& di = Entry("di");
    // The ADX table gives highs and lows only; the DI table, over the same records, the closes.
    ASSERT_EQ(adx.arrays[0], di.arrays[0]);
    ASSERT_EQ(adx.arrays[1], di.arrays[1]);
    WriteData({di.arrays[0], di.arrays[1], di.arrays[2], {}});
    const std::string code = "ADX:" + adx.header[1];
    const std::vector<Column> c = Dump({code, code + "/2", code + "/3"});
    Compare(c[0], adx.arrays[2], 1000.0, 0.01, "adx");
    Compare(c[1], di.arrays[3], 1000.0, 0.01, "+di");
    Compare(c[2], di.arrays[4], 1000.0, 0.01, "-di");
}

TEST_F(GoldenDump, AroonUpAndDown) {
    const GoldenEntry& e = Entry("aroon");
    WriteData({e.arrays[0], e.arrays[1], {}, {}});
    const std::string code = "AROON:" + e.header[1];
    const std::vector<Column> c = Dump({code, code + "/2"});
    // The table lists Down before Up.
    Compare(c[0], e.arrays[3], 1000.0, 0.0, "aroonup");
    Compare(c[1], e.arrays[2], 1000.0, 0.0, "aroondn");
}

TEST_F(GoldenDump, ParabolicSar) {
    const GoldenEntry& e = Entry("psar");
    WriteData({e.arrays[0], e.arrays[1], {}, {}});
    // Step and maximum in thousandths: .02 and .2.
    const int step = static_cast<int>(std::lround(std::stod(e.header[1]) * 1000));
    const int maximum = static_cast<int>(std::lround(std::stod(e.header[2]) * 1000));
    const std::vector<Column> c = Dump({"SAR:" + std::to_string(step) + "," + std::to_string(maximum)});
    Compare(c[0], e.arrays[2], 1000.0, 0.0025, "psar");
}

TEST_F(GoldenDump, MoneyFlowIndex) {
    const GoldenEntry& e = Entry("mfi");
    WriteData({e.arrays[0], e.arrays[1], e.arrays[2], e.arrays[3]});
    const std::vector<Column> c = Dump({"MFI:" + e.header[1]});
    Compare(c[0], e.arrays[4], 1000.0, 3.5, "mfi");
}

TEST_F(GoldenDump, AccumulationDistributionAndItsOscillator) {
    const GoldenEntry& ad = Entry("ad");
    WriteData({ad.arrays[0], ad.arrays[1], ad.arrays[2], ad.arrays[3]});
    Compare(Dump({"AD"})[0], ad.arrays[4], 1.0, 1.0, "ad");

    const GoldenEntry& osc = Entry("adosc");
    WriteData({osc.arrays[0], osc.arrays[1], osc.arrays[2], osc.arrays[3]});
    Compare(Dump({"CHAIKIN:" + osc.header[1] + "," + osc.header[2]})[0], osc.arrays[4], 1.0, 1.0, "adosc");
}

TEST_F(GoldenDump, UltimateOscillator) {
    const GoldenEntry& e = Entry("ultosc");
    WriteData({e.arrays[0], e.arrays[1], e.arrays[2], {}});
    const std::vector<Column> c = Dump({"ULTOSC:" + e.header[1] + "," + e.header[2] + "," + e.header[3]});
    Compare(c[0], e.arrays[3], 1000.0, 0.01, "ultosc");
}

TEST_F(GoldenDump, ChandeMomentumOscillator) {
    const GoldenEntry& e = Entry("cmo");
    WriteData({{}, {}, e.arrays[0], {}});
    Compare(Dump({"CMO:" + e.header[1]})[0], e.arrays[1], 1000.0, 0.03, "cmo");
}

TEST_F(GoldenDump, Trix) {
    const GoldenEntry& e = Entry("trix");
    WriteData({{}, {}, e.arrays[0], {}});
    // The table starts where three averages seeded with their first means allow; its
    // values, rounded by hand in the source, stay within 0.007 of the exact ones.
    Compare(Dump({"TRIX:" + e.header[1]})[0], e.arrays[1], 1000.0, 0.007, "trix");
}

}  // namespace
