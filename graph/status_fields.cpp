/*
 * Sends status texts to the bar that the installed locator names, or nowhere when it names none.
 */
#include "graph/status_fields.h"

#include "platform/window.h"
#include "vocabulary/messages.h"

namespace {

StatusBarLocator g_statusBarLocator = nullptr;

}  // namespace

void SetStatusBarLocator(StatusBarLocator locator) { g_statusBarLocator = locator; }

// The locator is asked on each call and no handle is kept, so showing or hiding the bar needs no
// notice here.
WindowHandle StatusBarWindow() { return g_statusBarLocator ? g_statusBarLocator() : nullptr; }

void SetStatusField(int field, const std::string& text) {
    if (WindowHandle bar = StatusBarWindow()) messages::SetStatusText(bar, field, text.c_str());
}

void ClearStatusValueFields() {
    if (WindowHandle bar = StatusBarWindow()) messages::ClearStatus(bar);

}
