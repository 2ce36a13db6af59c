// The ASCII file reader: the seven DataReader operations over one open text file.
#include "sources/ascii_reader.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "chart/dates.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "sources/ascii_text.h"

namespace {

constexpr int kLineLimit = 128;  // a physical line is delivered in pieces of at most 127 characters

struct AsciiState {
    FILE* file = nullptr;
    bool header = false;
    AsciiTokens tokens;  // the current line and its token cursor
};

// One reader state: only one chart loads at a time.
AsciiState& State() {
    static AsciiState state;
    return state;
}

// Reads the next kept line into the token buffer; false at the end of the file.
bool ReadLine(AsciiState& s) {
    if (!s.file) return false;
    char* buf = s.tokens.text;
    for (;;) {
        if (!std::fgets(buf, kLineLimit, s.file)) {
            buf[0] = '\0';
            return false;
        }
        const char* p = buf;
        while (*p == ' ' || *p == '\t' || *p == ',') ++p;
        if (*p == ';' || *p == '\r' || *p == '\n' || *p == 26 || *p == '\0') continue;
        CleanLine(buf);
        return true;
    }
}

int Open() {
    AsciiState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.header = false;
    s.tokens.SetFractions(AsciiSupportFraction());
    const OpenRequest& req = CurrentOpenRequest();
    std::string path = FindFile(req.directory, req.fileName);
    if (path.empty()) return 0;
    s.file = std::fopen(path.c_str(), "r");
    return s.file != nullptr;
}

void Close() {
    AsciiState& s = State();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.tokens.cursor = nullptr;
}

std::int32_t CountRecords(std::int32_t* dataExtent) {
    AsciiState& s = State();
    if (!s.file) return 0;
    std::rewind(s.file);
    std::int32_t lines = 0;
    s.header = false;
    if (ReadLine(s)) {
        ++lines;
        s.header = s.tokens.CountTokens() == 1;
        while (ReadLine(s))
            if (lines < INT32_MAX) ++lines;
    }
    if (dataExtent) {
        long end = std::ftell(s.file);
        *dataExtent = end < 0 ? 0 : (end > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(end));
    }
    std::rewind(s.file);
    return s.header ? lines - 1 : lines;
}

const char* const kDefaultLayouts[10] = {nullptr,  nullptr,   "DC",      "DCV",      "DHLC",
                                         "DHLCV",  "DOHLCV",  "DOHLCVI", "XDOHLCVI", "XXDOHLCVI"};

int ReadLayout(char* format, std::int32_t* period) {
    AsciiState& s = State();
    format[0] = '\0';
    if (!s.file) return 0;
    std::rewind(s.file);
    if (!ReadLine(s)) return 0;
    if (s.header) {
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
            for (const char* p = kDefaultLayouts[tokens]; *p && n < FormatSize - 1; ++p) {
                format[n++] = *p;
                if (*p == 'D' && !slashed && n < FormatSize - 1) format[n++] = '3';
            }
            format[n] = '\0';
        }
        std::rewind(s.file);  // the first line is a record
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
    if (!ReadLine(s)) {
        s.tokens.cursor = nullptr;
        return 0;
    }
    s.tokens.Start();
    return 1;
}

PackedDate ReadDate(int letter) { return TokenDate(State().tokens, letter); }

double ReadValue(int) { return TokenValue(State().tokens); }

}  // namespace

const DataReader AsciiReader = {Open, Close, CountRecords, ReadLayout, NextRecord, ReadDate, ReadValue};

int AsciiSupportFraction() {
    char flag[16];
    ProfileReadText("Main", "SupportFraction", "0", flag, sizeof flag, SettingsFile());
    return flag[0] == '1' ? 1 : 0;
}

void AsciiDescription(const char* symbol, char* out, int size) {
    ProfileReadText("ASCII Names", symbol ? symbol : "", "", out, size, SettingsFile());
}
