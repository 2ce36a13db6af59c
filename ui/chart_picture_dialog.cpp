/*
 * Asks for a file name and a size and has SaveChartPicture write the chart window to that file.
 * Init proposes the window's own size and a name made from its title. On OK, Save checks the
 * fields and writes the picture; the dialog closes with IdOkButton only if that succeeds, so after
 * a message the user can correct the entry and try again.
 */
#include "ui/chart_picture_dialog.h"

#include <cctype>
#include <tuple>

#include "output/chart_picture.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {

constexpr const char* Caption = "Save Chart Picture";
// Both limits are allowed values. The message in Save repeats them as text and must change with
// them.
constexpr int MinimumSide = 100, MaximumSide = 8000;

struct PictureState {
    WindowHandle chart = nullptr;
};

DialogTemplate PictureTemplate() {
    DialogTemplate t;
    t.caption = Caption;
    t.width = 460;
    t.height = 210;
    t.style = DialogCentred;
    // The first radio button has no caption here because Init writes one with the current size.
    t.controls = {
        {0, ControlStatic, "&File:", Rect{14, 18, 60, 38}, 0},
        {PictureFileEdit, ControlEdit, "", Rect{64, 14, 344, 40}, 0},
        {PictureBrowse, ControlPushButton, "&Browse...", Rect{352, 14, 446, 40}, 0},
        {0, ControlGroupBox, "Size:", Rect{14, 54, 446, 150}, 0},
        {PictureWindowSize, ControlRadioButton, "", Rect{26, 76, 430, 100}, ControlGroup},
        {PictureTypedSize, ControlRadioButton, "&This size:", Rect{26, 110, 130, 134}, 0},
        {PictureWidthEdit, ControlEdit, "", Rect{134, 108, 204, 134}, 0},
        {0, ControlStatic, "x", Rect{210, 112, 224, 132}, 0},
        {PictureHeightEdit, ControlEdit, "", Rect{228, 108, 298, 134}, 0},
        {IdOkButton, ControlDefaultButton, "OK", Rect{262, 166, 348, 194}, 0},
        {IdCancelButton, ControlPushButton, "Cancel", Rect{360, 166, 446, 194}, 0},
    };
    return t;
}

void Init(WindowHandle dialog, const PictureState& state) {
    const Rect r = GetClientRect(state.chart);
    const int w = r.right - r.left, h = r.bottom - r.top;
    SetDlgText(dialog, PictureWindowSize, "The &window's size (" + std::to_string(w) + " x " + std::to_string(h) + ")");
    SetDlgText(dialog, PictureWidthEdit, std::to_string(w));
    SetDlgText(dialog, PictureHeightEdit, std::to_string(h));
    // The two ids are the ends of the radio range, the last argument the button to select.
    CheckRadioButton(dialog, PictureWindowSize, PictureTypedSize, PictureWindowSize);
    std::string name = GetWndText(state.chart);
    // Only the last extension goes: "ACME.CSV" proposes "ACME.png". A dot in first place is kept,
    // as cutting there would leave no name; an empty title proposes "chart.png".
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    SetDlgText(dialog, PictureFileEdit, (name.empty() ? std::string("chart") : name) + ".png");
}

void Browse(WindowHandle dialog) {
    FileNameRequest request;
    request.title = Caption;
    request.filterName = "Pictures";
    request.patterns = {"*.png", "*.svg"};
    request.fileName = GetDlgText(dialog, PictureFileEdit);
    request.defaultExtension = "png";
    request.confirmOverwrite = true;
    std::string path;
    // Choosing a file only fills in the edit; nothing is written before OK. A cancelled chooser
    // leaves the typed name alone.
    if (ChooseSaveFileName(dialog, request, &path)) SetDlgText(dialog, PictureFileEdit, path);
}

// The focus moves after the message is closed, to the field that has to be corrected.
void Tell(WindowHandle dialog, const std::string& text, int focus) {
    ShowMessageBox(dialog, text.c_str(), Caption, MbOk | MbIconWarning);
    SetDlgFocus(dialog, focus);
}

// Writes the picture; false (after saying why) when the fields do not allow it.
bool Save(WindowHandle dialog, const PictureState& state) {
    const std::string path = PictureFileName(GetDlgText(dialog, PictureFileEdit));
    if (path.empty()) {
        Tell(dialog, "A file name must be given.", PictureFileEdit);
        return false;
    }
    // Both stay 0 when the window's size is chosen. The two edits are not read then, so unusable
    // text in them does not block saving.
    int width = 0, height = 0;
    if (IsDlgButtonChecked(dialog, PictureTypedSize)) {
        bool okWidth = false, okHeight = false;
        const long long w = GetDlgInt(dialog, PictureWidthEdit, &okWidth, false);
        const long long h = GetDlgInt(dialog, PictureHeightEdit, &okHeight, false);
        // Width comes first, so it gets the focus if both are wrong. 99, 8001 and text that is no
        // number fail. The test runs on the wide values, before the casts to int below could wrap
        // a huge one into range.
        for (const auto& [ok, value, id] : {std::tuple{okWidth, w, PictureWidthEdit}, std::tuple{okHeight, h, PictureHeightEdit}})
            if (!ok || value < MinimumSide || value > MaximumSide) {
                Tell(dialog, "The width and the height must lie from 100 to 8000 pixels.", id);
                return false;
            }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
    }
    if (!SaveChartPicture(state.chart, path, width, height)) {
        Tell(dialog, "The picture could not be written to " + path + ".", PictureFileEdit);
        return false;
    }
    return true;
}

MsgResult PictureProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    // Not usable during MsgInitDialog, which takes the state from lParam instead.
    auto* state = DialogData<PictureState>(dialog);
    switch (msg) {
        case MsgInitDialog:
            SetDialogData(dialog, lParam);
            Init(dialog, *InitParam<PictureState>(lParam));
            return 1;
        case MsgCommand:
            switch (ParamLowUnsigned(wParam)) {
                case PictureBrowse: Browse(dialog); return 1;
                case IdOkButton:
                    if (Save(dialog, *state)) EndDialog(dialog, IdOkButton);
                    return 1;
                case IdCancelButton: EndDialog(dialog, IdCancelButton); return 1;
                default: return 0;
            }
        default: return 0;
    }
}

}  // namespace

// Trims spaces at both ends and makes sure of a known extension: " chart " becomes "chart.png",
// "Plot.SVG" stays, "chart.jpg" becomes "chart.jpg.png". Spaces alone give an empty name, which
// Save reports.
std::string PictureFileName(const std::string& typed) {
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    const std::size_t last = typed.find_last_not_of(' ');
    std::string name = typed.substr(first, last - first + 1);
    std::string ext = name.size() >= 4 ? name.substr(name.size() - 4) : "";
    // tolower is undefined for negative values, which a plain char of a non-ASCII name can have,
    // hence the unsigned cast. `ext` is a copy, so the name keeps its case.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".png" && ext != ".svg") name += ".png";
    return name;
}

bool RunChartPictureDialog(WindowHandle owner, WindowHandle chart) {
    // Init reads the chart's size and title, so without a chart the dialog is not opened.
    if (!chart) return false;
    PictureState state{chart};
    return RunDialog(owner, PictureTemplate(), PictureProc, &state) == IdOkButton;
}
