// Per-graph settings keys: where a graph's keys live, reading them when its plot
// window is created, writing them when the chart is saved, and the two
// default-colour sections of the settings file.
//
// Every key of a graph is named "%d_%s" + a key word, with the graph's number
// (0 price, 1-8 indicators) and its indicator code: 2_RSIColor, 1_VolAvg2.
#pragma once
#include <string>

#include "graph/graph_spec.h"

// The profile files settings are read from and written to.
struct SettingsFiles {
    std::string settingsFile;  // SettingsFile, "VEXLAR.INI" in the program directory
    std::string groupFile;     // the current group file; empty while the group is "Untitled"
};

// The current group file, held for the whole program. The frame sets it whenever a
// group is opened, saved under a new name or replaced ("" for "Untitled").
const std::string& CurrentGroupFile();
void SetCurrentGroupFile(const std::string& path);

// SettingsFile() and CurrentGroupFile() together.
SettingsFiles CurrentSettingsFiles();

// A section of a profile file.
struct SettingsSection {
    std::string section;
    std::string file;
};

inline constexpr const char* DefaultChartSection = "DefaultChart";
inline constexpr const char* StandardDefaultToken = "STDDFLT";
inline constexpr const char* GroupDefaultToken = "GRPDFLT";
inline constexpr const char* PriceDefaultsSection = "PriceDflt";
inline constexpr const char* IndicatorDefaultsSection = "AddDflt";

// The group file's section of a chart's symbol: the symbol as the chart holds it (cut
// to SymbolSize - 1 bytes), with each character that a section line cannot hold
// written as "%" and two hexadecimal digits: "[" %5B, "]" %5D, line breaks %0D and %0A,
// and blanks or tabs at either end %20 and %09. Other symbols are their own section.
std::string ChartSectionName(const char* symbol);

// The section a chart's keys are read from: the symbol's own section of the group
// file when it has "GrfCount"; else "DefaultChart" of the group file when that has
// "GrfCount"; else "DefaultChart" of the settings file (present or not). With no
// group file the first two steps find nothing.
SettingsSection FindChartReadSection(const char* symbol, const SettingsFiles& files);

// Where a save target writes: "STDDFLT" -> "DefaultChart" of the settings file,
// "GRPDFLT" -> "DefaultChart" of the group file, any other name -> the section of that
// symbol (ChartSectionName) in the group file. Defaults carry no attachments (defaultSave).
struct SettingsTarget {
    std::string section;
    std::string file;
    bool defaultSave = false;
};
SettingsTarget ChooseSettingsTarget(const char* target, const SettingsFiles& files);
SettingsTarget ChooseSettingsTarget(const char* target);  // with CurrentSettingsFiles()

// The colours of a graph without a colour key.
struct DefaultColors {
    int background = 0;   // black
    int foreground = 14;  // yellow
    int grid = 1;         // navy
};
// Reads "Background", "Foreground" and "Grid" of `section` ("PriceDflt" or
// "AddDflt"); an absent key or -1 gives 0, 14 or 1.
DefaultColors ReadDefaultColors(const char* section, const std::string& settingsFile);
DefaultColors ReadDefaultColors(const char* section);
// Writes the three keys as "%d"; false when the file could not be written.
bool WriteDefaultColors(const char* section, const DefaultColors& colors, const std::string& settingsFile);
bool WriteDefaultColors(const char* section, const DefaultColors& colors);

// 1 when the last ReadGraphSettings found no style key and took the default style,
// 0 when the key was read. The price handler consults it while choosing its style.
int StyleDefaulted();

// Fills a fresh GraphSpec from the keys of the chart `symbol` (section chosen by
// FindChartReadSection) for the graph of indicator `code` saved under
// spec.graphNumber: colours and fixed divisions, `slots` overlay slots, style,
// allowedStyles 5, Days1-Days4 and the attachments.
void ReadGraphSettings(GraphSpec& spec, const char* symbol, const char* code, int slots, bool isPrice,
                       const SettingsFiles& files);

// Writes the graph's keys for the save target ("STDDFLT", "GRPDFLT" or a symbol):
// colour, the five overlay slots, style, the attachments unless it is a default
// save, then Days1-Days4. The key prefix is spec.graphNumber and spec.indicator's code.
void WriteGraphSettings(const GraphSpec& spec, const char* target, const SettingsFiles& files);

// The key name "%d_%s" + word for a graph number and code ("2", "RSI", "Color" -> 2_RSIColor).
std::string GraphKeyName(int graphNumber, const char* code, const char* word);

// Formats an overlay's vertical shift with two decimals, halves rounded away from
// zero (2.125 is saved as 2.13).
std::string FormatShift(double shift);

// The attachment keys are read and written by the attachments module, which installs
// these two operations; without them a graph reads and writes no attachment keys.
// `prefix` is "%d_%s" of the graph (for example "0_Price").
struct AttachmentKeyOps {
    void (*read)(GraphSpec& spec, const char* prefix, const char* section, const std::string& file) = nullptr;
    void (*write)(const GraphSpec& spec, const char* prefix, const char* section, const std::string& file) = nullptr;
};
void SetAttachmentKeyOps(const AttachmentKeyOps& ops);
