// The profile store: INI files of sections and keys, read and written the way the
// program's settings and group files have always been (Windows profile format).
// Section and key names compare without regard to case; every absence reads as
// the caller's default; no operation reports failure to the program.
//
// Each file is parsed once into an index and kept until it changes on disk. Every
// replacement of a file is atomic: a temporary file beside it (beside the target when
// the name is a symbolic link), then a rename. A file over ProfileMaxFileSize is
// reported once in a message box, reads as absent and is never written.
#pragma once
#include <string>

// The largest profile file the store reads or writes: 16 MB.
inline constexpr long long ProfileMaxFileSize = 16LL * 1024 * 1024;

// Text is UTF-8. A value (or a section or key name) that is not UTF-8 was written by
// the Windows program and reads as cp1252, converted to UTF-8; writes store UTF-8.
//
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
// one line); any other value reads back exactly as written (one with blanks at either
// end, or enclosed in quotes, is stored inside a further pair of double quotes).
// Returns false when the file could not be written or a name is unusable (empty, or
// holding a line break, '[' / ']' in a section, '=' in a key, or a key starting with
// ';' or '[', which would read back as a comment or a section).
bool ProfileWriteText(const char* section, const char* key, const char* value, const std::string& file);

// Removes the section with all its keys (every occurrence of it).
bool ProfileDeleteSection(const char* section, const std::string& file);

// ---- batches: one save, one replacement of each file ----
//
// A save made of many keys (a chart's section, Save Chart As Default, a group) runs
// inside a batch, so that a crash or a kill during it leaves each file either as it
// was or with the whole save in it:
//
//     ProfileBatch batch;                      // or ProfileBeginBatch()
//     ProfileDeleteSection("IBM.CSV", group);
//     ProfileWriteText("IBM.CSV", "GrfCount", "2", group);
//     ...
//     bool written = batch.Commit();           // or ProfileCommitBatch()
//
// While a batch is open, writes and deletions change the store's copy only; reads see
// them at once. The end of the outermost batch replaces each changed file once and
// returns false when a file could not be written (the others are written). When a
// write of the batch was refused, the batch writes nothing: every file stays as it
// was, reads see the disk again, and the end returns false. Batches nest: an inner one only
// joins the outer one (its end returns true and writes nothing). A ProfileBatch that
// goes out of scope without Commit commits then.
void ProfileBeginBatch();
bool ProfileCommitBatch();

class ProfileBatch {
public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;
    bool Commit();

private:
    bool open_ = true;
};

// ---- files held in memory only ----
//
// A memory file has a name that no file on disk has; it reads and writes like any
// other profile file but is never written out, and it is gone once discarded. It
// carries settings from windows being replaced to the windows replacing them.
std::string ProfileCreateMemoryFile();
void ProfileDiscardMemoryFile(const std::string& name);

// Forgets every cached file that no open batch has changed (for tests that rewrite
// files behind the store's back within the same second and with the same size).
void ProfileFlushCache();

// The system's short-date pattern in the profile's notation ("mm/dd/yy", "dd.mm.yyyy"),
// taken from the locale's short date format (LC_TIME); "mm/dd/yy" when unavailable.
std::string SystemShortDatePattern();
// The conversion behind it, of a C library date format ("%d.%m.%Y" gives "dd.mm.yyyy").
std::string ShortDatePatternFromDateFormat(const char* dateFormat);
