// For the libFuzzer targets: each corpus directory named on the command line that does
// not exist yet is created and filled with the target's seeds (seed0, seed1, ...).
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

inline void SeedMissingCorpora(int argc, char** argv, const std::vector<std::string>& seeds) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        struct stat st;
        if (arg[0] == '-' || stat(arg, &st) == 0) continue;
        mkdir(arg, 0755);
        for (std::size_t n = 0; n < seeds.size(); ++n) {
            const std::string path = std::string(arg) + "/seed" + std::to_string(n);
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(seeds[n].data(), 1, seeds[n].size(), f);
                std::fclose(f);
            }
        }
    }
}
