/*
 * Holds the single shared table of dialog callbacks, replaced whole on installation, and finds a
 * window's topmost ancestor by climbing its parent links.
 */
#include "graph/attachment_dialogs.h"

#include "platform/window.h"

namespace {

AttachmentDialogs& Dialogs() {
    static AttachmentDialogs dialogs;
    return dialogs;
}

}  // namespace

WindowHandle DialogOwnerOf(WindowHandle w) {
    while (w && GetParentWnd(w)) w = GetParentWnd(w);
    return w;
}

void SetAttachmentDialogs(const AttachmentDialogs& dialogs) { Dialogs() = dialogs; }
const AttachmentDialogs& CurrentAttachmentDialogs() { return Dialogs(); }
