// Upper-casing through the toolkit's Unicode tables. Part of the platform's base
// library (it needs only QtCore), so that the readers and headless modes use it too.
#include <QString>

#include "platform/text.h"

std::string UpperCaseText(std::string_view text) {
    bool ascii = true;
    for (char c : text) ascii &= static_cast<unsigned char>(c) < 0x80;
    if (ascii || !IsUtf8(text)) {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdString();
}
