// The user's drawings on a graph (attachments): the record in memory, its saved
// form of 161 little-endian bytes without padding, the text block of a text
// attachment, and removal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "platform/draw.h"
#include "platform/types.h"

struct GraphSpec;

inline constexpr int AttachmentRecordSize = 161;
inline constexpr int AttachmentTextLimit = 255;  // characters of a text attachment

enum AttachmentKind : std::uint8_t {
    AttachLine = 1,
    AttachText = 2,
    AttachVLine = 4,
    AttachHLine = 5,
    AttachSpeed = 6,
};

enum AttachmentPlacement : std::uint8_t {
    PlacementAnchored = 10,  // drawn from its dates and values ("Anchor")
    PlacementFloating = 11,  // drawn at its stored pixels ("Float")
};

// One point: its data (date, time of day or point-and-figure column, value in the
// graph's value unit) and its plot-window pixels (y downward).
struct AttachmentPoint {
    PackedDate date = 0;
    double value = 0.0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t time = 0;
};

struct Attachment {
    AttachmentPoint points[3];  // LINE 1-2, SPEED 1-3, VLINE/HLINE/TEXT 1
    Rect textRect{};            // text block in plot pixels, for hit testing
    std::uint8_t kind = 0;      // AttachmentKind; other values are kept but never drawn
    std::uint8_t backColor = 0;
    std::uint8_t color = 0;
    std::uint8_t penStyle = 0;
    std::uint8_t penWidth = 0;
    std::uint8_t backMode = BackgroundTransparent;
    std::uint8_t reserved = 0;
    std::uint8_t placement = PlacementAnchored;
    std::uint8_t align = AlignLeft;
    FontSpec font;
    std::uint32_t textHandle = 0;  // the saved form's text handle: meaningless, ignored when read
    std::string text;              // TEXT: at most 255 characters, lines separated by CR LF
};

bool IsKnownAttachmentKind(int kind);
bool IsAnchored(const Attachment& a);

// The saved form, field by field at its offsets (little-endian, doubles as IEEE 754).
void EncodeAttachment(const Attachment& a, std::uint8_t out[AttachmentRecordSize]);
// Fills every field but `text` from the saved form.
Attachment DecodeAttachment(const std::uint8_t in[AttachmentRecordSize]);

// The text block of a text drawn at (x, y) with alignment `align`: h the line height
// (character height + external leading), `widest` the widest line's width. Centre
// alignment starts W / 2 left of x, right alignment W left of it; the block is
// x - 4 to x + W + 4 wide and h above y to T + T / 4 below that, T = h * lines.
Rect TextBlock(int x, int y, int align, int lineHeight, int widest, int lines);

// The lines of a text (a line ends at a carriage return; the line feed after it is skipped).
std::vector<std::string> TextLines(const std::string& text);

// Removes attachment `index` of the graph, moving the following ones down, and marks
// the current group as changed. Out-of-range indexes change nothing.
void DeleteAttachment(GraphSpec& spec, int index);

// The changed flag of the current group: the frame installs its setter; every change
// of an attachment calls MarkCurrentGroupChanged.
void SetGroupChangedHook(void (*hook)());
void MarkCurrentGroupChanged();
