/*
 * Decodes numbers, dates and names from whole files held in memory as strings, the groundwork of
 * the binary readers. The wider integer reads are built on ReadU8, and each checks its full span
 * first, so a cut-off value reads as 0 and not as a partial number. MbfRecords walks fixed
 * records: its start, fields, skip and count must be set before Next, which picks a record for
 * NextField to read in order.
 */
#include "sources/binary_data.h"

#include <cctype>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "chart/dates.h"
#include "platform/files.h"

bool LoadDataFile(const std::string& directory, const std::string& name, std::string& bytes) {
    bytes.clear();
    std::string path = FindFile(directory, name);
    return !path.empty() && ReadWholeFile(path, bytes);
}

unsigned ReadU8(const std::string& bytes, std::size_t offset) {
    if (offset >= bytes.size()) return 0;
    return static_cast<unsigned char>(bytes[offset]);
}

unsigned ReadU16(const std::string& bytes, std::size_t offset) {
    // The offset is tested first because the subtraction is unsigned and would wrap to a huge size
    // for an offset past the end.
    if (offset > bytes.size() || bytes.size() - offset < 2) return 0;
    return ReadU8(bytes, offset) | (ReadU8(bytes, offset + 1) << 8);
}

int ReadI16(const std::string& bytes, std::size_t offset) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(ReadU16(bytes, offset)));
}

std::uint32_t ReadU24(const std::string& bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 3) return 0;
    return ReadU16(bytes, offset) + 65536u * ReadU8(bytes, offset + 2);
}

double ShortestDouble(float value) {
    if (!std::isfinite(value)) return 0.0;
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = 0.0;
    std::from_chars(text, end, result);
    return result;
}

double ReadMbf(const std::string& bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < 4) return 0.0;
    unsigned char b[4];
    std::memcpy(b, bytes.data() + offset, 4);
    return ShortestDouble(MbfToFloat(b));
}

PackedDate DateFromYymmdd(double value) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. The
    // upper bound leaves at most one century digit.
    if (!(value >= 1.0 && value < 10000000.0)) return 0;
    long n = static_cast<long>(value);
    int day = static_cast<int>(n % 100);
    int month = static_cast<int>(n / 100 % 100);
    int year = static_cast<int>(n / 10000 % 100);
    int century = static_cast<int>(n / 1000000);
    // 1020315 splits into day 15, month 3, year 2 and century 1, giving 2002; 970102 has century 0
    // and keeps year 97.
    if (century > 0) year += 1900 + 100 * century;
    return PackDate(year, month, day);
}

std::string ReadName(const std::string& bytes, std::size_t offset, std::size_t count) {
    if (offset >= bytes.size()) return {};
    std::string name = bytes.substr(offset, count);
    std::size_t nul = name.find('\0');
    if (nul != std::string::npos) name.resize(nul);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::int32_t MbfRecords::Held() const {
    if (fields == 0 || bytes.size() <= start) return 0;
    // Integer division drops a partial record at the end of the file.
    return static_cast<std::int32_t>(std::min<std::size_t>((bytes.size() - start) / (4 * fields), INT32_MAX));
}

int MbfRecords::Next() {
    field_ = 0;
    have_ = next_ < count;
    if (!have_) return 0;
    // With start 24, 6 fields and skip 2, the first delivered record begins at 24 + 4 * 6 * 2 =
    // 72.
    at_ = start + 4 * fields * static_cast<std::size_t>(skip + next_++);
    return 1;
}

double MbfRecords::NextField() {
    if (!have_ || field_ >= fields) return 0.0;
    return ReadMbf(bytes, at_ + 4 * field_++);
}
