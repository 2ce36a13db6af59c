// Price graphs (rows 17 and 20): being written; until then creation is refused.
#include "indicators/catalog.h"
#include "indicators/handlers.h"
#include "platform/message_box.h"

int PriceHandler(GraphRequest& r) {
    if (r.request != ReqCreate) return 0;
    ShowMessageBox(r.window, "Price is not available in this build.", "Error", MbOk | MbIconWarning);
    r.reply = -1;
    return 1;
}

int SecondaryPriceHandler(GraphRequest& r) {
    if (r.request != ReqCreate) return 0;
    ShowMessageBox(r.window, "Price (Secondary) is not available in this build.", "Error", MbOk | MbIconWarning);
    r.reply = -1;
    return 1;
}
