/*
 * Maps message numbers to the program's fixed English texts through one constant table, which
 * StringText searches from the top. The numbers are sparse, running from 0 to 61202, so they are
 * searched for and not used as indexes.
 */
#include "app/strings.h"

namespace {
// The text points to a string literal, so it lives as long as the program and is not to be freed.
struct StringEntry {
    int number;
    const char* text;
};

// Order does not matter to the search, but of two entries with the same number only the first
// would be found. Text 39 quotes the character set that text 40 holds, so a change to one needs
// the same change in the other. Text 22 keeps its %s: the caller has to fill in the file name.
const StringEntry kStrings[] = {
    {0, "2.4"},
    {3, "Vexlar Charts"},
    {9, "?"},
    {16, "Price Graph Defaults"},
    {17, "Indicator Graphs Defaults"},
    {19, "Number of units/days must be 1 or more."},
    {20, "Invalid horizontal shift value."},
    {22, "File %s does not exist.  Recheck the file you entered."},
    {23, "No filename specified."},
    {24, "The supported data set range is 2 to 16,384 units."},
    {25, "The number of horizontal divisions cannot be less than zero (0)."},
    {26, "Records in the file must be greater than 1."},
    {27, "File must minimally contain Date and Close data. Please verify your historical data file is properly formatted for use."},
    {30, "Required memory resources are unavailable!"},
    {35, "Allowable margin values are 0.25 to 2.0"},
    {36, "DDE Services cannot be established."},
    {37, "Cannot find or open the requested file!"},
    {38, "No valid Close or Cash data exists in the file!"},
    {39, "Valid format characters are '$DTWMQYVOHLCIX0123456789'."},
    {40, "$DTWMQYVOHLCIX0123456789"},
    {41, "Selected data format is not supported using the existing chart's data!"},
    {43, "A symbol must be specified for Quicken export."},
    {44, "An export file name must be specified."},
    {45, "Error opening export file!"},
    // Help lines of commands, shown in the status bar.
    {119, "Print all charts in the group"},
    {506, "Change graph parameters"},
    {514, "AaBbCcDdEe 0123456789"},
    {529, "Move the slide cursor left"},
    {530, "Move the slide cursor right"},
    {545, "Close all charts in the group"},
    {552, "Switches to the previous chart"},
    {553, "Switches to the next chart"},
    {560, "Show all chart data"},
    {561, "Show fixed"},
    {6000, "Activate this chart"},
    {61184, "Change the window size"},
    {61185, "Change the window position"},
    {61186, "Reduce the window to an icon"},
    {61187, "Enlarge the window to full size"},
    {61188, "Switch to the next chart window"},
    {61190, "Close the active window"},
    {61191, "Close the application"},
    {61202, "Restore the window to normal size"},
};
}  // namespace

// An unknown number gives an empty string and not null, so the result can go straight into a
// std::string, as the splash does with the version.
const char* StringText(int number) {
    for (const StringEntry& e : kStrings)
        if (e.number == number) return e.text;
    return "";
}
