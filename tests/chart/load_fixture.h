// Loading ASCII files written by the tests, with the settings file in a private
// program directory and the message boxes captured.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "chart/data_reader.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "sources/reader_table.h"
#include "support/temp_dir.h"

// A function-local static, because the message handler below captures nothing and so cannot reach
// the fixture. Being inline, it is one list for all test files that include this header.
inline std::vector<std::string>& CapturedMessages() {
    static std::vector<std::string> messages;
    return messages;
}

// Base for tests that load a chart: write a file, call Load or LoadText, then look at chart and
// the captured messages.
class LoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VEXLAR_HOME", dir.path().c_str(), 1);
        // Settings are cached, so values read for an earlier test would otherwise survive the
        // change of directory.
        ProfileFlushCache();
        CapturedMessages().clear();
        SetMessageBoxImpl([](WindowHandle, const char* text, const char* caption, unsigned) {
            CapturedMessages().push_back(std::string(caption) + ": " + text);
            return 1;
        });
        GlobalOptions() = MainOptions{};
    }
    void TearDown() override {
        SetMessageBoxImpl(nullptr);
        unsetenv("VEXLAR_HOME");
    }

    void Settings(const std::string& text) { dir.Write("VEXLAR.INI", text); ProfileFlushCache(); }

    // Loads `name` from the test directory; the result of LoadChart.
    int Load(const std::string& name, int maxRecords = 512, int period = PeriodDaily) {
        // The request is shared by the whole program; it is cleared first so that no field of an
        // earlier load remains.
        OpenRequest& r = CurrentOpenRequest();
        r = OpenRequest{};
        std::snprintf(r.fileName, sizeof r.fileName, "%s", name.c_str());
        std::snprintf(r.directory, sizeof r.directory, "%s", dir.path().c_str());
        std::snprintf(r.symbol, sizeof r.symbol, "%s", name.c_str());
        r.sourceType = SourceAscii;
        return LoadChart(nullptr, *chart, maxRecords, period);
    }
    int LoadText(const std::string& text, int maxRecords = 512, int period = PeriodDaily) {
        dir.Write("DATA.CSV", text);
        return Load("DATA.CSV", maxRecords, period);
    }
    // Any count other than one gives a text such as "<2 messages>", which fails the comparison and
    // shows the count.
    std::string OnlyMessage() const {
        return CapturedMessages().size() == 1 ? CapturedMessages()[0] : "<" + std::to_string(CapturedMessages().size()) + " messages>";
    }
    std::int32_t At(int series, int index) const { return chart->series[series][index]; }

    TempDir dir;
    // One chart serves every load of a test, so a later load meets the series of the earlier one.
    std::unique_ptr<ChartData> chart = std::make_unique<ChartData>();
};
