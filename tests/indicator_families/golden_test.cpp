// Comparison with published reference values where this program's formula is the
// textbook one (CCI is not: its deviation averages each record's own deviation from
// its own mean, and the stochastic and volume oscillator smooth differently). Inputs are taken to thousandths as the program stores them; each
// output is compared in display units within a tolerance that covers that input
// rounding and the program's truncation. Skips when ../shared is absent.
#include <gtest/gtest.h>

#include <cmath>

#include "indicators/momentum/momentum_compute.h"
#include "indicators/oscillators/oscillator_compute.h"
#include "indicators/relative/relative_compute.h"
#include "indicators/volume/volume_compute.h"
#include "series_fixture.h"

namespace {

class Golden : public GoldenTableTest {
protected:
    // Compares program values (in `unit` per display unit) from record `first` on with the reference.
    static void Compare(const Series& values, int first, const std::vector<double>& expected, double unit,
                        double tolerance, const char* what) {
        ASSERT_EQ(values.size(), first + expected.size()) << what;
        for (std::size_t j = 0; j < expected.size(); ++j)
            EXPECT_NEAR(values[first + j] / unit, expected[j], tolerance) << what << " output " << j;
    }
};

TEST_F(Golden, RsiWilder) {
    const GoldenEntry& e = Entry("rsi");
    const int n = std::stoi(e.header[1]);
    const Series c = Thousandths(e.arrays[0]);
    const int count = static_cast<int>(c.size());
    Series v = Fill(count, [&](std::int32_t* out) { ComputeRsi(c.data(), count, n, RsiWilder, out); });
    // Closes such as 39.8125 are held as 39.813; that moves RSI by up to 0.007.
    Compare(v, n, e.arrays[1], 1000.0, 0.01, "rsi");
}

TEST_F(Golden, WilliamsR) {
    const GoldenEntry& e = Entry("willr");
    const int n = std::stoi(e.header[1]);
    const Series h = Thousandths(e.arrays[0]), l = Thousandths(e.arrays[1]), c = Thousandths(e.arrays[2]);
    const int count = static_cast<int>(c.size());
    Series v = Fill(count, [&](std::int32_t* out) { ComputeWilliamsR(h.data(), l.data(), c.data(), count, n, out); });
    // The reference reports the same fraction with a negative sign.
    std::vector<double> expected;
    for (double x : e.arrays[3]) expected.push_back(-x);
    Compare(v, n - 1, expected, 1000.0, 0.002, "willr");
}

TEST_F(Golden, OnBalanceVolume) {
    const GoldenEntry& e = Entry("obv");
    const Series c = Thousandths(e.arrays[0]);
    Series vol;
    for (double x : e.arrays[1]) vol.push_back(static_cast<std::int32_t>(x));
    const int count = static_cast<int>(c.size());
    Series v = Fill(count, [&](std::int32_t* out) { ComputeOnBalanceVolume(c.data(), vol.data(), count, out); });
    Compare(v, 0, e.arrays[2], 1.0, 0.0, "obv");
}

TEST_F(Golden, PriceMomentumIsTheRatioOfCloses) {
    const GoldenEntry& e = Entry("rocr");
    const int n = std::stoi(e.header[1]);
    const Series c = Thousandths(e.arrays[0]);
    const int count = static_cast<int>(c.size());
    Series v = Fill(count, [&](std::int32_t* out) { ComputePriceMomentum(c.data(), count, n, out); });
    // Momentum is the ratio in percent: 100 x the reference's ratio.
    Compare(v, n, e.arrays[1], 100000.0, 0.0005, "rocr");
    // Rate of change is the same ratio less one.
    Series r = Fill(count, [&](std::int32_t* out) { ComputeRateOfChange(c.data(), count, n, out); });
    std::vector<double> roc;
    for (double x : e.arrays[1]) roc.push_back(x - 1.0);
    Compare(r, n, roc, 100000.0, 0.0005, "roc");
}

TEST_F(Golden, StandardDeviation) {
    const GoldenEntry& e = Entry("stddev");
    const int n = std::stoi(e.header[1]);
    const Series c = Thousandths(e.arrays[0]);
    const int count = static_cast<int>(c.size());
    Series v = Fill(count, [&](std::int32_t* out) { ComputeStandardDeviation(c.data(), count, n, out); });
    Compare(v, n - 1, e.arrays[1], 1000.0, 0.0011, "stddev");
}

TEST_F(Golden, WeightedClose) {
    const GoldenEntry& e = Entry("wcprice");
    const Series h = Thousandths(e.arrays[0]), l = Thousandths(e.arrays[1]), c = Thousandths(e.arrays[2]);
    const int count = static_cast<int>(c.size());
    Series v = Fill(count, [&](std::int32_t* out) { ComputeWeightedClose(h.data(), l.data(), c.data(), count, out); });
    Compare(v, 0, e.arrays[3], 1000.0, 0.001, "wcprice");
}

}  // namespace
