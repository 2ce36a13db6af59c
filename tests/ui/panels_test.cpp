// The panels around the charts, each on its own under a stand-in frame: the status
// bar's layout, clock and panel texts; the toolbar's layout, buttons and lists; the
// data window's readout and place; the tour guide's notes and its turn-off box.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "chartwin/chart_window.h"
#include "graph/palette.h"
#include "platform/mdi.h"
#include "platform/offscreen.h"
#include "ui/data_window.h"
#include "ui/status_bar.h"
#include "ui/tool_bar.h"
#include "ui/tour_guide.h"
#include "ui/program_fonts.h"
#include "ui_fixture.h"

namespace {

// The limit of 300 separates black text from the greys of the controls: the face of 192 adds up to
// 576 and the shadow of 128 to 384, so neither counts as ink.
bool Dark(Color c) { return ColorRed(c) + ColorGreen(c) + ColorBlue(c) < 300; }

// Right and bottom are outside the rectangle, as in the loops of the painting code's rectangles: a
// rectangle from x0 to x0 + 1 is one column wide.
int Ink(const Image& img, const Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += Dark(img.Pixel(x, y));
    return n;
}

// ---- status bar -----------------------------------------------------------------------

TEST(StatusLayout, PanelsFromTheLeftAndTheClockAtTheRightOrAfterPanel148) {
    // The help panel is five times w1 wide, then w1 and w2 alternate. With 80 and 90 it ends at
    // 404, so 145 starts at 408 and ends at 488, 146 starts at 492, and so on up to 148, which
    // ends at 760. The clock keeps to the right edge, from 1034 to 1194.
    const int w1 = 80, w2 = 90, w3 = 160;
    const StatusLayout wide = LayOutStatusPanels(1200, 30, w1, w2, w3);
    const int lefts[5] = {4, 408, 492, 586, 670};  // 4, then each after the last + 4
    const int widths[5] = {400, 80, 90, 80, 90};
    for (int i = 0; i < 5; ++i) {
        // Index i is panel 144 + i, and the sum is worked out before the <<, so a failure names
        // the panel number.
        EXPECT_EQ(wide.panels[i].left, lefts[i]) << 144 + i;
        EXPECT_EQ(wide.panels[i].right - wide.panels[i].left, widths[i]) << 144 + i;
        EXPECT_EQ(wide.panels[i].top, 3);
        EXPECT_EQ(wide.panels[i].bottom, 27);
    }
    EXPECT_EQ(wide.panels[5].right, 1200 - 6);
    EXPECT_EQ(wide.panels[5].left, 1200 - 6 - w3);
    // Too narrow for every panel: the help panel narrows so that the clock follows
    // panel 148 and ends 6 pixels from the right edge; narrower still, the help panel
    // keeps w1 and the clock follows 148 beyond the edge.
    const struct {
        // At 800 the clock starts at 800 - 6 - 160 = 634, so panel 148 ends at 630. The gaps and
        // the four value panels take 360 of that, leaving 270 for help. At 610 the same sum gives
        // exactly w1, 80. At 500 it would give -30, so help stays at 80 and the clock at 444,
        // ending at 604.
        int width, help, clockLeft;
    } narrow[] = {{800, 270, 634}, {700, 170, 534}, {610, 80, 444}, {500, 80, 444}};
    for (const auto& c : narrow) {
        const StatusLayout l = LayOutStatusPanels(c.width, 30, w1, w2, w3);
        EXPECT_EQ(l.panels[0].right - l.panels[0].left, c.help) << c.width;
        EXPECT_EQ(l.panels[5].left, l.panels[4].right + 4) << c.width;
        EXPECT_EQ(l.panels[5].left, c.clockLeft) << c.width;
        if (c.width >= 610) EXPECT_LE(l.panels[5].right, c.width - 6) << c.width << ": the clock is inside the bar";
    }
}

TEST(StatusClock, DateAndTimeInTheDisplayDateForm) {
    // std::tm counts years from 1900 and months from 0, so 1999 is stored as 99 and January as 0.
    auto at = [](int year, int month, int day, int hour, int minute) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = hour;
        t.tm_min = minute;
        return t;
    };
    // Form '0' puts the month first and '4' the day. The hours run on a twelve-hour clock: 21:07
    // becomes 09:07PM, five past midnight is 12:05AM and not 00:05, and noon is 12:00PM.
    EXPECT_EQ(ClockText(at(1999, 1, 5, 21, 7), '0'), "01/05/1999  09:07PM");
    EXPECT_EQ(ClockText(at(1999, 1, 5, 21, 7), '4'), "05/01/1999  09:07PM");
    EXPECT_EQ(ClockText(at(2026, 12, 18, 0, 5), '0'), "12/18/2026  12:05AM");
    EXPECT_EQ(ClockText(at(2026, 12, 18, 12, 0), '0'), "12/18/2026  12:00PM");
}

class StatusBarTest : public UiTest {
protected:
    FontSpec font = DefaultFrameFont();
    WindowHandle bar = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        MakeFrame(0);
        bar = CreateStatusBar(frame, &font);
        ASSERT_NE(bar, nullptr);
        // The bar is placed by hand at a width of 1100, which the layout test below uses to find
        // the clock's right edge.
        MoveWnd(bar, Rect{0, 0, 1100, StatusBarHeight(font)});
        ShowWnd(bar, ShowNoActivate);
    }
    // The panel number travels in the first parameter and the address of the text in the second.
    // Some callers pass the characters of a temporary string, which is gone after the statement,
    // so the bar has to keep a copy of its own.
    void Set(int panel, const char* text) { SendMsg(bar, MsgSetStatusText, panel, reinterpret_cast<MsgParam>(text)); }
};

TEST_F(StatusBarTest, PanelsKeepTheirTextsAndTheHelpPanelShowsTheHintWhenEmpty) {
    EXPECT_EQ(StatusPanelText(bar, 144), StatusHint);
    Set(144, "Open a chart from a data file");
    Set(145, "01/05/1999");
    Set(146, "123.500");
    // Panels are numbered 144 to 149. A text for 150 belongs to none of them and must leave the
    // others as they are.
    Set(150, "ignored");
    EXPECT_EQ(StatusPanelText(bar, 144), "Open a chart from a data file");
    EXPECT_EQ(StatusPanelText(bar, 145), "01/05/1999");
    Set(144, "");
    EXPECT_EQ(StatusPanelText(bar, 144), "Click right mouse button in chart for popup menu");
    // At most 63 characters, and never half a character.
    Set(147, std::string(70, 'x').c_str());
    EXPECT_EQ(StatusPanelText(bar, 147), std::string(63, 'x'));
    // 62 letters, a character of two bytes and a z make 65 bytes. A plain cut at 63 would keep the
    // first byte of the two, so the cut moves back to 62 and drops the whole character.
    Set(148, (std::string(62, 'y') + "\xC3\xA9z").c_str());
    EXPECT_EQ(StatusPanelText(bar, 148), std::string(62, 'y'));
    // Clearing empties the four value panels and brings the hint back in the help panel. The clock
    // is not a message and stays.
    SendMsg(bar, MsgClearStatus);
    for (int panel : {145, 146, 147, 148}) EXPECT_EQ(StatusPanelText(bar, panel), "") << panel;
    EXPECT_EQ(StatusPanelText(bar, 144), StatusHint);
    EXPECT_FALSE(StatusPanelText(bar, 149).empty()) << "the clock";
}

TEST_F(StatusBarTest, PanelsAreLaidOutInTheStatusFontAndDrawnWithTheirTexts) {
    // The unit of the layout is the width of a date with one wide letter to spare, measured in the
    // status font. The full five units for the help panel hold only while the bar is wide enough;
    // a narrower one would shrink it.
    const int w1 = FontTextWidth(font, "99/99/9999W");
    const Rect help = StatusPanelRect(bar, 144), date = StatusPanelRect(bar, 145), clock = StatusPanelRect(bar, 149);
    EXPECT_EQ(help.left, 4);
    EXPECT_EQ(help.right - help.left, 5 * w1);
    EXPECT_EQ(date.left, help.right + 4);
    EXPECT_EQ(clock.right, 1100 - 6);
    EXPECT_EQ(date.bottom - date.top, StatusBarHeight(font) - 6);

    Set(145, "01/05/1999");
    ProcessPendingMessages();
    Image shot = RenderWindow(bar);
    EXPECT_EQ(shot.Pixel(date.left + 3, date.top + 2), MakeColor(192, 192, 192)) << "the face";
    EXPECT_GT(Ink(shot, date), 20) << "the date is drawn";
    EXPECT_GT(Ink(shot, clock), 20) << "the clock is drawn";
    SendMsg(bar, MsgClearStatus);
    ProcessPendingMessages();
    shot = RenderWindow(bar);
    // The rectangle is drawn in by two pixels on the left and one on the other sides, so that the
    // panel's edge is not taken for text when the empty face is checked for ink.
    const Rect inside{date.left + 2, date.top + 1, date.right - 1, date.bottom - 1};
    EXPECT_EQ(Ink(shot, inside), 0) << "an empty panel is only its face";
}

// A long prompt in the help panel (the note of records a load left out) is kept whole
// and runs on over the empty value panels; a value in 145 takes its panel back.
TEST_F(StatusBarTest, ALongHelpTextRunsOnOverTheEmptyValuePanels) {
    const std::string note = "Showing the last 512 of 20,000 records: Options > File Import > Data Units";
    // The help panel holds 127 characters, against 63 in a value panel. The note has 74, so of the
    // 80 dots added to it 53 are kept.
    Set(144, (note + std::string(80, '.')).c_str());
    EXPECT_EQ(StatusPanelText(bar, 144), note + std::string(127 - note.size(), '.'));
    Set(144, note.c_str());
    EXPECT_EQ(StatusPanelText(bar, 144), note);
    ProcessPendingMessages();
    const Rect date = StatusPanelRect(bar, 145), value = StatusPanelRect(bar, 146);
    const Rect dateFace{date.left + 2, date.top + 1, date.right - 1, date.bottom - 1};
    Image wide = RenderWindow(bar);
    EXPECT_GT(Ink(wide, dateFace), 10) << "the note goes on over panel 145";
    EXPECT_EQ(wide.Pixel(date.left, date.top + 4), MakeColor(192, 192, 192)) << "without the edge of 145 across it";
    // The value goes into 146 while 145 stays empty. That is enough to end the running on: the
    // face of 145 shows no ink afterwards, because the help text is held to its own panel again.
    Set(146, "123.500");
    ProcessPendingMessages();
    Image shot = RenderWindow(bar);
    EXPECT_EQ(Ink(shot, dateFace), 0) << "with a value shown each panel keeps to its own";
    EXPECT_GT(Ink(shot, value), 10);
}

// ---- toolbar ----------------------------------------------------------------------------

struct FrameCall {
    unsigned msg;
    MsgParam wp, lp;
};
// A window procedure is a plain function without access to the test object, so what the frames
// receive is collected here. The toolbar and the data window tests share it, and their SetUp
// empties it.
std::vector<FrameCall> frameCalls;

// Records the help and command notifications in the order they arrive and then lets the default
// procedure handle them like the rest.
MsgResult ToolBarFrameProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgMenuSelect || msg == MsgCommand) frameCalls.push_back({msg, wp, lp});
    return DefaultWndProc(w, msg, wp, lp);
}

class ToolBarTest : public UiTest {
protected:
    WindowHandle owner = nullptr, bar = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        frameCalls.clear();
        // A registered window class outlives the test that registered it, so the next test finds
        // it there and must not register it again.
        if (!IsWindowClassRegistered("TestToolBarFrame")) {
            WindowClass cls;
            cls.name = "TestToolBarFrame";
            cls.proc = ToolBarFrameProc;
            RegisterWindowClass(cls);
        }
        // Written before the toolbar is created, because its two lists take their first selection
        // from these keys. The cache is dropped for the same reason.
        home.Write("VEXLAR.INI", "[Main]\nLineColor=12\nLineStyle=3\n");
        ProfileFlushCache();
        owner = CreateWnd("TestToolBarFrame", "frame", StyleVisible, Rect{0, 0, 900, 400}, nullptr, 0);
        bar = CreateToolBar(owner);
        ASSERT_NE(bar, nullptr);
        MoveWnd(bar, Rect{0, 0, 900, ToolBarHeight});
        ShowWnd(bar, ShowNoActivate);
        // The pointer away from the buttons: resting on one shows its help.
        MovePointer(owner, Point{890, 390});
        ProcessPendingMessages();
        // Creating, showing and pointing may already have sent notifications. They are handled
        // above and thrown away here, so that a test sees just what it causes itself.
        frameCalls.clear();
    }
    void TearDown() override {
        // This frame is made here and not by MakeFrame, so it is destroyed here, before the base
        // class takes down what it set up.
        DestroyWnd(owner);
        UiTest::TearDown();
    }
};

TEST_F(ToolBarTest, ControlsStandWhereTheLayoutTablePutsThem) {
    // Buttons are 30 wide and the lists 1028 and 1032 are 60. Some neighbours are set apart and
    // some touch: 515 ends at 32 and 554 starts at 37, while 552 ends at 602 where 553 starts. A
    // changed width or gap early in the table moves everything after it.
    struct Where {
        int id, left, right;
    } expected[] = {{515, 2, 32},     {554, 37, 67},    {556, 97, 127},   {511, 132, 162}, {1027, 167, 197},
                    {1026, 317, 347}, {1028, 352, 412}, {1032, 412, 472}, {548, 477, 507}, {549, 537, 567},
                    {552, 572, 602},  {553, 602, 632}};
    for (const Where& e : expected) {
        const Rect r = GetDlgItemRect(bar, e.id);
        EXPECT_EQ(r.left, e.left) << e.id;
        EXPECT_EQ(r.right, e.right) << e.id;
        EXPECT_EQ(r.top, 2) << e.id;
        EXPECT_LE(r.bottom, ToolBarHeight) << e.id;
    }
    EXPECT_EQ(GetDlgItemRect(bar, 515).bottom, 30) << "buttons are 28 high";
    EXPECT_EQ(GetDlgText(bar, 1024), "Line");
    // Each control names its command while the pointer rests on it.
    EXPECT_EQ(GetDlgItemTip(bar, 515), "Open Chart");
    EXPECT_EQ(GetDlgItemTip(bar, 550), "Tile Charts Vertically");
    EXPECT_EQ(GetDlgItemTip(bar, ToolLineStyleList), "Line Style of New Drawings");
    // Spaces in the table are gaps without a control, so they have no tip to ask for.
    for (const ToolBarItem& item : ToolBarLayout())
        if (item.kind != ToolSpace) EXPECT_FALSE(GetDlgItemTip(bar, item.id).empty()) << item.id;
}

// Every button's strip of bitmap 122 carries its icon (not its short text), inside the strip.
TEST_F(ToolBarTest, EachButtonImageHoldsItsIcon) {
    const Image images = ToolButtonImages();
    int buttons = 0;
    // The comparison adds 1 for a button and 0 for a list or a space. The bitmap has one strip per
    // button, side by side in the order of the layout table.
    for (const ToolBarItem& item : ToolBarLayout()) buttons += item.kind == ToolButton;
    ASSERT_EQ(images.Width(), buttons * ToolImageWidth);
    EXPECT_EQ(images.Height(), ToolButtonHeight - 6);
    for (int k = 0; k < buttons; ++k) {
        const int x0 = k * ToolImageWidth;
        EXPECT_GT(Ink(images, Rect{x0, 0, x0 + ToolImageWidth, images.Height()}), 15) << k;
        // The first column of each strip must be empty; ink there would mean that an icon is cut
        // off or runs over from its neighbour.
        EXPECT_EQ(Ink(images, Rect{x0, 0, x0 + 1, images.Height()}), 0) << "nothing on the strip's edge: " << k;
    }
    // Where neither the theme nor the program had an icon the strip would show the text.
    int k = 0;
    // k moves on for buttons alone, so that it stays in step with the strips while lists and
    // spaces are passed over.
    for (const ToolBarItem& item : ToolBarLayout()) {
        if (item.kind != ToolButton) continue;
        // Draws the short text as the strip would show it without an icon, on the same grey, so
        // that pixels differ just where the drawings do. More than 20 differing pixels rule out
        // the text.
        Image text(ToolImageWidth, images.Height(), MakeColor(192, 192, 192));
        Image icon(ToolImageWidth, images.Height(), MakeColor(192, 192, 192));
        text.Draw()->DrawTextInRect(Rect{0, 0, ToolImageWidth, images.Height()}, item.shortText,
                                    TextCenter | TextVCenter | TextSingleLine);
        EXPECT_TRUE(icon.Draw()->DrawNamedIcon(Rect{0, 0, 20, 20}, item.icon)) << item.icon;
        int differing = 0;
        for (int y = 0; y < images.Height(); ++y)
            for (int x = 0; x < ToolImageWidth; ++x) differing += images.Pixel(k * ToolImageWidth + x, y) != text.Pixel(x, y);
        EXPECT_GT(differing, 20) << item.shortText << " shows its icon";
        ++k;
    }
}

// The pointer resting on a button shows the button's help string in the status bar
// (a menu-select notification); leaving it clears the help.
TEST_F(ToolBarTest, RestingOnAButtonShowsItsHelp) {
    const Rect sel = GetDlgItemRect(bar, 1031);
    // The pointer is put in the middle of the button, then the messages are handled, because the
    // notification is a result of the pointer resting there.
    MovePointer(bar, Point{(sel.left + sel.right) / 2, (sel.top + sel.bottom) / 2});
    ProcessPendingMessages();
    ASSERT_FALSE(frameCalls.empty());
    EXPECT_EQ(frameCalls.back().msg, MsgMenuSelect);
    EXPECT_EQ(frameCalls.back().wp, 1031);
    MovePointer(owner, Point{890, 390});
    ProcessPendingMessages();
    EXPECT_EQ(frameCalls.back().msg, MsgMenuSelect);
    EXPECT_TRUE(frameCalls.back().lp & MenuSelectClosed) << "left: the help is cleared";
    EXPECT_EQ(GetDlgItemTip(bar, 1031), "Zoom Into a Selected Portion");
}

// Asks the bar to paint one button into an image, the way an owner-drawn control is painted. The
// background is a colour the tests do not look for, so a pixel the bar failed to paint cannot pass
// for a painted one. The drawing context has to live until SendMsg returns, since the message
// carries its bare address.
Image DrawToolButton(WindowHandle bar, int id, unsigned state) {
    Image img(30, 28, MakeColor(1, 2, 3));
    auto dc = img.Draw();
    DrawItemInfo info;
    info.controlId = id;
    info.state = state;
    info.rect = Rect{0, 0, 30, 28};
    info.dc = dc.get();
    SendMsg(bar, MsgDrawItem, id, reinterpret_cast<MsgParam>(&info));
    return img;
}

TEST_F(ToolBarTest, ButtonsLookRaisedAndPressed) {
    // The probes lie halfway along the sides, at row or column 14, away from the corners. From the
    // left a raised button has a black outline, then two white columns; on the right two grey ones
    // come before the outline. Pressed, it has one grey column at the left and plain face after
    // it.
    const Color grey = MakeColor(128, 128, 128), light = MakeColor(192, 192, 192);
    const Image raised = DrawToolButton(bar, 515, 0);
    EXPECT_EQ(raised.Pixel(0, 14), ColorBlack);
    EXPECT_EQ(raised.Pixel(29, 14), ColorBlack);
    EXPECT_EQ(raised.Pixel(1, 14), ColorWhite);
    EXPECT_EQ(raised.Pixel(2, 14), ColorWhite);
    EXPECT_EQ(raised.Pixel(14, 1), ColorWhite);
    EXPECT_EQ(raised.Pixel(28, 14), grey);
    EXPECT_EQ(raised.Pixel(27, 14), grey);
    EXPECT_EQ(raised.Pixel(14, 26), grey);
    const Image pressed = DrawToolButton(bar, 515, ItemSelected);
    EXPECT_EQ(pressed.Pixel(1, 14), grey);
    EXPECT_EQ(pressed.Pixel(2, 14), light);
    EXPECT_EQ(pressed.Pixel(14, 3), light);
    EXPECT_EQ(pressed.Pixel(28, 14), light) << "no shadow on the right";
    // The image moves one pixel right and down when pressed.
    int shiftedMatches = 0, total = 0;
    // Each dark pixel of the raised image must be dark one step further right and down in the
    // pressed one. The range stays inside the borders, so that just the picture is compared. The
    // total is checked as well, since with no dark pixels at all the comparison would hold without
    // proving anything.
    for (int y = 4; y < 24; ++y)
        for (int x = 4; x < 26; ++x) {
            if (!Dark(raised.Pixel(x - 1, y - 1))) continue;
            ++total;
            shiftedMatches += Dark(pressed.Pixel(x, y));
        }
    EXPECT_GT(total, 10);
    EXPECT_EQ(shiftedMatches, total);
}

TEST_F(ToolBarTest, PressingShowsTheHelpAndAClickIsTheCommand) {
    ClickDlgItem(bar, 555);
    ProcessPendingMessages();
    // Three notifications in a fixed order: the press shows the help, the release clears it, and
    // then the command goes out. The command's id is in the low half of its first parameter, so
    // the half is taken out before comparing.
    ASSERT_EQ(frameCalls.size(), 3u);
    EXPECT_EQ(frameCalls[0].msg, MsgMenuSelect);
    EXPECT_EQ(frameCalls[0].wp, 555);
    EXPECT_EQ(frameCalls[1].msg, MsgMenuSelect);
    EXPECT_TRUE(frameCalls[1].lp & MenuSelectClosed) << "released: the help is cleared";
    EXPECT_EQ(frameCalls[2].msg, MsgCommand);
    EXPECT_EQ(ParamLowUnsigned(frameCalls[2].wp), 555);
}

TEST_F(ToolBarTest, TheListsShowAndWriteTheColourAndStyleOfNewLines) {
    EXPECT_EQ(ListCount(bar, ToolLineColorList), 16);
    EXPECT_EQ(ListCount(bar, ToolLineStyleList), 5);
    // The selected row's item data is compared, not its position, as the data holds the colour or
    // style itself. 12 and 3 are the values SetUp stored in the settings.
    EXPECT_EQ(ListGetItemData(bar, ToolLineColorList, ListGetCurSel(bar, ToolLineColorList)), 12);
    EXPECT_EQ(ListGetItemData(bar, ToolLineStyleList, ListGetCurSel(bar, ToolLineStyleList)), 3);
    ChooseDlgListItem(bar, ToolLineColorList, 9);
    ChooseDlgListItem(bar, ToolLineStyleList, 1);
    // The choice is in the settings as soon as it is made, without an OK, and the frame hears
    // nothing of it.
    EXPECT_EQ(Key("LineColor"), "9");
    EXPECT_EQ(Key("LineStyle"), "1");
    EXPECT_TRUE(frameCalls.empty()) << "the lists send no command";
}

// ---- data window -------------------------------------------------------------------------

TEST(DataWindowSize, KeptAsLeftTopRightBottom) {
    // In the text the right and bottom are the last pixels inside, in a Rect they are one past
    // them. So 10 to 309 is 300 wide and becomes a right of 310, and formatting takes the one off
    // again. A text with too few numbers gives the fallback rectangle instead.
    const Rect r = ParseDataWindowSize("10,20,309,419");
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right - r.left, 300);
    EXPECT_EQ(r.bottom - r.top, 400);
    EXPECT_EQ(FormatDataWindowSize(r), "10,20,309,419");
    const Rect fallback = ParseDataWindowSize("10,20");
    EXPECT_EQ(fallback.right, 201);
    EXPECT_EQ(fallback.bottom, 301);
}

TEST(DataWindowPlace, FirstOpensAtTheTopRightOfTheWorkspace) {
    // The window keeps 8 pixels from the top and the right of the workspace, so its left is 1300 -
    // 8 - 201 = 1091. In a workspace from 100 to 250 the same sum gives 41, which is outside, so
    // the left is held at 100.
    const Rect r = FirstDataWindowPlace(Rect{100, 80, 1300, 900}, 201, 301);
    EXPECT_EQ(r.left, 1300 - 8 - 201);
    EXPECT_EQ(r.top, 88);
    EXPECT_EQ(r.right - r.left, 201);
    EXPECT_EQ(r.bottom - r.top, 301);
    EXPECT_EQ(FirstDataWindowPlace(Rect{100, 80, 250, 900}, 201, 301).left, 100) << "never left of the workspace";
}

// Pieces measured 7 pixels a character, tab stops every 63 pixels, lines 14 high.
TEST(DataWindowPlace, ReadoutExtentExpandsTabsLikeThePaint) {
    TextMetrics metrics;
    metrics.averageCharWidth = 7;
    metrics.height = 13;
    metrics.externalLeading = 1;
    const auto width = [](std::string_view piece) { return static_cast<int>(piece.size()) * 7; };
    // A tab goes to the next multiple of 63, nine average characters. "Close" ends at 35, so its
    // value starts at 63 and ends at 161. "123456789" ends exactly at 63 and its tab goes on to
    // 126. Twenty letters make 140, more than the 70 of the line above. A line break at the end
    // still counts a further line, hence 28 for the date.
    const struct {
        const char* text;
        int cx, cy;
    } cases[] = {
        {"ab", 14, 14},
        {"Close\t226.39 (0.000)", 63 + 14 * 7, 14},
        {"123456789\tX", 126 + 7, 14},          // a piece ending on a stop goes on to the next
        {"A\tB\nCCCCCCCCCCCCCCCCCCCC", 140, 28},  // the widest of the lines
        {"Date\t01/02/2024\n", 63 + 70, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Size extent = ReadoutExtent(c.text, width, metrics);
        EXPECT_EQ(extent.cx, c.cx);
        EXPECT_EQ(extent.cy, c.cy);
    }
}

// Answers like a chart asked for its readout, writing into the caller's buffer of ChartReadoutSize
// bytes; a longer text is cut and still terminated. The window's title and the number passed in
// are part of the answer, so the tests can tell which chart was asked and for what.
MsgResult ReadoutChartProc(WindowHandle w, unsigned msg, MsgParam wp, MsgParam lp) {
    if (msg == MsgCollectReadout) {
        const std::string text = GetWndText(w) + "\tx=" + std::to_string(wp) + "\nSecond\t1.000";
        std::snprintf(reinterpret_cast<char*>(lp), ChartReadoutSize, "%s", text.c_str());
        return 0;
    }
    return DefaultWndProc(w, msg, wp, lp);
}

class DataWindowTest : public UiTest {
protected:
    FontSpec font = DefaultFrameFont();
    WindowHandle first = nullptr, second = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        frameCalls.clear();
        // Both classes are registered together, so looking for one of them is enough.
        if (!IsWindowClassRegistered("TestReadoutChart")) {
            WindowClass cls;
            cls.name = "TestReadoutChart";
            cls.proc = ReadoutChartProc;
            RegisterWindowClass(cls);
            cls.name = "TestDataFrame";
            cls.proc = ToolBarFrameProc;
            RegisterWindowClass(cls);
        }
        frame = CreateWnd("TestDataFrame", "frame", StyleVisible, Rect{0, 0, 800, 600}, nullptr, 0);
        MdiClientInfo info;
        client = CreateWnd("mdiclient", "", StyleChild | StyleVisible, GetClientRect(frame), frame, 1, &info);
        first = MdiCreateChild(client, "TestReadoutChart", "FIRST", 0, Rect{0, 0, 300, 200}, nullptr);
        // The chart created last becomes the active one. The tests rely on `second` being active
        // and `first` not.
        second = MdiCreateChild(client, "TestReadoutChart", "SECOND", 0, Rect{0, 0, 300, 200}, nullptr);
        ASSERT_EQ(MdiGetActive(client), second);
    }
};

TEST_F(DataWindowTest, ShowsTheActiveChartsReadoutAndIgnoresOtherCharts) {
    WindowHandle w = CreateDataWindow(frame, &font);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(DataWindowText(w), "");
    // The message carries the record number and the chart it comes from. The window then fetches
    // the text from the chart, which is why the title appears in it.
    SendMsg(w, MsgRefreshReadout, 40, reinterpret_cast<MsgParam>(second));
    EXPECT_EQ(DataWindowText(w), "SECOND\tx=40\nSecond\t1.000");
    SendMsg(w, MsgRefreshReadout, 55, reinterpret_cast<MsgParam>(first));  // not the active chart
    EXPECT_EQ(DataWindowText(w), "SECOND\tx=40\nSecond\t1.000");
    SendMsg(w, MsgRefreshReadout, 12, 0);  // no chart named: the active one
    EXPECT_EQ(DataWindowText(w), "SECOND\tx=12\nSecond\t1.000");
    ProcessPendingMessages();
    const Image shot = RenderWindow(w);
    const Rect c = GetClientRect(w);
    EXPECT_GT(Ink(shot, Rect{10, 8, c.right - 20, c.bottom - 16}), 40) << "the readout is drawn";
    SendMsg(w, MsgClearDataWindow);
    EXPECT_EQ(DataWindowText(w), "");
    DestroyWnd(w);
}

TEST_F(DataWindowTest, FirstOpensInsideTheFramesWorkspaceAndGrowsToItsWidestValue) {
    MoveWnd(frame, Rect{100, 60, 1000, 700});
    MoveWnd(client, Rect{0, 40, 900, 640});  // below a menu and a toolbar
    WindowHandle w = CreateDataWindow(frame, &font);
    ASSERT_NE(w, nullptr);
    const Rect placed = GetWindowRect(w);
    // The client's origin is turned into screen coordinates, because GetWindowRect gives the
    // window's place on the screen.
    const Point workspace = MapPoint(client, nullptr, Point{0, 0});
    EXPECT_GE(placed.left, workspace.x);
    EXPECT_GE(placed.top, workspace.y) << "not over the menu bar";
    EXPECT_LE(placed.right, workspace.x + 900);

    const std::string title = "A CHART WHOSE READOUT IS FAR WIDER THAN THE WINDOW";
    // The readout begins with the chart's title, so a long title makes a wide first line.
    SetWndText(second, title);
    SendMsg(w, MsgRefreshReadout, 40, reinterpret_cast<MsgParam>(second));
    Image probe(1, 1);
    auto dc = probe.Draw();
    dc->SetFont(font);
    // The space of the tab between the two pieces is left out, so this is a lower limit for the
    // line's width. The one-pixel image is there just to give a drawing context for measuring in
    // the window's font. 10 and 20 are the margins at the left and right.
    const int line = dc->TextExtent(title).cx + dc->TextExtent("x=40").cx;
    EXPECT_GE(GetClientRect(w).right, line + 10 + 20) << "the widest line fits inside the margins";
    // The window grows to the right; its left edge stays where it was.
    EXPECT_EQ(GetWindowRect(w).left, placed.left);
    SetWndText(second, "SECOND");
    SendMsg(w, MsgRefreshReadout, 41, reinterpret_cast<MsgParam>(second));
    EXPECT_GE(GetClientRect(w).right, line + 10 + 20) << "a shorter readout does not shrink it";
    DestroyWnd(w);
}

TEST_F(DataWindowTest, EmptiesAndDropsTheChartsNameWhenNoChartIsLeft) {
    WindowHandle w = CreateDataWindow(frame, &font);
    ASSERT_NE(w, nullptr);
    SetWndText(w, "SECOND Data");  // as the chart names it
    SendMsg(w, MsgRefreshReadout, 40, reinterpret_cast<MsgParam>(second));
    ASSERT_NE(DataWindowText(w), "");
    // Closing a chart clears the window first, then the chart goes.
    SendMsg(w, MsgClearDataWindow);
    MdiDestroyChild(second);
    ProcessPendingMessages();
    EXPECT_EQ(GetWndText(w), "SECOND Data") << "another chart is still open";
    SendMsg(w, MsgClearDataWindow);
    MdiDestroyChild(first);
    // The name is not dropped in the same call that closes the last chart, so the test handles
    // messages and waits in turns, 200 times 5 ms at most, about a second. If the title does not
    // change by then, the check below fails instead of the loop hanging.
    for (int i = 0; i < 200 && GetWndText(w) != "Data"; ++i) {
        ProcessPendingMessages();
        usleep(5000);
    }
    EXPECT_EQ(GetWndText(w), "Data");
    EXPECT_EQ(DataWindowText(w), "");
    // Without a named chart the window looks for the active one. There is none left, so it stays
    // empty.
    SendMsg(w, MsgRefreshReadout, 12, 0);
    EXPECT_EQ(DataWindowText(w), "");
    DestroyWnd(w);
}

TEST_F(DataWindowTest, ClosingAsksTheFrameAndTheWindowReopensWhereItWas) {
    home.Write("VEXLAR.INI", "[Main]\nDataWindowSize=40,50,299,449\n");
    ProfileFlushCache();
    WindowHandle w = CreateDataWindow(frame, &font);
    ASSERT_NE(w, nullptr);
    const Rect placed = GetWindowRect(w);
    // 40 to 299 and 50 to 449 count both ends, which makes 260 by 400.
    EXPECT_EQ(placed.right - placed.left, 260);
    EXPECT_EQ(placed.bottom - placed.top, 400);
    // The request to close becomes a command to the frame, which may then destroy the window. This
    // frame merely records it, so the window is still there to be moved.
    SendMsg(w, MsgClose);
    ProcessPendingMessages();
    ASSERT_EQ(frameCalls.size(), 1u);
    EXPECT_EQ(ParamLowUnsigned(frameCalls[0].wp), DataWindowCommand);
    EXPECT_TRUE(IsWnd(w)) << "the frame closes it";
    MoveWnd(w, Rect{placed.left + 30, placed.top + 20, placed.left + 330, placed.top + 270});
    const Rect moved = GetWindowRect(w);
    // Destroying the window is what stores its place, so the position is read before and compared
    // with the key after. The new window must come up with the same four edges, which also shows
    // that reading and writing the text agree about the last pixel.
    DestroyWnd(w);
    EXPECT_EQ(Key("DataWindowSize"), FormatDataWindowSize(moved));
    w = CreateDataWindow(frame, &font);
    const Rect again = GetWindowRect(w);
    EXPECT_EQ(again.left, moved.left);
    EXPECT_EQ(again.top, moved.top);
    EXPECT_EQ(again.right, moved.right);
    EXPECT_EQ(again.bottom, moved.bottom);
    DestroyWnd(w);
}

// ---- tour guide --------------------------------------------------------------------------

TEST(TourGuideNotes, ACommandWithoutATextOfItsOwnTakesTheNextTextOfTheTable) {
    const char* periods = TourGuideNote(128);
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(std::string(periods).rfind("Vexlar gives you the ability to create daily", 0), 0u);
    // These comparisons are between addresses, not texts: 126 and 127 must lead to the very entry
    // of 128, and 541 to that of 543. The caller gets a pointer into the table, or null for a
    // command that has no note.
    EXPECT_EQ(TourGuideNote(126), periods);
    EXPECT_EQ(TourGuideNote(127), periods);
    EXPECT_EQ(TourGuideNote(541), TourGuideNote(543));
    EXPECT_EQ(TourGuideNote(119), TourGuideNote(511));
    EXPECT_EQ(TourGuideNote(554), TourGuideNote(555));
    EXPECT_NE(TourGuideNote(134), TourGuideNote(116));
    EXPECT_NE(std::string(TourGuideNote(555)).find("sector mutual funds.\n\n"), std::string::npos);
    for (int command : {516, 1024, 603, 0}) EXPECT_EQ(TourGuideNote(command), nullptr) << command;
}

struct TourSeen {
    int shown = 0;
    std::string caption, text, box;
    bool onAfterCheck = true;
};

TEST_F(UiTest, TheTourGuidesBoxTurnsItOffAtOnce) {
    // The callback below captures nothing, so the list it fills has to be static. It is emptied
    // first in case the test runs more than once in a process.
    static std::vector<bool> switched;
    switched.clear();
    bool on = true;
    TourSeen seen;
    auto drive = [&](WindowHandle d) {
        ++seen.shown;
        seen.caption = GetWndText(d);
        seen.text = GetDlgText(d, TourGuideText);
        seen.box = GetDlgText(d, TourGuideTurnOff);
        ClickDlgItem(d, TourGuideTurnOff);
        // Read between ticking the box and pressing OK. It starts as true, so false here shows
        // that the click itself changed the switch.
        seen.onAfterCheck = on;
        ClickDlgItem(d, IdOkButton);
    };
    InsideDialog(drive);
    auto record = [](bool now) { switched.push_back(now); };
    RunTourGuide(nullptr, 507, &on, record);
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.caption, "Tour Guide");
    EXPECT_EQ(seen.text, TourGuideNote(507));
    EXPECT_EQ(seen.box, "Turn off Tour Guide");
    EXPECT_FALSE(seen.onAfterCheck) << "switched while the note is still open";
    EXPECT_FALSE(on);
    // One entry: the change is reported once, by the tick, and OK does not report it again.
    EXPECT_EQ(switched, std::vector<bool>{false});
    RunTourGuide(nullptr, 507, &on, record);  // off: no note
    RunTourGuide(nullptr, 516, &seen.onAfterCheck, record);  // no note for Exit
    EXPECT_EQ(seen.shown, 1);
}

}  // namespace
