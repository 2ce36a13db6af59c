// The running CCI against the form that re-sums every window: the same value on every
// record of random walks, flat and few-valued series and the sample charts, for periods
// from 1 to 1000. Where the two differ, the re-summed value lies within its rounding of
// a whole thousandth and the running form gives that thousandth exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "indicators/framework.h"
#include "indicators/oscillators/oscillator_compute.h"

namespace {

using Series = std::vector<std::int32_t>;

// The computation as it was before it ran in O(1) per record: the mean of each window
// summed afresh in double. `exact` receives each value before truncation.
Series RescanningCci(const std::int32_t* high, const std::int32_t* low, const std::int32_t* close, int count, int n,
                     std::vector<double>& exact) {
    Series out(count, 0);
    exact.assign(count, 0.0);
    std::vector<double> tp(count), dev(count, 0.0);
    for (int j = 0; j < count; ++j)
        tp[j] = (high && low) ? (static_cast<double>(high[j]) + low[j] + close[j]) / 3.0 : close[j];
    double devSum = 0;
    for (int i = n - 1; i < count; ++i) {
        double sum = 0;
        for (int j = i - n + 1; j <= i; ++j) sum += tp[j];
        const double mean = sum / n;
        dev[i] = std::fabs(tp[i] - mean);
        if (i <= 2 * n - 2)
            devSum += dev[i];
        else
            devSum += dev[i] - dev[i - n];
        if (i >= 2 * n - 2 && devSum != 0) {
            exact[i] = (tp[i] - mean) / ((devSum / n) * 0.015) * 1000.0;
            out[i] = TruncToInt32(exact[i]);
        }
    }
    return out;
}

struct Bars {
    std::string name;
    Series high, low, close;
};

Bars RandomWalk(std::uint32_t seed, int count, int step, int spread, int moveEvery) {
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    Bars b{"walk " + std::to_string(seed) + " step " + std::to_string(step), {}, {}, {}};
    std::int32_t price = 50000;
    for (int i = 0; i < count; ++i) {
        if ((next() >> 8) % moveEvery == 0) price += static_cast<std::int32_t>((next() >> 8) % (2 * step + 1)) - step;
        b.close.push_back(price);
        b.high.push_back(price + (spread ? static_cast<std::int32_t>((next() >> 8) % spread) : 0));
        b.low.push_back(price - (spread ? static_cast<std::int32_t>((next() >> 8) % spread) : 0));
    }
    return b;
}

// Date,open,high,low,close,... lines of a sample chart, prices in thousandths.
Bars SampleBars(const char* name) {
    Bars b{name, {}, {}, {}};
    std::ifstream in(std::string(VEXLAR_SOURCE_DIR) + "/samples/" + name);
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string date, open, high, low, close;
        if (!std::getline(fields, date, ',') || !std::getline(fields, open, ',') || !std::getline(fields, high, ',') ||
            !std::getline(fields, low, ',') || !std::getline(fields, close, ','))
            continue;
        auto thousandths = [](const std::string& s) { return static_cast<std::int32_t>(std::llround(std::stod(s) * 1000)); };
        b.high.push_back(thousandths(high));
        b.low.push_back(thousandths(low));
        b.close.push_back(thousandths(close));
    }
    return b;
}

void ExpectSameAsRescanning(const Bars& b, int n, bool typical) {
    const int count = static_cast<int>(b.close.size());
    const std::int32_t* high = typical ? b.high.data() : nullptr;
    const std::int32_t* low = typical ? b.low.data() : nullptr;
    std::vector<double> exact;
    const Series expected = RescanningCci(high, low, b.close.data(), count, n, exact);
    Series got(count, -777);
    ComputeCci(high, low, b.close.data(), count, n, got.data());
    for (int i = 0; i < count; ++i) {
        if (got[i] == expected[i]) continue;
        // Only a value on a whole thousandth may come out one lower (or higher) there.
        EXPECT_NEAR(exact[i], got[i], 1e-9 * std::max(1000.0, std::fabs(exact[i]))) << b.name << " n " << n << (typical ? " typical" : " close")
                                            << " record " << i << ": " << got[i] << " against " << expected[i];
        EXPECT_EQ(std::abs(got[i] - expected[i]), 1) << b.name << " n " << n << " record " << i;
    }
}

TEST(CciRunning, EqualsTheRescanningFormOnRandomWalks) {
    const int periods[] = {1, 2, 3, 5, 12, 20, 37, 200};
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        const Bars walks[] = {RandomWalk(seed, 1500, 500, 700, 1), RandomWalk(seed, 1500, 20, 40, 1),
                              RandomWalk(seed, 1500, 5, 0, 10), RandomWalk(seed, 1500, 1, 10, 3)};
        for (const Bars& b : walks)
            for (int n : periods)
                for (bool typical : {true, false}) ExpectSameAsRescanning(b, n, typical);
    }
}

TEST(CciRunning, EqualsTheRescanningFormAtLongPeriodsAndOnTheSamples) {
    const Bars walk = RandomWalk(12345, 16384, 500, 700, 1);
    for (int n : {500, 1000}) ExpectSameAsRescanning(walk, n, true);
    for (const char* name : {"ACME.CSV", "CORNF.CSV"}) {
        const Bars b = SampleBars(name);
        ASSERT_GT(b.close.size(), 400u) << name;
        for (int n : {1, 2, 5, 12, 14, 20, 50, 200})
            for (bool typical : {true, false}) ExpectSameAsRescanning(b, n, typical);
    }
}

// A window of equal prices after a moving stretch: no deviation left, so 0, and no
// remainder of the stretch's deviations.
TEST(CciRunning, FlatWindowAfterAMoveIsZero) {
    Series close = {10000, 12000, 9000, 15000, 11000};
    close.resize(30, 20000);
    Series got(close.size(), -777);
    ComputeCci(nullptr, nullptr, close.data(), static_cast<int>(close.size()), 4, got.data());
    for (std::size_t i = 13; i < close.size(); ++i) EXPECT_EQ(got[i], 0) << i;
}

}  // namespace
