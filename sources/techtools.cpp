/*
 * Delivers a price series from one binary file, held whole in memory, through the function table
 * at the end. All the reader functions work on one shared state, so one series is open at a time.
 * Open derives the kind of file from its name and loads it; CountRecords then fixes where delivery
 * starts, and NextRecord must succeed before ReadDate and ReadValue have anything to return. Fixed
 * records are addressed by index, while tick files are walked block by block, each block unpacked
 * when it is reached. TechToolsDescribe uses the name alone and leaves the state untouched.
 */
#include "sources/techtools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "chart/dates.h"
#include "platform/files.h"
#include "sources/binary_data.h"
#include "sources/techtools_ticks.h"

namespace {

constexpr std::int32_t MaxRecords = 32767;

struct PeriodLetter {
    char letter;
    int code;
    const char* name;
};
constexpr PeriodLetter PeriodLetters[] = {
    {'D', 1, "Daily"},   {'I', 4, "Intra-day"}, {'M', 3, "Monthly"}, {'Q', 2, "Quarterly"},
    {'T', PeriodTicks, "Tick Data"}, {'W', 0, "Weekly"},  {'Y', 5, "Yearly"},
};

// Compares the letter exactly, so callers pass it from an upper-cased name; nullptr for a letter
// outside the table.
const PeriodLetter* FindPeriod(char letter) {
    for (const PeriodLetter& p : PeriodLetters)
        if (p.letter == letter) return &p;
    return nullptr;
}

// Position i in Codes belongs to month i + 1, so 'H' at index 2 gives March. Both strings must
// keep the same order.
const char* MonthName(char code) {
    static const char Codes[] = "FGHJKMNQUVXZ";
    static const char* const Names[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
    if (code == '0' || code == 'A') return "Cash/Index";
    for (int i = 0; i < 12; ++i)
        if (Codes[i] == code) return Names[i];
    return "";
}

// The defaults here are also the reset values: Close assigns a fresh object, and Open begins with
// that, so nothing of an earlier series carries over into the next.
struct ReaderState {
    bool open = false;
    std::string data;
    bool tick = false, cash = false, quarterCent = false;
    std::size_t recordSize = 16;
    int priceCode = 0;
    int period = 1;
    // fixed records
    std::int32_t records = 0, first = 0, next = 0;
    std::size_t recordStart = 0;
    bool haveRecord = false;
    // tick files
    bool broken = false;          // a block was refused: no further ticks
    std::size_t blockAt = 0;      // the next block header to read
    TickBlockHeader block;
    std::vector<Tick> ticks;
    std::size_t current = 0;
    std::size_t pending = 0;
};

ReaderState state;

void Close() { state = ReaderState{}; }

int Open() {
    Close();
    const OpenRequest& request = CurrentOpenRequest();
    std::string name = UpperCase(request.fileName);
    if (name.empty()) return 0;
    std::size_t dot = name.rfind('.');
    // The period is the last letter of the name, and only when something follows the last dot. A
    // missing extension or an unknown letter falls back to daily below.
    const PeriodLetter* period = dot != std::string::npos && dot + 1 < name.size() ? FindPeriod(name.back()) : nullptr;
    state.period = period ? period->code : PeriodDaily;
    state.tick = name.find(".TTT") != std::string::npos;
    state.cash = !state.tick && name.find("000.") != std::string::npos;
    // The underscores fill the symbol up to five characters, so "LC___" does not match a longer
    // symbol such as "LCX__".
    for (const char* mark : {"LC___", "PB___", "LH___", "FC___"})
        if (name.find(mark) != std::string::npos) state.quarterCent = true;
    state.recordSize = state.cash ? 10 : 16;
    if (!LoadDataFile(request.directory, request.fileName, state.data)) return 0;
    state.priceCode = ReadI16(state.data, state.tick ? 6 : 0);
    state.blockAt = FileHeaderSize;  // CountRecords moves it to the first block to deliver
    state.open = true;
    return 1;
}

// Finds the block to start from by going backwards: the file header gives the last block's packed
// length, and each block header that of the block before it.
std::int32_t CountTicks() {
    const std::string& data = state.data;
    std::size_t lastLength = ReadU16(data, 2);
    // Keeps the subtraction below from wrapping: with a last length of 100 the file needs at least
    // 32 + 22 + 100 = 154 bytes.
    if (data.size() < FileHeaderSize + BlockHeaderSize + lastLength) return 0;
    std::size_t at = data.size() - lastLength - BlockHeaderSize;
    TickBlockHeader header;
    ReadTickBlockHeader(data, at, header);
    std::int64_t total = header.ticks;
    std::int64_t need = GlobalOptions().maxData;
    // With MaxData 1000 and blocks of 400 ticks, need falls to 600, then 200, and the third block
    // from the end covers it. The total is 1200 and the count returned is 1199.
    while (header.ticks < need && header.previousLength != 0) {
        std::size_t back = header.previousLength + BlockHeaderSize;
        if (at < FileHeaderSize + back) break;  // the chain points before the first block
        need -= header.ticks;
        at -= back;
        ReadTickBlockHeader(data, at, header);
        total += header.ticks;
    }
    // NextTick reads its next header here. Clearing pending makes it do so at once instead of
    // finishing a block already unpacked.
    state.blockAt = at;
    state.pending = 0;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total - 1, 0, MaxRecords));
}

// Fixed records: the file length over the record size, less the header record;
// beyond the 16-bit count the most recent 32767 are kept. Tick files: enough of
// the most recent blocks to hold MaxData ticks, less one.
std::int32_t CountRecords(std::int32_t* dataExtent) {
    std::int32_t count = 0;
    if (state.open) {
        if (state.tick) {
            count = CountTicks();
        } else {
            // Record 0 is the header, so 1600 bytes of 16-byte records hold 99. The maximum with 0
            // covers a file shorter than one record, where this gives -1.
            std::int64_t held = static_cast<std::int64_t>(state.data.size() / state.recordSize) - 1;
            held = std::max<std::int64_t>(held, 0);
            count = static_cast<std::int32_t>(std::min<std::int64_t>(held, MaxRecords));
            // The number of oldest records passed over: 40000 held less 32767 kept gives 7233.
            state.first = static_cast<std::int32_t>(held - count);
        }
    }
    // NextRecord stops at this number for fixed records; it is 0 after Open, so none are delivered
    // before the count is made.
    state.records = count;
    if (dataExtent) *dataExtent = count;
    return count;
}

int ReadLayout(char* format, std::int32_t* period) {
    if (!state.open) return 0;
    // The first letter is replaced below for weekly, quarterly and monthly series; the other
    // periods keep 'D'. The buffer must have room for FormatSize characters.
    std::snprintf(format, FormatSize, "%s", state.tick ? "DC" : state.cash ? "DCVI" : "DOHLCVI");
    if (state.period == PeriodWeekly) format[0] = 'W';
    else if (state.period == PeriodQuarterly) format[0] = 'Q';
    else if (state.period == PeriodMonthly) format[0] = 'M';
    if (period) *period = state.period;
    return 1;
}

// A block of three ticks is entered with current 0 and pending 2; the next two calls only step
// through it, and the one after reads a new header.
int NextTick() {
    if (state.pending > 0) {
        ++state.current;
        --state.pending;
        return 1;
    }
    while (!state.broken) {
        TickBlockHeader header;
        if (!ReadTickBlockHeader(state.data, state.blockAt, header)) break;
        std::size_t packedAt = state.blockAt + BlockHeaderSize;
        // The header was read wholly inside the data, so packedAt cannot exceed the size and the
        // subtraction cannot wrap.
        if (state.data.size() - packedAt < header.packedLength ||
            !UnpackTickBlock(header, state.priceCode,
                             reinterpret_cast<const unsigned char*>(state.data.data()) + packedAt,
                             header.packedLength, state.ticks)) {
            break;
        }
        state.blockAt = packedAt + header.packedLength;
        // For an empty block, size() - 1 below would wrap. The loop still ends, because blockAt
        // has moved on by at least the header's 22 bytes.
        if (state.ticks.empty()) continue;
        state.block = header;
        state.current = 0;
        state.pending = state.ticks.size() - 1;
        return 1;
    }
    // Reached at the end of the data as well as at a refused block. The flag makes later calls
    // fail too, and the emptied ticks make HaveTick false, so dates and values read as 0.
    state.broken = true;
    state.ticks.clear();
    return 0;
}

int NextRecord() {
    state.haveRecord = false;
    if (!state.open) return 0;
    if (state.tick) return NextTick();
    if (state.next >= state.records) return 0;
    ++state.next;
    // next has already been raised, so the first record delivered is number first + 1, which steps
    // over the header record when first is 0.
    state.recordStart = state.recordSize * static_cast<std::size_t>(state.first + state.next);
    state.haveRecord = true;
    return 1;
}

bool HaveTick() { return state.tick && state.current < state.ticks.size(); }

// Day numbers give years counted from 1900; the full year is delivered so that
// 1900 to 1919 are not taken for 2000 to 2019.
PackedDate ReadDate(int) {
    unsigned day = 0;
    if (HaveTick()) day = state.block.day;
    else if (!state.tick && state.haveRecord) day = ReadU16(state.data, state.recordStart);
    if (day == 0) return 0;
    CalendarDate date = DateFromDayNumber(static_cast<int>(day));
    return PackDate(date.year + 1900, date.month, date.day);
}

double Price(unsigned raw) { return TechToolsPrice(state.priceCode, raw, state.quarterCent); }

double ReadValue(int letter) {
    // A tick holds only a price, so the letter is ignored. The mask brings the signed running
    // price back to the unsigned 16 bits that TechToolsPrice takes: -1 becomes 65535.
    if (HaveTick()) return Price(static_cast<unsigned>(state.ticks[state.current].price) & 0xFFFFu);
    if (state.tick || !state.haveRecord) return 0.0;
    const std::string& d = state.data;
    const std::size_t at = state.recordStart;
    char upper = static_cast<char>(std::toupper(letter & 0xFF));
    // A cash record is 10 bytes: date at 0, close at 2, volume at 4 and interest at 7, the last
    // two of three bytes each. Any other letter gives the close.
    if (state.cash) {
        if (upper == 'V') return ReadU24(d, at + 4);
        if (upper == 'I') return ReadU24(d, at + 7);
        return Price(ReadU16(d, at + 2));
    }
    switch (upper) {
        case 'O': return Price(ReadU16(d, at + 2));
        case 'H': return Price(ReadU16(d, at + 4));
        case 'L': return Price(ReadU16(d, at + 6));
        case 'C': return Price(ReadU16(d, at + 8));
        case 'V': return ReadU24(d, at + 10);
        case 'I': return ReadU24(d, at + 13);
        default: return 0.0;
    }
}

}  // namespace

// The entries are matched by position, so their order must follow the members of DataReader.
const DataReader TechToolsReader = {Open, Close, CountRecords, ReadLayout, NextRecord, ReadDate, ReadValue};

std::string TechToolsDescribe(const std::string& fileName) {
    std::string name = UpperCase(fileName);
    for (const char* bad : {"\\", "..", ":", "*", "/", "?"})
        if (name.find(bad) != std::string::npos) return {};
    std::size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    // Only an eight-character base has the fixed form of five symbol characters, two year digits
    // and a month code: "SP___98H" gives "SP", "98" and 'H'. Any other length is taken whole as
    // the symbol, without month or year.
    std::string symbol = base.size() == 8 ? base.substr(0, 5) : base;
    while (!symbol.empty() && symbol.back() == '_') symbol.pop_back();
    const PeriodLetter* period = extension.empty() ? nullptr : FindPeriod(extension.back());
    std::string year, month;
    if (base.size() == 8) {
        // A base with "000" has no contract year; one ending in '0' gets "Cash/Index" as its month
        // text.
        if (base.find("000") == std::string::npos) year = base.substr(5, 2);
        month = MonthName(base[7]);
    }
    return symbol + ", " + (period ? period->name : "") + ", " + month + " " + year;
}
