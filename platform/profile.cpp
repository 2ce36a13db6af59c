#include "platform/profile.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <map>
#include <vector>

#include "platform/files.h"

namespace {

struct Line {
    std::string text;  // the line as stored, without its line ending
    std::string eol;   // "\r\n", "\n" or "" (last line without an ending)
};

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed, one pair of enclosing quotes removed
};

struct Signature {
    long long mtimeNs = 0;
    long long size = -1;
    unsigned long long inode = 0;
    bool operator==(const Signature&) const = default;
};

struct Document {
    std::vector<Line> lines;
    Signature signature;
};

// One cache for the program: profile files are read many times per chart opened.
std::map<std::string, Document>& Cache() {
    static std::map<std::string, Document> cache;
    return cache;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const char* b) {
    size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

Parsed ParseLine(const std::string& raw, bool first) {
    Parsed p;
    std::string text = raw;
    if (first && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // UTF-8 byte order mark
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size() || text[i] == ';') return p;
    if (text[i] == '[') {
        size_t close = text.find(']', i + 1);
        p.kind = Kind::Section;
        p.name = Trim(text.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1));
        return p;
    }
    size_t eq = text.find('=', i);
    if (eq == std::string::npos) return p;
    p.kind = Kind::Key;
    p.name = Trim(text.substr(i, eq - i));
    p.value = Trim(text.substr(eq + 1));
    if (p.value.size() > 1) {
        char q = p.value.front();
        if ((q == '"' || q == '\'') && p.value.back() == q) p.value = p.value.substr(1, p.value.size() - 2);
    }
    return p;
}

bool StatFile(const std::string& path, Signature& sig) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    sig.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    sig.size = static_cast<long long>(st.st_size);
    sig.inode = static_cast<unsigned long long>(st.st_ino);
    return true;
}

std::vector<Line> SplitLines(const std::string& content) {
    std::vector<Line> lines;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t nl = content.find('\n', pos);
        Line line;
        if (nl == std::string::npos) {
            line.text = content.substr(pos);
            pos = content.size();
        } else {
            line.text = content.substr(pos, nl - pos);
            line.eol = "\n";
            pos = nl + 1;
        }
        if (!line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.eol = "\r" + line.eol;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The document of `path`, loaded or taken from the cache; nullptr when the file is
// absent or unreadable.
const Document* Load(const std::string& path) {
    auto& cache = Cache();
    Signature sig;
    if (!StatFile(path, sig)) {
        cache.erase(path);
        return nullptr;
    }
    auto it = cache.find(path);
    if (it != cache.end() && it->second.signature == sig) return &it->second;
    std::string content;
    if (!ReadWholeFile(path, content)) {
        cache.erase(path);
        return nullptr;
    }
    Document doc;
    doc.lines = SplitLines(content);
    doc.signature = sig;
    return &(cache[path] = std::move(doc));
}

// Finds the value of section/key; false when absent.
bool Find(const Document& doc, const char* section, const char* key, std::string& value) {
    bool inSection = false, seenSection = false;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        Parsed p = ParseLine(doc.lines[i].text, i == 0);
        if (p.kind == Kind::Section) {
            if (inSection) return false;  // only the first occurrence of a section counts
            inSection = !seenSection && SameName(p.name, section);
            seenSection = seenSection || inSection;
        } else if (p.kind == Kind::Key && inSection && SameName(p.name, key)) {
            value = p.value;
            return true;
        }
    }
    return false;
}

// The line ending new lines get: the one the file already uses, "\n" for a new file.
std::string DominantEol(const Document& doc) {
    for (const Line& l : doc.lines)
        if (!l.eol.empty()) return l.eol;
    return "\n";
}

bool Save(const std::string& path, Document& doc) {
    std::string content;
    for (const Line& l : doc.lines) content += l.text + l.eol;
    auto& cache = Cache();
    if (!WriteFileAtomically(path, content)) {
        cache.erase(path);
        return false;
    }
    if (StatFile(path, doc.signature))
        cache[path] = doc;
    else
        cache.erase(path);
    return true;
}

bool HasLineBreak(const char* s) { return std::strpbrk(s, "\r\n") != nullptr; }

// The document to change; false when the file exists but cannot be read, so that a
// write never replaces a file it could not see.
bool Editable(const std::string& path, Document& out) {
    if (const Document* doc = Load(path)) {
        out = *doc;
        return true;
    }
    Signature sig;
    struct stat st;
    if (StatFile(path, sig) || (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))) return false;
    out = Document{};
    return true;
}

}  // namespace

int ProfileReadText(const char* section, const char* key, const char* def, char* out, int size,
                    const std::string& file) {
    if (!out || size <= 0) return 0;
    std::string value = ProfileReadText(section, key, def, file);
    size_t n = value.size() < static_cast<size_t>(size - 1) ? value.size() : static_cast<size_t>(size - 1);
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

std::string ProfileReadText(const char* section, const char* key, const char* def, const std::string& file) {
    std::string fallback = def ? def : "";
    if (!section || !key) return fallback;
    const Document* doc = Load(file);
    std::string value;
    if (doc && Find(*doc, section, key, value)) return value;
    return fallback;
}

int ProfileReadInt(const char* section, const char* key, int def, const std::string& file) {
    if (!section || !key) return def;
    const Document* doc = Load(file);
    std::string value;
    if (!doc || !Find(*doc, section, key, value) || value.empty()) return def;
    size_t i = 0;
    bool negative = false;
    if (value[i] == '+' || value[i] == '-') negative = value[i++] == '-';
    long long v = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        v = v * 10 + (value[i] - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;  // saturate, never wrap
    }
    if (negative) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

bool ProfileWriteText(const char* section, const char* key, const char* value, const std::string& file) {
    if (!section || !*section || !key || !*key) return false;
    if (HasLineBreak(section) || std::strpbrk(section, "[]") || HasLineBreak(key) || std::strchr(key, '='))
        return false;
    Document doc;
    if (!Editable(file, doc)) return false;
    std::string eol = DominantEol(doc);
    std::string text;
    if (value) {
        std::string v = value;
        for (char& c : v)
            if (c == '\r' || c == '\n') c = ' ';
        text = std::string(key) + "=" + v;
    }

    // Locate the first occurrence of the section and, inside it, the key and the
    // last non-blank line (where a new key goes).
    long sectionLine = -1, keyLine = -1, lastContent = -1;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        Parsed p = ParseLine(doc.lines[i].text, i == 0);
        if (p.kind == Kind::Section) {
            if (sectionLine >= 0) break;
            if (SameName(p.name, section)) sectionLine = lastContent = static_cast<long>(i);
            continue;
        }
        if (sectionLine < 0) continue;
        if (!Trim(doc.lines[i].text).empty()) lastContent = static_cast<long>(i);
        if (p.kind == Kind::Key && keyLine < 0 && SameName(p.name, key)) keyLine = static_cast<long>(i);
    }

    if (keyLine >= 0) {
        if (value) {
            doc.lines[keyLine].text = text;
        } else {
            doc.lines.erase(doc.lines.begin() + keyLine);
        }
        return Save(file, doc);
    }
    if (!value) return true;  // nothing to remove
    if (sectionLine >= 0) {
        Line& before = doc.lines[lastContent];
        std::string lineEol = before.eol.empty() ? eol : before.eol;
        if (before.eol.empty()) before.eol = eol;
        doc.lines.insert(doc.lines.begin() + lastContent + 1, Line{text, lineEol});
        return Save(file, doc);
    }
    if (!doc.lines.empty()) {
        if (doc.lines.back().eol.empty()) doc.lines.back().eol = eol;
        if (!Trim(doc.lines.back().text).empty()) doc.lines.push_back(Line{"", eol});
    }
    doc.lines.push_back(Line{"[" + std::string(section) + "]", eol});
    doc.lines.push_back(Line{text, eol});
    return Save(file, doc);
}

bool ProfileDeleteSection(const char* section, const std::string& file) {
    if (!section) return false;
    Document doc;
    if (!Editable(file, doc)) return false;
    if (doc.lines.empty()) return true;
    std::vector<Line> kept;
    bool dropping = false, changed = false;
    for (size_t i = 0; i < doc.lines.size(); ++i) {
        Parsed p = ParseLine(doc.lines[i].text, i == 0);
        if (p.kind == Kind::Section) dropping = SameName(p.name, section);
        if (dropping) {
            changed = true;
            continue;
        }
        kept.push_back(doc.lines[i]);
    }
    if (!changed) return true;
    doc.lines = std::move(kept);
    return Save(file, doc);
}

void ProfileFlushCache() { Cache().clear(); }

std::string ShortDatePatternFromDateFormat(const char* dateFormat) {
    std::string out;
    for (const char* p = dateFormat ? dateFormat : ""; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        while (*p == '-' || *p == '_' || *p == '0' || *p == '^' || *p == '#' || *p == 'E' || *p == 'O') ++p;
        switch (*p) {
            case 'd': out += "dd"; break;
            case 'e': out += "d"; break;
            case 'm': out += "mm"; break;
            case 'b': case 'h': out += "mmm"; break;
            case 'y': out += "yy"; break;
            case 'Y': out += "yyyy"; break;
            case 'D': out += "mm/dd/yy"; break;
            case 'F': out += "yyyy-mm-dd"; break;
            case '\0': return out.empty() ? "mm/dd/yy" : out;
            default: break;
        }
    }
    return out.empty() ? "mm/dd/yy" : out;
}

std::string SystemShortDatePattern() {
    locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return "mm/dd/yy";
    std::string pattern = ShortDatePatternFromDateFormat(nl_langinfo_l(D_FMT, loc));
    freelocale(loc);
    return pattern;
}
