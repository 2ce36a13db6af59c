/*
 * Drives the chart readers for the tests in two ways: Load goes through LoadChart with message
 * boxes diverted into a string, while ReadRaw calls a DataReader directly. Both first fill the
 * open request for the source, directory and name. Load passes the captured text through the
 * file-wide g_message, so two loads must not overlap. ScratchDir supplies the files to read and
 * deletes them when it is destroyed.
 */
#include "reader_fixture.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/message_box.h"
#include "sources/fuzz/reader_fuzz.h"
#include "sources/reader_table.h"

namespace {

void RemoveTree(const std::string& path) {
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            std::string child = path + "/" + name;
            struct stat st;
            // lstat does not follow links, so a symbolic link to a directory is unlinked instead
            // of having its target emptied.
            if (lstat(child.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) RemoveTree(child);
            else unlink(child.c_str());
        }
        closedir(dir);
    }
    rmdir(path.c_str());
}

std::string g_message;

int CaptureMessage(WindowHandle, const char* text, const char*, unsigned) {
    g_message = text ? text : "";
    return IdOk;
}

// strchr also finds the terminating zero, so a zero character has to be ruled out first.
bool IsDateLetter(char c) { return c && std::strchr("DdWwMmQqYy", c); }

}  // namespace

ScratchDir::ScratchDir() {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/vexlar-readers-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "";
}

ScratchDir::~ScratchDir() {
    if (!path_.empty()) RemoveTree(path_);
}

void ScratchDir::Write(const std::string& name, const std::string& bytes) const {
    FILE* f = std::fopen((*this / name).c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string ScratchDir::MakeDir(const std::string& name) const {
    mkdir((*this / name).c_str(), 0755);
    return *this / name;
}

std::vector<std::int32_t> Loaded::Series(int index) const {
    if (!chart.present[index]) return {};
    return std::vector<std::int32_t>(chart.series[index].begin(), chart.series[index].begin() + chart.count);
}

Loaded Load(int sourceType, const std::string& directory, const std::string& name, int maxData) {
    FillOpenRequest(sourceType, directory, name);
    GlobalOptions().maxData = maxData;
    // Cleared so that a load that shows no box reports an empty message, not the one before.
    g_message.clear();
    SetMessageBoxImpl(CaptureMessage);
    Loaded result;
    result.ok = LoadChart(nullptr, result.chart, maxData, PeriodDaily);
    SetMessageBoxImpl(nullptr);
    result.message = g_message;
    return result;
}

RawRead ReadRaw(int sourceType, const std::string& directory, const std::string& name) {
    FillOpenRequest(sourceType, directory, name);
    RawRead raw;
    const DataReader* reader = ReaderForSource(sourceType);
    // A failed Open is still followed by Close, so every reader's Close must tolerate that.
    if (!reader || !(raw.opened = reader->Open())) {
        if (reader) reader->Close();
        return raw;
    }
    std::int32_t extent = -1;
    raw.count = reader->CountRecords(&extent);
    char format[FormatSize] = {};
    reader->ReadLayout(format, &raw.period);
    raw.layout = format;
    for (std::int32_t i = 0; i < raw.count; ++i) {
        // Refused records are skipped, so values can hold fewer entries than count.
        if (!reader->NextRecord()) continue;
        std::vector<double> record;
        for (char c : raw.layout)
            record.push_back(IsDateLetter(c) ? Ymd(reader->ReadDate(c)) : reader->ReadValue(c));
        raw.values.push_back(record);
    }
    reader->Close();
    return raw;
}
