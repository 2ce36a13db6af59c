#include "app/strings.h"

namespace {
struct StringEntry {
    int number;
    const char* text;
};

const StringEntry kStrings[] = {
    {3, "Vexlar Charts"},
    {26, "Records in the file must be greater than 1."},
    {27, "File must minimally contain Date and Close data. Please verify your historical data file is properly formatted for use."},
    {30, "Required memory resources are unavailable!"},
    {37, "Cannot find or open the requested file!"},
    {38, "No valid Close or Cash data exists in the file!"},
    {39, "Valid format characters are '$DTWMQYVOHLCIX0123456789'."},
    {40, "$DTWMQYVOHLCIX0123456789"},
};
}  // namespace

const char* StringText(int number) {
    for (const StringEntry& e : kStrings)
        if (e.number == number) return e.text;
    return "";
}
