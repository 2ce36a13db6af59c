// The progress dialog of a print job (dialog 140, "Printing"): modeless, centred,
// without a Close item. Message 1036 with a chart's title shows "Sending chart %s\n
// to the %s on %s" with the title and the job's printer name and port; the job
// sets the status text. Cancel (any command) cancels the job, re-enables the
// calling window and destroys the dialog.
#pragma once
#include "platform/types.h"

// The dialog over `owner`; nullptr when it cannot be created. Installed with
// SetPrintProgressCreator.
WindowHandle CreatePrintProgressDialog(WindowHandle owner);
