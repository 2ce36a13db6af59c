// A bounded pass of random mutations over valid directories of each reader: damaged
// index and data files must end in the loader's result, never in a crash or a read
// outside the buffers (run under AddressSanitizer and UBSan with VEXLAR_SANITIZE).
#include <gtest/gtest.h>

#include <random>

#include "chart/data_reader.h"
#include "sources/fuzz/reader_fuzz.h"
#include "reader_fixture.h"

namespace {

std::string Mutate(std::string bytes, std::mt19937& rng) {
    auto pick = [&](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0; };
    int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits; ++e) {
        switch (pick(6)) {
            case 0:  // flip a byte
                if (!bytes.empty()) bytes[pick(bytes.size())] = static_cast<char>(pick(256));
                break;
            case 1:  // interesting values: 0, 0xFF, 9, counts
                if (!bytes.empty()) bytes[pick(bytes.size())] = "\0\xff\x09\x01\x7f\x80"[pick(6)];
                break;
            case 2:  // truncate
                bytes.resize(pick(bytes.size() + 1));
                break;
            case 3:  // extend with noise
                for (std::size_t n = pick(40); n > 0; --n) bytes += static_cast<char>(pick(256));
                break;
            case 4:  // duplicate a slice
                if (!bytes.empty()) {
                    std::size_t at = pick(bytes.size());
                    bytes.insert(at, bytes.substr(at, pick(64)));
                }
                break;
            default:  // a 16-bit little-endian count at random
                if (bytes.size() >= 2) {
                    std::size_t at = pick(bytes.size() - 1);
                    unsigned v = static_cast<unsigned>(pick(65536));
                    bytes[at] = static_cast<char>(v & 0xFF);
                    bytes[at + 1] = static_cast<char>(v >> 8);
                }
                break;
        }
    }
    return bytes;
}

class ReaderFuzz : public testing::TestWithParam<int> {};

TEST_P(ReaderFuzz, MutatedDirectoriesLoadOrFailCleanly) {
    const int source = GetParam();
    ScratchDir dir;
    std::vector<std::string> seeds = FuzzSeeds(source);
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds) {
        auto* bytes = reinterpret_cast<const std::uint8_t*>(seed.data());
        EXPECT_EQ(FuzzReaderInput(source, bytes, seed.size(), dir.path()), 1) << "a seed must load";
    }
    std::mt19937 rng(20261218u + static_cast<unsigned>(source));
    int loaded = 0;
    const int rounds = 1500;
    for (int i = 0; i < rounds; ++i) {
        std::string input = Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], rng);
        int ok = FuzzReaderInput(source, reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), dir.path());
        ASSERT_TRUE(ok == 0 || ok == 1);
        loaded += ok;
    }
    // Mutations both keep loadable directories and break them.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, rounds);
}

INSTANTIATE_TEST_SUITE_P(EveryBinaryReader, ReaderFuzz,
                         testing::Values(SourceMetaStock, SourceCsi, SourceTc2000, SourceTechTools),
                         [](const testing::TestParamInfo<int>& info) { return std::string(SourceTypeCode(info.param)); });

}  // namespace
