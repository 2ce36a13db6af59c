// A bounded pass of random mutations over valid inputs of each text parser: damaged
// lines, data files, profile files and scripts, settings and group files, execute
// texts, NewData lines, chart entries, attachment keys, titled CSV files and export
// layouts must end in
// a result with the parser's invariants kept (each run aborts when one breaks), never
// in a crash (run under AddressSanitizer and UBSan with VEXLAR_SANITIZE).
#include <gtest/gtest.h>

#include <random>

#include "fuzz/fuzz_inputs.h"
#include "support/mutate.h"
#include "support/temp_dir.h"

namespace {

struct Pass {
    int target;
    const char* name;
    int rounds;
};

class TextFuzz : public testing::TestWithParam<Pass> {};

TEST_P(TextFuzz, MutatedInputsKeepTheInvariants) {
    const Pass pass = GetParam();
    TempDir dir;
    FuzzSetUp(pass.target, dir.path());
    const std::vector<std::string> seeds = FuzzSeedInputs(pass.target);
    ASSERT_FALSE(seeds.empty());
    for (const std::string& seed : seeds)
        EXPECT_EQ(FuzzRun(pass.target, reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size(), dir.path()), 1)
            << "a seed must give a result: " << seed.substr(0, 40);
    std::mt19937 rng(20261218u + static_cast<unsigned>(pass.target));
    int results = 0;
    for (int i = 0; i < pass.rounds; ++i) {
        const std::string input = MutateBytes(seeds[static_cast<std::size_t>(i) % seeds.size()], rng);
        results += FuzzRun(pass.target, reinterpret_cast<const std::uint8_t*>(input.data()), input.size(), dir.path());
    }
    EXPECT_GT(results, 0);
    unsetenv("VEXLAR_HOME");
}

INSTANTIATE_TEST_SUITE_P(EveryTextParser, TextFuzz,
                         testing::Values(Pass{FuzzAsciiLine, "AsciiLine", 3000}, Pass{FuzzAsciiFile, "AsciiFile", 1500},
                                         Pass{FuzzProfile, "Profile", 500}, Pass{FuzzSettingsPaint, "SettingsPaint", 150},
                                         Pass{FuzzServiceText, "ServiceText", 5000}, Pass{FuzzNewData, "NewData", 150},
                                         Pass{FuzzGroupFile, "GroupFile", 1000},
                                         Pass{FuzzAttachmentKeys, "AttachmentKeys", 300},
                                         Pass{FuzzTitledCsv, "TitledCsv", 3000},
                                         Pass{FuzzExportLayout, "ExportLayout", 500}),
                         [](const testing::TestParamInfo<Pass>& info) { return std::string(info.param.name); });

}  // namespace
