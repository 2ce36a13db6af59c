// libFuzzer entry for one text parser, chosen by FUZZ_TARGET at build time. A corpus
// directory argument that does not exist yet is created and filled with the seeds.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_inputs.h"
#include "support/fuzz_corpus.h"

namespace {
std::string g_scratch;

void RemoveScratch() {
    for (const char* name : {"FZ.CSV", "FZ.GRP", "VEXLAR.INI", "P.INI", "ND.CSV", "NC.CSV", "AT.INI", "AT2.INI",
                             "EX.CSV", "EX.OUT"})
        unlink((g_scratch + "/" + name).c_str());
    rmdir(g_scratch.c_str());
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // In memory where the system has it: every profile save syncs its file.
    struct stat shm;
    std::string pattern = stat("/dev/shm", &shm) == 0 && S_ISDIR(shm.st_mode) ? "/dev/shm/vexlar-fuzz-XXXXXX"
                                                                               : "/tmp/vexlar-fuzz-XXXXXX";
    if (const char* made = mkdtemp(pattern.data())) g_scratch = made;
    std::atexit(RemoveScratch);
    SeedMissingCorpora(*argc, *argv, FuzzSeedInputs(FUZZ_TARGET));
    FuzzSetUp(FUZZ_TARGET, g_scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRun(FUZZ_TARGET, data, size, g_scratch);
    return 0;
}
