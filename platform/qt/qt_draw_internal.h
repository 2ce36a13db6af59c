// Internal: the state behind a DrawContext and an Image.
#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/draw.h"

struct ImageData {
    QImage image;
};

struct DrawState {
    Pen pen;
    Brush brush;
    FontSpec font;
    Color textColor = ColorBlack;
    Color backColor = ColorWhite;
    int backMode = BackgroundOpaque;
    unsigned align = AlignLeft | AlignTop;
    int mode = DrawCopy;
    bool aniso = false;
    Point windowOrg, viewOrg;
    Size windowExt{1, 1}, viewExt{1, 1};
    // viewExt / windowExt on each axis (a zero window extent taken as 1), kept with them.
    double scaleX = 1.0, scaleY = 1.0;
    bool clip = false;
    QRect clipDevice;
};

struct DrawContextImpl {
    QPainter* painter = nullptr;
    QImage* image = nullptr;  // the painter's device when it can be read back
    std::unique_ptr<QPainter> ownedPainter;
    int dpi = 96;
    bool printer = false;
    bool vector = false;  // a picture of paths and texts (SVG): thin lines are drawn whole, not stepped
    DrawState st;
    std::vector<DrawState> stack;
    Point pos;
    // The last coordinate mapped on each axis and its device value, valid while
    // mappingVersion (counting the changes of the logical-to-device mapping) stays.
    struct AxisMemo {
        int version = -1;
        std::int32_t in = 0, out = 0;
    };
    int mappingVersion = 0;
    mutable AxisMemo memoX, memoY;
    int patternSegment = 0, patternCount = 0;  // phase of the styled pen along a path
    QFont font;
    bool fontDirty = true;
    bool hasBaseClip = false;  // painting: every clip stays inside the area being painted
    QRegion baseClip;
    // The clip as ApplyClip gave it to the painter, kept as rectangles in the image's
    // device pixels (scaled by directScale) for runs written straight into the image.
    bool clipped = false;
    std::vector<QRect> clipRects;
    // The device pixel ratio k of an RGB32 image canvas whose runs are written straight
    // into its scan lines; 0 for every other device. Settled once, when the context is made.
    int directScale = 0;
    // Settled once per paint and on every change of the clip (ApplyClip), not per segment:
    // the image's rectangle in device pixels and the pixels painting can reach.
    QRect imageRect;
    Rect paintBounds{};
    std::function<void()> onEnd;  // called when the context is released

    ~DrawContextImpl();
    Point ToDevice(Point p) const;
    void SettleScales();
    Point ToLogical(Point p) const;
    QRect DeviceRect(const Rect& r) const;
    double ScaleX() const;
    double ScaleY() const;
    const QFont& Font();
    QFontMetrics Metrics();
    void ApplyClip();
    void FillRun(int x, int y, int w, int h, Color c);
    bool FillRunInImage(int x, int y, int w, int h, Color c);
    void ThinLine(Point a, Point b);
    void AdvancePattern(const std::vector<int>& pattern, std::int64_t steps, int weight);
    Rect PaintBounds() const { return paintBounds; }
    void SettlePaintBounds();
    static bool ClipSegment(Point& a, Point& b, const Rect& r);
    void WideLine(Point a, Point b);
    void LineDevice(Point a, Point b);
};

// A QFont for the program's logical-font fields; `scale` converts logical to device pixels.
QFont MakeQFont(const FontSpec& spec, double scale = 1.0);
