// The drawing context over QPainter. Coordinates are mapped to device pixels here
// and everything is drawn with an identity transform, so that text stays upright
// under a y-up mapping and edges fall on the device pixels the program expects.
// One-pixel pens are rasterised by this file (Bresenham, last pixel left out) and
// drawn as runs, which gives exact styled patterns and makes inverting modes touch
// every pixel exactly once.
#include "platform/qt/qt_draw_context.h"
#include "platform/qt/png_writer.h"

#include <QFont>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/qt/qt_draw_internal.h"
#include "platform/qt/qt_text.h"

namespace {

// Draws lines, shapes, text and images for the program, either through a QPainter or by writing
// straight into RGB32 pixels. DrawContext holds the public calls, while DrawContextImpl holds the
// state they share: mapping, pen, font cache, clip and pattern phase. Logical points pass through
// ToDevice, lines go on through LineDevice, and thin lines and plain fills end in FillRun, which
// tries the image first and then the painter. A change of clip must go through ApplyClip, and a
// change of font or scale must mark the font dirty. Image owns the pixels, and Draw opens a
// context on them that must end before the image does.
QColor ToQColor(Color c) { return QColor(ColorRed(c), ColorGreen(c), ColorBlue(c)); }

// On/off run lengths of the styled one-pixel pens.
const std::vector<int>& StylePattern(int style) {
    // Even entries are drawn and odd ones are gaps, so dash is 18 pixels on and 6 off. Each list
    // needs an even length, or on and off would swap at the wrap. An empty list means a solid
    // line.
    static const std::vector<int> dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6}, dashDotDot{9, 3, 3, 3, 3, 3};
    static const std::vector<int> none;
    switch (style) {
        case PenDash: return dash;
        case PenDot: return dot;
        case PenDashDot: return dashDot;
        case PenDashDotDot: return dashDotDot;
        default: return none;
    }
}

QPainter::CompositionMode CompositionFor(int mode) {
    switch (mode) {
        case DrawXorPen: return QPainter::RasterOp_SourceXorDestination;
        case DrawNotXorPen: return QPainter::RasterOp_NotSourceXorDestination;
        // This operation ignores the source colour and flips what is already there.
        case DrawInvert: return QPainter::RasterOp_NotDestination;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

QFont MakeQFont(const FontSpec& spec, double scale) {
    QFont font;
    if (!spec.face.empty()) font.setFamily(QtText(spec.face));
    // The high four bits and the low two are read as separate fields. They only set style hints,
    // which matter when Qt can't find the named face.
    const int family = spec.pitchAndFamily & 0xF0;
    if ((spec.pitchAndFamily & 3) == 1 || family == 0x30) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else if (family == 0x10) {
        font.setStyleHint(QFont::Serif);
    } else if (family == 0x20) {
        font.setStyleHint(QFont::SansSerif);
    }
    // Zero or less means no weight was given and becomes 400; the rest is held to the 1 to 1000
    // range that Qt accepts.
    int weight = spec.weight <= 0 ? 400 : std::clamp(spec.weight, 1, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setStrikeOut(spec.strikeOut);
    int h = spec.height;
    if (h < 0) {
        // A negative height is the size of the characters without the cell's extra room, and
        // becomes the pixel size directly: -12 at scale 2 gives 24.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(-h * scale))));
    } else {
        // A positive height is the cell height (ascent + descent); 0 asks for a default.
        int cell = h == 0 ? 16 : std::max(1, static_cast<int>(std::lround(h * scale)));
        // Qt can't be asked for a cell height, so the font is tried at that size, measured and
        // corrected in proportion. For a cell of 20 that measures 25, the size becomes 20 * 20 /
        // 25 = 16.
        font.setPixelSize(cell);
        QFontMetrics m(font);
        if (m.height() > 0 && m.height() != cell) {
            int px = std::max(1, static_cast<int>(std::lround(static_cast<double>(cell) * cell / m.height())));
            font.setPixelSize(px);
        }
    }
    return font;
}

DrawContextImpl::~DrawContextImpl() {
    // Painting ends before onEnd runs, so the callback finds the device no longer in use by this
    // painter. A borrowed painter is left active for its owner.
    if (ownedPainter && ownedPainter->isActive()) ownedPainter->end();
    if (onEnd) onEnd();
}

// Device coordinates saturate at the 32-bit range: a point far outside the device
// stays far outside instead of wrapping around onto it.
Point DrawContextImpl::ToDevice(Point p) const {
    auto saturate = [](double v) {
        return static_cast<std::int32_t>(std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
    };
    if (!st.aniso)
        return Point{saturate(static_cast<double>(p.x) - st.windowOrg.x + st.viewOrg.x),
                     saturate(static_cast<double>(p.y) - st.windowOrg.y + st.viewOrg.y)};
    // std::round (halves away from zero) without its library call where the value fits
    // an int64: the truncation and the exact remainder decide it.
    auto round = [](double v) {
        if (!(v > -9.0e18 && v < 9.0e18)) [[unlikely]]
            return std::round(v);
        const auto t = static_cast<std::int64_t>(v);
        const double rest = v - static_cast<double>(t);
        return static_cast<double>(t + static_cast<std::int64_t>(rest >= 0.5) - static_cast<std::int64_t>(rest <= -0.5));
    };
    // A chart's bars map the same x several times and a path each point's y twice: the
    // last value of each axis is kept for the mapping it was made with.
    auto axis = [&](AxisMemo& memo, std::int32_t v, std::int32_t windowOrg, double scale, std::int32_t viewOrg) {
        if (memo.version != mappingVersion || memo.in != v) {
            memo.version = mappingVersion;
            memo.in = v;
            memo.out = saturate(round((static_cast<double>(v) - windowOrg) * scale) + viewOrg);
        }
        return memo.out;
    };
    return Point{axis(memoX, p.x, st.windowOrg.x, st.scaleX, st.viewOrg.x),
                 axis(memoY, p.y, st.windowOrg.y, st.scaleY, st.viewOrg.y)};
}

void DrawContextImpl::SettleScales() {
    ++mappingVersion;
    st.scaleX = static_cast<double>(st.viewExt.cx) / (st.windowExt.cx ? st.windowExt.cx : 1);
    st.scaleY = static_cast<double>(st.viewExt.cy) / (st.windowExt.cy ? st.windowExt.cy : 1);
}

// The inverse of ToDevice up to rounding. When the viewport is half the window, logical 3 maps to
// device 2, which maps back to 4.
Point DrawContextImpl::ToLogical(Point p) const {
    if (!st.aniso) return Point{p.x - st.viewOrg.x + st.windowOrg.x, p.y - st.viewOrg.y + st.windowOrg.y};
    double sx = static_cast<double>(st.windowExt.cx) / (st.viewExt.cx ? st.viewExt.cx : 1);
    double sy = static_cast<double>(st.windowExt.cy) / (st.viewExt.cy ? st.viewExt.cy : 1);
    return Point{static_cast<std::int32_t>(std::lround((p.x - st.viewOrg.x) * sx)) + st.windowOrg.x,
                 static_cast<std::int32_t>(std::lround((p.y - st.viewOrg.y) * sy)) + st.windowOrg.y};
}

QRect DrawContextImpl::DeviceRect(const Rect& r) const {
    Point a = ToDevice(Point{r.left, r.top});
    Point b = ToDevice(Point{r.right, r.bottom});
    // A flipped axis swaps the corners, so they are sorted to keep the size positive. Right and
    // bottom stay exclusive: 10 to 20 gives a width of 10, covering pixels 10 to 19.
    int l = std::min(a.x, b.x), rr = std::max(a.x, b.x);
    int t = std::min(a.y, b.y), bb = std::max(a.y, b.y);
    return QRect(l, t, rr - l, bb - t);
}

double DrawContextImpl::ScaleY() const {
    if (!st.aniso || st.windowExt.cy == 0) return 1.0;
    // Only the size of the scale matters for fonts and extents, so the sign of a flipped axis is
    // dropped.
    return std::fabs(static_cast<double>(st.viewExt.cy) / st.windowExt.cy);
}

double DrawContextImpl::ScaleX() const {
    if (!st.aniso || st.windowExt.cx == 0) return 1.0;
    return std::fabs(static_cast<double>(st.viewExt.cx) / st.windowExt.cx);
}

const QFont& DrawContextImpl::Font() {
    // The font is built on first use after a change. Whatever alters st.font or the vertical scale
    // must set fontDirty, or text keeps its old size.
    if (fontDirty) {
        font = MakeQFont(st.font, ScaleY());
        fontDirty = false;
    }
    return font;
}

QFontMetrics DrawContextImpl::Metrics() {
    return QFontMetrics(Font(), painter->device());
}

namespace {

// A rectangle of the context's pixels in the device pixels of a canvas of ratio k.
QRect ScaledRect(const QRect& r, int k) { return QRect(r.x() * k, r.y() * k, r.width() * k, r.height() * k); }

}  // namespace

void DrawContextImpl::ApplyClip() {
    QRegion region;
    clipped = st.clip || hasBaseClip;
    if (st.clip && hasBaseClip)
        region = baseClip.intersected(st.clipDevice);
    else if (st.clip)
        region = QRegion(st.clipDevice);
    else if (hasBaseClip)
        region = baseClip;
    if (clipped)
        painter->setClipRegion(region);
    else
        painter->setClipping(false);
    clipRects.clear();
    for (const QRect& r : region) clipRects.push_back(directScale > 1 ? ScaledRect(r, directScale) : r);
    SettlePaintBounds();
}

namespace {

// One run of RGB32 pixels in a drawing mode, as the painter's raster operations would
// leave them: the colour bits combined, the alpha byte kept opaque.
void WritePixels(QRgb* p, int n, QRgb source, int mode) {
    // In the XOR modes the same run drawn twice restores the pixels: 0x0000FF with source 0xFFFFFF
    // becomes 0xFFFF00 and then 0x0000FF again. The masks keep the alpha byte out of the
    // arithmetic.
    switch (mode) {
        case DrawXorPen:
            for (int i = 0; i < n; ++i) p[i] = ((p[i] ^ source) & 0x00FFFFFFu) | 0xFF000000u;
            break;
        case DrawNotXorPen:
            for (int i = 0; i < n; ++i) p[i] = (~(p[i] ^ source) & 0x00FFFFFFu) | 0xFF000000u;
            break;
        case DrawInvert:
            for (int i = 0; i < n; ++i) p[i] = (~p[i] & 0x00FFFFFFu) | 0xFF000000u;
            break;
        default:
            std::fill_n(p, n, source);
            break;
    }
}

}  // namespace

// Screen canvases and offscreen renders are RGB32 images drawn without scaling: their
// runs go straight into the scan lines instead of through one painter call each. On a
// canvas of a whole device pixel ratio k (a high-density screen) a pixel of the run is
// a k x k block, as the painter would fill it.
bool DrawContextImpl::FillRunInImage(int x, int y, int w, int h, Color c) {
    const int k = directScale;
    if (k == 0 || !painter->transform().isIdentity()) return false;
    const QRect run = ScaledRect(QRect(x, y, w, h), k).intersected(imageRect);
    if (run.isEmpty()) return true;
    const QRgb source = qRgb(ColorRed(c), ColorGreen(c), ColorBlue(c));
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    auto fill = [&](const QRect& r) {
        for (int row = r.top(); row <= r.bottom(); ++row)
            WritePixels(reinterpret_cast<QRgb*>(bits + row * stride) + r.left(), r.width(), source, st.mode);
    };
    if (!clipped) {
        fill(run);
        return true;
    }
    for (const QRect& clip : clipRects) {
        const QRect part = run.intersected(clip);
        if (!part.isEmpty()) fill(part);
    }
    return true;
}

// Fills device pixels [x, x + w) x [y, y + h) in the pen's drawing mode.
void DrawContextImpl::FillRun(int x, int y, int w, int h, Color c) {
    if (w <= 0 || h <= 0) return;
    if (FillRunInImage(x, y, w, h, c)) return;
    painter->setCompositionMode(CompositionFor(st.mode));
    painter->fillRect(QRect(x, y, w, h), ToQColor(c));
    // SourceOver is the resting mode that TextOut and DrawTextInRect count on, as they set none
    // themselves.
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// A one-pixel line from a to b (device), b left out, with the pen's style. On a
// printer the line is one 150th of an inch across (two pixels at 300 dpi) and its
// pattern as long, so that it reads on paper as a screen pixel does.
void DrawContextImpl::ThinLine(Point a, Point b) {
    const Pen& pen = st.pen;
    const std::vector<int>& pattern = StylePattern(pen.style);
    if (vector) {
        // One path through the pixels' centres, the pen's pattern as its dashes.
        QPen qpen(ToQColor(pen.color), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (!pattern.empty() && pattern.size() % 2 == 0) qpen.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
        painter->setPen(qpen);
        painter->drawLine(QPointF(a.x + 0.5, a.y + 0.5), QPointF(b.x + 0.5, b.y + 0.5));
        painter->setPen(Qt::NoPen);
        return;
    }
    const int weight = printer ? std::max(1, dpi / 150) : 1;
    const bool horizontalMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    const bool opaqueGaps = st.backMode == BackgroundOpaque && !pattern.empty();
    // Runs of pixels with the same colour along the major axis are merged.
    bool runOpen = false;
    int runX0 = 0, runY0 = 0, runX1 = 0, runY1 = 0;
    Color runColor = 0;
    auto flush = [&]() {
        if (!runOpen) return;
        int x = std::min(runX0, runX1), y = std::min(runY0, runY1);
        int w = std::abs(runX1 - runX0) + 1, h = std::abs(runY1 - runY0) + 1;
        if (weight > 1 && horizontalMajor) {
            y -= (weight - 1) / 2;
            h += weight - 1;
        } else if (weight > 1) {
            x -= (weight - 1) / 2;
            w += weight - 1;
        }
        FillRun(x, y, w, h, runColor);
        runOpen = false;
    };
    auto plot = [&](int px, int py, bool on) {
        if (!on && !opaqueGaps) {
            flush();
            return;
        }
        Color c = on ? pen.color : st.backColor;
        if (runOpen && c == runColor &&
            ((px == runX1 && std::abs(py - runY1) == 1 && px == runX0) ||
             (py == runY1 && std::abs(px - runX1) == 1 && py == runY0))) {
            runX1 = px;
            runY1 = py;
            return;
        }
        flush();
        runOpen = true;
        runX0 = runX1 = px;
        runY0 = runY1 = py;
        runColor = c;
    };
    // Only the steps inside the device and its clip are stepped; the pen's pattern
    // still advances over the ones outside, so dashes keep their phase.
    const LineSpan span = ClipLine(a, b, PaintBounds());
    AdvancePattern(pattern, span.first, weight);
    ForEachLinePixel(a, b, span, [&](int x, int y) {
        bool on = true;
        if (!pattern.empty()) {
            on = (patternSegment % 2) == 0;
            if (++patternCount >= pattern[patternSegment] * weight) {
                patternCount = 0;
                patternSegment = (patternSegment + 1) % static_cast<int>(pattern.size());
            }
        }
        plot(x, y, on);
    });
    flush();
    AdvancePattern(pattern, span.total - span.first - span.count, weight);
}

// The pen's pattern phase moved on by `steps` pixels, its runs `weight` times as long
// as drawn lines step them (on a printer).
void DrawContextImpl::AdvancePattern(const std::vector<int>& pattern, std::int64_t steps, int weight) {
    if (pattern.empty() || steps <= 0) return;
    std::int64_t period = 0;
    for (int run : pattern) period += static_cast<std::int64_t>(run) * weight;
    // A whole period leaves the phase as it was, so only the remainder is stepped. A million
    // pixels of an 18 and 6 dash at weight 1 take 16 steps, which keeps far-off lines cheap.
    for (std::int64_t left = steps % period; left > 0; --left) {
        if (++patternCount >= pattern[patternSegment] * weight) {
            patternCount = 0;
            patternSegment = (patternSegment + 1) % static_cast<int>(pattern.size());
        }
    }
}

// The device pixels painting can reach: the device, within the clip and the painted area.
// The size of the painter's device in the context's pixels: an image of device pixel
// ratio 2 (a high-density canvas) holds twice as many device pixels each way.
static QSize ExtentOf(const QPaintDevice* dev) {
    if (!dev) return QSize();
    if (dev->devType() == QInternal::Image) return static_cast<const QImage*>(dev)->deviceIndependentSize().toSize();
    return QSize(dev->width(), dev->height());
}

void DrawContextImpl::SettlePaintBounds() {
    QRect r(QPoint(0, 0), ExtentOf(painter->device()));
    if (st.clip) r = r.intersected(st.clipDevice);
    if (hasBaseClip) r = r.intersected(baseClip.boundingRect());
    paintBounds = Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void DrawContextImpl::WideLine(Point a, Point b) {
    // The pen's width is in logical units and follows the horizontal scale, never falling below
    // one pixel.
    int width = std::max(1, static_cast<int>(std::lround(st.pen.width * ScaleX())));
    // Far ends are brought to the painted area (widened by the pen) before the line
    // reaches the painter, whose coordinates are not meant for billions of pixels.
    const Rect bounds = PaintBounds();
    // The margin is wider than the pen, so a shortened end and its round cap stay outside the
    // painted area.
    if (!ClipSegment(a, b, Rect{bounds.left - width - 2, bounds.top - width - 2, bounds.right + width + 2,
                                bounds.bottom + width + 2}))
        return;
    QPen qpen(ToQColor(st.pen.color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter->setPen(qpen);
    painter->setCompositionMode(CompositionFor(st.mode));
    painter->drawLine(QPoint(a.x, a.y), QPoint(b.x, b.y));
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // No pen is the resting state, as set by the constructor.
    painter->setPen(Qt::NoPen);
}

void DrawContextImpl::LineDevice(Point a, Point b) {
    if (st.pen.style == PenNull) return;
    // Both tests must pass. Width 1 stays a thin line however large the scale, and width 3 at
    // scale 0.4 rounds to 1 and is thin too. Only thin lines follow the pen's dash style.
    if (st.pen.width > 1 && std::lround(st.pen.width * ScaleX()) > 1)
        WideLine(a, b);
    else
        ThinLine(a, b);
}

// Cuts the segment a-b to `r` (Liang-Barsky on the real line through them); false
// when nothing of it lies inside. Segments already inside are left exactly as they are.
bool DrawContextImpl::ClipSegment(Point& a, Point& b, const Rect& r) {
    auto in = [&](Point p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; };
    if (in(a) && in(b)) return true;
    // The differences are taken as doubles because two far-apart 32-bit coordinates would overflow
    // an integer subtraction.
    const double x0 = a.x, y0 = a.y, ddx = static_cast<double>(b.x) - a.x, ddy = static_cast<double>(b.y) - a.y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    // The distances to the four edges. Right and bottom are exclusive, so the last pixel inside is
    // one less.
    const double q[4] = {x0 - r.left, r.right - 1 - x0, y0 - r.top, r.bottom - 1 - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: it is either wholly outside or not limited by
        // it.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters the rectangle and raises the start; a positive one leaves it and
        // lowers the end. From (0,5) to (100,5) against columns 10 up to 60, t0 becomes 0.1 and t1
        // 0.59, giving (10,5) to (59,5).
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
    const Point na{static_cast<std::int32_t>(std::lround(x0 + t0 * ddx)), static_cast<std::int32_t>(std::lround(y0 + t0 * ddy))};
    const Point nb{static_cast<std::int32_t>(std::lround(x0 + t1 * ddx)), static_cast<std::int32_t>(std::lround(y0 + t1 * ddy))};
    a = na;
    b = nb;
    return true;
}

// ---- DrawContext ---------------------------------------------------------------

DrawContext::DrawContext(std::unique_ptr<DrawContextImpl> impl) : impl_(std::move(impl)) {
    impl_->painter->setRenderHint(QPainter::Antialiasing, false);
    impl_->painter->resetTransform();
    impl_->painter->setPen(Qt::NoPen);
    impl_->painter->setBrush(Qt::NoBrush);
    if (QImage* image = impl_->image; image && !impl_->printer && image->format() == QImage::Format_RGB32) {
        const qreal ratio = image->devicePixelRatio();
        const int k = static_cast<int>(ratio);
        if (k >= 1 && ratio == k) impl_->directScale = k;
        impl_->imageRect = image->rect();
    }
    impl_->SettlePaintBounds();
}
DrawContext::~DrawContext() = default;

// Like the other setters, this returns the previous value so that a caller can put it back.
Pen DrawContext::SetPen(const Pen& pen) {
    Pen old = impl_->st.pen;
    impl_->st.pen = pen;
    return old;
}
Pen DrawContext::GetPen() const { return impl_->st.pen; }
Brush DrawContext::SetBrush(const Brush& brush) {
    Brush old = impl_->st.brush;
    impl_->st.brush = brush;
    return old;
}
Brush DrawContext::GetBrush() const { return impl_->st.brush; }
FontSpec DrawContext::SetFont(const FontSpec& font) {
    FontSpec old = impl_->st.font;
    impl_->st.font = font;
    impl_->fontDirty = true;
    return old;
}
FontSpec DrawContext::GetFont() const { return impl_->st.font; }
Color DrawContext::SetTextColor(Color c) { return std::exchange(impl_->st.textColor, c); }
Color DrawContext::SetBackgroundColor(Color c) { return std::exchange(impl_->st.backColor, c); }
int DrawContext::SetBackgroundMode(int mode) { return std::exchange(impl_->st.backMode, mode); }
unsigned DrawContext::SetTextAlign(unsigned align) { return std::exchange(impl_->st.align, align); }
int DrawContext::SetDrawMode(int mode) { return std::exchange(impl_->st.mode, mode); }

int DrawContext::Save() {
    impl_->stack.push_back(impl_->st);
    // The result is the depth to hand to Restore to come back to this state; the first Save
    // returns 1.
    return static_cast<int>(impl_->stack.size());
}

void DrawContext::Restore(int depth) {
    auto& stack = impl_->stack;
    std::size_t keep = depth < 0 ? (stack.size() >= static_cast<std::size_t>(-depth) ? stack.size() + depth : stack.size())
                                 : static_cast<std::size_t>(depth > 0 ? depth - 1 : stack.size());
    if (keep >= stack.size()) return;
    impl_->st = stack[keep];
    ++impl_->mappingVersion;
    stack.resize(keep);
    impl_->fontDirty = true;
    impl_->ApplyClip();
}

void DrawContext::SetAnisotropic(bool on) {
    impl_->st.aniso = on;
    ++impl_->mappingVersion;
    impl_->fontDirty = true;
}
void DrawContext::SetWindowOrigin(int x, int y) {
    impl_->st.windowOrg = Point{x, y};
    ++impl_->mappingVersion;
}
void DrawContext::SetWindowExtent(int cx, int cy) {
    impl_->st.windowExt = Size{cx, cy};
    impl_->SettleScales();
    impl_->fontDirty = true;
}
void DrawContext::SetViewportOrigin(int x, int y) {
    impl_->st.viewOrg = Point{x, y};
    ++impl_->mappingVersion;
}
void DrawContext::SetViewportExtent(int cx, int cy) {
    impl_->st.viewExt = Size{cx, cy};
    impl_->SettleScales();
    impl_->fontDirty = true;
}
Point DrawContext::ToDevice(Point logical) const { return impl_->ToDevice(logical); }
Point DrawContext::ToLogical(Point device) const { return impl_->ToLogical(device); }

void DrawContext::SetClipRect(const Rect& r) {
    impl_->st.clip = true;
    // The clip is fixed in device pixels at this moment; later changes of the mapping do not move
    // it.
    impl_->st.clipDevice = impl_->DeviceRect(r);
    impl_->ApplyClip();
}
void DrawContext::ClearClip() {
    // Only the program's own clip is lifted; a base clip stays in force.
    impl_->st.clip = false;
    impl_->ApplyClip();
}

void DrawContext::MoveTo(int x, int y) {
    impl_->pos = Point{x, y};
    // A new start begins the dash pattern afresh, while LineTo continues it.
    impl_->patternSegment = 0;
    impl_->patternCount = 0;
}

void DrawContext::LineTo(int x, int y) {
    const Point a = impl_->ToDevice(impl_->pos), b = impl_->ToDevice(Point{x, y});
    impl_->LineDevice(a, b);
    impl_->pos = Point{x, y};
}

Point DrawContext::CurrentPosition() const { return impl_->pos; }

void DrawContext::Polyline(const Point* points, int count) {
    if (count < 2) return;
    // MoveTo and LineTo move the position, which the caller should find unchanged afterwards. The
    // pattern phase is not put back.
    Point saved = impl_->pos;
    MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) LineTo(points[i].x, points[i].y);
    impl_->pos = saved;
}

void DrawContext::Rectangle(int left, int top, int right, int bottom) {
    QRect d = impl_->DeviceRect(Rect{left, top, right, bottom});
    if (d.width() <= 0 || d.height() <= 0) return;
    auto& st = impl_->st;
    if (!st.brush.hollow) impl_->FillRun(d.x(), d.y(), d.width(), d.height(), st.brush.color);
    if (st.pen.style == PenNull) return;
    // The outline covers the border pixels once each: four lines, each without its last pixel.
    int l = d.left(), t = d.top(), r = d.left() + d.width() - 1, b = d.top() + d.height() - 1;
    impl_->patternSegment = impl_->patternCount = 0;
    // A rectangle one pixel wide or high is filled as a single run. The four lines would run over
    // the same pixels there and back, and an XOR mode would cancel them.
    if (r == l || b == t) {
        impl_->FillRun(l, t, r - l + 1, b - t + 1, st.pen.color);
        return;
    }
    // Each line starts on the corner that the one before it left out, so a thin pen paints every
    // corner once.
    impl_->LineDevice(Point{l, t}, Point{r, t});
    impl_->LineDevice(Point{r, t}, Point{r, b});
    impl_->LineDevice(Point{r, b}, Point{l, b});
    impl_->LineDevice(Point{l, b}, Point{l, t});
}

void DrawContext::FillRect(const Rect& r, Color c) {
    QRect d = impl_->DeviceRect(r);
    // Fills in plain copy mode whatever the drawing mode is, then puts the mode back. FrameRect
    // and SetPixel do the same.
    int mode = std::exchange(impl_->st.mode, DrawCopy);
    impl_->FillRun(d.x(), d.y(), d.width(), d.height(), c);
    impl_->st.mode = mode;
}

void DrawContext::FrameRect(const Rect& r, Color c) {
    QRect d = impl_->DeviceRect(r);
    if (d.width() <= 0 || d.height() <= 0) return;
    int mode = std::exchange(impl_->st.mode, DrawCopy);
    int l = d.x(), t = d.y(), w = d.width(), h = d.height();
    impl_->FillRun(l, t, w, 1, c);
    // The guards keep the parts apart: height 1 is a single row, height 2 has no sides, and 5 by 4
    // pixels gives two rows of 5 and two sides of 2.
    if (h > 1) impl_->FillRun(l, t + h - 1, w, 1, c);
    if (h > 2) {
        impl_->FillRun(l, t + 1, 1, h - 2, c);
        if (w > 1) impl_->FillRun(l + w - 1, t + 1, 1, h - 2, c);
    }
    impl_->st.mode = mode;
}

void DrawContext::InvertRect(const Rect& r) {
    QRect d = impl_->DeviceRect(r);
    int mode = std::exchange(impl_->st.mode, DrawInvert);
    // The colour is ignored in this mode. Inverting the same rectangle a second time restores it.
    impl_->FillRun(d.x(), d.y(), d.width(), d.height(), ColorBlack);
    impl_->st.mode = mode;
}

void DrawContext::Ellipse(int left, int top, int right, int bottom) {
    QRect d = impl_->DeviceRect(Rect{left, top, right, bottom});
    if (d.width() <= 0 || d.height() <= 0) return;
    auto& st = impl_->st;
    QPainter* p = impl_->painter;
    p->setCompositionMode(CompositionFor(st.mode));
    p->setBrush(st.brush.hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(st.brush.color)));
    if (st.pen.style == PenNull)
        p->setPen(Qt::NoPen);
    else
        p->setPen(QPen(ToQColor(st.pen.color), std::max(1, st.pen.width)));
    // Qt's outline reaches one pixel past the rectangle's right and bottom with a one-pixel pen,
    // so the size is reduced by one to stay within d.
    p->drawEllipse(QRect(d.x(), d.y(), d.width() - 1, d.height() - 1));
    p->setPen(Qt::NoPen);
    p->setBrush(Qt::NoBrush);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void DrawContext::SetPixel(int x, int y, Color c) {
    Point d = impl_->ToDevice(Point{x, y});
    int mode = std::exchange(impl_->st.mode, DrawCopy);
    // One pixel of the device whatever the mapping scale; on a high-density image FillRunInImage
    // turns it into a block.
    impl_->FillRun(d.x, d.y, 1, 1, c);
    impl_->st.mode = mode;
}

void DrawContext::TextOut(int x, int y, std::string_view text) {
    if (text.empty()) return;
    auto& st = impl_->st;
    QPainter* p = impl_->painter;
    const QFont& font = impl_->Font();
    QFontMetrics m = impl_->Metrics();
    QString s = QtText(text);
    Point d = impl_->ToDevice(Point{x, y});
    int w = m.horizontalAdvance(s);
    int x0 = d.x;
    // The alignment word packs two fields: bits 1 and 2 for horizontal, bits 3 and 4 for vertical.
    // With x 100 and a width of 40, the text starts at 80 when centred and at 60 when
    // right-aligned.
    unsigned horizontal = st.align & 6;
    if (horizontal == AlignCenter)
        x0 = d.x - w / 2;
    else if (horizontal == AlignRight)
        x0 = d.x - w;
    int baseline;
    unsigned vertical = st.align & 24;
    if (vertical == AlignBaseline)
        baseline = d.y;
    else if (vertical == AlignBottom)
        baseline = d.y - m.descent();
    else
        baseline = d.y + m.ascent();
    if (st.backMode == BackgroundOpaque)
        p->fillRect(QRect(x0, baseline - m.ascent(), w, m.ascent() + m.descent()), ToQColor(st.backColor));
    p->setFont(font);
    p->setPen(ToQColor(st.textColor));
    p->drawText(QPoint(x0, baseline), s);
    p->setPen(Qt::NoPen);
}

void DrawContext::DrawTextInRect(const Rect& r, std::string_view text, unsigned flags) {
    auto& st = impl_->st;
    QPainter* p = impl_->painter;
    QRect d = impl_->DeviceRect(r);
    QFontMetrics m = impl_->Metrics();
    QString s = QtText(text);
    int align = 0;
    // Right wins if both right and centre are set.
    align |= (flags & TextRight) ? Qt::AlignRight : (flags & TextCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
    // Vertical placement counts only together with the single-line flag; other text starts at the
    // top.
    if ((flags & TextSingleLine) && (flags & TextVCenter))
        align |= Qt::AlignVCenter;
    else if ((flags & TextSingleLine) && (flags & TextBottom))
        align |= Qt::AlignBottom;
    else
        align |= Qt::AlignTop;
    // A line feed would still break the line with wrapping off, so it becomes a space.
    if (flags & TextSingleLine) s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QTextOption option(static_cast<Qt::Alignment>(align));
    option.setWrapMode(QTextOption::NoWrap);
    if (flags & TextExpandTabs) option.setTabStopDistance(9.0 * m.averageCharWidth());
    // The clip set below bypasses ApplyClip, so it must be undone by restore() before anything
    // else is drawn.
    p->save();
    // With a clip in force the rectangle may only narrow it; replacing it would let text out of
    // the permitted area.
    if (!(flags & TextNoClip)) p->setClipRect(d, (st.clip || impl_->hasBaseClip) ? Qt::IntersectClip : Qt::ReplaceClip);
    p->setFont(impl_->Font());
    if (st.backMode == BackgroundOpaque) {
        // The background covers only the area of the text, not the whole rectangle.
        QRectF bounds = p->boundingRect(QRectF(d), s, option);
        p->fillRect(bounds, ToQColor(st.backColor));
    }
    p->setPen(ToQColor(st.textColor));
    p->drawText(QRectF(d), s, option);
    p->restore();
}

Size DrawContext::TextExtent(std::string_view text) const {
    QFontMetrics m = impl_->Metrics();
    QString s = QtText(text);
    double sx = impl_->ScaleX(), sy = impl_->ScaleY();
    int w = m.horizontalAdvance(s), h = m.height();
    // Measured in device pixels and divided back into logical units: 50 pixels at scale 2 are 25.
    return Size{static_cast<std::int32_t>(std::lround(w / sx)), static_cast<std::int32_t>(std::lround(h / sy))};
}

TextMetrics DrawContext::GetTextMetrics() const {
    QFontMetrics m = impl_->Metrics();
    TextMetrics t;
    t.ascent = m.ascent();
    t.descent = m.descent();
    t.height = m.ascent() + m.descent();
    // Some fonts report a negative leading, which is given as 0.
    t.externalLeading = std::max(0, m.leading());
    t.averageCharWidth = m.averageCharWidth();
    t.maxCharWidth = std::max(m.maxWidth(), t.averageCharWidth);
    return t;
}

void DrawContext::DrawImage(int x, int y, const Image& source, int sx, int sy, int w, int h) {
    if (source.IsNull()) return;
    Point d = impl_->ToDevice(Point{x, y});
    QPainter* p = impl_->painter;
    // The image replaces the pixels beneath it; the current drawing mode plays no part. Only the
    // target point is mapped, so the image is not stretched by the extents.
    p->setCompositionMode(QPainter::CompositionMode_Source);
    // The area in the source's device pixels: a bitmap made for the screens lands on a
    // canvas of the same ratio pixel for pixel.
    const QImage& bits = source.data()->image;
    const qreal ratio = bits.devicePixelRatio();
    p->drawImage(QPointF(d.x, d.y), bits, QRectF(sx * ratio, sy * ratio, w * ratio, h * ratio));
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

bool DrawContext::CopyToImage(int x, int y, int w, int h, Image& target, int tx, int ty) const {
    // Only a context made over an image can be read back, so a printer context returns false.
    if (!impl_->image || target.IsNull()) return false;
    Point d = impl_->ToDevice(Point{x, y});
    // The source's device pixels of the area, drawn into the target at its own size.
    const qreal ratio = impl_->image->devicePixelRatio();
    QImage part = impl_->image->copy(QRect(qRound(d.x * ratio), qRound(d.y * ratio), qRound(w * ratio), qRound(h * ratio)));
    part.setDevicePixelRatio(ratio);
    QPainter p(&target.data()->image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(tx, ty), part);
    return true;
}

int DrawContext::DotsPerInch() const { return impl_->dpi; }

Size DrawContext::DeviceSize() const {
    const QSize extent = ExtentOf(impl_->painter->device());
    return Size{extent.width(), extent.height()};
}

bool DrawContext::IsPrinter() const { return impl_->printer; }

// ---- Construction ---------------------------------------------------------------

std::unique_ptr<DrawContext> MakeQtDrawContext(QPainter* painter, QImage* image, int dotsPerInch, bool printer) {
    auto impl = std::make_unique<DrawContextImpl>();
    // Painter and image are borrowed and must outlive the context. A null image rules out direct
    // pixel writes and CopyToImage.
    impl->painter = painter;
    impl->image = image;
    impl->dpi = dotsPerInch;
    impl->printer = printer;
    return std::make_unique<DrawContext>(std::move(impl));
}

QPainter* PainterOf(DrawContext& dc) { return dc.impl()->painter; }

// ---- Image ----------------------------------------------------------------------------

Image::Image() : data_(std::make_unique<ImageData>()) {}
Image::Image(int width, int height, Color fill) : data_(std::make_unique<ImageData>()) {
    // Negative sizes count as 0, and an image without area is null in Qt's sense, so IsNull
    // returns true for it.
    data_->image = QImage(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    data_->image.fill(ToQColor(fill));
}
Image Image::ForScreens(int width, int height, Color fill) {
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    Image out;
    // At ratio 2, a request for 100 by 50 allocates 200 by 100 pixels, while Width and Height
    // still answer 100 and 50. Before the application exists the ratio is 1.
    out.data_->image = QImage(qRound(std::max(0, width) * ratio), qRound(std::max(0, height) * ratio), QImage::Format_RGB32);
    out.data_->image.setDevicePixelRatio(ratio);
    out.data_->image.fill(ToQColor(fill));
    return out;
}
Image::~Image() = default;
Image::Image(const Image& other) : data_(std::make_unique<ImageData>(*other.data_)) {}
Image& Image::operator=(const Image& other) {
    if (this != &other) *data_ = *other.data_;
    return *this;
}
// The source is left with fresh, empty data rather than none: the other methods use data_ without
// testing it.
Image::Image(Image&& other) noexcept : data_(std::make_unique<ImageData>()) { std::swap(data_, other.data_); }
Image& Image::operator=(Image&& other) noexcept {
    // A swap, so the source ends up holding this image's former pixels.
    std::swap(data_, other.data_);
    return *this;
}

int Image::Width() const { return qRound(data_->image.width() / data_->image.devicePixelRatio()); }
int Image::Height() const { return qRound(data_->image.height() / data_->image.devicePixelRatio()); }
bool Image::IsNull() const { return data_->image.isNull(); }

Color Image::Pixel(int x, int y) const {
    // Outside the image the answer is black, which a caller can't tell from a black pixel.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return ColorBlack;
    const qreal ratio = data_->image.devicePixelRatio();
    // On a high-density image this reads the first pixel of the block: x 5 at ratio 2 reads column
    // 10.
    QRgb p = data_->image.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio));
    return MakeColor(qRed(p), qGreen(p), qBlue(p));
}

void Image::Fill(Color c) { data_->image.fill(ToQColor(c)); }

bool Image::SavePng(const std::string& path) const {
    return !IsNull() && WriteChartPng(data_->image, path);
}

bool Image::LoadPng(const std::string& path) {
    QImage loaded;
    // A failed load returns before anything is assigned, so the present pixels remain.
    if (!loaded.load(QString::fromStdString(path), "PNG")) return false;
    // RGB32 is the format the direct pixel writes require.
    data_->image = loaded.convertToFormat(QImage::Format_RGB32);
    return true;
}

std::unique_ptr<DrawContext> Image::Draw() {
    auto impl = std::make_unique<DrawContextImpl>();
    impl->ownedPainter = std::make_unique<QPainter>(&data_->image);
    impl->painter = impl->ownedPainter.get();
    // The context points into this image's data. Destroy it before the image, and don't assign to
    // or load into the image while it is open.
    impl->image = &data_->image;
    impl->dpi = 96;
    return std::make_unique<DrawContext>(std::move(impl));
}
