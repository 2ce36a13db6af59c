/*
 * Reads MetaStock securities through the DataReader table. Open finds the name in "MASTER", takes
 * the file number, field count and period letter from its entry, and loads the matching data file
 * into the shared state. The layout is fixed at that point, but no record is delivered until
 * CountRecords has stored a count. Each ReadDate or ReadValue then takes the next single of the
 * record, so callers must follow the layout from left to right.
 */
#include "sources/metastock.h"

#include <cstdio>
#include <cstring>

#include "sources/binary_data.h"

namespace {

constexpr std::size_t EntrySize = 53;
constexpr unsigned MaxFields = 8;

struct MasterEntry {
    unsigned fileNumber = 0;
    unsigned fields = 0;
    std::string name;  // trailing blanks and one trailing "." removed
    double firstDate = 0;
    double lastDate = 0;
    char period = 0;
};

// Entry k (1-based) of a "MASTER" file; false when the file ends before it.
bool ReadEntry(const std::string& master, unsigned k, MasterEntry& entry) {
    // The first 53 bytes are the index header, so entry 1 starts at byte 53.
    std::size_t at = EntrySize * k;
    if (master.size() < at + EntrySize) return false;
    entry.fileNumber = ReadU8(master, at);
    entry.fields = ReadU8(master, at + 4);
    entry.name = ReadName(master, at + 7, 16);
    // Done after ReadName has trimmed the blanks, so "ABC.   " becomes "ABC". One point at most is
    // removed.
    if (!entry.name.empty() && entry.name.back() == '.') entry.name.pop_back();
    entry.firstDate = ReadMbf(master, at + 25);
    entry.lastDate = ReadMbf(master, at + 29);
    entry.period = static_cast<char>(ReadU8(master, at + 33));
    return true;
}

// Calls visit(entry) for each entry of the directory's "MASTER" until it returns
// true; false when "MASTER" cannot be read.
template <typename Visit>
bool WalkMaster(const std::string& directory, Visit visit) {
    std::string master;
    if (!LoadDataFile(directory, "MASTER", master)) return false;
    // The header's count is only an upper limit, as ReadEntry also stops the loop where the file
    // ends.
    unsigned count = ReadU16(master, 0);
    MasterEntry entry;
    for (unsigned k = 1; k <= count && ReadEntry(master, k, entry); ++k)
        if (visit(entry)) break;
    return true;
}

// The first entry that matches without regard to case wins, and `found` changes only on a match.
bool FindEntry(const std::string& directory, const std::string& name, MasterEntry& found) {
    bool matched = false;
    WalkMaster(directory, [&](const MasterEntry& entry) {
        if (!EqualNoCase(entry.name, name)) return false;
        found = entry;
        matched = true;
        return true;
    });
    return matched;
}

// Knows capital letters only, so callers convert first; -1 marks a letter without a period.
int PeriodCode(char letter) {
    switch (letter) {
        case 'D': return PeriodDaily;
        case 'I': return PeriodIntraday;
        case 'M': return PeriodMonthly;
        case 'Q': return PeriodQuarterly;
        case 'W': return PeriodWeekly;
        case 'Y': return PeriodYearly;
        default: return -1;
    }
}

struct ReaderState {
    bool open = false;
    MbfRecords records;  // the data file
    char layout[FormatSize] = {};
    int period = PeriodDaily;
};

ReaderState state;

// The layout never names more fields than a record holds: 5 fields are DHLCV,
// 6 DOHLCV, 7 and 8 DTOHLCV for intraday data and DOHLCVI otherwise; the first
// letter is the period letter.
void ChooseLayout(unsigned fields, char period) {
    const char* layout = "DOHLCVI";
    // Intraday records need at least 7 fields to have room for the time, so a 6-field intraday
    // file gets the layout without "T".
    if (fields == 5) layout = "DHLCV";
    else if (fields == 6) layout = "DOHLCV";
    else if (period == 'I') layout = "DTOHLCV";
    std::snprintf(state.layout, sizeof state.layout, "%s", layout);
    // A weekly file with 6 fields becomes "WOHLCV". Five-field and intraday layouts keep their
    // "D".
    if (fields != 5 && period != 'I') state.layout[0] = period;
}

void Close() { state = ReaderState{}; }

int Open() {
    Close();
    const OpenRequest& request = CurrentOpenRequest();
    MasterEntry entry;
    if (!FindEntry(request.directory, request.fileName, entry)) return 0;
    // The layouts cover just these field counts. With 8 fields the last single has no letter and
    // is passed over, since Next moves by whole records.
    if (entry.fields < 5 || entry.fields > MaxFields) return 0;
    char fileName[16];
    // The number is not padded: file number 7 reads "F7.DAT".
    std::snprintf(fileName, sizeof fileName, "F%hu.DAT", static_cast<unsigned short>(entry.fileNumber));
    if (!LoadDataFile(request.directory, fileName, state.records.bytes)) return 0;
    char period = static_cast<char>(std::toupper(static_cast<unsigned char>(entry.period)));
    state.period = PeriodCode(period);
    // Must come before ChooseLayout, which writes the letter into the layout without checking it.
    if (state.period < 0) {  // an unknown period letter reads as daily
        period = 'D';
        state.period = PeriodDaily;
    }
    state.records.fields = entry.fields;
    state.records.start = 4 * entry.fields;  // record 0 is the header
    ChooseLayout(entry.fields, period);
    state.open = true;
    return 1;
}

// The header's record count, limited to the records the file really holds.
std::int32_t CountRecords(std::int32_t* dataExtent) {
    std::int32_t count = 0;
    if (state.open) {
        // The header's 16-bit count includes the header record: 101 means 100 data records. A zero
        // or negative count gives a negative claim, which ends as 0 below.
        std::int32_t claimed = ReadI16(state.records.bytes, 2) - 1;
        count = std::max(0, std::min(claimed, state.records.Held()));
    }
    // Next delivers nothing while this is 0, so the call is required before reading and not just
    // informative.
    state.records.count = count;
    if (dataExtent) *dataExtent = count;
    return count;
}

int ReadLayout(char* format, std::int32_t* period) {
    if (!state.open) return 0;
    std::snprintf(format, FormatSize, "%s", state.layout);
    if (period) *period = state.period;
    return 1;
}

int NextRecord() { return state.open ? state.records.Next() : 0; }

// Takes whichever field comes next, so it must be called when the layout has reached the date.
PackedDate ReadDate(int) { return DateFromYymmdd(state.records.NextField()); }

double ReadValue(int) { return state.records.NextField(); }

}  // namespace

const DataReader MetaStockReader = {Open, Close, CountRecords, ReadLayout, NextRecord, ReadDate, ReadValue};

std::vector<std::string> MetaStockList(const std::string& directory) {
    std::vector<std::string> names;
    WalkMaster(directory, [&](const MasterEntry& entry) {
        bool fields = entry.fields == 5 || entry.fields == 7;
        // The NUL test is needed because strchr also finds the terminator of its string. The
        // letters are matched as capitals here, although Open accepts small ones too.
        bool period = entry.period && std::strchr("DWMYI", entry.period);
        if (fields && period && !entry.name.empty()) names.push_back(entry.name);
        return false;
    });
    return names;
}

std::string MetaStockDescribe(const std::string& directory, const std::string& name) {
    MasterEntry entry;
    if (!FindEntry(directory, name, entry)) return {};
    PackedDate first = DateFromYymmdd(entry.firstDate);
    PackedDate last = DateFromYymmdd(entry.lastDate);
    char text[128];
    // A zero period byte is shown as a blank, since a NUL written by %c would end the text early.
    // Years are cut to two digits, so 97 and 1997 look the same.
    std::snprintf(text, sizeof text, "[%c] %02d/%02d/%02d to %02d/%02d/%02d", entry.period ? entry.period : ' ',
                  DateMonth(first), DateDay(first), DateYear(first) % 100, DateMonth(last), DateDay(last),
                  DateYear(last) % 100);
    return text;
}
