// Writes the bundled sample data files: realistic daily price histories from a fixed
// seed, so that every run writes the same bytes.
//   vexlar-samplegen DIR           write the samples into DIR
//   vexlar-samplegen --check DIR   exit 1 unless DIR holds exactly these samples
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A fixed 64-bit linear congruential generator: the same numbers on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    // Uniform in [0, 1).
    double Next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    // Roughly normal, mean 0, deviation 1 (sum of twelve uniforms).
    double Normal() {
        double s = 0;
        for (int i = 0; i < 12; ++i) s += Next();
        return s - 6.0;
    }

private:
    std::uint64_t state_;
};

struct Day {
    int year, month, day;
};

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

// 0 Sunday ... 6 Saturday (Zeller's congruence).
int DayOfWeek(int y, int m, int d) {
    if (m < 3) m += 12, --y;
    int k = y % 100, j = y / 100;
    int h = (d + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 Saturday
    return (h + 6) % 7;
}

// Trading days: weekdays other than New Year, Independence Day and Christmas.
std::vector<Day> TradingDays(int fromYear, int toYear) {
    std::vector<Day> days;
    for (int y = fromYear; y <= toYear; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                int w = DayOfWeek(y, m, d);
                if (w == 0 || w == 6) continue;
                if ((m == 1 && d == 1) || (m == 7 && d == 4) || (m == 12 && d == 25)) continue;
                days.push_back({y, m, d});
            }
    return days;
}

struct Bar {
    double open, high, low, close;
};

// A geometric random walk with daily ranges around open and close.
std::vector<Bar> Walk(Random& r, std::size_t n, double start, double volatility, double drift, double tick) {
    std::vector<Bar> bars;
    double close = start;
    auto snap = [tick](double v) { return std::round(v / tick) * tick; };
    for (std::size_t i = 0; i < n; ++i) {
        double open = snap(close * (1 + volatility * 0.3 * r.Normal()));
        close = snap(close * std::exp(drift + volatility * r.Normal()));
        if (close < tick * 4) close = tick * 4;
        if (open < tick * 4) open = tick * 4;
        double high = snap(std::max(open, close) * (1 + volatility * 0.6 * r.Next()));
        double low = snap(std::min(open, close) * (1 - volatility * 0.6 * r.Next()));
        if (low < tick) low = tick;
        bars.push_back({open, std::max(high, std::max(open, close)), std::min(low, std::min(open, close)), close});
    }
    return bars;
}

std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) {
    char buf[256];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

// Price in 32nds, written "whole:32nds".
std::string ThirtySeconds(double v) {
    long n = std::lround(v * 32);
    return Format("%ld:%02ld", n / 32, n % 32);
}

struct Sample {
    std::string name;
    std::string text;
};

std::vector<Sample> MakeSamples() {
    std::vector<Sample> samples;

    // A stock with volume: six years of trading days, month/day/year dates, no layout line
    // (six fields: the default layout DOHLCV).
    {
        Random r(20190102);
        std::vector<Day> days = TradingDays(2019, 2024);
        std::vector<Bar> bars = Walk(r, days.size(), 42.50, 0.018, 0.0003, 0.01);
        std::string text;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const Bar& b = bars[i];
            long volume = std::lround(850000 * std::exp(0.45 * r.Normal()) * (1 + 8 * std::fabs(b.close - b.open) / b.close));
            text += Format("%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%ld\n", days[i].month, days[i].day, days[i].year, b.open,
                           b.high, b.low, b.close, volume);
        }
        samples.push_back({"ACME.CSV", text});
    }

    // A futures contract with volume and open interest, in cents per bushel (quarter cents),
    // two and a half years.
    {
        Random r(20220103);
        std::vector<Day> days = TradingDays(2022, 2024);
        days.resize(days.size() * 5 / 6);
        std::vector<Bar> bars = Walk(r, days.size(), 598.25, 0.016, -0.0002, 0.25);
        std::string text;
        double interest = 180000;
        for (std::size_t i = 0; i < days.size(); ++i) {
            const Bar& b = bars[i];
            interest = std::max(20000.0, interest * (1 + 0.01 * r.Normal()));
            long volume = std::lround(95000 * std::exp(0.4 * r.Normal()));
            text += Format("%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%ld,%ld\n", days[i].month, days[i].day, days[i].year, b.open,
                           b.high, b.low, b.close, volume, std::lround(interest));
        }
        samples.push_back({"CORNF.CSV", text});
    }

    // A fund with one price a day, tab-separated with a comment line at the top.
    {
        Random r(20200102);
        std::vector<Day> days = TradingDays(2020, 2024);
        std::vector<Bar> bars = Walk(r, days.size(), 18.40, 0.007, 0.0002, 0.01);
        std::string text = "; Growth fund, net asset value per share\n";
        for (std::size_t i = 0; i < days.size(); ++i)
            text += Format("%d/%d/%d\t%.2f\n", days[i].month, days[i].day, days[i].year, bars[i].close);
        samples.push_back({"GROWTH.CSV", text});
    }

    // A treasury note future whose first line is its layout: packed four-digit-year dates
    // and prices in 32nds.
    {
        Random r(20210104);
        std::vector<Day> days = TradingDays(2021, 2024);
        std::vector<Bar> bars = Walk(r, days.size(), 132.5, 0.004, -0.00008, 1.0 / 32);
        std::string text = "D7OHLCV\n";
        for (std::size_t i = 0; i < days.size(); ++i) {
            const Bar& b = bars[i];
            long volume = std::lround(1400000 * std::exp(0.35 * r.Normal()));
            text += Format("%04d%02d%02d,%s,%s,%s,%s,%ld\n", days[i].year, days[i].month, days[i].day,
                           ThirtySeconds(b.open).c_str(), ThirtySeconds(b.high).c_str(), ThirtySeconds(b.low).c_str(),
                           ThirtySeconds(b.close).c_str(), volume);
        }
        samples.push_back({"TNOTE.CSV", text});
    }
    return samples;
}

bool ReadFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    out.clear();
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return true;
}

}  // namespace

const char kUsage[] =
    "Usage: vexlar-samplegen DIR | --check DIR\n"
    "\n"
    "Writes the bundled sample data files into DIR; with --check, exits 1 unless DIR\n"
    "holds exactly these samples.\n"
    "\n"
    "Options:\n"
    "  --check DIR   compare instead of writing\n"
    "  --help        show this text\n";

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!(argc == 2 && argv[1][0] != '-') && !check) {
        if (argc >= 2 && argv[1][0] == '-' && std::strcmp(argv[1], "--check") != 0)
            std::fprintf(stderr, "vexlar-samplegen: unknown option %s\n", argv[1]);
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string dir = argv[argc - 1];
    int status = 0;
    for (const Sample& s : MakeSamples()) {
        const std::string path = dir + "/" + s.name;
        if (check) {
            std::string existing;
            if (!ReadFile(path, existing) || existing != s.text) {
                std::fprintf(stderr, "%s differs from what vexlar-samplegen writes\n", path.c_str());
                status = 1;
            }
            continue;
        }
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(s.text.data(), 1, s.text.size(), f) != s.text.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return status;
}
