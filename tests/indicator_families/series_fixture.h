// Small helpers for the indicator-family tests: prices in thousandths from
// display values, and the reference data of ../shared/data/golden/atoz.txt.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using Series = std::vector<std::int32_t>;

// Display prices to thousandths (rounded, so that 14.7967 reads as 14797).
inline Series Thousandths(const std::vector<double>& values) {
    Series out;
    for (double v : values) out.push_back(static_cast<std::int32_t>(std::llround(v * 1000.0)));
    return out;
}

// Runs a compute function that fills out[0..count-1].
template <typename F>
Series Fill(int count, F compute) {
    Series out(static_cast<std::size_t>(count), -777);
    compute(out.data());
    return out;
}

// One entry of the reference file: its header words ("rsi", "5") and its arrays.
struct GoldenEntry {
    std::vector<std::string> header;
    std::vector<std::vector<double>> arrays;
};

// ../shared beside the source tree; VEXLAR_GOLDEN names another copy of the file.
inline std::string GoldenPath() {
    if (const char* path = std::getenv("VEXLAR_GOLDEN"); path && *path) return path;
    return std::string(VEXLAR_SOURCE_DIR) + "/../shared/data/golden/atoz.txt";
}

// Reads the reference file; empty when it is absent.
inline std::map<std::string, GoldenEntry> ReadGolden() {
    std::map<std::string, GoldenEntry> entries;
    std::ifstream in(GoldenPath());
    std::string line;
    GoldenEntry* current = nullptr;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '{') {
            if (!current) continue;
            std::vector<double> values;
            std::string body = line.substr(1, line.find('}') - 1);
            std::stringstream ss(body);
            std::string item;
            while (std::getline(ss, item, ',')) values.push_back(std::stod(item));
            current->arrays.push_back(values);
            continue;
        }
        std::stringstream ss(line);
        GoldenEntry e;
        std::string w;
        while (ss >> w) e.header.push_back(w);
        if (e.header.empty()) continue;
        std::string key = e.header[0];
        entries[key] = e;
        current = &entries[key];
    }
    return entries;
}

// Base of the tests over the reference file: skips when the file is absent.
class GoldenTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        entries = ReadGolden();
        if (entries.empty()) GTEST_SKIP() << "reference data absent: " << GoldenPath();
    }
    const GoldenEntry& Entry(const char* name) {
        auto it = entries.find(name);
        if (it == entries.end()) {
            ADD_FAILURE() << "no table " << name;
            static const GoldenEntry none;
            return none;
        }
        return it->second;
    }
    std::map<std::string, GoldenEntry> entries;
};
