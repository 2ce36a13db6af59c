// What every fuzz input shares: the report of a broken invariant and file writing.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>

[[noreturn]] inline void Broken(const char* rule, const std::string& detail = "") {
    std::fprintf(stderr, "fuzz invariant broken: %s %s\n", rule, detail.c_str());
    std::abort();
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
