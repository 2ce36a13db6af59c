// The drawing context: one type through which every window, offscreen image and
// printer page is painted. It keeps its own drawing state (pen, brush, font,
// colours, modes, mapping) and maps logical to device coordinates itself, so that
// a y-up mapping keeps text upright and rectangles keep exclusive right and
// bottom edges in device pixels.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "platform/line_steps.h"

// A colour as stored by the program: red + 256 * green + 65536 * blue.
using Color = std::uint32_t;
constexpr Color MakeColor(int r, int g, int b) {
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int ColorRed(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int ColorGreen(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int ColorBlue(Color c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr Color ColorBlack = MakeColor(0, 0, 0);
constexpr Color ColorWhite = MakeColor(255, 255, 255);

struct Size {
    std::int32_t cx = 0, cy = 0;
};

// Pen styles 0-4 are the values stored in settings ("HorzStyle", "LineStyle", ...).
enum PenStyle : int {
    PenSolid = 0,
    PenDash = 1,
    PenDot = 2,
    PenDashDot = 3,
    PenDashDotDot = 4,
    PenNull = 5,  // draws nothing
};

struct Pen {
    int style = PenSolid;
    int width = 1;  // 0 and 1: one device pixel whatever the mapping
    Color color = ColorBlack;
};

struct Brush {
    bool hollow = false;  // a hollow brush fills nothing
    Color color = ColorWhite;
};

// The program's logical-font fields. Height < 0: character height in pixels;
// > 0: cell height; 0: a default size. Weight 400 normal, 700 bold.
struct FontSpec {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    std::string face;  // at most 31 characters; empty: the default face
};

// Metrics of the selected font, in device pixels.
struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// Text alignment for TextOut: one horizontal value combined with one vertical value.
enum TextAlign : unsigned {
    AlignLeft = 0,
    AlignRight = 2,
    AlignCenter = 6,
    AlignTop = 0,
    AlignBottom = 8,
    AlignBaseline = 24,
};

enum BackgroundMode : int {
    BackgroundTransparent = 1,
    BackgroundOpaque = 2,
};

// How pens, brushes and text combine with the pixels already there.
enum DrawMode : int {
    DrawCopy = 0,       // paint with the colour
    DrawXorPen = 1,     // destination XOR colour (a white pen inverts)
    DrawNotXorPen = 2,  // NOT (destination XOR colour) (a black pen inverts)
    DrawInvert = 3,     // NOT destination, whatever the colour
};

// Flags of DrawTextInRect.
enum TextRectFlags : unsigned {
    TextLeft = 0,
    TextCenter = 1,
    TextRight = 2,
    TextVCenter = 4,
    TextBottom = 8,
    TextSingleLine = 32,
    TextExpandTabs = 64,  // a tab stop every 9 average character widths
    TextNoClip = 256,
};


class Image;
struct DrawContextImpl;

class DrawContext {
public:
    explicit DrawContext(std::unique_ptr<DrawContextImpl> impl);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    // State. Each setter returns the value it replaced.
    Pen SetPen(const Pen& pen);
    Pen GetPen() const;
    Brush SetBrush(const Brush& brush);
    Brush GetBrush() const;
    FontSpec SetFont(const FontSpec& font);
    FontSpec GetFont() const;
    Color SetTextColor(Color c);
    Color SetBackgroundColor(Color c);
    int SetBackgroundMode(int mode);
    unsigned SetTextAlign(unsigned align);
    int SetDrawMode(int mode);

    // Saves the whole state (objects, colours, modes, mapping, clip); returns the
    // new depth. Restore(-1) restores the last save, Restore(n) the state saved at depth n.
    int Save();
    void Restore(int depth = -1);

    // Mapping. In the text mapping (the default) one logical unit is one pixel and
    // only the origins apply. The anisotropic mapping also scales by
    // viewport extent / window extent per axis; a negative viewport y extent makes y grow upward.
    void SetAnisotropic(bool on);
    void SetWindowOrigin(int x, int y);
    void SetWindowExtent(int cx, int cy);
    void SetViewportOrigin(int x, int y);
    void SetViewportExtent(int cx, int cy);
    Point ToDevice(Point logical) const;
    Point ToLogical(Point device) const;

    // Clipping to a rectangle in logical coordinates (exclusive right and bottom).
    void SetClipRect(const Rect& r);
    void ClearClip();

    // Lines: LineTo draws from the current position to (x, y) without its last pixel.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    Point CurrentPosition() const;
    void Polyline(const Point* points, int count);

    // Rectangle: filled with the brush inside, outlined with the pen; right and
    // bottom edges exclusive. Fill and frame use the given colour, not the pen.
    void Rectangle(int left, int top, int right, int bottom);
    void FillRect(const Rect& r, Color c);
    void FrameRect(const Rect& r, Color c);
    void InvertRect(const Rect& r);
    void Ellipse(int left, int top, int right, int bottom);
    void SetPixel(int x, int y, Color c);

    // Text at a reference point placed by the text alignment. Text is never mirrored.
    void TextOut(int x, int y, std::string_view text);
    // Text inside a rectangle (logical coordinates), aligned by TextRectFlags.
    void DrawTextInRect(const Rect& r, std::string_view text, unsigned flags);
    // Width and height of a single line of text, in logical units.
    Size TextExtent(std::string_view text) const;
    TextMetrics GetTextMetrics() const;

    // Copies w x h pixels from `source` at (sx, sy) to (x, y); logical coordinates.
    void DrawImage(int x, int y, const Image& source, int sx, int sy, int w, int h);
    // Draws the icon that the desktop's icon theme has under the freedesktop name `name`
    // into `r`, or the program's own icon of that name where the theme has none, at the
    // device's own resolution; false when neither has one.
    bool DrawNamedIcon(const Rect& r, const std::string& name);
    // Copies pixels of this context into `target` at (tx, ty); false when the
    // device cannot be read back (a printer page).
    bool CopyToImage(int x, int y, int w, int h, Image& target, int tx, int ty) const;

    // Device facts: pixels per inch (96 on screen, the printer's resolution on paper)
    // and the device size in pixels.
    int DotsPerInch() const;
    Size DeviceSize() const;
    bool IsPrinter() const;

    DrawContextImpl* impl() const { return impl_.get(); }

private:
    std::unique_ptr<DrawContextImpl> impl_;
};

struct ImageData;

// An image in memory: memory bitmaps, offscreen rendering, pixel tests.
class Image {
public:
    Image();
    Image(int width, int height, Color fill = ColorWhite);
    // A memory bitmap to be drawn into windows: it holds the screens' device pixel
    // ratio times the pixels each way (see SetDisplayScale), so what is drawn into it,
    // text above all, stays as sharp as the windows' own painting. Its size, pixels
    // and the areas DrawImage takes are in its pixels as drawn.
    static Image ForScreens(int width, int height, Color fill = ColorWhite);
    ~Image();
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&&) noexcept;
    Image& operator=(Image&&) noexcept;

    int Width() const;
    int Height() const;
    bool IsNull() const;
    Color Pixel(int x, int y) const;  // black outside the image
    void Fill(Color c);
    bool SavePng(const std::string& path) const;
    bool LoadPng(const std::string& path);

    // A drawing context on the image; it draws while it lives.
    std::unique_ptr<DrawContext> Draw();

    ImageData* data() const { return data_.get(); }

private:
    std::unique_ptr<ImageData> data_;
};
