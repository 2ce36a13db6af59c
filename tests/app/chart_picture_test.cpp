// Pictures of a chart in the program as a user has it: File > Save Chart Picture as
// SVG (read back: the title as text, the series as paths) and as PNG at a typed size,
// File > Copy Chart Picture's two clipboard targets, and the CSV of the visible records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "app/chart_integration.h"
#include "app/frame.h"
#include "app/menu_table.h"
#include "app/startup.h"
#include "chartwin/chart_window.h"
#include "output/chart_picture.h"
#include "output/export_writer.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/offscreen.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"
#include "ui/chart_picture_dialog.h"

namespace {

const std::string kSamples = VEXLAR_SOURCE_DIR "/samples";

// The text of each message box shown since the last clear, in order.
std::vector<std::string> g_said;
// What the test does in place of the user once a modal dialog is up. It must be set before a
// command that opens one, since calling an empty std::function throws.
std::function<void(WindowHandle)> g_act;

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Starts the program's frame on a temporary home directory with ACME.CSV open, and replaces
// message boxes and modal dialogs by functions, so no test waits for a user.
class ChartPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        home.Write("VEXLAR.INI", "[Main]\nWindowPos=0,0,1200,800\nPromptGroup=0\n");
        // The settings file has just been written, so cached settings must go before the platform
        // and the frame start and read them.
        ProfileFlushCache();
        StartPlatform();
        g_said.clear();
        // Each box is recorded and answered with OK.
        SetMessageBoxImpl([](WindowHandle, const char* text, const char*, unsigned) {
            g_said.push_back(text);
            return int(IdOk);
        });
        InstallChartIntegration();
        frame = StartFrameForTests();
        ASSERT_NE(frame, nullptr);
        SetModalDialogHook([](WindowHandle d, void*) { g_act(d); }, nullptr);
        chart = OpenDataFile(kSamples + "/ACME.CSV");
        ProcessPendingMessages();
        ASSERT_NE(chart, nullptr);
    }
    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        // TearDown also runs after a fatal failure in SetUp, so there may be no frame to destroy.
        if (IsWnd(frame)) DestroyWnd(frame);
        ProcessPendingMessages();
        SetMessageBoxImpl(nullptr);
        unsetenv("VEXLAR_HOME");
    }
    // Sends a menu command to the frame and works off the messages it leaves, so that its results
    // can be checked on return.
    void Command(int id) {
        SendMsg(frame, MsgCommand, static_cast<MsgParam>(id));
        ProcessPendingMessages();
    }
    TempDir home;
    WindowHandle frame = nullptr;
    WindowHandle chart = nullptr;
};

TEST_F(ChartPictureTest, SavedAsSvgTheTitleIsTextAndTheSeriesArePaths) {
    // Static, so the lambda can use it without a capture. It is read when the dialog runs, so it
    // must be set before Command.
    static std::string path;
    path = home.File("acme.svg");
    g_act = [](WindowHandle d) {
        EXPECT_EQ(GetWndText(d), "Save Chart Picture");
        EXPECT_EQ(GetDlgText(d, PictureFileEdit), "ACME.png");
        EXPECT_TRUE(IsDlgButtonChecked(d, PictureWindowSize));
        SetDlgText(d, PictureFileEdit, path);
        ClickDlgItem(d, IdOkButton);
    };
    Command(CmdSaveChartPicture);
    std::string svg;
    ASSERT_TRUE(ReadWholeFile(path, svg));
    // A client rectangle starts at 0,0, so right and bottom are the width and height.
    const Rect client = GetClientRect(chart);
    EXPECT_NE(svg.find("viewBox=\"0 0 " + std::to_string(client.right) + " " + std::to_string(client.bottom) + "\""),
              std::string::npos)
        << "the window's size";
    // The price graph's title is a text element, not pixels.
    EXPECT_TRUE(std::regex_search(svg, std::regex("<text[^>]*>\\s*ACME\\.CSV")));
    EXPECT_GE(Count(svg, "<text"), 10) << "value labels and dates too";
    const int paths = Count(svg, "<polyline") + Count(svg, "<path");
    const ChartData& data = *ChartDataOf(chart);
    // Both visible indexes are inclusive: records 10 to 19 are ten bars, and the bound here is 9.
    EXPECT_GE(paths, data.lastVisible - data.firstVisible) << "a path at least for each visible bar";
    EXPECT_LT(Count(svg, "<rect"), 200) << "lines are not stepped into pixels";
}

// One dialog run makes two refused attempts and a good one, so the count of two messages also
// shows that the final OK raised none.
TEST_F(ChartPictureTest, ATypedSizeAndWrongSizesOrNamesOfTheDialog) {
    static std::string path;
    path = home.File("typed");
    g_act = [](WindowHandle d) {
        CheckRadioButton(d, PictureWindowSize, PictureTypedSize, PictureTypedSize);
        SetDlgText(d, PictureFileEdit, "   ");
        ClickDlgItem(d, IdOkButton);  // no name: said, the dialog stays
        SetDlgText(d, PictureFileEdit, path);
        SetDlgText(d, PictureWidthEdit, "99");
        SetDlgText(d, PictureHeightEdit, "500");
        ClickDlgItem(d, IdOkButton);  // too narrow: said, the dialog stays
        EXPECT_EQ(GetDlgFocus(d), PictureWidthEdit);
        // Only the width is corrected; the height of 500 typed before the refusal must still be
        // there, as the size of the saved picture confirms.
        SetDlgText(d, PictureWidthEdit, "800");
        ClickDlgItem(d, IdOkButton);
    };
    Command(CmdSaveChartPicture);
    ASSERT_EQ(g_said.size(), 2u);
    Image png;
    ASSERT_TRUE(png.LoadPng(path + ".png")) << "a name without .png or .svg gets .png";
    EXPECT_EQ(png.Width(), 800);
    EXPECT_EQ(png.Height(), 500);
    // The typed name itself must not exist as a file: the picture goes only to the name with the
    // extension added.
    EXPECT_FALSE(FileExists(path));

    // The naming rule by cases: surrounding blanks go, .png and .svg count in any letter case and
    // stay as typed, another extension gets .png after it, and an empty name stays empty.
    const struct {
        const char* typed;
        const char* file;
    } names[] = {{"a.PNG", "a.PNG"}, {" b.svg ", "b.svg"}, {"c.Svg", "c.Svg"}, {"d.jpg", "d.jpg.png"}, {"", ""}};
    for (const auto& n : names) EXPECT_EQ(PictureFileName(n.typed), n.file) << n.typed;

    // A file that cannot be written is said, and nothing is left.
    path = home.File("no/such/folder/x.png");
    // Drops the two messages of the first run, which would upset the count below.
    g_said.clear();
    g_act = [](WindowHandle d) {
        SetDlgText(d, PictureFileEdit, path);
        ClickDlgItem(d, IdOkButton);
        // The failed write leaves the dialog open, so it has to be cancelled for the command to
        // return.
        ClickDlgItem(d, IdCancelButton);
    };
    Command(CmdSaveChartPicture);
    ASSERT_EQ(g_said.size(), 1u);
    EXPECT_NE(g_said[0].find("could not be written"), std::string::npos);
}

TEST_F(ChartPictureTest, CopyPutsThePictureAndTheVisibleRecordsAsCsvOnTheClipboard) {
    // Empties both clipboard targets first, so that what is read later can only come from the copy
    // command.
    SetClipboardPictureAndText(Image(), "");
    Command(CmdZoomIn);  // the most recent records at fixed spacing: part of the chart
    Command(CmdCopyChartPicture);
    const Image picture = ClipboardPicture();
    const Rect client = GetClientRect(chart);
    ASSERT_FALSE(picture.IsNull());
    EXPECT_EQ(picture.Width(), client.right);
    EXPECT_EQ(picture.Height(), client.bottom);
    const Image shown = RenderWindow(chart);
    // Each comparison adds 1 for a pixel that differs, so a failure tells how many do.
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) differing += picture.Pixel(x, y) != shown.Pixel(x, y);
    EXPECT_EQ(differing, 0) << "the chart as it is shown";

    const std::string text = ClipboardText();
    const ChartData& data = *ChartDataOf(chart);
    const int visible = data.lastVisible - data.firstVisible + 1;
    // The zoom must show some records but not all of them; with every record visible, a copy of
    // the whole series would pass as well.
    ASSERT_GT(visible, 10);
    ASSERT_LT(visible, data.count);
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Date,Open,High,Low,Close,Volume");
    EXPECT_EQ(Count(text, "\r\n"), visible + 1) << "the title line and one line per visible record";
    // The expected lines come from the program's own ExportLine, so this checks which records are
    // copied and where they stand, not how numbers are written.
    const std::string first = ExportLine(data, data.firstVisible, "DOHLCV", "");
    const std::string last = ExportLine(data, data.lastVisible, "DOHLCV", "");
    // The line ends on both sides make this match a whole line, not part of a longer one.
    EXPECT_NE(text.find("\r\n" + first + "\r\n"), std::string::npos) << first;
    // The last record and its two-character line end must close the text: a 40-character line
    // starts 42 characters before the end.
    EXPECT_EQ(text.substr(text.size() - last.size() - 2), last + "\r\n");
}

}  // namespace
