/*
 * Carries a chart's layout between its live window and a section of a profile file. Reading fills
 * a ChartConfig and replaces missing or out-of-range values on the way, so the layout code gets
 * usable numbers. Saving collects a ChartConfig from the window and its panes, writes it to the
 * section chosen by the save target, then asks the graphs to add their own settings. That order
 * matters, because writing the chart-level keys first deletes the section. The default-saving
 * dialog only picks the target and then takes the same save path.
 */
#include "chartwin/chart_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chart/data_reader.h"
#include "chartwin/chart_list_entry.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {


// Buttons of dialog 138.
constexpr int StandardDefaultButton = SaveDefaultStandardButton;
constexpr int GroupDefaultButton = SaveDefaultGroupButton;

// The button ids double as the dialog's result: SaveDefaultProc ends the dialog with the id
// pressed, and SaveChartAsDefault compares it with the same constants. An id changed here must
// change in both.
DialogTemplate SaveDefaultTemplate() {
    DialogTemplate t;
    t.caption = "Save Chart As Default";
    t.width = 680;
    t.height = 176;
    t.style = DialogCentred;
    t.controls = {
        {StandardDefaultButton, ControlDefaultButton, "Standard Default", Rect{12, 14, 152, 42}, 0},
        {0, ControlStatic,
         "Saves the selected chart's configuration as the application default.\n"
         "Any chart which has not been previously saved, and does not have\n"
         "a group default, will use this configuration when opened.",
         Rect{164, 10, 668, 64}, 0},
        {GroupDefaultButton, ControlPushButton, "Group Default", Rect{12, 80, 152, 108}, 0},
        {0, ControlStatic,
         "Saves the selected chart's configuration as the group's default.\n"
         "Any chart within this group which has not been previously saved,\n"
         "will use this configuration when opened.",
         Rect{164, 76, 668, 130}, 0},
        {2, ControlPushButton, "Cancel", Rect{572, 140, 668, 166}, 0},
    };
    return t;
}

MsgResult SaveDefaultProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam) {
    switch (msg) {
    case MsgInitDialog:
        // Without a current group file there is nowhere to put a group default, so its button is
        // greyed.
        EnableDlgItem(dialog, GroupDefaultButton, !CurrentGroupFile().empty());
        return 1;
    case MsgCommand: {
        const int id = ParamLowUnsigned(wParam);
        if (id == StandardDefaultButton || id == GroupDefaultButton || id == 2) {
            EndDialog(dialog, id);
            return 1;
        }
        return 0;
    }
    default:
        return 0;
    }
}

void WriteInt(const char* section, const char* key, int value, const std::string& file) {
    // Sixteen bytes hold the longest 32-bit value, -2147483648, with its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    ProfileWriteText(section, key, text, file);
}

// The nine comma-separated entries of "GraphSizing"; an entry that does not scan,
// and every entry after it, reads 0 (and so 25). Values saturate instead of wrapping.
void ReadSizing(const char* text, std::int32_t* sizing) {
    const char* p = text;
    bool scanning = true;
    for (int i = 0; i < GraphSizingCount; ++i) {
        long long v = 0;
        if (scanning) {
            char* end = nullptr;
            v = std::strtoll(p, &end, 10);
            // No digits were found. In "80,,50" the first entry reads 80, the second fails here,
            // and the 50 is never reached, so the other eight entries become 25.
            if (end == p) {
                v = 0;
                scanning = false;
            } else {
                p = end;
                while (*p == ' ' || *p == '\t') ++p;
                // A number without a comma after it is kept but ends the scan: "70.5,50" gives 70,
                // then 25 for the rest.
                if (*p == ',') ++p;
                else scanning = false;
            }
        }
        sizing[i] = BoundedGraphSizing(v);
    }
}

}  // namespace

// The clamp runs before the cast to 32 bits; narrowing first would turn 4294967296 into 0. So 250
// gives 100 and -5 gives 1.
std::int32_t BoundedGraphSizing(std::int64_t percent) {
    if (percent == 0) return 25;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(percent, 1, 100));
}

int PricePaneShare(const ChartData& chart, int available) {
    // The pane count is the index into graphSizing, which has one entry more than there can be
    // indicator panes. An impossible count uses entry 0, that of a chart without indicators. With
    // two indicators, a share of 50 and 600 pixels, the result is 300.
    const int count = chart.graphCount >= 0 && chart.graphCount <= MaxIndicatorPanes ? chart.graphCount : 0;
    return static_cast<int>(static_cast<std::int64_t>(available) * BoundedGraphSizing(chart.graphSizing[count]) / 100);
}

SettingsSection ChooseChartSection(const char* symbol, const SettingsFiles& files) {
    return FindChartReadSection(symbol, files);
}

SettingsSection ChooseChartSection(const char* symbol) { return ChooseChartSection(symbol, CurrentSettingsFiles()); }

std::int32_t ReadDataContext(const SettingsSection& where) {
    // -1 marks a missing key, so a stored -1 also reads as daily.
    int v = ProfileReadInt(where.section.c_str(), "DataContext", -1, where.file);
    return v == -1 ? PeriodDaily : v;
}

ChartConfig ReadChartConfig(const SettingsSection& where) {
    ChartConfig config;
    const char* section = where.section.c_str();
    const std::string& file = where.file;

    config.dataContext = ReadDataContext(where);

    int count = ProfileReadInt(section, "GrfCount", 0, file);
    // An impossible count drops all indicators instead of being cut to the maximum; the loop below
    // relies on this bound to stay inside the arrays.
    config.graphCount = (count < 0 || count > MaxIndicatorPanes) ? 0 : count;

    char text[256];
    ProfileReadText(section, "GraphSizing", "100, 70, 50, 35, 25, 25, 25, 25, 25", text, sizeof text, file);
    ReadSizing(text, config.graphSizing);

    int zoom = ProfileReadInt(section, "ZoomType", -1, file);
    config.zoomType = zoom == -1 ? 1 : zoom;

    // A template carries no window position: the chart opens where the system puts it.
    if (where.section != DefaultChartSection) {
        ProfileReadText(section, "Window", "", text, sizeof text, file);
        if (text[0] != '\0') {
            // Fields that do not scan keep these values: "10,20" gives a window from 10,20 to
            // 400,300, not minimised.
            int l = 0, t = 0, r = 400, b = 300, minimized = 0;
            std::sscanf(text, "%d,%d,%d,%d,%d", &l, &t, &r, &b, &minimized);
            config.window = Rect{l, t, r, b};
            config.minimized = minimized != 0;
            config.hasWindow = true;
        }
    }

    for (int k = 0; k < config.graphCount; ++k) {
        char key[16];
        std::snprintf(key, sizeof key, "Grf%d", k + 1);
        ProfileReadText(section, key, "", text, sizeof text, file);
        int id = -1;
        char code[CodeSize] = {};
        // The width 15 leaves room for the terminator in CodeSize bytes. With an empty or
        // unreadable entry the id stays -1 and the code empty, but the entry still takes its place
        // in the list.
        std::sscanf(text, "%d,%15s", &id, code);
        config.indicatorIds[k] = id;
        std::memcpy(config.codes[k], code, sizeof code);
    }
    return config;
}

void WriteChartConfig(const ChartConfig& config, const SettingsSection& where) {
    const char* section = where.section.c_str();
    const std::string& file = where.file;
    ProfileBatch batch;  // the section is replaced whole, or not at all
    // Deleting first also removes keys the new layout no longer has, such as "Grf3" when only two
    // indicators remain. Whatever else shares the section must therefore be written after this
    // call.
    ProfileDeleteSection(section, file);

    char text[256];
    if (config.minimized) {
        std::snprintf(text, sizeof text, "0,0,400,300,1");
    } else {
        Rect r = config.window;
        if (r.left < 0) {
            // The right edge moves by the same amount, so the width is kept: -30 to 370 becomes 0
            // to 400.
            r.right += r.left;
            r.left = 0;
        }
        if (r.top < 0) {
            r.bottom += r.top;
            r.top = 0;
        }
        std::snprintf(text, sizeof text, "%d,%d,%d,%d,0", r.left, r.top, r.right, r.bottom);
    }
    ProfileWriteText(section, "Window", text, file);

    WriteInt(section, "DataContext", config.dataContext == PeriodIntraday ? PeriodDaily : config.dataContext, file);
    const int count = (config.graphCount < 0 || config.graphCount > MaxIndicatorPanes) ? 0 : config.graphCount;
    WriteInt(section, "GrfCount", count, file);
    // Type 2 is what ShowLastRecords sets; the key holds no record count to restore that view
    // from, so the fixed width is stored.
    WriteInt(section, "ZoomType", config.zoomType == 2 ? 0 : config.zoomType, file);

    const std::int32_t* s = config.graphSizing;
    // The nine entries are spelled out by hand, so a change of GraphSizingCount needs a change
    // here too.
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d,%d,%d,%d,%d", s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7],
                  s[8]);
    ProfileWriteText(section, "GraphSizing", text, file);

    for (int k = 0; k < count; ++k) {
        char key[16];
        std::snprintf(key, sizeof key, "Grf%d", k + 1);
        // ReadChartConfig scans this same "id,code" form; an empty code leaves "12,", which still
        // gives back the id.
        std::snprintf(text, sizeof text, "%d,%s", config.indicatorIds[k], config.codes[k]);
        ProfileWriteText(section, key, text, file);
    }
}

void WriteChartListEntry(int chartNumber, const ChartData& chart, const std::string& groupFile) {
    char key[16];
    std::snprintf(key, sizeof key, "Chart%d", chartNumber);
    // The entry opens the chart again: the whole file name, not the symbol cut for display.
    const char* name = chart.fileName[0] ? chart.fileName : chart.symbol;
    const std::string value = FormatChartListEntry({name, SourceTypeCode(chart.sourceType), chart.directory});
    ProfileWriteText("Charts", key, value.c_str(), groupFile);
}

ChartConfig CollectChartConfig(WindowHandle chartWindow, const ChartData& chart) {
    ChartConfig config;
    config.minimized = IsWndMinimized(chartWindow);
    config.window = GetWindowRect(chartWindow);
    config.dataContext = chart.period;
    config.graphCount = chart.graphCount;
    config.zoomType = chart.zoomType;
    for (int i = 0; i < GraphSizingCount; ++i) config.graphSizing[i] = chart.graphSizing[i];
    // Bounded here because graphCount was copied unchecked above; WriteChartConfig does its own
    // check on it.
    for (int k = 0; k < MaxIndicatorPanes && k < chart.graphCount; ++k) {
        config.indicatorIds[k] = chart.indicatorIds[k];
        WindowHandle pane = chart.indicatorGraphs[k];
        WindowHandle plot = pane ? messages::GetPlotWindow(pane) : nullptr;
        char code[64] = {};
        if (plot) messages::GetIndicatorCode(plot, code);
        // Cuts the answer to 15 characters and a terminator. A slot without a pane or plot gets an
        // empty code.
        std::snprintf(config.codes[k], CodeSize, "%s", code);
    }
    return config;
}

void SaveChartConfig(WindowHandle chartWindow, const ChartData& chart, const char* section, int target) {
    // One save, one replacement of each file: a kill during it leaves the old section or the new one.
    ProfileBatch batch;
    const SettingsFiles files = CurrentSettingsFiles();
    SettingsSection where;
    const char* token = section;
    if (target == SaveStandardDefault) {
        where = {DefaultChartSection, files.settingsFile};
        token = StandardDefaultToken;
    } else if (target == SaveGroupDefault) {
        where = {DefaultChartSection, files.groupFile};
        token = GroupDefaultToken;
    } else {
        where = {ChartSectionName(section), files.groupFile};
        // Only a save under a chart number touches the group's chart list; saving either default
        // leaves it alone.
        WriteChartListEntry(target, chart, files.groupFile);
    }

    WriteChartConfig(CollectChartConfig(chartWindow, chart), where);

    // The graphs come after WriteChartConfig, whose deletion of the section would take their keys
    // with it. They are given the token, not the section name, to tell the save targets apart.
    if (chart.priceGraph) messages::SaveGraphSettings(chart.priceGraph, token);
    for (int k = 0; k < MaxIndicatorPanes && k < chart.graphCount; ++k)
        if (chart.indicatorGraphs[k]) messages::SaveGraphSettings(chart.indicatorGraphs[k], token);

}

int SaveChartAsDefault(WindowHandle chartWindow, const ChartData& chart) {
    const MsgResult choice = RunDialog(chartWindow, SaveDefaultTemplate(), SaveDefaultProc);
    // 0 stands for no save, so Cancel and every result not matched below leave the files
    // untouched.
    int target = 0;
    if (choice == StandardDefaultButton) target = SaveStandardDefault;
    else if (choice == GroupDefaultButton && !CurrentGroupFile().empty()) target = SaveGroupDefault;
    if (target != 0) SaveChartConfig(chartWindow, chart, chart.symbol, target);
    return target;
}
