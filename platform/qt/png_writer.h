// PNG files of the program's RGB32 pictures, written through libpng with the settings
// that suit charts.
#pragma once
#include <QImage>
#include <string>

// Writes `image` (any format; converted to RGB32 first) to `path` as an 8-bit RGB PNG
// with the image's resolution; false when the file cannot be written.
bool WriteChartPng(const QImage& image, const std::string& path);
