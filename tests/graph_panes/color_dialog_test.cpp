// The colour swatch items, the colour sample, and the "Graph Color Options" dialog
// driven as a user would, writing the default-colour sections.
#include "graph/color_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "graph/palette.h"
#include "platform/offscreen.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/temp_dir.h"

namespace {

// The two state bits act independently: ItemSelected turns the outer frame black and ItemFocus
// turns the inner frame to palette colour 8. A frame whose bit is clear is expected in white, not
// left undrawn.
TEST(ColorSwatch, FillAndFramesByState) {
    StartPlatform();
    struct Case {
        unsigned state;
        Color outer, inner;
    } cases[] = {
        {0, ColorWhite, ColorWhite},
        {ItemSelected, ColorBlack, ColorWhite},
        {ItemFocus, ColorWhite, PaletteColor(8)},
        {ItemSelected | ItemFocus, ColorBlack, PaletteColor(8)},
    };
    for (const Case& c : cases) {
        // The image starts in a colour that neither the frames nor the swatch use, so a pixel
        // nobody painted can be told apart.
        Image img(40, 25, MakeColor(1, 2, 3));
        {
            auto dc = img.Draw();
            DrawItemInfo info;
            info.controlId = ColorGridList;
            info.item = 12;
            info.itemData = 12;
            info.state = c.state;
            info.rect = Rect{0, 0, 40, 25};
            info.dc = dc.get();
            DrawColorItem(info);
        }
        EXPECT_EQ(img.Pixel(0, 10), c.outer) << c.state;
        // Right and bottom are exclusive: in a 40 by 25 rectangle the last column is 39 and the
        // last row 24.
        EXPECT_EQ(img.Pixel(39, 24), c.outer) << c.state;
        EXPECT_EQ(img.Pixel(2, 10), c.inner) << c.state;
        EXPECT_EQ(img.Pixel(20, 22), c.inner) << c.state;
        EXPECT_EQ(img.Pixel(4, 4), PaletteColor(12)) << c.state;   // the swatch, inset by 4
        EXPECT_EQ(img.Pixel(35, 20), PaletteColor(12)) << c.state;
        // Inset by 4, the swatch covers columns 4 to 35, so 36 is the first column past it.
        EXPECT_EQ(img.Pixel(36, 12), MakeColor(1, 2, 3)) << c.state;  // between the frames: untouched
    }
    // Item -1 is measured differently from a list row: 20 high against 25.
    MeasureItemInfo field{ColorGridList, -1, 0, 0};
    MeasureColorItem(field);
    EXPECT_EQ(field.height, 20);
    MeasureItemInfo item{ColorGridList, 0, 3, 0};
    MeasureColorItem(item);
    EXPECT_EQ(item.height, 25);
}

TEST(ColorSample, BackgroundLineAndGrid) {
    StartPlatform();
    // Starting from black proves that the sample paints its own white background.
    Image img(120, 80, ColorBlack);
    {
        auto dc = img.Draw();
        DrawColorSample(*dc, Rect{0, 0, 120, 80}, DefaultColors{15, 12, 9});
    }
    const Color white = PaletteColor(15), red = PaletteColor(12), blue = PaletteColor(9);
    EXPECT_EQ(img.Pixel(60, 10), white);
    // Grid lines at (h / 4) * k = 20, 40, 60, from x 1 to w - 2.
    for (int y : {20, 40, 60}) {
        EXPECT_EQ(img.Pixel(5, y), blue) << y;
        EXPECT_EQ(img.Pixel(118, y), blue) << y;
        EXPECT_EQ(img.Pixel(119, y), white) << y;
    }
    // The line's corners: (1, 76), (40, 26), (80, 52), (119, 4) (its last point not drawn).
    EXPECT_EQ(img.Pixel(1, 76), red);
    EXPECT_EQ(img.Pixel(40, 26), red);
    EXPECT_EQ(img.Pixel(80, 52), red);
    // At x 20 the first red segment is near y 52, and the nearest grid line is at 60, so this
    // pixel must be plain background.
    EXPECT_EQ(img.Pixel(20, 70), white);
}

// What the hook saw and did inside the running dialog.
struct Drive {
    std::string caption;
    int listCount = 0;
    int initialBackground = -1;
    int choose = -1;     // background index to choose
    bool ok = true;      // press "Ok", else "Cancel"
    Color sampleAfter = 0;
};

// Runs while EditDefaultColors is still inside its modal dialog, so the closing click is what lets
// the test continue. The initial selection must be read before the choice replaces it.
void DriveColorDialog(WindowHandle dialog, void* context) {
    Drive& d = *static_cast<Drive*>(context);
    d.caption = GetWndText(dialog);
    d.listCount = ListCount(dialog, ColorBackgroundList);
    d.initialBackground = ColorListSelection(dialog, ColorBackgroundList, -1);
    if (d.choose >= 0) ChooseDlgListItem(dialog, ColorBackgroundList, d.choose);
    // Lets messages queued by the choice take effect before the window is rendered.
    ProcessPendingMessages();
    const Rect sample = GetDlgItemRect(dialog, ColorSample);
    const Image shot = RenderWindow(dialog);
    // Three pixels in from the corner lies clear of the grid lines and the red line, so it shows
    // the chosen background.
    d.sampleAfter = shot.Pixel(sample.left + 3, sample.top + 3);
    ClickDlgItem(dialog, d.ok ? IdOkButton : IdCancelButton);
}

class ColorDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartPlatform();
        setenv("VEXLAR_HOME", home.path().c_str(), 1);
        // Cached profile data from an earlier home directory must not reach this test.
        ProfileFlushCache();
    }
    void TearDown() override {
        // The hook's context is a Drive local to the test body, which no longer exists here.
        SetModalDialogHook(nullptr, nullptr);
        SetDisplayColorCount(16);
        unsetenv("VEXLAR_HOME");
    }
    std::string Key(const char* section, const char* key) {
        // The fallback text tells a key that was never written from one with a value.
        return ProfileReadText(section, key, "<absent>", home.File("VEXLAR.INI"));
    }
    TempDir home;
};

TEST_F(ColorDialogTest, OkWritesTheChosenColours) {
    ProfileWriteText("PriceDflt", "Background", "7", home.File("VEXLAR.INI"));
    Drive d;
    d.choose = 15;
    SetModalDialogHook(DriveColorDialog, &d);
    EditDefaultColors(nullptr, true);
    EXPECT_EQ(d.caption, "Price Graph Defaults");
    EXPECT_EQ(d.listCount, 16);
    EXPECT_EQ(d.initialBackground, 7);
    EXPECT_EQ(d.sampleAfter, PaletteColor(15));  // the sample follows the selection
    EXPECT_EQ(Key("PriceDflt", "Background"), "15");
    // Only Background was stored beforehand, so finding Foreground and Grid shows that Ok writes
    // all three keys.
    EXPECT_EQ(Key("PriceDflt", "Foreground"), "14");
    EXPECT_EQ(Key("PriceDflt", "Grid"), "1");
    EXPECT_EQ(Key("AddDflt", "Background"), "<absent>");
}

TEST_F(ColorDialogTest, CancelChangesNothing) {
    Drive d;
    d.choose = 4;
    d.ok = false;
    // Set before the dialog opens, since the list is filled from it; index 4 is still within the 8
    // entries.
    SetDisplayColorCount(8);
    SetModalDialogHook(DriveColorDialog, &d);
    EditDefaultColors(nullptr, false);
    EXPECT_EQ(d.caption, "Indicator Graphs Defaults");
    EXPECT_EQ(d.listCount, 8);  // only the display's colours are offered
    EXPECT_EQ(d.initialBackground, 0);
    EXPECT_EQ(Key("AddDflt", "Background"), "<absent>");
    EXPECT_EQ(Key("AddDflt", "Grid"), "<absent>");
}

}  // namespace
