/*
 * Shows the chart options held in GlobalOptions() and, on OK, stores them there and in section
 * "Main" of the settings file. Tables tie control ids to settings keys, and for check boxes and
 * grids to option fields too, so Start and Confirm load and store by walking the same rows. The
 * options stay untouched while the dialog is open; OK runs Confirm, then refreshes the chart
 * windows, then ends the dialog. The two line-style boxes are owner-drawn, so the dialog procedure
 * also answers their measure and draw messages.
 */
#include "ui/chart_options_dialog.h"

#include <string>

#include "chart/chart_data.h"
#include "platform/dialog.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "platform/window.h"
#include "ui/chart_refresh.h"
#include "ui/line_style_list.h"

namespace {

// A check box and the option it shows; listed in the order the keys are written.
struct CheckOption {
    // `field` is a pointer to member: `o.*c.field` reads the option in Start and writes it in
    // Confirm. A new check box therefore takes one row in kChecks and a control in the template.
    // FollowFiles has no row because its key is written after all the others.
    int id;
    const char* key;
    std::int32_t MainOptions::*field;
};
constexpr CheckOption kChecks[] = {
    {ChartOpt3DText, "3DText", &MainOptions::text3D},
    {ChartOptRaisedText, "3DRaisedText", &MainOptions::raisedText3D},
    {ChartOptColorPrinting, "ColorPrinting", &MainOptions::colorPrinting},
    {ChartOptPromptGroup, "PromptGroup", &MainOptions::promptGroup},
    {ChartOptStickyTools, "StickyTools", &MainOptions::stickyTools},
    {ChartOptAutoLabel, "AutoLabel", &MainOptions::autoLabel},
    {ChartOptVScrollBar, "VScrollBar", &MainOptions::vScrollBar},
    {ChartOptScaleToVisible, "ScaleToVisible", &MainOptions::scaleToVisible},
};

// A grid: its check box and the line-style box beside it.
struct GridOption {
    // The style box ids are repeated by hand in IsStyleBox; a further grid has to be added there
    // too, or its box would be neither measured nor drawn.
    int checkId, styleId;
    const char *checkKey, *styleKey;
    std::int32_t MainOptions::*on;
    std::int32_t MainOptions::*style;
};
constexpr GridOption kGrids[] = {
    {ChartOptHorzGrid, ChartOptHorzStyle, "HorzGrid", "HorzStyle", &MainOptions::horzGrid, &MainOptions::horzStyle},
    {ChartOptVertGrid, ChartOptVertStyle, "VertGrid", "VertStyle", &MainOptions::vertGrid, &MainOptions::vertStyle},
};

// The number edits, written after the grids.
constexpr int kNumberIds[] = {ChartOptShortScroll, ChartOptLongScroll, ChartOptPFMarkerWidth, ChartOptBlankSpaces};
// Runs parallel to kNumberIds, and the position is also the index that NumberOf and StoreNumber
// switch on: 2 means PFMarkerWidth in all four places. Reordering one alone would store a number
// under another's key.
constexpr const char* kNumberKeys[] = {"ShortScroll", "LongScroll", "PFMarkerWidth", "BlankSpaces"};

// An index above 2 falls through to blankSpaces, so callers must stay within 0 to 3.
int NumberOf(const MainOptions& o, int index) {
    switch (index) {
    case 0: return o.shortScroll;
    case 1: return o.longScroll;
    case 2: return o.pfMarkerWidth;
    default: return o.blankSpaces;
    }
}

// Takes the wide type that GetDlgInt delivers and narrows it to the width of each option.
void StoreNumber(MainOptions& o, int index, long long v) {
    switch (index) {
    case 0: o.shortScroll = static_cast<std::int32_t>(v); break;
    case 1: o.longScroll = static_cast<std::int32_t>(v); break;
    case 2: o.pfMarkerWidth = static_cast<std::int32_t>(v); break;
    // This option is narrowed to 16 bits, so the value is clamped first: 40000 becomes 32767,
    // where a bare cast would wrap it to -25536.
    default: o.blankSpaces = static_cast<std::int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v); break;
    }
}

// Keeps the measure and draw handlers to the two line-style boxes; such a message for any other
// control is answered with 0.
bool IsStyleBox(int id) { return id == ChartOptHorzStyle || id == ChartOptVertStyle; }

void WriteKey(const char* key, const std::string& value) {
    ProfileWriteText("Main", key, value.c_str(), SettingsFile());
}

// Any nonzero option shows as a tick, and Confirm stores a tick as 1, so an option holding 5 comes
// back as 1 after OK.
void Start(WindowHandle dialog) {
    const MainOptions& o = GlobalOptions();
    for (const CheckOption& c : kChecks) CheckDlgButton(dialog, c.id, o.*c.field != 0);
    for (const GridOption& g : kGrids) {
        CheckDlgButton(dialog, g.checkId, o.*g.on != 0);
        FillLineStyleList(dialog, g.styleId, o.*g.style);
    }
    // The 4 is the length of kNumberIds and kNumberKeys and has to grow with them, here and in
    // Confirm.
    for (int i = 0; i < 4; ++i) SetDlgText(dialog, kNumberIds[i], std::to_string(NumberOf(o, i)));
    CheckDlgButton(dialog, ChartOptFollowFiles, o.followFiles != 0);
}

// Every control's value into the options, the keys in their order.
void Confirm(WindowHandle dialog) {
    // Being a local, it lasts until Confirm returns, so it must stand before the first WriteKey.
    ProfileBatch batch;  // the settings file is replaced once, with every key
    MainOptions& o = GlobalOptions();
    for (const CheckOption& c : kChecks) {
        o.*c.field = IsDlgButtonChecked(dialog, c.id) ? 1 : 0;
        WriteKey(c.key, std::to_string(o.*c.field));
    }
    for (const GridOption& g : kGrids) {
        o.*g.on = IsDlgButtonChecked(dialog, g.checkId) ? 1 : 0;
        WriteKey(g.checkKey, std::to_string(o.*g.on));
        // The style is stored even when the grid is switched off, so the choice is still there
        // when the grid is turned on again.
        o.*g.style = LineStyleSelection(dialog, g.styleId, o.*g.style);
        WriteKey(g.styleKey, std::to_string(o.*g.style));
    }
    // The numbers are not checked: a text that is no number is 0 in memory and
    // is written as typed.
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const long long v = GetDlgInt(dialog, kNumberIds[i], &ok, true);
        StoreNumber(o, i, ok ? v : 0);
        // The file gets the typed text, not the stored number: 40000 blank spaces are 32767 in
        // memory and "40000" in the key.
        WriteKey(kNumberKeys[i], GetDlgText(dialog, kNumberIds[i]));
    }
    // Written after the dialog's original keys.
    o.followFiles = IsDlgButtonChecked(dialog, ChartOptFollowFiles) ? 1 : 0;
    WriteKey("FollowFiles", std::to_string(o.followFiles));
}

// The dialog data is the MDI client window itself, as the options are global and need no state of
// their own. The measure and draw cases do not read it, so they also work before MsgInitDialog has
// stored it.
MsgResult ChartOptionsProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    switch (msg) {
    case MsgInitDialog:
        SetDialogData(dialog, lParam);
        Start(dialog);
        return 1;
    case MsgMeasureItem:
        if (auto* info = MeasureItemOf(lParam); info && IsStyleBox(info->controlId)) {
            MeasureLineStyleItem(*info);
            return 1;
        }
        return 0;
    case MsgDrawItem:
        if (auto* info = DrawItemOf(lParam); info && IsStyleBox(info->controlId)) {
            DrawLineStyleItem(*info);
            return 1;
        }
        return 0;
    case MsgCommand:
        if (ParamLowUnsigned(wParam) == IdOkButton) {
            Confirm(dialog);
            // Has to follow Confirm, so that the charts are refreshed with the new options, and
            // comes before EndDialog because the window is taken from the dialog's data.
            RefreshChartWindows(DialogData<Window>(dialog));

            EndDialog(dialog, IdOkButton);
            return 1;
        }
        // Needs no undoing: until OK, edits live in the controls alone.
        if (ParamLowUnsigned(wParam) == IdCancelButton) {
            EndDialog(dialog, IdCancelButton);
            return 1;
        }
        return 0;
    default: return 0;
    }
}

DialogTemplate ChartOptionsTemplate() {
    DialogTemplate t;
    t.caption = "Chart Options";
    t.width = 540;
    t.height = 330;
    t.style = DialogCentred;
    // The rectangle of a drop-down box takes in its open list, hence one item height per style on
    // top of the field, plus 30 units of slack.
    const int styleDrop = 30 + LineStyleFieldHeight + LineStyleCount * LineStyleItemHeight;
    // The hidden "Blank Spaces" label and edit share the place of the column width pair. Start
    // still fills the edit and Confirm reads it back, so OK preserves the value; without the
    // control, Confirm would have nothing to read. Controls with id 0 are never addressed by the
    // code.
    t.controls = {
        {0, ControlGroupBox, "General:", Rect{10, 8, 260, 282}, 0},
        {ChartOpt3DText, ControlCheckBox, "&3-D Text", Rect{22, 36, 250, 58}, 0},
        {ChartOptRaisedText, ControlCheckBox, "&Raised Text", Rect{40, 62, 250, 84}, 0},
        {ChartOptAutoLabel, ControlCheckBox, "Force Automatic Graph &Labeling", Rect{22, 88, 250, 110}, 0},
        {ChartOptVScrollBar, ControlCheckBox, "Vertical Scroll &Bars", Rect{22, 114, 250, 136}, 0},
        {ChartOptColorPrinting, ControlCheckBox, "C&olor Printing", Rect{22, 140, 250, 162}, 0},
        {ChartOptPromptGroup, ControlCheckBox, "Promp&t When Group Is Changed", Rect{22, 166, 250, 188}, 0},
        {ChartOptStickyTools, ControlCheckBox, "\"&Sticky\" Line Drawing Mode", Rect{22, 192, 250, 214}, 0},
        {ChartOptFollowFiles, ControlCheckBox, "&Follow data files", Rect{22, 218, 250, 240}, 0},
        {ChartOptScaleToVisible, ControlCheckBox, "Scale to visible records", Rect{22, 244, 250, 266}, 0},

        {0, ControlGroupBox, "Chart &Grids:", Rect{270, 8, 530, 108}, 0},
        {ChartOptHorzGrid, ControlCheckBox, "&Horizontal", Rect{282, 38, 380, 62}, 0},
        {ChartOptHorzStyle, ControlOwnerDrawList, "", Rect{388, 36, 518, 36 + styleDrop}, 0},
        {ChartOptVertGrid, ControlCheckBox, "&Vertical", Rect{282, 72, 380, 96}, 0},
        {ChartOptVertStyle, ControlOwnerDrawList, "", Rect{388, 70, 518, 70 + styleDrop}, 0},

        {0, ControlGroupBox, "Chart &Scrolling:", Rect{270, 118, 530, 204}, 0},
        {0, ControlStatic, "'&Arrow' Distance:", Rect{282, 148, 456, 166}, 0},
        {ChartOptShortScroll, ControlEdit, "", Rect{460, 144, 518, 166}, 0},
        {0, ControlStatic, "'&Page' Distance:", Rect{282, 176, 456, 194}, 0},
        {ChartOptLongScroll, ControlEdit, "", Rect{460, 172, 518, 194}, 0},

        {0, ControlGroupBox, "Point and Figure Graph:", Rect{270, 214, 530, 282}, 0},
        {0, ControlStatic, "&Maximum Column Width:", Rect{282, 246, 456, 264}, 0},
        {ChartOptPFMarkerWidth, ControlEdit, "", Rect{460, 242, 518, 264}, 0},
        {0, ControlStatic, "Bla&nk Spaces:", Rect{282, 246, 456, 264}, ControlHidden},
        {ChartOptBlankSpaces, ControlEdit, "", Rect{460, 242, 518, 264}, ControlHidden},

        {IdOkButton, ControlDefaultButton, "Ok", Rect{350, 294, 434, 320}, 0},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{446, 294, 530, 320}, 0},
    };
    return t;
}

}  // namespace

// `mdiClient` travels as the init parameter. Any result other than IdOkButton counts as not
// confirmed.
bool RunChartOptionsDialog(WindowHandle owner, WindowHandle mdiClient) {
    return RunDialog(owner, ChartOptionsTemplate(), ChartOptionsProc, mdiClient) ==
           IdOkButton;
}
