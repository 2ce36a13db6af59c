// Bounded little-endian access to the bytes of binary data files, and the
// conversions the binary readers share (MBF singles, YYMMDD dates).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "chart/chart_data.h"
#include "chart/text.h"

// Reads the whole file `name` of `directory`, found case-insensitively; false when
// it does not exist or cannot be read.
bool LoadDataFile(const std::string& directory, const std::string& name, std::string& bytes);

// Each read yields 0 when any of its bytes lies outside the buffer.
unsigned ReadU8(const std::string& bytes, std::size_t offset);
unsigned ReadU16(const std::string& bytes, std::size_t offset);
int ReadI16(const std::string& bytes, std::size_t offset);
// A 16-bit word followed by a byte counting units of 65536.
std::uint32_t ReadU24(const std::string& bytes, std::size_t offset);
// The MBF single at `offset`, as the double of its shortest round-trip decimal
// (a close written as 79.70 reads 79.7, not 79.6999969).
double ReadMbf(const std::string& bytes, std::size_t offset);

// The double whose decimal text is the shortest one that reads back as `value`.
double ShortestDouble(float value);

// A date stored as the number YYMMDD, or with a century digit as 1YYMMDD (years
// from 2000). Six-digit dates keep their two-digit year, which the loader widens;
// seven-digit dates give the full year. Values that are no date give 0.
PackedDate DateFromYymmdd(double value);

// `count` characters from `offset` (fewer at the end of the buffer), cut at the
// first NUL, with trailing blanks removed.
std::string ReadName(const std::string& bytes, std::size_t offset, std::size_t count);

bool EqualNoCase(const std::string& a, const std::string& b);

// Fixed records of MBF singles delivered field by field, as the MetaStock and TC2000
// readers do: record 1 starts at `start`, each record holds `fields` singles, and
// `skip` records are passed over before the `count` that are delivered.
struct MbfRecords {
    std::string bytes;
    std::size_t start = 0;
    unsigned fields = 0;
    std::int32_t skip = 0;
    std::int32_t count = 0;

    // The whole records the bytes hold from `start` on.
    std::int32_t Held() const;
    // Moves to the next record; 0 when all `count` have been delivered.
    int Next();
    // The next field of the current record; 0.0 past its fields or without a record.
    double NextField();

private:
    std::int32_t next_ = 0;
    std::size_t at_ = 0;
    unsigned field_ = 0;
    bool have_ = false;
};

