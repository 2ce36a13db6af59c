/*
 * Reads and writes chart groups as numbered keys in profile files. The settings file lists the
 * groups as "name~file" under Group1, Group2 and so on; each group file lists its charts the same
 * way under Chart1, Chart2 and so on, with a section per chart for its layout. GroupChartEntries
 * does the reading for the functions that number, open or clear the charts of a group, so they
 * agree on where the list ends.
 */
#include "ui/group_file.h"

#include <cstdio>
#include <fstream>

#include "chart/data_reader.h"
#include "chart/text.h"
#include "graph/graph_settings.h"
#include "platform/profile.h"

namespace {

constexpr const char* GroupsSection = "Groups";
constexpr const char* ChartsSection = "Charts";
constexpr const char* HasReferenceKey = "HasReferenceRS";

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string Numbered(const char* stem, int n) { return stem + std::to_string(n); }

}  // namespace

bool ParseGroupEntry(const std::string& text, char separator, GroupEntry* entry) {
    // The last separator counts: "A~B~12171025.54S" gives the name "A~B" and the file
    // "12171025.54S".
    const std::size_t at = text.rfind(separator);
    if (at == std::string::npos) return false;
    *entry = GroupEntry{text.substr(0, at), text.substr(at + 1)};
    return true;
}

std::string FormatGroupEntry(const GroupEntry& entry, char separator) {
    return entry.name + separator + entry.file;
}

std::vector<GroupEntry> ReadGroupList(const std::string& settingsFile) {
    std::vector<GroupEntry> groups;
    for (int n = 1;; ++n) {
        const std::string value = ProfileReadText(GroupsSection, Numbered("Group", n).c_str(), "", settingsFile);
        // A gap ends the list: with Group1 and Group3 but no Group2, only Group1 is read.
        if (value.empty()) break;
        GroupEntry entry;
        if (ParseGroupEntry(value, '~', &entry)) groups.push_back(entry);
    }
    return groups;
}

bool WriteGroupList(const std::vector<GroupEntry>& groups, const std::string& settingsFile) {
    ProfileBatch batch;
    // The old section goes first; otherwise a list cut from three groups to two would leave the
    // old Group3 behind to be read again.
    ProfileDeleteSection(GroupsSection, settingsFile);
    for (std::size_t i = 0; i < groups.size(); ++i)
        ProfileWriteText(GroupsSection, Numbered("Group", static_cast<int>(i + 1)).c_str(),
                         FormatGroupEntry(groups[i], '~').c_str(), settingsFile);
    return batch.Commit();
}

// An index outside the list gives false.
bool GroupFileSharedByAnother(const std::vector<GroupEntry>& groups, std::size_t index) {
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (i != index && index < groups.size() && groups[i].file == groups[index].file) return true;
    return false;
}

std::string GroupFileNameAt(const std::tm& when) {
    char name[32];
    std::strftime(name, sizeof name, "%m%d%H%M.%S", &when);
    return std::string(name) + "S";
}

std::string NewGroupFileName(std::time_t now, const std::function<bool(const std::string&)>& taken) {
    // A day of seconds is far more than any run of taken names; the last one tried
    // is returned should every one be taken.
    std::string name;
    for (int step = 0; step < 86400; ++step) {
        // The step is added to the time, not to the text, so minutes, hours and days carry over:
        // when 12171025.59S is taken, 12171026.00S is tried next.
        const std::time_t at = now + step;
        std::tm local{};
        localtime_r(&at, &local);
        name = GroupFileNameAt(local);
        if (!taken(name)) break;
    }
    return name;
}

std::vector<std::string> GroupChartEntries(const std::string& groupFile) {
    std::vector<std::string> entries;
    for (int n = 1;; ++n) {
        // The default "\x01" tells a missing key from an empty value: an empty entry is kept and
        // the count goes on, unlike in ReadGroupList.
        const std::string value = ProfileReadText(ChartsSection, Numbered("Chart", n).c_str(), "\x01", groupFile);
        if (value == "\x01") break;
        entries.push_back(value);
    }
    return entries;
}

std::string GroupChartSymbol(const std::string& entry) {
    ChartListEntry chart;
    if (ParseChartListEntry(entry, &chart)) return chart.name;
    const std::string text = Trimmed(entry);
    // Without a comma the whole text is taken: find then gives npos, which substr reads as "to the
    // end".
    return Trimmed(text.substr(0, text.find(',')));
}

std::string GroupChartSection(const ChartListEntry& entry) {
    return ChartSectionName(UpperCase(entry.name).c_str());
}

int NextGroupChartNumber(const std::string& groupFile) {
    return static_cast<int>(GroupChartEntries(groupFile).size()) + 1;
}

std::vector<ChartListEntry> GroupChartsToOpen(const std::string& groupFile, std::vector<std::string>* unopenable) {
    std::vector<ChartListEntry> first, second;
    for (const std::string& value : GroupChartEntries(groupFile)) {
        ChartListEntry entry;
        if (!ParseChartListEntry(value, &entry) || SourceTypeFromCode(entry.tag.c_str()) < 0) {
            // The name may be empty when the entry did not parse; the raw value is reported then.
            if (unopenable) unopenable->push_back(entry.name.empty() ? value : entry.name);
            continue;
        }
        // Only the first character is looked at, so a longer value may be cut off without harm.
        char reference[16] = {};
        ProfileReadText(GroupChartSection(entry).c_str(), HasReferenceKey, "", reference, sizeof reference, groupFile);
        (reference[0] ? second : first).push_back(entry);
    }
    // Each part keeps the order of the file: with A, B and C listed and only B referring to
    // another chart, the result is A, C, B.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

void ClearGroupCharts(const std::string& groupFile) {
    ProfileBatch batch;
    for (const std::string& value : GroupChartEntries(groupFile)) {
        ChartListEntry entry;
        // An entry that does not parse still gives a section name through its first field, here
        // without the change to upper case.
        const std::string section =
            ParseChartListEntry(value, &entry) ? GroupChartSection(entry) : GroupChartSymbol(value);
        if (!section.empty()) ProfileDeleteSection(section.c_str(), groupFile);
    }
    // Deleted last, because this section names the others that have to go.
    ProfileDeleteSection(ChartsSection, groupFile);
}

bool IsGroupFileName(const std::string& path) {
    const std::size_t n = path.size();
    // The last four characters are indexed below, so ".54S" is the shortest name that can match.
    if (n < 4) return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return path[n - 1] == 'S' && digit(path[n - 2]) && digit(path[n - 3]) && path[n - 4] == '.';
}

bool IsGroupFile(const std::string& path) {
    if (IsGroupFileName(path)) return true;
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    // The first eight bytes must match exactly; a shorter file fails the read and is no group
    // file.
    return in.read(head, sizeof head) && std::string(head, sizeof head) == "[Charts]";
}
