/*
 * Shows which chart is being sent to which printer and lets the user stop the job. The dialog is
 * modeless, so CreatePrintProgressDialog returns while it is still open, and both text lines start
 * empty until messages or the job fill them.
 */
#include "ui/print_progress_dialog.h"

#include <string>

#include "output/print_job.h"
#include "platform/dialog.h"
#include "vocabulary/messages.h"

namespace {

DialogTemplate ProgressTemplate() {
    DialogTemplate t;
    t.caption = "Printing";
    t.width = 340;
    t.height = 132;
    t.style = DialogCentred | DialogNoClose;
    t.controls = {
        {ProgressTitleId, ControlStatic, "", Rect{14, 12, 326, 52}, ControlCenter},
        {ProgressStatusId, ControlStatic, "", Rect{14, 58, 326, 78}, ControlCenter},
        {IdCancelButton, ControlDefaultButton, "Cancel", Rect{125, 92, 215, 120}, 0},
    };
    return t;
}

MsgResult ProgressProc(WindowHandle dialog, unsigned msg, MsgParam, MsgParam lParam) {
    switch (msg) {
        case MsgInitDialog: return 1;
        case MsgCompleteTitle: {
            const char* title = messages::UnpackPrintingTitle(lParam);

            const PrinterDescription& printer = PrintingPrinter();
            SetDlgText(dialog, ProgressTitleId,
                       "Sending chart " + std::string(title ? title : "") + "\n to the " + printer.name + " on " +
                           printer.port);
            return 1;
        }
        // The id is not tested, since Cancel is the only button. A modeless dialog is destroyed
        // here, not ended with EndDialog as the modal ones are.
        case MsgCommand:
            CancelPrintJob();
            DestroyDialog(dialog);
            return 1;
        default: return 0;
    }
}

}  // namespace

WindowHandle CreatePrintProgressDialog(WindowHandle owner) {
    return CreateModelessDialog(owner, ProgressTemplate(), ProgressProc);
}
