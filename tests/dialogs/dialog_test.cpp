// Dialogs built from templates and driven by id, offscreen.
#include <gtest/gtest.h>

#include <QtGui/QFontInfo>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/offscreen.h"
#include "platform/window.h"

namespace {

constexpr unsigned kDrive = 1178;      // posted by the dialog to itself: the test's turn inside the loop
constexpr unsigned kAfterClose = 5000; // posted to the outer window as the dialog ends

// Ids within a radio group run without gaps, 96 to 98 and 1064 to 1065, because CheckRadioButton
// is given the first and last id of a group.
enum Ids {
    kShift = 130, kUnits = 104, kText = 1008, kThreeD = 112, kRaised = 1060, kAvg1 = 96, kAvg2 = 97, kAvg3 = 98,
    kAll = 1064, kRange = 1065, kList = 401, kColour = 132, kLabel = 136, kDelete = 1017, kPreview = 406,
};

// Indexed by the item data of the colour list, not by its text. The three colours differ clearly,
// so one sampled pixel tells which item was painted.
const Color kPalette[] = {MakeColor(255, 0, 0), MakeColor(0, 128, 0), MakeColor(0, 0, 255)};

DialogTemplate TestTemplate() {
    DialogTemplate t;
    t.caption = "Moving Averages";
    t.width = 420;
    t.height = 300;
    t.style = DialogCentred;
    // ControlGroup on kAvg1 and kAll marks where each radio group begins; the buttons after it
    // belong to the same group. The rectangle of kColour is 240 high, past the bottom of the
    // 300-high dialog, because it includes the dropped list; a test below expects the closed field
    // to stay under 40.
    t.controls = {
        {kLabel, ControlStatic, "&Units:", {10, 10, 80, 26}},
        {kUnits, ControlEdit, "", {90, 8, 150, 30}},
        {kShift, ControlEdit, "", {160, 8, 220, 30}},
        {kText, ControlMultiLineEdit, "", {230, 8, 410, 70}},
        {kThreeD, ControlCheckBox, "&3-D Text", {10, 40, 120, 60}},
        {kRaised, ControlCheckBox, "&Raised Text", {10, 64, 120, 84}},
        {0, ControlGroupBox, "Average", {5, 90, 140, 190}},
        {kAvg1, ControlRadioButton, "Moving Average 1", {10, 105, 135, 125}, ControlGroup},
        {kAvg2, ControlRadioButton, "Moving Average 2", {10, 130, 135, 150}},
        {kAvg3, ControlRadioButton, "Moving Average 3", {10, 155, 135, 175}},
        {kAll, ControlRadioButton, "All", {150, 105, 220, 125}, ControlGroup},
        {kRange, ControlRadioButton, "Range", {150, 130, 220, 150}},
        {kList, ControlListBox, "", {230, 80, 410, 180}},
        {kColour, ControlOwnerDrawList, "", {10, 200, 130, 440}},
        {kPreview, ControlOwnerDrawStatic, "", {150, 200, 220, 240}},
        {kDelete, ControlPushButton, "&Delete", {230, 200, 300, 226}, ControlHidden},
        {IdOkButton, ControlDefaultButton, "OK", {230, 260, 310, 290}},
        {IdCancelButton, ControlPushButton, "Cancel", {320, 260, 400, 290}},
    };
    return t;
}

// What the dialog procedure saw and what the test read back inside the loop.
struct DialogRun {
    WindowHandle outer = nullptr;
    // Kept after the dialog has ended, so that a test can ask IsWnd about the old handle.
    WindowHandle dialog = nullptr;
    std::vector<int> commands;  // id | code << 16, in order
    // Heights the procedure answered with: 20 for the closed field, 25 for an item. They differ so
    // that a mix-up of the two requests shows.
    int measuredField = 0, measuredItems = 0;
    int drawnComboItems = 0;
    bool driven = false;
    // A plain function pointer, so the lambdas assigned to it can't capture; what they need comes
    // through the run, a global or a static.
    void (*drive)(DialogRun&, WindowHandle) = nullptr;
    bool endInInit = false;
    bool postedInInitArrived = false;
};
// The procedure has no parameter for test data and reaches the run through this pointer. It
// dereferences it before looking at the message, so the pointer must be set as long as a dialog
// with this procedure can get messages.
DialogRun* g_run = nullptr;

// Serves as the dialog's side of the conversation: it answers measure and draw requests, logs
// commands in the run and hands control to the test's drive function on kDrive. It returns 1 for a
// message it handled and 0 for the rest.
MsgResult TestDialogProc(WindowHandle dlg, unsigned msg, MsgParam wParam, MsgParam lParam) {
    DialogRun& run = *g_run;
    switch (msg) {
    case MsgMeasureItem: {
        auto* m = reinterpret_cast<MeasureItemInfo*>(lParam);
        // A negative item number stands for the closed field, not for a row of the list.
        m->height = m->item < 0 ? 20 : 25;
        (m->item < 0 ? run.measuredField : run.measuredItems) = m->height;
        return 1;
    }
    case MsgInitDialog:
        run.dialog = dlg;
        // The strings are empty because the rows are painted; the number 0 to 2 stored as item
        // data picks the colour.
        for (int i = 0; i < 3; ++i) ListSetItemData(dlg, kColour, ListAddString(dlg, kColour, ""), i);
        ListSetCurSel(dlg, kColour, 0);
        // Posted, not called directly, so that drive runs from the message loop after
        // initialisation. It must come before the EndDialog below: the test for endInInit needs a
        // message already waiting when the dialog ends.
        PostMsg(dlg, kDrive);
        if (run.endInInit) EndDialog(dlg, 7);
        return 1;
    case kDrive:
        run.postedInInitArrived = true;
        run.driven = true;
        if (run.drive) run.drive(run, dlg);
        return 1;
    case MsgDrawItem: {
        auto* d = reinterpret_cast<DrawItemInfo*>(lParam);
        // A draw request without an item has no item data to choose a colour by, so it is left
        // alone.
        if (d->controlId == kColour && d->item >= 0) {
            ++run.drawnComboItems;
            d->dc->FillRect(d->rect, ColorWhite);
            // The swatch is inset 4 pixels on each side, leaving a white border. Tests that sample
            // a colour must go further in than that; they use 10 and 12 pixels from the left.
            Rect swatch{d->rect.left + 4, d->rect.top + 4, d->rect.right - 4, d->rect.bottom - 4};
            d->dc->FillRect(swatch, kPalette[d->itemData % 3]);
        } else if (d->controlId == kPreview) {
            d->dc->FillRect(d->rect, MakeColor(255, 255, 0));
        }
        return 1;
    }
    case MsgCommand: {
        run.commands.push_back(static_cast<int>(wParam));
        int id = ParamLowUnsigned(wParam);
        if (id == IdOkButton || id == IdCancelButton) {
            // Goes to the outer window, not to the dialog, and is queued before the dialog ends.
            // The test uses it to show that the dialog's own loop leaves it for the outer one.
            PostMsg(run.outer, kAfterClose, id);
            EndDialog(dlg, id);
        }
        return 1;
    }
    default: return 0;
    }
}

struct OuterLog {
    std::vector<unsigned> messages;
    // Starts as true so that the expectation of false holds only if OuterProc really handled the
    // message. The value is taken at delivery, not when the message is posted.
    bool dialogAliveAtPost = true;
};
OuterLog g_outer;

MsgResult OuterProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == kAfterClose) {
        g_outer.messages.push_back(msg);
        // The null check covers a message that arrives when no test run is set.
        g_outer.dialogAliveAtPost = g_run && IsWnd(g_run->dialog);
        return 1;
    }
    return DefaultWndProc(w, msg, wParam, lParam);
}

// Gives each test a visible outer window as dialog owner and a fresh DialogRun, and publishes that
// run through g_run for the procedures.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPlatform();
        WindowClass cls;
        cls.name = "DialogTestOuter";
        cls.proc = OuterProc;
        RegisterWindowClass(cls);
        run_.outer = CreateWnd("DialogTestOuter", "outer", StyleVisible, Rect{0, 0, 300, 200}, nullptr, 0);
        ASSERT_NE(run_.outer, nullptr);
        g_run = &run_;
        g_outer = OuterLog{};
    }
    void TearDown() override {
        DestroyWnd(run_.outer);
        // Drains the queue while g_run is still set, since a message delivered here may reach a
        // procedure that uses it. Clearing the pointer has to stay the last step.
        ProcessPendingMessages();
        g_run = nullptr;
    }
    DialogRun run_;
};

// Packs an expected command the way the procedure logs it, id in the low word and notification
// code above it, so that whole vectors can be compared.
int Cmd(int id, int code) { return static_cast<int>(MakeParam(id, code)); }

// The table fixes the rules: leading blanks are skipped, trailing ones refused, a plus sign is
// refused, and a minus needs a signed field. Values must fit 32 bits, so 4294967295 passes
// unsigned while 4294967296 fails, and 2147483648 fails signed. A failure gives 0.
TEST(DialogInt, ParsingRules) {
    struct Case {
        const char* text;
        bool isSigned;
        bool ok;
        long long value;
    } cases[] = {
        {"123", false, true, 123},       {"  42", true, true, 42},         {"-5", true, true, -5},
        {"-5", false, false, 0},         {"", true, false, 0},             {"   ", false, false, 0},
        {"12a", false, false, 0},        {"+3", true, false, 0},           {"7 ", true, false, 0},
        {"4294967295", false, true, 4294967295LL}, {"4294967296", false, false, 0},
        {"2147483647", true, true, 2147483647LL},  {"2147483648", true, false, 0},
        {"-2147483648", true, true, -2147483648LL}, {"-", true, false, 0}, {"1.5", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails
        // the test.
        bool ok = !c.ok;
        EXPECT_EQ(ParseDlgInt(c.text, &ok, c.isSigned), c.value);
        EXPECT_EQ(ok, c.ok);
    }
}

// The lambda is only stored here; it runs inside RunDialog, when the loop delivers kDrive. The
// checks after RunDialog then see what is left once the dialog has gone.
TEST_F(DialogTest, DrivenThroughItsControls) {
    run_.drive = [](DialogRun& run, WindowHandle dlg) {
        // Texts, with the length cut and CR LF lines in the multi-line field.
        SetDlgText(dlg, kUnits, "Horizontal Shift");
        // The length counts the terminator: 6 leaves room for the five characters of "Horiz".
        EXPECT_EQ(GetDlgText(dlg, kUnits, 6), "Horiz");
        EXPECT_EQ(GetDlgText(dlg, kLabel), "&Units:") << "shown without the mark, read back as given";
        SetDlgText(dlg, kText, "first\r\nsecond\r\nthird");
        EXPECT_EQ(GetDlgLineCount(dlg, kText), 3);
        EXPECT_EQ(GetDlgText(dlg, kText), "first\r\nsecond\r\nthird");

        // Integers with the failure flag.
        bool ok = false;
        SetDlgInt(dlg, kShift, -12, true);
        EXPECT_EQ(GetDlgText(dlg, kShift), "-12");
        EXPECT_EQ(GetDlgInt(dlg, kShift, &ok, true), -12);
        EXPECT_TRUE(ok);
        // The field still holds "-12"; just the signed argument has changed, and that alone turns
        // the result into 0 with a failure.
        EXPECT_EQ(GetDlgInt(dlg, kShift, &ok, false), 0);
        EXPECT_FALSE(ok) << "a sign is refused where the field is unsigned";
        SetDlgText(dlg, kUnits, " 14x");
        EXPECT_EQ(GetDlgInt(dlg, kUnits, &ok, false), 0);
        EXPECT_FALSE(ok);

        // Check boxes: the program's own changes notify nobody; a click does.
        CheckDlgButton(dlg, kThreeD, true);
        EXPECT_TRUE(IsDlgButtonChecked(dlg, kThreeD));
        // Covers the text and integer changes further up as well, as nothing has cleared the log
        // since the dialog opened.
        EXPECT_TRUE(run.commands.empty());
        ClickDlgItem(dlg, kRaised);
        EXPECT_TRUE(IsDlgButtonChecked(dlg, kRaised));
        EXPECT_EQ(run.commands, std::vector<int>{Cmd(kRaised, NotifyClicked)});

        // Radio buttons: one per group.
        CheckRadioButton(dlg, kAvg1, kAvg3, kAvg2);
        // Checks a button in the second group, so that the click in the first group below has
        // something it could wrongly clear.
        CheckRadioButton(dlg, kAll, kRange, kRange);
        EXPECT_TRUE(IsDlgButtonChecked(dlg, kAvg2));
        ClickDlgItem(dlg, kAvg3);
        EXPECT_FALSE(IsDlgButtonChecked(dlg, kAvg2));
        EXPECT_TRUE(IsDlgButtonChecked(dlg, kAvg3));
        EXPECT_TRUE(IsDlgButtonChecked(dlg, kRange)) << "the other group is untouched";
        CheckRadioButton(dlg, kAvg1, kAvg3, kAvg1);
        EXPECT_FALSE(IsDlgButtonChecked(dlg, kAvg3));
        EXPECT_TRUE(IsDlgButtonChecked(dlg, kAvg1));

        // Lists: add, find (ignoring case), select quietly and as the user.
        for (const char* s : {"IBM\tIBM.CSV", "MSFT\tMSFT.CSV", "AAPL\tAAPL.CSV"}) ListAddString(dlg, kList, s);
        EXPECT_EQ(ListCount(dlg, kList), 3);
        EXPECT_EQ(ListGetCurSel(dlg, kList), -1);
        EXPECT_EQ(ListFindExact(dlg, kList, "msft\tmsft.csv"), 1);
        EXPECT_EQ(ListFindExact(dlg, kList, "MSFT"), -1) << "exact, not a prefix";
        // Drops the entries left by the clicks on the check box and the radio button, so the next
        // checks see list notifications alone.
        run.commands.clear();
        ListSetCurSel(dlg, kList, 2);
        EXPECT_EQ(ListGetCurSel(dlg, kList), 2);
        EXPECT_TRUE(run.commands.empty());
        // The last argument asks for a double click, which arrives as two commands: the selection
        // change first, then the double click.
        ChooseDlgListItem(dlg, kList, 0, true);
        EXPECT_EQ(run.commands, (std::vector<int>{Cmd(kList, NotifySelChange), Cmd(kList, NotifyDoubleClick)}));
        EXPECT_EQ(ListGetText(dlg, kList, ListGetCurSel(dlg, kList)), "IBM\tIBM.CSV");
        // Removes MSFT at index 1, so AAPL moves up from 2 to 1.
        EXPECT_TRUE(ListDeleteString(dlg, kList, 1));
        EXPECT_EQ(ListGetText(dlg, kList, 1), "AAPL\tAAPL.CSV");
        ListSetCurSel(dlg, kList, -1);

        // The owner-drawn colour list: heights asked for, items with their data.
        EXPECT_EQ(run.measuredField, 20);
        EXPECT_EQ(run.measuredItems, 25);
        EXPECT_EQ(ListCount(dlg, kColour), 3);
        EXPECT_EQ(ListGetItemData(dlg, kColour, 2), 2);

        // Enable, show, focus.
        EXPECT_FALSE(IsDlgItemVisible(dlg, kDelete));
        ShowDlgItem(dlg, kDelete, true);
        EXPECT_TRUE(IsDlgItemVisible(dlg, kDelete));
        EnableDlgItem(dlg, kShift, false);
        EXPECT_FALSE(IsDlgItemEnabled(dlg, kShift));
        EnableDlgItem(dlg, kShift, true);
        SetDlgFocus(dlg, kShift);
        EXPECT_EQ(GetDlgFocus(dlg), kShift);

        // The check after RunDialog expects the OK click as the only entry, so the log must be
        // empty here.
        run.commands.clear();
        ClickDlgItem(dlg, IdOkButton);
        EXPECT_TRUE(IsWnd(dlg)) << "the dialog closes when the loop returns";
    };
    MsgResult result = RunDialog(run_.outer, TestTemplate(), TestDialogProc);
    // Without this check a drive function that never ran would go unnoticed, because its
    // expectations would simply be skipped.
    EXPECT_TRUE(run_.driven);
    EXPECT_EQ(result, IdOkButton);
    EXPECT_EQ(run_.commands, std::vector<int>{Cmd(IdOkButton, NotifyClicked)});
    EXPECT_FALSE(IsWnd(run_.dialog));

    // The post made as the dialog ended waits for the outer loop.
    EXPECT_TRUE(g_outer.messages.empty());
    // The first run of the outer loop since the dialog ended: it delivers kAfterClose, by which
    // time the dialog's window must be gone.
    ProcessPendingMessages();
    EXPECT_EQ(g_outer.messages, std::vector<unsigned>{kAfterClose});
    EXPECT_FALSE(g_outer.dialogAliveAtPost);
}

// The initialisation handler posts kDrive and then ends the dialog with 7. RunDialog must return
// that 7, and pumping the queue afterwards must not bring kDrive to the procedure.
TEST_F(DialogTest, EndDuringInitialisationNeverShowsTheDialog) {
    run_.endInInit = true;
    EXPECT_EQ(RunDialog(run_.outer, TestTemplate(), TestDialogProc), 7);
    ProcessPendingMessages();
    EXPECT_FALSE(run_.postedInInitArrived) << "a message posted to the dialog goes with it";
    EXPECT_FALSE(IsWnd(run_.dialog));
}

// The widget of the dialog's top-level window, found by its caption.
QWidget* DialogWidget(const char* caption) {
    // Hidden windows are passed over, so the result is null unless a dialog with this caption is
    // on show; callers check for that.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == caption) return w;
    return nullptr;
}

// Runs the same dialog twice, once per key, and expects the result of OK for Return and of Cancel
// for Escape. The key event is sent straight to the edit's widget, so the dialog has to act on a
// key that arrives at a child control.
TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        run_.commands.clear();
        run_.drive = nullptr;
        static int s_key;
        // The static carries the key into the lambda, which can't capture. It is initialised just
        // once, so each pass has to assign it anew.
        s_key = key;
        run_.drive = [](DialogRun&, WindowHandle dlg) {
            SetDlgFocus(dlg, kUnits);
            QWidget* top = DialogWidget("Moving Averages");
            ASSERT_NE(top, nullptr);
            QLineEdit* edit = nullptr;
            // hasFocus is false while the window isn't active, which can happen offscreen;
            // focusWidget still names the control that would have the focus.
            for (QLineEdit* e : top->findChildren<QLineEdit*>())
                if (e->hasFocus() || e == top->focusWidget()) edit = e;
            ASSERT_NE(edit, nullptr);
            QKeyEvent press(QEvent::KeyPress, s_key, Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
        };
        MsgResult expected = key == Qt::Key_Return ? IdOkButton : IdCancelButton;
        EXPECT_EQ(RunDialog(run_.outer, TestTemplate(), TestDialogProc), expected);
    }
}

// Pixels of the rendered dialog, relative to a control's rectangle.
struct Rendered {
    Image image;
    Point origin;  // the client area's corner in the image
    // Adds the client area's origin and the control's corner to the offset. With origin 0,0, a
    // control at left 150, top 200 and an offset of 5,5 reads pixel 155,205.
    Color At(const Rect& r, int dx, int dy) const { return image.Pixel(origin.x + r.left + dx, origin.y + r.top + dy); }
};

Rendered RenderDialog(WindowHandle dlg) {
    Rendered r;
    r.image = RenderWindow(dlg);
    // The image holds the client area with the window's frame around it, if any.
    r.origin = Point{(r.image.Width() - GetClientRect(dlg).right), (r.image.Height() - GetClientRect(dlg).bottom)};
    return r;
}

// Uses a modeless dialog, so the test body itself can render it, change the selection and render
// again, with no drive function needed.
TEST_F(DialogTest, OwnerDrawnColourListAndTabStopsAreDrawn) {
    WindowHandle dlg = CreateModelessDialog(run_.outer, TestTemplate(), TestDialogProc);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(IsDialog(dlg));
    ProcessPendingMessages();
    EXPECT_TRUE(run_.driven) << "a modeless dialog gets its posted messages in the normal loop";

    ListSetTabStops(dlg, kList, {30, 65, 140});
    ListAddString(dlg, kList, "A\tB");
    std::vector<int> stops = ListTabStopPixels(dlg, kList);
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_GT(stops[0], 0);
    EXPECT_LT(stops[0], stops[1]);

    Rect combo = GetDlgItemRect(dlg, kColour);
    EXPECT_LT(combo.bottom - combo.top, 40) << "the closed field, not the dropped height";
    Rect list = GetDlgItemRect(dlg, kList);

    // Where the characters of the first list line start: A, then B at the first stop.
    auto columns = [&](const Rendered& r) {
        // Scans the first text row column by column and notes each x where ink begins after a
        // column without any. A pixel counts as ink when its three channels add up to less than
        // 200, so black text does and a white background, at 765, doesn't. Each glyph without a
        // vertical gap gives one start.
        std::vector<int> starts;
        bool inInk = false;
        for (int x = 0; x < list.right - list.left; ++x) {
            bool ink = false;
            for (int y = 2; y < 20 && !ink; ++y) {
                Color c = r.At(list, x, y);
                ink = ColorRed(c) + ColorGreen(c) + ColorBlue(c) < 200;
            }
            if (ink && !inInk) starts.push_back(x);
            inInk = ink;
        }
        return starts;
    };

    for (int choice = 0; choice < 3; ++choice) {
        SCOPED_TRACE(choice);
        ListSetCurSel(dlg, kColour, choice);
        InvalidateDlgItem(dlg, kColour);
        // The count is taken before rendering, so the check below proves that this pass painted an
        // item and didn't reuse an earlier picture.
        int drawnBefore = run_.drawnComboItems;
        Rendered r = RenderDialog(dlg);
        EXPECT_GT(run_.drawnComboItems, drawnBefore);
        int midY = (combo.bottom - combo.top) / 2;
        EXPECT_EQ(r.At(combo, 12, midY), kPalette[choice]) << "swatch of the chosen colour";
        EXPECT_EQ(r.At(GetDlgItemRect(dlg, kPreview), 5, 5), MakeColor(255, 255, 0)) << "owner-drawn static";
        if (choice == 0) {
            // Rendered once is enough for the list; the frame of the list sits at x 0..2.
            std::vector<int> starts = columns(r);
            ASSERT_GE(starts.size(), 2u) << "A and B";
            // The last two starts are the letters; a dark list frame may add one before them.
            // Starts of 0, 5 and 47, for instance, give a = 5 and b = 47, a distance of 42 to
            // compare with the first tab stop.
            int a = starts[starts.size() - 2], b = starts.back();
            EXPECT_NEAR(b - a, stops[0], 2);
        }
    }

    // The dropped list: one 25-pixel row per colour, each painted by the procedure.
    QWidget* top = DialogWidget("Moving Averages");
    ASSERT_NE(top, nullptr);
    auto* box = top->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(view->isVisible());
    // Grabs the viewport, not the whole view, because visualRect below gives cell positions in
    // viewport coordinates.
    QImage dropped = view->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        QRect cell = view->visualRect(box->model()->index(row, 0));
        EXPECT_EQ(cell.height(), 25);
        // Ten pixels in is past the 4-pixel white border of the swatch.
        QRgb p = dropped.pixel(cell.left() + 10, cell.center().y());
        EXPECT_EQ(MakeColor(qRed(p), qGreen(p), qBlue(p)), kPalette[row]);
    }
    box->hidePopup();

    ListSetTabStops(dlg, kList, {60});
    std::vector<int> wide = ListTabStopPixels(dlg, kList);
    ASSERT_FALSE(wide.empty());
    // The stop went from 30 to 60 units, so its pixel position must double; the tolerance of 1
    // allows for rounding.
    EXPECT_NEAR(wide[0], 2 * stops[0], 1);
    std::vector<int> starts = columns(RenderDialog(dlg));
    ASSERT_GE(starts.size(), 2u);
    EXPECT_NEAR(starts.back() - starts[starts.size() - 2], wide[0], 2);

    DestroyDialog(dlg);
    EXPECT_FALSE(IsWnd(dlg));
}

}  // namespace

namespace {

// A second, smaller dialog for the remaining control kinds.
enum MoreIds { kTool = 515, kSorted = 1034, kTypes = 129, kName = 1033 };

struct MoreLog {
    std::vector<int> commands;
    std::vector<unsigned> buttonStates;  // states the owner-drawn button was drawn with
};
// Shared by the tests below, so each one resets it before it creates its dialog.
MoreLog g_more;

// Logs commands and never ends the dialog, not even for Cancel. Its dialogs therefore live until a
// test destroys them or their parent.
MsgResult MoreProc(WindowHandle dlg, unsigned msg, MsgParam wParam, MsgParam lParam) {
    if (msg == MsgInitDialog) return 1;
    if (msg == MsgCommand) {
        g_more.commands.push_back(static_cast<int>(wParam));
        return 1;
    }
    if (msg == MsgDrawItem) {
        auto* d = reinterpret_cast<DrawItemInfo*>(lParam);
        g_more.buttonStates.push_back(d->state);
        // The fill depends on the pressed state, so a pixel shows which state was drawn.
        d->dc->FillRect(d->rect, (d->state & ItemSelected) ? MakeColor(192, 192, 192) : MakeColor(0, 0, 128));
        return 1;
    }
    return 0;
}

// The style is left to the caller because the same controls serve both as a centred top-level
// dialog and as a child bar.
DialogTemplate MoreTemplate(unsigned style) {
    DialogTemplate t;
    t.caption = "More Controls";
    t.width = 300;
    t.height = 200;
    t.style = style;
    t.controls = {
        {kTool, ControlOwnerDrawButton, "Oc", {2, 2, 32, 30}},
        {kSorted, ControlListBox, "", {40, 2, 200, 100}, ControlSorted},
        {kTypes, ControlDropDownList, "", {40, 110, 200, 200}},
        {kName, ControlEdit, "", {210, 2, 290, 26}},
    };
    return t;
}

TEST(MoreDialogs, SortedListsDropDownsAndEditSelection) {
    StartPlatform();
    g_more = MoreLog{};
    WindowHandle dlg = CreateModelessDialog(nullptr, MoreTemplate(DialogCentred), MoreProc);
    ASSERT_NE(dlg, nullptr);

    // Sorted adds land in order (ignoring case); insert goes where it is told.
    for (const char* s : {"msft", "IBM", "aapl", "Zeta"}) ListAddString(dlg, kSorted, s);
    std::vector<std::string> items;
    for (int i = 0; i < ListCount(dlg, kSorted); ++i) items.push_back(ListGetText(dlg, kSorted, i));
    EXPECT_EQ(items, (std::vector<std::string>{"aapl", "IBM", "msft", "Zeta"}));
    // Index 0 is honoured although "first" would sort between "aapl" and "IBM". The other items
    // move down by one, which puts "IBM" at index 2 for the search below.
    EXPECT_EQ(ListInsertString(dlg, kSorted, 0, "first"), 0);
    EXPECT_EQ(ListGetText(dlg, kSorted, 0), "first");
    EXPECT_EQ(ListFindExact(dlg, kSorted, "ibm", 2), 2) << "the search wraps round";
    SetDlgRedraw(dlg, kSorted, false);
    ListReset(dlg, kSorted);
    EXPECT_EQ(ListCount(dlg, kSorted), 0);
    // Adding still works and returns the index 0 while redrawing is off; the switch affects
    // painting, not the contents.
    EXPECT_EQ(ListAddString(dlg, kSorted, "only"), 0);
    SetDlgRedraw(dlg, kSorted, true);

    // A drop-down list of strings: its text is the selected item.
    for (const char* s : {"Simple", "Weighted", "Exponential"}) ListAddString(dlg, kTypes, s);
    EXPECT_EQ(ListGetCurSel(dlg, kTypes), -1);
    ListSetCurSel(dlg, kTypes, 1);
    EXPECT_EQ(GetDlgText(dlg, kTypes), "Weighted");
    EXPECT_TRUE(g_more.commands.empty());
    // Without the double-click argument the choice sends a single selection change. The silent
    // ListSetCurSel above has left the log empty until here.
    ChooseDlgListItem(dlg, kTypes, 2);
    EXPECT_EQ(g_more.commands, std::vector<int>{Cmd(kTypes, NotifySelChange)});
    EXPECT_EQ(ListGetCurSel(dlg, kTypes), 2);

    // Select all in an edit field, as after a refused value.
    SetDlgText(dlg, kName, "GROUP1");
    SelectDlgText(dlg, kName);
    QWidget* top = DialogWidget("More Controls");
    ASSERT_NE(top, nullptr);
    auto* edit = top->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->selectedText(), "GROUP1");

    // A field shown in the program's font: character height 20 pixels.
    FontSpec big;
    big.height = -20;
    big.weight = 700;
    SetDlgFont(dlg, kName, big);
    // QFontInfo reports the font actually in use, where the QFont alone would give back what was
    // requested.
    EXPECT_EQ(QFontInfo(edit->font()).pixelSize(), 20);
    EXPECT_TRUE(edit->font().bold());

    // Centred on the screen.
    Rect screen = GetScreenRect(), r = GetWindowRect(dlg);
    EXPECT_NEAR((r.left + r.right) / 2, (screen.left + screen.right) / 2, 2);
    EXPECT_NEAR((r.top + r.bottom) / 2, (screen.top + screen.bottom) / 2, 2);

    // The close box is Cancel; the procedure decides what it does.
    g_more.commands.clear();
    // MoreProc doesn't act on the Cancel command, so the window must still exist afterwards.
    SendMsg(dlg, MsgClose);
    EXPECT_TRUE(IsWnd(dlg));
    EXPECT_EQ(g_more.commands, std::vector<int>{Cmd(IdCancelButton, NotifyClicked)});
    DestroyDialog(dlg);
}

// Places the dialog inside a frame window, like a tool bar, and checks its painting through the
// picture of the frame.
TEST(MoreDialogs, ChildDialogWithAnOwnerDrawnButton) {
    StartPlatform();
    g_more = MoreLog{};
    WindowClass cls;
    cls.name = "MoreDialogsFrame";
    cls.proc = DefaultWndProc;
    RegisterWindowClass(cls);
    WindowHandle frame = CreateWnd("MoreDialogsFrame", "frame", StyleVisible, Rect{0, 0, 500, 400}, nullptr, 0);
    ASSERT_NE(frame, nullptr);
    WindowHandle bar = CreateModelessDialog(frame, MoreTemplate(DialogChild), MoreProc);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetParentWnd(bar), frame);
    MoveWnd(bar, Rect{0, 0, 500, 34});
    EXPECT_EQ(GetClientRect(bar).right, 500);

    Image shot = RenderWindow(frame);
    Rect button = GetDlgItemRect(bar, kTool);
    // The button's rectangle is relative to the bar, while the picture shows the frame, so the
    // sample point has to be converted first.
    Point at = MapPoint(bar, frame, Point{button.left + 10, button.top + 10});
    // The frame's image may hold a window frame around the client area.
    int dx = shot.Width() - GetClientRect(frame).right, dy = shot.Height() - GetClientRect(frame).bottom;
    EXPECT_EQ(shot.Pixel(at.x + dx, at.y + dy), MakeColor(0, 0, 128)) << "drawn by the dialog procedure";
    ASSERT_FALSE(g_more.buttonStates.empty());
    EXPECT_EQ(g_more.buttonStates.back() & ItemSelected, 0u);

    ClickDlgItem(bar, kTool);
    // The order matters: a click sends pushed, then unpushed, then clicked.
    EXPECT_EQ(g_more.commands, (std::vector<int>{Cmd(kTool, NotifyPushed), Cmd(kTool, NotifyUnpushed),
                                                 Cmd(kTool, NotifyClicked)}));
    DestroyWnd(frame);
    EXPECT_FALSE(IsWnd(bar)) << "a child dialog goes with its parent";
}

}  // namespace

namespace {

// A procedure that keeps the name typed when OK is pressed.
std::string g_typed;
MsgResult NameDialogProc(WindowHandle dlg, unsigned msg, MsgParam wParam, MsgParam) {
    if (msg == MsgCommand && ParamLowUnsigned(wParam) == IdOkButton) {
        // Room for 14 characters and the terminator, which is where the cut that the tests expect
        // comes from.
        g_typed = GetDlgText(dlg, 1033, 15);
        EndDialog(dlg, IdOkButton);
        return 1;
    }
    return msg == MsgInitDialog;
}

TEST(ModalDialogHook, DrivesEachModalDialogFromInsideItsLoop) {
    StartPlatform();
    DialogTemplate t;
    t.caption = "Save as Group";
    t.width = 200;
    t.height = 80;
    t.controls = {{1033, ControlEdit, "", {10, 10, 190, 34}}, {IdOkButton, ControlDefaultButton, "OK", {60, 44, 140, 72}}};
    int calls = 0;
    // The hook gets its counter through the user pointer, as the lambda captures nothing. It runs
    // for both RunDialog calls below, and each returns only because the hook clicks OK.
    SetModalDialogHook([](WindowHandle dlg, void* n) {
        ++*static_cast<int*>(n);
        EXPECT_TRUE(IsWndVisible(dlg));
        SetDlgText(dlg, 1033, "A group name that is too long");
        ClickDlgItem(dlg, IdOkButton);
    }, &calls);
    EXPECT_EQ(RunDialog(nullptr, t, NameDialogProc), IdOkButton);
    EXPECT_EQ(g_typed, "A group name t") << "cut to 14 characters";
    EXPECT_EQ(RunDialog(nullptr, t, NameDialogProc), IdOkButton);
    EXPECT_EQ(calls, 2);
    // The hook outlasts the test unless it is removed, and its pointer refers to the local calls.
    SetModalDialogHook(nullptr, nullptr);
}

// The control a dialog opens with, when it is an edit holding text (from the template
// or put there by the procedure), has that text selected: typing replaces it.
TEST(ModalDialogHook, TypingIntoAPrefilledEditReplacesItsText) {
    StartPlatform();
    DialogTemplate t;
    t.caption = "Save as Group";
    t.width = 200;
    t.height = 80;
    t.controls = {{0, ControlStatic, "Group &Name:", {10, 12, 60, 30}},
                  {1033, ControlEdit, "Five Sources", {62, 10, 190, 34}},
                  {IdOkButton, ControlDefaultButton, "OK", {60, 44, 140, 72}}};
    SetModalDialogHook([](WindowHandle dlg, void*) {
        // The static label comes first in the template but can't take the focus, so the edit
        // behind it gets it.
        EXPECT_EQ(GetDlgFocus(dlg), 1033);
        // Keys are given as capital letters and Shift decides the case: held for T alone, they
        // type "Tech". If the old text weren't selected, it would still be part of the result.
        for (int key : {'T', 'E', 'C', 'H'}) SimulateKeyPress(key, key == 'T' ? ModShift : 0);
        ClickDlgItem(dlg, IdOkButton);
    }, nullptr);
    EXPECT_EQ(RunDialog(nullptr, t, NameDialogProc), IdOkButton);
    EXPECT_EQ(g_typed, "Tech");
    SetModalDialogHook(nullptr, nullptr);
}

}  // namespace

namespace {

// The first half checks the usual place, 30 pixels in from the owner's client corner; the second
// checks that a dialog which would leave the screen is moved back onto it.
TEST(DialogPlacement, BelowTheOwnersCornerAndOnTheScreen) {
    StartPlatform();
    WindowClass cls;
    cls.name = "PlacementOwner";
    cls.proc = DefaultWndProc;
    RegisterWindowClass(cls);
    Rect screen = GetScreenRect();
    WindowHandle owner = CreateWnd("PlacementOwner", "owner", StyleVisible,
                                   Rect{screen.left + 100, screen.top + 80, screen.left + 600, screen.top + 480}, nullptr, 0);
    ASSERT_NE(owner, nullptr);
    DialogTemplate t;
    t.caption = "Placed";
    t.width = 200;
    t.height = 100;
    WindowHandle dlg = CreateModelessDialog(owner, t, [](WindowHandle, unsigned, MsgParam, MsgParam) -> MsgResult { return 0; });
    ASSERT_NE(dlg, nullptr);
    // A null target window means screen coordinates, which makes the two corners comparable.
    Point corner = MapPoint(owner, nullptr, Point{0, 0});
    Point client = MapPoint(dlg, nullptr, Point{0, 0});
    EXPECT_NEAR(client.x, corner.x + 30, 2);
    EXPECT_NEAR(client.y, corner.y + 30, 30) << "a title bar may sit above the client area";
    DestroyDialog(dlg);

    // Leaves 50 pixels of the owner on the screen in each direction. Placed 30 pixels in, the
    // 200-wide dialog would start 20 pixels before the right edge and stick out by 180.
    MoveWnd(owner, Rect{screen.right - 50, screen.bottom - 50, screen.right + 450, screen.bottom + 350});
    // A new dialog is created because the place is being tested at creation, with the owner
    // already in the corner.
    dlg = CreateModelessDialog(owner, t, [](WindowHandle, unsigned, MsgParam, MsgParam) -> MsgResult { return 0; });
    Rect r = GetWindowRect(dlg);
    EXPECT_LE(r.right, screen.right) << "kept on the screen, frame included";
    EXPECT_LE(r.bottom, screen.bottom);
    EXPECT_GE(r.left, screen.left);
    DestroyWnd(owner);
    EXPECT_FALSE(IsWnd(dlg)) << "an owned dialog goes with its owner";
}

}  // namespace
