// The Technical Tools price codes and the compressed tick blocks of ".TTT" files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A raw unsigned 16-bit value under a file's price code; 0.0 for a code outside the
// table. `quarterCent` marks the series quoted in steps of 0.025 (code 2).
double TechToolsPrice(int code, unsigned raw, bool quarterCent);

// The limits of one block: more ticks or packed bytes than this are refused.
inline constexpr unsigned MaxBlockTicks = 5000;
inline constexpr unsigned MaxPackedBytes = 10000;
inline constexpr std::size_t FileHeaderSize = 32;
inline constexpr std::size_t BlockHeaderSize = 22;

struct TickBlockHeader {
    unsigned day = 0;          // day number of every tick of the block
    unsigned packedLength = 0;
    unsigned previousLength = 0;
    unsigned ticks = 0;        // n, the first included
    unsigned firstPrice = 0;   // in tick units
    std::int32_t firstTime = 0;  // 17 bits
    unsigned multiplier = 0;   // m
    unsigned packing = 0;      // P
};

// The block header at `offset`; false when it does not lie wholly inside `bytes`.
bool ReadTickBlockHeader(const std::string& bytes, std::size_t offset, TickBlockHeader& header);

struct Tick {
    std::int32_t time;
    std::int32_t price;
};

// Unpacks the block's differences (`packed`, most significant bit first) into one
// tick per tick of the block; bits beyond the packed data read as 0. False for a
// block beyond the limits above.
bool UnpackTickBlock(const TickBlockHeader& header, int priceCode, const unsigned char* packed,
                     std::size_t packedSize, std::vector<Tick>& ticks);
