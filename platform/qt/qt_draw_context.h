// Internal: a DrawContext over any QPainter (widgets, images, printer pages).
#pragma once
#include <memory>

#include "platform/draw.h"

class QPainter;
class QImage;

// A drawing context that draws through `painter`, which must outlive it. `image`,
// when given, is the painter's device, so the context can be read back (copies
// into memory bitmaps). `dotsPerInch` is the device resolution (96 on screen).
std::unique_ptr<DrawContext> MakeQtDrawContext(QPainter* painter, QImage* image, int dotsPerInch,
                                               bool printer = false);

// The painter a context draws with (for code of the platform layer only).
QPainter* PainterOf(DrawContext& dc);
