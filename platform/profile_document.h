// A profile file held in memory: its lines exactly as stored (line endings, comments,
// blank lines and the order of everything kept), grouped by section, with an index of
// section and key names so that a lookup never re-reads the lines before it.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class ProfileDocument {
public:
    // The document of a file's content (any bytes; a UTF-8 byte order mark on the
    // first line is skipped when reading names).
    static ProfileDocument Parse(const std::string& content);
    // The content to store: the lines as read, with the changes made since.
    std::string Serialize() const;

    // The value of the key in the first occurrence of the section; names compare
    // without regard to case; false when absent.
    bool Find(const std::string& section, const std::string& key, std::string& value) const;
    // Replaces the key's first occurrence in the section's first occurrence, or adds
    // it after the section's last non-blank line, or adds the section at the end; a
    // null value removes the key. The caller has checked the names. False when
    // nothing changed (a key to remove that is absent).
    bool Write(const std::string& section, const std::string& key, const char* value);
    // Removes every occurrence of the section; false when there was none.
    bool DeleteSection(const std::string& section);

    bool Empty() const;

private:
    struct Line {
        std::string text;  // the line as stored, without its line ending
        std::string eol;   // "\r\n", "\n" or "" (last line without an ending)
    };
    struct Section {
        bool hasHeader = false;  // false only for the lines before the first section
        Line header;
        std::string name;        // section name as the index compares it
        std::vector<Line> lines;
        std::unordered_map<std::string, std::size_t> keys;  // key name as compared -> first line
        void Reindex();
    };

    void ReindexSections();
    std::string DominantEol() const;
    Line* LastLine();

    std::vector<Section> sections_{Section{}};  // [0]: the lines before any section
    std::unordered_map<std::string, std::size_t> first_;  // name as compared -> first occurrence
};
