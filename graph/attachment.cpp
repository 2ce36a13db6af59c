/*
 * Converts attachments to and from a byte record of fixed size, measures and splits their text,
 * and removes them from a graph. EncodeAttachment and DecodeAttachment mirror each other over the
 * same offsets, so a field moved in one must move in the other. The Put and Get helpers fix the
 * byte order, which makes the record independent of the machine. Changes to the group are reported
 * through one hook.
 */
#include "graph/attachment.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "graph/graph_spec.h"

namespace {

void (*groupChangedHook)() = nullptr;

// Offsets of the saved form.
constexpr int OffPoint[3] = {0, 20, 40};  // date, value, x, y of each point
// The areas adjoin without gaps: after the points, the rectangle's 16 bytes end at 76, nine single
// bytes at 85, the font's 60 at 145, the handle at 149 and the three times at 161.
constexpr int OffTextRect = 60;
constexpr int OffKind = 76;
constexpr int OffFont = 85;
constexpr int OffTextHandle = 145;
constexpr int OffTime[3] = {149, 153, 157};
constexpr int FaceSize = 32;

// Low byte first: 0x12345678 is stored as 78 56 34 12.
void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}
void PutI32(std::uint8_t* p, std::int32_t v) { Put32(p, static_cast<std::uint32_t>(v)); }
std::int32_t GetI32(const std::uint8_t* p) { return static_cast<std::int32_t>(Get32(p)); }

void PutDouble(std::uint8_t* p, double d) {
    // The bit pattern is stored rather than a rounded number, so a value comes back exactly.
    const auto bits = std::bit_cast<std::uint64_t>(d);
    Put32(p, static_cast<std::uint32_t>(bits));
    Put32(p + 4, static_cast<std::uint32_t>(bits >> 32));
}
double GetDouble(const std::uint8_t* p) {
    const std::uint64_t bits = Get32(p) | (static_cast<std::uint64_t>(Get32(p + 4)) << 32);
    return std::bit_cast<double>(bits);
}

}  // namespace

bool IsKnownAttachmentKind(int kind) {
    return kind == AttachLine || kind == AttachText || kind == AttachVLine || kind == AttachHLine ||
           kind == AttachSpeed;
}

// Any placement but PlacementFloating counts, including an unknown one read from a record.
bool IsAnchored(const Attachment& a) { return a.placement != PlacementFloating; }

void EncodeAttachment(const Attachment& a, std::uint8_t out[AttachmentRecordSize]) {
    // Zeroes the bytes that the copies below do not reach, such as the rest of the face field
    // behind a short name.
    std::memset(out, 0, AttachmentRecordSize);
    for (int i = 0; i < 3; ++i) {
        std::uint8_t* p = out + OffPoint[i];
        Put32(p, a.points[i].date);
        PutDouble(p + 4, a.points[i].value);
        PutI32(p + 12, a.points[i].x);
        PutI32(p + 16, a.points[i].y);
        PutI32(out + OffTime[i], a.points[i].time);
    }
    PutI32(out + OffTextRect, a.textRect.left);
    PutI32(out + OffTextRect + 4, a.textRect.top);
    PutI32(out + OffTextRect + 8, a.textRect.right);
    PutI32(out + OffTextRect + 12, a.textRect.bottom);
    // This order is part of the saved form; DecodeAttachment reads the same bytes back as b[0] to
    // b[8].
    const std::uint8_t bytes[9] = {a.kind,    a.backColor, a.color,    a.penStyle, a.penWidth,
                                   a.backMode, a.reserved, a.placement, a.align};
    std::memcpy(out + OffKind, bytes, sizeof bytes);

    std::uint8_t* f = out + OffFont;
    const FontSpec& font = a.font;
    PutI32(f, font.height);
    PutI32(f + 4, font.width);
    PutI32(f + 8, font.escapement);
    PutI32(f + 12, font.orientation);
    PutI32(f + 16, font.weight);
    const std::uint8_t flags[8] = {font.italic,       font.underline,     font.strikeOut, font.charSet,
                                   font.outPrecision, font.clipPrecision, font.quality,   font.pitchAndFamily};
    std::memcpy(f + 20, flags, sizeof flags);
    // At most 31 characters are copied, so the field always ends in a zero; a face of 40
    // characters loses its last 9.
    std::memcpy(f + 28, font.face.data(), std::min<std::size_t>(font.face.size(), FaceSize - 1));
    Put32(out + OffTextHandle, a.textHandle);
}

// Takes the values as they stand: an unfamiliar kind comes through unchanged, and
// IsKnownAttachmentKind tells it apart.
Attachment DecodeAttachment(const std::uint8_t in[AttachmentRecordSize]) {
    Attachment a;
    for (int i = 0; i < 3; ++i) {
        const std::uint8_t* p = in + OffPoint[i];
        a.points[i].date = Get32(p);
        a.points[i].value = GetDouble(p + 4);
        a.points[i].x = GetI32(p + 12);
        a.points[i].y = GetI32(p + 16);
        a.points[i].time = GetI32(in + OffTime[i]);
    }
    a.textRect = Rect{GetI32(in + OffTextRect), GetI32(in + OffTextRect + 4), GetI32(in + OffTextRect + 8),
                      GetI32(in + OffTextRect + 12)};
    const std::uint8_t* b = in + OffKind;
    a.kind = b[0];
    a.backColor = b[1];
    a.color = b[2];
    a.penStyle = b[3];
    a.penWidth = b[4];
    a.backMode = b[5];
    a.reserved = b[6];
    a.placement = b[7];
    a.align = b[8];

    const std::uint8_t* f = in + OffFont;
    FontSpec& font = a.font;
    font.height = GetI32(f);
    font.width = GetI32(f + 4);
    font.escapement = GetI32(f + 8);
    font.orientation = GetI32(f + 12);
    font.weight = GetI32(f + 16);
    font.italic = f[20] != 0;
    font.underline = f[21] != 0;
    font.strikeOut = f[22] != 0;
    font.charSet = f[23];
    font.outPrecision = f[24];
    font.clipPrecision = f[25];
    font.quality = f[26];
    font.pitchAndFamily = f[27];
    const char* face = reinterpret_cast<const char*>(f + 28);
    // The length is capped at the field's 32 bytes, so a name without a terminator does not run on
    // into the text handle.
    font.face.assign(face, strnlen(face, FaceSize));
    a.textHandle = Get32(in + OffTextHandle);
    return a;
}

// The block starts one line height above y, with 4 pixels spare on each side and a quarter of the
// text height below. Centred at 100, 50 with line height 12, widest 60 and 2 lines, x becomes 70
// and the result is 66, 38, 134, 68.
Rect TextBlock(int x, int y, int align, int lineHeight, int widest, int lines) {
    if (align == AlignCenter) x -= widest / 2;
    else if (align == AlignRight) x -= widest;
    const int t = lineHeight * lines;
    return Rect{x - 4, y - lineHeight, x + widest + 4, y - lineHeight + t + t / 4};
}

// A carriage return ends a line and takes a line feed right after it along; a line feed on its own
// stays in the line. Empty text gives one empty line, and a return at the very end adds one.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lines.push_back(line);
            line.clear();
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += text[i];
        }
    }
    lines.push_back(line);
    return lines;
}

void DeleteAttachment(GraphSpec& spec, int index) {
    // An index out of range leaves before the group is marked as changed.
    if (index < 0 || index >= static_cast<int>(spec.attachments.size())) return;
    // Later attachments move down by one, so an index kept for one of them no longer fits.
    spec.attachments.erase(spec.attachments.begin() + index);
    if (spec.attachments.empty()) spec.attachments.shrink_to_fit();  // the block is released
    MarkCurrentGroupChanged();
}

// A new hook replaces the earlier one, and null turns the reports off.
void SetGroupChangedHook(void (*hook)()) { groupChangedHook = hook; }

void MarkCurrentGroupChanged() {
    if (groupChangedHook) groupChangedHook();
}
