/*
 * Reads CSI series through the DataReader table. Open finds the name in the index, loads the data
 * file numbered by the entry's position, and keeps its bytes, conversion code and period letter in
 * one shared state. CountRecords must follow Open, because NextRecord stops at the count it
 * stores. For each record, ReadDate and then ReadValue step through the layout letters, so the
 * fields have to be asked for in layout order. The list and description functions walk the index
 * themselves and leave the open series alone.
 */
#include "sources/csi.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "sources/binary_data.h"

namespace {

constexpr std::size_t EntrySize = 64;
constexpr int MaxEntries = 120;
constexpr std::size_t RecordSize = 32;
const char Layout[] = "DOHLCVI";

struct IndexEntry {
    std::string bytes;  // the 64 bytes of the entry
    int position = 0;   // 1-based; the number of its data file
    std::string name;
};

// The signed integer text at `offset` of the entry (atoi's reading), as 16 bits.
int ConversionCode(const std::string& entry, std::size_t offset) {
    std::size_t i = offset;
    while (i < entry.size() && std::isspace(static_cast<unsigned char>(entry[i]))) ++i;
    bool negative = false;
    if (i < entry.size() && (entry[i] == '-' || entry[i] == '+')) negative = entry[i++] == '-';
    // Capping at 1000000 inside the loop keeps a long run of digits from overflowing.
    long value = 0;
    for (; i < entry.size() && std::isdigit(static_cast<unsigned char>(entry[i])); ++i)
        value = std::min(value * 10 + (entry[i] - '0'), 1000000L);
    if (negative) value = -value;
    // Only the low 16 bits count, taken as signed: the text "-1" and the text "65535" both give
    // -1.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// Calls visit(entry) for each offered entry until it returns true; entries marked
// "1" at byte 51 are passed over but keep their position. False without "QMASTER".
template <typename Visit>
bool WalkIndex(const std::string& directory, Visit visit) {
    std::string index;
    if (!LoadDataFile(directory, "QMASTER", index)) return false;
    for (int k = 1; k <= MaxEntries; ++k) {
        std::size_t at = EntrySize * static_cast<std::size_t>(k - 1);
        // A partial entry ends the walk, so visitors may use fixed offsets up to byte 63 without
        // checking the length.
        if (index.size() < at + EntrySize) break;
        IndexEntry entry;
        entry.bytes = index.substr(at, EntrySize);
        if (entry.bytes.compare(0, 4, "9999") == 0) break;
        // The position comes from k and not from a count of visited entries, so a passed-over
        // entry still uses up its file number.
        if (entry.bytes[51] == '1') continue;
        entry.position = k;
        entry.name = ReadName(entry.bytes, 4, 20);
        if (visit(entry)) break;
    }
    return true;
}

// Compares without regard to case and takes the first match; `found` is left unchanged when there
// is none.
bool FindEntry(const std::string& directory, const std::string& name, IndexEntry& found) {
    bool matched = false;
    WalkIndex(directory, [&](const IndexEntry& entry) {
        if (!EqualNoCase(entry.name, name)) return false;
        found = entry;
        matched = true;
        return true;
    });
    return matched;
}

struct ReaderState {
    bool open = false;
    std::string data;
    int code = 0;
    char period = 0;
    std::int32_t records = 0;
    std::int32_t next = 0;      // data records read so far
    std::size_t recordStart = 0;
    bool haveRecord = false;
    unsigned letter = 0;        // position in the layout
};

// One state serves all operations in the table, so only one series can be open at a time.
ReaderState state;

void Close() { state = ReaderState{}; }

int Open() {
    Close();
    const OpenRequest& request = CurrentOpenRequest();
    IndexEntry entry;
    if (!FindEntry(request.directory, request.fileName, entry)) return 0;
    char fileName[16];
    // The position is padded to three digits: entry 7 reads "F007.DTA".
    std::snprintf(fileName, sizeof fileName, "F%03d.DTA", entry.position);
    if (!LoadDataFile(request.directory, fileName, state.data)) return 0;
    state.code = ConversionCode(entry.bytes, 29);
    state.period = entry.bytes[24];
    // Set last, so that every failed return above leaves the reader closed.
    state.open = true;
    return 1;
}

// The header's record count, limited to the records the file really holds.
std::int32_t CountRecords(std::int32_t* dataExtent) {
    std::int32_t count = 0;
    if (state.open) {
        // The count at byte 4 of the header record includes that header, hence the 1 taken off. A
        // header claiming 6 records in a 96-byte file gives claimed 5 and held 2, so 2 are
        // delivered.
        double claimed = ReadMbf(state.data, 4) - 1.0;
        std::int32_t held = static_cast<std::int32_t>(state.data.size() / RecordSize) - 1;
        count = claimed > 0 ? static_cast<std::int32_t>(std::min(claimed, static_cast<double>(held))) : 0;
        // An empty file makes held -1; this brings the count back to 0.
        count = std::max(count, 0);
    }
    state.records = count;
    if (dataExtent) *dataExtent = count;
    return count;
}

int ReadLayout(char* format, std::int32_t* period) {
    if (!state.open) return 0;
    std::snprintf(format, FormatSize, "%s", Layout);
    if (period) {
        switch (state.period) {
            case 'D': *period = PeriodDaily; break;
            case 'I': *period = PeriodIntraday; break;
            case 'M': *period = PeriodMonthly; break;
            case 'W': *period = PeriodWeekly; break;
            default: *period = PeriodDaily; break;  // other letters read as daily
        }
    }
    return 1;
}

int NextRecord() {
    state.haveRecord = false;
    state.letter = 0;
    if (!state.open || state.next >= state.records) return 0;
    // Advancing before the offset is computed skips record 0, the header: the first data record
    // starts at byte 32.
    ++state.next;
    state.recordStart = RecordSize * static_cast<std::size_t>(state.next);
    // A 9 in byte 4 answers like the end of the data and leaves no current record, so field reads
    // give 0. The position has already moved, so another call would go on with the following
    // record.
    if (ReadU8(state.data, state.recordStart + 4) == 9) return 0;
    state.haveRecord = true;
    return 1;
}

// The size less 1 leaves out the terminating NUL. Past the last letter it returns NUL, which
// ReadValue turns into 0.0.
char NextLetter() { return state.letter < sizeof Layout - 1 ? Layout[state.letter++] : '\0'; }

PackedDate ReadDate(int) {
    // The letter is used up even without a record, which keeps the next ReadValue on the right
    // field.
    NextLetter();
    if (!state.haveRecord) return 0;
    return DateFromYymmdd(ReadMbf(state.data, state.recordStart));
}

// The argument is ignored: the field is chosen by how many reads the current record has had.
// Prices are 16-bit words that need the conversion code, while volume and interest are 24-bit
// counts used as they are.
double ReadValue(int) {
    char letter = NextLetter();
    if (!state.haveRecord) return 0.0;
    const std::size_t at = state.recordStart;
    switch (letter) {
        case 'O': return CsiPrice(state.code, ReadU16(state.data, at + 5));
        case 'H': return CsiPrice(state.code, ReadU16(state.data, at + 7));
        case 'L': return CsiPrice(state.code, ReadU16(state.data, at + 9));
        case 'C': return CsiPrice(state.code, ReadU16(state.data, at + 11));
        case 'V': return ReadU24(state.data, at + 17);
        case 'I': return ReadU24(state.data, at + 20);
        default: return 0.0;
    }
}

}  // namespace

const DataReader CsiReader = {Open, Close, CountRecords, ReadLayout, NextRecord, ReadDate, ReadValue};

// Code 2 turns 12345 into 123.45, and codes from 6 up return the raw number unscaled. Code -1
// splits 1234 into 123 and 4 eighths, giving 123.5. Code -3 splits 12316 into 123 and 16
// thirty-seconds, also 123.5.
double CsiPrice(int code, unsigned raw) {
    if (code >= 6) return raw;
    if (code >= 0) return raw / std::pow(10.0, code);
    // Negative codes: the last digit (code -1) or two digits count 1/2^(m+2).
    int m = -code;
    unsigned base = m == 1 ? 10 : 100;
    unsigned whole = raw / base, fraction = raw % base;
    if (fraction == 0) return whole;
    return whole + std::ldexp(static_cast<double>(fraction), -(m + 2));
}

std::vector<std::string> CsiList(const std::string& directory) {
    std::vector<std::string> names;
    // Returning false for each entry keeps the walk going to the end mark.
    WalkIndex(directory, [&](const IndexEntry& entry) {
        names.push_back(entry.name);
        return false;
    });
    return names;
}

std::string CsiDescribe(const std::string& directory, const std::string& name) {
    IndexEntry entry;
    if (!FindEntry(directory, name, entry)) return {};
    const std::string& e = entry.bytes;
    std::string text = "[" + e.substr(0, 4) + "] ";
    // A "C" at byte 38 selects the two bytes at 36; otherwise the six bytes at 45 are shown.
    if (e[38] == 'C') text += e.substr(36, 2);
    else text += e.substr(45, 6);
    text += " " + e.substr(24, 3) + "/" + e.substr(27, 2);
    // The description is shown as text: a NUL among the copied bytes ends it.
    std::size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    return text;
}
