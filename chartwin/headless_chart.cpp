/*
 * Sets up what a chart needs to exist without a display: a plain host window, a group file to lay
 * it out from, and the chart itself. CreateHeadlessHost comes first, since it starts the platform
 * and registers the classes; UseGroupFile must run before OpenHeadlessChart for its layout to
 * count.
 */
#include "chartwin/headless_chart.h"

#include <sys/stat.h>

#include <cstdio>


#include "chartwin/chart_window.h"
#include "graph/graph_settings.h"
#include "graph/paint.h"
#include "platform/files.h"
#include "platform/profile.h"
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
    // A directory is ruled out first because fopen can succeed on one in read mode; an empty path
    // ends in the same message.
    std::FILE* file = path.empty() || DirectoryExists(path) ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) {
        if (error) *error = "cannot read the group file " + path;
        return false;
    }
    struct stat st;
    // A file of exactly ProfileMaxFileSize bytes still passes.
    const bool tooLarge = fstat(fileno(file), &st) == 0 && st.st_size > ProfileMaxFileSize;
    std::fclose(file);
    // The profile store would read such a file as empty: the chart would not be laid out from it.
    if (tooLarge) {
        if (error)
            *error = "the group file " + path + " is larger than " +
                     std::to_string(ProfileMaxFileSize / (1024 * 1024)) + " MB and is not read";
        return false;
    }
    SetCurrentGroupFile(path);
    return true;
}

WindowHandle OpenHeadlessChart(WindowHandle host, const OpenRequest& source) {
    // CreateChartWindow is handed only the symbol, so the whole request is stored first for the
    // loading to find.
    CurrentOpenRequest() = source;
    return CreateChartWindow(host, source.symbol, 0);
}
