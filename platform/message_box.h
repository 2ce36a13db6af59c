// Message boxes. The program reports every failure through ShowMessageBox; the
// display layer installs its implementation at start-up, and without one (headless
// runs such as --dump) the text goes to stderr.
#pragma once
#include "platform/types.h"

enum MessageBoxFlags : unsigned {
    MbOk = 0x0,
    MbOkCancel = 0x1,
    MbYesNoCancel = 0x3,
    MbYesNo = 0x4,
    MbIconError = 0x10,
    MbIconQuestion = 0x20,
    MbIconWarning = 0x30,
    MbIconInformation = 0x40,
};

enum MessageBoxResult : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

using MessageBoxImpl = int (*)(WindowHandle owner, const char* text, const char* caption, unsigned flags);

// Shows a message box; returns the button chosen (IdOk for a headless report).
int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags);

// Installs the display implementation (nullptr restores the stderr report).
void SetMessageBoxImpl(MessageBoxImpl impl);
// The implementation installed now (nullptr: the stderr report).
MessageBoxImpl CurrentMessageBoxImpl();

// Shows a message box with an OK button and returns at once: the program runs on
// while it is open, and the user closes it when he likes. Without a modeless
// implementation, as ShowMessageBox.
void ShowModelessMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags);
using ModelessMessageBoxImpl = void (*)(WindowHandle owner, const char* text, const char* caption, unsigned flags);
void SetModelessMessageBoxImpl(ModelessMessageBoxImpl impl);
