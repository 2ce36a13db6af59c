// A program directory of its own, the global options at their defaults, message
// boxes recorded instead of shown, and a stand-in frame: a top-level window with an
// MDI client whose chart windows record message 1083 and whose own procedure
// records its size messages.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "chart/chart_data.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "vocabulary/messages.h"

struct ShownBox {
    std::string text, caption;
    unsigned flags;
};

struct UiRecord {
    std::vector<ShownBox> boxes;
    std::vector<MsgParam> relayouts;  // lParam of each 1083 a chart received
    int frameSizes = 0;
};
inline UiRecord& Recorded() {
    static UiRecord r;
    return r;
}

inline MsgResult RecordingChartProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgRelayout) Recorded().relayouts.push_back(lp);
    return DefaultWndProc(w, msg, wp, lp);
}

inline MsgResult RecordingFrameProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgSize) ++Recorded().frameSizes;
    return DefaultWndProc(w, msg, wp, lp);
}

class UiTest : public ::testing::Test {
protected:
    TempDir home;

    void SetUp() override {
        StartPlatform();
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        ProfileFlushCache();
        GlobalOptions() = MainOptions{};
        Recorded() = UiRecord{};
        SetMessageBoxImpl([](WindowHandle, const char* text, const char* caption, unsigned flags) {
            Recorded().boxes.push_back({text, caption, flags});
            return static_cast<int>(IdOk);
        });
        struct Class {
            const char* name;
            WindowProc proc;
        };
        for (const Class c : {Class{"TestUiFrame", RecordingFrameProc}, Class{"TestUiChart", RecordingChartProc}}) {
            if (IsWindowClassRegistered(c.name)) continue;
            WindowClass cls;
            cls.name = c.name;
            cls.proc = c.proc;
            RegisterWindowClass(cls);
        }
    }

    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        SetCommonDialogHook(nullptr, nullptr);
        SetMessageBoxImpl(nullptr);
        if (IsWnd(frame)) DestroyWnd(frame);
        ProcessPendingMessages();
        unsetenv("VEXLAR_HOME");
    }

    // The stand-in frame with `charts` chart windows; the records start empty.
    void MakeFrame(int charts) {
        frame = CreateWnd("TestUiFrame", "frame", StyleVisible, Rect{0, 0, 800, 600}, nullptr, 0);
        ASSERT_NE(frame, nullptr);
        MdiClientInfo info;
        client = CreateWnd("mdiclient", "", StyleChild | StyleVisible, GetClientRect(frame), frame, 1, &info);
        ASSERT_NE(client, nullptr);
        for (int i = 0; i < charts; ++i)
            ASSERT_NE(MdiCreateChild(client, "TestUiChart", "chart", 0, Rect{10, 10, 310, 210}, nullptr), nullptr);
        ProcessPendingMessages();
        Recorded().relayouts.clear();
        Recorded().frameSizes = 0;
    }

    std::string Key(const char* key) {
        ProfileFlushCache();
        return ProfileReadText("Main", key, "<absent>", home.File("VEXLAR.INI"));
    }

    WindowHandle frame = nullptr;
    WindowHandle client = nullptr;
};

// Runs `drive` inside the next modal dialog (it must end the dialog).
template <typename F>
void InsideDialog(F& drive) {
    SetModalDialogHook([](WindowHandle dialog, void* context) { (*static_cast<F*>(context))(dialog); }, &drive);
}
