// The trend, money-flow and swing computations against the reference tables of
// ../shared/data/golden/atoz.txt with exact inputs: the prices are given in units of
// the tables' last decimal (the ratios do not depend on the unit; the price-valued
// results are divided back), so what remains is the formula and the truncation of
// the results. golden_dump_test.cpp runs the same tables through the program's
// thousandths. Skips when the reference data are absent.
#include <gtest/gtest.h>

#include <cmath>

#include "indicators/moneyflow/moneyflow_compute.h"
#include "indicators/swing/swing_compute.h"
#include "indicators/trend/trend_compute.h"
#include "series_fixture.h"

namespace {

// The power of ten that makes every value of the arrays whole.
double ExactScale(const std::vector<std::vector<double>>& arrays) {
    // The scale is shared and only grows: a value already whole stays whole when a later one
    // forces another factor of ten. For 39.8125 the steps give 398.125, 3981.25, 39812.5 and
    // 398125, so the result is 10000. The 1e-6 slack absorbs binary error in the product, and the
    // cap ends the loop at 1e6 for a value that never comes out whole.
    double scale = 1.0;
    for (const auto& a : arrays)
        for (double x : a)
            while (std::fabs(x * scale - std::round(x * scale)) > 1e-6 && scale < 1e6) scale *= 10.0;
    return scale;
}

Series Scaled(const std::vector<double>& values, double scale) {
    Series out;
    // Rounding matters here because a product can land just under the whole number: 0.29 * 100 is
    // 28.999999999999996, which a bare cast would turn into 28. The rounded product must fit in 32
    // bits, so at a scale of 1e6 values have to stay below about 2147.
    for (double v : values) out.push_back(static_cast<std::int32_t>(std::llround(v * scale)));
    return out;
}

class GoldenExact : public GoldenTableTest {
protected:
    // The table ends at the last record; values in `unit` per display unit.
    static void Compare(const Series& values, const std::vector<double>& expected, double unit, double tolerance,
                        const char* what) {
        // Without this check the unsigned subtraction below would wrap when the table is longer
        // than the output. A failure leaves only this function; the calling test goes on to its
        // next table.
        ASSERT_GE(values.size(), expected.size()) << what;
        // Aligns the two at their ends: 100 values against a table of 86 start at index 14. What
        // the records before that hold is not checked.
        const std::size_t first = values.size() - expected.size();
        for (std::size_t j = 0; j < expected.size(); ++j)
            EXPECT_NEAR(values[first + j] / unit, expected[j], tolerance) << what << " output " << j;
    }
};

TEST_F(GoldenExact, TrendFamily) {
    {
        const GoldenEntry& e = Entry("atr");
        // One scale serves all three series, since the true range subtracts closes from highs and
        // lows and needs them in the same unit.
        const double s = ExactScale({e.arrays[0], e.arrays[1], e.arrays[2]});
        const Series h = Scaled(e.arrays[0], s), l = Scaled(e.arrays[1], s), c = Scaled(e.arrays[2], s);
        const int count = static_cast<int>(c.size());
        // The second pass, with a period of 1, yields the true range itself, so the tr table is
        // checked on the atr table's inputs.
        for (int n : {std::stoi(e.header[1]), 1}) {
            Series v = Fill(count, [&](std::int32_t* out) { ComputeAverageTrueRange(h.data(), l.data(), c.data(), count, n, out); });
            // The result is a price and carries the input scale, hence division by s and not by
            // 1000.
            Compare(v, n == 1 ? Entry("tr").arrays[3] : e.arrays[3], s, 0.0002, n == 1 ? "tr" : "atr");
        }
    }
    {
        const GoldenEntry& e = Entry("di");
        const int n = std::stoi(e.header[1]);
        const double s = ExactScale({e.arrays[0], e.arrays[1], e.arrays[2]});
        const Series h = Scaled(e.arrays[0], s), l = Scaled(e.arrays[1], s), c = Scaled(e.arrays[2], s);
        const int count = static_cast<int>(c.size());
        Series adx(count), plus(count), minus(count);
        ComputeDirectionalMovement(h.data(), l.data(), c.data(), count, n, adx.data(), plus.data(), minus.data());
        // These are ratios in thousandths whatever s is. Truncation can take nearly 0.001, which
        // leaves about 0.0001 of the tolerance for everything else.
        Compare(plus, e.arrays[3], 1000.0, 0.0011, "+di");
        Compare(minus, e.arrays[4], 1000.0, 0.0011, "-di");
        // The adx table has no closes, so its values are checked against the run on the di table's
        // inputs and period; both tables must describe the same records.
        Compare(adx, Entry("adx").arrays[2], 1000.0, 0.0011, "adx");
    }
    {
        const GoldenEntry& e = Entry("aroon");
        const int n = std::stoi(e.header[1]);
        const double s = ExactScale({e.arrays[0], e.arrays[1]});
        const Series h = Scaled(e.arrays[0], s), l = Scaled(e.arrays[1], s);
        const int count = static_cast<int>(h.size());
        Series up(count), down(count);
        ComputeAroon(h.data(), l.data(), count, n, up.data(), down.data());
        // Zero tolerance: each value must match the table exactly. The table holds down in
        // arrays[2] and up in arrays[3].
        Compare(up, e.arrays[3], 1000.0, 0.0, "aroon up");
        Compare(down, e.arrays[2], 1000.0, 0.0, "aroon down");
    }
    {
        const GoldenEntry& e = Entry("psar");
        const double s = ExactScale({e.arrays[0], e.arrays[1]});
        const Series h = Scaled(e.arrays[0], s), l = Scaled(e.arrays[1], s);
        const int count = static_cast<int>(h.size());
        // Step .02 and maximum .2 in thousandths, fixed here and not read from the table's header;
        // a table with other settings needs these changed too.
        Series v = Fill(count, [&](std::int32_t* out) { ComputeParabolicSar(h.data(), l.data(), count, 20, 200, out); });
        // The tolerance is two units of the scaled price, so it follows the scale: 0.02 at s =
        // 100.
        Compare(v, e.arrays[2], s, 2.0 / s, "psar");
    }
}

TEST_F(GoldenExact, MoneyFlowFamily) {
    {
        const GoldenEntry& e = Entry("mfi");
        const int n = std::stoi(e.header[1]);
        const double s = ExactScale({e.arrays[0], e.arrays[1], e.arrays[2]});
        const Series h = Scaled(e.arrays[0], s), l = Scaled(e.arrays[1], s), c = Scaled(e.arrays[2], s);
        // Volume stays out of the price scale. Multiplied by it, large volumes could leave the
        // 32-bit range: 1,000,000 shares at 10000 would be 1e10.
        const Series vol = Scaled(e.arrays[3], 1.0);
        const int count = static_cast<int>(c.size());
        Series v = Fill(count, [&](std::int32_t* out) {
            ComputeMoneyFlowIndex(h.data(), l.data(), c.data(), vol.data(), count, n, out);
        });
        Compare(v, e.arrays[4], 1000.0, 0.0011, "mfi");
    }
    for (const char* name : {"ad", "adosc"}) {
        const GoldenEntry& e = Entry(name);
        // Thousandths are enough here, as the results are in shares and compared to within one
        // share.
        const Series h = Thousandths(e.arrays[0]), l = Thousandths(e.arrays[1]), c = Thousandths(e.arrays[2]);
        const Series vol = Scaled(e.arrays[3], 1.0);
        const int count = static_cast<int>(c.size());
        Series v = Fill(count, [&](std::int32_t* out) {
            // Periods start at header[1], so more than two entries means both oscillator periods
            // are present; otherwise the plain line is computed.
            if (e.header.size() > 2)
                ComputeChaikinOscillator(h.data(), l.data(), c.data(), vol.data(), count, std::stoi(e.header[1]),
                                         std::stoi(e.header[2]), out);
            else
                ComputeAccumulationDistribution(h.data(), l.data(), c.data(), vol.data(), count, out);
        });
        // Shares, truncated: within one share of the reference.
        Compare(v, e.arrays[4], 1.0, 1.0, name);
    }
}

TEST_F(GoldenExact, SwingFamily) {
    {
        const GoldenEntry& e = Entry("ultosc");
        const double s = ExactScale({e.arrays[0], e.arrays[1], e.arrays[2]});
        const Series h = Scaled(e.arrays[0], s), l = Scaled(e.arrays[1], s), c = Scaled(e.arrays[2], s);
        const int count = static_cast<int>(c.size());
        Series v = Fill(count, [&](std::int32_t* out) {
            // The three periods go in the order the header lists them.
            ComputeUltimateOscillator(h.data(), l.data(), c.data(), count, std::stoi(e.header[1]),
                                      std::stoi(e.header[2]), std::stoi(e.header[3]), out);
        });
        Compare(v, e.arrays[3], 1000.0, 0.0011, "ultosc");
    }
    {
        const GoldenEntry& e = Entry("cmo");
        const int n = std::stoi(e.header[1]);
        // Only closes enter this formula, so they alone set the scale. With whole inputs the
        // tolerance below can be 0.0011, against 0.03 for the same table in the dump test.
        const Series c = Scaled(e.arrays[0], ExactScale({e.arrays[0]}));
        const int count = static_cast<int>(c.size());
        Series v = Fill(count, [&](std::int32_t* out) { ComputeChandeMomentum(c.data(), count, n, out); });
        Compare(v, e.arrays[1], 1000.0, 0.0011, "cmo");
    }
}

}  // namespace
