// The profile store: INI files of sections and keys, read and written the way the
// program's settings and group files have always been (Windows profile format).
// Section and key names compare without regard to case; every absence reads as
// the caller's default; no operation reports failure to the program.
#pragma once
#include <string>

// The key's value, or `def` when the file, the section or the key is absent.
// Copies at most size-1 characters into `out` (always terminated when size > 0)
// and returns the number of characters copied. A key present with an empty
// value reads as empty, not as the default.
int ProfileReadText(const char* section, const char* key, const char* def, char* out, int size,
                    const std::string& file);
// The same without a fixed buffer.
std::string ProfileReadText(const char* section, const char* key, const char* def, const std::string& file);

// The decimal value of the key's text (leading sign allowed, digits up to the first
// other character, "abc" reads as 0), or `def` when the key is absent or empty.
int ProfileReadInt(const char* section, const char* key, int def, const std::string& file);

// Creates the file, the section and the key as needed and replaces an existing value;
// the rest of the file stays as it was. The file is replaced atomically. A value of
// nullptr removes the key. Line breaks in a value are written as blanks (a value is
// one line). Returns false when the file could not be written or a name is unusable
// (empty, or holding a line break, '[' / ']' in a section or '=' in a key).
bool ProfileWriteText(const char* section, const char* key, const char* value, const std::string& file);

// Removes the section with all its keys (every occurrence of it).
bool ProfileDeleteSection(const char* section, const std::string& file);

// Forgets every cached file (for tests that rewrite files behind the store's back
// within the same second and with the same size).
void ProfileFlushCache();

// The system's short-date pattern in the profile's notation ("mm/dd/yy", "dd.mm.yyyy"),
// taken from the locale's short date format (LC_TIME); "mm/dd/yy" when unavailable.
std::string SystemShortDatePattern();
// The conversion behind it, of a C library date format ("%d.%m.%Y" gives "dd.mm.yyyy").
std::string ShortDatePatternFromDateFormat(const char* dateFormat);
