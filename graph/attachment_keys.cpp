/*
 * Stores a graph's attachments as text keys in a profile section and reads them back. Writing
 * encodes each record to its fixed-size bytes, splits them over three lettered hexadecimal keys
 * and adds a text key for text attachments. Reading reverses this through the same key names and
 * DecodeAttachment, and also accepts a whole record under one unlettered key. The two directions
 * must agree on names, chunk size and line break marks, or saved drawings are lost.
 */
#include "graph/attachment_keys.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "platform/profile.h"
#include "platform/text.h"

namespace {

// The 161 bytes of a record split into 64, 64 and 33; three letters cover up to 192 bytes, so a
// larger record would need another letter.
constexpr int KeyBytes = 64;  // bytes per lettered key
constexpr char Letters[3] = {'A', 'B', 'C'};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The prefix is joined on after formatting, so a percent sign in it stays literal and its length
// does not count against the buffer. The count key passes a format that ignores i.
std::string Key(const char* prefix, const char* format, int i) {
    char word[48];
    std::snprintf(word, sizeof word, format, i);
    return std::string(prefix) + word;
}

constexpr const char* Absent = "\x01";  // no key's value can hold it

// The key's text cut to `limit` characters (0: no limit); `Absent` when there is no key.
std::string Read(const char* section, const std::string& key, const std::string& file, int limit) {
    std::string text = ProfileReadText(section, key.c_str(), Absent, file);
    if (limit > 0) text.resize(Utf8CutLength(text, static_cast<std::size_t>(limit)));
    return text;
}

// Treats a missing key and an empty one alike; callers that must tell them apart use Read.
std::string ReadOrEmpty(const char* section, const std::string& key, const std::string& file, int limit) {
    std::string text = Read(section, key, file, limit);
    return text == Absent ? std::string() : text;
}

}  // namespace

// The caller provides room for first + count bytes and zeroes them beforehand, as bytes past the
// end of the text are not touched.
void HexToBytes(const std::string& hex, std::uint8_t* bytes, int first, int count) {
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 2 * static_cast<std::size_t>(i);
        // Both digits of a pair must be there: "1FA" gives the single byte 31 and the odd last
        // digit is dropped.
        if (at + 1 >= hex.size()) break;  // the rest stays zero
        const int hi = HexDigit(hex[at]), lo = HexDigit(hex[at + 1]);
        bytes[first + i] = hi < 0 || lo < 0 ? 0 : static_cast<std::uint8_t>(hi * 16 + lo);
    }
}

std::string BytesToHex(const std::uint8_t* bytes, int count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(2 * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

std::string TextToKey(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Just the full CR LF pair is replaced; a lone CR or LF is copied as it is. Mark and pair
        // are both two characters, so the length does not change.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "~~";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string KeyToText(const std::string& key) {
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // Pairs are taken from the left: "a~~~b" becomes a, a line break, then "~b".
        if (key[i] == '~' && i + 1 < key.size() && key[i + 1] == '~') {
            out += "\r\n";
            ++i;
        } else {
            out += key[i];
        }
    }
    return out;
}

void ReadAttachmentKeys(GraphSpec& spec, const char* prefix, const char* section, const std::string& file) {
    spec.attachments.clear();
    // The count is a 16-bit value; -1 reads as absent.
    const int read = ProfileReadInt(section, Key(prefix, "AttachCount32", 0).c_str(), 0, file);
    // The cast keeps the low 16 bits: a stored 65538 reads as 2.
    const int n = read == -1 ? 0 : static_cast<std::uint16_t>(read);
    // Records are written one after another; a count above the records present (edited
    // by hand, damaged) keeps those up to the first index with no key.
    for (int i = 0; i < n; ++i) {
        std::uint8_t bytes[AttachmentRecordSize] = {};
        // The unlettered key wins over the lettered ones when it has text. Cut to 255 characters
        // it fills at most 127 bytes; the others stay zero.
        const std::string whole = ReadOrEmpty(section, Key(prefix, "Attach%d", i), file, AttachmentTextLimit);
        if (!whole.empty()) {
            HexToBytes(whole, bytes, 0, AttachmentRecordSize);
        } else {
            bool any = false;
            for (int k = 0; k < 3; ++k) {
                const std::string key = Key(prefix, "Attach%d", i) + Letters[k];
                const std::string hex = Read(section, key, file, 0);
                // A missing letter leaves its part of the record zero, while a key that is present
                // but empty still counts as a record.
                if (hex == Absent) continue;
                any = true;
                const int first = k * KeyBytes;
                // For the letter C, first is 128 and the minimum is 33, which keeps the write
                // inside the record.
                HexToBytes(hex, bytes, first, std::min(KeyBytes, AttachmentRecordSize - first));
            }
            // Stopping here, rather than skipping on, keeps each attachment's place in the vector
            // equal to its index in the file.
            if (!any) break;
        }
        Attachment a = DecodeAttachment(bytes);
        // The kind comes from the decoded bytes, so the record must be decoded before it is known
        // whether a text key applies.
        if (a.kind == AttachText) {
            // Text, as it is written back, ends at a zero byte (a damaged file may hold one).
            const std::string key = ReadOrEmpty(section, Key(prefix, "AttachText%d", i), file, AttachmentTextLimit);
            // Without a zero byte, find gives npos and substr keeps the whole text.
            a.text = KeyToText(key.substr(0, key.find('\0')));
        }
        spec.attachments.push_back(std::move(a));
    }
}

// No keys are deleted here: those of a longer earlier list may remain past the end, and the new
// count keeps ReadAttachmentKeys from reaching them.
void WriteAttachmentKeys(const GraphSpec& spec, const char* prefix, const char* section, const std::string& file) {
    const std::string count = std::to_string(spec.attachments.size());
    ProfileWriteText(section, Key(prefix, "AttachCount32", 0).c_str(), count.c_str(), file);
    for (std::size_t i = 0; i < spec.attachments.size(); ++i) {
        const Attachment& a = spec.attachments[i];
        std::uint8_t bytes[AttachmentRecordSize];
        EncodeAttachment(a, bytes);
        const int index = static_cast<int>(i);
        for (int k = 0; k < 3; ++k) {
            const int first = k * KeyBytes;
            const std::string hex = BytesToHex(bytes + first, std::min(KeyBytes, AttachmentRecordSize - first));
            ProfileWriteText(section, (Key(prefix, "Attach%d", index) + Letters[k]).c_str(), hex.c_str(), file);
        }
        if (a.kind == AttachText)
            ProfileWriteText(section, Key(prefix, "AttachText%d", index).c_str(), TextToKey(a.text).c_str(), file);
    }
}
