// What the Open Chart dialog computes about places, directories and names, without
// touching a window: the places of "Drives:", the entries of the directory list, the
// directory an entry leads to, the file pattern of each source and the split of a
// typed name into directory and name.
#pragma once
#include <string>
#include <vector>

// The places a user keeps data: the home directory, the root "/", then each mount point
// strictly below /media, /mnt or /run/media, sorted; no place twice.
std::vector<std::string> DataPlaces(const std::string& home, const std::vector<std::string>& mountPoints);

// The place `directory` lies in: the longest place that is the directory or one of its
// parents (whole path components); -1 when none is (a relative directory).
int PlaceOfDirectory(const std::vector<std::string>& places, const std::string& directory);

// The entries of the directory list: ".." (except at the root), then the names of the
// subdirectories that are not hidden (no leading '.'), sorted, as they are on disk.
std::vector<std::string> DirectoryListEntries(const std::string& directory, const std::vector<std::string>& subdirectories);

// `path` as an absolute directory without "." and ".." components or a trailing '/':
// relative paths are taken inside `base`. ".." at the root stays at the root.
std::string NormalizeDirectory(const std::string& base, const std::string& path);

// True when the text holds '*' or '?'.
bool HasWildcard(const std::string& text);

// A typed name split at its last '/': the directory part ("" without one; "/" for a
// name directly under the root) and the name after it.
struct TypedName {
    std::string directory;
    std::string name;
};
TypedName SplitTypedName(const std::string& text);

// The file pattern of a source: ASCII its "DefSpec", Technical Tools "*.tt?", and for
// MetaStock, CSI and TC2000 an empty pattern that matches no file (their list holds
// only the securities of the index file).
std::string SourcePattern(int sourceType, const std::string& defSpec);

// The directory key of a source in section "Main" ("ASCIIDir" ... "TC2000Dir"), or
// nullptr for a source the dialog does not offer.
const char* SourceDirectoryKey(int sourceType);

// A path shortened to at most `maxChars` characters for a one-line label: the tail
// after a leading "...", cut at a '/' where one is near. Shorter paths are returned whole.
std::string ShortenPath(const std::string& path, std::size_t maxChars);
