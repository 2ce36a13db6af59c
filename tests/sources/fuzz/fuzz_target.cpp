// libFuzzer entry for one reader, chosen by FUZZ_SOURCE_TYPE at build time. A
// directory argument that does not exist yet is created and filled with the seeds.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sources/fuzz/reader_fuzz.h"
#include "support/fuzz_corpus.h"

namespace {
std::string g_scratch;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    char pattern[] = "/tmp/vexlar-fuzz-XXXXXX";
    if (const char* made = mkdtemp(pattern)) g_scratch = made;
    std::atexit([] { RemoveFuzzScratch(g_scratch); });
    SeedMissingCorpora(*argc, *argv, FuzzSeeds(FUZZ_SOURCE_TYPE));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzReaderInput(FUZZ_SOURCE_TYPE, data, size, g_scratch);
    return 0;
}
