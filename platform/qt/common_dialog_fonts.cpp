/*
 * Converts between the program's font fields and QFont, pixel heights becoming points and back
 * through the screen density. Both directions must use the same dpi: at 96, height -16 becomes 12
 * points, and 12 points come back as -16.
 */
#include "platform/qt/common_dialog_fonts.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <algorithm>
#include <cmath>

int ScreenDpi() {
    QScreen* s = QGuiApplication::primaryScreen();
    int dpi = s ? static_cast<int>(std::lround(s->logicalDotsPerInchY())) : 96;
    return dpi > 0 ? dpi : 96;
}

QFont FontFromSpec(const FontSpec& spec, int dpi) {
    QFont f;
    if (!spec.face.empty()) f.setFamily(QString::fromStdString(spec.face));
    // In points, as the font chooser lists sizes; the pixel height comes back exactly
    // when the choice is read at the same density.
    if (spec.height != 0) f.setPointSizeF(std::abs(spec.height) * 72.0 / dpi);
    // Zero or less means no particular weight and becomes 400; other values are held to 100 to
    // 900.
    int w = spec.weight <= 0 ? 400 : std::clamp(spec.weight, 100, 900);
    f.setWeight(static_cast<QFont::Weight>(w));
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    f.setStrikeOut(spec.strikeOut);
    return f;
}

FontSpec SpecFromFont(const QFont& font, int dpi, const FontSpec& base) {
    FontSpec s = base;
    // A font sized in points reports a pixel size of -1, so the point size is used then. With
    // neither, the height of `base` stays.
    if (font.pixelSize() > 0)
        s.height = -font.pixelSize();
    else if (font.pointSizeF() > 0)
        s.height = -static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
    s.weight = static_cast<int>(font.weight());
    s.italic = font.italic();
    s.underline = font.underline();
    s.strikeOut = font.strikeOut();
    s.face = font.family().toStdString().substr(0, 31);
    return s;
}
