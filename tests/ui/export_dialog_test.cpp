// The "Export Chart Data" dialog driven as a user would: its start state, the
// radio buttons, the checks with their messages, the range, Browse and the two
// export buttons, over a window that answers 1029 with a loaded chart; and the
// service's EXPORT over the same window.
#include "ui/export_dialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "chart/dates.h"
#include "chart/load_fixture.h"
#include "chart/text.h"
#include "output/chart_export_command.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {

// Opens the export dialog over a stub chart window and lets each test act on its controls through
// a script, then compares the labels, the captured messages and the bytes written to the temporary
// directory. Run stores the script and opens the dialog; the modal hook set in SetUp calls the
// script and ends the dialog, so Run can return. The stub window hands out this pointer, which
// SetUp points at the fixture's chart before any dialog opens.
ChartData* g_chart = nullptr;

// The chart's address travels as the message result; ownership stays with the fixture.
MsgResult StubChartProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgGetChartData) return reinterpret_cast<MsgResult>(g_chart);
    return DefaultWndProc(w, msg, wp, lp);
}

// The modal hook is a lambda without captures, so it finds the current script through this shared
// object.
std::function<void(WindowHandle)>& Script() {
    static std::function<void(WindowHandle)> script;
    return script;
}

class ExportDialogTest : public LoadTest {
protected:
    void SetUp() override {
        StartPlatform();  // first: it installs the display's message box, which the fixture replaces
        LoadTest::SetUp();
        SetDisplayDateForm('0');
        // Three daily records with closes 10.75, 11.875 and 11, which the export test below
        // expects again in its file.
        ASSERT_NE(LoadText("DOHLCV\n1/5/98,10.5,11,10,10.75,1000\n1/6/98,10.75,12,10.5,11.875,1200\n"
                           "1/7/98,11,11.5,10.25,11,900\n"),
                  0);
        CopyText(chart->symbol, SymbolSize, "DATA.CSV");
        g_chart = chart.get();
        // SetUp runs before each test but a registered class lasts beyond one, so only the first
        // test registers it.
        if (!IsWindowClassRegistered("VxStubChart")) {
            WindowClass cls;
            cls.name = "VxStubChart";
            cls.proc = StubChartProc;
            RegisterWindowClass(cls);
        }
        window = CreateWnd("VxStubChart", "chart", 0, Rect{0, 0, 100, 100}, nullptr, 0);
        CapturedMessages().clear();
        // Ending the dialog after the script releases the modal call even if the script clicked
        // nothing that closes it.
        SetModalDialogHook([](WindowHandle dialog, void*) {
            if (Script()) Script()(dialog);
            EndDialog(dialog, 0);
        }, nullptr);
    }
    // The script may hold references to locals of the finished test, so it is dropped here. The
    // window goes before the fixture's teardown because its procedure answers with the fixture's
    // chart.
    void TearDown() override {
        SetModalDialogHook(nullptr, nullptr);
        SetCommonDialogHook(nullptr, nullptr);
        Script() = nullptr;
        DestroyWnd(window);
        LoadTest::TearDown();
    }
    void Run(std::function<void(WindowHandle)> script) {
        Script() = std::move(script);
        RunExportDialog(window);
    }
    WindowHandle window = nullptr;
};

TEST_F(ExportDialogTest, StartsWithQuickenAllAndTheChartsFormat) {
    // Without this flag the test would pass with no checks made if the dialog never opened.
    bool ran = false;
    Run([&](WindowHandle d) {
        ran = true;
        EXPECT_EQ(GetWndText(d), "Export Chart Data");
        EXPECT_EQ(GetDlgText(d, ExportChartSymbol), "DATA.CSV");
        EXPECT_EQ(GetDlgText(d, ExportRecordLine), "3 Records - 01/05/1998 to 01/07/1998");
        EXPECT_EQ(GetDlgText(d, ExportLayoutEdit), "DOHLCV");
        EXPECT_TRUE(IsDlgButtonChecked(d, ExportQuickenRadio));
        EXPECT_TRUE(IsDlgButtonChecked(d, ExportAllRadio));
        // Layout and header belong to the ASCII format and the two dates to the range choice, so
        // all are disabled while Quicken and All are selected.
        for (int id : {ExportLayoutEdit, ExportLayoutLabel, ExportHeaderCheck, ExportRangeStart, ExportRangeEnd})
            EXPECT_FALSE(IsDlgItemEnabled(d, id)) << id;
        ClickDlgItem(d, ExportAsciiRadio);
        ClickDlgItem(d, ExportRangeRadio);
        for (int id : {ExportLayoutEdit, ExportLayoutLabel, ExportHeaderCheck, ExportRangeStart, ExportRangeEnd})
            EXPECT_TRUE(IsDlgItemEnabled(d, id)) << id;
        ClickDlgItem(d, ExportQuickenRadio);
        ClickDlgItem(d, ExportAllRadio);
        EXPECT_FALSE(IsDlgItemEnabled(d, ExportLayoutEdit));
        EXPECT_FALSE(IsDlgItemEnabled(d, ExportRangeStart));
    });
    EXPECT_TRUE(ran);
}

TEST_F(ExportDialogTest, ChecksTellWhyAndExportNothing) {
    Run([&](WindowHandle d) {
        ClickDlgItem(d, ExportNewButton);  // no file name
        SetDlgText(d, ExportFileName, dir.File("out.csv"));
        ClickDlgItem(d, ExportNewButton);  // Quicken without a symbol
        ClickDlgItem(d, ExportAsciiRadio);
        SetDlgText(d, ExportLayoutEdit, "DOHLCZ");
        ClickDlgItem(d, ExportNewButton);
        SetDlgText(d, ExportLayoutEdit, "DI");
        ClickDlgItem(d, ExportAppendButton);
        SetDlgText(d, ExportLayoutEdit, "DC");
        ClickDlgItem(d, ExportRangeRadio);
        SetDlgText(d, ExportRangeStart, "98-01-05");
        ClickDlgItem(d, ExportNewButton);
        SetDlgText(d, ExportRangeStart, "980107");
        SetDlgText(d, ExportRangeEnd, "19980105");  // inverted
        ClickDlgItem(d, ExportNewButton);
    });
    EXPECT_EQ(CapturedMessages(),
              (std::vector<std::string>{
                  "Export: An export file name must be specified.",
                  "Export: A symbol must be specified for Quicken export.",
                  "Export: Valid format characters are '$DTWMQYVOHLCIX0123456789'.",
                  "Export: Selected data format is not supported using the existing chart's data!",
                  "Export: Range dates are written YYMMDD or YYYYMMDD.",
                  "Export: No records were exported to " + dir.File("out.csv") + "!",
              }));
    EXPECT_EQ(dir.Read("out.csv"), "");  // nothing wrote to it
}

TEST_F(ExportDialogTest, NothingExportedKeepsTheOldFileAndTheSymbolIsCut) {
    dir.Write("old.csv", "OLD,1.000,01/02/1990\n");
    Run([&](WindowHandle d) {
        SetDlgText(d, ExportFileName, dir.File("old.csv"));
        SetDlgText(d, ExportSymbolEdit, "ABCDEFGHIJKLMNOPQRST");
        ClickDlgItem(d, ExportRangeRadio);
        SetDlgText(d, ExportRangeStart, "20300101");  // after the last record
        ClickDlgItem(d, ExportNewButton);
        EXPECT_EQ(dir.Read("old.csv"), "OLD,1.000,01/02/1990\n");
        SetDlgText(d, ExportRangeStart, "");
        SetDlgText(d, ExportRangeEnd, "980105");
        ClickDlgItem(d, ExportNewButton);
    });
    EXPECT_EQ(dir.Read("old.csv"), "ABCDEFGHIJKLMNO,10.750,01/05/1998\n");
    ASSERT_EQ(CapturedMessages().size(), 2u);
    EXPECT_EQ(CapturedMessages()[0], "Export: No records were exported to " + dir.File("old.csv") + "!");
}

TEST_F(ExportDialogTest, ExportNewThenAppendWithHeaderAndRange) {
    const std::string chosen = dir.File("Chosen.Csv");  // the chooser's answer keeps its case
    // The hook gets the chosen path through its context pointer and only reads it; the cast is
    // there because that pointer is not const.
    SetCommonDialogHook([](CommonDialogCall& call, void* context) {
        EXPECT_EQ(call.kind, CommonDialogKind::SaveFileName);
        EXPECT_EQ(call.request->fileName, "*.CSV;*.ASC;*.TXT");
        EXPECT_EQ(call.request->defaultExtension, "CSV");
        *call.path = *static_cast<const std::string*>(context);
        return true;
    }, const_cast<std::string*>(&chosen));
    Run([&](WindowHandle d) {
        ClickDlgItem(d, ExportBrowseButton);
        EXPECT_EQ(GetDlgText(d, ExportFileName), chosen);
        SetDlgText(d, ExportSymbolEdit, "ACME");
        ClickDlgItem(d, ExportNewButton);  // Quicken, all records
        ClickDlgItem(d, ExportAsciiRadio);
        // In the rows expected below, $ gives ACME, D7 the date as 19980106 and C the close as
        // 11.875.
        SetDlgText(d, ExportLayoutEdit, "$D7C");
        CheckDlgButton(d, ExportHeaderCheck, true);
        ClickDlgItem(d, ExportRangeRadio);
        SetDlgText(d, ExportRangeStart, "19980106");  // the end stays empty: the last record
        ClickDlgItem(d, ExportAppendButton);
    });
    // The three Quicken rows must survive the append. The header line is the layout text itself,
    // and the range starting on January 6 leaves two of the three records.
    EXPECT_EQ(dir.Read("Chosen.Csv"), "ACME,10.750,01/05/1998\nACME,11.875,01/06/1998\nACME,11.000,01/07/1998\n"
                                      "$D7C\nACME,19980106,11.875\nACME,19980107,11.000\n");
    ASSERT_EQ(CapturedMessages().size(), 2u);
    EXPECT_EQ(CapturedMessages()[0], "Export: The export of 3 ASCII records (01/05/1998 to 01/07/1998) to file " +
                                         chosen + " was completed successfully!");
    EXPECT_EQ(CapturedMessages()[1], "Export: The export of 2 ASCII records (01/06/1998 to 01/07/1998) to file " +
                                         chosen + " was completed successfully!");
}

// The service's EXPORT runs the same writer over the same stub chart: its layout is
// checked as the dialog checks it, and what it refuses or finds no record for leaves
// the file as it was.
TEST_F(ExportDialogTest, ServiceExportChecksTheLayoutAndKeepsTheFile) {
    const std::string file = dir.File("svc.csv");
    dir.Write("svc.csv", "OLD\n");
    auto exportCommand = [&](const std::string& args) {
        return RunChartExportCommand(window, ("[EXPORT(" + file + "," + args + ")]").c_str());
    };
    for (const char* refused : {"S,DI,,,N", "S,DOHLCZ,,,N", ",$DC,,,N", "S,DCDCDCDCDCDCDCDC,,,N",
                                "S,DC,20300101,,N", "S,DC,980107,980105,Y"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(exportCommand(refused), 0);
        EXPECT_EQ(dir.Read("svc.csv"), "OLD\n");
    }
    EXPECT_EQ(exportCommand("ABCDEFGHIJKLMNOPQRST,$D7C,980106,,N"), 2);
    EXPECT_EQ(dir.Read("svc.csv"), "OLD\nABCDEFGHIJKLMNO,19980106,11.875\nABCDEFGHIJKLMNO,19980107,11.000\n");
    EXPECT_TRUE(CapturedMessages().empty());
}

}  // namespace
