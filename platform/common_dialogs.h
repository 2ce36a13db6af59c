// The system's common dialogs: file names, fonts, print, print set-up and page
// set-up. Each is modal over `owner` (nullptr: the active window) and returns
// false, changing nothing, when the user cancels.
#pragma once
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/types.h"

struct PrinterSettings;

struct FileNameRequest {
    std::string title;                  // the caption ("" for the toolkit's own)
    std::string filterName;             // "Text"
    std::vector<std::string> patterns;  // "*.CSV", "*.ASC", "*.TXT": matched in either case
    std::string directory;              // the folder shown first ("" for the current one)
    std::string fileName;               // the text the name field starts with
    std::string defaultExtension;       // "CSV": added to a name typed without an extension
    bool confirmOverwrite = false;      // save: ask before choosing an existing file
};

bool ChooseOpenFileName(WindowHandle owner, const FileNameRequest& request, std::string* path);
bool ChooseSaveFileName(WindowHandle owner, const FileNameRequest& request, std::string* path);

// The font chooser, started from the logical-font fields in *font and writing the
// choice back into them (height as a negative character height in pixels).
bool ChooseFont(WindowHandle owner, FontSpec* font);

struct PrintDialogOptions {
    bool setupOnly = false;  // Print Setup: choose the printer and its options only
    bool pageRange = false;  // offer "pages from ... to ..."
    int minPage = 1, maxPage = 1;
    int fromPage = 0, toPage = 0;  // out: the range chosen (0, 0 for all pages)
};

// The Print dialog on the kept printer settings: the printer (or a PDF file)
// chosen stays chosen for later jobs.
bool ShowPrintDialog(WindowHandle owner, PrinterSettings* settings, PrintDialogOptions* options);
// The system's page set-up (paper, orientation) for the kept printer.
bool ShowPageSetupDialog(WindowHandle owner, PrinterSettings* settings);

// ---- Answering the dialogs without showing them (tests, scripted runs) -----------

enum class CommonDialogKind { OpenFileName, SaveFileName, Font, Print, PageSetup };

// One call of a common dialog as the hook sees it; the fields of the kind are set.
struct CommonDialogCall {
    CommonDialogKind kind = CommonDialogKind::OpenFileName;
    const FileNameRequest* request = nullptr;  // file names
    std::string* path = nullptr;               // file names: the answer (may be null)
    FontSpec* font = nullptr;                  // font
    PrinterSettings* printer = nullptr;        // print, page set-up
    PrintDialogOptions* print = nullptr;       // print
};

// Replaces the dialogs: the hook fills in the answer and returns true for a choice,
// false for Cancel. nullptr shows the dialogs again.
using CommonDialogHook = bool (*)(CommonDialogCall& call, void* context);
void SetCommonDialogHook(CommonDialogHook hook, void* context);
