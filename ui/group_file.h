// Chart groups on disk: the group list of section "Groups" in the settings file,
// the names of new group files, and the "Charts" section of a group file (what a
// save clears and in which order an opening runs its charts).
#pragma once
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "chartwin/chart_list_entry.h"

inline constexpr const char* UntitledGroupName = "Untitled";
inline constexpr int MaxGroupNameLength = 127;

// A group: its name and its file. In the settings file the file is a name in the
// program directory; the current group holds it as a full path.
struct GroupEntry {
    std::string name;
    std::string file;
    bool operator==(const GroupEntry&) const = default;
};

// "name~file" ("~" in the settings file, a tab in the dialog's list). The file is
// taken after the last separator, so a name may hold one; false without a separator.
bool ParseGroupEntry(const std::string& text, char separator, GroupEntry* entry);
std::string FormatGroupEntry(const GroupEntry& entry, char separator);

// "Group1", "Group2", ... of section "Groups" up to the first empty value; entries
// without "~" are skipped.
std::vector<GroupEntry> ReadGroupList(const std::string& settingsFile);
// Replaces section "Groups" with the list, numbered from 1 without gaps, in one
// replacement of the file. False when the file could not be written.
bool WriteGroupList(const std::vector<GroupEntry>& groups, const std::string& settingsFile);
// Whether an entry other than the one at `index` names the same file.
bool GroupFileSharedByAnother(const std::vector<GroupEntry>& groups, std::size_t index);

// The clock-made file name of a group created at `when` (local time):
// "%m%d%H%M.%S" and "S", e.g. 12171025.54S for 17 December, 10:25:54.
std::string GroupFileNameAt(const std::tm& when);
// The name for a new group at `now`: the clock's name, or the next second's while a
// name is taken (an existing file, or one a listed group names), so that a new group
// never reuses another group's file.
std::string NewGroupFileName(std::time_t now, const std::function<bool(const std::string& name)>& taken);

// The values of "Chart1", "Chart2", ... of section "Charts" up to the first missing key.
std::vector<std::string> GroupChartEntries(const std::string& groupFile);
// The chart an entry names (its file name, or the symbol of files other programs
// wrote), without surrounding blanks; for an entry that does not read, its first
// comma-separated field.
std::string GroupChartSymbol(const std::string& entry);
// The section of the group file that holds the layout of the chart an entry names:
// the section of the symbol its chart gets (the name in upper case).
std::string GroupChartSection(const ChartListEntry& entry);
// The first n for which "Chart"n is missing.
int NextGroupChartNumber(const std::string& groupFile);

// The charts a group opens, in the order it opens them: first those whose section has
// no "HasReferenceRS", then those that refer to another chart. Entries that cannot be
// opened again (an unknown source "??", or no three fields) are left out and, when
// `unopenable` is given, named there (the chart's name, or the entry as written).
std::vector<ChartListEntry> GroupChartsToOpen(const std::string& groupFile,
                                              std::vector<std::string>* unopenable = nullptr);

// The first step of a save: the sections of the charts listed in "Charts" and
// "Charts" itself are deleted; "DefaultChart" and every other section stay.
void ClearGroupCharts(const std::string& groupFile);

// A group file by its name (*.[0-9][0-9]S, the pattern of clock-made names) or by
// its first line ("[Charts]").
bool IsGroupFileName(const std::string& path);
bool IsGroupFile(const std::string& path);
