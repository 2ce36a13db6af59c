/*
 * Builds each data format in memory as a byte string and saves it in one write. Small encoders
 * turn numbers into bytes, and the format builders join these with zero or blank filler until
 * headers and records reach their fixed sizes. A field's position follows only from the lengths of
 * the pieces before it, so changing one piece shifts the rest. The Write functions save through
 * WriteBytes and stop at the first failure, leaving earlier files in place. Only WriteSamples
 * creates directories; the others need theirs to exist.
 */
#include "tools/datawriter/data_writer.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace datawriter {

std::string U8(unsigned value) { return std::string(1, static_cast<char>(value & 0xFF)); }

std::string U16(unsigned value) { return U8(value) + U8(value >> 8); }

std::string U24(std::uint32_t value) { return U16(value & 0xFFFF) + U8(value >> 16); }

// Rearranges the bits of an IEEE single: the exponent, raised by 2, becomes the last byte and the
// sign the top bit of the third. 1.0 has exponent 127 and mantissa 0, which gives 00 00 00 81.
std::string Mbf(float value) {
    // Zero needs its own case, as the formula below would give it exponent byte 2, a tiny nonzero
    // number. Negative zero compares equal and comes here too.
    if (value == 0.0f) return std::string(4, '\0');
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    unsigned sign = bits >> 31, exponent = (bits >> 23) & 0xFF, mantissa = bits & 0x7FFFFF;
    // MBF: mantissa x 2^(e - 152) with the implicit bit; IEEE: x 2^(e - 150).
    return U8(mantissa) + U8(mantissa >> 8) + U8(((mantissa >> 16) & 0x7F) | (sign << 7)) + U8(exponent + 2);
}

std::string Padded(const std::string& text, std::size_t size, char pad) {
    std::string out = text.substr(0, size);
    out.resize(size, pad);
    return out;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may fail to be written only then.
    return std::fclose(f) == 0 && ok;
}

namespace {
std::string Join(const std::string& directory, const std::string& name) { return directory + "/" + name; }
}  // namespace

std::string MetaStockMaster(const std::vector<MsSecurity>& securities) {
    std::string bytes = U16(static_cast<unsigned>(securities.size())) + std::string(51, '\0');
    for (const MsSecurity& s : securities) {
        // Adds up to 53 bytes, the size of the header above. The file number gets one byte here
        // but appears in full in the .DAT name, so the two agree only up to 255.
        std::string entry = U8(s.fileNumber) + std::string(3, '\0') + U8(s.fields) + std::string(2, '\0') +
                            Padded(s.name, 16) + std::string(2, '\0') + Mbf(s.firstDate) + Mbf(s.lastDate) +
                            U8(static_cast<unsigned char>(s.period)) + std::string(19, '\0');
        bytes += entry;
    }
    return bytes;
}

// The header takes the place of one record and is included in the stored count: 40 records of 7
// fields give a count of 41 and 41 * 28 = 1148 bytes.
std::string MetaStockData(const MsSecurity& s) {
    std::string header = U16(0) + U16(static_cast<unsigned>(s.records.size() + 1));
    header.resize(4 * s.fields, '\0');
    std::string bytes = header;
    for (const auto& record : s.records)
        for (unsigned f = 0; f < s.fields; ++f) bytes += Mbf(f < record.size() ? record[f] : 0.0f);
    return bytes;
}

bool WriteMetaStock(const std::string& directory, const std::vector<MsSecurity>& securities) {
    if (!WriteBytes(Join(directory, "MASTER"), MetaStockMaster(securities))) return false;
    for (const MsSecurity& s : securities)
        if (!WriteBytes(Join(directory, "F" + std::to_string(s.fileNumber) + ".DAT"), MetaStockData(s))) return false;
    return true;
}

std::string CsiEntry(const CsiSeries& s) {
    std::string e = Padded(s.number, 4) + Padded(s.name, 20) + Padded(s.periodText, 5) +
                    Padded(std::to_string(s.code), 7) + Padded(s.kindText, 2) + std::string(1, s.kind);
    // The pieces so far take 39 bytes; padding to 45 puts otherText at bytes 45-50 and the hidden
    // flag at 51.
    e = Padded(e, 45) + Padded(s.otherText, 6) + (s.hidden ? "1" : "0");
    return Padded(e, 64);
}

std::string CsiData(const CsiSeries& s) {
    std::string bytes = std::string(4, '\0') + Mbf(static_cast<float>(s.records.size() + 1));
    bytes.resize(32, '\0');
    for (const CsiRecord& r : s.records) {
        std::string rec = Mbf(r.date) + U8(r.skipped ? 9 : 0) + U16(r.open) + U16(r.high) + U16(r.low) +
                          U16(r.close) + std::string(4, '\0') + U24(r.volume) + U24(r.openInterest);
        bytes += Padded(rec, 32, '\0');
    }
    return bytes;
}

bool WriteCsi(const std::string& directory, const std::vector<CsiSeries>& series, bool endMark) {
    std::string index;
    for (const CsiSeries& s : series) index += CsiEntry(s);
    if (endMark) index += Padded("9999", 64);
    if (!WriteBytes(Join(directory, "QMASTER"), index)) return false;
    for (std::size_t k = 0; k < series.size(); ++k) {
        char name[16];
        // Numbered by position in `series`, not by CsiSeries::number, so the index order decides
        // which file belongs to an entry.
        std::snprintf(name, sizeof name, "F%03d.DTA", static_cast<int>(k + 1));
        if (!WriteBytes(Join(directory, name), CsiData(series[k]))) return false;
    }
    return true;
}

std::string Tc2000Ndx(const NdxFile& file) {
    std::string bytes = Padded(file.name, 22) + U16(0) + U16(file.version) + U8(file.fields) + std::string(21, '\0');
    // Records fall back to 6 values for a count outside 6 to 8, while the header keeps the count
    // as given.
    unsigned fields = file.fields >= 6 && file.fields <= 8 ? file.fields : 6;
    for (const auto& record : file.records)
        for (unsigned f = 0; f < fields; ++f) bytes += Mbf(f < record.size() ? record[f] : 0.0f);
    return bytes;
}

std::string Tc2000Basename(const std::vector<std::string>& symbols) {
    std::string text = std::to_string(symbols.size()) + "\n";
    for (const std::string& s : symbols) text += s + "\n";
    return text;
}

std::string Tc2000Telefile(const std::string& root) {
    std::string text;
    for (int line = 1; line < 10; ++line) text += "line " + std::to_string(line) + "\r\n";
    return text + root + "\r\n";
}

std::string TechToolsFixed(int priceCode, const std::vector<TtRecord>& records, bool cash) {
    std::size_t size = cash ? 10 : 16;
    std::string bytes = Padded(U16(static_cast<unsigned>(priceCode)), size, '\0');
    for (const TtRecord& r : records) {
        if (cash)
            bytes += U16(r.day) + U16(r.close) + U24(r.volume) + U24(r.openInterest);
        else
            bytes += U16(r.day) + U16(r.open) + U16(r.high) + U16(r.low) + U16(r.close) + U24(r.volume) +
                     U24(r.openInterest);
    }
    return bytes;
}

// Each width is stored less one, so three bits hold a short width of 1 to 8 and five bits a long
// one of 1 to 32. Nothing is masked: a width out of range would spill into its neighbours.
// Packing(3, 8, 4, 12) gives 3 << 13 | 11 << 8 | 2 << 5 | 7 = 27463.
unsigned Packing(unsigned shortTime, unsigned longTime, unsigned shortPrice, unsigned longPrice) {
    return ((shortPrice - 1) << 13) | ((longPrice - 1) << 8) | ((shortTime - 1) << 5) | (longTime - 1);
}

namespace {

struct BitWriter {
    std::string bytes;
    unsigned used = 0;  // bits used in the last byte
    // Appends the low `width` bits of `value`. A zero byte is added when the next bit needs one,
    // so unused bits at the end stay 0.
    void Put(std::uint64_t value, unsigned width) {
        for (unsigned i = width; i-- > 0;) {
            if (used == 0) bytes += '\0';
            if ((value >> i) & 1u) bytes.back() = static_cast<char>(bytes.back() | (0x80 >> used));
            used = (used + 1) % 8;
        }
    }
};

}  // namespace

// Writes each step as time, then price, in the short width if it fits, else as an escape code and
// the long width. With widths 3, 8, 4 and 12, step (2, -2) becomes 010 1110 and (7, 8) becomes 111
// 00000111 1000 000000001000.
std::string PackSteps(const TtBlock& block) {
    const unsigned P = block.packing;
    const unsigned tw = ((P >> 5) & 7) + 1, tW = (P & 31) + 1, pw = ((P >> 13) & 7) + 1, pW = ((P >> 8) & 31) + 1;
    const std::uint64_t allOnes = (1ull << tw) - 1;
    const std::int64_t low = -(1ll << (pw - 1)), high = (1ll << (pw - 1)) - 1;
    BitWriter bits;
    for (const auto& [time, price] : block.steps) {
        if (time < allOnes) {
            bits.Put(time, tw);
        } else {
            bits.Put(allOnes, tw);
            bits.Put(time, tW);
        }
        // The sign bit alone (the lowest value of pw bits) announces a long difference.
        if (price > low && price <= high) {
            // The mask keeps the two's complement bits: -2 in 4 bits is 1110. Four bits carry only
            // -7 to 7 here, since -8 is the escape code.
            bits.Put(static_cast<std::uint64_t>(price) & ((1ull << pw) - 1), pw);
        } else {
            bits.Put(1ull << (pw - 1), pw);
            bits.Put(static_cast<std::uint64_t>(price) & ((1ull << pW) - 1), pW);
        }
    }
    return bits.bytes;
}

std::string TechToolsTicks(int priceCode, const std::vector<TtBlock>& blocks) {
    std::string body;
    unsigned previous = 0, last = 0;
    for (const TtBlock& b : blocks) {
        std::string packed = PackSteps(b);
        unsigned length = static_cast<unsigned>(packed.size());
        // Bit 16 of the time shares a byte with the 7-bit multiplier: 93000 is 0x16B48, stored as
        // 0x6B48 with 0x80 added to the multiplier.
        unsigned timeHigh = ((static_cast<unsigned>(b.firstTime) >> 16) & 1u) << 7;
        body += U16(b.day) + U16(length) + U16(previous) + U16(static_cast<unsigned>(b.steps.size() + 1)) +
                U16(b.firstPrice) + std::string(6, '\0') + U16(static_cast<unsigned>(b.firstTime) & 0xFFFF) +
                U16((b.multiplier & 0x7F) | timeHigh) + U16(b.packing) + packed;
        // Each block records the packed size of the block before it, 0 for the first, and the file
        // header that of the last. The 22 bytes of block header are not counted.
        previous = last = length;
    }
    std::string header = U16(0) + U16(last) + U16(0) + U16(static_cast<unsigned>(priceCode));
    return Padded(header, 32, '\0') + body;
}

bool WriteSamples(const std::string& root) {
    auto dir = [&](const std::string& name) {
        std::string path = Join(root, name);
        mkdir(root.c_str(), 0755);
        mkdir(path.c_str(), 0755);
        return path;
    };
    // 40 trading days from 2 January 1998, a gentle zigzag around 50.
    auto price = [](int i) { return 50.0f + static_cast<float>((i * 7) % 11) - 5.0f + 0.25f * static_cast<float>(i % 4); };
    // The day runs from 2 to 29 before the month steps: i = 27 gives 980129, i = 28 gives 980202
    // and i = 39 gives 980213. From i = 55 the dates would stop being real ones (980229).
    auto yymmdd = [](int i) { return 980102.0f + static_cast<float>(i % 28 + (i / 28) * 100); };

    std::vector<MsSecurity> ms(2);
    ms[0] = {1, 7, "ACME", 'D', yymmdd(0), yymmdd(39), {}};
    ms[1] = {2, 5, "BETA CORP", 'W', yymmdd(0), yymmdd(39), {}};
    for (int i = 0; i < 40; ++i) {
        float c = price(i);
        ms[0].records.push_back({yymmdd(i), c - 0.5f, c + 1.0f, c - 1.0f, c, 1000.0f + 10 * i, 500.0f});
        ms[1].records.push_back({yymmdd(i), c + 2.0f, c - 2.0f, c, 2000.0f + i});
    }
    if (!WriteMetaStock(dir("metastock"), ms)) return false;

    CsiSeries csi;
    csi.name = "CORN";
    csi.code = -1;  // eighths
    for (int i = 0; i < 40; ++i) {
        // The offsets used below are multiples of 10, so the last digit of each price stays within
        // 0 to 7, as eighths require.
        unsigned c = 2500 + static_cast<unsigned>((i * 3) % 8) + 10 * static_cast<unsigned>(i % 5);
        csi.records.push_back({yymmdd(i), false, c - 10, c + 10, c - 20, c, 100u + static_cast<unsigned>(i), 70000});
    }
    CsiSeries bonds = csi;
    bonds.number = "0002";
    bonds.name = "BONDS";
    bonds.code = 2;
    if (!WriteCsi(dir("csi"), {csi, bonds})) return false;

    std::string tc = dir("tc2000");
    mkdir(Join(tc, "I").c_str(), 0755);
    NdxFile ibm{"INTL BUSINESS MACHINES", 300, 7, {}};
    for (int i = 0; i < 40; ++i) {
        float c = price(i) + 50.0f;
        ibm.records.push_back({yymmdd(i), c + 1.0f, c - 1.0f, c, 5000.0f + i, c - 0.5f, 0.0f});
    }
    if (!WriteBytes(Join(tc, "BASENAME"), Tc2000Basename({"IBM"})) ||
        !WriteBytes(Join(Join(tc, "I"), "IBM.NDX"), Tc2000Ndx(ibm)))
        return false;

    std::string tt = dir("techtools");
    std::vector<TtRecord> sp;
    for (int i = 0; i < 40; ++i) {
        unsigned day = 35797u + static_cast<unsigned>(i);  // from 2 January 1998
        // The last two digits are the 32nds: 08 to 23 here, and 04 to 27 once 4 is taken off or
        // added.
        unsigned c = 9808 + static_cast<unsigned>((i * 5) % 16);  // 32nds stay below 32
        sp.push_back({day, c - 2, c + 4, c - 4, c, 300u + static_cast<unsigned>(i), 1200});
    }
    TtBlock block{35797, 1000, 93000, 1, Packing(3, 8, 4, 12), {}};
    // All these differences fit the short widths, so 29 steps of 3 + 4 bits make 203 bits, packed
    // into 26 bytes.
    for (int i = 1; i < 30; ++i) block.steps.push_back({static_cast<std::uint32_t>(i % 3), (i % 5) - 2});
    TtBlock next = block;
    next.day = 35798;
    return WriteBytes(Join(tt, "SP___98H.TTD"), TechToolsFixed(-5, sp)) &&
           WriteBytes(Join(tt, "SP___98H.TTT"), TechToolsTicks(2, {block, next}));
}

}  // namespace datawriter
