#include "graph/attachment_dialogs.h"

namespace {

AttachmentDialogs& Dialogs() {
    static AttachmentDialogs dialogs;
    return dialogs;
}

}  // namespace

void SetAttachmentDialogs(const AttachmentDialogs& dialogs) { Dialogs() = dialogs; }
const AttachmentDialogs& CurrentAttachmentDialogs() { return Dialogs(); }
