// The text viewer and the help window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app_files.h"
#include "platform/files.h"
#include "platform/window.h"

namespace fs = std::filesystem;

namespace {

// Checks how a file is handed to the external text viewer, and how the help window finds a topic
// and places itself over its owner. Each test starts the platform and gets its own temporary
// folder, which TearDown removes. The viewer test puts a script in front on PATH and waits for the
// record it leaves, while the help tests open the window and read its state back through query
// functions.
class AppFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPlatform();
        // A fresh folder for every run: tests may run side by side, even the same test twice.
        char tmpl[] = "/tmp/vexlar-appfiles-XXXXXX";
        // mkdtemp overwrites the X characters in place, so the template has to be a writable
        // array.
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        fs::create_directories(dir / "bin");
    }
    void TearDown() override {
        std::error_code ec;
        // TearDown runs even if SetUp failed, and then dir may still be empty. The error code
        // keeps a failed removal from throwing.
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(AppFilesTest, ViewerGetsThePathAsOneArgumentAndMissingFilesFail) {
    // A stand-in viewer that records its arguments.
    fs::path viewer = dir / "bin" / "xdg-open";
    fs::path record = dir / "args.txt";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream out(viewer);
        // The record is written under another name and then moved, so it is complete as soon as it
        // exists, which is all the wait loop looks for.
        out << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << record.string() << ".tmp'\nmv '" << record.string()
            << ".tmp' '" << record.string() << "'\n";
    }
    fs::permissions(viewer, fs::perms::owner_all);
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);

    // A shell would split this name at the spaces and semicolon and expand $(id). The expected
    // count of 1 shows that it arrived whole.
    fs::path readme = dir / "READ ME; rm -rf x $(id).TXT";
    std::ofstream(readme) << "hello\n";
    EXPECT_TRUE(OpenInTextViewer(readme.string()));
    QElapsedTimer clock;
    clock.start();
    while (!fs::exists(record) && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::string args;
    ASSERT_TRUE(ReadWholeFile(record.string(), args));
    EXPECT_EQ(args, "1|" + readme.string() + "|");

    EXPECT_FALSE(OpenInTextViewer((dir / "missing.txt").string()));
    setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(AppFilesTest, HelpWindowShowsTheTextAtTheKeyword) {
    ShowHelpWindow(nullptr, "Vexlar Charts Help", "Contents\n\nOpening a chart\nIndicators\nRelative Strength\n",
                   "relative strength");
    EXPECT_TRUE(IsHelpWindowShown());
    EXPECT_EQ(HelpWindowSelectedLine(), 4);
    ShowHelpWindow(nullptr, "Vexlar Charts Help", "Contents\n", "no such topic");
    EXPECT_EQ(HelpWindowSelectedLine(), -1);
    CloseHelpWindow();
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsHelpWindowShown());
}

TEST_F(AppFilesTest, HelpWindowOpensOverItsOwner) {
    StartPlatform();
    WindowClass cls;
    cls.name = "VxHelpOwner";
    cls.proc = DefaultWndProc;
    RegisterWindowClass(cls);
    // The frame takes the screen (the offscreen screen is hardly larger than the help).
    WindowHandle owner = CreateWnd("VxHelpOwner", "frame", StyleVisible, GetScreenRect(), nullptr, 0);
    ASSERT_NE(owner, nullptr);
    ShowHelpWindow(owner, "Vexlar Charts Help", "Contents\n");
    const Rect help = HelpWindowRect();
    const Rect frame = GetWindowRect(owner);
    // An empty rectangle in the middle of the frame would pass the centre checks below.
    ASSERT_GT(help.right, help.left);
    EXPECT_NEAR((help.left + help.right) / 2, (frame.left + frame.right) / 2, 2);
    EXPECT_NEAR((help.top + help.bottom) / 2, (frame.top + frame.bottom) / 2, 2);
    EXPECT_GT(help.left, frame.left) << "over the frame, not at the screen's corner";
    // The help window goes before the frame that owns it.
    CloseHelpWindow();
    QCoreApplication::processEvents();
    DestroyWnd(owner);
}

}  // namespace
