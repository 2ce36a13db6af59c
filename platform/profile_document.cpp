#include "platform/profile_document.h"

#include "platform/text.h"

namespace {

enum class Kind { Other, Section, Key };

struct Parsed {
    Kind kind = Kind::Other;
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed, one pair of enclosing quotes removed
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A carriage return is dropped at the end only: the last line of a file can still carry one, and
// it must not become part of a value.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && (IsBlank(s[e - 1]) || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

bool IsBlankLine(const std::string& s) {
    for (char c : s)
        if (!IsBlank(c) && c != '\r') return false;
    return true;
}

// A section or key name as the index holds it and a lookup compares it: UTF-8 (a
// name written by the Windows program, in cp1252, finds the same section as the
// program's UTF-8 name) in upper case letter by letter ("Börse.csv" is "BÖRSE.CSV").
std::string IndexName(const std::string& s) {
    std::string out = s;
    for (char& c : out) {
        // One byte outside ASCII sends the whole original name through the text conversion; the
        // letters already raised in `out` are discarded. Plain ASCII names never pay for that.
        if (static_cast<unsigned char>(c) >= 0x80) return UpperCaseText(TextAsUtf8(s));
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Blank lines, comments and lines without '=' come back as Other, which keeps them in the document
// but out of the index. `first` is true only for the first line of the file.
Parsed ParseLine(const std::string& raw, bool first) {
    Parsed p;
    size_t i = 0;
    if (first && raw.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;  // UTF-8 byte order mark
    while (i < raw.size() && IsBlank(raw[i])) ++i;
    if (i == raw.size() || raw[i] == ';') return p;
    if (raw[i] == '[') {
        size_t close = raw.find(']', i + 1);
        p.kind = Kind::Section;
        // Without a closing bracket the name runs to the end of the line, so "[IBM" and "[IBM]"
        // name the same section. Text after the bracket is ignored.
        p.name = Trim(raw.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1));
        return p;
    }
    size_t eq = raw.find('=', i);
    if (eq == std::string::npos) return p;
    p.kind = Kind::Key;
    p.name = Trim(raw.substr(i, eq - i));
    // Only the first '=' separates: "a=b=c" is key "a" with value "b=c".
    p.value = Trim(raw.substr(eq + 1));
    // A single quote character alone is a value, not a pair. Blanks inside the quotes survive,
    // since trimming came before: "x= ' a ' " reads as " a " with both blanks.
    if (p.value.size() > 1) {
        char q = p.value.front();
        if ((q == '"' || q == '\'') && p.value.back() == q) p.value = p.value.substr(1, p.value.size() - 2);
    }
    return p;
}

// The text stored for a value so that it reads back as it is: a value with blanks at
// either end, or enclosed in a pair of quotes, is enclosed in double quotes (reading
// trims blanks and removes one pair of enclosing quotes); any other value as it is.
std::string StoredValue(const std::string& value) {
    const bool padded = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    const bool enclosed = value.size() > 1 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return padded || enclosed ? '"' + value + '"' : value;
}

}  // namespace

// Needed after any change that moves lines within the section, since the map holds line positions.
void ProfileDocument::Section::Reindex() {
    keys.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        Parsed p = ParseLine(lines[i].text, false);
        if (p.kind == Kind::Key) keys.emplace(IndexName(p.name), i);  // the first occurrence stays
    }
}

// Starts at 1 because the lines before the first header have no name to look up. emplace ignores a
// name already present, so the earliest of several equal sections wins.
void ProfileDocument::ReindexSections() {
    first_.clear();
    for (size_t i = 1; i < sections_.size(); ++i) first_.emplace(sections_[i].name, i);
}

// A new document already holds the headerless section, so back() is valid for lines before any
// header. "[A]\r\nX=1" gives header "[A]" ending in "\r\n" and one line "X=1" with no ending.
// Content that ends in a newline adds no empty line after it.
ProfileDocument ProfileDocument::Parse(const std::string& content) {
    ProfileDocument doc;
    size_t pos = 0;
    bool first = true;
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
        // Only "\r\n" ends a line: a lone carriage return (at the end of the file)
        // stays text, so that a line added after it starts on a line of its own.
        if (!line.eol.empty() && !line.text.empty() && line.text.back() == '\r') {
            line.text.pop_back();
            line.eol = "\r" + line.eol;
        }
        Parsed p = ParseLine(line.text, first);
        first = false;
        if (p.kind == Kind::Section) {
            Section s;
            s.hasHeader = true;
            s.header = std::move(line);
            s.name = IndexName(p.name);
            doc.sections_.push_back(std::move(s));
        } else {
            doc.sections_.back().lines.push_back(std::move(line));
        }
    }
    for (size_t i = 1; i < doc.sections_.size(); ++i) doc.sections_[i].Reindex();
    doc.ReindexSections();
    return doc;
}

std::string ProfileDocument::Serialize() const {
    size_t size = 0;
    for (const Section& s : sections_) {
        if (s.hasHeader) size += s.header.text.size() + s.header.eol.size();
        for (const Line& l : s.lines) size += l.text.size() + l.eol.size();
    }
    std::string out;
    out.reserve(size);
    for (const Section& s : sections_) {
        if (s.hasHeader) out.append(s.header.text).append(s.header.eol);
        for (const Line& l : s.lines) out.append(l.text).append(l.eol);
    }
    return out;
}

// `value` is left alone when the result is false. Its bytes are returned as stored, without
// conversion to UTF-8.
bool ProfileDocument::Find(const std::string& section, const std::string& key, std::string& value) const {
    auto s = first_.find(IndexName(section));
    if (s == first_.end()) return false;
    const Section& sec = sections_[s->second];
    auto k = sec.keys.find(IndexName(key));
    if (k == sec.keys.end()) return false;
    value = ParseLine(sec.lines[k->second].text, false).value;
    return true;
}

bool ProfileDocument::Empty() const { return sections_.size() == 1 && sections_[0].lines.empty(); }

// The line ending new lines get: the one the file already uses, "\n" for a new file.
std::string ProfileDocument::DominantEol() const {
    for (const Section& s : sections_) {
        if (s.hasHeader && !s.header.eol.empty()) return s.header.eol;
        for (const Line& l : s.lines)
            if (!l.eol.empty()) return l.eol;
    }
    return "\n";
}

// Null only when the document has no line at all. Every section after the first has a header, so a
// line found here belongs to the last section.
ProfileDocument::Line* ProfileDocument::LastLine() {
    for (size_t i = sections_.size(); i-- > 0;) {
        Section& s = sections_[i];
        if (!s.lines.empty()) return &s.lines.back();
        if (s.hasHeader) return &s.header;
    }
    return nullptr;
}

bool ProfileDocument::Write(const std::string& section, const std::string& key, const char* value) {
    const std::string eol = DominantEol();
    std::string text;
    if (value) {
        std::string v = value;
        for (char& c : v)
            if (c == '\r' || c == '\n') c = ' ';
        text = key + "=" + StoredValue(v);
    }
    auto found = first_.find(IndexName(section));
    if (found != first_.end()) {
        Section& sec = sections_[found->second];
        auto k = sec.keys.find(IndexName(key));
        if (k != sec.keys.end()) {
            if (value) {
                sec.lines[k->second].text = text;
            } else {
                sec.lines.erase(sec.lines.begin() + static_cast<std::ptrdiff_t>(k->second));
                sec.Reindex();
            }
            return true;
        }
        if (!value) return false;
        // After the last line of the section that is not blank (or its header).
        size_t at = sec.lines.size();
        while (at > 0 && IsBlankLine(sec.lines[at - 1].text)) --at;
        Line& before = at > 0 ? sec.lines[at - 1] : sec.header;
        std::string lineEol = before.eol.empty() ? eol : before.eol;
        if (before.eol.empty()) before.eol = eol;
        sec.lines.insert(sec.lines.begin() + static_cast<std::ptrdiff_t>(at), Line{text, lineEol});
        if (at + 1 == sec.lines.size())
            sec.keys.emplace(IndexName(key), at);
        else
            sec.Reindex();
        return true;
    }
    if (!value) return false;
    if (Line* last = LastLine()) {
        if (last->eol.empty()) last->eol = eol;
        if (!IsBlankLine(last->text)) sections_.back().lines.push_back(Line{"", eol});
    }
    Section s;
    s.hasHeader = true;
    s.header = Line{"[" + section + "]", eol};
    s.name = IndexName(section);
    s.lines.push_back(Line{text, eol});
    s.keys.emplace(IndexName(key), 0);
    sections_.push_back(std::move(s));
    first_.emplace(sections_.back().name, sections_.size() - 1);
    return true;
}

// The first element stays even when the name is empty, as in "[]", because the rest of the class
// relies on it being there. The other sections close up, so their positions are indexed again.
bool ProfileDocument::DeleteSection(const std::string& section) {
    const std::string name = IndexName(section);
    if (first_.find(name) == first_.end()) return false;
    std::vector<Section> kept;
    kept.reserve(sections_.size());
    for (size_t i = 0; i < sections_.size(); ++i)
        if (i == 0 || sections_[i].name != name) kept.push_back(std::move(sections_[i]));
    sections_ = std::move(kept);
    ReindexSections();
    return true;
}
