/*
 * Turns a font into one line of text and back, and measures text in a font. FormatFontKey and
 * ParseFontKey must agree on the order of the fourteen comma-separated values and on underscores
 * in place of blanks in the face name. The measuring functions draw nothing; they only ask a draw
 * context for its metrics.
 */
#include "ui/program_fonts.h"

#include <algorithm>
#include <cstdio>
#include <memory>

FontSpec DefaultFrameFont() {
    FontSpec f;
    f.height = -13;
    f.weight = 400;
    f.outPrecision = 1;
    f.clipPrecision = 2;
    f.face = "Courier";
    return f;
}

bool ParseFontKey(const std::string& text, FontSpec* font) {
    long h, w, esc, orient, weight;
    int italic, underline, strike, charSet, outP, clipP, quality, pitch;
    char face[32] = {};
    // %s stops at a blank, which is why the face is stored with underscores; 31 characters and the
    // terminator just fill face. With fewer than fourteen values the result is false and *font
    // stays untouched.
    if (std::sscanf(text.c_str(), "%ld,%ld,%ld,%ld,%ld,%d,%d,%d,%d,%d,%d,%d,%d,%31s", &h, &w, &esc, &orient, &weight,
                    &italic, &underline, &strike, &charSet, &outP, &clipP, &quality, &pitch, face) != 14)
        return false;
    FontSpec f;
    f.height = static_cast<int>(h);
    f.width = static_cast<int>(w);
    f.escapement = static_cast<int>(esc);
    f.orientation = static_cast<int>(orient);
    f.weight = static_cast<int>(weight);
    f.italic = italic != 0;
    f.underline = underline != 0;
    f.strikeOut = strike != 0;
    f.charSet = static_cast<std::uint8_t>(charSet);
    f.outPrecision = static_cast<std::uint8_t>(outP);
    f.clipPrecision = static_cast<std::uint8_t>(clipP);
    f.quality = static_cast<std::uint8_t>(quality);
    f.pitchAndFamily = static_cast<std::uint8_t>(pitch);
    f.face = face;
    std::replace(f.face.begin(), f.face.end(), '_', ' ');
    *font = f;
    return true;
}

std::string FormatFontKey(const FontSpec& f) {
    std::string face = f.face;
    std::replace(face.begin(), face.end(), ' ', '_');
    char text[160];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s", f.height, f.width, f.escapement,
                  f.orientation, f.weight, f.italic ? 1 : 0, f.underline ? 1 : 0, f.strikeOut ? 1 : 0, f.charSet,
                  f.outPrecision, f.clipPrecision, f.quality, f.pitchAndFamily, face.c_str());
    return text;
}

// Measured as the screens draw: at their device pixel ratio, whose hinted glyphs may
// be wider or narrower than at ratio 1.
int FontLineHeight(const FontSpec& font) {
    // One pixel is enough, as the image only supplies a draw context to measure with.
    Image probe = Image::ForScreens(1, 1);
    std::unique_ptr<DrawContext> dc = probe.Draw();
    dc->SetFont(font);
    const TextMetrics tm = dc->GetTextMetrics();
    // External leading is the extra space between lines, which height does not include.
    return tm.height + tm.externalLeading;
}

int FontTextWidth(const FontSpec& font, const std::string& text) {
    Image probe = Image::ForScreens(1, 1);
    std::unique_ptr<DrawContext> dc = probe.Draw();
    dc->SetFont(font);
    return dc->TextExtent(text).cx;
}
