/*
 * Collects the user's choices for writing a chart's records to a text file, checks them and hands
 * them to ExportChart. The chart data pointer enters as the dialog parameter, is attached on
 * MsgInitDialog and is fetched from the dialog by each later step that needs it. Radio buttons
 * only enable or disable fields; nothing is judged until an export button is pressed. Both export
 * buttons then take the same path and differ only in the append flag: ReadRequest validates the
 * fields and explains a refusal, and Export writes and reports the outcome.
 */
#include "ui/export_dialog.h"

#include <string>

#include "chart/chart_data.h"
#include "chart/dates.h"
#include "graph/attachment_dialogs.h"
#include "output/export_writer.h"
#include "platform/common_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "vocabulary/messages.h"
#include "vocabulary/strings.h"

namespace {

constexpr int ExportHintId = 1090;  // the range edits' hint beside "Range (YYMMDD format)"

// Controls with id 0 are fixed labels and group boxes that the code never addresses. ControlGroup
// is set on the first radio button of each pair, separating the format choice from the range
// choice.
DialogTemplate ExportTemplate() {
    DialogTemplate t;
    t.caption = "Export Chart Data";
    t.width = 440;
    t.height = 332;
    t.style = DialogCentred;
    t.controls = {
        {ExportChartSymbol, ControlStatic, "", Rect{12, 10, 428, 28}, 0},
        {ExportRecordLine, ControlStatic, "", Rect{12, 30, 428, 48}, 0},
        {0, ControlStatic, "File Name:", Rect{12, 62, 90, 80}, 0},
        {ExportFileName, ControlEdit, "", Rect{92, 58, 328, 82}, 0},
        {ExportBrowseButton, ControlPushButton, "Browse...", Rect{336, 57, 428, 83}, 0},
        {0, ControlGroupBox, "Export Format", Rect{12, 94, 210, 164}, 0},
        {ExportQuickenRadio, ControlRadioButton, "Quicken Historical", Rect{24, 112, 204, 134}, ControlGroup},
        {ExportAsciiRadio, ControlRadioButton, "ASCII", Rect{24, 136, 204, 158}, 0},
        {0, ControlStatic, "Symbol:", Rect{224, 102, 320, 120}, 0},
        {ExportSymbolEdit, ControlEdit, "", Rect{322, 98, 428, 122}, 0},
        {ExportLayoutLabel, ControlStatic, "Data Format:", Rect{224, 132, 320, 150}, 0},
        {ExportLayoutEdit, ControlEdit, "", Rect{322, 128, 428, 152}, 0},
        {ExportHeaderCheck, ControlCheckBox, "Include Format Header?", Rect{224, 158, 428, 180}, 0},
        {0, ControlGroupBox, "Date Range", Rect{12, 188, 428, 270}, 0},
        {ExportAllRadio, ControlRadioButton, "All", Rect{24, 206, 120, 228}, ControlGroup},
        {ExportRangeRadio, ControlRadioButton, "Range (YYMMDD format)", Rect{24, 234, 220, 256}, 0},
        {ExportRangeStart, ControlEdit, "", Rect{224, 232, 312, 256}, 0},
        {0, ControlStatic, "to", Rect{318, 236, 336, 254}, 0},
        {ExportRangeEnd, ControlEdit, "", Rect{338, 232, 426, 256}, 0},
        {ExportHintId, ControlStatic, "YYMMDD or YYYYMMDD", Rect{224, 206, 426, 224}, 0},
        {ExportNewButton, ControlDefaultButton, "Export New", Rect{40, 288, 150, 318}, 0},
        {ExportAppendButton, ControlPushButton, "Export Append", Rect{165, 288, 275, 318}, 0},
        {IdCancelButton, ControlPushButton, "Close", Rect{290, 288, 400, 318}, 0},
    };
    return t;
}

// The dialog borrows the chart data and never frees it. Callers test for null.
const ChartData* ChartOf(WindowHandle dialog) { return DialogData<const ChartData>(dialog); }

void Tell(WindowHandle dialog, const std::string& text, unsigned icon) {
    ShowMessageBox(dialog, text.c_str(), "Export", MbOk | icon);
}

// Only the ASCII export takes a layout and an optional header; the Quicken layout is fixed. The
// symbol field stays enabled because both formats read it.
void EnableFormatFields(WindowHandle dialog, bool ascii) {
    for (int id : {ExportLayoutLabel, ExportLayoutEdit, ExportHeaderCheck}) EnableDlgItem(dialog, id, ascii);
}

// Enabling is only a cue to the user: ReadRequest goes by the radio button and does not look at
// the edits while "All" is chosen.
void EnableRangeFields(WindowHandle dialog, bool range) {
    for (int id : {ExportRangeStart, ExportRangeEnd}) EnableDlgItem(dialog, id, range);
}

void Start(WindowHandle dialog, const ChartData& chart) {
    SetDlgText(dialog, ExportChartSymbol, chart.symbol);
    char first[20] = {}, last[20] = {}, line[96];
    // The first and last dates exist only when there are records. For an empty chart both strings
    // stay empty and the line reports 0 records.
    if (chart.count > 0) {
        FormatDate(first, DisplayDateForm(), static_cast<PackedDate>(chart.series[SerDate][0]));
        FormatDate(last, DisplayDateForm(), static_cast<PackedDate>(chart.series[SerDate][chart.count - 1]));
    }
    std::snprintf(line, sizeof line, "%d Records - %s to %s", chart.count, first, last);
    SetDlgText(dialog, ExportRecordLine, line);
    SetDlgText(dialog, ExportLayoutEdit, chart.format);
    // Each pair has consecutive ids, which the first-to-last range passed here relies on. A button
    // inserted between them would be cleared along with the pair.
    CheckRadioButton(dialog, ExportQuickenRadio, ExportAsciiRadio, ExportQuickenRadio);
    CheckRadioButton(dialog, ExportAllRadio, ExportRangeRadio, ExportAllRadio);
    // These must agree with the radio buttons checked just above, Quicken and "All", since the
    // fields are otherwise switched only when a button is clicked.
    EnableFormatFields(dialog, false);
    EnableRangeFields(dialog, false);
}

void Browse(WindowHandle dialog) {
    FileNameRequest request;
    request.filterName = "Text (*.CSV;*.ASC;*.TXT)";
    request.patterns = {"*.CSV", "*.ASC", "*.TXT"};
    request.fileName = "*.CSV;*.ASC;*.TXT";
    request.defaultExtension = "CSV";
    std::string path;
    // Cancelling the chooser leaves the typed name as it was.
    if (ChooseSaveFileName(dialog, request, &path)) SetDlgText(dialog, ExportFileName, path);
}

// Reads the fields into a request; false (after telling the user why) when the
// export cannot run.
bool ReadRequest(WindowHandle dialog, const ChartData& chart, bool append, ExportRequest* request) {
    // The name keeps its case: file names on this system are case-sensitive.
    request->fileName = GetDlgText(dialog, ExportFileName);
    // Catches an empty name as well as one of spaces only. Any other name is passed on untrimmed.
    if (request->fileName.find_first_not_of(' ') == std::string::npos) {
        Tell(dialog, StringText(44), MbIconWarning);
        return false;
    }
    request->symbol = GetDlgText(dialog, ExportSymbolEdit);
    const bool ascii = IsDlgButtonChecked(dialog, ExportAsciiRadio);
    if (!ascii) {
        // A symbol is required for Quicken. For ASCII it is handed to CheckAsciiLayout together
        // with the layout, so the decision falls there.
        if (request->symbol.empty()) {
            Tell(dialog, StringText(43), MbIconWarning);
            return false;
        }
        request->layout = QuickenLayout;
    } else {
        request->layout = GetDlgText(dialog, ExportLayoutEdit, MaxExportLayout + 1);
        // Zero means the layout is accepted; any other result is the number of the string that
        // tells the user why not.
        if (const int refused = CheckAsciiLayout(request->layout, chart.format, request->symbol)) {
            Tell(dialog, StringText(refused), MbIconWarning);
            return false;
        }
    }
    // Reading the first and last entries relies on Export having refused a chart without records;
    // with a count of 0 the second index would be -1.
    const int firstRecord = RecordDayNumber(static_cast<PackedDate>(chart.series[SerDate][0]));
    const int lastRecord = RecordDayNumber(static_cast<PackedDate>(chart.series[SerDate][chart.count - 1]));
    // The chart's whole span is the starting value. "All" leaves it in place, while "Range"
    // overwrites each end with the day parsed from its edit.
    request->firstDay = firstRecord;
    request->lastDay = lastRecord;
    // The end date is parsed only if the start date was accepted, and one message covers both. On
    // a refusal the request may be partly filled, so the caller must drop it.
    if (IsDlgButtonChecked(dialog, ExportRangeRadio) &&
        (!ParseRangeDay(GetDlgText(dialog, ExportRangeStart), firstRecord, &request->firstDay) ||
         !ParseRangeDay(GetDlgText(dialog, ExportRangeEnd), lastRecord, &request->lastDay))) {
        Tell(dialog, "Range dates are written YYMMDD or YYYYMMDD.", MbIconWarning);
        return false;
    }
    request->append = append;
    // The header box can remain ticked after the user switches back to Quicken, where it is merely
    // disabled, so the format is tested too.
    request->header = ascii && IsDlgButtonChecked(dialog, ExportHeaderCheck);
    return true;
}

void Export(WindowHandle dialog, bool append) {
    const ChartData* chart = ChartOf(dialog);
    // Without records there is nothing to export and no date to read, so the buttons do nothing
    // here, not even show a message.
    if (!chart || chart->count <= 0 || chart->series[SerDate].empty()) return;
    ExportRequest request;
    if (!ReadRequest(dialog, *chart, append, &request)) return;
    const int written = ExportChart(dialog, *chart, request);
    // A result above zero is the number reported to the user. Zero or less gives the text for
    // nothing written.
    if (written > 0)
        Tell(dialog, ExportDoneText(written, request.firstDay, request.lastDay, request.fileName), MbIconInformation);
    else
        Tell(dialog, ExportNothingText(request.fileName), MbIconInformation);
}

MsgResult ExportDialogProc(WindowHandle dialog, unsigned msg, MsgParam wParam, MsgParam lParam) {
    switch (msg) {
    case MsgInitDialog:
        // The pointer must be attached first, because ChartOf on the next line reads it back from
        // the dialog.
        SetDialogData(dialog, lParam);
        if (const ChartData* chart = ChartOf(dialog)) Start(dialog, *chart);
        return 1;
    case MsgCommand:
        switch (ParamLowUnsigned(wParam)) {
        case ExportQuickenRadio: EnableFormatFields(dialog, false); return 1;
        case ExportAsciiRadio: EnableFormatFields(dialog, true); return 1;
        case ExportAllRadio: EnableRangeFields(dialog, false); return 1;
        case ExportRangeRadio: EnableRangeFields(dialog, true); return 1;
        case ExportBrowseButton: Browse(dialog); return 1;
        case ExportNewButton: Export(dialog, false); return 1;
        case ExportAppendButton: Export(dialog, true); return 1;
        // The only place that ends the dialog, so it stays open after an export or a refused one
        // and the fields can be used again.
        case IdCancelButton: EndDialog(dialog, 0); return 1;
        default: return 0;
        }
    default:
        return 0;
    }
}

}  // namespace

void RunExportDialog(WindowHandle chart) {
    ChartData* data = messages::GetChartData(chart);

    if (!data) return;
    // The data pointer arrives as lParam of MsgInitDialog. The dialog uses it until it closes, so
    // the chart's data must stay alive for that long.
    RunDialog(DialogOwnerOf(chart), ExportTemplate(), ExportDialogProc, data);
}
