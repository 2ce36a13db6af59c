// Reading printed PDF files back: pages rendered by pdftoppm, text by pdftotext.
// Both are poppler's tools; without them the helpers return nothing and the tests skip.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/draw.h"

inline bool HavePdfTools() {
    return std::system("command -v pdftoppm >/dev/null 2>&1 && command -v pdftotext >/dev/null 2>&1") == 0;
}

// Every page of `pdf` at `dpi`, without smoothing, through PNG files in `dir`.
inline std::vector<Image> RenderPdfPages(const std::string& pdf, const std::string& dir, int dpi) {
    std::vector<Image> pages;
    const std::string prefix = dir + "/page";
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -aa no -aaVector no -png '" + pdf + "' '" +
                                prefix + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return pages;
    // pdftoppm numbers the files page-1.png ... or page-01.png ... by the page count.
    for (int page = 1;; ++page) {
        Image image;
        bool found = false;
        for (const char* format : {"%s-%d.png", "%s-%02d.png", "%s-%03d.png"}) {
            char name[512];
            std::snprintf(name, sizeof name, format, prefix.c_str(), page);
            if (image.LoadPng(name)) {
                std::remove(name);
                found = true;
                break;
            }
        }
        if (!found) break;
        pages.push_back(std::move(image));
    }
    return pages;
}

// The text of page `page` (from 1).
inline std::string PdfPageText(const std::string& pdf, int page) {
    const std::string command =
        "pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' - 2>/dev/null";
    std::string text;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
        pclose(p);
    }
    return text;
}

// Black pixels in column x from row y0 to y1 (exclusive).
inline int BlackInColumn(const Image& image, int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) n += image.Pixel(x, y) == ColorBlack;
    return n;
}

// True when no pixel of the rectangle is black.
inline bool NoInk(const Image& image, const Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (image.Pixel(x, y) == ColorBlack) return false;
    return true;
}

// The document title of `pdf` (what the printing system showed as the job's name), by
// poppler's pdfinfo; empty without it.
inline std::string PdfTitle(const std::string& pdf) {
    std::string text;
    if (FILE* p = popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) {
            const std::string line = buf;
            if (line.rfind("Title:", 0) == 0) {
                text = line.substr(line.find_first_not_of(' ', 6));
                while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
            }
        }
        pclose(p);
    }
    return text;
}
