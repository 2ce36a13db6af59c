// The desktop's clipboard: a picture and, beside it on the text target, a text, so
// that a program pasting takes whichever it understands.
#pragma once
#include <string>

#include "platform/draw.h"

// Replaces the clipboard's contents with the picture and the text.
void SetClipboardPictureAndText(const Image& picture, const std::string& text);
// What the clipboard holds now (a null image, an empty text when it holds none).
Image ClipboardPicture();
std::string ClipboardText();
