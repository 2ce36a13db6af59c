// A bounded pass of random mutations over valid directories of each reader: damaged
// index and data files must end in the loader's result, never in a crash or a read
// outside the buffers (run under AddressSanitizer and UBSan with VEXLAR_SANITIZE).
#include <gtest/gtest.h>

#include <random>

#include "chart/data_reader.h"
#include "sources/fuzz/reader_fuzz.h"
#include "reader_fixture.h"
#include "support/mutate.h"

namespace {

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
        std::string input = MutateBytes(seeds[static_cast<std::size_t>(i) % seeds.size()], rng);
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
