// A frame started offscreen in a program directory of its own, with a stand-in
// chart window class: it answers 1029 with its ChartData, records the commands and
// the request it was created from, and fails its creation for a file named FAIL*.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/frame.h"
#include "vocabulary/messages.h"
#include "app/startup.h"
#include "chart/chart_data.h"
#include "chart/data_reader.h"
#include "graph/graph_settings.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"

// Runs a real frame against chart windows handled by a small fake procedure. SetUp writes the
// settings file, installs the class registrar and the message box callback, and then starts the
// frame; a test opens files and sends commands, then reads back what FakeChartProc stored under
// the window handle. The chart map, source period, shown messages and answer are statics shared by
// the whole test process. SetUp resets all but the chart map, whose entries go with MsgDestroy.
struct FakeChart {
    ChartData data;
    OpenRequest request;
    std::vector<int> commands;
    int paneReplacements = 0;
};

inline std::map<WindowHandle, FakeChart>& FakeCharts() {
    static std::map<WindowHandle, FakeChart> charts;
    return charts;
}

// The period of the data the next fake chart is loaded from.
inline std::int16_t& NextSourcePeriod() {
    static std::int16_t period = PeriodDaily;
    return period;
}

inline MsgResult FakeChartProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    switch (msg) {
        case MsgCreate: {
            const OpenRequest& r = CurrentOpenRequest();
            // The comparison covers four characters and minds case. Returning before the map is
            // touched means a refused window leaves no entry behind.
            if (std::strncmp(r.fileName, "FAIL", 4) == 0) return -1;
            FakeChart& c = FakeCharts()[w];
            c.request = r;
            c.data.sourcePeriod = NextSourcePeriod();
            return 0;
        }
        case MsgDestroy: FakeCharts().erase(w); return 0;
        // The address stays good while other charts come and go, because std::map does not move
        // its nodes; it ends when MsgDestroy erases this entry.
        case MsgGetChartData: return reinterpret_cast<MsgResult>(&FakeCharts()[w].data);
        case MsgCommand: FakeCharts()[w].commands.push_back(ParamLowUnsigned(wp)); return 0;
        case MsgReplacePanes: ++FakeCharts()[w].paneReplacements; return 0;
        default: return DefaultWndProc(w, msg, wp, lp);
    }
}

inline bool RegisterFakeChartClass() {
    WindowClass cls;
    cls.name = ChartClassName;
    cls.proc = FakeChartProc;
    return RegisterWindowClass(cls);
}

struct ShownMessage {
    std::string text, caption;
    unsigned flags;
};

inline std::vector<ShownMessage>& ShownMessages() {
    static std::vector<ShownMessage> shown;
    return shown;
}
inline int& MessageBoxAnswer() {
    static int answer = IdOk;
    return answer;
}

class FrameTest : public ::testing::Test {
protected:
    TempDir home;

    // Settings lines of section "Main" written before the frame starts.
    virtual std::string MainSettings() const { return ""; }

    void SetUp() override {
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        // The settings have to be on disk before StartFrameForTests below, since the frame reads
        // them as it starts.
        home.Write("VEXLAR.INI", "[Main]\n" + MainSettings());
        ProfileFlushCache();
        SetCurrentGroupFile("");
        SetChartClassRegistrar(RegisterFakeChartClass);
        SetGroupHooks(GroupHooks{});
        NextSourcePeriod() = PeriodDaily;
        StartPlatform();
        ShownMessages().clear();
        MessageBoxAnswer() = IdOk;
        // The answer is looked up when the box is shown, so a test can change MessageBoxAnswer()
        // between two prompts.
        SetMessageBoxImpl([](WindowHandle, const char* text, const char* caption, unsigned flags) {
            ShownMessages().push_back({text, caption, flags});
            return MessageBoxAnswer();
        });
        frame = StartFrameForTests();
        ASSERT_NE(frame, nullptr);
        menu = GetWindowMenu(frame);
        client = MdiClientOf(frame);
    }

    void TearDown() override {
        // Tests of Exit have already destroyed the frame by now. For the others the prompt is
        // switched off first, so a group left modified asks nothing.
        if (IsWnd(frame)) {
            GlobalOptions().promptGroup = 0;
            DestroyWnd(frame);
        }
        ProcessPendingMessages();
        SetMessageBoxImpl(nullptr);
        SetGroupHooks(GroupHooks{});
        SetCurrentGroupFile("");
    }

    WindowHandle Open(const std::string& path) {
        WindowHandle chart = OpenDataFile(path);
        ProcessPendingMessages();
        return chart;
    }

    void Command(int command) { SendMsg(frame, MsgCommand, command, 0); }

    WindowHandle frame = nullptr;
    WindowHandle client = nullptr;
    MenuHandle menu = nullptr;
};
