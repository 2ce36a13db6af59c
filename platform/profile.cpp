#include "platform/profile.h"

#include <langinfo.h>
#include <locale.h>
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/profile_document.h"
#include "platform/text.h"

namespace {

struct Signature {
    long long mtimeNs = 0;
    long long size = -1;
    unsigned long long inode = 0;
    bool operator==(const Signature&) const = default;
};

struct CachedFile {
    ProfileDocument doc;
    Signature signature;
    bool dirty = false;  // changed by a batch and not yet written
    bool memoryOnly = false;  // never read from or written to disk
};

// The program's one profile store: the parsed files, and the open batch of writes.
struct Store {
    std::map<std::string, CachedFile> files;
    int batchDepth = 0;
    bool batchFailed = false;         // a write of the open batch was refused
    std::set<std::string> tooLarge;   // files already reported as too large
};

Store& TheStore() {
    static Store store;
    return store;
}

bool StatFile(const std::string& path, Signature& sig, bool* exists = nullptr) {
    struct stat st;
    const bool any = stat(path.c_str(), &st) == 0;
    if (exists) *exists = any;
    if (!any || !S_ISREG(st.st_mode)) return false;
    sig.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    sig.size = static_cast<long long>(st.st_size);
    sig.inode = static_cast<unsigned long long>(st.st_ino);
    return true;
}

void ReportTooLarge(const std::string& path) {
    if (!TheStore().tooLarge.insert(path).second) return;
    const std::string text = path + " is larger than " + std::to_string(ProfileMaxFileSize / (1024 * 1024)) +
                             " MB. Its settings are not read, and the file is left as it is.";
    ShowMessageBox(nullptr, text.c_str(), "Settings", MbOk | MbIconWarning);
}

// The parsed file, loaded or taken from the store; nullptr when the file is absent,
// unreadable or too large. A file changed by the open batch is never reloaded.
CachedFile* Load(const std::string& path) {
    auto& files = TheStore().files;
    auto it = files.find(path);
    if (it != files.end() && (it->second.dirty || it->second.memoryOnly)) return &it->second;
    Signature sig;
    if (!StatFile(path, sig)) {
        if (it != files.end()) files.erase(it);
        return nullptr;
    }
    if (it != files.end() && it->second.signature == sig) return &it->second;
    if (it != files.end()) files.erase(it);
    if (sig.size > ProfileMaxFileSize) {
        ReportTooLarge(path);
        return nullptr;
    }
    std::string content;
    if (!ReadWholeFile(path, content) || content.size() > static_cast<size_t>(ProfileMaxFileSize)) return nullptr;
    CachedFile& cached = files[path];
    cached.doc = ProfileDocument::Parse(content);
    cached.signature = sig;
    return &cached;
}

// The file to change; nullptr when it exists but cannot be read (or is too large),
// so that a write never replaces a file it could not see.
CachedFile* Editable(const std::string& path) {
    if (CachedFile* cached = Load(path)) return cached;
    Signature sig;
    bool exists = false;
    if (StatFile(path, sig, &exists) || exists) return nullptr;
    CachedFile& fresh = TheStore().files[path];
    fresh = CachedFile{};
    return &fresh;
}

// Writes one changed file; it leaves the store when it could not be written, so that
// the next read sees what is on disk.
bool Flush(const std::string& path, CachedFile& cached) {
    if (cached.memoryOnly) {
        cached.dirty = false;
        return true;
    }
    const std::string content = cached.doc.Serialize();
    cached.dirty = false;
    if (content.size() > static_cast<size_t>(ProfileMaxFileSize) || !WriteFileAtomically(path, content) ||
        !StatFile(path, cached.signature)) {
        TheStore().files.erase(path);
        return false;
    }
    return true;
}

// Ends a change of `path`: written now outside a batch, at the batch's end inside one.
bool Changed(const std::string& path, CachedFile& cached) {
    cached.dirty = true;
    if (TheStore().batchDepth > 0) return true;
    return Flush(path, cached);
}

bool Refused() {
    if (TheStore().batchDepth > 0) TheStore().batchFailed = true;
    return false;
}

bool HasLineBreak(const char* s) { return std::strpbrk(s, "\r\n") != nullptr; }

// A key that would not read back as itself: empty, with '=' or a line break, or
// starting like a comment or a section line.
bool UnusableKey(const char* key) {
    const char* p = key;
    while (*p == ' ' || *p == '\t') ++p;
    return !*p || *p == ';' || *p == '[' || HasLineBreak(key) || std::strchr(key, '=');
}

}  // namespace

int ProfileReadText(const char* section, const char* key, const char* def, char* out, int size,
                    const std::string& file) {
    if (!out || size <= 0) return 0;
    std::string value = ProfileReadText(section, key, def, file);
    const size_t n = Utf8CutLength(value, static_cast<size_t>(size - 1));  // never half a character
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return static_cast<int>(n);
}

std::string ProfileReadText(const char* section, const char* key, const char* def, const std::string& file) {
    std::string fallback = def ? def : "";
    if (!section || !key) return fallback;
    const CachedFile* cached = Load(file);
    std::string value;
    // A value that is not UTF-8 was written by the Windows program: cp1252.
    if (cached && cached->doc.Find(section, key, value)) return TextAsUtf8(value);
    return fallback;
}

int ProfileReadInt(const char* section, const char* key, int def, const std::string& file) {
    if (!section || !key) return def;
    const CachedFile* cached = Load(file);
    std::string value;
    if (!cached || !cached->doc.Find(section, key, value) || value.empty()) return def;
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
    if (!section || !*section || !key || HasLineBreak(section) || std::strpbrk(section, "[]") || UnusableKey(key))
        return Refused();
    CachedFile* cached = Editable(file);
    if (!cached) return Refused();
    if (!cached->doc.Write(section, key, value)) {
        if (cached->doc.Empty() && !cached->dirty && !cached->memoryOnly && cached->signature.size < 0)
            TheStore().files.erase(file);
        return true;  // nothing to remove
    }
    return Changed(file, *cached);
}

bool ProfileDeleteSection(const char* section, const std::string& file) {
    if (!section) return Refused();
    CachedFile* cached = Editable(file);
    if (!cached) return Refused();
    if (!cached->doc.DeleteSection(section)) {
        if (cached->doc.Empty() && !cached->dirty && !cached->memoryOnly && cached->signature.size < 0)
            TheStore().files.erase(file);
        return true;
    }
    return Changed(file, *cached);
}

void ProfileBeginBatch() {
    Store& store = TheStore();
    if (store.batchDepth++ == 0) store.batchFailed = false;
}

bool ProfileCommitBatch() {
    Store& store = TheStore();
    if (store.batchDepth == 0) return false;
    if (--store.batchDepth > 0) return true;
    std::vector<std::string> changed;
    for (auto& [path, cached] : store.files)
        if (cached.dirty) changed.push_back(path);
    // A save with a refused write is not whole: none of it is written, and the files
    // read again as they are on disk.
    if (store.batchFailed) {
        for (const std::string& path : changed) store.files.erase(path);
        return false;
    }
    bool ok = true;
    for (const std::string& path : changed) ok &= Flush(path, store.files[path]);
    return ok;
}

ProfileBatch::ProfileBatch() { ProfileBeginBatch(); }
ProfileBatch::~ProfileBatch() {
    if (open_) ProfileCommitBatch();
}
bool ProfileBatch::Commit() {
    if (!open_) return false;
    open_ = false;
    return ProfileCommitBatch();
}

std::string ProfileCreateMemoryFile() {
    static unsigned serial = 0;
    // A control character leads the name: no path the program is given starts so.
    const std::string name = "\x01memory-" + std::to_string(++serial);
    CachedFile& file = TheStore().files[name];
    file = CachedFile{};
    file.memoryOnly = true;
    return name;
}

void ProfileDiscardMemoryFile(const std::string& name) {
    auto& files = TheStore().files;
    const auto it = files.find(name);
    if (it != files.end() && it->second.memoryOnly) files.erase(it);
}

void ProfileFlushCache() {
    auto& files = TheStore().files;
    for (auto it = files.begin(); it != files.end();)
        it = it->second.dirty || it->second.memoryOnly ? std::next(it) : files.erase(it);
}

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
