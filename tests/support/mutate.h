// Random edits of a valid input for the bounded fuzz passes of the test suite: bytes
// flipped or set to telling values, truncation, noise appended, a slice repeated and
// 16-bit counts planted.
#pragma once
#include <random>
#include <string>

inline std::string MutateBytes(std::string bytes, std::mt19937& rng) {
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
