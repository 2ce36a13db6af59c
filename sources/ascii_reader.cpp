// The ASCII file reader: the DataReader operations over one open text file.
#include "sources/ascii_reader.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "chart/dates.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "sources/ascii_lines.h"
#include "sources/ascii_text.h"
#include "sources/ascii_titles.h"

namespace {

// Where the reading stood before a kept piece: the counting pass notes it for every
// kSkipStride-th kept piece, so that skipping records starts near its end.
struct PieceMark {
    long offset;
    std::int32_t line;
    bool lineEnded;
    std::int32_t kept;  // kept pieces read before it since the file's start
};
constexpr std::int32_t kSkipStride = 1024;

struct AsciiState {
    FILE* file = nullptr;
    LinePieces pieces;    // the file's lines, from past a UTF-8 byte order mark
    bool header = false;  // the first line is no record: a layout or column titles
    bool titled = false;  // the first line holds column titles; records are rebuilt
    TitledColumns columns;
    std::string titleProblem;  // why the titles could not be mapped, "" when they could
    AsciiTokens tokens;        // the current line and its token cursor
    std::int32_t line = 0;     // the physical line that the current piece belongs to
    bool lineEnded = true;     // the last piece read ended its line
    std::int32_t kept = 0;     // kept pieces read since the file's start
    std::vector<PieceMark> marks;  // of the last counting pass
    // The record NextRecord found, prepared for the token rules only when its fields are
    // read: records skipped to keep the last MaxData are neither copied nor cleaned.
    char* record = nullptr;
    std::size_t recordLength = 0;
};

// One reader state: only one chart loads at a time. A plain object rather than a
// function's static, so that the reads of every field reach it without a guard.
AsciiState g_state;
inline AsciiState& State() { return g_state; }

void Rewind(AsciiState& s) {
    s.pieces.Rewind();
    s.line = 0;
    s.lineEnded = true;
    s.kept = 0;
    s.record = nullptr;
}

// The next kept piece, as written; false at the end of the file. A piece is skipped when,
// after blanks, tabs and commas, it holds nothing or starts with ";", a line end or
// character 26 (or a zero byte, where a C string would end).
bool NextKeptPiece(AsciiState& s, char** piece, std::size_t* length) {
    while (s.pieces.Next(piece, length)) {
        if (s.lineEnded && s.line < INT32_MAX) ++s.line;
        s.lineEnded = (*piece)[*length - 1] == '\n';
        const char* p = *piece;
        const char* end = p + *length;
        while (p < end && (*p == ' ' || *p == '\t' || *p == ',')) ++p;
        if (p == end || *p == ';' || *p == '\r' || *p == '\n' || *p == 26 || *p == '\0') continue;
        if (s.kept < INT32_MAX) ++s.kept;
        return true;
    }
    return false;
}

// Copies a piece into the token buffer as text.
void TakePiece(AsciiState& s, const char* piece, std::size_t length) {
    std::memcpy(s.tokens.text, piece, length);
    s.tokens.text[length] = '\0';
}

// Reads the next kept line, as written, into the token buffer; false at the end of the file.
bool ReadRawLine(AsciiState& s) {
    char* piece;
    std::size_t length;
    if (!NextKeptPiece(s, &piece, &length)) {
        s.tokens.text[0] = '\0';
        return false;
    }
    TakePiece(s, piece, length);
    return true;
}

// Reads the next kept line into the token buffer, cleaned for the token rules.
bool ReadLine(AsciiState& s) {
    if (!ReadRawLine(s)) return false;
    CleanLine(s.tokens.text);
    return true;
}

// Rebuilds a titled record into the token buffer under the layout, cleaned. The fields
// end at the line end, so only a piece without one is terminated in a copy.
void RebuildRecord(AsciiState& s, const char* record, std::size_t length) {
    char raw[AsciiTokens::Capacity];
    const char* line = record;
    if (record[length - 1] != '\n') {
        std::memcpy(raw, record, length);
        raw[length] = '\0';
        line = raw;
    }
    RebuildTitledRecord(s.columns, line, s.tokens.text, AsciiTokens::Capacity);
    CleanLine(s.tokens.text);
}

// The record found by NextRecord, made ready once its first field is read.
AsciiTokens& RecordTokens() {
    AsciiState& s = State();
    if (s.record) {
        char* record = s.record;
        s.record = nullptr;
        if (!s.titled && !s.tokens.fractions && record[s.recordLength - 1] == '\n') {
            // Read where it lies: the line end becomes the text's end, and the characters
            // cleaning would blank out separate tokens.
            record[s.recordLength - 1] = '\0';
            s.tokens.StartAt(record);
            return s.tokens;
        }
        if (s.titled) {
            RebuildRecord(s, record, s.recordLength);
        } else {
            CopyCleanLine(s.tokens.text, record, s.recordLength);
        }
        s.tokens.Start();
    }
    return s.tokens;
}

int Open() {
    AsciiState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.header = s.titled = false;
    s.titleProblem.clear();
    s.tokens.SetFractions(AsciiSupportFraction());
    const OpenRequest& req = CurrentOpenRequest();
    std::string path = FindFile(req.directory, req.fileName);
    if (path.empty()) return 0;
    s.file = std::fopen(path.c_str(), "r");
    if (!s.file) return 0;
    unsigned char bom[3] = {};
    const bool marked = std::fread(bom, 1, 3, s.file) == 3 && bom[0] == 0xEF && bom[1] == 0xBB && bom[2] == 0xBF;
    s.pieces.Attach(s.file, marked ? 3 : 0);
    Rewind(s);
    return 1;
}

void Close() {
    AsciiState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.pieces.Attach(nullptr, 0);
    s.record = nullptr;
    s.tokens.cursor = nullptr;
}

std::int32_t CountRecords(std::int32_t* dataExtent) {
    AsciiState& s = State();
    if (!s.file) return 0;
    Rewind(s);
    std::int32_t lines = 0;
    s.header = s.titled = false;
    s.marks.clear();
    if (ReadRawLine(s)) {
        ++lines;
        if (IsTitleLine(s.tokens.text)) {
            // Column titles: mapped once the first record shows how dates are written.
            const std::string titles = s.tokens.text;
            const bool record = ReadRawLine(s);
            if (record) ++lines;
            s.titleProblem = MapTitles(titles.c_str(), record ? s.tokens.text : nullptr, DisplayDateForm() == '4',
                                       &s.columns);
            s.header = s.titled = true;
        } else {
            CleanLine(s.tokens.text);
            s.header = s.tokens.CountTokens() == 1;
        }
        // Lines that are only counted are neither copied, cleaned nor tokenised.
        char* piece;
        std::size_t length;
        for (;;) {
            if (s.kept % kSkipStride == 0) s.marks.push_back(PieceMark{s.pieces.offset, s.line, s.lineEnded, s.kept});
            if (!NextKeptPiece(s, &piece, &length)) break;
            if (lines < INT32_MAX) ++lines;
        }
    }
    if (dataExtent) {
        const long end = s.pieces.offset;
        *dataExtent = end < 0 ? 0 : (end > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(end));
    }
    Rewind(s);
    return s.header ? lines - 1 : lines;
}


int ReadLayout(char* format, std::int32_t* period) {
    AsciiState& s = State();
    format[0] = '\0';
    if (!s.file) return 0;
    Rewind(s);
    if (s.titled) {
        if (!s.titleProblem.empty()) {
            SetReaderFailureText("The column titles of " + std::string(CurrentOpenRequest().fileName) +
                                 " cannot be used: " + s.titleProblem + ".");
            return 0;
        }
        ReadRawLine(s);  // the title line stays consumed
        std::memcpy(format, s.columns.layout, FormatSize);
    } else if (!ReadLine(s)) {
        return 0;
    } else if (s.header) {
        const char* p = s.tokens.text;
        while (*p == ' ') ++p;
        int n = 0;
        while (n < FormatSize - 1 && p[n] && !std::strchr(" ,\t\r", p[n])) {
            format[n] = p[n];
            ++n;
        }
        format[n] = '\0';
    } else {
        const int tokens = s.tokens.CountTokens();
        if (tokens < 2 || tokens > 9) return 0;
        const bool slashed = std::strchr(s.tokens.text, '/') != nullptr;
        char key[16];
        std::snprintf(key, sizeof key, "DataFormat%d", tokens);
        char value[FormatSize];
        if (ProfileReadText("Main", key, "", value, FormatSize, SettingsFile()) > 0) {
            std::memcpy(format, value, FormatSize);
        } else {
            // Without a slash the dates are packed digits: year, month, day.
            int n = 0;
            for (const char* p = AsciiDefaultLayout(tokens); *p && n < FormatSize - 1; ++p) {
                format[n++] = *p;
                if (*p == 'D' && !slashed && n < FormatSize - 1) format[n++] = '3';
            }
            format[n] = '\0';
        }
        Rewind(s);  // the first line is a record
    }
    const char* dateLetter = std::strpbrk(format, "YyWwDdQqMm");
    if (!dateLetter || !std::strpbrk(format, "Cc")) return 0;
    std::int32_t code = 1;
    switch (*dateLetter) {
        case 'D': case 'd': code = 1; break;
        case 'M': case 'm': code = 3; break;
        case 'Q': case 'q': code = 2; break;
        case 'W': case 'w': code = 0; break;
        case 'Y': case 'y': code = 5; break;
    }
    if (std::strchr(format, 'T')) code = 4;
    if (period) *period = code;
    return 1;
}

int NextRecord() {
    AsciiState& s = State();
    s.record = nullptr;
    if (!s.file || !NextKeptPiece(s, &s.record, &s.recordLength)) {
        s.record = nullptr;
        s.tokens.cursor = nullptr;
        return 0;
    }
    SetReaderLineNumber(s.line);
    return 1;
}

std::int32_t SkipRecords(std::int32_t count) {
    AsciiState& s = State();
    s.record = nullptr;
    s.tokens.cursor = nullptr;
    if (!s.file || count <= 0) return 0;
    const std::int32_t from = s.kept;
    const std::int32_t target = count > INT32_MAX - from ? INT32_MAX : from + count;
    // The last mark at or before the target, when it lies ahead.
    auto mark = std::upper_bound(s.marks.begin(), s.marks.end(), target,
                                 [](std::int32_t kept, const PieceMark& m) { return kept < m.kept; });
    if (mark != s.marks.begin() && (--mark)->kept > from) {
        s.pieces.Seek(mark->offset);
        s.line = mark->line;
        s.lineEnded = mark->lineEnded;
        s.kept = mark->kept;
    }
    char* piece;
    std::size_t length;
    while (s.kept < target && NextKeptPiece(s, &piece, &length)) {
    }
    return s.kept - from;
}

PackedDate ReadDate(int letter) { return TokenDate(RecordTokens(), letter); }

double ReadValue(int) { return TokenValue(RecordTokens()); }

}  // namespace

const DataReader AsciiReader = {Open, Close, CountRecords, ReadLayout, NextRecord, ReadDate, ReadValue, SkipRecords};

int AsciiSupportFraction() {
    char flag[16];
    ProfileReadText("Main", "SupportFraction", "0", flag, sizeof flag, SettingsFile());
    return flag[0] == '1' ? 1 : 0;
}

void AsciiDescription(const char* symbol, char* out, int size) {
    ProfileReadText("ASCII Names", symbol ? symbol : "", "", out, size, SettingsFile());
}

const char* AsciiDefaultLayout(int tokens) {
    static const char* const layouts[10] = {nullptr,  nullptr,  "DC",      "DCV",      "DHLC",
                                            "DHLCV",  "DOHLCV", "DOHLCVI", "XDOHLCVI", "XXDOHLCVI"};
    return tokens >= 2 && tokens <= 9 ? layouts[tokens] : nullptr;
}
