/*
 * Routes message boxes through two separately installed function pointers; a modeless request
 * without its own falls back to the modal one, then to stderr.
 */
#include "platform/message_box.h"

#include <cstdio>

namespace {
MessageBoxImpl g_impl = nullptr;  // one per process: the display layer's message box
ModelessMessageBoxImpl g_modeless = nullptr;
}

int ShowMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags) {
    if (g_impl) return g_impl(owner, text, caption, flags);
    std::fprintf(stderr, "%s\n", text ? text : "");
    // Masks off the icon bits: 0x24 (MbYesNo with MbIconQuestion) leaves 4, so the unattended
    // answer is IdNo, while MbOkCancel gets IdOk.
    unsigned buttons = flags & 0xF;
    return (buttons == MbYesNo || buttons == MbYesNoCancel) ? IdNo : IdOk;
}

void SetMessageBoxImpl(MessageBoxImpl impl) { g_impl = impl; }
MessageBoxImpl CurrentMessageBoxImpl() { return g_impl; }

void ShowModelessMessageBox(WindowHandle owner, const char* text, const char* caption, unsigned flags) {
    if (g_modeless) g_modeless(owner, text, caption, flags);
    else ShowMessageBox(owner, text, caption, flags);
}

void SetModelessMessageBoxImpl(ModelessMessageBoxImpl impl) { g_modeless = impl; }
