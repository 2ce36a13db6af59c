// libFuzzer entry for one text parser, chosen by FUZZ_TARGET at build time. A corpus
// directory argument that does not exist yet is created and filled with the seeds.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_inputs.h"

namespace {
std::string g_scratch;

void RemoveScratch() {
    for (const char* name : {"FZ.CSV", "FZ.GRP", "VEXLAR.INI", "P.INI"}) unlink((g_scratch + "/" + name).c_str());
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
    for (int i = 1; i < *argc; ++i) {
        const char* arg = (*argv)[i];
        struct stat st;
        if (arg[0] == '-' || stat(arg, &st) == 0) continue;
        mkdir(arg, 0755);
        int n = 0;
        for (const std::string& seed : FuzzSeedInputs(FUZZ_TARGET)) {
            const std::string path = std::string(arg) + "/seed" + std::to_string(n++);
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(seed.data(), 1, seed.size(), f);
                std::fclose(f);
            }
        }
    }
    FuzzSetUp(FUZZ_TARGET, g_scratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzRun(FUZZ_TARGET, data, size, g_scratch);
    return 0;
}
