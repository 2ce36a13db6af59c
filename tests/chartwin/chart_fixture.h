// Chart windows over data files written by the tests: a private program directory,
// the message boxes captured, and a host window whose client area the chart fills.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vocabulary/messages.h"
#include "chart/chart_data.h"
#include "chart/data_reader.h"
#include "chart/dates.h"
#include "chartwin/chart_window.h"
#include "graph/graph_settings.h"
#include "graph/paint.h"
#include "graph/pane.h"
#include "platform/mdi.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/offscreen.h"
#include "platform/window.h"
#include "vocabulary/strings.h"
#include "support/temp_dir.h"

// As a local static of an inline function, the list is one and the same for every source file that
// includes this header. The message box hook fills it and SetUp empties it.
inline std::vector<std::string>& ChartMessages() {
    static std::vector<std::string> texts;
    return texts;
}

inline MsgResult ChartHostProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    return DefaultWndProc(w, msg, wParam, lParam);
}

// `n` weekday records from 1 December 1997 (a Monday), DOHLCV, closes wandering
// around 100.
inline std::string DailyText(int n, int startYear = 1997, int startMonth = 12, int startDay = 1) {
    std::string text = "DOHLCV\n";
    int day = DayNumber(startYear, startMonth, startDay);
    // `n` counts records, not calendar days: 60 of them from the default start end on Friday 20
    // February 1998. Holidays are not skipped.
    for (int i = 0; i < n; ++i) {
        while (Weekday(day) == 0 || Weekday(day) == 1) ++day;  // skip Saturday and Sunday
        const CalendarDate c = DateFromDayNumber(day);
        // The close depends on the index alone, so a longer text begins with the very prices of a
        // shorter one. For i = 6 it is 100 + 6 - 1.5 + 0.3 = 104.8.
        const double close = 100.0 + (i % 17) - (i % 5) * 1.5 + i * 0.05;
        char line[128];
        // CalendarDate counts years from 1900, hence the addition. Open and close lie between low
        // and high: the first record reads 99.50, 101.25, 98.50, 100.00.
        std::snprintf(line, sizeof line, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d\n", c.month, c.day, c.year + 1900,
                      close - 0.5, close + 1.25, close - 1.5, close, 1000 + 37 * (i % 11));
        text += line;
        ++day;
    }
    return text;
}

// A stand-in for a panel of the frame (data window, status bar) whose procedure
// records what the chart sends it.
// One daily record line "M/D/YYYY,open,high,low,close,volume" around a close, without a line end.
inline std::string RecordLine(int year, int month, int day, double close) {
    char text[128];
    std::snprintf(text, sizeof text, "%d/%d/%d,%.2f,%.2f,%.2f,%.2f,%d", month, day, year, close - 0.5, close + 1.0,
                  close - 1.0, close, 4000);
    return text;
}

// The class is registered on the first call only, so a later call with the same name and another
// procedure still gets windows run by the first one.
inline WindowHandle CreatePanelWindow(const char* className, WindowProc proc) {
    if (!IsWindowClassRegistered(className)) {
        WindowClass cls;
        cls.name = className;
        cls.proc = proc;
        RegisterWindowClass(cls);
    }
    return CreateWnd(className, "", 0, Rect{0, 0, 40, 40}, nullptr, 0);
}

// A test calls Settings if it needs any, then Open or OpenDaily, and works on the result through
// C() and Command(). SetUp and TearDown reset the options, hooks and environment that tests in one
// process share.
class ChartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        StartPlatform();
        ASSERT_TRUE(RegisterChartWindowClasses());
        // Window classes outlive a suite, so the next suite in the same process finds this one
        // already registered.
        if (!IsWindowClassRegistered("VxChartHost")) {
            WindowClass cls;
            cls.name = "VxChartHost";
            cls.proc = ChartHostProc;
            RegisterWindowClass(cls);
        }
    }
    void SetUp() override {
        // The variable is set before the flush, so whatever is read from then on comes from this
        // test's own directory.
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        ProfileFlushCache();
        GlobalOptions() = MainOptions{};
        SetCurrentGroupFile("");
        UpdateLabelFontMetrics();
        // Set after the metrics update, so the width is 60 whatever that call measured.
        CurrentLabelFont().labelWidth = 60;
        ChartMessages().clear();
        SetMessageBoxImpl([](WindowHandle, const char* text, const char*, unsigned) {
            ChartMessages().push_back(text ? text : "");
            return static_cast<int>(IdOk);
        });
        SetChartWindowHooks(ChartWindowHooks{});
    }
    void TearDown() override {
        // The windows go, and their last messages are handled, while the message capture and
        // private directory are still in place. IsWnd covers a host that the test has already
        // destroyed.
        if (host && IsWnd(host)) DestroyWnd(host);
        ProcessPendingMessages();
        SetChartWindowHooks(ChartWindowHooks{});
        SetMessageBoxImpl(nullptr);
        GlobalOptions() = MainOptions{};
        unsetenv("VEXLAR_HOME");
        ProfileFlushCache();
    }

    // This changes the file but not GlobalOptions(), so a test that needs a [Main] option in force
    // sets it there too.
    void Settings(const std::string& text) {
        home.Write("VEXLAR.INI", text);
        ProfileFlushCache();
    }
    void Request(const std::string& name) {
        OpenRequest& r = CurrentOpenRequest();
        // Clearing the shared request first keeps fields of an earlier open from leaking into this
        // one. A test may change the source type afterwards, before it creates the window.
        r = OpenRequest{};
        std::snprintf(r.fileName, sizeof r.fileName, "%s", name.c_str());
        std::snprintf(r.directory, sizeof r.directory, "%s", data.path().c_str());
        std::snprintf(r.symbol, sizeof r.symbol, "%s", name.c_str());
        r.sourceType = SourceAscii;
    }
    // Opens `name` of the data directory in a chart window whose client area is
    // width x height; the chart or nullptr.
    WindowHandle Open(const std::string& name, int width = 469, int height = 421) {
        // Opening again within one test drops the previous host first, so handles taken from the
        // earlier chart must not be used any more.
        if (host && IsWnd(host)) DestroyWnd(host);
        host = CreateWnd("VxChartHost", "host", StyleVisible, Rect{0, 0, width, height}, nullptr, 0);
        Request(name);
        chart = CreateChartWindow(host, name, 0);
        // Messages queued while the window was created are handled before the caller looks at the
        // chart.
        ProcessPendingMessages();
        return chart;
    }
    WindowHandle OpenDaily(int n, int width = 469, int height = 421) {
        data.Write("TEST.CSV", DailyText(n));
        return Open("TEST.CSV", width, height);
    }
    // The pointer is not checked, so a test must first assert that the chart opened.
    ChartData& C() { return *ChartDataOf(chart); }
    void Command(int id) { SendMsg(chart, MsgCommand, id); }
    Rect RectOf(WindowHandle w) { return GetWindowRect(w); }
    static int Height(const Rect& r) { return r.bottom - r.top; }
    static int Width(const Rect& r) { return r.right - r.left; }

    // Settings and data files live in separate directories, so writing settings is no change in
    // the directory of a followed file.
    TempDir home;
    TempDir data;
    WindowHandle host = nullptr;
    WindowHandle chart = nullptr;
};
