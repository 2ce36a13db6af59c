// Page Setup (command 537) and Printer Setup (512) through the frame: the dialog shows the settings of
// section "Main", refuses margins with string 35 and writes the keys on OK only.
#include "ui/page_setup_dialog.h"

#include "platform/common_dialogs.h"
#include "ui/printer_setup_dialog.h"

#include "app/menu_table.h"
#include "frame_fixture.h"
#include "output/print_job.h"
#include "platform/dialog.h"
#include "platform/print.h"
#include "vocabulary/strings.h"

namespace {

// Opens the setup dialogs through the frame's commands while a hook plays the user, then compares
// what the dialogs showed, the messages raised and the keys left in section "Main". Run puts the
// hook in place, sends the command and takes the hook away once the dialog has closed. The hooks
// capture nothing, so they hand their findings to the test through `seen` or static locals, which
// each test resets before its first Run. The program printer outlives a single Run, so tests that
// change its paper release it at the end.
class PageSetupTest : public FrameTest {
protected:
    // BotMargin is left out, so the dialog has to supply the default for it, and a later read can
    // tell whether the key was written at all.
    std::string MainSettings() const override {
        return "Header=Weekly review\nLftMargin=0.5\nRgtMargin=0.75\nTopMargin=1\nChartsPerPage=3\n";
    }
    // The fallback "<absent>" can't be mistaken for a value the tests store, so a key that was
    // never written shows up as such.
    std::string Key(const char* key) {
        ProfileFlushCache();
        return ProfileReadText("Main", key, "<absent>", home.File("VEXLAR.INI"));
    }
    // Runs Page Setup with `drive` as the user.
    void Run(ModalDialogHook drive, int command = CmdPageSetup) {
        // The hook must be set before the command, because the dialog is modal and Command returns
        // only after it has closed. Clearing it keeps a later dialog from being driven by this
        // test's steps.
        SetModalDialogHook(drive, nullptr);
        Command(command);
        SetModalDialogHook(nullptr, nullptr);
    }
};

// Filled while the dialog is open and checked after Run. The two vectors grow by one entry per
// recorded OK click, so their order is the order of the attempts.
struct Seen {
    std::string printer, header, margins[4];
    // Stays 0 if no layout button is checked.
    int checked = 0;
    std::vector<int> focusAfterRefusal;
    std::vector<std::size_t> messagesAfterOk;
};
// Static, so it keeps its contents from one test to the next; without the reset to Seen{} the
// vectors would go on growing.
Seen seen;

// The order left, right, top, bottom gives the indices of Seen::margins.
constexpr int MarginIds[] = {PageSetupLeftId, PageSetupRightId, PageSetupTopId, PageSetupBottomId};

TEST_F(PageSetupTest, ShowsTheSettingsRefusesMarginsOutOfRangeAndWritesThemAsTyped) {
    seen = Seen{};
    Run([](WindowHandle d, void*) {
        seen.printer = GetDlgText(d, PageSetupPrinterId);
        seen.header = GetDlgText(d, PageSetupHeaderId);
        for (int i = 0; i < 4; ++i) seen.margins[i] = GetDlgText(d, MarginIds[i]);
        // Relies on the ids of the four layout buttons being consecutive.
        for (int id = PageSetupOneId; id <= PageSetupFourId; ++id)
            if (IsDlgButtonChecked(d, id)) seen.checked = id;
        // Each refused value is checked in the order left, right, top, bottom.
        const struct {
            int id;
            const char* bad;
        } refusals[] = {{PageSetupRightId, "2.5"}, {PageSetupLeftId, "0.2"}, {PageSetupBottomId, "-3"},
                        {PageSetupTopId, "0"}};
        // Each round spoils one field, clicks OK and restores the good text, so the next refusal
        // can come only from its own field. A refused OK must leave the dialog open for this to
        // work.
        for (const auto& r : refusals) {
            const std::string good = GetDlgText(d, r.id);
            SetDlgText(d, r.id, r.bad);
            ClickDlgItem(d, IdOkButton);
            seen.messagesAfterOk.push_back(ShownMessages().size());
            seen.focusAfterRefusal.push_back(GetDlgFocus(d));
            SetDlgText(d, r.id, good);
        }
        // Both new values lie closer to zero than the refused 2.5 and -3, and this time OK has to
        // accept them.
        SetDlgText(d, PageSetupRightId, "2.0");
        SetDlgText(d, PageSetupBottomId, "-1.5");
        SetDlgText(d, PageSetupTopId, "nothing");  // no number: counts as 0.25
        SetDlgText(d, PageSetupHeaderId, "Month end");
        CheckRadioButton(d, PageSetupOneId, PageSetupFourId, PageSetupFourId);
        ClickDlgItem(d, IdOkButton);
    });
    // The expected text is built from the printer in use, so the test does not depend on which
    // printers a machine has.
    const PrinterDescription printer = DescribePrinter(ProgramPrinter());
    EXPECT_EQ(seen.printer, printer.name + " on " + printer.port);
    EXPECT_EQ(seen.header, "Weekly review");
    EXPECT_EQ(seen.margins[0], "0.5");
    EXPECT_EQ(seen.margins[1], "0.75");
    EXPECT_EQ(seen.margins[2], "1");
    EXPECT_EQ(seen.margins[3], "0.25") << "an absent margin shows its default";
    // ChartsPerPage=3 stands for two charts one above the other, not for three charts.
    EXPECT_EQ(seen.checked, PageSetupTopBottomId);

    // The message count is cumulative. That it is still 4 after the dialog has closed shows that
    // the last OK raised none.
    EXPECT_EQ(seen.messagesAfterOk, (std::vector<std::size_t>{1, 2, 3, 4})) << "one message per refusal";
    EXPECT_EQ(seen.focusAfterRefusal,
              (std::vector<int>{PageSetupRightId, PageSetupLeftId, PageSetupBottomId, PageSetupTopId}));
    ASSERT_EQ(ShownMessages().size(), 4u);
    EXPECT_EQ(ShownMessages()[0].text, StringText(35));
    EXPECT_EQ(ShownMessages()[0].caption, "Error");
    // Masked, so other flag bits may be set as well.
    EXPECT_EQ(ShownMessages()[0].flags & MbIconWarning, static_cast<unsigned>(MbIconWarning));

    EXPECT_EQ(Key("LftMargin"), "0.5");
    EXPECT_EQ(Key("RgtMargin"), "2.0");
    // The typed text is stored unchanged, even where it is no number; likewise "2.0" above is not
    // shortened to "2".
    EXPECT_EQ(Key("TopMargin"), "nothing");
    EXPECT_EQ(Key("BotMargin"), "-1.5");
    EXPECT_EQ(Key("Header"), "Month end");
    EXPECT_EQ(Key("ChartsPerPage"), "4");
    // OK has to update the options in memory as well as the stored keys.
    EXPECT_EQ(GlobalOptions().chartsPerPage, 4);
    EXPECT_EQ(GlobalOptions().pageArrangement, 1);
}

TEST_F(PageSetupTest, OppositeMarginsMeetingOnASmallPageAreRefusedAndCancelWritesNothing) {
    // On a page of 3 by 3 inches, 1.5 + 1.5 uses up the whole width. With the right margin at 1.0
    // the width passes (2.5), but 2 + 1 then uses up the height. The focus goes to the second
    // field of the pair, right or bottom.
    SetPaperSize(ProgramPrinter(), 3.0, 3.0);
    seen = Seen{};
    Run([](WindowHandle d, void*) {
        SetDlgText(d, PageSetupLeftId, "1.5");
        SetDlgText(d, PageSetupRightId, "1.5");
        ClickDlgItem(d, IdOkButton);
        seen.focusAfterRefusal.push_back(GetDlgFocus(d));
        SetDlgText(d, PageSetupRightId, "1.0");
        SetDlgText(d, PageSetupTopId, "2");
        SetDlgText(d, PageSetupBottomId, "1");
        ClickDlgItem(d, IdOkButton);
        seen.focusAfterRefusal.push_back(GetDlgFocus(d));
        CheckRadioButton(d, PageSetupOneId, PageSetupFourId, PageSetupSideBySideId);
        ClickDlgItem(d, IdCancelButton);
    });
    // Drops the small paper before the checks, since a failing ASSERT leaves the test at once and
    // would skip the release.
    ReleaseProgramPrinter();
    EXPECT_EQ(seen.focusAfterRefusal, (std::vector<int>{PageSetupRightId, PageSetupBottomId}));
    ASSERT_EQ(ShownMessages().size(), 2u);
    EXPECT_EQ(ShownMessages()[1].text, StringText(35));
    EXPECT_EQ(Key("LftMargin"), "0.5");
    EXPECT_EQ(Key("TopMargin"), "1");
    EXPECT_EQ(Key("ChartsPerPage"), "3");
    EXPECT_EQ(Key("BotMargin"), "<absent>");
}

// A stored header over 255 bytes is shown cut before the character the cut would split.
class LongHeaderPageSetupTest : public PageSetupTest {
protected:
    // The first accented letter takes bytes 255 and 256, so a cut at 255 would keep half of it;
    // the whole letter goes and 254 bytes remain.
    std::string MainSettings() const override { return "Header=" + std::string(254, 'h') + "\xC3\xA9t\xC3\xA9\n"; }
};

TEST_F(LongHeaderPageSetupTest, ShowsTheHeaderCutAtAWholeCharacter) {
    seen = Seen{};
    Run([](WindowHandle d, void*) {
        seen.header = GetDlgText(d, PageSetupHeaderId);
        ClickDlgItem(d, IdCancelButton);
    });
    ReleaseProgramPrinter();
    EXPECT_EQ(seen.header, std::string(254, 'h'));
}

// Printer Setup chooses the printer, the paper and the orientation; it prints nothing,
// and Page Setup shows the choice.
TEST_F(PageSetupTest, PrinterSetupChoosesPaperAndOrientationForLaterJobs) {
    static int printDialogs = 0;
    static std::vector<std::string> papers;
    static std::string shown;
    // Static locals keep their values if the test is repeated in one process, so they are cleared
    // here.
    printDialogs = 0;
    papers.clear();
    // Counts a common dialog and answers false; the count must stay 0, as Printer Setup may not
    // open a print dialog.
    SetCommonDialogHook([](CommonDialogCall&, void*) { return ++printDialogs, false; }, nullptr);
    Run([](WindowHandle d, void*) {
        EXPECT_EQ(GetWndText(d), "Printer Setup");
        for (int i = 0; i < ListCount(d, PrinterSetupPaperList); ++i) papers.push_back(ListGetText(d, PrinterSetupPaperList, i));
        EXPECT_TRUE(IsDlgButtonChecked(d, PrinterSetupPortrait)) << "upright until chosen otherwise";
        // Entries are picked by their text, so their positions in the lists don't matter here.
        ListSetCurSel(d, PrinterSetupPrinterList, ListFindExact(d, PrinterSetupPrinterList, PdfFileEntry));
        ListSetCurSel(d, PrinterSetupPaperList, ListFindExact(d, PrinterSetupPaperList, "Legal"));
        CheckRadioButton(d, PrinterSetupPortrait, PrinterSetupLandscape, PrinterSetupLandscape);
        ClickDlgItem(d, IdOkButton);
    }, CmdPrinterSetup);
    EXPECT_EQ(papers, (std::vector<std::string>{"A4", "Letter", "Legal", "A3"}));
    EXPECT_EQ(printDialogs, 0);
    EXPECT_EQ(Key("Paper"), "Legal");
    EXPECT_EQ(Key("Orientation"), "Landscape");
    EXPECT_TRUE(IsPrintingToPdf(ProgramPrinter()));
    // Legal is 8.5 by 14 inches, so landscape makes it 14 wide and 8.5 high.
    double width = 0, height = 0;
    PrintableInches(ProgramPrinter(), &width, &height);
    EXPECT_NEAR(width, 14.0, 0.01) << "Legal turned a quarter";
    EXPECT_NEAR(height, 8.5, 0.01);

    Run([](WindowHandle d, void*) {
        shown = GetDlgText(d, PageSetupPaperId);
        ClickDlgItem(d, IdCancelButton);
    });
    EXPECT_EQ(shown, "Paper: Legal, Landscape");

    // Cancel changes nothing; a printer made again takes the saved choice.
    Run([](WindowHandle d, void*) {
        EXPECT_EQ(ListGetText(d, PrinterSetupPaperList, ListGetCurSel(d, PrinterSetupPaperList)), "Legal");
        CheckRadioButton(d, PrinterSetupPortrait, PrinterSetupLandscape, PrinterSetupPortrait);
        ClickDlgItem(d, IdCancelButton);
    }, CmdPrinterSetup);
    EXPECT_EQ(Key("Orientation"), "Landscape");
    // Releasing the printer makes the next ProgramPrinter() start from the stored keys, which
    // shows that landscape was saved and not merely remembered by the old object.
    ReleaseProgramPrinter();
    EXPECT_TRUE(IsPaperLandscape(ProgramPrinter()));
    SetCommonDialogHook(nullptr, nullptr);
    ReleaseProgramPrinter();
}

}  // namespace
