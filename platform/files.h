// File lookup for data directories. Names keep the file system's case; a lookup
// tries the exact name first, then a case-insensitive match in the directory
// (data copied from other systems arrives as MASTER, master or Master).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Joins a directory and a name with one '/'.
std::string JoinPath(const std::string& directory, const std::string& name);

// The path of `name` in `directory`: exact match first, then a case-insensitive
// match; empty when neither exists.
std::string FindFile(const std::string& directory, const std::string& name);

bool FileExists(const std::string& path);
// Removes a regular file; false when it could not be removed (absent counts as removed).
bool RemoveFile(const std::string& path);
bool DirectoryExists(const std::string& path);

// Regular files of `directory` whose names match `pattern` case-insensitively
// ('*' and '?' wildcards, "*.CSV"), sorted by name.
std::vector<std::string> ListFiles(const std::string& directory, const std::string& pattern);

// Subdirectories of `directory`, sorted by name.
std::vector<std::string> ListSubdirectories(const std::string& directory);

// A file as the file system describes it (a symbolic link is followed).
struct FileStatus {
    bool exists = false;
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // time of the last change of its content, in nanoseconds
};
FileStatus StatFile(const std::string& path);

// Reads at most `length` bytes from `offset`; false when the file cannot be read there.
bool ReadFileAt(const std::string& path, std::int64_t offset, std::int64_t length, std::string& out);

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);

// The file a path names once every symbolic link on its last component is followed
// (relative links from their own directory); the path itself when it is no link.
std::string ResolveLinks(const std::string& path);

// Writes a file atomically: a temporary file "NAME.tmpXXXXXX" in the same directory,
// synced, then a rename over the file and a sync of the directory. A symbolic link is
// written through: its target is replaced and the link kept. The replaced file's
// permissions are kept (0644 for a new file). On any failure (a short write, a full
// disk, a failed sync or close, a size that is not the content's) the old file stays
// as it was, the temporary is removed, and errno tells why.
bool WriteFileAtomically(const std::string& path, const std::string& content);

// Appends to a file without reading what it holds (created 0644 when absent; a symbolic
// link is written through). Every byte is written and synced, or the file is cut back
// to its old size (one it created is removed) and false returned: the old bytes are
// never touched.
bool AppendToFile(const std::string& path, const std::string& content);

// Removes the temporary files "NAME.tmpXXXXXX" that interrupted atomic writes left in
// `directory`, for the NAMEs that match one of `patterns` ('*' and '?', without regard
// to case) and only when older than `minAgeSeconds` (a write may be going on).
// Returns how many were removed.
int RemoveStaleTemporaries(const std::string& directory, const std::vector<std::string>& patterns,
                           int minAgeSeconds);
// The same for files kept anywhere: beside each of `paths` (beside the file a symbolic
// link points to, where a save through the link makes its temporary), the stale
// "NAME.tmpXXXXXX" and "NAME.part" of that file's own name (exactly, case kept).
int RemoveStaleTemporariesOf(const std::vector<std::string>& paths, int minAgeSeconds);

// The user's home directory ($HOME, else the account's entry), without a trailing '/';
// "/" when neither is known.
std::string HomeDirectory();

// The mount points of the mounted file systems, in the order the system lists them.
std::vector<std::string> MountPoints();
// The mount points of a mount table's text (the second field of each line, with the
// table's octal escapes such as "\040" for a blank decoded).
std::vector<std::string> ParseMountTable(const std::string& text);
