/*
 * Turns stored 16-bit integers into prices under a file's price code and unpacks compressed tick
 * blocks. Unpacking starts from the first tick held in the block header and adds bit-packed time
 * and price steps to it. The resulting ticks keep raw integer prices, to be converted afterwards
 * by TechToolsPrice, so stepping and conversion must read the digits of a code alike.
 */
#include "sources/techtools_ticks.h"

#include <cmath>

#include "sources/binary_data.h"

namespace {

double Power10(int k) { return std::pow(10.0, k); }

// Codes 0 to 5: decimal places.
double DecimalPrice(int places, unsigned raw, bool quarterCent) {
    // The half cent is cut off in the stored value: 1002 stands for 10.025, while 1005, a multiple
    // of 5, is plain 10.05.
    if (places == 2 && quarterCent && raw % 5 != 0) return (2.0 * raw + 1.0) / 200.0;  // r/100 + 0.005
    if (places >= 0 && places <= 5) return raw / Power10(places);
    return 0.0;
}

// The binary-fraction codes that tick differences count in: the digit slot of
// the stored integer (10, 100, 1000) and the fraction's denominator.
bool FractionCode(int code, int& slot, int& denominator) {
    if (code >= -3 && code <= -1) slot = 10;
    else if (code >= -6 && code <= -4) slot = 100;
    else if (code >= -8 && code <= -7) slot = 1000;
    else return false;
    denominator = 1 << -code;
    return true;
}

// Rounds down, so the remainder in AdvancePrice stays between 0 and b - 1 for negative values too:
// -1 by 8 gives -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Fractions are turned into plain units, stepped and split again, so that they carry. Code -3,
// price 1006 (100 6/8), step 3: 806 + 3 = 809 units, which is 101 and 1/8, stored as 1011.
std::int32_t AdvancePrice(std::int32_t price, std::int64_t step, int code) {
    int slot = 0, denominator = 0;
    if (code == -9) return price;
    if (!FractionCode(code, slot, denominator))
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(price + step));
    std::int64_t whole = FloorDiv(price, slot);
    std::int64_t units = whole * denominator + (price - whole * slot) + step;
    whole = FloorDiv(units, denominator);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole * slot + (units - whole * denominator)));
}

struct BitStream {
    const unsigned char* data;
    std::size_t size;
    std::size_t bit = 0;

    std::uint32_t Read(unsigned width) {
        std::uint32_t value = 0;
        for (unsigned i = 0; i < width; ++i, ++bit) {
            std::size_t byte = bit / 8;
            unsigned b = byte < size ? (data[byte] >> (7 - bit % 8)) & 1u : 0u;
            value = (value << 1) | b;
        }
        return value;
    }
};

// Two's complement of the given width: 13 in 4 bits is 13 - 16 = -3. The 64-bit shifts keep width
// 32 valid.
std::int64_t SignExtend(std::uint32_t value, unsigned width) {
    std::int64_t v = value;
    if (value & (1ull << (width - 1))) v -= static_cast<std::int64_t>(1ull << width);
    return v;
}

}  // namespace

double TechToolsPrice(int code, unsigned raw, bool quarterCent) {
    raw &= 0xFFFFu;
    if (code >= 0 && code <= 5) return DecimalPrice(code, raw, quarterCent);
    if (code >= 10 && code <= 99) {
        // The tens digit lifts the range by 30000 each: code 12 with raw 5000 gives 35000, or
        // 350.00. A raw 0 stays 0.
        unsigned r = raw ? raw + static_cast<unsigned>(code / 10) * 30000u : 0u;
        return DecimalPrice(code % 10, r, quarterCent);
    }
    switch (code) {
        case 100: return raw * 100.0;
        case 1000: return raw * 1000.0;
        // The integer division is intended, as the last digits are the numerator: under code -3,
        // 1004 is 100 + 4 * 0.125 = 100.5.
        case -1: return raw / 10 + (raw % 10) * 0.5;
        case -2: return raw / 10 + (raw % 10) * 0.25;
        case -3: return raw / 10 + (raw % 10) * 0.125;
        case -4: return raw / 100 + (raw % 100) * 0.0625;
        case -5: return raw / 100 + (raw % 100) * 0.03125;
        case -6: return raw / 100 + (raw % 100) * 0.015625;
        case -7: return raw / 1000 + (raw % 1000) * 0.0078125;
        case -20: return raw;
        default: break;
    }
    // Code -12 divides by 4: 401 gives 100.25.
    if (code <= -10 && code >= -19) return std::ldexp(static_cast<double>(raw), code + 10);
    if (code <= -21 && code >= -26) return raw / (2.0 * Power10(-21 - code));
    return 0.0;
}

bool ReadTickBlockHeader(const std::string& bytes, std::size_t offset, TickBlockHeader& header) {
    // Testing the offset first keeps the subtraction from wrapping.
    if (offset > bytes.size() || bytes.size() - offset < BlockHeaderSize) return false;
    header.day = ReadU16(bytes, offset);
    header.packedLength = ReadU16(bytes, offset + 2);
    header.previousLength = ReadU16(bytes, offset + 4);
    header.ticks = ReadU16(bytes, offset + 6);
    header.firstPrice = ReadU16(bytes, offset + 8);
    unsigned timeHigh = ReadU16(bytes, offset + 18);
    // Bit 7 of the upper word is the 17th bit of the time; the seven bits below it are the
    // multiplier.
    header.firstTime = static_cast<std::int32_t>(ReadU16(bytes, offset + 16) | ((timeHigh >> 7) & 1u) << 16);
    header.multiplier = timeHigh & 0x7Fu;
    header.packing = ReadU16(bytes, offset + 20);
    return true;
}

bool UnpackTickBlock(const TickBlockHeader& header, int priceCode, const unsigned char* packed,
                     std::size_t packedSize, std::vector<Tick>& ticks) {
    ticks.clear();
    if (header.ticks > MaxBlockTicks || header.packedLength > MaxPackedBytes) return false;
    if (header.ticks == 0) return true;
    const unsigned P = header.packing;
    // Each width is stored less one. P = 0x4B4F gives times of 3 or 16 bits and prices of 3 or 12.
    const unsigned shortTime = ((P >> 5) & 7u) + 1, longTime = (P & 31u) + 1;
    const unsigned shortPrice = ((P >> 13) & 7u) + 1, longPrice = ((P >> 8) & 31u) + 1;
    const std::int64_t m = header.multiplier;
    // Escape values announcing the long form: with 3 bits, time 7 and price -4, leaving 0 to 6 and
    // -3 to 3 as short steps.
    const std::uint32_t allOnes = (1u << shortTime) - 1;
    const std::uint32_t signAlone = 1u << (shortPrice - 1);

    BitStream bits{packed, packedSize};
    ticks.reserve(header.ticks);
    Tick tick{header.firstTime, static_cast<std::int32_t>(header.firstPrice * m)};
    ticks.push_back(tick);
    for (unsigned i = 1; i < header.ticks; ++i) {
        std::uint32_t timeStep = bits.Read(shortTime);
        if (timeStep == allOnes) timeStep = bits.Read(longTime);
        std::uint32_t priceStep = bits.Read(shortPrice);
        std::int64_t step = priceStep == signAlone ? SignExtend(bits.Read(longPrice), longPrice)
                                                   : SignExtend(priceStep, shortPrice);
        tick.time = static_cast<std::int32_t>(static_cast<std::uint32_t>(tick.time) + timeStep);
        tick.price = AdvancePrice(tick.price, m * step, priceCode);
        ticks.push_back(tick);
    }
    return true;
}
