/*
 * Builds and runs the File Import Options dialog. Start fills the fields from the global options
 * and section "Main" of the settings file, and Confirm checks them and writes them back when OK is
 * pressed. An ImportState, owned by RunImportOptionsDialog, carries from one to the other which
 * layout keys were absent. The template, Start and Confirm walk the same table of directories and
 * the same range of 2 to 9 fields, so a control, its key and its label stay matched.
 */
#include "ui/import_options_dialog.h"

#include <string>

#include "chart/chart_data.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/program_dir.h"
#include "sources/ascii_reader.h"
#include "vocabulary/strings.h"

namespace {

constexpr int kMinDataUnits = 2;
constexpr int kMaxDataUnits = 16384;
constexpr int kFormatShown = 15;  // characters of a layout shown
constexpr int kFormatRead = 14;   // characters of a layout read back

// One row ties an edit control to its settings key and its label; a directory added to the table
// is laid out, filled and saved without further code.
struct DirectoryField {
    int id;
    const char* key;
    const char* label;
};
// In the order the keys are written.
constexpr DirectoryField kDirectories[] = {
    {ImportOptAsciiDir, "ASCIIDir", "ASCII (CSV):"},
    {ImportOptTC2000Dir, "TC2000Dir", "TC2000:"},
    {ImportOptMetaStockDir, "MetaStockDir", "Metastock:"},
    {ImportOptCSIDir, "CSIDir", "CSI:"},
    {ImportOptTechToolDir, "TechToolDir", "Tech Tools:"},
};

std::string FormatKey(int fields) { return "DataFormat" + std::to_string(fields); }

// The edits have consecutive ids starting with the layout of two fields: five fields give 1056 + 5
// - 2 = 1059.
int FormatId(int fields) { return ImportOptFirstFormat + fields - 2; }

// Layouts whose key was absent when the dialog started: they show the reader's
// default, and writing that default back would take away the date form the reader
// adds for dates without a slash, so an untouched one stays absent.
struct ImportState {
    // Indexed by the number of fields itself, so 2 to 9 are used and 0 and 1 stay idle.
    bool formatAbsent[10] = {};
};

void Start(WindowHandle dialog, ImportState& state) {
    const std::string file = SettingsFile();
    // Taken from the options in memory, while the other fields are read from the settings file.
    SetDlgInt(dialog, ImportOptDataUnits, GlobalOptions().maxData, false);
    CheckDlgButton(dialog, ImportOptSupportFraction, ProfileReadText("Main", "SupportFraction", "0", file)[0] == '1');
    for (int n = 2; n <= 9; ++n) {
        const std::string key = FormatKey(n);
        const std::string value = ProfileReadText("Main", key.c_str(), AsciiDefaultLayout(n), file);
        // A second read with a default that no single-line value can equal. The first read cannot
        // tell a missing key from one that holds the default layout.
        state.formatAbsent[n] = ProfileReadText("Main", key.c_str(), "\n", file) == "\n";
        SetDlgText(dialog, FormatId(n), value.substr(0, kFormatShown));
    }
    for (const DirectoryField& d : kDirectories) SetDlgText(dialog, d.id, ProfileReadText("Main", d.key, "", file));
}

// The path as stored: without one trailing "/" (the root stays "/").
std::string WithoutTrailingSlash(std::string path) {
    // One slash only: "/data/" becomes "/data", while "/data//" becomes "/data/".
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// False, with the dialog kept open, when a field is refused.
bool Confirm(WindowHandle dialog, const ImportState& state) {
    const std::string file = SettingsFile();
    bool ok = false;
    const long long units = GetDlgInt(dialog, ImportOptDataUnits, &ok, false);
    // Both limits are allowed values. `ok` has to be tested too, as it reports whether the field
    // held a number at all.
    if (!ok || units < kMinDataUnits || units > kMaxDataUnits) {
        ShowMessageBox(dialog, StringText(24), "Error", MbOk | MbIconWarning);
        SetDlgFocus(dialog, ImportOptDataUnits);
        return false;
    }
    // The range check above makes the narrowing to 32 bits lossless. The option in memory and the
    // key in the file are set together so that they agree.
    GlobalOptions().maxData = static_cast<std::int32_t>(units);
    ProfileWriteText("Main", "MaxData", std::to_string(units).c_str(), file);
    const bool fractions = IsDlgButtonChecked(dialog, ImportOptSupportFraction);
    GlobalOptions().supportFraction = fractions ? 1 : 0;
    ProfileWriteText("Main", "SupportFraction", fractions ? "1" : "0", file);

    // Used as a set of permitted characters, not as a message. Only the characters of a layout are
    // checked, not their order, and an empty layout passes.
    const std::string valid = StringText(40);
    for (int n = 2; n <= 9; ++n) {
        const std::string layout = GetDlgText(dialog, FormatId(n), kFormatRead + 1);
        if (layout.find_first_not_of(valid) != std::string::npos) {
            ShowMessageBox(dialog, StringText(39), "Data Format", MbOk | MbIconWarning);
            // The refused layout is selected and focused, so typing replaces it and the user sees
            // which of the eight is meant.
            SelectDlgText(dialog, FormatId(n));
            SetDlgFocus(dialog, FormatId(n));
            return false;
        }
        // Both conditions count: a key that was already there is written even when it holds the
        // default, and an absent one is written once its layout was edited.
        if (state.formatAbsent[n] && layout == AsciiDefaultLayout(n)) continue;
        ProfileWriteText("Main", FormatKey(n).c_str(), layout.c_str(), file);
    }
    for (const DirectoryField& d : kDirectories)
        ProfileWriteText("Main", d.key, WithoutTrailingSlash(GetDlgText(dialog, d.id)).c_str(), file);
    return true;
}

MsgResult ImportOptionsProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    // Fetched before the switch, so it is not yet set when MsgInitDialog arrives. That case
    // therefore takes the state from lParam, and OK checks the pointer before using it.
    auto* state = DialogData<ImportState>(dialog);
    switch (msg) {
    case MsgInitDialog:
        SetDialogData(dialog, lParam);
        Start(dialog, *InitParam<ImportState>(lParam));
        return 1;
    case MsgCommand:
        if (ParamLowUnsigned(wParam) == IdOkButton && state) {
            // A refused field leaves the dialog open, with the focus on that field.
            if (Confirm(dialog, *state)) EndDialog(dialog, IdOkButton);
            return 1;
        }
        if (ParamLowUnsigned(wParam) == IdCancelButton) {
            EndDialog(dialog, IdCancelButton);
            return 1;
        }
        return 0;
    default: return 0;
    }
}

DialogTemplate ImportOptionsTemplate() {
    DialogTemplate t;
    t.caption = "File Import Options";
    t.width = 640;
    t.height = 318;
    t.style = DialogCentred;
    t.controls = {
        {0, ControlStatic, "Data &Units:", Rect{10, 16, 86, 34}, 0},
        {ImportOptDataUnits, ControlEdit, "", Rect{90, 12, 160, 34}, 0},
        {0, ControlStatic,
         "Specify the maximum number of data units to load when opening a new or existing chart. There are "
         "approximately 255 historical data units per year of daily data.",
         Rect{176, 10, 630, 58}, 0},
        {0, ControlGroupBox, "Default &ASCII File Data Formats:", Rect{10, 66, 334, 264}, 0},
    };
    for (int n = 2; n <= 9; ++n) {
        // Two columns of four, filled downwards: 5 fields lands in column 0, row 3, at x 22 and y
        // 186; 6 fields starts column 1 at x 178 and y 96.
        const int column = (n - 2) / 4, row = (n - 2) % 4;
        const int x = 22 + column * 156, y = 96 + row * 30;
        t.controls.push_back({0, ControlStatic, std::to_string(n) + " Field:", Rect{x, y + 4, x + 52, y + 22}, 0});
        t.controls.push_back({FormatId(n), ControlEdit, "", Rect{x + 54, y, x + 148, y + 22}, 0});
    }
    // Placed under the last row of layouts, whose edits end at 186 + 22 = 208, and still inside
    // the group box that ends at 264.
    t.controls.push_back({ImportOptSupportFraction, ControlCheckBox, "Support ASCII Fractional Values (\"34 7/8\")",
                          Rect{22, 222, 330, 246}, 0});
    t.controls.push_back({0, ControlGroupBox, "Default &Data Directories:", Rect{344, 66, 630, 264}, 0});
    // The rows start at 96 and lie 32 apart, so the fifth is at 224 and its edit ends at 246. The
    // group box ends at 264, which leaves no room for a sixth row.
    int y = 96;
    for (const DirectoryField& d : kDirectories) {
        t.controls.push_back({0, ControlStatic, d.label, Rect{356, y + 4, 436, y + 22}, 0});
        t.controls.push_back({d.id, ControlEdit, "", Rect{440, y, 620, y + 22}, 0});
        y += 32;
    }
    t.controls.push_back({IdOkButton, ControlDefaultButton, "Ok", Rect{450, 280, 534, 306}, 0});
    t.controls.push_back({IdCancelButton, ControlPushButton, "Cancel", Rect{546, 280, 630, 306}, 0});
    return t;
}

}  // namespace

// The state is a local whose address goes to the dialog, so it must outlive the run; RunDialog
// returns only once the dialog has ended. Any result other than IdOkButton counts as not
// confirmed.
bool RunImportOptionsDialog(WindowHandle owner) {
    ImportState state;
    return RunDialog(owner, ImportOptionsTemplate(), ImportOptionsProc, &state) ==
           IdOkButton;
}
