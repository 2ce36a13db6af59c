// Writes the binary data formats the readers of sources/ read, from their record
// layouts: MetaStock, CSI, TC2000 and Technical Tools (fixed records and compressed
// ticks). Used by the tests to build fixtures and by vexlar-datawriter for samples.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace datawriter {

// Little-endian integers and MBF singles as bytes.
std::string U8(unsigned value);
std::string U16(unsigned value);
std::string U24(std::uint32_t value);
std::string Mbf(float value);
// `text` cut or padded with `pad` to `size` characters.
std::string Padded(const std::string& text, std::size_t size, char pad = ' ');

bool WriteBytes(const std::string& path, const std::string& bytes);

// MetaStock: "MASTER" and one "F<n>.DAT" per security.
struct MsSecurity {
    unsigned fileNumber = 1;
    unsigned fields = 7;
    std::string name;
    char period = 'D';
    float firstDate = 0, lastDate = 0;          // YYMMDD or 1YYMMDD
    std::vector<std::vector<float>> records;    // `fields` values each
};
std::string MetaStockMaster(const std::vector<MsSecurity>& securities);
std::string MetaStockData(const MsSecurity& security);
bool WriteMetaStock(const std::string& directory, const std::vector<MsSecurity>& securities);

// CSI: "QMASTER" of 64-byte entries and "F<nnn>.DTA" by position.
struct CsiRecord {
    float date = 0;  // YYMMDD
    bool skipped = false;  // marked 9 at byte 4
    unsigned open = 0, high = 0, low = 0, close = 0;
    std::uint32_t volume = 0, openInterest = 0;
};
struct CsiSeries {
    std::string number = "0001";
    std::string name;
    std::string periodText = "D    ";  // bytes 24-28, the period letter first
    int code = 2;
    std::string kindText = "  ";       // bytes 36-37
    char kind = ' ';                   // byte 38
    std::string otherText = "      ";  // bytes 45-50
    bool hidden = false;               // "1" at byte 51
    std::vector<CsiRecord> records;
};
std::string CsiEntry(const CsiSeries& series);
std::string CsiData(const CsiSeries& series);
// Writes "QMASTER" (with a "9999" end entry when `endMark`) and every data file.
bool WriteCsi(const std::string& directory, const std::vector<CsiSeries>& series, bool endMark = true);

// TC2000: a 48-byte header and records of `fields` MBF singles.
struct NdxFile {
    std::string name;
    unsigned version = 300;
    unsigned fields = 7;
    std::vector<std::vector<float>> records;
};
std::string Tc2000Ndx(const NdxFile& file);
// "BASENAME" text: the count, then one symbol a line.
std::string Tc2000Basename(const std::vector<std::string>& symbols);
// "TELEFILE" text whose tenth line is `root`.
std::string Tc2000Telefile(const std::string& root);

// Technical Tools fixed records: the price code in a header record, then 16-byte
// (or, for cash and index files, 10-byte) records.
struct TtRecord {
    unsigned day = 0;
    unsigned open = 0, high = 0, low = 0, close = 0;  // close is the value of a cash record
    std::uint32_t volume = 0, openInterest = 0;
};
std::string TechToolsFixed(int priceCode, const std::vector<TtRecord>& records, bool cash = false);

// Technical Tools ticks: blocks of differences packed with the widths of P.
struct TtBlock {
    unsigned day = 0;
    unsigned firstPrice = 0;   // tick units
    std::int32_t firstTime = 0;
    unsigned multiplier = 1;
    unsigned packing = 0;
    std::vector<std::pair<std::uint32_t, std::int32_t>> steps;  // time and price difference of ticks 1..n-1
};
unsigned Packing(unsigned shortTime, unsigned longTime, unsigned shortPrice, unsigned longPrice);
// The packed bit stream of a block's steps, most significant bit first.
std::string PackSteps(const TtBlock& block);
std::string TechToolsTicks(int priceCode, const std::vector<TtBlock>& blocks);

// Writes one sample directory per format under `root` (metastock/, csi/, tc2000/,
// techtools/), each with a few securities of deterministic data.
bool WriteSamples(const std::string& root);

}  // namespace datawriter
