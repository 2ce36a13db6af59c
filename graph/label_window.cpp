/*
 * Registers the window class of the value scale and serves its two drawing messages. Both end in
 * PaintLabels, one over the client area, the other over a framed rectangle of the page; other
 * messages go to the default procedure.
 */
#include "graph/label_window.h"

#include "vocabulary/messages.h"
#include "graph/paint.h"
#include "platform/window.h"

namespace {

MsgResult LabelProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    switch (msg) {
    case MsgPaint:
        if (DrawContext* dc = PaintContextOf(wParam)) PaintLabels(w, *dc, GetClientRect(w), 0);
        return 0;
    case MsgPrintArea: {
        const PrintArea* area = messages::UnpackPrintArea(lParam);

        // Without an area or a drawing context the message still counts as handled, but nothing is
        // drawn.
        if (!area || !area->dc) return 0;
        const Rect r{area->left, area->top, area->right, area->bottom};
        area->dc->FrameRect(r, ColorBlack);
        PaintLabels(w, *area->dc, r, 1);
        return 0;
    }
    default:
        return DefaultWndProc(w, msg, wParam, lParam);
    }
}

}  // namespace

void RegisterLabelWindowClass() {
    if (IsWindowClassRegistered(LabelWindowClass)) return;
    WindowClass cls;
    cls.name = LabelWindowClass;
    cls.background = ChartBackgroundColor();
    cls.proc = LabelProc;
    cls.doubleClicks = true;
    RegisterWindowClass(cls);
}
