/*
 * Reads TC2000 price files through the DataReader table. A symbol is first resolved to a path, by
 * way of the data root and its "BASENAME" list or, without that list, directly as a file name in
 * the directory. Open loads that file into the shared state and takes the field count from its
 * header. CountRecords must run next, since it sets both the count and the number of older records
 * to skip. Listing and describing use the same path rules but leave the open series alone.
 */
#include "sources/tc2000.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "platform/files.h"
#include "sources/binary_data.h"

namespace {

constexpr std::size_t HeaderSize = 48;
constexpr std::int32_t MaxRecords = 32767;

// The lines of a text file, without their line ends (a CR before the LF included).
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line end adds no empty line, but blank lines in between are kept, because callers
    // pick lines by their number.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool ReadTextFile(const std::string& directory, const std::string& name, std::vector<std::string>& lines) {
    std::string text;
    if (!LoadDataFile(directory, name, text)) return false;
    lines = TextLines(text);
    return true;
}

// The ".NDX" file of a symbol: the resolved path, or empty.
std::string ResolveSymbol(const std::string& directory, const std::string& symbol) {
    // The symbol becomes a file name below, so a slash or a dot name, which would lead to another
    // directory, is refused.
    if (symbol.empty() || symbol.find('/') != std::string::npos || symbol == "." || symbol == "..") return {};
    std::string root = Tc2000DataRoot(directory);
    std::vector<std::string> lines;
    if (!ReadTextFile(root, "BASENAME", lines)) {
        // No symbol list: the symbol is the ".NDX" file's own name in the directory.
        std::string name = symbol;
        // "abc" becomes "abc.NDX", while "abc.ndx" stays as it is, so names from ListFiles can be
        // passed back in.
        if (name.size() < 4 || !EqualNoCase(name.substr(name.size() - 4), ".NDX")) name += ".NDX";
        return FindFile(directory, name);
    }
    long n = lines.empty() ? 0 : std::strtol(lines[0].c_str(), nullptr, 10);
    for (long i = 1; i <= n && i < static_cast<long>(lines.size()); ++i) {
        // Listed symbols must match exactly, case included.
        if (lines[static_cast<std::size_t>(i)] != symbol) continue;
        std::string letter(1, symbol[0]);
        std::string letterDirectory = JoinPath(root, letter);
        // Each symbol's file lies in a subdirectory named by its first letter. When the exact name
        // does not exist, the first one that differs only in case is taken.
        if (!DirectoryExists(letterDirectory)) {
            letterDirectory.clear();
            for (const std::string& sub : ListSubdirectories(root))
                if (letterDirectory.empty() && EqualNoCase(sub, letter)) letterDirectory = JoinPath(root, sub);
        }
        if (letterDirectory.empty()) return {};
        return FindFile(letterDirectory, symbol + ".NDX");
    }
    return {};
}

struct Header {
    std::string name;
    unsigned fields = 6;
};

Header ReadHeader(const std::string& bytes) {
    Header header;
    header.name = ReadName(bytes, 0, 22);
    unsigned version = ReadU16(bytes, 24);
    unsigned fields = ReadU8(bytes, 26);
    // The field count is believed only for versions 213 to 999 and counts 6 to 8. Otherwise, as
    // with a file too short for a header, the default of 6 stands.
    if (version >= 213 && version <= 999 && fields >= 6 && fields <= 8) header.fields = fields;
    return header;
}

struct ReaderState {
    bool open = false;
    MbfRecords records;  // the ".NDX" file
};

ReaderState state;

void Close() { state = ReaderState{}; }

int Open() {
    Close();
    const OpenRequest& request = CurrentOpenRequest();
    std::string path = ResolveSymbol(request.directory, request.fileName);
    if (path.empty() || !ReadWholeFile(path, state.records.bytes)) {
        state.records.bytes.clear();
        return 0;
    }
    // The field count must be known before Held can divide the file into records.
    state.records.fields = ReadHeader(state.records.bytes).fields;
    state.records.start = HeaderSize;
    state.open = true;
    return 1;
}

// (file length - 48) / (4f). A count beyond the 16-bit range keeps the most recent
// 32767 records.
std::int32_t CountRecords(std::int32_t* dataExtent) {
    std::int32_t count = 0;
    if (state.open) {
        std::int32_t held = state.records.Held();
        count = std::min(held, MaxRecords);
        // With 40000 records held, 32767 are delivered and the first 7233 are skipped.
        state.records.skip = held - count;
    }
    state.records.count = count;
    if (dataExtent) *dataExtent = count;
    return count;
}

int ReadLayout(char* format, std::int32_t* period) {
    if (!state.open) return 0;
    // The open comes after the volume in these files. An eighth field has no letter and is never
    // read, as Next jumps to the following record.
    std::snprintf(format, FormatSize, "%s", state.records.fields == 6 ? "DHLCVO" : "DHLCVOI");
    if (period) *period = PeriodDaily;
    return 1;
}

int NextRecord() { return state.open ? state.records.Next() : 0; }

// Each call uses up one field, so the date has to be read first, as both layouts begin with it.
PackedDate ReadDate(int) { return DateFromYymmdd(state.records.NextField()); }

double ReadValue(int) { return state.records.NextField(); }

}  // namespace

const DataReader Tc2000Reader = {Open, Close, CountRecords, ReadLayout, NextRecord, ReadDate, ReadValue};

// Takes the data directory from the tenth line of "TELEFILE", and falls back to the given
// directory when that line is absent, blank or names no existing directory.
std::string Tc2000DataRoot(const std::string& directory) {
    std::vector<std::string> lines;
    if (!ReadTextFile(directory, "TELEFILE", lines) || lines.size() < 10) return directory;
    std::string root;
    // A quoted C:\TC\DATA becomes C:/TC/DATA between blanks, which are trimmed next. Dropping the
    // drive and adding the closing slash then gives /TC/DATA/.
    for (char c : lines[9]) root += c == '"' ? ' ' : c == '\\' ? '/' : c;
    std::size_t begin = root.find_first_not_of(' ');
    if (begin == std::string::npos) return directory;
    root = root.substr(begin, root.find_last_not_of(' ') - begin + 1);
    if (root.size() >= 2 && root[1] == ':' && std::isalpha(static_cast<unsigned char>(root[0]))) root.erase(0, 2);
    if (root.empty()) return directory;
    // A relative path counts from the given directory and not from the process's current one.
    if (root[0] != '/') root = JoinPath(directory, root);
    if (root.back() != '/') root += '/';
    return DirectoryExists(root) ? root : directory;
}

std::vector<std::string> Tc2000List(const std::string& directory) {
    std::string root = Tc2000DataRoot(directory);
    std::vector<std::string> lines;
    // The fallback lists the given directory and not the root, matching where ResolveSymbol looks
    // when there is no list.
    if (!ReadTextFile(root, "BASENAME", lines)) return ListFiles(directory, "*.NDX");
    std::vector<std::string> symbols;
    long n = lines.empty() ? 0 : std::strtol(lines[0].c_str(), nullptr, 10);
    for (long i = 1; i <= n && i < static_cast<long>(lines.size()); ++i)
        symbols.push_back(lines[static_cast<std::size_t>(i)]);
    return symbols;
}

std::string Tc2000Describe(const std::string& directory, const std::string& symbol) {
    std::string path = ResolveSymbol(directory, symbol);
    std::string bytes;
    // An unknown symbol and an unreadable file both give an empty text.
    if (path.empty() || !ReadWholeFile(path, bytes)) return {};
    return ReadHeader(bytes).name;
}
