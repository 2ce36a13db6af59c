// The options dialogs driven as a user would: what each shows, checks and writes,
// and what it refreshes afterwards.
#include <gtest/gtest.h>

#include "graph/paint.h"
#include "platform/offscreen.h"
#include "ui/chart_options_dialog.h"
#include "ui/font_options_dialog.h"
#include "ui/import_options_dialog.h"
#include "ui/line_style_list.h"
#include "ui/program_fonts.h"
#include "ui_fixture.h"

namespace {

// ---- Chart Options --------------------------------------------------------------------

TEST_F(UiTest, ChartOptionsShowTheOptionsAndOkWritesEveryKeyAndRefreshesTheCharts) {
    // Both values differ from those the Cancel test finds untouched (style 2, width 14 against
    // 10), so seeing 3 and 14 in the controls proves that the dialog fills itself from
    // GlobalOptions(). They are set before the dialog runs, because the driver reads the controls
    // as soon as it is open.
    MakeFrame(2);
    GlobalOptions().vertStyle = 3;
    GlobalOptions().pfMarkerWidth = 14;
    struct Seen {
        bool text3D, autoLabel, horzGrid;
        int horzStyle, vertStyle, styleItems;
        std::string shortScroll, pfWidth;
        bool blankShown, follow, scaleToVisible;
        std::string scaleText;
    } seen{};
    // Runs while the dialog is open. The controls are read first, since the clicks below change
    // them, and the results go to `seen` because the controls cannot be read once OK has closed
    // the dialog. The checks follow after the dialog returns.
    auto drive = [&](WindowHandle d) {
        seen = {IsDlgButtonChecked(d, ChartOpt3DText), IsDlgButtonChecked(d, ChartOptAutoLabel),
                IsDlgButtonChecked(d, ChartOptHorzGrid), LineStyleSelection(d, ChartOptHorzStyle, -1),
                LineStyleSelection(d, ChartOptVertStyle, -1), ListCount(d, ChartOptVertStyle),
                GetDlgText(d, ChartOptShortScroll), GetDlgText(d, ChartOptPFMarkerWidth),
                IsDlgItemVisible(d, ChartOptBlankSpaces), IsDlgButtonChecked(d, ChartOptFollowFiles),
                IsDlgButtonChecked(d, ChartOptScaleToVisible), GetDlgText(d, ChartOptScaleToVisible)};
        ClickDlgItem(d, ChartOptScaleToVisible);  // off
        ClickDlgItem(d, ChartOpt3DText);       // off
        ClickDlgItem(d, ChartOptFollowFiles);  // off
        ClickDlgItem(d, ChartOptStickyTools);  // on
        ChooseDlgListItem(d, ChartOptHorzStyle, 4);
        SetDlgText(d, ChartOptShortScroll, "7");
        SetDlgText(d, ChartOptLongScroll, "abc");  // no number: 0 in memory, written as typed
        ClickDlgItem(d, IdOkButton);
    };
    // The driver has to be handed over before the dialog is run: RunChartOptionsDialog returns
    // after the dialog has closed, and it is the driver that presses the button to close it.
    InsideDialog(drive);
    EXPECT_TRUE(RunChartOptionsDialog(frame, client));

    EXPECT_TRUE(seen.text3D);
    EXPECT_FALSE(seen.autoLabel);
    EXPECT_TRUE(seen.horzGrid);
    EXPECT_EQ(seen.horzStyle, 2);
    EXPECT_EQ(seen.vertStyle, 3);
    EXPECT_EQ(seen.styleItems, 5);
    EXPECT_EQ(seen.shortScroll, "5");
    EXPECT_EQ(seen.pfWidth, "14");
    EXPECT_FALSE(seen.blankShown);
    EXPECT_TRUE(seen.follow);  // charts follow their files unless told otherwise
    EXPECT_TRUE(seen.scaleToVisible);  // ranges follow the view unless told otherwise
    EXPECT_EQ(seen.scaleText, "Scale to visible records");

    const MainOptions& o = GlobalOptions();
    EXPECT_EQ(o.text3D, 0);
    EXPECT_EQ(o.stickyTools, 1);
    EXPECT_EQ(o.horzStyle, 4);
    EXPECT_EQ(o.shortScroll, 7);
    EXPECT_EQ(o.longScroll, 0);
    EXPECT_EQ(o.followFiles, 0);
    EXPECT_EQ(o.scaleToVisible, 0);
    // Keys the driver left alone, such as VertGrid and PFMarkerWidth, are in the table too: OK
    // writes the whole set and not just the changes. LongScroll keeps the typed "abc" here
    // although the number in memory is 0.
    struct KeyValue {
        const char* key;
        const char* value;
    } written[] = {{"3DText", "0"},      {"3DRaisedText", "1"}, {"ColorPrinting", "0"},  {"PromptGroup", "1"},
                   {"StickyTools", "1"}, {"AutoLabel", "0"},    {"VScrollBar", "0"},     {"HorzGrid", "1"},
                   {"HorzStyle", "4"},   {"VertGrid", "1"},     {"VertStyle", "3"},      {"ShortScroll", "7"},
                   {"LongScroll", "abc"}, {"PFMarkerWidth", "14"}, {"BlankSpaces", "0"},
                   {"FollowFiles", "0"}, {"ScaleToVisible", "0"}};
    for (const KeyValue& kv : written) EXPECT_EQ(Key(kv.key), kv.value) << kv.key;

    // Both charts lay out again at their client size.
    ASSERT_EQ(Recorded().relayouts.size(), 2u);
    // A relayout carries the client width and height packed into one parameter, so the first
    // record must equal the packed size of the first chart. Two records match the two charts made
    // by MakeFrame(2).
    const Rect c = GetClientRect(MdiChildren(client)[0]);
    EXPECT_EQ(Recorded().relayouts[0], MakeParam(c.right, c.bottom));
}

TEST_F(UiTest, ChartOptionsCancelChangesNothing) {
    MakeFrame(1);
    // One check box, one list and one text field are changed, one of each kind of control, so that
    // a control which wrote its value at once instead of waiting for OK would show up in the
    // options or in the file.
    auto drive = [](WindowHandle d) {
        ClickDlgItem(d, ChartOptVScrollBar);
        ChooseDlgListItem(d, ChartOptVertStyle, 0);
        SetDlgText(d, ChartOptPFMarkerWidth, "30");
        ClickDlgItem(d, IdCancelButton);
    };
    InsideDialog(drive);
    EXPECT_FALSE(RunChartOptionsDialog(frame, client));
    EXPECT_EQ(GlobalOptions().vScrollBar, 0);
    EXPECT_EQ(GlobalOptions().vertStyle, 2);
    EXPECT_EQ(GlobalOptions().pfMarkerWidth, 10);
    EXPECT_TRUE(home.Read("VEXLAR.INI").empty());
    EXPECT_TRUE(Recorded().relayouts.empty());
}

// ---- File Import Options ----------------------------------------------------------------

// Types `units` into "Data Units" and presses OK; true when the dialog then closed.
bool TryDataUnits(const std::string& units) {
    // `closed` is taken right after OK and before the Cancel below. A refused value leaves the
    // dialog open, and without that Cancel RunImportOptionsDialog would not return. Taken any
    // later, it would be true for refused values as well.
    bool closed = false;
    auto drive = [&](WindowHandle d) {
        SetDlgText(d, ImportOptDataUnits, units);
        ClickDlgItem(d, IdOkButton);
        closed = !IsWndVisible(d);
        if (!closed) ClickDlgItem(d, IdCancelButton);
    };
    InsideDialog(drive);
    RunImportOptionsDialog(nullptr);
    return closed;
}

TEST_F(UiTest, DataUnitsFrom2To16384AreAccepted) {
    // The bounds are tested from both sides: 1 and 16385 are refused, 2 and 16384 accepted. The
    // empty text and "12x" show that the whole text has to be a number, since a parser that
    // stopped at the first letter would read 12 and accept it.
    struct Case {
        const char* units;
        bool accepted;
    } cases[] = {{"1", false}, {"16385", false}, {"-5", false}, {"", false}, {"12x", false},
                 {"2", true},  {"16384", true}};
    for (const Case& c : cases) {
        // Boxes and settings are emptied for each case, so that the one message box and the
        // "<absent>" key belong to the value just typed and not to an earlier one.
        Recorded().boxes.clear();
        home.Write("VEXLAR.INI", "");
        EXPECT_EQ(TryDataUnits(c.units), c.accepted) << c.units;
        if (c.accepted) {
            EXPECT_TRUE(Recorded().boxes.empty()) << c.units;
            EXPECT_EQ(Key("MaxData"), c.units);
            EXPECT_EQ(GlobalOptions().maxData, std::stoi(c.units));
        } else {
            ASSERT_EQ(Recorded().boxes.size(), 1u) << c.units;
            EXPECT_EQ(Recorded().boxes[0].text, "The supported data set range is 2 to 16,384 units.");
            EXPECT_EQ(Recorded().boxes[0].caption, "Error");
            // The mask is compared with itself, not with the whole flag word: the warning icon
            // must be there, while other flags, such as the choice of buttons, may be set beside
            // it.
            EXPECT_EQ(Recorded().boxes[0].flags & MbIconWarning, static_cast<unsigned>(MbIconWarning));
            EXPECT_EQ(Key("MaxData"), "<absent>") << "nothing is written: " << c.units;
        }
    }
}

TEST_F(UiTest, LayoutsOfValidCharactersAreWrittenAndAnInvalidOneStopsTheWriting) {
    struct Seen {
        std::string six;
        int focus = 0;
    } seen;
    auto drive = [&](WindowHandle d) {
        // The layout controls have consecutive ids starting at two fields, so a file with n fields
        // uses ImportOptFirstFormat + n - 2. Six fields are at + 4, and the refused seven-field
        // layout is at + 5, where the focus is expected later.
        seen.six = GetDlgText(d, ImportOptFirstFormat + 4);
        SetDlgText(d, ImportOptFirstFormat + 0, "D7C");      // 2 Field
        SetDlgText(d, ImportOptFirstFormat + 3, "DOHLCV2");  // 5 Field: digits are valid
        SetDlgText(d, ImportOptFirstFormat + 4, "D3OHLCV");  // 6 Field
        SetDlgText(d, ImportOptFirstFormat + 5, "DOHLCZ");   // 7 Field: Z is not a layout character
        SetDlgText(d, ImportOptFirstFormat + 6, "XDOHLCV");  // 8 Field, after the refused one
        ClickDlgItem(d, ImportOptSupportFraction);
        ClickDlgItem(d, IdOkButton);
        // The focus has to be read while the dialog is still open, because Cancel closes it. The
        // refused layout should have the focus, so that the user can correct it straight away.
        seen.focus = GetDlgFocus(d);
        if (IsWndVisible(d)) ClickDlgItem(d, IdCancelButton);
    };
    InsideDialog(drive);
    EXPECT_FALSE(RunImportOptionsDialog(nullptr));
    EXPECT_EQ(seen.six, "DOHLCV");  // the reader's default for six fields
    ASSERT_EQ(Recorded().boxes.size(), 1u);
    EXPECT_EQ(Recorded().boxes[0].text, "Valid format characters are '$DTWMQYVOHLCIX0123456789'.");
    EXPECT_EQ(Recorded().boxes[0].caption, "Data Format");
    EXPECT_EQ(seen.focus, ImportOptFirstFormat + 5);
    // What came before the refused field stays written.
    EXPECT_EQ(Key("MaxData"), "512");
    // The keys show the order of writing: data units and the fraction switch, then the layouts
    // from two fields up, then the directories. The check of a layout happens as its turn comes,
    // so DataFormat7 stops the run and neither DataFormat8 nor ASCIIDir is reached, although the
    // run as a whole returns false.
    EXPECT_EQ(Key("SupportFraction"), "1");
    EXPECT_EQ(Key("DataFormat2"), "D7C");
    EXPECT_EQ(Key("DataFormat5"), "DOHLCV2");
    EXPECT_EQ(Key("DataFormat6"), "D3OHLCV");
    EXPECT_EQ(Key("DataFormat7"), "<absent>");
    EXPECT_EQ(Key("DataFormat8"), "<absent>");
    EXPECT_EQ(Key("ASCIIDir"), "<absent>");
}

// An untouched default stays absent: written back, it would lose the date form "3"
// the reader gives files whose dates have no slash. Stored layouts are kept as
// they are, and a layout longer than the reader's ten characters is cut at 14.
TEST_F(UiTest, OkWithoutChangesKeepsTheReadersDefaultsAndTheStoredLayouts) {
    // The nine-field layout has 17 characters. Cut at 14 it keeps "XXDOHLCVI" and five of the
    // eight trailing X, which is the value expected below. The four-field one is short enough to
    // come back unchanged.
    home.Write("VEXLAR.INI", "[Main]\nDataFormat4=D4HLC\nDataFormat9=XXDOHLCVIXXXXXXXX\n");
    // The file was written directly and not through the profile functions, so their cache is
    // dropped to make the dialog read the new text.
    ProfileFlushCache();
    auto drive = [](WindowHandle d) { ClickDlgItem(d, IdOkButton); };
    InsideDialog(drive);
    EXPECT_TRUE(RunImportOptionsDialog(nullptr));
    EXPECT_EQ(Key("DataFormat4"), "D4HLC");
    EXPECT_EQ(Key("DataFormat9"), "XXDOHLCVIXXXXX");
    for (const char* key : {"DataFormat2", "DataFormat3", "DataFormat5", "DataFormat6", "DataFormat7", "DataFormat8"})
        EXPECT_EQ(Key(key), "<absent>") << key;
}

TEST_F(UiTest, DirectoriesLoseOneTrailingSlashAndKeepTheirCase) {
    home.Write("VEXLAR.INI", "[Main]\nCSIDir=/old/csi\n");
    ProfileFlushCache();
    std::string csiShown;
    auto drive = [&](WindowHandle d) {
        // The stored directory is read before anything is typed. It is then left alone, so finding
        // it unchanged after OK shows that an untouched field is written back as it was.
        csiShown = GetDlgText(d, ImportOptCSIDir);
        SetDlgText(d, ImportOptAsciiDir, "/home/Ann/Data/");
        SetDlgText(d, ImportOptTC2000Dir, "/srv/TC2000//");
        SetDlgText(d, ImportOptMetaStockDir, "/");
        ClickDlgItem(d, IdOkButton);
    };
    InsideDialog(drive);
    EXPECT_TRUE(RunImportOptionsDialog(nullptr));
    EXPECT_EQ(csiShown, "/old/csi");
    EXPECT_EQ(Key("ASCIIDir"), "/home/Ann/Data");
    EXPECT_EQ(Key("TC2000Dir"), "/srv/TC2000/");  // one slash only
    EXPECT_EQ(Key("MetaStockDir"), "/");          // the root stays the root
    EXPECT_EQ(Key("CSIDir"), "/old/csi");
    // A directory left empty is written as an empty key, unlike an untouched default layout, which
    // stays absent.
    EXPECT_EQ(Key("TechToolDir"), "");
}

TEST_F(UiTest, ImportOptionsCancelChangesNothing) {
    auto drive = [](WindowHandle d) {
        // 3000 lies within 2 to 16,384 and would be accepted on OK, so it is Cancel alone that
        // keeps maxData at 512.
        SetDlgText(d, ImportOptDataUnits, "3000");
        SetDlgText(d, ImportOptAsciiDir, "/tmp/x/");
        ClickDlgItem(d, IdCancelButton);
    };
    InsideDialog(drive);
    EXPECT_FALSE(RunImportOptionsDialog(nullptr));
    EXPECT_EQ(GlobalOptions().maxData, 512);
    EXPECT_TRUE(home.Read("VEXLAR.INI").empty());
}

// ---- Font Options -------------------------------------------------------------------

struct FontAnswers {
    std::vector<FontSpec> given;  // popped front to back; an empty list cancels
    int asked = 0;
};

// Takes the place of the font chooser for the dialog under test. The call is counted before it is
// judged, so a cancelled chooser counts too. Returning false means cancelled; otherwise the next
// prepared font is copied into the caller's FontSpec and removed from the list, which makes the
// order of the clicks decide which font goes where.
bool AnswerFont(CommonDialogCall& call, void* context) {
    auto& a = *static_cast<FontAnswers*>(context);
    ++a.asked;
    if (call.kind != CommonDialogKind::Font || a.given.empty()) return false;
    *call.font = a.given.front();
    a.given.erase(a.given.begin());
    return true;
}

FontSpec Face(const char* face, int height) {
    // Only face and height differ from the default frame font. The other fields keep its values,
    // which is why the two written keys below agree in everything but their first number and the
    // name.
    FontSpec f = DefaultFrameFont();
    f.face = face;
    f.height = height;
    return f;
}

class FontOptionsTest : public UiTest {
protected:
    // The dialog receives pointers to these three through Refs() and changes the chosen fonts in
    // place, so the tests can read the result here. They are members so that they outlive the
    // dialog.
    FontSpec label = DefaultFrameFont(), data = DefaultFrameFont(), status = DefaultFrameFont();
    ProgramFontRefs Refs() { return ProgramFontRefs{&label, &data, &status}; }
};

TEST_F(FontOptionsTest, LabelThenStatusFontThenOkRefreshesChartsAndFrame) {
    MakeFrame(2);
    // The answers are in the order of the clicks: the label button takes the first font, the
    // status button the second.
    FontAnswers answers{{Face("DejaVu Sans", -17), Face("DejaVu Serif", -11)}};
    SetCommonDialogHook(AnswerFont, &answers);
    auto drive = [](WindowHandle d) {
        ClickDlgItem(d, FontOptLabelButton);
        ClickDlgItem(d, FontOptStatusButton);
        ClickDlgItem(d, IdOkButton);
    };
    InsideDialog(drive);
    const int before = Recorded().frameSizes;
    EXPECT_EQ(RunFontOptionsDialog(frame, Refs()), FontChangeLabel | FontChangeStatus);

    // The height comes first and the face name last, with its space turned into an underscore.
    EXPECT_EQ(Key("LabelFont"), "-17,0,0,0,400,0,0,0,0,1,2,0,0,DejaVu_Sans");
    EXPECT_EQ(Key("StatusFont"), "-11,0,0,0,400,0,0,0,0,1,2,0,0,DejaVu_Serif");
    EXPECT_EQ(Key("DataFont"), "<absent>");
    EXPECT_EQ(label.face, "DejaVu Sans");
    EXPECT_EQ(status.height, -11);
    // The graphs' label font and its metrics follow at once.
    EXPECT_EQ(CurrentLabelFont().font.face, "DejaVu Sans");
    EXPECT_EQ(CurrentLabelFont().lineHeight, FontLineHeight(label));
    EXPECT_EQ(Recorded().relayouts.size(), 2u);
    EXPECT_GT(Recorded().frameSizes, before) << "the frame lays out its status bar again";
    // The label font is shared by the whole program, so the default is put back and its metrics
    // are worked out again. Otherwise later tests would lay out their graphs in DejaVu Sans.
    CurrentLabelFont().font = DefaultFrameFont();
    UpdateLabelFontMetrics();
}

TEST_F(FontOptionsTest, ACancelledChooserChangesNothing) {
    MakeFrame(1);
    FontAnswers answers;  // every chooser is cancelled
    SetCommonDialogHook(AnswerFont, &answers);
    auto drive = [](WindowHandle d) {
        ClickDlgItem(d, FontOptDataButton);
        ClickDlgItem(d, FontOptStatusButton);
        ClickDlgItem(d, IdOkButton);
    };
    InsideDialog(drive);
    // The result is a set of bits, one for each kind of font that changed. OK was pressed, yet
    // with both choosers cancelled no bit is set, and so nothing is written or refreshed.
    EXPECT_EQ(RunFontOptionsDialog(frame, Refs()), 0);
    EXPECT_EQ(answers.asked, 2);
    EXPECT_TRUE(home.Read("VEXLAR.INI").empty());
    EXPECT_TRUE(Recorded().relayouts.empty());
    EXPECT_EQ(Recorded().frameSizes, 0);
    EXPECT_EQ(data.face, "Courier");
}

// The data font refreshes the charts only; its sample is drawn in the new font.
TEST_F(FontOptionsTest, TheDataFontRefreshesTheChartsAndItsSample) {
    MakeFrame(1);
    FontAnswers answers{{Face("DejaVu Sans", -30)}};
    SetCommonDialogHook(AnswerFont, &answers);
    int inkBefore = 0, inkAfter = 0;
    // Counts the dark pixels inside a control. Pending messages are handled first so that a
    // repaint asked for by the click is done before the window is rendered. A pixel is dark when
    // its three channels add up to less than 300: black text counts, a light grey face of 192 each
    // (576) does not.
    auto ink = [](WindowHandle d, int id) {
        ProcessPendingMessages();
        const Image shot = RenderWindow(d);
        const Rect r = GetDlgItemRect(d, id);
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const Color p = shot.Pixel(x, y);
                dark += ColorRed(p) + ColorGreen(p) + ColorBlue(p) < 300;
            }
        return dark;
    };
    auto drive = [&](WindowHandle d) {
        inkBefore = ink(d, FontOptDataSample);
        ClickDlgItem(d, FontOptDataButton);
        inkAfter = ink(d, FontOptDataSample);
        ClickDlgItem(d, IdOkButton);
    };
    InsideDialog(drive);
    EXPECT_EQ(RunFontOptionsDialog(frame, Refs()), FontChangeData);
    EXPECT_GT(inkBefore, 50) << "the sample text is drawn";
    // Half as much ink again is asked for, in whole numbers: 101 pixels before need at least 152
    // after. A repaint in the old font would leave the count about where it was.
    EXPECT_GT(inkAfter, inkBefore * 3 / 2) << "in the larger font once chosen";
    EXPECT_EQ(Recorded().relayouts.size(), 1u);
    // The status bar does not use the data font, so the frame is not told to lay out again.
    EXPECT_EQ(Recorded().frameSizes, 0);
}

}  // namespace
