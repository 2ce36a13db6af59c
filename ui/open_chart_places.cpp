/*
 * Works on paths and names purely as strings: nothing here reads the disk or keeps state, so the
 * caller passes in the mount points and subdirectory names. NormalizeDirectory gives a path a
 * single spelling, and the parent test behind DataPlaces and PlaceOfDirectory compares characters,
 * so it depends on that spelling. PlaceOfDirectory returns an index into the list it is given,
 * such as the one DataPlaces builds.
 */
#include "ui/open_chart_places.h"

#include <algorithm>

#include "chart/data_reader.h"

namespace {

// True when `parent` is `path` or one of its parents, by whole components.
bool Contains(const std::string& parent, const std::string& path) {
    // The root ends in its own slash, so the test for a slash after the prefix would look at the
    // 'h' of "/home" and fail.
    if (parent == "/") return !path.empty() && path[0] == '/';
    if (path.compare(0, parent.size(), parent) != 0) return false;
    // "/mnt/usb" contains "/mnt/usb/data" but not "/mnt/usb2", where the character after the
    // prefix is '2'.
    return path.size() == parent.size() || path[parent.size()] == '/';
}

}  // namespace

std::vector<std::string> DataPlaces(const std::string& home, const std::vector<std::string>& mountPoints) {
    std::vector<std::string> places;
    auto add = [&](const std::string& p) {
        if (!p.empty() && std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
    };
    // An empty home also normalizes to "/", and the root added next is then dropped as a
    // duplicate.
    add(NormalizeDirectory("/", home));
    add("/");
    std::vector<std::string> mounted;
    for (const std::string& point : mountPoints) {
        const std::string p = NormalizeDirectory("/", point);
        for (const char* root : {"/media", "/mnt", "/run/media"})
            if (p != root && Contains(root, p)) mounted.push_back(p);
    }
    std::sort(mounted.begin(), mounted.end());
    for (const std::string& p : mounted) add(p);
    return places;
}

int PlaceOfDirectory(const std::vector<std::string>& places, const std::string& directory) {
    int best = -1;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!Contains(places[i], directory)) continue;
        // "/home/data/x" lies in both "/" and "/home/data"; the length 10 beats 1, so the more
        // specific place wins whatever the list order.
        if (best < 0 || places[i].size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = places[i].size();
        }
    }
    return best;
}

std::vector<std::string> DirectoryListEntries(const std::string& directory,
                                              const std::vector<std::string>& subdirectories) {
    std::vector<std::string> entries;
    for (const std::string& name : subdirectories)
        if (!name.empty() && name[0] != '.') entries.push_back(name);
    std::sort(entries.begin(), entries.end());
    // Inserted after the sort so that ".." stays first even before names that begin with a lower
    // character.
    if (directory != "/") entries.insert(entries.begin(), "..");
    return entries;
}

std::string NormalizeDirectory(const std::string& base, const std::string& path) {
    const std::string full = !path.empty() && path[0] == '/' ? path : base + "/" + path;
    std::vector<std::string> parts;
    std::size_t at = 0;
    // Base "/home" with "../mnt//usb/" gives "/home/../mnt//usb/": "home" is pushed and popped,
    // the empty parts are skipped, and "/mnt/usb" remains.
    while (at <= full.size()) {
        std::size_t slash = full.find('/', at);
        if (slash == std::string::npos) slash = full.size();
        const std::string part = full.substr(at, slash - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

bool HasWildcard(const std::string& text) { return text.find_first_of("*?") != std::string::npos; }

TypedName SplitTypedName(const std::string& text) {
    const std::size_t slash = text.find_last_of('/');
    if (slash == std::string::npos) return TypedName{"", text};
    return TypedName{slash == 0 ? "/" : text.substr(0, slash), text.substr(slash + 1)};
}

std::string SourcePattern(int sourceType, const std::string& defSpec) {
    switch (sourceType) {
    case SourceAscii: return defSpec.empty() ? "*.csv" : defSpec;
    case SourceTechTools: return "*.tt?";
    default: return "";
    }
}

const char* SourceDirectoryKey(int sourceType) {
    switch (sourceType) {
    case SourceAscii: return "ASCIIDir";
    case SourceMetaStock: return "MetaStockDir";
    case SourceCsi: return "CSIDir";
    case SourceTechTools: return "TechToolDir";
    case SourceTc2000: return "TC2000Dir";
    default: return nullptr;
    }
}

std::string ShortenPath(const std::string& path, std::size_t maxChars) {
    if (path.size() <= maxChars || maxChars <= 3) return path;
    std::string tail = path.substr(path.size() - (maxChars - 3));
    // Start the tail at a component when one begins within its first third.
    const std::size_t slash = tail.find('/');
    // With maxChars 20 the tail has 17 characters, so a slash at index 0 to 4 becomes its start; a
    // later one would cost too much of the path.
    if (slash != std::string::npos && slash < tail.size() / 3) tail = tail.substr(slash);
    return "..." + tail;
}
