#include "chart/number_text.h"

#include <charconv>

namespace {

// The digits of `value` (at most 20), at least `width` of them with leading zeros.
char* WriteDigits(char* out, std::uint64_t value, int width) {
    char digits[20];
    char* p = digits + sizeof digits;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int shown = static_cast<int>(digits + sizeof digits - p); shown < width; ++shown) *out++ = '0';
    while (p != digits + sizeof digits) *out++ = *p++;
    return out;
}

std::uint64_t Magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

}  // namespace

char* WriteInteger(char* out, std::int64_t value) { return std::to_chars(out, out + 24, value).ptr; }

char* WritePaddedInteger(char* out, std::int64_t value, int width) {
    if (value >= 0 && value < 100 && width == 2) {  // the day and month of every date
        out[0] = static_cast<char>('0' + value / 10);
        out[1] = static_cast<char>('0' + value % 10);
        return out + 2;
    }
    if (value < 0) {
        *out++ = '-';
        --width;
    }
    return WriteDigits(out, Magnitude(value), width);
}

char* WriteThousandths(char* out, std::int32_t value) {
    // A double within half a unit of its last place of value / 1000 rounds to value's
    // own three decimals, so the integer's digits are the text printf gives.
    if (value < 0) *out++ = '-';
    const std::uint64_t magnitude = Magnitude(value);
    out = std::to_chars(out, out + 12, magnitude / 1000).ptr;
    const auto fraction = static_cast<unsigned>(magnitude % 1000);
    out[0] = '.';
    out[1] = static_cast<char>('0' + fraction / 100);
    out[2] = static_cast<char>('0' + fraction / 10 % 10);
    out[3] = static_cast<char>('0' + fraction % 10);
    return out + 4;
}
