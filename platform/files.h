// File lookup for data directories. Names keep the file system's case; a lookup
// tries the exact name first, then a case-insensitive match in the directory
// (data copied from other systems arrives as MASTER, master or Master).
#pragma once
#include <string>
#include <vector>

// Joins a directory and a name with one '/'.
std::string JoinPath(const std::string& directory, const std::string& name);

// The path of `name` in `directory`: exact match first, then a case-insensitive
// match; empty when neither exists.
std::string FindFile(const std::string& directory, const std::string& name);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Regular files of `directory` whose names match `pattern` case-insensitively
// ('*' and '?' wildcards, "*.CSV"), sorted by name.
std::vector<std::string> ListFiles(const std::string& directory, const std::string& pattern);

// Subdirectories of `directory`, sorted by name.
std::vector<std::string> ListSubdirectories(const std::string& directory);

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& out);

// Writes a file atomically: a temporary file in the same directory, then a rename.
bool WriteFileAtomically(const std::string& path, const std::string& content);
