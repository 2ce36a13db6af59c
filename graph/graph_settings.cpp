/*
 * Maps a graph's settings to keys of a profile file and back. Reading settles on one section and
 * file first, then takes the graph's keys from there; only the colours fall back to a separate
 * section of the settings file. Writing picks its section from the save target and builds key
 * names with the same GraphKeyName. The group file path, the style flag and the attachment
 * operations are program-wide state, and the operations must be installed before a graph with
 * attachments is read or saved.
 */
#include "graph/graph_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chart/chart_data.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/text.h"

namespace {

// "GrfCount" read with this default means the key is absent.
constexpr int GrfCountAbsent = 32767;

std::string& GroupFileStore() {
    static std::string path;
    return path;
}

// One flag for the whole program: each ReadGraphSettings overwrites it, so it must be consulted
// before the next graph is read.
int& StyleDefaultedStore() {
    static int flag = 0;
    return flag;
}

AttachmentKeyOps& AttachmentOps() {
    static AttachmentKeyOps ops;
    return ops;
}

// Tests presence, not the count: a stored 0 counts as present, a stored 32767 as absent.
bool HasGrfCount(const char* section, const std::string& file) {
    return ProfileReadInt(section, "GrfCount", GrfCountAbsent, file) != GrfCountAbsent;
}

const char* CodeOf(const GraphSpec& spec) {
    return spec.indicator.code ? spec.indicator.code : "";
}

}  // namespace

const std::string& CurrentGroupFile() { return GroupFileStore(); }
void SetCurrentGroupFile(const std::string& path) { GroupFileStore() = path; }

SettingsFiles CurrentSettingsFiles() { return SettingsFiles{SettingsFile(), CurrentGroupFile()}; }

// Keeps blanks inside the symbol: " A B[" becomes "%20A B%5B". For a symbol of blanks alone
// `first` runs to the end, so each one is encoded and the name is not empty. Null gives an empty
// name.
std::string ChartSectionName(const char* symbol) {
    const std::string text = symbol ? symbol : "";
    const std::size_t size = Utf8CutLength(text, SymbolSize - 1);
    std::size_t first = 0, last = size;
    while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    std::string name;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        const bool edge = (c == ' ' || c == '\t') && (i < first || i >= last);
        if (edge || c == '[' || c == ']' || c == '\r' || c == '\n') {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", static_cast<unsigned char>(c));
            name += code;
        } else {
            name += c;
        }
    }
    return name;
}

// "GrfCount" decides for the whole section: a key missing from the chosen one is not looked up in
// the next.
SettingsSection FindChartReadSection(const char* symbol, const SettingsFiles& files) {
    if (!files.groupFile.empty()) {
        const std::string own = ChartSectionName(symbol);
        if (!own.empty() && HasGrfCount(own.c_str(), files.groupFile)) return {own, files.groupFile};
        if (HasGrfCount(DefaultChartSection, files.groupFile)) return {DefaultChartSection, files.groupFile};
    }
    return {DefaultChartSection, files.settingsFile};
}

SettingsTarget ChooseSettingsTarget(const char* target, const SettingsFiles& files) {
    const char* name = target ? target : "";
    if (std::strcmp(name, StandardDefaultToken) == 0) return {DefaultChartSection, files.settingsFile, true};
    if (std::strcmp(name, GroupDefaultToken) == 0) return {DefaultChartSection, files.groupFile, true};
    return {ChartSectionName(name), files.groupFile, false};
}

SettingsTarget ChooseSettingsTarget(const char* target) { return ChooseSettingsTarget(target, CurrentSettingsFiles()); }

DefaultColors ReadDefaultColors(const char* section, const std::string& settingsFile) {
    DefaultColors colors;
    const DefaultColors fallback;
    auto read = [&](const char* key, int def) {
        // -1 marks an absent key because 0 is a valid colour: a stored foreground of 0 stays 0
        // instead of becoming 14.
        int v = ProfileReadInt(section, key, -1, settingsFile);
        return v == -1 ? def : v;
    };
    colors.background = read("Background", fallback.background);
    colors.foreground = read("Foreground", fallback.foreground);
    colors.grid = read("Grid", fallback.grid);
    return colors;
}

DefaultColors ReadDefaultColors(const char* section) { return ReadDefaultColors(section, SettingsFile()); }

bool WriteDefaultColors(const char* section, const DefaultColors& colors, const std::string& settingsFile) {
    char text[16];
    ProfileBatch batch;
    bool ok = true;
    std::snprintf(text, sizeof text, "%d", colors.background);
    // &= does not short-circuit, so the remaining keys are still written after one fails.
    ok &= ProfileWriteText(section, "Background", text, settingsFile);
    std::snprintf(text, sizeof text, "%d", colors.foreground);
    ok &= ProfileWriteText(section, "Foreground", text, settingsFile);
    std::snprintf(text, sizeof text, "%d", colors.grid);
    ok &= ProfileWriteText(section, "Grid", text, settingsFile);
    // Commit stands first because && would skip it when a write had failed.
    return batch.Commit() && ok;
}

bool WriteDefaultColors(const char* section, const DefaultColors& colors) {
    return WriteDefaultColors(section, colors, SettingsFile());
}

int StyleDefaulted() { return StyleDefaultedStore(); }

// An empty word yields the bare prefix that the attachment operations get. Null is accepted for
// the code, not for the word.
std::string GraphKeyName(int graphNumber, const char* code, const char* word) {
    char key[96];
    std::snprintf(key, sizeof key, "%d_%s%s", graphNumber, code ? code : "", word);
    return key;
}

// A decimal half that binary stores slightly low goes up as well: 1.005 lies just under the tie
// and its neighbour just over, so the result is "1.01".
std::string FormatShift(double shift) {
    // One step away from zero lifts a value that is exactly halfway (2.125) over the
    // tie, which the C library would otherwise round to even.
    double nudged = std::nextafter(shift, shift < 0 ? -HUGE_VAL : HUGE_VAL);
    char text[64];
    std::snprintf(text, sizeof text, "%1.2lf", nudged);
    // A small negative such as -0.001 prints with a sign; zero is kept in one spelling.
    if (std::strcmp(text, "-0.00") == 0) return "0.00";
    return text;
}

void SetAttachmentKeyOps(const AttachmentKeyOps& ops) { AttachmentOps() = ops; }

// spec.graphNumber must be set beforehand, as it is part of each key name. Slots from index
// `slots` up are not assigned here.
void ReadGraphSettings(GraphSpec& spec, const char* symbol, const char* code, int slots, bool isPrice,
                       const SettingsFiles& files) {
    const SettingsSection where = FindChartReadSection(symbol, files);
    const char* section = where.section.c_str();
    const std::string& file = where.file;
    const int n = spec.graphNumber;

    // Colours and fixed divisions: "9,background,foreground,grid,divisions".
    char text[256];
    ProfileReadText(section, GraphKeyName(n, code, "Color").c_str(), "", text, 64, file);
    if (text[0] != '\0') {
        int constant = 0, bg = 0, fg = 0, grid = 0, fixed = 0;
        // Scanning stops at the first field that is no number and the rest stay 0: "9,0,14" gives
        // background 0, foreground 14, grid 0 and no fixed divisions. The first field is read only
        // to get past it.
        std::sscanf(text, "%d,%d,%d,%d,%d", &constant, &bg, &fg, &grid, &fixed);
        spec.backgroundColor = bg;
        spec.foregroundColor = fg;
        spec.gridColor = grid;
        spec.fixedDivisions = fixed;
    } else {
        const DefaultColors colors =
            ReadDefaultColors(isPrice ? PriceDefaultsSection : IndicatorDefaultsSection, files.settingsFile);
        spec.backgroundColor = colors.background;
        spec.foregroundColor = colors.foreground;
        spec.gridColor = colors.grid;
        spec.fixedDivisions = 0;
    }

    // Overlay slots: "days,kind,color,horizontalShift,verticalShift".
    if (slots > AverageSlots) slots = AverageSlots;
    for (int i = 0; i < slots; ++i) {
        AverageSpec& slot = spec.averages[i];
        // Reset before scanning, so a short value keeps the defaults for the rest: "20,0" gives a
        // simple 20-record average in colour 12 with no shifts.
        slot = DefaultAverageSpec;
        char word[8];
        std::snprintf(word, sizeof word, "Avg%d", i);
        ProfileReadText(section, GraphKeyName(n, code, word).c_str(), "", text, 64, file);
        if (text[0] != '\0')
            std::sscanf(text, "%d,%d,%d,%d,%lf", &slot.days, &slot.kind, &slot.color, &slot.horizontalShift,
                        &slot.verticalShift);
        // Shifts position the overlay: one beyond the record range moves it off the
        // chart all the same, and a vertical shift that is no number ("inf", "nan") is none.
        slot.horizontalShift = std::clamp(slot.horizontalShift, -MaxShiftRecords, MaxShiftRecords);
        if (!std::isfinite(slot.verticalShift)) slot.verticalShift = 0.0;
    }

    // Style: the key's value, else histogram for volume and force graphs, else line.
    const std::string styleKey = GraphKeyName(n, code, "Style");
    ProfileReadText(section, styleKey.c_str(), "", text, 64, file);
    if (text[0] != '\0') {
        std::sscanf(text, "%d", &spec.style);
        StyleDefaultedStore() = 0;
    } else {
        // The search covers the whole key name: 1_VolStyle and any other code ending in "Vol" or
        // "FORCE" start as histogram, 2_RSIStyle as line.
        const bool histogram = styleKey.find("VolStyle") != std::string::npos ||
                               styleKey.find("FORCEStyle") != std::string::npos;
        spec.style = histogram ? StyleHistogram : StyleLine;
        StyleDefaultedStore() = 1;
    }
    spec.allowedStyles = StylesDefault;

    // Parameters Days1 to Days4.
    for (int i = 0; i < 4; ++i) {
        char word[8];
        std::snprintf(word, sizeof word, "Days%d", i + 1);
        ProfileReadText(section, GraphKeyName(n, code, word).c_str(), "0", text, 256, file);
        spec.days[i] = std::atoi(text);
    }

    // Log scale: "1" when on, absent when off.
    ProfileReadText(section, GraphKeyName(n, code, "LogScale").c_str(), "", text, 64, file);
    spec.logScale = text[0] == '1' ? 1 : 0;

    // Runs last, with the other settings already in `spec`. The prefix and section pointers are
    // valid only during the call, so an operation that needs them later must copy the text.
    if (AttachmentOps().read) {
        const std::string prefix = GraphKeyName(n, code, "");
        AttachmentOps().read(spec, prefix.c_str(), section, file);
    }
}

// The code comes from spec.indicator here but from an argument in ReadGraphSettings; the two have
// to match for the keys to be found again. "GrfCount" is not written here, although
// FindChartReadSection needs it to pick a section of the group file.
void WriteGraphSettings(const GraphSpec& spec, const char* target, const SettingsFiles& files) {
    const SettingsTarget where = ChooseSettingsTarget(target, files);
    const char* section = where.section.c_str();
    const std::string& file = where.file;
    const int n = spec.graphNumber;
    const char* code = CodeOf(spec);
    ProfileBatch batch;  // the graph's keys in one replacement of the file
    char text[128];

    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", 9, spec.backgroundColor, spec.foregroundColor,
                  spec.gridColor, spec.fixedDivisions);
    ProfileWriteText(section, GraphKeyName(n, code, "Color").c_str(), text, file);

    // Slots that are off are written too, which replaces the values of an earlier save. A default
    // slot becomes "0,2,12,0,0.00", and a vertical shift of 1.234 comes back as 1.23.
    for (int i = 0; i < AverageSlots; ++i) {
        const AverageSpec& slot = spec.averages[i];
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,%s", slot.days, slot.kind, slot.color, slot.horizontalShift,
                      FormatShift(slot.verticalShift).c_str());
        char word[8];
        std::snprintf(word, sizeof word, "Avg%d", i);
        ProfileWriteText(section, GraphKeyName(n, code, word).c_str(), text, file);
    }

    std::snprintf(text, sizeof text, "%d", spec.style);
    ProfileWriteText(section, GraphKeyName(n, code, "Style").c_str(), text, file);

    if (!where.defaultSave && AttachmentOps().write) {
        const std::string prefix = GraphKeyName(n, code, "");
        AttachmentOps().write(spec, prefix.c_str(), section, file);
    }

    for (int i = 0; i < 4; ++i) {
        char word[8];
        std::snprintf(word, sizeof word, "Days%d", i + 1);
        std::snprintf(text, sizeof text, "%d", spec.days[i]);
        ProfileWriteText(section, GraphKeyName(n, code, word).c_str(), text, file);
    }

    // Written only when on (a removed key reads as off), so other graphs keep their keys as before.
    ProfileWriteText(section, GraphKeyName(n, code, "LogScale").c_str(), spec.logScale ? "1" : nullptr, file);
}
