/*
 * Builds a window tree that can hold charts without a display. CreateHeadlessHost has to come
 * first, since it starts the platform and registers the window classes; a group file may be chosen
 * next, and charts are opened in the host last.
 */
#include "chartwin/headless_chart.h"

#include "chartwin/chart_window.h"
#include "graph/graph_settings.h"
#include "graph/paint.h"
#include "platform/files.h"
#include "platform/window.h"

namespace {

constexpr const char* HostClass = "VxHeadlessHost";

MsgResult HostProc(WindowHandle w, unsigned msg, MsgParam wParam, MsgParam lParam) {
    return DefaultWndProc(w, msg, wParam, lParam);
}

}  // namespace

WindowHandle CreateHeadlessHost(int width, int height, std::string* error) {
    StartPlatform();
    UpdateLabelFontMetrics();
    if (!RegisterChartWindowClasses()) {
        if (error) *error = "cannot register the chart window classes";
        return nullptr;
    }
    if (!IsWindowClassRegistered(HostClass)) {
        WindowClass cls;
        cls.name = HostClass;
        cls.proc = HostProc;
        RegisterWindowClass(cls);
    }
    WindowHandle host = CreateWnd(HostClass, "headless", 0, Rect{0, 0, width, height}, nullptr, 0);
    if (!host && error) *error = "cannot create the chart host window";
    return host;
}

bool UseGroupFile(const std::string& path, std::string* error) {
    std::string text;
    // The read is only a probe: its text is dropped, and the path becomes current after it
    // succeeds.
    if (path.empty() || DirectoryExists(path) || !ReadWholeFile(path, text)) {
        if (error) *error = "cannot read the group file " + path;
        return false;
    }
    SetCurrentGroupFile(path);
    return true;
}

WindowHandle OpenHeadlessChart(WindowHandle host, const OpenRequest& source) {
    // CreateChartWindow gets just the host and the symbol, so the full request is left in shared
    // state before the call.
    CurrentOpenRequest() = source;
    return CreateChartWindow(host, source.symbol, 0);
}
